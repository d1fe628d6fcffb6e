/*
 * Casts the boss skills on a real boss and checks how a boss picks a skill and an element. The
 * fixture opens a battle, steps to the first knight's turn and swaps in round figures, so that
 * each expected loss or gain can be worked out by hand. A cast is played as an extra boss turn,
 * tracked by the manager's counts of turns started and handed back. The second test casts nothing
 * itself: it asks the heal's release condition and the static element lookup directly.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "skills/boss/boss_skills.h"
#include "support/skill_battle_test.h"

namespace tw {
namespace {

constexpr int kSoldier = 81201;
constexpr int kBossStr = 1000;
constexpr int kBossHp = 10000;

class BossSkills : public SkillBattleTest {
protected:
    /// A battle on a boss level, stopped at the first knight's turn, with round figures on every fighter.
    Ref<BXBattleUnit> openBossFight(int level) {
        // A battle that does not open, a first turn that does not come, or a level without a boss
        // all end in an empty Ref, which the tests assert on before they touch the boss.
        manager = openBattle({kSoldier, kSoldier, kSoldier}, level);
        if (!manager || !awaitKnightTurn(*manager)) return {};
        for (const Ref<BXBattleUnit>& knight : manager->allHeroUnits) {
            Stats& stats = *knight->_heroController;
            // With defence, dodge and damage reduction at zero a knight loses the plain figure of
            // the strike: 1000 x 8 / 10 = 800.
            stats.DEF = 0;
            stats.DODGE = 0;
            stats.DmgReduction = 0;
            knight->_hpController->MaxHp = Number(kRoundKnightHp);
            knight->_hpController->CurrentHp = Number(kRoundKnightHp);
        }
        for (const Ref<BXBattleUnit>& enemy : manager->allEnermyUnits)
            if (enemy->isBoss) {
                enemy->_enemyController->STR = Number(kBossStr);
                enemy->_hpController->MaxHp = Number(kBossHp);
                enemy->_hpController->CurrentHp = Number(kBossHp);
                return enemy;
            }
        return {};
    }

    /// Starts the boss's skill in the turn now in play and steps until it is handed back; how many hand-backs.
    int castAsBoss(const Ref<BXBattleUnit>& boss, const std::string& skill) {
        // Read before the skill starts, so that a hand-back made inside StartSkill is counted too.
        const int handedBack = manager->turnsHandedBack;
        // The turn is counted as the battle counts the one it hands out.
        ++manager->turnsStarted;
        skillOf(*boss, skill)->StartSkill(boss, manager->remainingHeroUnits.front());
        // Stops at the first hand-back or after 600 frames. A skill that does not end therefore
        // answers 0, and a second hand-back in a later frame is left to the caller to notice.
        for (int frame = 0; manager->turnsHandedBack == handedBack && frame < 60 * 10; ++frame) step();
        return manager->turnsHandedBack - handedBack;
    }

    Ref<BXBattleManager> manager;
};

struct BossCase {
    std::string name;
    std::string skill;
    // Runs after the round figures are set, so it can override them; null leaves the boss at full
    // HP and 1000 STR.
    std::function<void(BXBattleUnit& boss)> setUp;
    /// HP each knight loses.
    int knightLoss;
    /// The boss's HP after the cast.
    int bossHp;
    std::function<void(BXBattleUnit& boss)> check;
};

// Each boss skill on a real boss, started as the battle would: its numbers, its states, no MP, one hand-back.
TEST_F(BossSkills, EachSkillActsAndHandsBackOnce) {
    const BossCase cases[] = {
        {"strike", "BossAOE", nullptr, kBossStr * 8 / 10, kBossHp, nullptr},
        {"strike of a boss without strength", "BossAOE",
         [](BXBattleUnit& boss) { boss._enemyController->STR = Number(0); }, 1, kBossHp, nullptr},
        {"strike of a blinded boss", "BossAOE",
         [](BXBattleUnit& boss) {
             boss._currentBlindState = BXConstants::BlindType::Blind;
             // The case expects no loss at all, so the miss must not depend on luck; 101 lies
             // above every percentage.
             boss.blindDegree = 101;
         },
         0, kBossHp, nullptr},
        {"heal", "BossHeal", [](BXBattleUnit& boss) { boss._hpController->CurrentHp = Number(1000); }, 0,
         1000 + 2 * kBossStr, nullptr},
        {"heal at full HP", "BossHeal", nullptr, 0, kBossHp, nullptr},
        {"shield", "BossShield", nullptr, 0, kBossHp,
         [](BXBattleUnit& boss) {
             EXPECT_EQ(boss._currentDefenseState, BXConstants::DefenseType::Defense);
             EXPECT_EQ(boss.getUnitDEF(), 50);
             EXPECT_EQ(boss.defenseStateLastTimes, 3);
             // This hit comes last, after the caller has compared the boss's HP. A defence of 50
             // takes half of 1000, which leaves 500.
             EXPECT_EQ(boss._hpController->getDamaged(Number(1000), false, {}, true), Number(500));
         }},
    };
    for (const BossCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh battle for each case, so that a shield, a blindness or lost HP does not reach
        // the next one.
        const Ref<BXBattleUnit> boss = openBossFight(10);
        ASSERT_TRUE(boss);
        if (c.setUp) c.setUp(*boss);
        const Number mpBefore = boss->_mpController->CurrentMp;
        ASSERT_EQ(castAsBoss(boss, c.skill), 1);
        for (const Ref<BXBattleUnit>& knight : manager->allHeroUnits)
            EXPECT_EQ(knight->_hpController->CurrentHp, Number(kRoundKnightHp - c.knightLoss));
        EXPECT_EQ(boss->_hpController->CurrentHp, Number(c.bossHp));
        EXPECT_EQ(boss->_mpController->CurrentMp, mpBefore);
        if (c.check) c.check(*boss);
        // Two more seconds' worth of frames catch a late second hand-back: the difference is 1
        // during a turn and 0 between turns, and a turn returned twice would push it to -1. The
        // loop ends early if the game finishes.
        for (int frame = 0; frame < 120 && !BXGameManager::Instance().isGameFinished; ++frame) {
            step();
            const int inPlay = manager->turnsStarted - manager->turnsHandedBack;
            ASSERT_GE(inPlay, 0) << "a turn was handed back twice";
            ASSERT_LE(inPlay, 1);
        }
    }
}

// The boss template carries its skills after the attack; the heal waits for a wounded side, and every boss kind and
// land strikes with its own element.
TEST_F(BossSkills, ChoicesAndElements) {
    const Ref<BXBattleUnit> boss = openBossFight(10);
    ASSERT_TRUE(boss);
    const std::vector<Ref<BXBasicSkillController>>& skills = boss->_apController->skillGroups;
    ASSERT_EQ(skills.size(), 4u);
    EXPECT_EQ(skills[0]->object().name, "Attack");
    const Ref<BXBasicSkillController> heal = skillOf(*boss, "BossHeal");
    bool everHealed = false;
    for (int roll = 0; roll < 100; ++roll) everHealed = everHealed || heal->isSkillMeetConditionToAutoRelease();
    EXPECT_FALSE(everHealed) << "a side at full HP never heals";
    boss->_hpController->CurrentHp = Number(kBossHp * 4 / 10);
    for (int roll = 0; roll < 100; ++roll) everHealed = everHealed || heal->isSkillMeetConditionToAutoRelease();
    EXPECT_FALSE(everHealed) << "exactly 40 % is not wounded";
    // The limit is strict: 40 % of 10000 is 4000, which still counts as healthy, while 3999 does
    // not.
    boss->_hpController->CurrentHp = Number(kBossHp * 4 / 10 - 1);
    int heals = 0;
    for (int roll = 0; roll < 200; ++roll) heals += heal->isSkillMeetConditionToAutoRelease() ? 1 : 0;
    // At one in five, 200 rolls give about 40 heals; the bounds are wide enough that chance alone
    // hardly ever breaks them.
    EXPECT_GT(heals, 10);
    EXPECT_LT(heals, 80) << "one in five";

    struct Element {
        EnemyType kind;
        int modelType;
        int sound;
        int effect;
    };
    // The kind of boss matters as well as the model type: model 17 gives sound 35 for a FinalBoss
    // but 25 for a LargeBoss. Sound 0 with effect -1 is the answer for a pair that has no element.
    const Element elements[] = {
        {EnemyType::MiniBoss, 13, 25, 3},  {EnemyType::MiniBoss, 2, 25, 3},
        {EnemyType::FinalBoss, 13, 34, 4}, {EnemyType::FinalBoss, 14, 33, 2},
        {EnemyType::FinalBoss, 15, 24, 1}, {EnemyType::FinalBoss, 16, 36, EHBossAOE::kBossLightning},
        {EnemyType::FinalBoss, 17, 35, 0}, {EnemyType::LargeBoss, 13, 25, 3},
        {EnemyType::LargeBoss, 17, 25, 3}, {EnemyType::LargeBoss, 14, 33, 2},
        {EnemyType::LargeBoss, 15, 24, 1}, {EnemyType::LargeBoss, 16, 35, 0},
        {EnemyType::LargeBoss, 12, 0, -1}, {EnemyType::Normal, 13, 0, -1},
    };
    for (const Element& e : elements) {
        const EHBossAOE::Element got = EHBossAOE::elementOf(e.kind, e.modelType);
        EXPECT_EQ(got.sound, e.sound) << static_cast<int>(e.kind) << " " << e.modelType;
        EXPECT_EQ(got.effect, e.effect) << static_cast<int>(e.kind) << " " << e.modelType;
    }
}

}  // namespace
}  // namespace tw
