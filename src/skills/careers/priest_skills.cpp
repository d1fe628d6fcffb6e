/*
 * Heals one knight, heals the whole party, or tries to cure one knight while striking the enemy
 * wave with magic. The automatic conditions divide the work by HP: both heals need a low knight,
 * while the purifying strike needs that there is none. A start method asks beginUse first and then
 * runs a sequence that opens with the shared cast, applies its result and waits out the effect.
 * The single heal fixes its amount before the cast, whereas the other two work theirs out after
 * it.
 */
#include "skills/careers/priest_skills.h"

#include "battle/damage/hp_controller.h"
#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "engine/scene/declare.h"
#include "platform/log.h"
#include "platform/random.h"
#include "skills/careers/mage_skills.h"
#include "skills/careers/skill_steps.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {

TW_COMPONENT(EHHeal, EHCareerSkill) {}
TW_COMPONENT(EHPurify, EHCareerSkill) {}
TW_COMPONENT(EHGroupHeal, EHCareerSkill) {}

namespace {
constexpr int kHealSound = 16;
constexpr int kPurifySound = 29;
// Limits the automatic choice only; StartSkill does not check it.
constexpr int kHealOnlyUpToStars = 4;
// Percent per level of the performer.
constexpr int kCureChancePerStar = 20;
using Temple = DataBuffs::TempleType;

int priestTemple(Temple slot) {
    return skill_steps::templeValue(CareerType::Priest, slot);
}

// The effect plays even for a knight without an HP controller, which gains nothing.
void healOne(BXBattleUnit& knight, const Number& value) {
    if (knight._hpController) knight._hpController->addHp(value);
    WMEffectManager::Instance().playCommonEffectHpMpBuff(skill_steps::effectPoint(knight), true);
}
}  // namespace

// With a maximum of 200, a knight at 120 is low and one at 121 is not. A unit without an HP
// controller does not count as low.
bool isLowKnight(const BXBattleUnit& knight) {
    const Ref<BXHpController>& hp = knight._hpController;
    return hp && !(hp->CurrentHp > hp->MaxHp * 0.6f);
}

// Heal

bool EHHeal::isSkillMeetConditionToAutoRelease() {
    const BXBattleManager* manager = panelManager();
    if (!manager || !manager->currentActionUnit) return false;
    if (manager->currentActionUnit->getUnitLEVEL() > kHealOnlyUpToStars) return false;
    for (const Ref<BXBattleUnit>& knight : manager->remainingHeroUnits) {
        if (knight && isLowKnight(*knight)) {
            // Takes the first low knight in list order, not the one with the least HP, and leaves
            // it as the target for the automatic use.
            _autoBattleTarget = knight;
            return true;
        }
    }
    return false;
}

// Temple share times magic rate, both in percent: magic damage 50, temple value 120 and rate 10
// give a factor of 132 and a heal of 66. There is no critical roll and no minimum, and the target
// plays no part.
Number EHHeal::healValCaused(BXBattleUnit& performer, BXBattleUnit* /*target*/) {
    const float factor =
        static_cast<float>(priestTemple(Temple::Skill1)) / 100 * static_cast<float>(performer.getUnitMGRate() + 100);
    return performer.getUnitMGDamage() * factor / 100;
}

void EHHeal::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    // Fixed before the cast begins, so a change to the performer's magic during the opening does
    // not alter the heal.
    const Number healVal = performer ? healValCaused(*performer, target.get()) : Number();
    run(IEStartSkill(performer, target, healVal));
}

