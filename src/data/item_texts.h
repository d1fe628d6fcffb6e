#pragma once

#include <string>

#include "core/number.h"

namespace tw {

/// The texts of item panels: potion effects with the magic-damage bonus applied, the secondary-stat line of a piece,
/// item names with their star marks, and the table price that sell prices come from.
class DataItemTexts {
public:
    /// `des` has {0}, and {1} for a second value; `specialStr` is "name:value", "name:value,second" or
    /// "name:value|name:value". With `showOriginData` a scaled value shows the written one in brackets.
    std::string GetPotionDes(const std::string& des, const std::string& specialStr, bool showOriginData);
    std::string GetEquipDes(int CRI, int CRIDmg, int DODGE, int DmgReduction, int DmgReflection, int MGRate,
                            const Number& HPRegenPerTurn);
    std::string getPotionNameById(int id);
    std::string getMaterialNameById(int id);
    /// Each "⑩" in a name is one more star; the display shows a line break and a "※" for every star.
    std::string getEquipNameTranslation(const std::string& name);
    std::string ClearEquipName(const std::string& name);
    Number getItemBuyPrice(const std::string& itemFileName, int id);
};

/// The potion description for a magic-damage bonus of `percent`.
std::string potionDescription(const std::string& des, const std::string& specialStr, bool showOriginData, int percent);

}  // namespace tw
