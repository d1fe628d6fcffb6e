/*
 * Turns equipment data into the numbers and short texts used to show and compare pieces. A relic
 * percent becomes one multiplying factor, which the piece's own stat and both knight totals share.
 * The remaining functions map a kind, rarity, count or pair of secondary stats to a table name,
 * sprite path or text. No state is kept between calls, so their order does not matter.
 */
#include "items/equip/equip_rules.h"

#include <algorithm>
#include <vector>

#include "core/translate.h"
#include "data/equipment_stats.h"

namespace tw::equip {
namespace {

using BXConstants::EquipType;
using BXConstants::ItemsType;

constexpr int kRarities = 5;

// 25 percent gives 1.25 and 0 gives 1, which leaves a stat as it is; a negative percent gives a
// factor below 1.
float relicFactor(int percent) {
    return static_cast<float>(percent) / 100.0f + 1.0f;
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

// The clamp keeps the path on an existing number: 0 gives "item1" and 7 gives "item5".
std::string rarityFrame(int rarity) {
    return "Sprites/Frame/item" + std::to_string(std::clamp(rarity, 1, kRarities));
}

std::string rarityBack(int rarity) {
    return "Sprites/Frame/back" + std::to_string(std::clamp(rarity, 1, kRarities));
}

std::string countText(int num) {
    return num == 1 ? std::string() : "×" + std::to_string(num);
}

// With a factor above 1 the row's cell is multiplied directly: cell 10 at upgrade level 2 with 50
// percent gives 10 * 1.5 * 3 = 45. At 0 percent or less the factor is dropped and growByUpgrade
// alone sets the result.
Number pieceStat(const Number& cell, int upLv, int percent) {
    const Number grown = growByUpgrade(cell, upLv);
    const float factor = relicFactor(percent);
    return factor > 1.0f ? cell * factor * static_cast<float>(upLv + 1) : grown;
}

int pieceValue(const Number& cell, int upLv) {
    return growByUpgrade(cell, upLv).ConvertNumberToInt();
}

// Pass `value` and `worn` unscaled, because the factor is applied here to both. Total 100, value
// 20, worn 10 and 50 percent give 100 + 30 - 15 = 115.
Number totalWithPiece(const Number& total, int value, const Number& worn, int percent) {
    const float factor = relicFactor(percent);
    return (total + Number(value) * factor) - worn * factor;
}

Number totalWithoutPiece(const Number& total, const Number& worn, int percent) {
    return total - worn * relicFactor(percent);
}

// A stat that is zero on both sides gets no line, so two empty sets give an empty string. A change
// from 5 to 8 reads "5%->8%", and the lines are joined by single spaces.
std::string statusChangedText(const SecondaryStats& b, const SecondaryStats& a) {
    const auto percents = [](const std::string& before, const std::string& after) {
        return before + "%->" + after + "%";
    };
    const auto change = [&](int before, int after) { return percents(std::to_string(before), std::to_string(after)); };
    std::vector<std::string> lines;
    if (b.CRI != 0 || a.CRI != 0)
        lines.push_back(T("EquipChange_Crit", change(b.CRI, a.CRI), change(b.CRIDmg, a.CRIDmg)));
    if (b.DODGE != 0 || a.DODGE != 0) lines.push_back(T("EquipChange_Dodge", change(b.DODGE, a.DODGE)));
    if (b.DmgReduction != 0 || a.DmgReduction != 0)
        lines.push_back(T("EquipChange_Reduction", change(b.DmgReduction, a.DmgReduction)));
    if (b.DmgReflection != 0 || a.DmgReflection != 0)
        lines.push_back(T("EquipChange_Reflection", change(b.DmgReflection, a.DmgReflection)));
    if (b.GoldRate != Number::Zero || a.GoldRate != Number::Zero)
        lines.push_back(T("EquipChange_Gold", percents(b.GoldRate.ToString(), a.GoldRate.ToString())));
    if (b.MGRate != 0 || a.MGRate != 0) lines.push_back(T("EquipChange_Magic", change(b.MGRate, a.MGRate)));
    // Life a turn is a number of points, not a share.
    if (b.HPRegenPerTurn != Number::Zero || a.HPRegenPerTurn != Number::Zero)
        lines.push_back(T("EquipChange_Regen", b.HPRegenPerTurn.ToString() + "->" + a.HPRegenPerTurn.ToString()));
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : " ") + line;
    return out;
}

}  // namespace tw::equip
