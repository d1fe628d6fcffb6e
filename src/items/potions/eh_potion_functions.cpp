/*
 * Maps the function names of battle potions to skill components and starts them. A name enters
 * through call, which picks one method; that method fetches or adds its skill on this object and
 * passes on the units and values through PotionStartSkill. Values arrive as Number and are cut to
 * int where a skill takes whole numbers, such as turn counts. Some methods share a skill
 * component, so they also share its busy state.
 */
#include "items/potions/eh_potion_functions.h"

#include <algorithm>
#include <array>

#include "battle/damage/hp_controller.h"
#include "battle/units/battle_unit.h"
#include "engine/scene/declare.h"
#include "skills/careers/angel_skills.h"
#include "skills/careers/mage_skills.h"
#include "skills/careers/priest_skills.h"
#include "skills/careers/thief_skills.h"
#include "skills/potions/potion_skills.h"
#include "skills/special/special_attacks.h"

namespace tw {

TW_COMPONENT(EHPotionFunctions) {}

namespace {

int asInt(const Number& value) {
    return value.ConvertNumberToInt();
}

// Passed to EHPoison ahead of the damage per turn, as a fixed value that the potion's text cannot
// change.
constexpr int kPoisonHit = 1;

}  // namespace

// Shares the EHHeal component with hpRegenPercentage, so the two count as the same kind while one
// is busy.
void EHPotionFunctions::addHp(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number heal) {
    object().getOrAdd<EHHeal>()->PotionStartSkill(std::move(performer), std::move(target), heal);
}

// Uses the combined HP and MP skill with an HP part of 0, and so shares its component with
// addHpAndMp.
void EHPotionFunctions::addMp(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number mp) {
    object().getOrAdd<EHAddHpMp>()->PotionStartSkill(std::move(performer), std::move(target), Number(0), mp);
}

void EHPotionFunctions::hpRegenPerTurn(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number regen,
                                       Number turns) {
    object().getOrAdd<EHHpRegen>()->PotionStartSkill(std::move(performer), std::move(target), regen, asInt(turns));
}

// Unlike hpRegenPerTurn, which passes its amount on as a Number, this skill takes the amount per
// turn as an int.
void EHPotionFunctions::mpRegenPerTurn(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number regen,
                                       Number turns) {
    object().getOrAdd<EHMpRegen>()->PotionStartSkill(std::move(performer), std::move(target), asInt(regen),
                                                     asInt(turns));
}

void EHPotionFunctions::addHpAndMp(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number hp, Number mp) {
    object().getOrAdd<EHAddHpMp>()->PotionStartSkill(std::move(performer), std::move(target), hp, mp);
}

void EHPotionFunctions::poison(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number perTurn, Number turns) {
    object().getOrAdd<EHPoison>()->PotionStartSkill(std::move(performer), std::move(target), Number(kPoisonHit),
                                                    perTurn, asInt(turns));
}

// Takes no target, like the other area functions; only the performer is handed to the skill.
void EHPotionFunctions::damageAll(Ref<BXBattleUnit> performer, Number damage) {
    object().getOrAdd<EHStorm>()->PotionStartSkill(std::move(performer), damage);
}

void EHPotionFunctions::addStr(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number str, Number turns) {
    object().getOrAdd<EHAddStr>()->PotionStartSkill(std::move(performer), std::move(target), str, asInt(turns));
}

// EHAddDef is given the resulting total, whereas addStr passes only the increase. A target with 30
// DEF and a potion of 10 gives 40; a null target counts as 0. The sum is made before target is
// moved into the skill call.
void EHPotionFunctions::addDef(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number def, Number turns) {
    const int raised = (target ? target->getUnitDEF() : 0) + asInt(def);
    object().getOrAdd<EHAddDef>()->PotionStartSkill(std::move(performer), std::move(target), raised, asInt(turns));
}

// Despite the name this is a single heal with no turn count. With a MaxHp of 500 and a percent of
// 30, EHHeal receives 500 * 30 / 100 = 150. MaxHp must be read before target is moved from;
// without a target or HP controller, a default Number is passed.
void EHPotionFunctions::hpRegenPercentage(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number percent,
                                          Number /*unused*/) {
    Number heal;
    if (target && target->_hpController) heal = target->_hpController->MaxHp * static_cast<float>(asInt(percent)) / 100;
    object().getOrAdd<EHHeal>()->PotionStartSkill(std::move(performer), std::move(target), heal);
}

void EHPotionFunctions::revive(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number hp, Number mp) {
    object().getOrAdd<EHRevive>()->PotionStartSkill(std::move(performer), std::move(target), hp, mp);
}

void EHPotionFunctions::damage(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number damage) {
    object().getOrAdd<EHBoom>()->PotionStartSkill(std::move(performer), std::move(target), damage);
}

void EHPotionFunctions::poisonAll(Ref<BXBattleUnit> performer, Number perTurn, Number turns) {
    object().getOrAdd<EHPoisonAll>()->PotionStartSkill(std::move(performer), perTurn, asInt(turns));
}

void EHPotionFunctions::blind(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number ratio, Number turns) {
    object().getOrAdd<EHBlind>()->PotionStartSkill(std::move(performer), std::move(target), asInt(ratio), asInt(turns));
}

void EHPotionFunctions::killSelfPoisonAll(Ref<BXBattleUnit> performer, Number perTurn, Number turns) {
    object().getOrAdd<EHKillSelfPoisonAll>()->PotionStartSkill(std::move(performer), perTurn, asInt(turns));
}

// The first value is the damage to the performer and the second the damage to the enemy; swapping
// them would still compile.
void EHPotionFunctions::DamageSelfAndRandomEnemy(Ref<BXBattleUnit> performer, Number damageSelf, Number damage) {
    object().getOrAdd<EHDamageSelfAndRandomEnemy>()->PotionStartSkill(std::move(performer), damageSelf, damage);
}

// This list has to stay in step with the branches of call. The array size is written out, so a new
// name needs a larger count; a count larger than the list would leave empty entries that match an
// empty name.
bool EHPotionFunctions::isPotionFunction(std::string_view name) {
    static constexpr std::array<std::string_view, 16> kNames = {
        "addHP",      "addMP",          "hpRegenPerTurn", "mpRegenPerTurn", "addHpAndMp", "revive", "poison",
        "damage",     "damageAll",      "poisonAll",      "addStr",         "addDef",     "blind",  "killSelfPoisonAll",
        "damageSelf", "addHPPercentage"};
    return std::ranges::find(kNames, name) != kNames.end();
}

// Compares names exactly, case included, and some differ from the method they reach: "damageSelf"
// runs DamageSelfAndRandomEnemy and "addHPPercentage" runs hpRegenPercentage. Functions with a
// single value, such as "addHP" or "damageAll", ignore param2.
bool EHPotionFunctions::call(std::string_view name, Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target,
                             const Number& param1, const Number& param2) {
    if (name == "addHP") {
        addHp(performer, target, param1);
    } else if (name == "addMP") {
        addMp(performer, target, param1);
    } else if (name == "hpRegenPerTurn") {
        hpRegenPerTurn(performer, target, param1, param2);
    } else if (name == "mpRegenPerTurn") {
        mpRegenPerTurn(performer, target, param1, param2);
    } else if (name == "addHpAndMp") {
        addHpAndMp(performer, target, param1, param2);
    } else if (name == "revive" && target && !target->isDead) {
        // A revive potion on a standing knight heals it instead.
        addHpAndMp(performer, target, param1, param2);
    } else if (name == "revive" && target) {
        // Reached only for a dead target, since the branch above takes the living. With a null
        // target both revive branches fail and the call ends in false, while the other names pass
        // a null target on to their skill.
        revive(performer, target, param1, param2);
    } else if (name == "damage") {
        damage(performer, target, param1);
    } else if (name == "poisonAll") {
        poisonAll(performer, param1, param2);
    } else if (name == "blind") {
        blind(performer, target, param1, param2);
    } else if (name == "killSelfPoisonAll") {
        killSelfPoisonAll(performer, param1, param2);
    } else if (name == "damageSelf") {
        DamageSelfAndRandomEnemy(performer, param1, param2);
    } else if (name == "poison") {
        poison(performer, target, param1, param2);
    } else if (name == "damageAll") {
        damageAll(performer, param1);
    } else if (name == "addStr") {
        addStr(performer, target, param1, param2);
    } else if (name == "addDef") {
        addDef(performer, target, param1, param2);
    } else if (name == "addHPPercentage") {
        hpRegenPercentage(performer, target, param1, param2);
    } else {
        return false;
    }
    // True means that the name was matched, not that the skill began: the methods return nothing,
    // and a busy skill ignores the start.
    return true;
}

}  // namespace tw
