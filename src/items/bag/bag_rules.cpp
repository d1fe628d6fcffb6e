/*
 * Arithmetic and text helpers for the bag: unlock prices, table names, sale values and star marks.
 * They hold no state, so the popup and the panel can call them in any order and get the same
 * answers.
 */
#include "items/bag/bag_rules.h"

#include "core/constants.h"

namespace tw {

namespace {
constexpr int kCoinUnlocks = 4;
constexpr int kCoinUnlockStep = 40000;
constexpr int kGemUnlockStep = 50;
constexpr int kGemUnlockOffset = 150;
constexpr int kPopupSellCap = 200000;
constexpr std::string_view kStarMark = "※";
}  // namespace

BagUnlockPrice bagUnlockPrice(int room) {
    // Rows already bought. The first four cost 40000, 80000, 120000 and 160000 coins; with four
    // bought the next is 4 * 50 - 150 = 50 gems, then 100.
    const int bought = (room - BXConstants::bagItemsStartNum) / BXConstants::bagItemUnlockedNumPerTime;
    if (bought < kCoinUnlocks) return {false, (bought + 1) * kCoinUnlockStep};
    return {true, bought * kGemUnlockStep - kGemUnlockOffset};
}

std::string_view bagItemTable(BXConstants::BagItemsType type) {
    using enum BXConstants::BagItemsType;
    switch (type) {
        case Armor: return "armor";
        case Handheld:
        case Sword:
        case Shield: return "handheld";
        case Stone: return "stone";
        case Prop: return "potion";
        case Material: return "material";
        default: return "";
    }
}

Number quickSellValue(const Number& buyPrice, int count) {
    const Number value = buyPrice / static_cast<float>(BXConstants::sellPriceRatio) * static_cast<float>(count);
    return value < Number(1) ? Number(1) : value;
}

Number popupSellPrice(const Number& buyPrice) {
    // Zero stays zero instead of rising to 1, because the popup reads it as not for sale.
    if (buyPrice == Number::Zero) return Number::Zero;
    const Number price = buyPrice / static_cast<float>(BXConstants::sellPriceRatio);
    if (price < Number(1)) return Number(1);
    if (price > Number(kPopupSellCap)) return Number(kPopupSellCap);
    return price;
}

int starMarkCount(std::string_view name) {
    int count = 0;
    // Stepping one byte is enough: in UTF-8 the bytes inside a mark cannot start another match.
    for (std::size_t at = name.find(kStarMark); at != std::string_view::npos; at = name.find(kStarMark, at + 1)) {
        ++count;
    }
    return count;
}

std::string withoutStarMarks(std::string_view name) {
    while (name.ends_with(kStarMark)) name.remove_suffix(kStarMark.size());
    // Equipment names keep a blank and a line break before their marks; a label shows neither.
    while (!name.empty() && (name.back() == ' ' || name.back() == '\n')) name.remove_suffix(1);
    return std::string(name);
}

}  // namespace tw