// The amount comes in ready-made, so the heal works even without a performer; that is why the
// performer is tested apart from the target.
Sequence EHHeal::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number healVal) {
    auto cast = skill_steps::IECastOpening(performer, true, castLastTime);
    co_await cast;
    WMSoundManager::Play(kHealSound);
    if (target) {
        WMEffectManager::Instance().playCommonEffectLocalHeal(skill_steps::effectPoint(*target));
        logInfo("heal by {} on {}: {}", performer ? performer->getUnitName() : "", target->getUnitName(),
                healVal.ToString());
        if (target->_hpController) target->_hpController->addHp(healVal);
    }
    co_await waitSeconds(effectLastTime);
    // The HP was already added before this wait; this second effect is display only.
    if (target) WMEffectManager::Instance().playCommonEffectHpMpBuff(skill_steps::effectPoint(*target), true);
    if (performer) skill_steps::rest(*performer);
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

// Purify

bool EHPurify::isSkillMeetConditionToAutoRelease() {
    const BXBattleManager* manager = panelManager();
    if (!manager) return false;
    // A single low knight blocks the skill, which leaves the turn free for healing. Poison and
    // sleep are not looked at here, and no target is chosen.
    for (const Ref<BXBattleUnit>& knight : manager->remainingHeroUnits)
        if (knight && isLowKnight(*knight)) return false;
    return true;
}

bool EHPurify::checkIfPurify(BXBattleUnit& performer, BXBattleUnit& target) {
    // Level 2 gives 40, so a roll of 40 still cures and 41 fails. From level 5 on the product
    // reaches 100, which no roll in the range exceeds.
    if (performer.getUnitLEVEL() * kCureChancePerStar < randomRange(0, 100)) return false;
    logInfo("purify cures {}", target.getUnitName());
    target.PurifyStates();
    return true;
}

Number EHPurify::damageCaused(BXBattleUnit& performer) {
    // Power 80 with a temple value of 50 gives 40 for each enemy, before its own magic reduction.
    // The floor of 1 also applies before that reduction.
    return skill_steps::atLeastOne(magicPower(performer) * static_cast<float>(priestTemple(Temple::Skill2)) / 100);
}

void EHPurify::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer, target));
}

Sequence EHPurify::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    auto cast = skill_steps::IECastOpening(performer, true, castLastTime);
    co_await cast;
    const Ref<BXBattleManager> manager = performer ? performer->_battleManager : Ref<BXBattleManager>();
    if (performer && manager) {
        WMSoundManager::Play(kPurifySound);
        skill_steps::skillCameraEffect(*performer, true);
        WMEffectManager::Instance().playCommonEffectPurify(skill_steps::castCenter(*manager));
        // The result is not used: the wave is struck whether or not the cure succeeds, and also
        // when there is no target.
        if (target) checkIfPurify(*performer, *target);
        const Number damage = damageCaused(*performer);
        logInfo("purify by {}: {}", performer->getUnitName(), damage.ToString());
        // This skill makes no critical roll, so the mark is cleared by hand; otherwise a value
        // left in it would be passed on to the wave.
        isCausedCriDmg = false;
        const Number total = skill_steps::strikeWave(*manager, damage, true, isCausedCriDmg);
        skill_steps::waveVampire(*performer, *manager, total);
    }
    co_await waitSeconds(effectLastTime);
    if (performer) {
        // Ends the vignette switched on after the cast. It must come after the wait, or the
        // vignette would vanish at once.
        skill_steps::skillCameraEffect(*performer, false);
        skill_steps::rest(*performer);
    }
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

// Group heal

bool EHGroupHeal::isSkillMeetConditionToAutoRelease() {
    const BXBattleManager* manager = panelManager();
    if (!manager) return false;
    bool anyLow = false;
    for (const Ref<BXBattleUnit>& knight : manager->remainingHeroUnits) {
        if (knight && isLowKnight(*knight)) {
            // The loop does not stop at the first hit, so the last low knight stays as the target.
            // That choice does not limit the heal, which covers the whole remaining party.
            _autoBattleTarget = knight;
            anyLow = true;
        }
    }
    return anyLow;
}

void EHGroupHeal::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer));
}

Sequence EHGroupHeal::IEStartSkill(Ref<BXBattleUnit> performer) {
    auto cast = skill_steps::IECastOpening(performer, true, castLastTime);
    co_await cast;
    const Ref<BXBattleManager> manager = performer ? performer->_battleManager : Ref<BXBattleManager>();
    if (performer && manager) {
        WMSoundManager::Play(kHealSound);
        WMEffectManager::Instance().playCommonEffectHeal(skill_steps::castCenter(*manager, true));
        // Worked out once and given in full to each knight, not divided: power 60 at a temple
        // value of 50 restores 30 apiece.
        const Number value = magicPower(*performer) * static_cast<float>(priestTemple(Temple::Skill3)) / 100;
        // Walks a copy, so the loop stays valid if the manager's list changes while the heals are
        // applied.
        const std::vector<Ref<BXBattleUnit>> knights = manager->remainingHeroUnits;
        for (const Ref<BXBattleUnit>& knight : knights)
            if (knight) healOne(*knight, value);
        logInfo("group heal by {}: {}", performer->getUnitName(), value.ToString());
    }
    co_await waitSeconds(effectLastTime);
    if (performer) skill_steps::rest(*performer);
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForShortEnd(performer);
    co_await end;
}

}  // namespace tw
