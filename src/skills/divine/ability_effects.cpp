/*
 * Applies a divine power to the running battle once it is taken. Most effects write a percentage
 * into the battle manager, where it stays for the rest of the code to read, while others change
 * the knights' HP directly or pay out gems. Percentages of the common kind add up and count twice
 * for a doubled power; the two timed ones overwrite their predecessor and push it out of the held
 * list. Effects that need a battle do nothing when none is running.
 */
#include "skills/divine/ability_effects.h"

#include <algorithm>
#include <functional>

#include "battle/damage/hp_controller.h"
#include "battle/damage/mp_controller.h"
#include "battle/flow/battle_manager.h"
#include "battle/flow/game_controller.h"
#include "battle/units/battle_unit.h"
#include "data/data_manager.h"
#include "platform/log.h"

namespace tw {

// The pointer is borrowed from the game controller, so use it at once and do not store it. It is
// null when there is no game or no battle, and callers test for that.
BXBattleManager* currentAbilityBattle() {
    const Ref<BXGameController> game = BXGameController::Instance();
    if (!game || !game->_battleManager) return nullptr;
    return game->_battleManager.get();
}

namespace {

template <class Each>
void forEachKnight(BXBattleManager& manager, Each each) {
    // A copy: reviving a knight changes the manager's lists.
    const std::vector<Ref<BXBattleUnit>> knights = manager.allHeroUnits;
    // Fallen knights are visited too, which the revival depends on. Knights without an HP
    // controller are skipped, so the callbacks use _hpController without testing it.
    for (const Ref<BXBattleUnit>& knight : knights)
        if (knight && knight->_hpController) each(*knight);
}

/// A timed power that a newer one of its kind replaces: the older one leaves the held list, or it would keep a slot.
void replaceHeld(BXBattleManager& manager, std::shared_ptr<AbilityItemData>& slot, AbilityItemData* taken) {
    // The comparison with the taken power keeps it in the list when the slot already holds that
    // same one.
    if (slot && slot.get() != taken) std::erase(manager.heroAbilities, slot);
    // The slot takes over the shared pointer found in the held list. The taken power must
    // therefore be in heroAbilities before its effect runs, or the slot stays empty.
    slot = nullptr;
    for (const auto& held : manager.heroAbilities)
        if (held.get() == taken) slot = held;
}

}  // namespace

// The key must match the table's Effect text exactly, so a new effect class needs a line here
// before the table can name it. Every call makes a fresh object, as each one carries its own
// values and back reference.
std::shared_ptr<AbilityEffectBase> makeAbilityEffect(const std::string& className) {
    static const std::map<std::string, std::function<std::shared_ptr<AbilityEffectBase>()>, std::less<>> kinds = {
        {"AddHPEffect", [] { return std::make_shared<AddHPEffect>(); }},
        {"AddMaxHPEffect", [] { return std::make_shared<AddMaxHPEffect>(); }},
        {"DamageEffect", [] { return std::make_shared<DamageEffect>(); }},
        {"PhysicalEffect", [] { return std::make_shared<PhysicalEffect>(); }},
        {"MagicEffect", [] { return std::make_shared<MagicEffect>(); }},
        {"CRIEffect", [] { return std::make_shared<CRIEffect>(); }},
        {"CRIDmgEffect", [] { return std::make_shared<CRIDmgEffect>(); }},
        {"DodgeEffect", [] { return std::make_shared<DodgeEffect>(); }},
        {"CoinGetEffect", [] { return std::make_shared<CoinGetEffect>(); }},
        {"VampireEffect", [] { return std::make_shared<VampireEffect>(); }},
        {"AttackRateEffect", [] { return std::make_shared<AttackRateEffect>(); }},
        {"ItemRateEffect", [] { return std::make_shared<ItemRateEffect>(); }},
        {"GemGetEffect", [] { return std::make_shared<GemGetEffect>(); }},
        {"ReviveEffect", [] { return std::make_shared<ReviveEffect>(); }},
    };
    const auto found = kinds.find(className);
    return found == kinds.end() ? nullptr : found->second();
}

void AddHPEffect::GetEffect() {
    BXBattleManager* manager = currentAbilityBattle();
    if (!manager) return;
    // The percentage applies to each knight's own maximum: a value of 20, doubled, is 0.4 and
    // gives 200 HP to a knight with a MaxHp of 500.
    const float fraction = static_cast<float>(value() * doubling()) / 100;
    logInfo("add HP rate: {}", fraction);
    forEachKnight(*manager, [&](BXBattleUnit& knight) {
        BXHpController& hp = *knight._hpController;
        hp.addHp(hp.MaxHp * fraction);
    });
}

void AddMaxHPEffect::GetEffect() {
    BXBattleManager* manager = currentAbilityBattle();
    if (!manager) return;
    const int before = manager->abilityHPRate;
    manager->abilityHPRate += value() * doubling();
    logInfo("max HP power doubled {}: rate {} -> {}", doubling() == 2, before, manager->abilityHPRate);
    // Built from the whole rate gathered so far, not just from this power: 10 followed by 20 gives
    // a factor of 1.3.
    const float factor = 1 + static_cast<float>(manager->abilityHPRate) / 100;
    forEachKnight(*manager, [&](BXBattleUnit& knight) {
        BXHpController& hp = *knight._hpController;
        // Both figures are read before MaxHp is overwritten, as the share of health below needs
        // the old pair.
        const Number oldMax = hp.MaxHp;
        const Number oldHp = hp.CurrentHp;
        // Starts from the unit's own HP instead of the raised maximum, so repeated powers add up
        // and do not compound: 1000 with rates of 10 and 20 becomes 1300, not 1320.
        hp.MaxHp = knight.getUnitHP() * factor;
        // Keeps the knight equally healthy: 550 of 1100 is a half, so a new maximum of 1300 gives
        // 650. With an old maximum of zero there is no share to work out, and the current HP is
        // left as it is.
        if (oldMax > Number()) {
            const double share = oldHp.ConvertNumberToDouble() / oldMax.ConvertNumberToDouble();
            hp.setHp(hp.MaxHp * static_cast<float>(share));
        }
    });
}

void RateEffect::GetEffect() {
    // rateOf returns a reference to one of the manager's counters, so the addition lands in the
    // battle itself. Taking the same kind of power again stacks: 10, then a doubled 10, makes 30.
    if (BXBattleManager* manager = currentAbilityBattle()) rateOf(*manager) += value() * doubling();
}

int& DamageEffect::rateOf(BXBattleManager& manager) {
    return manager.abilityDamageRate;
}
int& PhysicalEffect::rateOf(BXBattleManager& manager) {
    return manager.abilityPhysicalRate;
}
int& MagicEffect::rateOf(BXBattleManager& manager) {
    return manager.abilityMagicRate;
}
int& CRIEffect::rateOf(BXBattleManager& manager) {
    return manager.abilityCRIRate;
}
int& CRIDmgEffect::rateOf(BXBattleManager& manager) {
    return manager.abilityCRIDmgRate;
}
int& DodgeEffect::rateOf(BXBattleManager& manager) {
    return manager.abilityDODGERate;
}
int& CoinGetEffect::rateOf(BXBattleManager& manager) {
    return manager.abilityGoldRate;
}
int& VampireEffect::rateOf(BXBattleManager& manager) {
    return manager.abilityVampireRate;
}

void AttackRateEffect::GetEffect() {
    BXBattleManager* manager = currentAbilityBattle();
    if (!manager) return;
    // Assigned, not added, and without doubling: the newest power alone sets the rate.
    manager->abilityAttack = value();
    replaceHeld(*manager, manager->abilityAttackData, AbilityItemData);
}

std::string AttackRateEffect::GetShortDescription(const std::string& str, bool /*isDouble*/) {
    // The flag is ignored because GetEffect does not double this value; the offer thus shows the
    // number that will apply.
    return GetDescription(str);
}

void ItemRateEffect::GetEffect() {
    BXBattleManager* manager = currentAbilityBattle();
    if (!manager) return;
    // Like the attack rate, this replaces the earlier value, and the older power of this kind
    // leaves the held list.
    manager->abilityItemRate = value();
    replaceHeld(*manager, manager->abilityItemDate, AbilityItemData);
}

std::string ItemRateEffect::GetShortDescription(const std::string& str, bool /*isDouble*/) {
    // Passing false keeps the shown number equal to the undoubled one that GetEffect sets.
    return AbilityEffectBase::GetShortDescription(str, false);
}

void GemGetEffect::GetEffect() {
    // Gems belong to the player's data and not to the battle, so no running battle is needed.
    BXDataManager::Instance().ChangeGem(value());
}

std::string GemGetEffect::GetShortDescription(const std::string& str, bool /*isDouble*/) {
    return AbilityEffectBase::GetShortDescription(str, false);
}

void ReviveEffect::GetEffect() {
    BXBattleManager* manager = currentAbilityBattle();
    if (!manager) return;
    forEachKnight(*manager, [](BXBattleUnit& knight) {
        // Living knights are passed over, so their current HP and MP stay as they are.
        if (!knight.isDead) return;
        // A knight without an MP controller is revived with a default Number for its MP.
        const Number mp = knight._mpController ? knight._mpController->MpMaxValue : Number();
        knight.revive(knight._hpController->MaxHp, mp);
    });
}

std::string ReviveEffect::GetShortDescription(const std::string& str, bool /*isDouble*/) {
    // The revival has no number to show, so the text goes out without any formatting.
    return str;
}

std::string ReviveEffect::GetDescription(const std::string& str) {
    return str;
}

}  // namespace tw
