/*
 * Plays one basic attack as a timed sequence and applies its damage. StartSkill guards against a
 * second start and runs IEStartSkill, which steps up, computes the damage, waits for the hit
 * moment of the animation, deals the blow, pays back reflection and returns the performer to idle.
 * damageCaused leaves the critical flag in isCausedCriDmg, which the digits and the target's HP
 * controller read later. Units can vanish during a wait, so they are tested again afterwards, and
 * each exit goes through IEWaitForEnd.
 */
#include "battle/units/attack.h"

#include <string>

#include "battle/damage/damage_rules.h"
#include "battle/damage/hp_controller.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "core/enums.h"
#include "data/data_manager.h"
#include "engine/rig/armature.h"
#include "engine/scene/declare.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas.h"
#include "platform/log.h"
#include "platform/random.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {

TW_COMPONENT(BXAttack, BXBasicSkillController) {}

namespace {

constexpr int kEnemyAttackSound = 23;
constexpr int kMagicAttackSound = 38;
constexpr int kArcherAttackSound = 22;
constexpr int kSlashSound = 18;
// Beyond this the critical number is not drawn in digits.
constexpr int kLargestDigitDamage = 9999;
constexpr int kComboTimes = 3;
constexpr int kPugilistCode = 24;

// The combo's value with the temple levels the player has bought.
int pugilistComboBuff() {
    return BXDataManager::Instance().getSkillBuffByType(CareerType::Pugilist, DataBuffs::TempleType::Skill1);
}

}  // namespace

void BXAttack::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    BXBasicSkillController::StartSkill(performer, target);
    // A request that arrives while an attack is still running stops here, so one performer cannot
    // have two sequences dealing damage at once.
    if (isProcessing) return;
    isUsed = true;
    isProcessing = true;
    run(IEStartSkill(performer, target));
}

// Rolls the critical here, once per attack, and keeps the outcome in isCausedCriDmg; a second call
// would roll again and overwrite the flag that belongs to the blow in progress.
Number BXAttack::damageCaused(BXBattleUnit& performer, BXBattleUnit& target) {
    const AttackRoll roll = basicAttackDamage(performer.getUnitSTR(), randomRange(0, 100), performer.getUnitCRI(),
                                              performer.getUnitCRIDmg(), target.isInvisibleToEnemy, target.physReduce);
    isCausedCriDmg = roll.critical;
    return roll.damage;
}

Sequence BXAttack::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!target || !performer) {
        auto end = IEWaitForEnd(performer);
        co_await end;
        co_return;
    }
    const bool melee = performer->canMeleeAttack();
    if (melee) {
        auto stepUp = IEStepUpTo(performer, target);
        co_await stepUp;
    }
    if (!performer || !target) {
        auto end = IEWaitForEnd(performer);
        co_await end;
        co_return;
    }
    // A unit without a figure skips the animation and the freeze, and keeps the waits.
    const Ref<Armature> armature = performer->armature;
    performer->changeModelAnim("attack");

    // The order matters: doubling comes first, a blind miss then sets the damage to zero, and the
    // combo factor after it cannot bring a missed blow back.
    Number damage = damageCaused(*performer, *target);
    const BXBattleManager* manager = performer->_battleManager.get();
    if (manager && manager->abilityAttack != 0) damage = damage * 2.0f;
    // With blindDegree 30 the blow misses when the roll falls below 0.30. The roll is drawn for a
    // blinded performer alone.
    if (performer->_currentBlindState == BXConstants::BlindType::Blind &&
        randomRange(0.0f, 1.0f) < static_cast<float>(performer->blindDegree) / 100)
        damage = Number();
    // The buff is a percentage of the whole damage, not an addition: 80 damage with a buff of 250
    // becomes 200.
    if (performer->isHero() && performer->_heroController &&
        DataKnights::getHeroCareerById(performer->getUnitID()) == kPugilistCode && target->battleTimes >= kComboTimes)
        damage = damage * static_cast<float>(pugilistComboBuff()) / 100;
    logInfo("attack {}", damage.ToString());
    // Compared as a big number: late damage does not fit an int.
    const bool digits = !(damage > Number(kLargestDigitDamage));
    if (digits && performer->isHero() && isCausedCriDmg) {
        performer->showCriticalDigits(damage.ConvertNumberToInt());
        tween::shake(target->object(), 0.3f, {.strength = 20, .vibrato = 10, .randomness = 90, .fadeOut = false});
    }

    // The pause point is split in two: a point of 0.6 waits 0.3 before the blow and, for a knight,
    // 0.3 after it before the freeze. Without a point the blow lands after 0.2 seconds and nothing
    // freezes.
    const float pointTime = GetPausePoint(performer->characterId);
    co_await waitSeconds(pointTime != 0 ? pointTime * 0.5f : 0.2f);
    if (!performer || !target) {
        auto end = IEWaitForEnd(performer);
        co_await end;
        co_return;
    }

    if (!performer->isHero()) WMSoundManager::Play(kEnemyAttackSound);
    // The hundred-thousands of the image number give the figure's type: 312345 gives 3, which
    // takes the magic sound.
    const int type = performer->characterId / 100000;
    WMSoundManager::Play(type == 2 || type == 3 || type == 8 ? kMagicAttackSound
                         : type == 4                         ? kArcherAttackSound
                                                             : kSlashSound);
    if (target->_hpController) {
        target->_hpController->isCriDmg = isCausedCriDmg;
        // Read before the blow, so that a change getDamaged makes to the shield cannot alter which
        // animation follows.
        const bool shieldTakesIt = target->hasMagicShield;
        target->_hpController->getDamaged(damage, false, performer, true);
        if (!target->isDead && !shieldTakesIt) target->showPhysReduceAnim(false);
        const int reflection = target->getUnitDmgReflection();
        if (reflection != 0) {
            // The base is the smaller of the damage and the HP read after the blow: 200 damage
            // with 120 HP left and 25 reflection returns 30.
            const Number left = target->_hpController->CurrentHp;
            const Number base = damage < left ? damage : left;
            const Number reflected = base * static_cast<float>(reflection) / 100;
            if (reflected > Number() && performer->_hpController)
                performer->_hpController->getExtraDamaged(reflected, true);
        }
    }
    const float pauseTime = melee ? skillLastTime * 0.5f : skillLastTime;

    if (performer && performer->isHero() && pointTime != 0) {
        co_await waitSeconds(pointTime * 0.5f);
        auto freeze = IEFreezeFrame(armature, pauseTime);
        co_await freeze;
    }

    if (performer) {
        if (performer->isHero()) performer->hideCriticalDigits();
        performer->changeModelAnim("idle", true);
    }
    if (melee && performer) {
        auto back = performer->IEplayMoveBackAnimation();
        // The walk back runs on the performer by itself; this sequence waits a fixed
        // moveTowardAndBackTime instead of the walk's own end.
        performer->run(std::move(back));
        co_await waitSeconds(moveTowardAndBackTime);
        if (performer)
            if (const Ref<Canvas> canvas = performer->object().get<Canvas>()) canvas->sortingOrder = 10;
    }
    auto end = IEWaitForEnd(performer);
    co_await end;
}

}  // namespace tw
