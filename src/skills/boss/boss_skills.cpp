/*
 * Runs three boss skills: a strike on the knights, a self-heal and a raised defence. Each
 * StartSkill first has to pass beginUse, then fixes its numbers and hands them to a sequence that
 * plays the cast, applies the result and waits for the end. The sequences test the boss again
 * after their waits, so a missing one skips its steps while the timing still runs out. The release
 * checks are separate rolls that StartSkill doesn't consult.
 */
#include "skills/boss/boss_skills.h"

#include "battle/damage/hp_controller.h"
#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "engine/scene/declare.h"
#include "platform/log.h"
#include "skills/careers/skill_steps.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {

TW_COMPONENT(EHBossAOE, EHCareerSkill) {}
TW_COMPONENT(EHBossHeal, EHCareerSkill) {}
TW_COMPONENT(EHBossShield, EHCareerSkill) {}

namespace {
constexpr int kHealMpSound = 15;
constexpr int kBuffSound = 26;
constexpr int kFireSound = 24;
constexpr int kLightningSound = 25;
constexpr int kIceSound = 33;
constexpr int kWaterSound = 34;
constexpr int kDarkSound = 35;
constexpr int kTornadoSound = 36;
// The area effects' indexes: 0 dark, 1 fire, 2 ice, 3 light, 4 water.
constexpr int kDark = 0, kFire = 1, kIce = 2, kLight = 3, kWater = 4;
// The model types of the bosses' lands.
constexpr int kForest = 13, kGlacier = 14, kLava = 15, kUnderWorld = 16, kHeaven = 17;
// Integer division by this turns a character id into its model type: 1312345 / 100000 gives 13,
// the forest.
constexpr int kModelTypeBlock = 100000;
constexpr float kStrikeShare = 0.8f;
constexpr float kStrikeChance = 0.5f;
constexpr float kHealFactor = 2;
// A unit counts as wounded below this share of its maximum: with 1000 HP, 350 left does and 450
// doesn't.
constexpr float kHurtShare = 0.4f;
constexpr float kHealChance = 0.2f;
constexpr float kShieldChance = 0.2f;
constexpr int kShieldDef = 50;
constexpr int kShieldTurns = 3;

// Every boss skill opens alike: the strike once, the rune ring at the boss, the cast's length.
Sequence IEBossCast(Ref<BXBattleUnit> performer, float castLastTime) {
    // The heal and the shield open through here; the area strike uses skill_steps::IECastOpening
    // instead.
    if (performer) {
        performer->changeModelAnim("attack");
        skill_steps::castGlow(*performer, true);
    }
    co_await waitSeconds(castLastTime);
}
}  // namespace

// Area strike

EHBossAOE::Element EHBossAOE::elementOf(EnemyType kind, int modelType) {
    // A mini boss has one element whatever its land. The other two kinds choose by model type, and
    // the same land can differ between them: 16 gives a final boss the tornado sound with the boss
    // lightning, but a large boss the dark sound and the dark effect.
    if (kind == EnemyType::MiniBoss) return {kLightningSound, kLight};
    if (kind == EnemyType::FinalBoss) {
        switch (modelType) {
            case kForest: return {kWaterSound, kWater};
            case kGlacier: return {kIceSound, kIce};
            case kLava: return {kFireSound, kFire};
            case kUnderWorld: return {kTornadoSound, kBossLightning};
            case kHeaven: return {kDarkSound, kDark};
            // A land outside the five leaves the strike without sound or effect; its damage
            // doesn't depend on the element.
            default: return {};
        }
    }
    if (kind == EnemyType::LargeBoss) {
        switch (modelType) {
            case kForest:
            case kHeaven: return {kLightningSound, kLight};
            case kGlacier: return {kIceSound, kIce};
            case kLava: return {kFireSound, kFire};
            case kUnderWorld: return {kDarkSound, kDark};
            default: return {};
        }
    }
    return {};
}

bool EHBossAOE::isSkillMeetConditionToAutoRelease() {
    return ifMeetProbability(kStrikeChance);
}

// Takes 0.8 of the boss's strength, so 200 gives 160. The blind roll comes after atLeastOne, so a
// lost strike returns the plain default Number instead of that result. blindDegree is a
// percentage: 30 means a 0.3 chance to lose the strike.
Number EHBossAOE::damageCaused(BXBattleUnit& performer, BXBattleUnit& /*target*/) {
    const Number damage = skill_steps::atLeastOne(performer.getUnitSTR() * kStrikeShare);
    // A blinded boss may lose the whole strike.
    if (performer._currentBlindState == BXConstants::BlindType::Blind &&
        ifMeetProbability(static_cast<float>(performer.blindDegree) / 100))
        return Number();
    return damage;
}

void EHBossAOE::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, false)) return;
    // The boss stands in for the target, which damageCaused ignores. This one call serves the
    // whole strike, so a blind roll that loses it loses it for every knight at once.
    const Number damage = performer ? damageCaused(*performer, *performer) : Number(1);
    run(IEStartSkill(performer, damage));
}

