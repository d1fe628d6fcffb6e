/*
 * Runs the thief's three career skills as coroutines that play out over several frames. A start
 * method first asks beginUse, and only on a yes hands a sequence to run; that sequence plays the
 * opening, applies the effect on the battle units, and then gives the turn back. The strength of a
 * skill comes from the thief's temple value, read as a percentage. Units are tested again after
 * waits, because they are held through Ref and may be gone by the time the sequence resumes.
 */
#include "skills/careers/thief_skills.h"

#include "battle/damage/hp_controller.h"
#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "engine/rig/armature.h"
#include "engine/scene/declare.h"
#include "engine/widgets/canvas.h"
#include "platform/log.h"
#include "skills/careers/skill_steps.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {

TW_COMPONENT(EHSneak, EHCareerSkill) {}
TW_COMPONENT(EHHide, EHCareerSkill) {}
TW_COMPONENT(EHPoison, EHCareerSkill) {}

namespace {
constexpr int kDeathAttackSound = 39;
constexpr int kDodgeSound = 40;
constexpr int kHideTurns = 2;
constexpr int kPoisonTurns = 1;
// Auto battle sneaks only while the acting unit is under 80% of its HP, since the skill also
// heals: with a MaxHp of 100, 79 qualifies and 80 does not.
constexpr float kSneakAutoBelow = 0.8f;
using Temple = DataBuffs::TempleType;

// The result is a whole percentage, so callers divide by 100 in float; an integer division would
// drop the fraction.
int thiefValue(Temple slot) {
    return skill_steps::templeValue(CareerType::Thief, slot);
}

// Takes physReduce as a percentage: a blow of 200 against a physReduce of 30 leaves 140.
Number afterPhysReduce(const BXBattleUnit& target, const Number& damage) {
    return damage * static_cast<float>(100 - target.physReduce) / 100;
}
}  // namespace

// Sneak

bool EHSneak::isSkillMeetConditionToAutoRelease() {
    const BXBattleManager* manager = panelManager();
    // Without a battle, an acting unit or an HP controller there is nothing to compare, so the
    // skill is not released.
    if (!manager || !manager->currentActionUnit || !manager->currentActionUnit->_hpController) return false;
    const BXHpController& hp = *manager->currentActionUnit->_hpController;
    return hp.CurrentHp < hp.MaxHp * kSneakAutoBelow;
}

// DEF is subtracted after the critical roll, and the temple percentage is applied last. A rolled
// strength of 120 against a DEF of 50 leaves 70, and a temple value of 150 makes that 105. The
// lower bound is applied before the percentage, so a temple value under 100 can still bring the
// result below it.
Number EHSneak::damageCaused(BXBattleUnit& performer, BXBattleUnit& target) {
    const Number base =
        skill_steps::criticalRoll(*this, performer, performer.getUnitSTR()) - Number(target.getUnitDEF());
    return skill_steps::atLeastOne(base) * static_cast<float>(thiefValue(Temple::Skill1)) / 100;
}

void EHSneak::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer, target));
}

Sequence EHSneak::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    bool stepped = false;
    auto opening = IEOpenMelee(performer, target, stepped);
    co_await opening;
    // IEOpenMelee reports through this flag whether the thief got to its target. If not, the
    // sequence stops here, with no blow, no heal and no walk back.
    if (!stepped) co_return;
    // The armature, the hit moment and the hero test are taken before the pose is awaited, so the
    // freeze-frame further down does not have to go through performer again.
    const Ref<Armature> armature = performer ? performer->armature : Ref<Armature>();
    const float point = performer ? skill_steps::hitMoment(*performer) : 0;
    const bool knight = performer && performer->isHero();
    auto pose = skill_steps::IEStrikePose(performer);
    co_await pose;
    if (performer && target) {
        WMSoundManager::Play(kDeathAttackSound);
        WMEffectManager::Instance().playCommonEffectSneak(target->object().worldPosition());
        const Number raw = damageCaused(*performer, *target);
        // The heal is half the blow after the resistance, whatever the pipeline then takes off.
        const Number heal = afterPhysReduce(*target, raw) / 2.0f;
        logInfo("{} sneaks {} damage into {}", performer->getUnitName(), afterPhysReduce(*target, raw).ToString(),
                target->getUnitName());
        // The blow is passed on unreduced; the reduced figure serves only the heal and the log.
        // With a raw 200 and a physReduce of 30, the thief gets 70 back.
        skill_steps::strike(*target, raw, false, performer, false);
        if (performer->_hpController) performer->_hpController->addHp(heal);
    }
    // Only a hero with a known hit moment gets the freeze-frame. Half of that moment passes first,
    // so the pose has moved on before it is held.
    if (knight && point != 0) {
        co_await waitSeconds(point * 0.5f);
        auto freeze = IEFreezeFrame(armature, skillLastTime);
        co_await freeze;
    }
    auto walkBack = IEWalkBackAndEnd(performer);
    co_await walkBack;
}

