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

// The round figures of the battle set-up (the tramp's blows pass the resistance by).
constexpr int kPower = SkillBattleTest::kRoundPower;
constexpr int kEnemyHp = SkillBattleTest::kRoundEnemyHp;
constexpr int kKnightHp = SkillBattleTest::kRoundKnightHp;

using Aim = SkillAim;
using Cast = SkillCast;
using TrampElfSkills = SkillBattleTest;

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
    castEachCase(skillCases(), {.waveLevel = kWaveLevel, .hurt = [](BXBattleUnit& knight) {
                                    knight._hpController->CurrentHp = Number(kKnightHp / 2);
                                }});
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
