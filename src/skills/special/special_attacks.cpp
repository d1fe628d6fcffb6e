/*
 * Runs single-target and wave attacks as coroutines, each entered through beginUse and run. Boom
 * and Blind share one lightning opening and differ in what follows it; the two wave poisons share
 * their start methods and leave the sequence to the subclass. The two melee attacks depend on
 * IEOpenMelee, whose stepped flag decides whether the blow goes on. isCausedCriDmg is state kept
 * on the skill, so the critical roll, or the reset, must come before the blow that reads it.
 * Damage is fixed before the sequence starts, except in EHRage, which rolls it at the hit.
 */
#include "skills/special/special_attacks.h"

#include "battle/damage/hp_controller.h"
#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "core/constants.h"
#include "engine/scene/declare.h"
#include "platform/log.h"
#include "platform/random.h"
#include "skills/careers/skill_steps.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {

TW_COMPONENT(EHBoom, EHCareerSkill) {}
TW_COMPONENT(EHBlind, EHCareerSkill) {}
TW_COMPONENT(EHPoisonAll, EHCareerSkill) {}
TW_COMPONENT(EHKillSelfPoisonAll, EHCareerSkill) {}
TW_COMPONENT(EHDamageSelfAndRandomEnemy, EHCareerSkill) {}
TW_COMPONENT(EHRage, EHCareerSkill) {}

namespace {
constexpr int kSlashSound = 18;
constexpr int kPoisonSound = 20;
constexpr int kBoomSound = 21;
constexpr int kBuffSound = 26;
constexpr float kBoomShare = 0.75f;
constexpr int kBlindRatio = 30;
constexpr int kBlindTurns = 3;
constexpr int kPoisonPerTurn = 10;
constexpr int kSelfDamage = 10;
/// Enough to end the performer, unless a dodge or a shield turns it aside.
constexpr int kSacrifice = 99999999;
constexpr int kRageFactor = 2;

/// The poison of a skill started from a row lasts a turn less than the performer's stars.
int rowPoisonTurns(const Ref<BXBattleUnit>& performer) {
    return performer ? performer->getUnitLEVEL() - 1 : 0;
}

// The spells' opening: the strike once and the rune ring at the performer.
void openSpell(const Ref<BXBattleUnit>& performer) {
    if (!performer) return;
    performer->changeModelAnim("attack");
    skill_steps::castGlow(*performer, true);
}

// Overwrites any poison already on the unit, both damage and turn count, rather than adding to it.
// Immunity is not looked at here, so a caller that respects it must check before calling.
void poison(BXBattleUnit& unit, const Number& damage, int turns) {
    WMEffectManager::Instance().playCommonEffectPoison(skill_steps::effectPoint(unit));
    unit._currentHealthState = BXConstants::HealthType::Poisoning;
    unit.setPoisonDamage(damage);
    unit.healthStateLastTimes = turns;
    unit.showUnhealthState();
}

/// A spell that strikes its target with lightning, the camera drawn in meanwhile; the performer is at rest after.
Sequence IELightning(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, int sound, float castLastTime,
                     float effectLastTime) {
    openSpell(performer);
    co_await waitSeconds(castLastTime);
    WMSoundManager::Play(sound);
    // The camera drawn in here is let go by the matching call with false below; a new early exit
    // between them would leave it drawn in.
    if (performer) skill_steps::skillCameraEffect(*performer, true);
    if (target) WMEffectManager::Instance().playCommonEffectLocalLightning(skill_steps::effectPoint(*target));
    co_await waitSeconds(effectLastTime);
    if (performer) {
        skill_steps::skillCameraEffect(*performer, false);
        skill_steps::rest(*performer);
    }
}

}  // namespace

// Boom

Number EHBoom::damageCaused(BXBattleUnit& performer, BXBattleUnit& /*target*/) {
    // A magic damage of 80 gives 80 * 0.75 = 60. The target takes no part in the sum, so
    // StartSkill can pass the performer in both places and needs no target for it.
    return skill_steps::atLeastOne(performer.getUnitMGDamage() * kBoomShare);
}

void EHBoom::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    const Number damage = performer ? damageCaused(*performer, *performer) : Number(1);
    run(IEStartSkill(performer, target, damage));
}

