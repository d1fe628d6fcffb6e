/*
 * Holds the arithmetic and the candidate lists of the forge as functions without state: each
 * result depends on the arguments and fixed constants. A recipe's text is found, parsed into needs
 * and then compared with the owned counts. The candidate functions return indexes into the table
 * they were given, so the caller must look them up in that same table.
 */
#include "items/forge/forge_rules.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/constants.h"
#include "data/tables.h"
#include "engine/strings.h"

namespace tw::forge {
namespace {

constexpr int kRecipeSlots = 4;
// Both equipment candidate functions skip this id, but for handhelds only; another kind may use
// the same number.
constexpr int kKeepsakeHandheld = 9999;
constexpr int kDoubleEssenceLevel = 6;
constexpr int kUpgradeBaseGold = 2000;
constexpr int kUpgradeGoldStep = 5;
constexpr int kCoinsPerExpLevel = 10;
constexpr int kExpPerGem = 3;

int cellInt(const TableRow& row, std::string_view column) {
    return DataTables::getInteger(row, column);
}

}  // namespace

// "12:3|15:20" gives two needs, 3 of id 12 and 20 of id 15. An entry without a colon is kept with
// count 0, so later entries keep their slots.
std::vector<MaterialNeed> parseRecipe(std::string_view text) {
    std::vector<MaterialNeed> needs;
    if (text.empty()) return needs;
    for (const std::string& entry : split(std::string(text), '|')) {
        if (static_cast<int>(needs.size()) == kRecipeSlots) break;
        const std::vector<std::string> parts = split(entry, ':');
        MaterialNeed need;
        need.id = DataTables::getInteger(parts.empty() ? std::string_view{} : std::string_view(parts[0]));
        need.count = parts.size() > 1 ? DataTables::getInteger(std::string_view(parts[1])) : 0;
        needs.push_back(need);
    }
    return needs;
}

// The first matching row decides, even when its materials cell is absent.
std::string recipeText(const Table& recipes, int level, BXConstants::ForgeType kind) {
    for (const TableRow& row : recipes) {
        if (cellInt(row, "level") == level && cellInt(row, "type") == static_cast<int>(kind)) {
            const auto found = row.find("materials");
            return found == row.end() ? std::string() : found->second;
        }
    }
    return {};
}

int recipeMaxLevel(BXConstants::ForgeType kind, int forgeLevel) {
    return kind == BXConstants::ForgeType::Potion ? std::min(kMaxPotionLevel, forgeLevel) : forgeLevel;
}

// The scarcest material sets the result: needs of 3 and 2 with 95 and 45 owned allow min(95/30,
// 45/20) = 2 ten-forges. Needs with no positive count are skipped, and if none is left the answer
// is 0, not unlimited. times must be above 0, as it is part of the divisor.
int forgesAffordable(const std::vector<MaterialNeed>& needs, const std::vector<int>& owned, int times) {
    int least = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < needs.size(); ++i) {
        if (needs[i].count <= 0) continue;
        const int have = i < owned.size() ? owned[i] : 0;
        least = std::min(least, have / (needs[i].count * times));
    }
    return least == std::numeric_limits<int>::max() ? 0 : least;
}

int forgeExp(int level, int pieces) {
    return level * pieces;
}

int essence(int level, int pieces) {
    const int each = level < kDoubleEssenceLevel ? 1 : level == kDoubleEssenceLevel ? 2 : 3;
    return each * pieces;
}

// The check looks one piece ahead but adds them all, so a ten-forge can pass the target of 30: 29
// becomes 39, while 30 stays.
int pugilistCount(int count, int pieces) {
    return count + 1 <= kPugilistForgeTarget ? count + pieces : count;
}

int buyLevelCoins(int missing, int level) {
    return missing * level * kCoinsPerExpLevel;
}

// Divides before multiplying, so the remainder is dropped: 10 missing at level 4 cost 3 * 4 = 12
// gems.
int buyLevelGems(int missing, int level) {
    return missing / kExpPerGem * level;
}

// Rarity 3 costs 2000 * 5 * 5 = 50000.
int rarityUpgradeGold(int rarity) {
    int gold = kUpgradeBaseGold;
    for (int r = 1; r < rarity; ++r) gold *= kUpgradeGoldStep;
    return gold;
}

std::vector<int> equipCandidates(const Table& pieces, int level, int rarity, BXConstants::ForgeType kind) {
    std::vector<int> rows;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const TableRow& row = pieces[i];
        if (kind == BXConstants::ForgeType::Handheld && cellInt(row, "id") == kKeepsakeHandheld) continue;
        if (cellInt(row, "level") == level && cellInt(row, "rarity") == rarity) rows.push_back(static_cast<int>(i));
    }
    return rows;
}

std::vector<int> tenForgeEntries(const Table& pieces, int level, BXConstants::ForgeType kind) {
    // Index 0 is a filler so that the rarity can be the index directly. A level with one piece
    // each of rarity 1, 2 and 4 gives 5 + 2 + 1 = 8 entries.
    static constexpr std::array<int, 6> kEntries{0, 5, 2, 2, 1, 1};
    std::vector<int> entries;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const TableRow& row = pieces[i];
        if (cellInt(row, "level") != level) continue;
        const int rarity = cellInt(row, "rarity");
        // Keeps the lookup in kEntries within its bounds.
        if (rarity < 1 || rarity > 5) continue;
        if (kind == BXConstants::ForgeType::Handheld && cellInt(row, "id") == kKeepsakeHandheld) continue;
        entries.insert(entries.end(), kEntries[static_cast<std::size_t>(rarity)], static_cast<int>(i));
    }
    return entries;
}

int sellPrice(const TableRow& row) {
    return std::max(1, cellInt(row, "buyPrice-gold") / BXConstants::sellPriceRatio);
}

int quickSellTotal(const std::vector<int>& rarities, const std::vector<int>& prices, const std::vector<bool>& sold) {
    int total = 0;
    for (std::size_t i = 0; i < rarities.size() && i < prices.size(); ++i) {
        // A card past the end of the sold list counts as unsold.
        if (rarities[i] == 1 && !(i < sold.size() && sold[i])) total += prices[i];
    }
    return total;
}

std::vector<int> potionCandidates(const Table& potions, int level,
                                  const std::function<bool(std::string_view)>& passes) {
    std::vector<int> rows;
    for (std::size_t i = 0; i < potions.size(); ++i) {
        const TableRow& row = potions[i];
        // The level is tested first, so the filter is asked only about potions of this level.
        if (cellInt(row, "level") != level) continue;
        const auto id = row.find("id");
        if (passes(id == row.end() ? std::string_view{} : std::string_view(id->second)))
            rows.push_back(static_cast<int>(i));
    }
    return rows;
}

}  // namespace tw::forge
