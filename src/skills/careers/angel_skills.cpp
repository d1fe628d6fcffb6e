/*
 * Runs three angel skills: a missile that damages its target, a strength gift and a revival. The
 * release checks share one search for a fallen knight: while one is down the revival may be chosen
 * and the other two may not, and with all standing it is the reverse. A start that passes beginUse
 * launches a sequence, which opens with the common pose and glow, applies its result after the
 * effect or flight time, and tests its units again after the waits.
 */
#include "skills/careers/angel_skills.h"

#include "battle/damage/hp_controller.h"
#include "battle/damage/mp_controller.h"
#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "engine/scene/declare.h"
#include "platform/log.h"
#include "skills/careers/skill_steps.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {

TW_COMPONENT(EHHeavenSword, EHCareerSkill) {
    TW_OPTIONAL(bullet);
}
TW_COMPONENT(EHImmortality, EHCareerSkill) {}
TW_COMPONENT(EHRevive, EHCareerSkill) {}

namespace {
constexpr int kReviveSound = 17;
constexpr int kSlashSound = 18;
constexpr int kBuffSound = 26;
constexpr int kRageTurns = 3;
using Temple = DataBuffs::TempleType;

/// The first fallen knight in set-up order, recorded as the skill's automatic target; none when all stand.
Ref<BXBattleUnit> firstFallen(BXBasicSkillController& skill, const BXBattleManager* manager) {
    if (!manager) return {};
    for (const Ref<BXBattleUnit>& knight : manager->allHeroUnits)
        if (knight && knight->isDead) {
            // The search also writes the target, whichever of the three skills asks. When nobody
            // has fallen, the field keeps what it held before.
            skill._autoBattleTarget = knight;
            return knight;
        }
    return {};
}

// Every angel's gift opens alike: the strike pose held to its moment, then the plain glow at the angel.
Sequence IEOpen(Ref<BXBattleUnit> performer, float castLastTime, int sound) {
    auto pose = skill_steps::IEStrikePose(performer);
    co_await pose;
    // A sound of 0 plays nothing: the heavenly sword passes it and sounds at the hit instead.
    if (sound != 0) WMSoundManager::Play(sound);
    if (performer) skill_steps::castGlow(*performer, false);
    co_await waitSeconds(castLastTime);
}
}  // namespace

// HeavenSword

bool EHHeavenSword::isSkillMeetConditionToAutoRelease() {
    return !firstFallen(*this, panelManager());
}

Number EHHeavenSword::damageCaused(BXBattleUnit& performer, BXBattleUnit& /*target*/) {
    // The temple value is a percentage of strength: 150 with a strength of 200 gives 300, before
    // the critical roll.
    const Number base =
        performer.getUnitSTR() * static_cast<float>(skill_steps::templeValue(CareerType::Angel, Temple::Skill1)) / 100;
    return skill_steps::atLeastOne(skill_steps::criticalRoll(*this, performer, base));
}

void EHHeavenSword::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    // Worked out before the cast, so a change of strength while the missile flies doesn't alter
    // the hit. With either unit missing it falls back to 1.
    const Number damage = performer && target ? damageCaused(*performer, *target) : Number(1);
    run(IEStartSkill(performer, target, damage));
}

void EHHeavenSword::PotionStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number damage) {
    if (!beginUse(performer, target, false)) return;
    // The damage arrives ready-made and no critical roll is made, so the flag is cleared;
    // otherwise an earlier cast's value could reach the strike below.
    isCausedCriDmg = false;
    run(IEStartSkill(performer, target, damage));
}

