/*
 * Changes the DEF, STR, HP or MP of one battle unit, paced by coroutines around the drinker's
 * cast. Each StartSkill asks beginUse first, works out its values and hands them to run with its
 * IEStartSkill; a refused use starts nothing. The DEF and STR buffs share IEBuffOne, which takes
 * the glow and the state change as parameters, while the others spell out their own steps. The
 * state lands only after the cast wait, and IEWaitForShortEnd comes last. A null unit skips its
 * own steps, but the waits still run.
 */
#include "skills/potions/potion_skills.h"

#include <cmath>
#include <functional>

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

TW_COMPONENT(EHAddDef, EHCareerSkill) {}
TW_COMPONENT(EHAddStr, EHCareerSkill) {}
TW_COMPONENT(EHAddHpMp, EHCareerSkill) {}
TW_COMPONENT(EHHpRegen, EHCareerSkill) {}
TW_COMPONENT(EHMpRegen, EHCareerSkill) {}

namespace {

constexpr int kRecoverMpSound = 15;
constexpr int kAddBuffSound = 26;
// Turn count of the paid DEF, STR, HP and MP regeneration states; each use writes it afresh
// instead of adding to the turns left.
constexpr int kSkillTurns = 3;
constexpr int kSkillRegen = 10;
constexpr int kSkillStrPercent = 120;

/// The drinker raises its arm and the cast glow plays at its feet.
Sequence IECast(Ref<BXBattleUnit> performer, bool magic, float castLastTime) {
    if (performer) {
        performer->changeModelAnim("attack");
        skill_steps::castGlow(*performer, magic);
    }
    co_await waitSeconds(castLastTime);
}

void toRest(const Ref<BXBattleUnit>& performer) {
    if (performer) performer->changeModelAnim("idle", true, 1);
}

/// The drinker casts, `glow` plays on the target and, once it has faded, `land` puts the state on the target.
Sequence IEBuffOne(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, float castLastTime, float effectLastTime,
                   void (WMEffectManager::*glow)(Vec2), std::function<void(BXBattleUnit&)> land) {
    // Both units and land are parameters by value, so this coroutine owns its copies and they
    // outlive the caller's locals across the waits.
    auto cast = IECast(performer, true, castLastTime);
    co_await cast;
    WMSoundManager::Play(kAddBuffSound);
    if (target) (WMEffectManager::Instance().*glow)(skill_steps::effectPoint(*target));
    co_await waitSeconds(effectLastTime);
    toRest(performer);
    // land runs last, after the performer is back in its idle pose, and it takes a reference, so a
    // null target must be stopped here.
    if (target) land(*target);
}

Vec2 castCenterOf(const Ref<BXBattleUnit>& performer) {
    // The centre comes from the battle manager when there is one, otherwise from the performer's
    // own effect point, and with no performer at all it is the origin.
    const Ref<BXBattleManager> manager = performer ? performer->_battleManager : Ref<BXBattleManager>();
    if (manager) return skill_steps::castCenter(*manager, true);
    return performer ? skill_steps::effectPoint(*performer) : Vec2{0, 0};
}

}  // namespace

// DEF

void EHAddDef::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    // Each level adds a tenth of the performer's originalDEF: 50 at level 3 gives 0.5 * 130 = 65.
    // lround below then takes the nearest int rather than cutting the fraction off.
    const float raised = performer ? static_cast<float>(performer->originalDEF) / 100 *
                                         static_cast<float>(performer->getUnitLEVEL() * 10 + 100)
                                   : 0.0f;
    run(IEStartSkill(performer, target, static_cast<int>(std::lround(raised)), kSkillTurns));
}

Sequence EHAddDef::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, int def, int defLastTime) {
    auto buff =
        IEBuffOne(performer, target, castLastTime, effectLastTime, &WMEffectManager::playCommonEffectLocalBlock,
                  [performer, def, defLastTime](BXBattleUnit& unit) {
                      unit.showShield();
                      logInfo("{} add def to {} to {}", skill_steps::nameOf(performer), def, unit.getUnitName());
                      unit._currentDefenseState = BXConstants::DefenseType::Defense;
                      // DEF is replaced, not added to, so a second use does not stack; it sets the
                      // value again and restarts the turn count.
                      unit.setUnitDEF(def);
                      unit.defenseStateLastTimes = defLastTime;
                  });
    co_await buff;
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

// STR

void EHAddStr::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    // originalSTR 50 gives 50 * 120 / 100 = 60, so an effective STR of 50 then becomes 110.
    // Starting from the original value, each use adds the same 60.
    const Number str = target ? target->originalSTR * static_cast<float>(kSkillStrPercent) / 100 : Number();
    run(IEStartSkill(performer, target, str, kSkillTurns));
}