Sequence EHBossAOE::IEStartSkill(Ref<BXBattleUnit> performer, Number damage) {
    auto cast = skill_steps::IECastOpening(performer, true, castLastTime);
    co_await cast;
    // Read after the cast, not before it: if the boss or its battle is gone by then, the damage is
    // skipped and only the closing waits remain.
    const Ref<BXBattleManager> manager = performer ? performer->_battleManager : Ref<BXBattleManager>();
    if (performer && manager) {
        const Element element = elementOf(performer->_enemyType, performer->characterId / kModelTypeBlock);
        if (element.sound != 0) WMSoundManager::Play(element.sound);
        skill_steps::skillCameraEffect(*performer, true);
        const Vec2 at = skill_steps::castCenter(*manager, true);
        // The boss lightning has its own call, so index 5 must be caught here before the general
        // area effect receives it; -1 plays neither.
        if (element.effect == kBossLightning) {
            WMEffectManager::Instance().playCommonEffectBossLightning(at);
        } else if (element.effect >= 0) {
            WMEffectManager::Instance().playCommonEffectBossAOE(at, element.effect);
        }
        logInfo("{} Boss AOE cause {} damage to all heroes", skill_steps::nameOf(performer), damage.ToString());
        // A copy, so the loop stays valid even if damaging a knight changes the manager's own
        // list.
        const std::vector<Ref<BXBattleUnit>> knights = manager->allHeroUnits;
        for (const Ref<BXBattleUnit>& knight : knights)
            if (knight && knight->_hpController) knight->_hpController->getDamaged(damage, false, performer, true);
    }
    co_await waitSeconds(effectLastTime);
    if (performer) {
        skill_steps::skillCameraEffect(*performer, false);
        performer->changeModelAnim("idle");
    }
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForEnd(performer);
    co_await end;
}

// Heal

bool EHBossHeal::isSkillMeetConditionToAutoRelease() {
    const BXBattleManager* manager = panelManager();
    // Without a battle there is nobody to look at, so the heal isn't chosen.
    if (!manager) return false;
    // One roll for each wounded unit of the boss's side; the last one decides.
    bool chosen = false;
    for (const Ref<BXBattleUnit>& unit : manager->remainingEnermyUnits) {
        if (!unit || !unit->_hpController) continue;
        // Each roll overwrites the one before, so two wounded units leave the chance at 0.2 and
        // don't raise it to 0.36. With no unit under the limit nothing is rolled and the answer
        // stays false.
        if (unit->_hpController->CurrentHp < unit->_hpController->MaxHp * kHurtShare)
            chosen = ifMeetProbability(kHealChance);
    }
    return chosen;
}

// A strength of 200 heals 400; the target plays no part.
Number EHBossHeal::healValCaused(BXBattleUnit& performer, BXBattleUnit& /*target*/) {
    return performer.getUnitSTR() * kHealFactor;
}

void EHBossHeal::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, false)) return;
    const Number heal = performer ? healValCaused(*performer, *performer) : Number();
    run(IEStartSkill(performer, target, heal));
}

// The target is used here just for the log line: the HP goes to the boss, even when another unit's
// wounds let the skill be chosen.
Sequence EHBossHeal::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number heal) {
    auto cast = IEBossCast(performer, castLastTime);
    co_await cast;
    WMSoundManager::Play(kHealMpSound);
    if (performer) WMEffectManager::Instance().playCommonEffectHeal(skill_steps::effectPoint(*performer));
    co_await waitSeconds(effectLastTime);
    if (performer) WMEffectManager::Instance().playCommonEffectHpMpBuff(skill_steps::effectPoint(*performer), true);
    // The second wait puts the HP gain after both effects have started, not between them.
    co_await waitSeconds(effectLastTime);
    if (performer) {
        performer->changeModelAnim("idle");
        logInfo("{} heal cause {} to {}", skill_steps::nameOf(performer), heal.ToString(), skill_steps::nameOf(target));
        if (performer->_hpController) performer->_hpController->addHp(heal);
    }
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

// Shield

bool EHBossShield::isSkillMeetConditionToAutoRelease() {
    return ifMeetProbability(kShieldChance);
}

void EHBossShield::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, false)) return;
    run(IEStartSkill(performer, target, kShieldDef, kShieldTurns));
}

Sequence EHBossShield::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, int def, int turns) {
    auto cast = IEBossCast(performer, castLastTime);
    co_await cast;
    WMSoundManager::Play(kBuffSound);
    if (performer) WMEffectManager::Instance().playCommonEffectBlock(skill_steps::effectPoint(*performer));
    co_await waitSeconds(effectLastTime);
    if (performer) {
        performer->changeModelAnim("idle");
        performer->showShield();
        logInfo("{} create a block shiled click {}", skill_steps::nameOf(performer), skill_steps::nameOf(target));
        // State, defence and turns are set together. They are assigned, not added up, so a second
        // cast during a shield passes 50 again and puts the count back to 3.
        performer->_currentDefenseState = BXConstants::DefenseType::Defense;
        performer->setUnitDEF(def);
        performer->defenseStateLastTimes = turns;
    }
    // Unlike the strike and the heal, the shield goes to its end without a skillLastTime wait.
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

}  // namespace tw
