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

constexpr int kWaveLevel = 2;

// The caster's stats and the enemies' resistances are set to round figures, so each case's numbers read off directly
// from the temple values of a fresh castle: STR and magic power 1000, 20 % of blows and 50 % of spells resisted (the
// tramp's blows pass the resistance by).
constexpr int kPower = 1000;
constexpr int kPhysReduce = 20;
constexpr int kMagicReduce = 50;
constexpr int kEnemyHp = 100000;

enum class Aim { FirstEnemy, Self, HurtKnight };
constexpr int kKnightHp = 10000;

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
};

class TrampElfSkills : public SkillBattleTest {
protected:
    static void setRoundFigures(BXBattleManager& manager, BXBattleUnit& caster) {
        Stats& stats = *caster._heroController;
        stats.STR = Number(kPower);
        stats.MGDamage = Number(kPower);
        stats.MGRate = 0;
        stats.CRI = 0;
        stats.DODGE = 0;
        stats.DmgReduction = 0;
        caster.originalSTR = Number(kPower);
        caster._hpController->MaxHp = Number(kKnightHp);
        caster._hpController->CurrentHp = Number(kKnightHp);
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
    using SleepType = BXConstants::SleepType;
    return {
        // Base STR x (100 % + 1) for three turns.
        {681201, "Drunk", Aim::Self, 0, false,
         [](const Cast& c) {
             EXPECT_EQ(c.caster._currentRageState, BXConstants::RageType::Rage);
             EXPECT_EQ(c.caster.getUnitSTR(), Number(2 * kPower));
             EXPECT_EQ(c.caster.rageStateLastTimes, 3);
         }},
        // STR x 300 %, no resistance; the tramp pays a tenth of its HP.
        {681201, "Duel", Aim::FirstEnemy, 3000, false,
         [](const Cast& c) { EXPECT_EQ(c.caster._hpController->CurrentHp, Number(kKnightHp - kKnightHp / 10)); }},
        // STR x 120 %, no resistance, the target alone.
        {681201, "Bullshit", Aim::FirstEnemy, 1200, false, nullptr},
        {781201, "Protect", Aim::Self, 0, false,
         [](const Cast& c) {
             for (const Ref<BXBattleUnit>& knight : c.manager.remainingHeroUnits) {
                 EXPECT_EQ(knight->_currentDefenseState, DefenseType::Defense);
                 EXPECT_EQ(knight->getUnitDEF(), 40) << "the temple value replaces DEF";
                 EXPECT_EQ(knight->defenseStateLastTimes, 3);
             }
         }},
        // Magic power x 150 %.
        {781201, "Cure", Aim::HurtKnight, 0, false,
         [](const Cast& c) { EXPECT_EQ(c.targetHpAfter, c.targetHpBefore + Number(1500)); }},
        // The temple value is raised to a sure draw below.
        {781201, "Sleep", Aim::FirstEnemy, 0, false,
         [](const Cast& c) {
             EXPECT_EQ(c.target._currentSleepState, SleepType::Sleep);
             EXPECT_EQ(c.target.sleepStateLastTimes, 2);
         }},
    };
}

// Fourteen temple levels lift Sleep's chance past 100 %, so the draw always succeeds.
void makeSleepSure() {
    for (int level = 0; level < 14; ++level)
        BXDataManager::Instance().addTempleLevelByType(CareerType::Elf, DataBuffs::TempleType::Skill3);
}

// Each skill cast by tap in a real battle: its numbers and states, its MP once, and one hand-back; then each blow ends
// the wave by killing the last enemy, and still hands the turn back once.
TEST_F(TrampElfSkills, EachSkillStrikesPaysAndHandsBackOnce) {
    makeSleepSure();
    for (const SkillCase& c : skillCases()) {
        for (const bool finishing : {false, true}) {
            if (finishing && c.enemyLoss == 0) continue;
            SCOPED_TRACE(fmt::format("{}{}", c.skill, finishing ? " on the last enemy" : ""));
            const Ref<BXBattleManager> manager = openBattle({c.knightId}, kWaveLevel);
            ASSERT_TRUE(manager);
            ASSERT_TRUE(awaitKnightTurn(*manager));
            const Ref<BXBattleUnit> caster = manager->currentActionUnit;
            const Ref<BXBasicSkillController> skill = skillOf(*caster, c.skill);
            if (!skill) {
                std::string row;
                for (const auto& s : caster->skills) row += s + " ";
                FAIL() << "the row holds no " << c.skill << "; unit " << caster->getUnitID() << " has " << row;
            }
            setRoundFigures(*manager, *caster);

            if (finishing) leaveOneEnemyAtOneHp(*manager, Number(kEnemyHp));

            Ref<BXBattleUnit> target = manager->remainingEnermyUnits.front();
            if (c.aim == Aim::Self) target = caster;
            if (c.aim == Aim::HurtKnight) {
                target = caster;
                target->_hpController->CurrentHp = Number(kKnightHp / 2);
            }
            std::vector<Number> before;
            for (const Ref<BXBattleUnit>& enemy : manager->allEnermyUnits)
                before.push_back(enemy->_hpController->CurrentHp);
            const Number targetHpBefore = target->_hpController->CurrentHp;
            const Number mpBefore = caster->_mpController->CurrentMp;
            const int level = BXGameManager::Instance().currentLevel;

            ASSERT_EQ(castByTap(*manager, *skill, target), 1) << "the turn was never handed back";

            EXPECT_EQ(caster->_mpController->CurrentMp, mpBefore - Number(skill->ConsumeMpPerLevel * kStars));
            if (finishing) {
                stepSeconds(3);
                EXPECT_GT(BXGameManager::Instance().currentLevel, level) << "the wave did not end";
            } else {
                for (std::size_t i = 0; i < manager->allEnermyUnits.size(); ++i) {
                    const bool struck = c.wholeWave || manager->allEnermyUnits[i] == target;
                    const Number loss = before[i] - manager->allEnermyUnits[i]->_hpController->CurrentHp;
                    EXPECT_EQ(loss, Number(struck ? c.enemyLoss : 0)) << "enemy " << i;
                }
                const Cast cast{*manager, *caster, *target, before, targetHpBefore, target->_hpController->CurrentHp};
                if (c.check) c.check(cast);
            }
            for (int frame = 0; frame < 120 && !BXGameManager::Instance().isGameFinished; ++frame) {
                step();
                const int inPlay = manager->turnsStarted - manager->turnsHandedBack;
                ASSERT_GE(inPlay, 0) << "a turn was handed back twice";
                ASSERT_LE(inPlay, 1);
            }
        }
    }
}

// The automatic choices: Duel and "Bullshit" split by the wave's size, Duel keeps 30 % HP, Cure takes the first knight
// at 40 % or less, Protect waits while anyone is shielded; a Duel whose price kills the tramp strikes nobody, and an
// immune enemy never sleeps.
TEST_F(TrampElfSkills, AutoChoicesAndImmunity) {
    {
        const Ref<BXBattleManager> manager = openBattle({681201}, kWaveLevel);
        ASSERT_TRUE(awaitKnightTurn(*manager));
        BXBattleUnit& tramp = *manager->currentActionUnit;
        const Ref<BXBasicSkillController> duel = skillOf(tramp, "Duel");
        const Ref<BXBasicSkillController> bluff = skillOf(tramp, "Bullshit");
        const std::vector<Ref<BXBattleUnit>> wave = manager->remainingEnermyUnits;
        // The conditions count the living list only, so one enemy stands in for a crowd.
        manager->remainingEnermyUnits.assign(3, wave.front());
        tramp._hpController->MaxHp = Number(1000);
        tramp._hpController->CurrentHp = Number(300);
        EXPECT_FALSE(duel->isSkillMeetConditionToAutoRelease());
        EXPECT_TRUE(bluff->isSkillMeetConditionToAutoRelease());
        manager->remainingEnermyUnits.resize(2);
        EXPECT_TRUE(duel->isSkillMeetConditionToAutoRelease()) << "exactly 30 % still duels";
        EXPECT_FALSE(bluff->isSkillMeetConditionToAutoRelease());
        tramp._hpController->CurrentHp = Number(299);
        EXPECT_FALSE(duel->isSkillMeetConditionToAutoRelease());
        tramp._hpController->CurrentHp = Number(100);
        duel->refreshBtnState();
        EXPECT_FALSE(duel->object().get<Button>()->interactable) << "a tenth of max HP greys Duel";
        tramp._hpController->CurrentHp = Number(101);
        duel->refreshBtnState();
        EXPECT_TRUE(duel->object().get<Button>()->interactable);
        manager->remainingEnermyUnits = wave;
    }
    {
        const Ref<BXBattleManager> manager = openBattle({781201, 681201}, kWaveLevel);
        ASSERT_TRUE(awaitKnightTurn(*manager));
        BXBattleUnit* elf = manager->currentActionUnit.get();
        for (const Ref<BXBattleUnit>& knight : manager->remainingHeroUnits)
            if (knight->_apController && skillOf(*knight, "Cure")) elf = knight.get();
        const Ref<BXBasicSkillController> cure = skillOf(*elf, "Cure");
        const Ref<BXBasicSkillController> protect = skillOf(*elf, "Protect");
        ASSERT_TRUE(cure && protect);
        ASSERT_EQ(manager->remainingHeroUnits.size(), 2u);
        for (const Ref<BXBattleUnit>& knight : manager->remainingHeroUnits) {
            knight->_hpController->MaxHp = Number(1000);
            knight->_hpController->CurrentHp = Number(1000);
        }
        EXPECT_FALSE(cure->isSkillMeetConditionToAutoRelease());
        manager->remainingHeroUnits[1]->_hpController->CurrentHp = Number(100);
        manager->remainingHeroUnits[0]->_hpController->CurrentHp = Number(400);
        EXPECT_TRUE(cure->isSkillMeetConditionToAutoRelease());
        EXPECT_EQ(cure->_autoBattleTarget, manager->remainingHeroUnits[0]) << "the first in order, not the weakest";
        EXPECT_TRUE(protect->isSkillMeetConditionToAutoRelease());
        manager->remainingHeroUnits[1]->_currentDefenseState = BXConstants::DefenseType::Defense;
        EXPECT_FALSE(protect->isSkillMeetConditionToAutoRelease());
    }
    {
        // Started directly, as the greyed button would not: the price takes the tramp's last tenth.
        const Ref<BXBattleManager> manager = openBattle({681201}, kWaveLevel);
        ASSERT_TRUE(awaitKnightTurn(*manager));
        const Ref<BXBattleUnit> tramp = manager->currentActionUnit;
        setRoundFigures(*manager, *tramp);
        tramp->_hpController->CurrentHp = Number(kKnightHp / 10);
        const Ref<BXBattleUnit> enemy = manager->remainingEnermyUnits.front();
        const int handedBack = manager->turnsHandedBack;
        skillOf(*tramp, "Duel")->StartSkill(tramp, enemy);
        for (int frame = 0; manager->turnsHandedBack == handedBack && frame < 600; ++frame) step();
        EXPECT_TRUE(tramp->isDead);
        EXPECT_EQ(manager->turnsHandedBack, handedBack + 1);
        EXPECT_EQ(enemy->_hpController->CurrentHp, Number(kEnemyHp)) << "a fallen tramp strikes nobody";
    }
    {
        makeSleepSure();
        const Ref<BXBattleManager> manager = openBattle({781201}, kWaveLevel);
        ASSERT_TRUE(awaitKnightTurn(*manager));
        BXBattleUnit& elf = *manager->currentActionUnit;
        elf._mpController->CurrentMp = Number(10000);
        const Ref<BXBattleUnit> enemy = manager->remainingEnermyUnits.front();
        enemy->immuneNegtiveEffect = true;
        const int handedBack = manager->turnsHandedBack;
        skillOf(elf, "Sleep")->object().get<Button>()->tap();
        manager->unitTouched(enemy);
        for (int frame = 0; manager->turnsHandedBack == handedBack && frame < 600; ++frame) step();
        EXPECT_EQ(enemy->_currentSleepState, BXConstants::SleepType::None);
    }
}

}  // namespace
}  // namespace tw
