#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <utility>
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
#include "engine/rig/armature.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "platform/random.h"
#include "state/record_store.h"
#include "state/records/settings.h"
#include "support/skill_battle_test.h"

namespace tw {
namespace {

constexpr int kWaveLevel = 2;

// On top of the round figures of the battle set-up: no enemy DEF, and the caster starts at half HP.
constexpr int kCasterHp = SkillBattleTest::kRoundKnightHp;
constexpr int kPaladin = 481201;
constexpr int kThief = 581201;

using Aim = SkillAim;
using Cast = SkillCast;
using PaladinThiefSkills = SkillBattleTest;

std::vector<SkillCase> skillCases() {
    using BXConstants::DefenseType;
    return {
        // Strength and magic set to 180 % of the base for three turns, on every knight.
        {kPaladin, "Bless", Aim::Self, 0, false,
         [](const Cast& c) {
             for (const Ref<BXBattleUnit>& knight : c.manager.remainingHeroUnits) {
                 EXPECT_EQ(knight->_currentRageState, BXConstants::RageType::Rage);
                 EXPECT_EQ(knight->rageStateLastTimes, 3);
             }
             EXPECT_EQ(c.caster.getUnitSTR(), Number(1800));
             EXPECT_EQ(c.caster.getUnitMGDamage(), Number(1800));
         }},
        {kPaladin, "Shield", Aim::Self, 0, false,
         [](const Cast& c) {
             EXPECT_EQ(c.caster._currentDefenseState, DefenseType::Defense);
             EXPECT_EQ(c.caster.getUnitDEF(), 30);
             EXPECT_EQ(c.caster.defenseStateLastTimes, 3);
         }},
        // 1.5 x STR, whatever the temple, less a fifth.
        {kPaladin, "Punish", Aim::FirstEnemy, 1200, false, nullptr},
        // (STR - DEF) x 150 % less a fifth; half of that heals the thief.
        {kThief, "Sneak", Aim::FirstEnemy, 1200, false,
         [](const Cast& c) { EXPECT_EQ(c.caster._hpController->CurrentHp, c.casterHpBefore + Number(600)); }},
        // Either hidden for two turns, or a "MISS" and nothing else.
        {kThief, "Hide", Aim::Self, 0, false,
         [](const Cast& c) {
             const bool hidden = c.caster._currentHideState == BXConstants::HideType::Hide;
             EXPECT_EQ(c.caster.isInvisibleToEnemy, hidden);
             EXPECT_EQ(c.caster.hideStateLastTimes, hidden ? 2 : 0);
             EXPECT_EQ(c.caster._hpController->CurrentHp, c.casterHpBefore);
         }},
        // STR x 100 % less a fifth; poisoned for a turn with half the raw blow.
        {kThief, "Poison", Aim::FirstEnemy, 800, false,
         [](const Cast& c) {
             EXPECT_EQ(c.target._currentHealthState, BXConstants::HealthType::Poisoning);
             EXPECT_EQ(c.target.getPoisonDamage(), Number(500));
             EXPECT_EQ(c.target.healthStateLastTimes, 1);
         }},
    };
}

// Each skill cast by tap in a real battle: its numbers and states, its MP once, and one hand-back; then the same skill
// ends the wave by killing the last enemy, and still hands the turn back once.
TEST_F(PaladinThiefSkills, EachSkillStrikesPaysAndHandsBackOnce) {
    castEachCase(skillCases(), {.waveLevel = kWaveLevel, .adjust = [](BXBattleManager& manager, BXBattleUnit& caster) {
                                    caster._hpController->CurrentHp = Number(kCasterHp / 2);
                                    for (const Ref<BXBattleUnit>& enemy : manager.allEnermyUnits)
                                        enemy->_enemyController->DEF = 0;
                                }});
}

// The states run out at the unit's own turn starts and give back what they changed.
TEST_F(PaladinThiefSkills, StatesEndAndRestoreTheBase) {
    const Ref<BXBattleManager> manager = openBattle({kPaladin}, kWaveLevel);
    ASSERT_TRUE(manager);
    ASSERT_TRUE(awaitKnightTurn(*manager));
    BXBattleUnit& unit = *manager->currentActionUnit;
    const Number str = unit.getUnitSTR();
    unit._currentRageState = BXConstants::RageType::Rage;
    unit.setUnitSTR(unit.originalSTR * 2.0f);
    unit.rageStateLastTimes = 2;
    unit._currentHideState = BXConstants::HideType::Hide;
    unit.isInvisibleToEnemy = true;
    unit.hideStateLastTimes = 2;
    unit._currentHealthState = BXConstants::HealthType::Poisoning;
    unit.setPoisonDamage(Number(50));
    unit.healthStateLastTimes = 1;

    unit.checkStates();
    EXPECT_EQ(unit._currentHealthState, BXConstants::HealthType::Normal);
    EXPECT_EQ(unit.getPoisonDamage(), Number());
    EXPECT_EQ(unit._currentRageState, BXConstants::RageType::Rage) << "a count of 2 covers the next action";
    EXPECT_TRUE(unit.isInvisibleToEnemy);
    unit.checkStates();
    EXPECT_EQ(unit._currentRageState, BXConstants::RageType::None);
    EXPECT_EQ(unit.getUnitSTR(), str);
    EXPECT_FALSE(unit.isInvisibleToEnemy);
    EXPECT_EQ(unit._currentHideState, BXConstants::HideType::None);
}

// After its strike the thief walks back at rest, not frozen in the last frame of its attack.
TEST_F(PaladinThiefSkills, SneakReturnsTheThiefToRest) {
    const Ref<BXBattleManager> manager = openBattle({kThief}, kWaveLevel);
    ASSERT_TRUE(manager);
    ASSERT_TRUE(awaitKnightTurn(*manager));
    const Ref<BXBattleUnit> thief = manager->currentActionUnit;
    ASSERT_TRUE(thief->armature);
    thief->_mpController->CurrentMp = Number(10000);
    ASSERT_EQ(castByTap(*manager, *skillOf(*thief, "Sneak"), manager->remainingEnermyUnits.front()), 1);
    EXPECT_EQ(thief->armature->currentAnimation(), "idle");
}

// What auto battle may choose: a wounded thief sneaks below 80 % HP, Bless waits until no knight rages, and Shield and
// Hide are never chosen.
TEST_F(PaladinThiefSkills, AutoBattleConditions) {
    const Ref<BXBattleManager> manager = openBattle({kThief, kPaladin}, kWaveLevel);
    ASSERT_TRUE(manager);
    ASSERT_TRUE(awaitKnightTurn(*manager));
    Ref<BXBattleUnit> thief = manager->currentActionUnit;
    Ref<BXBattleUnit> paladin;
    for (const Ref<BXBattleUnit>& knight : manager->remainingHeroUnits)
        if (knight != thief) paladin = knight;
    ASSERT_TRUE(paladin);
    if (!skillOf(*thief, "Sneak")) std::swap(thief, paladin);
    ASSERT_TRUE(skillOf(*thief, "Sneak"));
    manager->currentActionUnit = thief;
    BXHpController& hp = *thief->_hpController;
    hp.MaxHp = Number(100);
    struct HpCase {
        int hp;
        bool sneaks;
    };
    for (const HpCase c : {HpCase{79, true}, HpCase{80, false}, HpCase{100, false}}) {
        hp.CurrentHp = Number(c.hp);
        EXPECT_EQ(skillOf(*thief, "Sneak")->isSkillMeetConditionToAutoRelease(), c.sneaks) << c.hp << " HP";
    }
    EXPECT_TRUE(skillOf(*thief, "Poison")->isSkillMeetConditionToAutoRelease());
    EXPECT_FALSE(skillOf(*thief, "Hide")->isSkillMeetConditionToAutoRelease());
    EXPECT_FALSE(skillOf(*paladin, "Shield")->isSkillMeetConditionToAutoRelease());
    EXPECT_TRUE(skillOf(*paladin, "Punish")->isSkillMeetConditionToAutoRelease());

    const Ref<BXBasicSkillController> bless = skillOf(*paladin, "Bless");
    EXPECT_TRUE(bless->isSkillMeetConditionToAutoRelease());
    thief->_currentRageState = BXConstants::RageType::Rage;
    EXPECT_FALSE(bless->isSkillMeetConditionToAutoRelease()) << "a rage from any source holds Bless back";
}

}  // namespace
}  // namespace tw
