/*
 * Turns magic power into damage, either as a bolt at one enemy or as a storm over the wave. Both
 * scale magicPower by a temple percentage and roll no critical. The bolts share one sequence and
 * differ by templeSlot; they work out their damage on landing. The storm gets its damage before
 * the sequence starts, which lets a potion supply its own figure and skip the MP cost.
 */
#include "skills/careers/mage_skills.h"

#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "engine/scene/declare.h"
#include "platform/log.h"
#include "skills/careers/skill_steps.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {

TW_COMPONENT(EHMageBolt, EHCareerSkill) {
    TW_OPTIONAL(bullet);
}
TW_COMPONENT(EHFireball, EHMageBolt) {}
TW_COMPONENT(EHEnergyBlast, EHMageBolt) {}
TW_COMPONENT(EHStorm, EHCareerSkill) {}

namespace {
constexpr int kSingleSpellSound = 27;
constexpr int kStormSound = 28;
}  // namespace

Number magicPower(const BXBattleUnit& performer) {
    // The rate is a bonus in percent: 0 leaves the damage as it is, and 50 turns 100 into 150.
    return performer.getUnitMGDamage() * static_cast<float>(performer.getUnitMGRate() + 100) / 100;
}

// Bolts

Number EHMageBolt::damageCaused(BXBattleUnit& performer, BXBattleUnit& /*target*/) {
    // With a magic power of 150 and a temple value of 120 the bolt deals 180; a result below one
    // is raised to one.
    return skill_steps::atLeastOne(magicPower(performer) *
                                   static_cast<float>(skill_steps::templeValue(CareerType::Mage, templeSlot())) / 100);
}

void EHMageBolt::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer, target));
}

Sequence EHMageBolt::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    auto cast = skill_steps::IECastOpening(performer, true, castLastTime);
    co_await cast;
    WMSoundManager::Play(kSingleSpellSound);
    skill_steps::launchMissile(performer, target, bullet, bulletLastTime);
    // Matches the flight time given to the missile, so the damage does not come before the bolt
    // arrives.
    co_await waitSeconds(bulletLastTime);
    if (performer) skill_steps::rest(*performer);
    // Without a target nothing is struck, but the sequence still runs on to its end and hands
    // back.
    if (performer && target) {
        const Number damage = damageCaused(*performer, *target);
        logInfo("{} by {}: {}", object().name, performer->getUnitName(), damage.ToString());
        // The last argument is false because no critical was rolled, where the archer's shot
        // passes isCausedCriDmg.
        skill_steps::strike(*target, damage, true, performer, false);
    }
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForEnd(performer);
    co_await end;
}

// Storm

bool EHStorm::isSkillMeetConditionToAutoRelease() {
    const BXBattleManager* manager = panelManager();
    return manager && manager->remainingEnermyUnits.size() > 1;
}

Number EHStorm::damageCaused(BXBattleUnit& performer) {
    return skill_steps::atLeastOne(
        magicPower(performer) *
        static_cast<float>(skill_steps::templeValue(CareerType::Mage, DataBuffs::TempleType::Skill2)) / 100);
}

void EHStorm::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    // The fallback of 1 just fills the argument: the sequence strikes nobody without a performer.
    const Number damage = performer ? damageCaused(*performer) : Number(1);
    run(IEStartSkill(performer, damage));
}

void EHStorm::PotionStartSkill(Ref<BXBattleUnit> performer, Number damage) {
    // The target is empty because the storm hits the whole wave and its sequence takes none; false
    // leaves the drinker's MP untouched.
    if (!beginUse(performer, {}, false)) return;
    run(IEStartSkill(performer, damage));
}

Sequence EHStorm::IEStartSkill(Ref<BXBattleUnit> performer, Number damage) {
    auto cast = skill_steps::IECastOpening(performer, true, castLastTime);
    co_await cast;
    const Ref<BXBattleManager> manager = performer ? performer->_battleManager : Ref<BXBattleManager>();
    if (performer && manager) {
        WMSoundManager::Play(kStormSound);
        skill_steps::skillCameraEffect(*performer, true);
        WMEffectManager::Instance().playCommonEffectLightning(skill_steps::castCenter(*manager));
        logInfo("storm by {}: {}", performer->getUnitName(), damage.ToString());
        skill_steps::rest(*performer);
        // The strike comes before the waits, so the damage lands while the lightning is still
        // playing, and the vampire share follows at once from the returned total.
        const Number total = skill_steps::strikeWave(*manager, damage, true, false);
        skill_steps::waveVampire(*performer, *manager, total);
    }
    co_await waitSeconds(effectLastTime);
    // Closes the camera effect opened before the strike, once the lightning has had its time.
    if (performer) skill_steps::skillCameraEffect(*performer, false);
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForEnd(performer);
    co_await end;
}

}  // namespace tw
