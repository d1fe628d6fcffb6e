/*
 * Holds the arithmetic of relic upgrades and the lookup of special tools. A relic's effect text is
 * parsed into a name and a value; the value is turned into a gain, and the gain goes to the bonus
 * of that name in the data manager. Tool prices and names come from one fixed table, while whether
 * a tool is sold is read from the player record.
 */
#include "progression/prestige/prestige_rules.h"

#include <array>

#include "data/data_manager.h"
#include "state/records/player.h"

namespace tw::prestige {
namespace {

constexpr int kUpgradeShare = 10;

struct ToolRow {
    int price;
    std::string_view nameKey;
};
// Looked up by the numeric value of ToolType, so the rows must stay in the order of the enum.
constexpr std::array<ToolRow, 7> kTools{{{1000, "C7Knight8"},
                                         {5000, "C7Knight9"},
                                         {7000, "C7Knight10"},
                                         {10000, "C7Knight11"},
                                         {15000, "C7Knight12"},
                                         {1000, "C7Knight13"},
                                         {20000, "C7Knight14"}}};

// The checked access throws for a type beyond the last row instead of reading past the table.
const ToolRow& row(ToolType type) {
    return kTools.at(static_cast<std::size_t>(type));
}

}  // namespace

// With base 100, level 2 and rarity 3 the price is 200 + 12 + 1 = 213.
Number upgradePrice(const Number& basePrice, int lv, int rarity) {
    return basePrice * static_cast<float>(lv) + Number(2 * lv * rarity + (lv - 1) * (lv - 1));
}

// Splits at the first colon: "addHPPercentage:20" gives that name and 20.
std::optional<RelicEffect> parseRelicEffect(std::string_view special) {
    const std::size_t colon = special.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    return RelicEffect{std::string(special.substr(0, colon)), DataTables::getInteger(special.substr(colon + 1))};
}

// Integer division drops the remainder: a value of 25 adds 25 at first and 2 on each upgrade, and
// a value below 10 adds nothing on upgrades.
int relicGain(int value, bool firstPurchase) {
    return firstPurchase ? value : value / kUpgradeShare;
}

// Divides before multiplying so the total equals the sum of the single gains: 25 with 3 upgrades
// gives 25 + 3 × 2 = 31, not 32.
int relicTotal(int value, int upLv) {
    return value + upLv * (value / kUpgradeShare);
}

void addRelicBonus(const RelicEffect& effect, bool firstPurchase) {
    BXDataManager& dm = BXDataManager::Instance();
    const int gain = relicGain(effect.value, firstPurchase);
    if (effect.name == "addHPPercentage") dm.addHpPerc(gain);
    if (effect.name == "addSTRPercentage") dm.addStrPerc(gain);
    if (effect.name == "addMPPercentage") dm.addMpPerc(gain);
    if (effect.name == "addMgDamagePercentage") dm.addMgDmgPerc(gain);
    if (effect.name == "addGoldPercentage") dm.addGoldPerc(gain);
}

int toolPrice(ToolType type) {
    return row(type).price;
}

std::string_view toolNameKey(ToolType type) {
    return row(type).nameKey;
}

bool toolSold(ToolType type) {
    BXDataManager& dm = BXDataManager::Instance();
    const GDEPlayerData& player = *dm.playerData;
    switch (type) {
        case ToolType::keepJob: return player.keepJob();
        case ToolType::keepForge: return player.keepForge();
        case ToolType::keepDeco: return player.keepDeco();
        case ToolType::keepKnightsLv: return player.keepKnightsLv();
        case ToolType::keepCoin: return player.keepCoin();
        case ToolType::upStarKey: return player.upStarKey();
        case ToolType::addKnightNum:
            // More slots past the roster's cap would be paid for and add nothing.
            return player.addKnightNum() >= kKnightSlotPurchases || dm.getMaxKnightHireNum() >= kRosterCap;
    }
    // Reached only by a value outside the listed types, which counts as sold.
    return true;
}

}  // namespace tw::prestige
