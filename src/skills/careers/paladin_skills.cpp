/*
 * Runs three skills as timed sequences: a boost to the whole party's strength and magic, a defence
 * boost on one unit, and a missile that strikes one target. A start method first asks beginUse,
 * and a refusal ends the use before any sequence runs. Inside a sequence the effects are applied
 * between waits, so the units are tested for null again before they are touched. The punishing
 * blow leaves its critical result in isCausedCriDmg, which has to be set before the strike reads
 * it.
 */
#include "skills/careers/paladin_skills.h"

#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "engine/scene/declare.h"
#include "platform/log.h"
#include "skills/careers/skill_steps.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {

TW_COMPONENT(EHBless, EHCareerSkill) {}
TW_COMPONENT(EHShield, EHCareerSkill) {}
TW_COMPONENT(EHPunish, EHCareerSkill) {
    TW_OPTIONAL(bullet);
}

namespace {
constexpr int kBuffSound = 26;
constexpr int kSingleSpellSound = 27;
// Length for the skill only; the potion brings its own number of turns.
constexpr int kBlessTurns = 3;
constexpr int kShieldTurns = 3;
constexpr float kPunishShare = 1.5f;
using Temple = DataBuffs::TempleType;
}  // namespace

// Bless

bool EHBless::isSkillMeetConditionToAutoRelease() {
    // One raging knight is enough to hold the skill back, because a cast would overwrite the boost
    // of the whole party. With no knights in the list the answer is true; without a manager it is
    // false.
    const BXBattleManager* manager = panelManager();
    if (!manager) return false;
    for (const Ref<BXBattleUnit>& knight : manager->remainingHeroUnits)
        if (knight && knight->_currentRageState == BXConstants::RageType::Rage) return false;
    return true;
}

void EHBless::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer, kBlessTurns));
}

// Shares the skill's sequence, but hands false to beginUse where StartSkill hands true, and sets
// the length of the rage itself.
void EHBless::PotionStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, int strLastTime) {
    if (!beginUse(performer, target, false)) return;
    run(IEStartSkill(performer, strLastTime));
}

Sequence EHBless::IEStartSkill(Ref<BXBattleUnit> performer, int strLastTime) {
    // Percent to factor: a temple value of 130 gives 1.3, and 100 would leave the knights at their
    // base values. It is read before the cast's waits, so a change during the cast has no effect
    // on this use.
    const float share = static_cast<float>(skill_steps::templeValue(CareerType::Paladin, Temple::Skill1)) / 100;
    auto cast = skill_steps::IECastOpening(performer, false, castLastTime);
    co_await cast;
    // Without a performer or its battle nothing is boosted, yet the waits and the ending below
    // still run.
    if (performer && performer->_battleManager) {
        BXBattleManager& manager = *performer->_battleManager;
        WMSoundManager::Play(kBuffSound);
        WMEffectManager::Instance().playCommonEffectBless(skill_steps::castCenter(manager, true));
        logInfo("{} blesses every knight", performer->getUnitName());
        // Set from the base values, never added: a second rage replaces the first and restarts its count.
        for (const Ref<BXBattleUnit>& knight : manager.remainingHeroUnits) {
            if (!knight) continue;
            knight->showRageState();
            knight->_currentRageState = BXConstants::RageType::Rage;
            knight->setUnitSTR(knight->originalSTR * share);
            knight->setUnitMGDamage(knight->originalMgDamage * share);
            knight->rageStateLastTimes = strLastTime;
        }
    }
    co_await waitSeconds(effectLastTime);
    if (performer) skill_steps::rest(*performer);
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

// Shield

void EHShield::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer, target));
}

Sequence EHShield::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    auto cast = skill_steps::IECastOpening(performer, false, castLastTime);
    co_await cast;
    // The performer is not needed for the shield itself, only for the log; a missing target skips
    // the effect but not the ending.
    if (target) {
        WMSoundManager::Play(kBuffSound);
        WMEffectManager::Instance().playCommonEffectLocalShield(skill_steps::effectPoint(*target));
        target->showShield();
        logInfo("{} shields {}", performer ? performer->getUnitName() : "nobody", target->getUnitName());
        target->_currentDefenseState = BXConstants::DefenseType::Defense;
        // DEF is replaced, not added to, so a second shield does not stack and merely starts the
        // three turns again.
        target->setUnitDEF(skill_steps::templeValue(CareerType::Paladin, Temple::Skill2));
        target->defenseStateLastTimes = kShieldTurns;
    }
    co_await waitSeconds(effectLastTime);
    if (performer) skill_steps::rest(*performer);
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

// Punish

Number EHPunish::damageCaused(BXBattleUnit& performer, BXBattleUnit& /*target*/) {
    // No temple value enters: the blow is a fixed share of strength.
    const Number base = skill_steps::criticalRoll(*this, performer, performer.getUnitSTR());
    // The floor comes after the share. Strength 40 without a critical gives 60; a critical with 50
    // extra percent makes it 60 first and then 90.
    return skill_steps::atLeastOne(base * kPunishShare);
}

void EHPunish::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer, target));
}

// Opens without IECastOpening: the pose and the glow start together, and there is no wait for the
// figure's hit moment.
Sequence EHPunish::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (performer) {
        performer->changeModelAnim("attack");
        skill_steps::castGlow(*performer, true);
    }
    co_await waitSeconds(castLastTime);
    if (performer) skill_steps::rest(*performer);
    WMSoundManager::Play(kSingleSpellSound);
    // The flight runs on its own, so the wait below must use the same length for the blow to land
    // as the missile arrives.
    skill_steps::launchMissile(performer, target, bullet, bulletLastTime);
    co_await waitSeconds(bulletLastTime);
    if (performer && target) {
        // Rolled on arrival, so the strength of that moment counts. This call also sets
        // isCausedCriDmg, so it has to stay ahead of the strike.
        const Number damage = damageCaused(*performer, *target);
        logInfo("{} punishes {}: {}", performer->getUnitName(), target->getUnitName(), damage.ToString());
        skill_steps::strike(*target, damage, false, performer, isCausedCriDmg);
    }
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForEnd(performer);
    co_await end;
}

}  // namespace tw
