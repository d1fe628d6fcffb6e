#pragma once

#include "skills/divine/ability_data.h"

namespace tw {

class BXBattleManager;

/// The battle whose knights a power works on; none outside a battle.
BXBattleManager* currentAbilityBattle();

// v is the power's first value and d is 2 for a doubled power, else 1.

/// Every knight, fallen ones too, regains v x d % of its max HP.
class AddHPEffect : public AbilityEffectBase {
public:
    void GetEffect() override;
};

/// The max HP rate grows by v x d; each knight's max HP follows and keeps its share of HP.
class AddMaxHPEffect : public AbilityEffectBase {
public:
    void GetEffect() override;
};

/// A power that adds v x d to one of the battle's rates.
class RateEffect : public AbilityEffectBase {
public:
    void GetEffect() override;

protected:
    virtual int& rateOf(BXBattleManager& manager) = 0;
};

class DamageEffect : public RateEffect {
    int& rateOf(BXBattleManager& manager) override;
};
class PhysicalEffect : public RateEffect {
    int& rateOf(BXBattleManager& manager) override;
};
class MagicEffect : public RateEffect {
    int& rateOf(BXBattleManager& manager) override;
};
class CRIEffect : public RateEffect {
    int& rateOf(BXBattleManager& manager) override;
};
class CRIDmgEffect : public RateEffect {
    int& rateOf(BXBattleManager& manager) override;
};
class DodgeEffect : public RateEffect {
    int& rateOf(BXBattleManager& manager) override;
};
class CoinGetEffect : public RateEffect {
    int& rateOf(BXBattleManager& manager) override;
};
class VampireEffect : public RateEffect {
    int& rateOf(BXBattleManager& manager) override;
};

/// The basic attack strikes twice as hard for the next v turns; never doubled.
class AttackRateEffect : public AbilityEffectBase {
public:
    void GetEffect() override;
    std::string GetShortDescription(const std::string& str, bool isDouble) override;
};

/// The next v damage potions are twice as strong; never doubled.
class ItemRateEffect : public AbilityEffectBase {
public:
    void GetEffect() override;
    std::string GetShortDescription(const std::string& str, bool isDouble) override;
};

/// v gems at once; never doubled.
class GemGetEffect : public AbilityEffectBase {
public:
    void GetEffect() override;
    std::string GetShortDescription(const std::string& str, bool isDouble) override;
};

/// Every fallen knight stands again with full HP and MP.
class ReviveEffect : public AbilityEffectBase {
public:
    void GetEffect() override;
    std::string GetShortDescription(const std::string& str, bool isDouble) override;
    std::string GetDescription(const std::string& str) override;
};

}  // namespace tw
