/*
 * Runs the tramp's three career skills: a timed strength boost and two melee blows that share one
 * damage formula and one way of hitting. Each start method passes beginUse before it queues its
 * sequence, and the sequence ends by handing the turn back or by walking the tramp home. The
 * critical flag lives on the skill object, so a blow computes its damage first and reads the flag
 * afterwards. Units are tested again after waits, since either may have gone in the meantime.
 */
#include "skills/careers/tramp_skills.h"

#include "battle/damage/hp_controller.h"
#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "engine/scene/declare.h"
#include "engine/widgets/canvas.h"
#include "platform/log.h"
#include "skills/careers/skill_steps.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {

TW_COMPONENT(EHDrunk, EHCareerSkill) {}
TW_COMPONENT(EHDuel, EHCareerSkill) {}
TW_COMPONENT(EHStormSlash, EHCareerSkill) {}

namespace {
constexpr int kBuffSound = 26;
constexpr int kSlashSound = 18;
constexpr int kRageTurns = 3;
constexpr float kAttackAnimTime = 0.38f;
using Temple = DataBuffs::TempleType;

// The tramp's blows: strength x the temple value, one critical roll, and no armour or resistance in the way.
Number trampBlow(BXBasicSkillController& skill, BXBattleUnit& performer, Temple slot) {
    // A strength of 200 with a temple value of 150 gives 300 before the critical roll. The lower
    // bound comes last, so it holds for the finished blow.
    const Number base =
        performer.getUnitSTR() * static_cast<float>(skill_steps::templeValue(CareerType::Tramp, slot)) / 100;
    return skill_steps::atLeastOne(skill_steps::criticalRoll(skill, performer, base));
}

// The critical flag is written to the target's controller before getDamaged is called, so that it
// is already in place while this hit is handled. A target without an HP controller is left alone.
void hitUnresisted(BXBattleUnit& target, const Number& damage, const Ref<BXBattleUnit>& performer, bool critical) {
    if (!target._hpController) return;
    target._hpController->isCriDmg = critical;
    target._hpController->getDamaged(damage, false, performer, true);
}

}  // namespace

// Drunk

void EHDrunk::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer, target));
}

Sequence EHDrunk::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    logInfo("drunk by {}", skill_steps::nameOf(performer));
    WMSoundManager::Play(kBuffSound);
    auto pose = skill_steps::IEStrikePose(performer);
    co_await pose;
    if (performer) {
        skill_steps::castGlow(*performer, false);
        WMSoundManager::Play(kBuffSound);
    }
    co_await waitSeconds(castLastTime);
    if (performer) WMEffectManager::Instance().playCommonEffectLocalBless(skill_steps::effectPoint(*performer));
    co_await waitSeconds(effectLastTime);
    if (performer) {
        // The base strength is the chosen unit's: the button lets only the tramp itself be chosen.
        const BXBattleUnit& base = target ? *target : *performer;
        // The temple value is a bonus on top of the full strength: 100 doubles it, and 120 turns
        // an original strength of 50 into 110.
        const int v = skill_steps::templeValue(CareerType::Tramp, Temple::Skill1);
        performer->showRageState();
        performer->_currentRageState = BXConstants::RageType::Rage;
        // The boost starts from originalSTR, not from the current strength, so a second use while
        // the rage lasts does not multiply the first.
        performer->setUnitSTR(base.originalSTR * (static_cast<float>(v) / 100 + 1));
        // The count is assigned, so using the skill again restarts the three turns instead of
        // adding to them.
        performer->rageStateLastTimes = kRageTurns;
        skill_steps::rest(*performer);
    }
    co_await waitSeconds(skillLastTime);
    auto end = IEWaitForEnd(performer);
    co_await end;
}

// Duel

bool EHDuel::isSkillMeetConditionToAutoRelease() {
    const BXBattleManager* manager = panelManager();
    if (!manager || !manager->currentActionUnit || !manager->currentActionUnit->_hpController) return false;
    const BXHpController& hp = *manager->currentActionUnit->_hpController;
    // Auto battle duels only with at least 30% of HP left, as the skill costs a tenth of MaxHp,
    // and only against fewer than three enemies. With a MaxHp of 100, 30 HP qualifies and 29 does
    // not.
    return !(hp.CurrentHp < hp.MaxHp * 0.3f) && manager->remainingEnermyUnits.size() < 3;
}

Number EHDuel::damageCaused(BXBattleUnit& performer, BXBattleUnit& /*target*/) {
    return trampBlow(*this, performer, Temple::Skill2);
}

void EHDuel::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer, target));
}

