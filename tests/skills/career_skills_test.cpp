#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/bar/action_panel.h"
#include "battle/damage/hp_controller.h"
#include "battle/damage/mp_controller.h"
#include "battle/flow/battle_manager.h"
#include "battle/flow/game_controller.h"
#include "battle/units/battle_unit.h"
#include "battle/units/skill_controller.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/stat_holders.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "platform/random.h"
#include "state/record_store.h"
#include "state/records/settings.h"
#include "support/skill_battle_test.h"

namespace tw {
namespace {

constexpr int kWaveLevel = 3;

// The caster's stats and the enemies' resistances are set to round figures, so each case's numbers read off directly
// from the temple values of a fresh castle: STR and magic power 1000, 20 % of blows and 50 % of spells resisted.
constexpr int kPower = 1000;
constexpr int kPhysReduce = 20;
constexpr int kMagicReduce = 50;
constexpr int kEnemyHp = 100000;

enum class Aim { FirstEnemy, Self, HurtKnight };

struct Cast {
    BXBattleManager& manager;
    BXBattleUnit& caster;
    BXBattleUnit& target;
    std::vector<Number> enemyHpBefore;
    Number targetHpBefore;
    Number targetHpAfter;
};

struct SkillCase {
    int knightId;
    std::string skill;
    Aim aim;
    /// HP each living enemy loses; 0 where the skill strikes none.
    int enemyLoss;
    /// Whether every enemy is struck, or the target alone.
    bool wholeWave;
    std::function<void(const Cast&)> check;
    /// Changes to the battle just before the cast.
    std::function<void(BXBattleManager&, BXBattleUnit&)> setup = nullptr;
};

class CareerSkills : public SkillBattleTest {
protected:
    static void setRoundFigures(BXBattleManager& manager, BXBattleUnit& caster) {
        Stats& stats = *caster._heroController;
        stats.STR = Number(kPower);
        stats.MGDamage = Number(kPower);
        stats.MGRate = 0;
        stats.CRI = 0;
        caster._mpController->CurrentMp = Number(10000);
        for (const Ref<BXBattleUnit>& enemy : manager.allEnermyUnits) {
            Stats& e = *enemy->_enemyController;
            e.DODGE = 0;
            e.DmgReduction = 0;
            e.DmgReflection = 0;
            enemy->physReduce = kPhysReduce;
            enemy->magicReduce = kMagicReduce;
            enemy->hasMagicShield = false;
            enemy->_hpController->MaxHp = Number(kEnemyHp);
            enemy->_hpController->CurrentHp = Number(kEnemyHp);
        }
    }
};

std::vector<SkillCase> skillCases() {
    using DefenseType = BXConstants::DefenseType;
    using TauntType = BXConstants::TauntType;
    return {
        {81201, "Taunt", Aim::Self, 0, false,
         [](const Cast& c) {
             EXPECT_EQ(c.caster._currentTauntState, TauntType::Taunt);
             EXPECT_EQ(c.caster.tauntStateLastTimes, 1);
         }},
        {81201, "Block", Aim::Self, 0, false,
         [](const Cast& c) {
             EXPECT_EQ(c.caster._currentDefenseState, DefenseType::Defense);
             EXPECT_EQ(c.caster.getUnitDEF(), 30) << "the temple value replaces DEF";
             EXPECT_EQ(c.caster.defenseStateLastTimes, 3);
         }},
        // 1000 x 150 % less a fifth.
        {81201, "Slash", Aim::FirstEnemy, 1200, false, nullptr},
        // Magic power x 100 %, x 250 %, x 75 % on every enemy; half resisted.
        {181201, "Fireball", Aim::FirstEnemy, 500, false, nullptr},
        {181201, "EnergyBlast", Aim::FirstEnemy, 1250, false, nullptr},
        {181201, "Storm", Aim::FirstEnemy, 375, true, nullptr},
        // With a vampire power of 50 % and one enemy of four already dead: 3 x 375 over the whole wave of 4, halved.
        {181201, "Storm", Aim::FirstEnemy, 375, true,
         [](const Cast& c) { EXPECT_EQ(c.caster._hpController->CurrentHp, Number(1000 + 140)); },
         [](BXBattleManager& manager, BXBattleUnit& caster) {
             manager.abilityVampireRate = 50;
             manager.allEnermyUnits.back()->_hpController->getDamaged(Number(kEnemyHp), false, {}, false);
             caster._hpController->MaxHp = Number(10000);
             caster._hpController->CurrentHp = Number(1000);
         }},
        // Heal and Group Heal restore 1000 and 800 to the priest at half HP.
        {281201, "Heal", Aim::HurtKnight, 0, false,
         [](const Cast& c) { EXPECT_EQ(c.targetHpAfter, c.targetHpBefore + Number(1000)); }},
        {281201, "GroupHeal", Aim::HurtKnight, 0, false,
         [](const Cast& c) { EXPECT_EQ(c.targetHpAfter, c.targetHpBefore + Number(800)); }},
        // 80 % of magic power on every enemy, and a 5-star priest always cures itself.
        {281201, "Purify", Aim::HurtKnight, 400, true,
         [](const Cast& c) {
             EXPECT_EQ(c.target._currentHealthState, BXConstants::HealthType::Normal);
             EXPECT_EQ(c.target._currentSleepState, BXConstants::SleepType::None);
         }},
        // STR x 50 %, x 200 %, x 100 %, a fifth resisted.
        {381201, "AOEArrow", Aim::FirstEnemy, 400, true, nullptr},
        // A certain critical doubles the volley for every enemy: 1000 x 2 x 50 %, a fifth resisted.
        {381201, "AOEArrow", Aim::FirstEnemy, 800, true, nullptr,
         [](BXBattleManager&, BXBattleUnit& caster) {
             caster._heroController->CRI = 100;
             caster._heroController->CRIDmg = 100;
         }},
        {381201, "Shoot", Aim::FirstEnemy, 1600, false, nullptr},
        {381201, "FireArrow", Aim::FirstEnemy, 800, true, nullptr},
    };
}

// Each skill cast by tap in a real battle: its numbers and states, its MP once, and one hand-back; then the same skill
// ends the wave by killing the last enemy, and still hands the turn back once.
TEST_F(CareerSkills, EachSkillStrikesPaysAndHandsBackOnce) {
    for (const SkillCase& c : skillCases()) {
        for (const bool finishing : {false, true}) {
            if (finishing && c.enemyLoss == 0) continue;
            SCOPED_TRACE(fmt::format("{}{}", c.skill, finishing ? " on the last enemy" : ""));
            const Ref<BXBattleManager> manager = openBattle({c.knightId}, kWaveLevel);
            ASSERT_TRUE(manager);
            ASSERT_TRUE(awaitKnightTurn(*manager));
            const Ref<BXBattleUnit> caster = manager->currentActionUnit;
            const Ref<BXBasicSkillController> skill = skillOf(*caster, c.skill);
            ASSERT_TRUE(skill) << "the row holds no " << c.skill;
            setRoundFigures(*manager, *caster);

            if (finishing) leaveOneEnemyAtOneHp(*manager, Number(kEnemyHp));

            Ref<BXBattleUnit> target = manager->remainingEnermyUnits.front();
            if (c.aim == Aim::Self) target = caster;
            if (c.aim == Aim::HurtKnight) {
                target = caster;
                target->_hpController->MaxHp = Number(10000);
                target->_hpController->CurrentHp = Number(5000);
                target->_currentHealthState = BXConstants::HealthType::Poisoning;
                target->_currentSleepState = BXConstants::SleepType::Sleep;
            }
            ASSERT_GE(manager->allEnermyUnits.size(), 3U);
            if (c.setup) c.setup(*manager, *caster);
            std::vector<Number> before;
            for (const Ref<BXBattleUnit>& enemy : manager->allEnermyUnits)
                before.push_back(enemy->_hpController->CurrentHp);
            const Number targetHpBefore = target->_hpController->CurrentHp;
            const Number mpBefore = caster->_mpController->CurrentMp;
            const int level = BXGameManager::Instance().currentLevel;

            // Through the button, as a finger would.
            ASSERT_EQ(castByTap(*manager, *skill, target), 1) << "the turn was never handed back";

            EXPECT_EQ(caster->_mpController->CurrentMp, mpBefore - Number(skill->ConsumeMpPerLevel * kStars));
            if (finishing) {
                stepSeconds(3);
                EXPECT_GT(BXGameManager::Instance().currentLevel, level) << "the wave did not end";
            } else {
                for (std::size_t i = 0; i < manager->allEnermyUnits.size(); ++i) {
                    const bool struck = (c.wholeWave || manager->allEnermyUnits[i] == target) && before[i] > Number();
                    const Number loss = before[i] - manager->allEnermyUnits[i]->_hpController->CurrentHp;
                    EXPECT_EQ(loss, Number(struck ? c.enemyLoss : 0)) << "enemy " << i;
                }
                const Cast cast{*manager, *caster, *target, before, targetHpBefore, target->_hpController->CurrentHp};
                if (c.check) c.check(cast);
            }
            // Whatever follows, this skill never hands back a second time: no more hand-backs than turns in play.
            for (int frame = 0; frame < 120 && !BXGameManager::Instance().isGameFinished; ++frame) {
                step();
                const int inPlay = manager->turnsStarted - manager->turnsHandedBack;
                ASSERT_GE(inPlay, 0) << "a turn was handed back twice";
                ASSERT_LE(inPlay, 1);
            }
        }
    }
}

}  // namespace
}  // namespace tw