// Hide

void EHHide::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer, target));
}

Sequence EHHide::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    auto cast = skill_steps::IECastOpening(performer, false, castLastTime);
    co_await cast;
    if (target) {
        WMSoundManager::Play(kDodgeSound);
        WMEffectManager::Instance().playCommonEffectLocalHide(skill_steps::effectPoint(*target));
        // A temple value of 75 becomes a probability of 0.75. The roll is made when the effect
        // plays, not when the skill is started.
        if (ifMeetProbability(static_cast<float>(thiefValue(Temple::Skill2)) / 100)) {
            target->showHideState();
            logInfo("{} hides {}", performer ? performer->getUnitName() : "nobody", target->getUnitName());
            // The state, the invisibility flag and the turn count are set together, so keep them
            // in step. The count is assigned, so hiding an already hidden unit restarts it at two
            // turns instead of adding to it.
            target->_currentHideState = BXConstants::HideType::Hide;
            target->isInvisibleToEnemy = true;
            target->hideStateLastTimes = kHideTurns;
        } else if (target->_hpController) {
            // A failed hide shows "MISS" through a hit of nothing.
            target->_hpController->getDamaged(Number(), false, performer, true);
        }
    }
    co_await waitSeconds(effectLastTime);
    // The waits and the end of the turn run whether the hide worked, failed or had no target left.
    if (performer) skill_steps::rest(*performer);
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForEnd(performer);
    co_await end;
}

// Poison

Number EHPoison::damageCaused(BXBattleUnit& performer, BXBattleUnit& /*target*/) {
    // DEF plays no part here, and the lower bound is applied after the percentage, unlike in the
    // sneak. A rolled strength of 120 with a temple value of 80 gives 96.
    const Number base = skill_steps::criticalRoll(*this, performer, performer.getUnitSTR());
    return skill_steps::atLeastOne(base * static_cast<float>(thiefValue(Temple::Skill3)) / 100);
}

void EHPoison::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    // The damage is settled before the cast begins, so later changes of strength do not alter it.
    // The poison is half of it: 96 gives 48. If either unit is missing, the damage is 1.
    const Number damage = performer && target ? damageCaused(*performer, *target) : Number(1);
    run(IEStartSkill(performer, target, damage, damage / 2.0f, kPoisonTurns));
}

void EHPoison::PotionStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number damage,
                                Number posionDamage, int damageLastTime) {
    if (!beginUse(performer, target, false)) return;
    // A potion brings its own damage and makes no critical roll. The flag may still stand from an
    // earlier cast, and IEStartSkill passes it to the strike, so it is cleared first.
    isCausedCriDmg = false;
    run(IEStartSkill(performer, target, damage, posionDamage, damageLastTime));
}

Sequence EHPoison::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number damage,
                                Number posionDamage, int damageLastTime) {
    auto cast = skill_steps::IECastOpening(performer, false, castLastTime);
    co_await cast;
    WMSoundManager::Play(kDeathAttackSound);
    if (target) WMEffectManager::Instance().playCommonEffectPoisonHint(skill_steps::effectPoint(*target));
    co_await waitSeconds(effectLastTime);
    if (target) {
        WMEffectManager::Instance().playCommonEffectPoison(skill_steps::effectPoint(*target));
        // The blow comes before the poison is written, so this hit still finds the target in its
        // former health state.
        skill_steps::strike(*target, damage, false, performer, isCausedCriDmg);
        logInfo("{} poisons {}", performer ? performer->getUnitName() : "nobody", target->getUnitName());
        target->_currentHealthState = BXConstants::HealthType::Poisoning;
        target->setPoisonDamage(posionDamage);
        // The count is assigned, so a new dose sets the duration afresh instead of extending the
        // old one.
        target->healthStateLastTimes = damageLastTime;
        // The blow may have killed the target; the poison display is then left out.
        if (!target->isDead) target->showUnhealthState();
    }
    if (performer) skill_steps::rest(*performer);
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForEnd(performer);
    co_await end;
}

}  // namespace tw
