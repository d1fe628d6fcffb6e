#include "items/equip/equip_rules.h"

#include <algorithm>

#include "core/translate.h"
#include "data/equipment_stats.h"

namespace tw::equip {
namespace {

using BXConstants::EquipType;
using BXConstants::ItemsType;

constexpr int kRarities = 5;

float relicFactor(int percent) {
    return static_cast<float>(percent) / 100.0f + 1.0f;
}

std::string pair(const std::string& before, const std::string& after) {
    return before + "%->" + after;
}

}  // namespace

std::string_view tableOf(ItemsType kind) {
    switch (kind) {
        case ItemsType::Armor: return "armor";
        case ItemsType::Stone: return "stone";
        default: return "handheld";
    }
}

std::string_view tableOf(EquipType kind) {
    switch (kind) {
        case EquipType::Armor: return "armor";
        case EquipType::Stone: return "stone";
        default: return "handheld";
    }
}

std::string rarityFrame(int rarity) {
    return "Sprites/Frame/item" + std::to_string(std::clamp(rarity, 1, kRarities));
}

std::string rarityBack(int rarity) {
    return "Sprites/Frame/back" + std::to_string(std::clamp(rarity, 1, kRarities));
}

std::string countText(int num) {
    return num == 1 ? std::string() : "X" + std::to_string(num);
}

Number pieceStat(const Number& cell, int upLv, int percent) {
    const Number grown = growByUpgrade(cell, upLv);
    const float factor = relicFactor(percent);
    return factor > 1.0f ? cell * factor * static_cast<float>(upLv + 1) : grown;
}

int pieceValue(const Number& cell, int upLv) {
    return growByUpgrade(cell, upLv).ConvertNumberToInt();
}

Number totalWithPiece(const Number& total, int value, const Number& worn, int percent) {
    const float factor = relicFactor(percent);
    return (total + Number(value) * factor) - worn * factor;
}

Number totalWithoutPiece(const Number& total, const Number& worn, int percent) {
    return total - worn * relicFactor(percent);
}

std::string statusChangedText(const SecondaryStats& b, const SecondaryStats& a) {
    const auto text = [](int value) { return std::to_string(value); };
    std::string out;
    if (b.CRI != 0 || a.CRI != 0) {
        out += T("EquipChange_Critical", pair(text(b.CRI), text(a.CRI)), pair(text(b.CRIDmg), text(a.CRIDmg)));
    }
    if (b.DODGE != 0 || a.DODGE != 0) out += T("EquipChange_Dodge", pair(text(b.DODGE), text(a.DODGE)));
    if (b.DmgReduction != 0 || a.DmgReduction != 0)
        out += T("EquipChange_Reduction", pair(text(b.DmgReduction), text(a.DmgReduction)));
    if (b.DmgReflection != 0 || a.DmgReflection != 0)
        out += T("EquipChange_Reflection", pair(text(b.DmgReflection), text(a.DmgReflection)));
    if (b.GoldRate != Number::Zero || a.GoldRate != Number::Zero)
        out += T("EquipChange_Gold", pair(b.GoldRate.ToString(), a.GoldRate.ToString()));
    if (b.MGRate != 0 || a.MGRate != 0) out += T("EquipChange_Magic", pair(text(b.MGRate), text(a.MGRate)));
    if (b.HPRegenPerTurn != Number::Zero || a.HPRegenPerTurn != Number::Zero)
        out += T("EquipChange_Regen", pair(b.HPRegenPerTurn.ToString(), a.HPRegenPerTurn.ToString()));
    return out;
}

}  // namespace tw::equip