Sequence EHAddStr::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number str, int strLastTime) {
    auto buff = IEBuffOne(performer, target, castLastTime, effectLastTime, &WMEffectManager::playCommonEffectLocalBless,
                          [performer, str, strLastTime](BXBattleUnit& unit) {
                              unit.showRageState();
                              logInfo("{} add str to {} to {}", skill_steps::nameOf(performer), str.ToString(),
                                      unit.getUnitName());
                              unit._currentRageState = BXConstants::RageType::Rage;
                              // Added to the effective STR, so two uses stack.
                              unit.setUnitSTR(unit.getUnitSTR() + str);
                              // The STR stacks but the count does not: a use with one turn left
                              // sets it to strLastTime, not to one more than that.
                              unit.rageStateLastTimes = strLastTime;
                          });
    co_await buff;
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

// HP and MP

bool EHAddHpMp::isSkillMeetConditionToAutoRelease() {
    const BXBattleManager* manager = panelManager();
    if (!manager) return false;
    for (const Ref<BXBattleUnit>& knight : manager->remainingHeroUnits) {
        if (!knight || !knight->_mpController) continue;
        // The negated test lets exactly half through: 50 of 100 qualifies, 51 does not.
        if (!(knight->_mpController->CurrentMp > knight->_mpController->MpMaxValue * 0.5f)) {
            // The pick is handed over in this field. When no knight qualifies it keeps its earlier
            // value, so only a true result makes it current.
            _autoBattleTarget = knight;
            return true;
        }
    }
    return false;
}

void EHAddHpMp::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    const int temple = skill_steps::templeValue(CareerType::Paladin, DataBuffs::TempleType::Skill3);
    // templeValue is used as a percentage of the performer's STR: STR 80 with a value of 50
    // restores 40 MP. HP is passed as 0, so the sequence restores MP alone.
    const Number mp = performer ? performer->getUnitSTR() * static_cast<float>(temple) / 100 : Number();
    run(IEStartSkill(performer, target, Number(0), mp));
}

Sequence EHAddHpMp::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number healHpVal,
                                 Number healMpVal) {
    auto pose = skill_steps::IEStrikePose(performer);
    co_await pose;
    if (performer) WMEffectManager::Instance().playCommonEffectPhyCast(skill_steps::effectPoint(*performer));
    co_await waitSeconds(castLastTime);
    WMSoundManager::Play(kRecoverMpSound);
    if (target) {
        WMEffectManager& effects = WMEffectManager::Instance();
        const Vec2 at = skill_steps::effectPoint(*target);
        // HP 0 with MP 40 shows the MP effect; HP 30 with MP 40, or both 0, falls to the heal
        // effect. The second effect takes the opposite flag, true for HP.
        const bool mpOnly = healHpVal == Number(0) && healMpVal != Number(0);
        if (mpOnly) {
            effects.playCommonEffectLocalAddMp(at);
        } else {
            effects.playCommonEffectLocalHeal(at);
        }
        effects.playCommonEffectHpMpBuff(at, !mpOnly);
        logInfo("{} cause hpAdd {} and mpAdd {} to {}", skill_steps::nameOf(performer), healHpVal.ToString(),
                healMpVal.ToString(), target->getUnitName());
        // Each half has its own guard, so a zero or negative value, or a unit without that
        // controller, skips just that half.
        if (healHpVal > Number(0) && target->_hpController) target->_hpController->addHp(healHpVal);
        if (healMpVal > Number(0) && target->_mpController) target->_mpController->addMp(healMpVal);
    }
    co_await waitSeconds(effectLastTime);
    toRest(performer);
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

// HP regeneration

void EHHpRegen::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer, target, Number(kSkillRegen), kSkillTurns));
}

Sequence EHHpRegen::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number hpRegen, int lastTimes) {
    auto cast = IECast(performer, true, castLastTime);
    co_await cast;
    if (target) WMEffectManager::Instance().playCommonEffectLocalHeal(skill_steps::effectPoint(*target));
    WMSoundManager::Play(kAddBuffSound);
    co_await waitSeconds(effectLastTime);
    if (target) WMEffectManager::Instance().playCommonEffectHpMpBuff(skill_steps::effectPoint(*target), true);
    toRest(performer);
    if (target) {
        logInfo("{} hp regen {} to {}", skill_steps::nameOf(performer), hpRegen.ToString(), target->getUnitName());
        target->showHpAddState();
        target->_currentHpAddState = BXConstants::HpAddType::AddHp;
        // Added to the present regeneration, so two uses of 10 raise it by 20 in all, while the
        // count on the next line starts over at lastTimes.
        target->setUnitHpRegen(target->getUnitHPRegenPerTurn() + hpRegen);
        target->hpAddStateLastTimes = lastTimes;
    }
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

// MP regeneration

void EHMpRegen::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer, target, kSkillRegen, kSkillTurns));
}

Sequence EHMpRegen::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, int mpRegen, int lastTimes) {
    auto cast = IECast(performer, true, castLastTime);
    co_await cast;
    // The glow plays at the cast centre, not at the target, so it shows even when target is null.
    const Vec2 center = castCenterOf(performer);
    WMEffectManager::Instance().playCommonEffectLocalAddMp(center);
    WMSoundManager::Play(kRecoverMpSound);
    co_await waitSeconds(effectLastTime);
    WMEffectManager::Instance().playCommonEffectHpMpBuff(castCenterOf(performer), false);
    toRest(performer);
    if (target) {
        target->showMpAddState();
        logInfo("{} mp regen {} to {}", skill_steps::nameOf(performer), mpRegen, target->getUnitName());
        target->_currentMpAddState = BXConstants::MpAddType::AddMp;
        // An enemy has no MP regeneration; its setter changes nothing.
        target->setUnitMpRegen(target->getUnitMPRegenPerTurn() + Number(mpRegen));
        target->mpAddStateLastTimes = lastTimes;
    }
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

}  // namespace tw