Sequence EHHeavenSword::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number damage) {
    auto open = IEOpen(performer, castLastTime, 0);
    co_await open;
    skill_steps::launchMissile(performer, target, bullet, bulletLastTime);
    if (performer) skill_steps::rest(*performer);
    // The same time is given to the missile and waited here, so the damage lands as the flight
    // time ends. The angel already rests meanwhile.
    co_await waitSeconds(bulletLastTime);
    if (target) {
        WMSoundManager::Play(kSlashSound);
        logInfo("{} heaven sword cause {} damage to {}", skill_steps::nameOf(performer), damage.ToString(),
                skill_steps::nameOf(target));
        WMEffectManager::Instance().playCommonEffectSlash(skill_steps::effectPoint(*target));
        skill_steps::strike(*target, damage, false, performer, isCausedCriDmg);
    }
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForEnd(performer);
    co_await end;
}

// Immortality

bool EHImmortality::isSkillMeetConditionToAutoRelease() {
    return !firstFallen(*this, panelManager());
}

void EHImmortality::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer, target, kRageTurns));
}

Sequence EHImmortality::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, int strLastTime) {
    // The temple value becomes a fraction, 50 giving 0.5. It is read as the sequence begins, ahead
    // of the cast's waits.
    const float buff = static_cast<float>(skill_steps::templeValue(CareerType::Angel, Temple::Skill2)) / 100;
    auto open = IEOpen(performer, castLastTime, kBuffSound);
    co_await open;
    if (target) WMEffectManager::Instance().playCommonEffectLocalBless(skill_steps::effectPoint(*target));
    co_await waitSeconds(effectLastTime);
    if (target) {
        target->showRageState();
        logInfo("{} add 150% str to {}", skill_steps::nameOf(performer), skill_steps::nameOf(target));
        // Both replace the current values, so a second gift does not stack on the first.
        target->_currentRageState = BXConstants::RageType::Rage;
        // Counted from the original strength: 200 with a buff of 0.5 becomes 300, and a second
        // gift gives 300 again, not 450. The turn count below starts over as well.
        target->setUnitSTR(target->originalSTR * (1 + buff));
        target->setUnitMGDamage(target->originalMgDamage * (1 + buff));
        target->rageStateLastTimes = strLastTime;
    }
    if (performer) skill_steps::rest(*performer);
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

// Revive

bool EHRevive::isSkillMeetConditionToAutoRelease() {
    return static_cast<bool>(firstFallen(*this, panelManager()));
}

Number EHRevive::healValCaused(BXBattleUnit& /*performer*/, BXBattleUnit& target) {
    if (!target._hpController) return Number();
    // A share of the target's full HP, not of the angel's strength: a maximum of 1000 and a temple
    // value of 30 give 300.
    return target._hpController->MaxHp *
           static_cast<float>(skill_steps::templeValue(CareerType::Angel, Temple::Skill3)) / 100;
}

void EHRevive::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    const Number heal = performer && target ? healValCaused(*performer, *target) : Number();
    // The default Number passed for MP means that a target found standing gets no MP from this
    // start.
    run(IEStartSkill(performer, target, heal, Number()));
}

Sequence EHRevive::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number healHpVal,
                                Number healMpVal) {
    auto open = IEOpen(performer, castLastTime, kReviveSound);
    co_await open;
    // The effect plays at the battle's cast centre, not at the target, so it needs the battle
    // manager but no target.
    if (performer && performer->_battleManager)
        WMEffectManager::Instance().playCommonEffectRevive(skill_steps::castCenter(*performer->_battleManager, true));
    co_await waitSeconds(effectLastTime);
    logInfo("{} revive hpAdd {}and mpAdd{} to {}", skill_steps::nameOf(performer), healHpVal.ToString(),
            healMpVal.ToString(), skill_steps::nameOf(target));
    // Looked at after the waits, not at the start: a knight still down is revived with both
    // values, while one standing by now gets them as ordinary gains, each skipped when it equals
    // the default Number.
    if (target && target->isDead) {
        target->revive(healHpVal, healMpVal);
    } else if (target) {
        if (healHpVal != Number() && target->_hpController) target->_hpController->addHp(healHpVal);
        if (healMpVal != Number() && target->_mpController) target->_mpController->addMp(healMpVal);
    }
    if (performer) skill_steps::rest(*performer);
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

}  // namespace tw
