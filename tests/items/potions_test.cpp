/*
 * Checks the parsing of potion effect texts on its own, then drinks potions in a running battle
 * and reads the results off the units, the bag and the battle's counters. A battle test opens a
 * battle, adds potions, waits for a knight's turn, chooses a potion and lets drink() tap a target
 * and step frames until the turn is handed back. The data manager and game manager are shared
 * singletons, so bag counts and the pause and potion flags are read through them. The order
 * matters: the drinker is known only once a turn has come, and baselines are read after the
 * figures are set.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/damage/hp_controller.h"
#include "battle/damage/mp_controller.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/stat_holders.h"
#include "engine/scene/scenes.h"
#include "items/bag/eh_page_controller.h"
#include "items/bag/eh_single_bag_item.h"
#include "items/potions/eh_potion_panel.h"
#include "items/potions/potion_text.h"
#include "state/records/items.h"
#include "support/skill_battle_test.h"

namespace tw {
namespace {

constexpr int kWaveLevel = 2;
constexpr int kSoldier = 81201;
constexpr int kEnemyHp = 100000;
constexpr int kKnightHp = 10000;
constexpr int kKnightMp = 1000;
constexpr int kKnightStr = 500;
constexpr int kKnightDef = 10;

// Adds up the count of each matching entry, so a potion spread over several entries is still
// counted whole; with no entry the answer is 0.
int potionsHeld(int id) {
    int held = 0;
    for (const auto& potion : BXDataManager::Instance().getPotions())
        if (potion->id() == id) held += potion->num();
    return held;
}

// The second argument is a bonus in percent. With 20, a flat 100 HP becomes 120 and poison damage
// 100 becomes 120, while percentages, DEF, blind degrees, self-damage and turn counts stay as
// written. A pair with HP first gets the joined name addHpAndMp; with MP first it keeps the name
// addMP, yet both of its numbers are still raised, 10 to 12 and 5 to 6.
TEST(PotionText, ValuesTakeTheMagicBonusWhereTheyShould) {
    struct Case {
        std::string text;
        std::string name;
        int param1;
        std::optional<int> param2;
    };
    const std::vector<Case> cases = {
        {"addHP:100", "addHP", 120, std::nullopt},
        {"addHPPercentage:30", "addHPPercentage", 30, std::nullopt},
        {"poison:100,3", "poison", 120, 3},
        {"addDef:50,2", "addDef", 50, 2},
        {"blind:60,3", "blind", 60, 3},
        {"damageSelf:9999,1500", "damageSelf", 9999, 1500},
        {"addHP:100|addMP:50", "addHpAndMp", 120, 60},
        {"addMP:10|addHP:5", "addMP", 12, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<PotionEffect> effect = parsePotionEffect(c.text, 20);
        // This has to stop the test, because the next lines read through the optional.
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->functionName, c.name);
        EXPECT_EQ(effect->param1, Number(c.param1));
        EXPECT_EQ(effect->param2.has_value(), c.param2.has_value());
        // A value present on one side only has already failed above; this guard keeps that failure
        // from reading an empty optional.
        if (c.param2 && effect->param2) {
            EXPECT_EQ(*effect->param2, Number(*c.param2));
        }
    }
    // Half goes to even: 25 x 1.1 is 27.5.
    EXPECT_EQ(parsePotionEffect("addHP:25", 10)->param1, Number(28));
    // Three parts are too many and a part without a colon has no value; both give no effect at
    // all, not a partly filled one.
    EXPECT_FALSE(parsePotionEffect("a:1|b:2|c:3", 0));
    EXPECT_FALSE(parsePotionEffect("addHP", 0));
}

// Says what is tapped after the potion is used: the drinker, the front one of the remaining
// enemies, or nothing for a potion that acts without a target.
enum class Aim { Self, FirstEnemy, None };

// Holds references only, so it is valid just for the call of a check, while the test's own Refs
// keep the battle and units alive.
struct Drink {
    BXBattleManager& manager;
    BXBattleUnit& drinker;
    BXBattleUnit& enemy;
};

// One row of the potion table. A loss above 0 has a second use: it makes the test run the row
// again against the last enemy.
struct PotionCase {
    int potionId;
    Aim aim;
    /// HP the enemy loses.
    int enemyLoss;
    // May be null when the enemy's loss is all there is to verify. It runs only in the pass that
    // does not end the wave.
    std::function<void(const Drink&)> check;
    /// Knights in the party: a potion that fells its drinker needs another to fight on.
    std::size_t knights = 1;
};

class BattlePotions : public SkillBattleTest {
protected:
    // Gives the units plain numbers so that the expected results can be worked out by hand. It
    // needs the acting knight, so call it after awaitKnightTurn(). It also refills the enemies'
    // HP, so any lowering of that HP has to come afterwards.
    static void setRoundFigures(BXBattleManager& manager, BXBattleUnit& drinker) {
        Stats& stats = *drinker._heroController;
        stats.STR = Number(kKnightStr);
        stats.DEF = kKnightDef;
        drinker.originalSTR = Number(kKnightStr);
        drinker.originalDEF = kKnightDef;
        drinker._hpController->MaxHp = Number(kKnightHp);
        // Half full leaves room to see a gain without the maximum cutting it: 5000 + 400 is 5400
        // of 10000.
        drinker._hpController->CurrentHp = Number(kKnightHp / 2);
        drinker._mpController->MpMaxValue = Number(kKnightMp);
        drinker._mpController->CurrentMp = Number(kKnightMp / 2);
        for (const Ref<BXBattleUnit>& enemy : manager.allEnermyUnits) {
            Stats& e = *enemy->_enemyController;
            // With dodge, defence, reductions and shield gone, the HP an enemy loses is the
            // potion's bare number, such as 40 for potion 10011.
            e.DODGE = 0;
            e.DEF = 0;
            e.DmgReduction = 0;
            e.DmgReflection = 0;
            enemy->physReduce = 0;
            enemy->magicReduce = 0;
            enemy->hasMagicShield = false;
            enemy->_hpController->MaxHp = Number(kEnemyHp);
            enemy->_hpController->CurrentHp = Number(kEnemyHp);
        }
    }

    /// Opens the list, picks the potion's cell and uses it, as the taps would.
    static Ref<EHPotionDetail> choose(BXBattleManager& manager, int potionId) {
        manager.potionBtnTapped();
        EXPECT_TRUE(BXGameManager::Instance().isGamePaused) << "the list pauses the fight";
        const Ref<EHPotionPanel> panel = manager.potionPanel;
        for (const Ref<EHSingleBagItem>& cell : panel->pageController->items) {
            // A slot of the page can be empty, so the cell is tested before its id is read.
            if (cell && cell->itemId == potionId) {
                cell->BtnTapped();
                break;
            }
        }
        const Ref<EHPotionDetail> detail = panel->potionDetail;
        // Only an EXPECT is possible here, since a gtest ASSERT cannot be used in a function that
        // returns a value. The null test comes first, so a list with nothing selected is reported
        // without reading through it.
        EXPECT_TRUE(detail->currPotion && detail->currPotion->itemId == potionId) << "no cell for " << potionId;
        detail->useBtnTapped();
        return detail;
    }

    /// Steps until the drinker's turn comes back; answers how many hand-backs came.
    int drink(BXBattleManager& manager, const Ref<BXBattleUnit>& target) {
        // Read before the tap, so a hand-back that happens inside unitTouched() is counted too.
        const int handedBack = manager.turnsHandedBack;
        if (target) manager.unitTouched(target);
        // Gives up after 600 frames and then answers 0, which is also how a tap that must do
        // nothing is proved. The loop ends at the first hand-back, so a second one in a later
        // frame is not seen here; the test that walks the table watches for it afterwards.
        for (int frame = 0; manager.turnsHandedBack == handedBack && frame < 60 * 10; ++frame) step();
        return manager.turnsHandedBack - handedBack;
    }
};

// The checks capture the hp and mp helpers by value, because they are called after this function
// has returned.
std::vector<PotionCase> potionCases() {
    const auto hp = [](const Drink& d) { return d.drinker._hpController->CurrentHp; };
    const auto mp = [](const Drink& d) { return d.drinker._mpController->CurrentMp; };
    return {
        {10001, Aim::Self, 0, [=](const Drink& d) { EXPECT_EQ(hp(d), Number(kKnightHp / 2 + 40)); }},
        {10006, Aim::Self, 0,
         [=](const Drink& d) {
             EXPECT_EQ(mp(d), Number(kKnightMp / 2 + 10));
             EXPECT_EQ(hp(d), Number(kKnightHp / 2));
         }},
        {10028, Aim::Self, 0,
         [=](const Drink& d) {
             EXPECT_EQ(hp(d), Number(kKnightHp / 2 + 400));
             EXPECT_EQ(mp(d), Number(kKnightMp / 2 + 60));
         }},
        // A revive potion on a standing knight heals it as the HP-and-MP potion would.
        {10040, Aim::Self, 0,
         [=](const Drink& d) {
             EXPECT_EQ(hp(d), Number(kKnightHp / 2 + 200));
             EXPECT_EQ(mp(d), Number(kKnightMp / 2 + 20));
         }},
        // Its value is a percent of the max HP, capped at the max.
        {10076, Aim::Self, 0, [=](const Drink& d) { EXPECT_EQ(hp(d), Number(kKnightHp)); }},
        {10024, Aim::Self, 0,
         [](const Drink& d) {
             EXPECT_EQ(d.drinker._currentRageState, BXConstants::RageType::Rage);
             EXPECT_EQ(d.drinker.getUnitSTR(), Number(kKnightStr + 30));
             EXPECT_EQ(d.drinker.rageStateLastTimes, 3);
         }},
        // The DEF becomes the current one plus the value.
        {10072, Aim::Self, 0,
         [](const Drink& d) {
             EXPECT_EQ(d.drinker._currentDefenseState, BXConstants::DefenseType::Defense);
             EXPECT_EQ(d.drinker.getUnitDEF(), kKnightDef + 40);
             EXPECT_EQ(d.drinker.defenseStateLastTimes, 3);
         }},
        {10026, Aim::Self, 0,
         [](const Drink& d) {
             EXPECT_EQ(d.drinker._currentHpAddState, BXConstants::HpAddType::AddHp);
             EXPECT_EQ(d.drinker.hpAddStateLastTimes, 4);
             // Compared with the unit's own original regeneration, because setRoundFigures() does
             // not fix that figure.
             EXPECT_EQ(d.drinker.getUnitHPRegenPerTurn(), d.drinker.originalHpRegen + Number(50));
         }},
        {10071, Aim::Self, 0,
         [](const Drink& d) {
             EXPECT_EQ(d.drinker._currentMpAddState, BXConstants::MpAddType::AddMp);
             EXPECT_EQ(d.drinker.mpAddStateLastTimes, 4);
             // Only a lower bound, as the knight's own MP regeneration is not fixed either.
             EXPECT_GE(d.drinker.getUnitMPRegenPerTurn(), Number(15));
         }},
        // A hit of 1, then poisoned.
        {10021, Aim::FirstEnemy, 1,
         [](const Drink& d) {
             EXPECT_EQ(d.enemy._currentHealthState, BXConstants::HealthType::Poisoning);
             // The expected loss of 1 also shows that no poison damage has landed by the time of
             // the check; one dose of 12 would make it 13.
             EXPECT_EQ(d.enemy.getPoisonDamage(), Number(12));
             EXPECT_EQ(d.enemy.healthStateLastTimes, 3);
         }},
        {10016, Aim::None, 20, nullptr},
        {10011, Aim::FirstEnemy, 40, nullptr},
        {10073, Aim::FirstEnemy, 0,
         [](const Drink& d) {
             EXPECT_EQ(d.enemy._currentBlindState, BXConstants::BlindType::Blind);
             EXPECT_EQ(d.enemy.blindDegree, 60);
             EXPECT_EQ(d.enemy.blindStateLastTimes, 3);
         }},
        {10074, Aim::None, 0,
         [](const Drink& d) {
             for (const Ref<BXBattleUnit>& enemy : d.manager.remainingEnermyUnits) {
                 EXPECT_EQ(enemy->_currentHealthState, BXConstants::HealthType::Poisoning);
                 EXPECT_EQ(enemy->getPoisonDamage(), Number(700));
             }
         }},
        // The drinker falls, and every enemy is poisoned.
        {10075, Aim::None, 0,
         [](const Drink& d) {
             EXPECT_TRUE(d.drinker.isDead);
             for (const Ref<BXBattleUnit>& enemy : d.manager.allEnermyUnits) {
                 EXPECT_EQ(enemy->_currentHealthState, BXConstants::HealthType::Poisoning);
                 EXPECT_EQ(enemy->getPoisonDamage(), Number(8000));
                 EXPECT_EQ(enemy->healthStateLastTimes, 4);
             }
         },
         2},
        // The drinker pays first, then one enemy takes the blow.
        {10077, Aim::None, 1500, [=](const Drink& d) { EXPECT_LT(hp(d), Number(kKnightHp / 2)); }},
    };
}

// Every battle potion drunk on a knight's turn in a real battle: one potion leaves the bag, its numbers and states
// land, no MP is spent, and the turn is handed back once; a damaging one also ends the wave on the last enemy.
TEST_F(BattlePotions, EachPotionLandsAndHandsBackOnce) {
    for (const PotionCase& c : potionCases()) {
        for (const bool finishing : {false, true}) {
            // A potion that takes no HP by itself cannot fell the last enemy. Potion 10021 stays
            // in, as its hit of 1 must be enough to end the wave.
            if (finishing && c.enemyLoss == 0) continue;
            SCOPED_TRACE(fmt::format("potion {}{}", c.potionId, finishing ? " on the last enemy" : ""));
            // Each pass opens its own battle, so states such as poison or rage do not carry over
            // from the row before.
            const Ref<BXBattleManager> manager = openBattle(std::vector<int>(c.knights, kSoldier), kWaveLevel);
            ASSERT_TRUE(manager);
            BXDataManager::Instance().addPotion(c.potionId, true, 2);
            ASSERT_TRUE(awaitKnightTurn(*manager));
            const Ref<BXBattleUnit> drinker = manager->currentActionUnit;
            setRoundFigures(*manager, *drinker);
            // Must follow setRoundFigures(), which would set the enemy back to full HP.
            if (finishing) leaveOneEnemyAtOneHp(*manager, Number(kEnemyHp));
            const Ref<BXBattleUnit> enemy = manager->remainingEnermyUnits.front();
            const Number enemyHp = enemy->_hpController->CurrentHp;
            const Number mpBefore = drinker->_mpController->CurrentMp;
            const int level = BXGameManager::Instance().currentLevel;
            // Read after the potions are added and compared by difference, so leftovers from an
            // earlier pass do not matter.
            const int held = potionsHeld(c.potionId);

            choose(*manager, c.potionId);
            // The potion leaves the bag as soon as it is used, before any target is tapped.
            EXPECT_EQ(potionsHeld(c.potionId), held - 1);
            EXPECT_FALSE(BXGameManager::Instance().isGamePaused) << "the list closed and the fight goes on";
            const Ref<BXBattleUnit> target = c.aim == Aim::Self ? drinker : c.aim == Aim::FirstEnemy ? enemy : nullptr;
            ASSERT_EQ(drink(*manager, target), 1) << "the turn was never handed back";
            EXPECT_FALSE(BXGameManager::Instance().isUsingPotion);

            if (finishing) {
                stepSeconds(3);
                EXPECT_GT(BXGameManager::Instance().currentLevel, level) << "the wave did not end";
            } else {
                EXPECT_EQ(enemyHp - enemy->_hpController->CurrentHp, Number(c.enemyLoss));
                if (c.check) c.check(Drink{*manager, *drinker, *enemy});
                // These three restore MP themselves, and their checks cover the amount. Potion
                // 10071 is not excepted: its regeneration must not have paid out yet when the turn
                // comes back.
                if (c.potionId != 10006 && c.potionId != 10028 && c.potionId != 10040) {
                    EXPECT_EQ(drinker->_mpController->CurrentMp, mpBefore) << "a potion costs no MP";
                }
            }
            // Keeps watching after the hand-back for a late second one. With 5 turns started and 5
            // handed back the difference is 0; one more hand-back without a start makes it -1, and
            // two turns running at once would make it 2.
            for (int frame = 0; frame < 120 && !BXGameManager::Instance().isGameFinished; ++frame) {
                step();
                const int inPlay = manager->turnsStarted - manager->turnsHandedBack;
                ASSERT_GE(inPlay, 0) << "a turn was handed back twice";
                ASSERT_LE(inPlay, 1);
            }
        }
    }
}

// A potion aimed at a unit waits for a tap on a marked one of its side; cancel gives it back, and so does leaving the
// battle while it waits, which also leaves the next battle free to use potions.
TEST_F(BattlePotions, AWaitingPotionIsGivenBack) {
    Ref<BXBattleManager> manager = openBattle({kSoldier}, kWaveLevel);
    ASSERT_TRUE(manager);
    BXDataManager::Instance().addPotion(10001, true, 1);
    ASSERT_TRUE(awaitKnightTurn(*manager));
    const Ref<BXBattleUnit> drinker = manager->currentActionUnit;
    const Ref<BXBattleUnit> enemy = manager->remainingEnermyUnits.front();

    Ref<EHPotionDetail> detail = choose(*manager, 10001);
    EXPECT_EQ(potionsHeld(10001), 0);
    EXPECT_TRUE(drinker->isOptionTarget);
    EXPECT_FALSE(enemy->isOptionTarget);
    // A tap on the wrong side does nothing.
    EXPECT_EQ(drink(*manager, enemy), 0);
    // The potion is still waiting after all the frames drink() stepped, so the wrong tap neither
    // used it up nor cancelled it.
    EXPECT_TRUE(BXGameManager::Instance().isUsingPotion);
    detail->cancelUseBtnTapped();
    EXPECT_EQ(potionsHeld(10001), 1);
    EXPECT_FALSE(BXGameManager::Instance().isUsingPotion);
    EXPECT_TRUE(manager->isWaitingPlayerAction) << "the turn still waits for the player";

    // Choosing again in the same turn shows that the cancel left the list and the potion usable.
    choose(*manager, 10001);
    EXPECT_EQ(potionsHeld(10001), 0);
    // Replaces the battle with no cancel tapped, so the return of the potion has to come from the
    // battle being left.
    scenes().loadNow("GameScene");
    step();
    EXPECT_EQ(potionsHeld(10001), 1);
    EXPECT_FALSE(BXGameManager::Instance().isUsingPotion);
}

// A revive potion may be aimed at a fallen knight, who stands again with its HP and acts again.
TEST_F(BattlePotions, ARevivePotionRaisesAFallenKnight) {
    const Ref<BXBattleManager> manager = openBattle({kSoldier, 181201}, kWaveLevel);
    ASSERT_TRUE(manager);
    BXDataManager::Instance().addPotion(10040, true, 1);
    ASSERT_TRUE(awaitKnightTurn(*manager));
    Ref<BXBattleUnit> fallen;
    for (const Ref<BXBattleUnit>& knight : manager->allHeroUnits)
        if (knight != manager->currentActionUnit) fallen = knight;
    ASSERT_TRUE(fallen);
    fallen->_hpController->getDamaged(Number(1000000000), false, {}, false);
    stepSeconds(1);
    ASSERT_TRUE(fallen->isDead);
    // Puts the battle back to waiting for the player after the second that was stepped for the
    // fall, so that the potion can be chosen.
    manager->isWaitingPlayerAction = true;

    choose(*manager, 10040);
    EXPECT_TRUE(fallen->isOptionTarget) << "a fallen knight is marked for a revive potion";
    ASSERT_EQ(drink(*manager, fallen), 1);
    EXPECT_FALSE(fallen->isDead);
    const Number maxHp = fallen->_hpController->MaxHp;
    // This knight's maximum is not fixed by the test, so the smaller of the two is expected: a
    // maximum of 150 gives 150, one of 900 gives 200.
    EXPECT_EQ(fallen->_hpController->CurrentHp, maxHp < Number(200) ? maxHp : Number(200)) << "200 HP, at most full";
    EXPECT_NE(std::ranges::find(manager->remainingHeroUnits, fallen), manager->remainingHeroUnits.end());
}

// The item divine power doubles one damaging potion a charge; the next is plain again.
TEST_F(BattlePotions, AnItemChargeDoublesOneDamagingPotion) {
    const Ref<BXBattleManager> manager = openBattle({kSoldier}, kWaveLevel);
    ASSERT_TRUE(manager);
    BXDataManager::Instance().addPotion(10016, true, 2);
    for (const int expected : {40, 20}) {
        SCOPED_TRACE(expected);
        ASSERT_TRUE(awaitKnightTurn(*manager));
        // Repeated on both turns, because the loss below is counted from a full 100000: 99960 left
        // means 40, 99980 means 20.
        setRoundFigures(*manager, *manager->currentActionUnit);
        // The charge is given on the first turn only. The zero expected after both turns shows
        // that the first potion used it up and that the second did not push it below zero.
        if (expected == 40) manager->abilityItemRate = 1;
        const Ref<BXBattleUnit> enemy = manager->remainingEnermyUnits.front();
        choose(*manager, 10016);
        ASSERT_EQ(drink(*manager, nullptr), 1);
        EXPECT_EQ(Number(kEnemyHp) - enemy->_hpController->CurrentHp, Number(expected));
        EXPECT_EQ(manager->abilityItemRate, 0);
    }
}

// In auto battle the button only tells the player to switch it off.
TEST_F(BattlePotions, AutoBattleOnlyHints) {
    const Ref<BXBattleManager> manager = openBattle({kSoldier}, kWaveLevel);
    ASSERT_TRUE(manager);
    BXDataManager::Instance().addPotion(10001, true, 1);
    ASSERT_TRUE(awaitKnightTurn(*manager));
    // Switched on only after the knight's turn has come and with a potion in the bag, so auto
    // battle is the one thing left to keep the list shut.
    BXDataManager::Instance().settingData->isAutoBattle(true);
    manager->potionBtnTapped();
    EXPECT_FALSE(manager->potionPanel->object().activeSelf());
    EXPECT_FALSE(BXGameManager::Instance().isGamePaused);
}

}  // namespace
}  // namespace tw
