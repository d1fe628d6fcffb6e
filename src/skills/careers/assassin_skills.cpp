/*
 * Covers a passive that registers itself with the battle and marks weak enemies, a shield that
 * reflects damage, and a strike on the whole wave. The passive runs no sequence and costs nothing
 * here. The other two go through beginUse first; the shield then plays its own sequence, while the
 * dark field works out its damage and leaves the rest to IEFieldStrike in the base class.
 */
#include "skills/careers/assassin_skills.h"

#include "battle/bar/action_panel.h"
#include "battle/damage/hp_controller.h"
#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "engine/scene/declare.h"
#include "skills/careers/skill_steps.h"

namespace tw {

TW_COMPONENT(EHWeakness, EHCareerSkill) {}
TW_COMPONENT(EHBackWay, EHCareerSkill) {}
TW_COMPONENT(EHDarkManster, EHCareerSkill) {}

namespace {
constexpr int kShieldTurns = 3;
constexpr float kWeakShare = 0.3f;
using Temple = DataBuffs::TempleType;
}  // namespace

// Weakness

void EHWeakness::StartPassiveSkill() {
    if (!_apController || !_apController->_Battle) return;
    _apController->_Battle->PassiveSkills.push_back(BXConstants::PassiveSkill::Weakness);
    const BXBattleManager* manager = panelManager();
    if (!manager) return;
    for (const Ref<BXBattleUnit>& enemy : manager->allEnermyUnits) {
        if (!enemy || !enemy->_hpController || !enemy->unit_assassinMake) continue;
        const BXHpController& hp = *enemy->_hpController;
        // The comparison is strict: with 100 max HP an enemy at 29 is marked and one at 30 is not.
        // This loop turns marks on and leaves the others as they are.
        if (hp.CurrentHp < hp.MaxHp * kWeakShare) enemy->unit_assassinMake->setActive(true);
    }
}

// BackWay

bool EHBackWay::isSkillMeetConditionToAutoRelease() {
    const BXBattleManager* manager = panelManager();
    // Reads the same turn counter that the sequence sets, so auto battle does not renew a running
    // shield.
    return manager && manager->currentActionUnit && manager->currentActionUnit->BloodShieldStateLastTimes == 0;
}

void EHBackWay::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer));
}

Sequence EHBackWay::IEStartSkill(Ref<BXBattleUnit> performer) {
    if (performer) {
        performer->changeModelAnim("attack");
        skill_steps::castGlow(*performer, true);
    }
    co_await waitSeconds(castLastTime);
    if (performer) WMEffectManager::Instance().playCommonEffectLocalBless(skill_steps::effectPoint(*performer));
    co_await waitSeconds(effectLastTime);
    // The new reflection is built from originalDmgRef, not from the current value: an original 5
    // and a temple value of 30 give 35 after the first use and 35 again after the second.
    if (performer) {
        skill_steps::rest(*performer);
        performer->ShowBloodShield();
        // Replaces the reflection, so a second shield renews rather than stacks.
        performer->setUnitDmgReflection(performer->originalDmgRef +
                                        skill_steps::templeValue(CareerType::Assassin, Temple::Skill2));
        // Set rather than added to, so a renewed shield starts again at three turns.
        performer->BloodShieldStateLastTimes = kShieldTurns;
    }
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForEnd(performer);
    co_await end;
}

// DarkMonster

Number EHDarkManster::damageCaused(BXBattleUnit& performer, BXBattleUnit& /*target*/) {
    const Number critical = skill_steps::criticalRoll(*this, performer, performer.getUnitSTR());
    return skill_steps::atLeastOne(
        critical * static_cast<float>(skill_steps::templeValue(CareerType::Assassin, Temple::Skill3)) / 100);
}

void EHDarkManster::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    // The performer stands in for the target because damageCaused ignores its second argument. The
    // figure is fixed before the field rises, so each enemy is struck with the same one. The
    // fallback of 1 reaches nobody: without a performer the field strike finds no wave.
    const Number damage = performer ? damageCaused(*performer, *performer) : Number(1);
    run(IEFieldStrike(performer, target, damage, true));
}

}  // namespace tw
