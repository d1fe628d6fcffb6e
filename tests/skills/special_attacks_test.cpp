/*
 * Tests the special attacks that potions start, such as direct damage, blindness, poison,
 * sacrifice, self-harm and revival, in real battles with two knights. Each test waits for a
 * knight's turn, starts the attack through the potion functions or its own component, then steps
 * frames until the manager's count of handed-back turns moves. HP and states are read at that
 * moment, before the battle runs on and changes them. Since the attack is started from the test,
 * the test also raises the count of started turns itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/rig/armature.h"
#include "items/potions/eh_potion_functions.h"
#include "skills/special/special_attacks.h"
#include "support/skill_battle_test.h"

namespace tw {
namespace {

constexpr int kSoldier = 81201;
constexpr int kWaveLevel = 3;

// What a case's start and check functions work on. It holds references, so it must not outlive the
// battle opened for that case.
struct Attack {
    BXBattleManager& manager;
    BXBattleUnit& performer;
    BXBattleUnit& target;
    // The object that carries the attack components; the tests pass the battle manager's own.
    Object& holder;

    Ref<BXBattleUnit> knight() const { return Ref<BXBattleUnit>(&performer); }
    Ref<BXBattleUnit> enemy() const { return Ref<BXBattleUnit>(&target); }
    /// Runs a potion's function as the battle's dispatch does.
    void drink(std::string_view function, int first, int second) const {
        EXPECT_TRUE(
            holder.getOrAdd<EHPotionFunctions>()->call(function, knight(), enemy(), Number(first), Number(second)));
    }
};

// One row of the attack table: how to start it, the HP it must leave or take, and an optional
// check of states, where nullptr means that the HP figures are enough.
struct AttackCase {
    std::string name;
    /// Starts the attack, most through the potion function that carries it.
    std::function<void(const Attack&)> start;
    /// The performer's HP after the attack.
    int performerHp;
    /// HP the chosen target loses, and each other enemy.
    int targetLoss;
    int othersLoss;
    std::function<void(const Attack&)> check;
};

using SpecialAttacks = SkillBattleTest;

// Checks the poison as it was laid on the enemy. It costs no HP at once, which is why the poison
// rows expect a loss of 0.
void expectPoisoned(const BXBattleUnit& enemy, int damage, int turns) {
    EXPECT_EQ(enemy._currentHealthState, BXConstants::HealthType::Poisoning);
    EXPECT_EQ(enemy.getPoisonDamage(), Number(damage));
    EXPECT_EQ(enemy.healthStateLastTimes, turns);
}

// Each special attack started as its potion starts it, by a knight in a real battle: its numbers and states, and one
// hand-back.
TEST_F(SpecialAttacks, EachAttackActsAndHandsBackOnce) {
    constexpr int knightHp = SkillBattleTest::kRoundKnightHp;
    // The two numbers of drink depend on the function: damage alone for "damage", degree and turns
    // for "blind", damage per turn and turns for the poisons. In the rage row, 1000 STR x 2 =
    // 2000, less 20 % leaves 1600.
    const AttackCase cases[] = {
        // The potion's own damage, past the enemy's resistance.
        {"boom", [](const Attack& a) { a.drink("damage", 5000, 0); }, knightHp, 5000, 0, nullptr},
        {"blind", [](const Attack& a) { a.drink("blind", 40, 2); }, knightHp, 0, 0,
         [](const Attack& a) {
             EXPECT_EQ(a.target._currentBlindState, BXConstants::BlindType::Blind);
             EXPECT_EQ(a.target.blindDegree, 40);
             EXPECT_EQ(a.target.blindStateLastTimes, 2);
         }},
        // Every enemy, immune or fallen ones too.
        {"poison on all",
         [](const Attack& a) {
             // The last enemy is made immune to show that this poison lands regardless; the
             // sacrifice below sets the same flag and must skip that enemy.
             a.manager.allEnermyUnits.back()->immuneNegtiveEffect = true;
             a.drink("poisonAll", 77, 3);
         },
         knightHp, 0, 0,
         [](const Attack& a) {
             for (const Ref<BXBattleUnit>& enemy : a.manager.allEnermyUnits) expectPoisoned(*enemy, 77, 3);
         }},
        // The performer falls; an immune enemy is passed by.
        {"sacrifice",
         [](const Attack& a) {
             a.manager.allEnermyUnits.back()->immuneNegtiveEffect = true;
             a.drink("killSelfPoisonAll", 77, 3);
         },
         0, 0, 0,
         [](const Attack& a) {
             EXPECT_TRUE(a.performer.isDead);
             const std::vector<Ref<BXBattleUnit>>& wave = a.manager.allEnermyUnits;
             // Stops one short of the end, because the last enemy is the immune one and is checked
             // on its own.
             for (std::size_t i = 0; i + 1 < wave.size(); ++i) expectPoisoned(*wave[i], 77, 3);
             EXPECT_EQ(wave.back()->_currentHealthState, BXConstants::HealthType::Normal);
         }},
        // STR x 2, one roll, 20 % resisted.
        {"rage", [](const Attack& a) { a.holder.add<EHRage>()->StartSkill(a.knight(), a.enemy()); }, knightHp, 1600, 0,
         nullptr},
    };
    for (const AttackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new battle for each case, so that poison, immunity or a fallen performer does not leak
        // into the next. The second knight leaves one standing after the sacrifice.
        const Ref<BXBattleManager> manager = openBattle({kSoldier, kSoldier}, kWaveLevel);
        ASSERT_TRUE(awaitKnightTurn(*manager));
        const Ref<BXBattleUnit> knight = manager->currentActionUnit;
        setRoundFigures(*manager, *knight);
        const Ref<BXBattleUnit> target = manager->allEnermyUnits.front();
        // HP before the attack, in the order of allEnermyUnits; the losses are read from the same
        // list, so index i is the same enemy both times.
        std::vector<Number> before;
        for (const Ref<BXBattleUnit>& enemy : manager->allEnermyUnits)
            before.push_back(enemy->_hpController->CurrentHp);

        const int handedBack = manager->turnsHandedBack;
        // Counts the turn that this attack is about to hand back. Without it, the difference
        // checked at the end of the loop could fall below zero after a single, correct hand-back.
        ++manager->turnsStarted;
        const Attack attack{*manager, *knight, *target, manager->object()};
        c.start(attack);
        // Waits for the hand-back for at most 60 x 20 = 1200 frames, so an attack that never ends
        // fails at the assertion below instead of hanging the test.
        for (int frame = 0; manager->turnsHandedBack == handedBack && frame < 60 * 20; ++frame) step();
        ASSERT_EQ(manager->turnsHandedBack, handedBack + 1);

        EXPECT_EQ(knight->_hpController->CurrentHp, Number(c.performerHp));
        for (std::size_t i = 0; i < manager->allEnermyUnits.size(); ++i) {
            const Number loss = before[i] - manager->allEnermyUnits[i]->_hpController->CurrentHp;
            // The target was taken from the front of the list, so index 0 has the target's loss
            // and the rest have the others'.
            EXPECT_EQ(loss, Number(i == 0 ? c.targetLoss : c.othersLoss)) << "enemy " << i;
        }
        if (c.check) c.check(attack);
        // Runs on for up to 120 frames to catch a late second hand-back. New turns may start
        // meanwhile, so it compares started with handed-back turns instead of expecting a fixed
        // count.
        for (int frame = 0; frame < 120 && !BXGameManager::Instance().isGameFinished; ++frame) {
            step();
            ASSERT_GE(manager->turnsStarted - manager->turnsHandedBack, 0) << "a turn was handed back twice";
        }
    }
}

// The self-harming blow pays first and then strikes one living enemy at random for the potion's damage; with one
// enemy left it is always that one.
TEST_F(SpecialAttacks, SelfHarmStrikesOneLivingEnemy) {
    const Ref<BXBattleManager> manager = openBattle({kSoldier, kSoldier}, kWaveLevel);
    ASSERT_TRUE(awaitKnightTurn(*manager));
    const Ref<BXBattleUnit> knight = manager->currentActionUnit;
    setRoundFigures(*manager, *knight);
    // A copy, so the enemies can still be reached by index after they fall and leave the living
    // list.
    const std::vector<Ref<BXBattleUnit>> wave = manager->allEnermyUnits;
    for (std::size_t i = 0; i + 1 < wave.size(); ++i)
        wave[i]->_hpController->getDamaged(Number(kRoundEnemyHp), false, {}, false);
    // Gives the deaths time to take the fallen off the living list, from which the blow draws its
    // target.
    stepSeconds(0.1f);
    ASSERT_EQ(manager->remainingEnermyUnits.size(), 1u);
    const int handedBack = manager->turnsHandedBack;
    ++manager->turnsStarted;
    // No target is passed, because the attack picks its own. The first number is the price in the
    // performer's HP, the second the damage dealt.
    EXPECT_TRUE(
        manager->object().getOrAdd<EHPotionFunctions>()->call("damageSelf", knight, {}, Number(100), Number(3000)));
    for (int frame = 0; manager->turnsHandedBack == handedBack && frame < 60 * 20; ++frame) step();
    EXPECT_EQ(manager->turnsHandedBack, handedBack + 1);
    EXPECT_EQ(knight->_hpController->CurrentHp, Number(kRoundKnightHp - 100));
    EXPECT_EQ(wave.back()->_hpController->CurrentHp, Number(kRoundEnemyHp - 3000));
}

// A performer that its own price brings down still lands the blow, hands the turn back once, and stays fallen.
TEST_F(SpecialAttacks, SelfHarmThatFellsThePerformerLeavesItFallen) {
    const Ref<BXBattleManager> manager = openBattle({kSoldier, kSoldier}, kWaveLevel);
    ASSERT_TRUE(awaitKnightTurn(*manager));
    const Ref<BXBattleUnit> knight = manager->currentActionUnit;
    setRoundFigures(*manager, *knight);
    // Less than the price of 100, so paying it fells the knight before the blow lands.
    knight->_hpController->CurrentHp = Number(50);
    const int handedBack = manager->turnsHandedBack;
    ++manager->turnsStarted;
    EXPECT_TRUE(
        manager->object().getOrAdd<EHPotionFunctions>()->call("damageSelf", knight, {}, Number(100), Number(3000)));
    for (int frame = 0; manager->turnsHandedBack == handedBack && frame < 60 * 20; ++frame) step();
    EXPECT_EQ(manager->turnsHandedBack, handedBack + 1);
    EXPECT_TRUE(knight->isDead);
    ASSERT_TRUE(knight->armature);
    // Read after the hand-back, so it also shows that the end of the attack did not put the fallen
    // knight back into another pose.
    EXPECT_EQ(knight->armature->currentAnimation(), "destory") << "it lies in its fall";
    // The struck enemy is random, so the losses of the whole wave are added up; one blow of 3000
    // is the total whichever enemy took it.
    Number dealt;
    for (const Ref<BXBattleUnit>& enemy : manager->allEnermyUnits)
        dealt += Number(kRoundEnemyHp) - enemy->_hpController->CurrentHp;
    EXPECT_EQ(dealt, Number(3000));
}

// The revive potion raises a fallen knight with its two values as HP and MP, through the angel's Revive.
TEST_F(SpecialAttacks, RevivePotionRaisesAFallenKnight) {
    const Ref<BXBattleManager> manager = openBattle({kSoldier, kSoldier}, kWaveLevel);
    ASSERT_TRUE(awaitKnightTurn(*manager));
    const Ref<BXBattleUnit> knight = manager->currentActionUnit;
    Ref<BXBattleUnit> fallen;
    for (const Ref<BXBattleUnit>& other : manager->allHeroUnits)
        if (other != knight) fallen = other;
    ASSERT_TRUE(fallen);
    // Ten times the maximum HP makes the blow deadly whatever the knight's stats.
    fallen->_hpController->getDamaged(fallen->_hpController->MaxHp * 10, false, {}, false);
    stepSeconds(1);
    ASSERT_TRUE(fallen->isDead);
    // The battle has moved on during the fall, so the test waits for a knight's turn again and
    // uses the unit acting then as performer.
    ASSERT_TRUE(awaitKnightTurn(*manager));
    // Emptied first, so that the 3 MP found at the end can come from the potion and not from what
    // the knight had left.
    fallen->_mpController->CurrentMp = Number(0);
    const int handedBack = manager->turnsHandedBack;
    ++manager->turnsStarted;
    EXPECT_TRUE(manager->object().getOrAdd<EHPotionFunctions>()->call("revive", manager->currentActionUnit, fallen,
                                                                      Number(40), Number(3)));
    for (int frame = 0; manager->turnsHandedBack == handedBack && frame < 60 * 20; ++frame) step();
    EXPECT_EQ(manager->turnsHandedBack, handedBack + 1);
    EXPECT_FALSE(fallen->isDead);
    EXPECT_EQ(fallen->_hpController->CurrentHp, Number(40));
    EXPECT_EQ(fallen->_mpController->CurrentMp, Number(3));
    // Exactly one entry: the revived knight must be back among the living, and not listed twice.
    EXPECT_EQ(std::ranges::count(manager->remainingHeroUnits, fallen), 1);
}

}  // namespace
}  // namespace tw
