#pragma once

#include <string_view>

#include "core/number.h"
#include "engine/scene/component.h"

namespace tw {

class BXBattleUnit;

/// Turns a battle potion's function into the skill that carries it. The skills live on this component's own object,
/// one of each kind, added at first use and reused for every later potion of that kind; a start while the same kind
/// is still busy is ignored.
class EHPotionFunctions : public Component {
public:
    void addHp(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number heal);
    void addMp(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number mp);
    void hpRegenPerTurn(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number regen, Number turns);
    void mpRegenPerTurn(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number regen, Number turns);
    void addHpAndMp(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number hp, Number mp);
    void poison(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number perTurn, Number turns);
    void damageAll(Ref<BXBattleUnit> performer, Number damage);
    void addStr(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number str, Number turns);
    void addDef(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number def, Number turns);
    /// Raises a fallen knight with the HP and MP given.
    void revive(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number hp, Number mp);
    void damage(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number damage);
    void poisonAll(Ref<BXBattleUnit> performer, Number perTurn, Number turns);
    void blind(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number ratio, Number turns);
    void killSelfPoisonAll(Ref<BXBattleUnit> performer, Number perTurn, Number turns);
    void DamageSelfAndRandomEnemy(Ref<BXBattleUnit> performer, Number damageSelf, Number damage);
    /// Heals the given percent of the target's max HP; the second value is not read.
    void hpRegenPercentage(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number percent, Number unused);

    /// Whether the potion table may name this function.
    static bool isPotionFunction(std::string_view functionName);

    /// Runs the function of that name; false for a name that starts nothing.
    bool call(std::string_view functionName, Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target,
              const Number& param1, const Number& param2);
};

}  // namespace tw