Sequence EHDuel::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    // With a unit missing, the turn is ended before the price is taken, so the tramp loses no HP
    // for a duel that cannot happen.
    if (!performer || !target) {
        auto end = IEWaitForEnd(performer);
        co_await end;
        co_return;
    }
    // The price: a tenth of the tramp's own HP, through its own defences.
    if (performer->_hpController)
        performer->_hpController->getDamaged(performer->_hpController->MaxHp / 10, false, performer, true);
    // The pause comes between the price and the step forward, which is why both units and the
    // tramp's death are looked at again after it.
    co_await waitSeconds(0.5f);
    // A tramp that its own price brought down strikes nobody; the turn still goes back once.
    if (!performer || !target || performer->isDead) {
        auto end = IEWaitForEnd(performer);
        co_await end;
        co_return;
    }
    auto stepUp = IEStepUpTo(performer, target);
    co_await stepUp;
    // Taken before the pose is awaited, so the timing and the freeze-frame below work without
    // reading performer again.
    const Ref<Armature> armature = performer ? performer->armature : Ref<Armature>();
    const float point = performer ? skill_steps::hitMoment(*performer) : 0;
    auto pose = skill_steps::IEStrikePose(performer);
    co_await pose;
    if (performer && target) {
        WMSoundManager::Play(kSlashSound);
        // The damage is computed only as the blow lands, so it uses the strength the tramp has at
        // that moment. It must stay ahead of hitUnresisted, which is given this skill's critical
        // flag.
        const Number damage = damageCaused(*performer, *target);
        logInfo("{} duel cause {} damage to {}", skill_steps::nameOf(performer), damage.ToString(),
                skill_steps::nameOf(target));
        WMEffectManager::Instance().playCommonEffectSlash(target->object().worldPosition());
        hitUnresisted(*target, damage, performer, isCausedCriDmg);
    }
    // A hit moment of 0 means there is no pose timing to follow, so skillLastTime simply passes.
    // Otherwise half the moment passes and the pose is then frozen for that time.
    if (point == 0) {
        co_await waitSeconds(skillLastTime);
    } else {
        co_await waitSeconds(point * 0.5f);
        auto freeze = IEFreezeFrame(armature, skillLastTime);
        co_await freeze;
    }
    auto walkBack = IEWalkBackAndEnd(performer);
    co_await walkBack;
}

// "Bullshit"

bool EHStormSlash::isSkillMeetConditionToAutoRelease() {
    const BXBattleManager* manager = panelManager();
    // Three or more enemies are needed, while the duel asks for fewer than three, so for a given
    // enemy count auto battle's conditions never allow both skills.
    return manager && manager->remainingEnermyUnits.size() > 2;
}

Number EHStormSlash::damageCaused(BXBattleUnit& performer, BXBattleUnit& /*target*/) {
    return trampBlow(*this, performer, Temple::Skill3);
}

void EHStormSlash::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!beginUse(performer, target, true)) return;
    run(IEStartSkill(performer, target));
}

Sequence EHStormSlash::IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    bool stepped = false;
    auto opening = IEOpenMelee(performer, target, stepped);
    co_await opening;
    // If the opening did not bring the tramp to its target, the sequence stops here without a blow
    // or a walk back.
    if (!stepped) co_return;
    if (performer) performer->changeModelAnim("attack");
    // Waits for the part of the attack animation that remains once hitTime is taken off: a hitTime
    // of 0.1 would leave 0.28 seconds.
    co_await waitSeconds(kAttackAnimTime - hitTime);
    if (!performer || !target) {
        auto end = IEWaitForEnd(performer);
        co_await end;
        co_return;
    }
    // Damage, armature and hit moment are all read here, while both units are known to exist.
    // After the next wait only the target is tested again, because performer is merely passed
    // along.
    const Number damage = damageCaused(*performer, *target);
    const Ref<Armature> armature = performer->armature;
    const float point = skill_steps::hitMoment(*performer);
    // Half the hit moment passes before the blow and the other half after it: a moment of 0.4
    // gives 0.2 seconds on either side. Without one, a fixed 0.2 seconds comes before the blow and
    // no freeze-frame follows.
    co_await waitSeconds(point != 0 ? point * 0.5f : 0.2f);
    if (target) {
        WMSoundManager::Play(kSlashSound);
        WMEffectManager::Instance().playCommonEffectSlash(target->object().worldPosition());
        hitUnresisted(*target, damage, performer, isCausedCriDmg);
    }
    if (point != 0) {
        co_await waitSeconds(point * 0.5f);
        auto freeze = IEFreezeFrame(armature, skillLastTime);
        co_await freeze;
    }
    auto walkBack = IEWalkBackAndEnd(performer);
    co_await walkBack;
}

}  // namespace tw
