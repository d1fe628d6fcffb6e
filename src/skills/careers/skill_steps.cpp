/*
 * Supplies the building blocks from which the career skills put together their casts and hits. An
 * attack usually takes its value through criticalRoll and atLeastOne, then hands it to strike, or
 * to strikeWave, whose total feeds waveVampire. The roll leaves its result in the skill's
 * isCausedCriDmg, and the caller passes that on to the strike, so roll and strike must keep this
 * order. The timed steps are sequences that the caller awaits, except for the missile, which flies
 * on the performer's own.
 */
#include "skills/careers/skill_steps.h"

#include <utility>

#include "battle/damage/hp_controller.h"
#include "battle/damage/mp_controller.h"
#include "battle/effects/camera_shake.h"
#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/battle_manager.h"
#include "battle/flow/game_controller.h"
#include "battle/units/battle_unit.h"
#include "battle/units/skill_controller.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "platform/random.h"

namespace tw::skill_steps {

int templeValue(CareerType career, DataBuffs::TempleType slot) {
    return BXDataManager::Instance().getSkillBuffByType(career, slot);
}

std::string nameOf(const Ref<BXBattleUnit>& unit) {
    return unit ? unit->getUnitName() : std::string("nobody");
}

// Nothing is charged when the unit has no MP controller or the debug switch is on.
void payMp(const BXBasicSkillController& skill, BXBattleUnit& performer) {
    if (performer._mpController && !BXGameManager::Instance().DEBUG_NOT_CONSUME_MP)
        performer._mpController->consumeMp(skill.ConsumeMpPerTime);
}

float hitMoment(const BXBattleUnit& performer) {
    return BXBasicSkillController::GetPausePoint(performer.characterId);
}

Sequence IEStrikePose(Ref<BXBattleUnit> performer) {
    if (!performer) co_return;
    performer->changeModelAnim("attack");
    const float point = hitMoment(*performer);
    // Waits only the first half: a hit moment of 0.6 gives 0.3 s. A caller that wants the full
    // moment has to wait the other half itself.
    co_await waitSeconds(point != 0 ? point * 0.5f : 0.2f);
}

void launchMissile(const Ref<BXBattleUnit>& performer, const Ref<BXBattleUnit>& target, const Template& missile,
                   float seconds) {
    if (!performer || !target) return;
    auto flight = performer->IEplayBulletCastAnimation(missile, target, seconds);
    // Started but not awaited, so control returns at once; a caller that needs the impact waits
    // the same number of seconds.
    performer->run(std::move(flight));
}

Sequence IECastOpening(Ref<BXBattleUnit> performer, bool magic, float castLastTime) {
    auto pose = IEStrikePose(performer);
    co_await pose;
    if (performer) castGlow(*performer, magic);
    // Runs even without a performer, so the caller's timing keeps this part.
    co_await waitSeconds(castLastTime);
}

Vec2 effectPoint(const BXBattleUnit& unit) {
    return (unit.EffectPlayPos ? *unit.EffectPlayPos : unit.object()).worldPosition();
}

Vec2 castCenter(const BXBattleManager& manager, bool knights) {
    Vec2 sum{0, 0};
    int count = 0;
    // Despite its name, the loop variable holds a knight when knights is true. The full lists are
    // used, not the remaining ones, so the centre does not depend on who is still in the remaining
    // lists.
    for (const Ref<BXBattleUnit>& enemy : knights ? manager.allHeroUnits : manager.allEnermyUnits) {
        if (!enemy) continue;
        sum = sum + effectPoint(*enemy);
        ++count;
    }
    // A side with no units gives the origin instead of a division by zero.
    return count == 0 ? sum : sum / static_cast<float>(count);
}

void castGlow(const BXBattleUnit& performer, bool magic) {
    WMEffectManager& effects = WMEffectManager::Instance();
    const Vec2 at = performer.object().worldPosition();
    if (magic) {
        effects.playCommonEffectMgcCast(at);
    } else {
        effects.playCommonEffectPhyCast(at);
    }
}

void rest(BXBattleUnit& performer) {
    performer.changeModelAnim("idle", true, 1);
}

Number criticalRoll(BXBasicSkillController& skill, const BXBattleUnit& performer, const Number& value) {
    // Cleared first, so that a critical from an earlier use cannot carry over into this one.
    skill.isCausedCriDmg = false;
    // With CRI 30 a roll of 29 is critical and 30 is not; CRI 0 never succeeds. A critical with 50
    // extra percent turns 40 into 60.
    if (randomRange(0, 100) >= performer.getUnitCRI()) return value;
    skill.isCausedCriDmg = true;
    return value * static_cast<float>(performer.getUnitCRIDmg() + 100) / 100;
}

Number atLeastOne(const Number& value) {
    return value > Number() ? value : Number(1);
}

Number strike(BXBattleUnit& target, const Number& damage, bool magic, Ref<BXBattleUnit> performer, bool critical) {
    // The default value adds nothing to a wave's total.
    if (!target._hpController) return Number();
    target._hpController->isCriDmg = critical;
    // A reduction of 25 turns 100 into 75. It applies after the caller's floor of 1, so the hit
    // can end below 1.
    const Number share = damage * static_cast<float>(100 - (magic ? target.magicReduce : target.physReduce)) / 100;
    // A blow that the magic shield turns aside shows its badge from the damage itself.
    const bool shieldTakesIt = target.hasMagicShield && !magic;
    const Number dealt = target._hpController->getDamaged(share, magic, std::move(performer), true);
    // isDead is read after the damage, so a unit felled by this very hit shows no reduction
    // animation.
    if (!target.isDead && !shieldTakesIt) {
        if (magic) {
            target.showMagicReduceAnim();
        } else {
            target.showPhysReduceAnim(false);
        }
    }
    return dealt;
}

Number strikeWave(const BXBattleManager& manager, const Number& damage, bool magic, bool critical) {
    Number total;
    // A copy: a death inside the loop may rebuild the lists.
    const std::vector<Ref<BXBattleUnit>> wave = manager.allEnermyUnits;
    // The empty performer means that the damage step is not told who struck; the caster's vampire
    // share is paid separately from the total.
    for (const Ref<BXBattleUnit>& enemy : wave)
        if (enemy) total += strike(*enemy, damage, magic, {}, critical);
    return total;
}

void waveVampire(BXBattleUnit& performer, const BXBattleManager& manager, const Number& total) {
    const Ref<BXGameController> controller = BXGameController::Instance();
    // The rate comes from the running game's manager if there is one, otherwise from the manager
    // passed in.
    const BXBattleManager* rates =
        controller && controller->_battleManager ? controller->_battleManager.get() : &manager;
    if (rates->abilityVampireRate == 0 || manager.allEnermyUnits.empty() || !performer._hpController) return;
    // Heals from the average hit, not the sum: a total of 300 over 3 enemies at a rate of 10
    // restores 10. The empty check above keeps this division valid.
    const Number each = total / static_cast<float>(manager.allEnermyUnits.size());
    performer._hpController->addHp(each * static_cast<float>(rates->abilityVampireRate) / 100);
}

void skillCameraEffect(const BXBattleUnit& performer, bool shown) {
    const BXBattleManager* manager = performer._battleManager.get();
    if (!manager || !manager->gameManager) return;
    Object& scene = manager->gameManager->object();
    if (const Ref<Object> vignette = scene.find("skillVignette")) vignette->setActive(shown);
    // Switching off only hides the vignette; the shake is started on the way in alone.
    if (!shown) return;
    if (const Ref<CameraShake> shake = scene.inChildren<CameraShake>()) shake->shake();
}

}  // namespace tw::skill_steps
