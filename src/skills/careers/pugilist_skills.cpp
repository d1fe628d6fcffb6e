#include "skills/careers/pugilist_skills.h"

#include "battle/bar/action_panel.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "engine/scene/declare.h"
#include "skills/careers/skill_steps.h"

namespace tw {

TW_COMPONENT(EHFocus, EHCareerSkill) {}
TW_COMPONENT(FistOfAnger, EHCareerSkill) {}
TW_COMPONENT(FistOfJustice, EHCareerSkill) {}

namespace {
/// More hits in a row than this and an enemy is focused.
constexpr int kFocusHits = 2;
constexpr float kAngerShare = 1.5f;
using Temple = DataBuffs::TempleType;

// The fists' strength with one critical roll for the whole cast, then the share in percent; at least 1.
Number fistBlow(BXBasicSkillController& skill, BXBattleUnit& performer, float percent) {
    const Number critical = skill_steps::criticalRoll(skill, performer, performer.getUnitSTR());
    return skill_steps::atLeastOne(critical * percent / 100);
}
}  // namespace

// Focus

void EHFocus::StartPassiveSkill() {
    if (!_apController || !_apController->_Battle) return;
    _apController->_Battle->PassiveSkills.push_back(BXConstants::PassiveSkill::Focus);
    const BXBattleManager* manager = panelManager();
    if (!manager) return;
    for (const Ref<BXBattleUnit>& enemy : manager->allEnermyUnits)
        if (enemy && enemy->unit_focusMake && enemy->battleTimes > kFocusHits) enemy->unit_focusMake->setActive(true);
}

// FistOfAnger

Number FistOfAnger::damageCaused(BXBattleUnit& performer, BXBattleUnit& /*target*/) {
    return fistBlow(*this, performer, kAngerShare * 100);
}

void FistOfAnger::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    const Number damage = performer ? damageCaused(*performer, *performer) : Number(1);
    run(IEFieldStrike(performer, target, damage, false));
}

void FistOfAnger::afterFieldHit(BXBattleUnit& /*performer*/, const Ref<BXBattleUnit>& target) {
    const float chance = static_cast<float>(skill_steps::templeValue(CareerType::Pugilist, Temple::Skill2)) / 100;
    // Every hit rolls; a target that fell in this cast is left without a sleep it would carry past its death.
    if (!ifMeetProbability(chance) || !target || target->isDead) return;
    target->_currentSleepState = BXConstants::SleepType::Sleep;
    ++target->sleepStateLastTimes;
    target->showSleepState();
}

// FistOfJustice

Number FistOfJustice::damageCaused(BXBattleUnit& performer, BXBattleUnit& /*target*/) {
    return fistBlow(*this, performer,
                    static_cast<float>(skill_steps::templeValue(CareerType::Pugilist, Temple::Skill3)));
}

void FistOfJustice::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    const Number damage = performer && target ? damageCaused(*performer, *target) : Number(1);
    run(IEFieldStrike(performer, target, damage, false));
}

}  // namespace tw
