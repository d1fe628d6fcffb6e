/*
 * Starts and plays the archer's bow skills, and tells auto battle when two of them are worth
 * using. A start passes through beginUse, which may refuse it, and then runs a sequence that waits
 * out the cast, deals the damage and hands back through IEWaitForEnd. The plain and the burning
 * rain share one sequence; the virtual templeSlot and isFire choose its strength, sound, effect
 * and closing pause. The critical roll must come before the strike, because isCausedCriDmg is read
 * right after it and passed along with the damage.
 */
#include "skills/careers/archer_skills.h"

#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "engine/scene/declare.h"
#include "platform/log.h"
#include "skills/careers/skill_steps.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {

TW_COMPONENT(EHArrowRain, EHCareerSkill) {}
TW_COMPONENT(EHAOEArrow, EHArrowRain) {}
TW_COMPONENT(EHFireArrow, EHArrowRain) {}
TW_COMPONENT(EHShoot, EHCareerSkill) {
    TW_OPTIONAL(bullet);
}

namespace {
constexpr int kVolleySound = 30;
constexpr int kShootSound = 22;
constexpr int kFireVolleySound = 31;
constexpr int kVolleyUpToStars = 4;

// The value is a percentage: both damage formulas divide it by 100.
int archerTemple(DataBuffs::TempleType slot) {
    return skill_steps::templeValue(CareerType::Archer, slot);
}
}  // namespace

// Rains

Number EHArrowRain::damageCaused(BXBattleUnit& performer) {
    // The roll works on the full strength and the temple share is taken from its result: a roll of
    // 250 with a temple value of 120 gives 300. The floor comes last, so a tiny share still yields
    // one.
    const Number rolled = skill_steps::criticalRoll(*this, performer, performer.getUnitSTR());
    return skill_steps::atLeastOne(rolled * static_cast<float>(archerTemple(templeSlot())) / 100);
}

void EHArrowRain::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer));
}

Sequence EHArrowRain::IEStartSkill(Ref<BXBattleUnit> performer) {
    auto cast = skill_steps::IECastOpening(performer, false, castLastTime);
    co_await cast;
    // Without a performer there is no manager either; the strike and the vampire step are then
    // skipped, but the waits and the ending still run.
    const Ref<BXBattleManager> manager = performer ? performer->_battleManager : Ref<BXBattleManager>();
    Number total;
    if (performer && manager) {
        WMSoundManager::Play(isFire() ? kFireVolleySound : kVolleySound);
        skill_steps::skillCameraEffect(*performer, true);
        // The effect brings its arrows down from above by itself, so it lands on the middle of the wave.
        const Vec2 at = skill_steps::castCenter(*manager);
        if (isFire()) {
            WMEffectManager::Instance().playCommonEffectFireArrow(at);
        } else {
            WMEffectManager::Instance().playCommonEffectAOEArrow(at);
        }
        // One figure is worked out for the whole wave, so the enemies are not rolled for one by
        // one.
        const Number damage = damageCaused(*performer);
        logInfo("{} by {}: {}", object().name, performer->getUnitName(), damage.ToString());
        skill_steps::rest(*performer);
        total = skill_steps::strikeWave(*manager, damage, false, isCausedCriDmg);
    }
    co_await waitSeconds(effectLastTime);
    // Ends the camera effect begun before the strike; the two calls must stay paired.
    if (performer) skill_steps::skillCameraEffect(*performer, false);
    if (isFire()) co_await waitSeconds(skillLastTime);
    // The performer is paid from the total that strikeWave returned, after the effect has played
    // out.
    if (performer && manager) skill_steps::waveVampire(*performer, *manager, total);
    auto end = IEWaitForEnd(performer);
    co_await end;
}

bool EHAOEArrow::isSkillMeetConditionToAutoRelease() {
    const BXBattleManager* manager = panelManager();
    // Four stars still pass, five do not.
    return manager && manager->currentActionUnit && manager->currentActionUnit->getUnitLEVEL() <= kVolleyUpToStars &&
           manager->remainingEnermyUnits.size() > 1;
}

// Shoot

bool EHShoot::isSkillMeetConditionToAutoRelease() {
    const BXBattleManager* manager = panelManager();
    return manager && manager->remainingEnermyUnits.size() == 1;
}

Number EHShoot::damageCaused(BXBattleUnit& performer, BXBattleUnit& /*target*/) {
    // Here the share is taken first and the roll gets the reduced figure: strength 200 at 150
    // percent sends 300 into the roll.
    const Number base = performer.getUnitSTR() * static_cast<float>(archerTemple(DataBuffs::TempleType::Skill2)) / 100;
    return skill_steps::atLeastOne(skill_steps::criticalRoll(*this, performer, base));
}

void EHShoot::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer, target));
}

Sequence EHShoot::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    auto pose = skill_steps::IEStrikePose(performer);
    co_await pose;
    if (performer) {
        skill_steps::castGlow(*performer, false);
        WMSoundManager::Play(kShootSound);
    }
    co_await waitSeconds(castLastTime);
    // The missile gets the same time as the wait below, so the blow falls as the flight ends.
    skill_steps::launchMissile(performer, target, bullet, bulletLastTime);
    co_await waitSeconds(bulletLastTime);
    if (performer) skill_steps::rest(*performer);
    if (performer && target) {
        // Worked out on landing, so the strength the archer has at that moment counts, not the
        // strength at the shot.
        const Number damage = damageCaused(*performer, *target);
        logInfo("shoot by {}: {}", performer->getUnitName(), damage.ToString());
        skill_steps::strike(*target, damage, false, performer, isCausedCriDmg);
    }
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForEnd(performer);
    co_await end;
}

}  // namespace tw