Sequence EHBoom::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number damage) {
    auto bolt = IELightning(performer, target, kBoomSound, castLastTime, effectLastTime);
    co_await bolt;
    logInfo("{} potion cause {} damage to {}", skill_steps::nameOf(performer), damage.ToString(),
            skill_steps::nameOf(target));
    if (target && target->_hpController) target->_hpController->getDamaged(damage, false, performer, true);
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForEnd(performer);
    co_await end;
}

// Blind

void EHBlind::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer, target, kBlindRatio, kBlindTurns));
}

Sequence EHBlind::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, int ratio, int turns) {
    auto bolt = IELightning(performer, target, kBuffSound, castLastTime, effectLastTime);
    co_await bolt;
    logInfo("{} cause blind to {}", skill_steps::nameOf(performer), skill_steps::nameOf(target));
    if (target) {
        // A second blinding replaces the turns and the chance instead of adding to them; the
        // fields are filled before showBlindState is called.
        target->_currentBlindState = BXConstants::BlindType::Blind;
        target->blindStateLastTimes = turns;
        target->blindDegree = ratio;
        target->showBlindState();
    }
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

// The wave poisons

void EHWavePoison::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer, Number(kPoisonPerTurn), rowPoisonTurns(performer)));
}

void EHWavePoison::PotionStartSkill(Ref<BXBattleUnit> performer, Number damage, int damageLastTime) {
    // This start is given no target, so the performer stands in for it; the last argument is false
    // here and true on the paid start.
    if (!beginUse(performer, performer, false)) return;
    run(IEStartSkill(performer, damage, damageLastTime));
}

// PoisonAll

Sequence EHPoisonAll::IEStartSkill(Ref<BXBattleUnit> performer, Number damage, int turns) {
    openSpell(performer);
    WMSoundManager::Play(kPoisonSound);
    co_await waitSeconds(castLastTime);
    if (performer) skill_steps::rest(*performer);
    logInfo("{} poison to all.", skill_steps::nameOf(performer));
    const Ref<BXBattleManager> manager = performer ? performer->_battleManager : Ref<BXBattleManager>();
    // The wave is copied, because the loop below suspends between enemies and a change to the
    // manager's list during a wait could otherwise invalidate the iteration. No manager gives an
    // empty wave and no poison.
    const std::vector<Ref<BXBattleUnit>> wave = manager ? manager->allEnermyUnits : std::vector<Ref<BXBattleUnit>>{};
    for (const Ref<BXBattleUnit>& enemy : wave) {
        if (enemy) WMEffectManager::Instance().playCommonEffectPoisonHint(skill_steps::effectPoint(*enemy));
        // The wait belongs to each entry, so enemies are poisoned one after another: three entries
        // take three times effectLastTime, and a null entry still uses its share.
        co_await waitSeconds(effectLastTime);
        if (enemy) poison(*enemy, damage, turns);
    }
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

// KillSelfPoisonAll

Sequence EHKillSelfPoisonAll::IEStartSkill(Ref<BXBattleUnit> performer, Number damage, int turns) {
    openSpell(performer);
    co_await waitSeconds(castLastTime);
    if (performer) skill_steps::skillCameraEffect(*performer, true);
    co_await waitSeconds(effectLastTime);
    // The lists are taken before the sacrifice: a performer that falls may end the battle's wait on it.
    const Ref<BXBattleManager> manager = performer ? performer->_battleManager : Ref<BXBattleManager>();
    const std::vector<Ref<BXBattleUnit>> wave = manager ? manager->allEnermyUnits : std::vector<Ref<BXBattleUnit>>{};
    if (performer) {
        skill_steps::skillCameraEffect(*performer, false);
        if (performer->_hpController) performer->_hpController->getDamaged(Number(kSacrifice), false, {}, true);
    }
    logInfo("{} poison to all.", skill_steps::nameOf(performer));
    for (const Ref<BXBattleUnit>& enemy : wave) {
        if (!enemy) continue;
        // An immune enemy gets a getDamaged call with a default Number instead of poison and costs
        // no wait, so a wave of four with one immune enemy takes three waits.
        if (enemy->immuneNegtiveEffect) {
            if (enemy->_hpController) enemy->_hpController->getDamaged(Number(), false, performer, true);
            continue;
        }
        WMEffectManager::Instance().playCommonEffectPoisonHint(skill_steps::effectPoint(*enemy));
        co_await waitSeconds(effectLastTime);
        if (enemy) poison(*enemy, damage, turns);
    }
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForEnd(performer);
    co_await end;
}

// DamageSelfAndRandomEnemy

Number EHDamageSelfAndRandomEnemy::damageCaused(BXBattleUnit& performer, BXBattleUnit& /*target*/) {
    // The roll is made on plain STR and the level factor follows, so a critical is scaled too. STR
    // 100 without a critical at level 2 gives 100 * 150 / 100 = 150.
    const Number strength =
        skill_steps::atLeastOne(skill_steps::criticalRoll(*this, performer, performer.getUnitSTR()));
    return strength * static_cast<float>(performer.getUnitLEVEL() * 10 + 130) / 100;
}

void EHDamageSelfAndRandomEnemy::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    const Number damage = performer ? damageCaused(*performer, *performer) : Number(1);
    run(IEStartSkill(performer, Number(kSelfDamage), damage));
}

