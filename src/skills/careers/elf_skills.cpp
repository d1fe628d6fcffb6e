/*
 * Supports the knights with a shared shield and a heal, and can put an enemy to sleep. Each skill
 * opens with beginUse and the common cast opening, applies its result, puts the performer to rest
 * and hands back through IEWaitForShortEnd. The effects are mostly written straight into the units
 * as a state plus a number of turns. The cure's sequence takes its amount as an argument, so a
 * paid start and a potion can share it.
 */
#include "skills/careers/elf_skills.h"

#include "battle/damage/hp_controller.h"
#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "engine/scene/declare.h"
#include "platform/log.h"
#include "skills/careers/skill_steps.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {

TW_COMPONENT(EHProtect, EHCareerSkill) {}
TW_COMPONENT(EHCure, EHCareerSkill) {}
TW_COMPONENT(EHSleep, EHCareerSkill) {}

namespace {
constexpr int kHealSound = 16;
constexpr int kBuffSound = 26;
constexpr int kSleepSound = 37;
constexpr int kProtectTurns = 3;
constexpr int kSleepTurns = 2;
using Temple = DataBuffs::TempleType;
}  // namespace

// Protect

bool EHProtect::isSkillMeetConditionToAutoRelease() {
    const BXBattleManager* manager = panelManager();
    if (!manager) return false;
    // One knight with a defense state is enough to hold the skill back, so auto battle does not
    // cast it over a shield that still stands on somebody.
    for (const Ref<BXBattleUnit>& knight : manager->remainingHeroUnits)
        if (knight && knight->_currentDefenseState != BXConstants::DefenseType::None) return false;
    return true;
}

void EHProtect::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer));
}

Sequence EHProtect::IEStartSkill(Ref<BXBattleUnit> performer) {
    auto cast = skill_steps::IECastOpening(performer, true, castLastTime);
    co_await cast;
    if (performer && performer->_battleManager) {
        const BXBattleManager& manager = *performer->_battleManager;
        WMSoundManager::Play(kBuffSound);
        WMEffectManager::Instance().playCommonEffectProtect(skill_steps::castCenter(manager, true));
        logInfo("{} protects all knights", skill_steps::nameOf(performer));
        // Used as the DEF figure itself, not as a percentage: a temple value of 40 sets 40,
        // whatever the knight had before.
        const int v = skill_steps::templeValue(CareerType::Elf, Temple::Skill1);
        for (const Ref<BXBattleUnit>& knight : manager.remainingHeroUnits) {
            if (!knight) continue;
            knight->showShield();
            knight->_currentDefenseState = BXConstants::DefenseType::Defense;
            knight->setUnitDEF(v);
            // State, DEF and turns are written together for each knight; a second cast sets the
            // count back to three instead of adding to it.
            knight->defenseStateLastTimes = kProtectTurns;
        }
    }
    co_await waitSeconds(effectLastTime);
    if (performer) skill_steps::rest(*performer);
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

// Cure

bool EHCure::isSkillMeetConditionToAutoRelease() {
    const BXBattleManager* manager = panelManager();
    if (!manager) return false;
    // The first in list order, not the weakest.
    for (const Ref<BXBattleUnit>& knight : manager->remainingHeroUnits) {
        if (!knight || !knight->_hpController) continue;
        // Written as "not above", so a knight exactly at the limit counts as well. With 200 max HP
        // the limit is 80: a knight at 75 is chosen, one at 90 is passed over.
        if (!(knight->_hpController->CurrentHp > knight->_hpController->MaxHp * 0.4f)) {
            _autoBattleTarget = knight;
            return true;
        }
    }
    // The automatic target is left as it was when nobody qualifies, so it means something only
    // after a true result.
    return false;
}

Number EHCure::healValCaused(BXBattleUnit& performer, BXBattleUnit& /*target*/) {
    const int v = skill_steps::templeValue(CareerType::Elf, Temple::Skill2);
    // Two percentages in a row: magic damage 100 with a rate of 50 makes 150, and a temple value
    // of 80 brings the heal to 120. Unlike the damage formulas, it has no floor of one.
    return performer.getUnitMGDamage() * static_cast<float>(performer.getUnitMGRate() + 100) / 100 *
           static_cast<float>(v) / 100;
}

void EHCure::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    // Fixed before the cast begins, so changes to the elf during the cast do not alter the heal.
    // It is zero when either unit is missing.
    const Number heal = performer && target ? healValCaused(*performer, *target) : Number();
    run(IEStartSkill(performer, target, heal));
}

Sequence EHCure::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number heal) {
    auto cast = skill_steps::IECastOpening(performer, true, castLastTime);
    co_await cast;
    if (target) {
        WMSoundManager::Play(kHealSound);
        WMEffectManager::Instance().playCommonEffectLocalHeal(skill_steps::effectPoint(*target));
        logInfo("{} cure cause {} to {}", skill_steps::nameOf(performer), heal.ToString(), skill_steps::nameOf(target));
    }
    co_await waitSeconds(effectLastTime);
    // Checked again after the wait, since the knight may have fallen meanwhile; a dead one gets no
    // HP here, and the skill still ends normally.
    if (target && !target->isDead) {
        WMEffectManager::Instance().playCommonEffectHpMpBuff(skill_steps::effectPoint(*target), true);
        if (target->_hpController) target->_hpController->addHp(heal);
    }
    if (performer) skill_steps::rest(*performer);
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

// Sleep

void EHSleep::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer, target));
}

Sequence EHSleep::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    auto cast = skill_steps::IECastOpening(performer, true, castLastTime);
    co_await cast;
    // Sound and log come before the draw, so they do not show whether the sleep took hold.
    WMSoundManager::Play(kSleepSound);
    logInfo("{} cause sleep", skill_steps::nameOf(performer));
    const float chance = static_cast<float>(skill_steps::templeValue(CareerType::Elf, Temple::Skill3)) / 100;
    // The draw stands last, so it is made only for a living target that is not immune. A temple
    // value of 35 gives a chance of 0.35.
    if (target && !target->isDead && !target->immuneNegtiveEffect && ifMeetProbability(chance)) {
        target->_currentSleepState = BXConstants::SleepType::Sleep;
        // Sleeping again restarts the two turns rather than adding more.
        target->sleepStateLastTimes = kSleepTurns;
        target->showSleepState();
    }
    co_await waitSeconds(effectLastTime * 0.5f);
    if (performer) skill_steps::rest(*performer);
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

}  // namespace tw
