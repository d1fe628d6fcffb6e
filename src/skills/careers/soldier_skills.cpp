/*
 * Runs a taunt and a block that the performer puts on itself, and a melee slash at one target. All
 * three go through beginUse and then a sequence that poses, applies the result and returns the
 * performer to rest or to its place. The taunt and the block write a state, its remaining turns
 * and, for the block, a DEF value straight onto the performer. The slash settles its damage and
 * critical mark before it moves, and uses them when the blow lands.
 */
#include "skills/careers/soldier_skills.h"

#include "battle/damage/hp_controller.h"
#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "core/game_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/canvas.h"
#include "platform/log.h"
#include "skills/careers/skill_steps.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {

TW_COMPONENT(EHTaunt, EHCareerSkill) {}
TW_COMPONENT(EHBlock, EHCareerSkill) {}
TW_COMPONENT(EHSlash, EHCareerSkill) {}

namespace {
constexpr int kBuffSound = 26;
constexpr int kSlashSound = 18;
constexpr int kBlockTurns = 3;
constexpr int kBossLevelEvery = 10;
using Temple = DataBuffs::TempleType;

}  // namespace

// Taunt

bool EHTaunt::isSkillMeetConditionToAutoRelease() {
    const BXBattleManager* manager = panelManager();
    if (!manager || !manager->currentActionUnit) return false;
    // One knight already taunting rules out another taunt.
    for (const Ref<BXBattleUnit>& knight : manager->remainingHeroUnits)
        if (knight && knight->_currentTauntState == BXConstants::TauntType::Taunt) return false;
    const Ref<BXHpController>& hp = manager->currentActionUnit->_hpController;
    // The performer must be above 40 % of its HP: with a maximum of 100, 41 passes and 40 does
    // not.
    return hp && hp->CurrentHp > hp->MaxHp * 0.4f;
}

void EHTaunt::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer, target, 1));
}

// The target is only logged; the taunt falls on the performer.
Sequence EHTaunt::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, int tauntLastTime) {
    logInfo("taunt by {} on {}", skill_steps::nameOf(performer), skill_steps::nameOf(target));
    auto pose = skill_steps::IEStrikePose(performer);
    co_await pose;
    if (performer) {
        skill_steps::castGlow(*performer, false);
        WMSoundManager::Play(kBuffSound);
        WMEffectManager::Instance().playCommonEffectLocalTaunt(skill_steps::effectPoint(*performer));
        performer->showTauntState();
        performer->_currentTauntState = BXConstants::TauntType::Taunt;
        performer->tauntStateLastTimes = tauntLastTime;
    }
    // Half the effect's length, and the opening above leaves out the cast wait, so this runs
    // shorter than a block with the same settings.
    co_await waitSeconds(effectLastTime * 0.5f);
    if (performer) skill_steps::rest(*performer);
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

// Block

bool EHBlock::isSkillMeetConditionToAutoRelease() {
    const BXBattleManager* manager = panelManager();
    if (!manager || !manager->currentActionUnit) return false;
    // A lone enemy is not worth a block except on every tenth level: with one enemy left, level 20
    // goes on to the next check and level 21 stops here.
    if (manager->remainingEnermyUnits.size() <= 1 && BXGameManager::Instance().currentLevel % kBossLevelEvery != 0)
        return false;
    return manager->currentActionUnit->_currentDefenseState != BXConstants::DefenseType::Defense;
}

void EHBlock::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    // The temple value is read at the start of the use, before the cast's waits.
    run(IEStartSkill(performer, target, skill_steps::templeValue(CareerType::Soldier, Temple::Skill2), kBlockTurns));
}

// As with the taunt, the target serves the log alone, and DEF is set on the performer.
Sequence EHBlock::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, int def, int defLastTime) {
    logInfo("block by {} on {}: DEF {}", skill_steps::nameOf(performer), skill_steps::nameOf(target), def);
    auto cast = skill_steps::IECastOpening(performer, false, castLastTime);
    co_await cast;
    if (performer) {
        WMSoundManager::Play(kBuffSound);
        WMEffectManager::Instance().playCommonEffectLocalBlock(skill_steps::effectPoint(*performer));
        performer->showShield();
        performer->_currentDefenseState = BXConstants::DefenseType::Defense;
        // Replaces the current DEF and restarts the count. The paladin's shield writes the same
        // fields, so the later of the two wins and they never add up.
        performer->setUnitDEF(def);
        performer->defenseStateLastTimes = defLastTime;
    }
    co_await waitSeconds(effectLastTime);
    if (performer) skill_steps::rest(*performer);
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

// Slash

Number EHSlash::damageCaused(BXBattleUnit& performer, BXBattleUnit& /*target*/) {
    const Number base = performer.getUnitSTR() *
                        static_cast<float>(skill_steps::templeValue(CareerType::Soldier, Temple::Skill3)) / 100;
    // The temple share comes first, then the critical, then the floor: strength 80 at 150 gives
    // 120, and a critical with 50 extra percent makes it 180.
    return skill_steps::atLeastOne(skill_steps::criticalRoll(*this, performer, base));
}

void EHSlash::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    // The critical is rolled here, before the approach, and stays in isCausedCriDmg until the
    // strike reads it; another roll on this skill in between would mismatch mark and damage. If
    // either unit is missing, the damage is 1.
    const Number damage = performer && target ? damageCaused(*performer, *target) : Number(1);
    run(IEStartSkill(performer, target, damage));
}

Sequence EHSlash::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number damage) {
    bool stepped = false;
    auto opening = IEOpenMelee(performer, target, stepped);
    co_await opening;
    // The opening reports through this flag whether the attack goes ahead. If not, there is no
    // blow and no walk back from here.
    if (!stepped) co_return;
    logInfo("slash by {} on {}: {}", skill_steps::nameOf(performer), skill_steps::nameOf(target), damage.ToString());
    // Held in its own reference, so the freeze below needs no further look at the performer after
    // the waits.
    const Ref<Armature> armature = performer ? performer->armature : Ref<Armature>();
    const float point = performer ? skill_steps::hitMoment(*performer) : 0;
    auto pose = skill_steps::IEStrikePose(performer);
    co_await pose;
    if (target) {
        WMEffectManager::Instance().playCommonEffectSlash(target->object().worldPosition());
        WMSoundManager::Play(kSlashSound);
        skill_steps::strike(*target, damage, false, performer, isCausedCriDmg);
    }
    // The pose waited the first half of the hit moment and this waits the second: 0.6 is split
    // into 0.3 and 0.3, with the blow between them. A figure whose hit moment is 0 skips the
    // freeze too.
    if (point != 0) {
        co_await waitSeconds(point * 0.5f);
        auto freeze = IEFreezeFrame(armature, skillLastTime);
        co_await freeze;
    }
    // Takes the place of the rest and short ending used by the other two skills, because here the
    // performer has left its position.
    auto walkBack = IEWalkBackAndEnd(performer);
    co_await walkBack;
}

}  // namespace tw