void EHDamageSelfAndRandomEnemy::PotionStartSkill(Ref<BXBattleUnit> performer, Number damageSelf, Number damage) {
    if (!beginUse(performer, performer, false)) return;
    // Potion damage comes ready-made without a roll, so a flag left from an earlier use must be
    // cleared or this blow would be marked critical.
    isCausedCriDmg = false;
    run(IEStartSkill(performer, damageSelf, damage));
}

Sequence EHDamageSelfAndRandomEnemy::IEStartSkill(Ref<BXBattleUnit> performer, Number damageSelf, Number damage) {
    const Ref<BXBattleManager> manager = performer ? performer->_battleManager : Ref<BXBattleManager>();
    Ref<BXBattleUnit> target;
    // The empty check must come first, since an empty list has no valid index; target then stays
    // null and is passed to IEOpenMelee that way.
    if (manager && !manager->remainingEnermyUnits.empty())
        target =
            manager->remainingEnermyUnits[static_cast<std::size_t>(randomIndex(manager->remainingEnermyUnits.size()))];
    // IEOpenMelee reports through this reference; the flag lives in this coroutine's frame, which
    // stays alive while the opening is awaited. If it stays false, neither the price nor the blow
    // is applied.
    bool stepped = false;
    auto opening = IEOpenMelee(performer, target, stepped);
    co_await opening;
    if (!stepped) co_return;
    if (performer) performer->changeModelAnim("attack");
    // hitTime is counted back from the end of the swing: with a swing of 1.0 and a hitTime of 0.4,
    // the damage lands at 0.6 and the later wait covers the last 0.4.
    co_await waitSeconds(BXConstants::AnimTime_ATTACK - hitTime);
    logInfo("{}damage self and a random enemy cause {} damage to {}", skill_steps::nameOf(performer), damage.ToString(),
            skill_steps::nameOf(target));
    // The price lands before the blow.
    if (performer && performer->_hpController) performer->_hpController->getDamaged(damageSelf, false, performer, true);
    if (target && target->_hpController) {
        target->_hpController->isCriDmg = isCausedCriDmg;
        target->_hpController->getDamaged(damage, false, performer, true);
    }
    co_await waitSeconds(hitTime);
    co_await waitSeconds(skillLastTime);
    auto walkBack = IEWalkBackAndEnd(performer);
    co_await walkBack;
}

// Rage

void EHRage::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer, target));
}

Sequence EHRage::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    bool stepped = false;
    auto opening = IEOpenMelee(performer, target, stepped);
    co_await opening;
    if (!stepped) co_return;
    if (performer) performer->changeModelAnim("attack");
    WMSoundManager::Play(kSlashSound);
    co_await waitSeconds(BXConstants::AnimTime_ATTACK - hitTime);
    if (performer && target) {
        // STR is read at the hit, not at the start: 60 gives 120 before the roll. The roll is a
        // statement of its own, so it is finished before isCausedCriDmg is read for strike; inside
        // one call the order of the arguments would be unspecified.
        const Number damage = skill_steps::atLeastOne(
            skill_steps::criticalRoll(*this, *performer, performer->getUnitSTR() * static_cast<float>(kRageFactor)));
        logInfo("{}rage cause {} damage to {}", skill_steps::nameOf(performer), damage.ToString(),
                skill_steps::nameOf(target));
        skill_steps::strike(*target, damage, false, performer, isCausedCriDmg);
    }
    co_await waitSeconds(hitTime);
    co_await waitSeconds(skillLastTime);
    auto walkBack = IEWalkBackAndEnd(performer);
    co_await walkBack;
}

}  // namespace tw
