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
constexpr int kEnemyHp = SkillBattleTest::kRoundEnemyHp;

using Aim = SkillAim;
using Cast = SkillCast;
using CareerSkills = SkillBattleTest;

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
// ends the wave by killing the last enemy, and still hands the turn back once. A hurt priest is also poisoned and
// asleep, for Purify to cure.
TEST_F(CareerSkills, EachSkillStrikesPaysAndHandsBackOnce) {
    castEachCase(skillCases(), {.waveLevel = kWaveLevel,
                                .hurt =
                                    [](BXBattleUnit& knight) {
                                        knight._hpController->MaxHp = Number(10000);
                                        knight._hpController->CurrentHp = Number(5000);
                                        knight._currentHealthState = BXConstants::HealthType::Poisoning;
                                        knight._currentSleepState = BXConstants::SleepType::Sleep;
                                    },
                                .leastEnemies = 3});
}

}  // namespace
}  // namespace tw
