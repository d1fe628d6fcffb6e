/*
 * Works out which goods a store slot may draw and what goods and offers cost, keeping no state of
 * its own. For a draw, slotKind gives the kind, the rarity functions pick a rarity by weight, and
 * the candidate functions filter a table down to the rows that fit it. Those lists hold row
 * indexes, not ids, so they are good only with the table that was passed in, and they are empty
 * when no row fits. Prices and offers are Number amounts of coins, except equipGemPrice, which
 * gives whole gems.
 */
#include "items/store/store_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "data/table_cells.h"
#include "data/tables.h"

namespace tw::store {
namespace {

constexpr int kMinLevel = 1;
constexpr int kMaxLevel = 10;
constexpr int kLevelsBelow = 1;
constexpr int kLevelsAbove = 2;
constexpr int kSellRatio = 50;
constexpr int kGemPerGold = 10000;
constexpr int kPackPriceFactor = 5;
constexpr int kPugilistBuyTarget = 20;
constexpr int kGem10Coins = 50000;
constexpr int kGem1000Coins = 8000000;
constexpr int kDynamicLow = 500000;
constexpr int kDynamicHigh = 800000;

// Both ends belong to the range.
struct IdRange {
    int from;
    int to;
};
constexpr IdRange kSoldMaterials[] = {{10001, 10024}, {10048, 10067}};

bool rarityFits(const TableRow& row, int rarity) {
    return rarity == 0 || cellInt(row, "rarity") == rarity;
}

// The percent is added to the whole: 50,000 coins with a bonus of 25 gives 50,000 * 1.25 = 62,500,
// rounded to the nearest coin.
Number bonusCoins(int base, int goldPerc) {
    // The factor is a single-precision float, as the offers have always been priced.
    const float factor = 1.0f + static_cast<float>(goldPerc) / 100.0f;
    return Number(static_cast<std::int64_t>(std::lround(static_cast<float>(base) * factor)));
}

}  // namespace

bool isEquipSlot(int slot) {
    return slot >= 0 && slot < kEquipSlots;
}

BXConstants::ForgeType slotKind(int slot, int equipDraw) {
    // The clamp keeps the cast within the equipment kinds whatever number was drawn; other slots
    // ignore equipDraw.
    if (isEquipSlot(slot)) return static_cast<BXConstants::ForgeType>(std::clamp(equipDraw, 0, 2));
    if (slot < kEquipSlots + kPotionSlots) return BXConstants::ForgeType::Potion;
    return BXConstants::ForgeType::Material;
}

int goodsSeed(int slot, const DateTime& now) {
    const std::string digits = now.format("MMddHHmmss");
    // Unsigned on purpose: from 30 April the digits times ten pass 4,294,967,295, and only
    // unsigned arithmetic wraps there with a defined result.
    const auto time = static_cast<std::uint32_t>(std::stoul(digits));
    return static_cast<int>(static_cast<std::uint32_t>(slot) + 10u * time);
}

int drawEquipRarity() {
    return DataTables::getRandomRarityByProb(0, 0.7f, 0.21f, 0.06f, 0.03f);
}

int drawPotionRarity() {
    return DataTables::getRandomRarityByProb(0, 0, 0.11f, 0.06f, 0.04f);
}

int drawMaterialRarity() {
    return DataTables::getRandomRarityByProb(0.55f, 0.24f, 0.11f, 0.06f, 0.04f);
}

std::vector<int> equipCandidates(const Table& pieces, int rarity, int forgeLevel) {
    // Forge level 5 offers levels 4 to 7; at the edges level 1 gives 1 to 3 and level 10 gives 9
    // to 10.
    const int low = std::max(forgeLevel - kLevelsBelow, kMinLevel);
    const int high = std::min(forgeLevel + kLevelsAbove, kMaxLevel);
    std::vector<int> rows;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const TableRow& row = pieces[i];
        const int level = cellInt(row, "level");
        if (!rarityFits(row, rarity) || level < low || level > high) continue;
        if (cellInt(row, "id") == kKeepsakeHandheld) continue;
        rows.push_back(static_cast<int>(i));
    }
    return rows;
}

std::vector<int> potionCandidates(const Table& potions, int rarity,
                                  const std::function<bool(std::string_view)>& passes) {
    std::vector<int> rows;
    for (std::size_t i = 0; i < potions.size(); ++i) {
        const TableRow& row = potions[i];
        if (!rarityFits(row, rarity) || cellInt(row, "id") == kNoPotion) continue;
        if (passes(cellText(row, "id"))) rows.push_back(static_cast<int>(i));
    }
    return rows;
}

bool materialCanSell(int id) {
    return std::any_of(std::begin(kSoldMaterials), std::end(kSoldMaterials),
                       [id](const IdRange& range) { return id >= range.from && id <= range.to; });
}

std::vector<int> materialCandidates(const Table& materials, int rarity) {
    std::vector<int> rows;
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const TableRow& row = materials[i];
        if (rarityFits(row, rarity) && materialCanSell(cellInt(row, "id"))) rows.push_back(static_cast<int>(i));
    }
    return rows;
}

Number gem10Coins(int goldPerc) {
    return bonusCoins(kGem10Coins, goldPerc);
}

Number gem100Coins(const Number& dynamicCoin, int ratio) {
    const Number offer = dynamicCoin * static_cast<float>(ratio);
    // The ratio is applied before the check, and a high offer is not cut to the upper bound:
    // 400,000 times 2 stays 800,000, but 450,000 times 2 drops to 500,000.
    if (offer < Number(kDynamicLow) || offer > Number(kDynamicHigh)) return Number(kDynamicLow);
    return offer;
}

Number gem1000Coins(int goldPerc, int ratio) {
    return bonusCoins(kGem1000Coins, goldPerc) * static_cast<float>(ratio);
}

int equipGemPrice(const Number& goldPrice) {
    // A price of 20,000 gold gives 2 gems; a result of 0 becomes 1, so a cheap piece is never
    // free.
    const int gems = (goldPrice / static_cast<float>(kGemPerGold)).ConvertNumberToInt();
    return gems == 0 ? 1 : gems;
}

Number materialPackPrice(const Number& goldPrice) {
    return goldPrice * static_cast<float>(kMaterialPack) * static_cast<float>(kPackPriceFactor);
}

Number cardSellPrice(const Number& goldPrice) {
    // 500 gold sells for 10, while 30 gold would give 0.6 and is raised to 1.
    const Number price = goldPrice / static_cast<float>(kSellRatio);
    return price < Number(1) ? Number(1) : price;
}

int pugilistBuyCount(int pugilistLv, int count) {
    // At stage 1 a count of 19 becomes 20 and then stays there; at other stages the count comes
    // back unchanged.
    return pugilistLv == 1 && count + 1 <= kPugilistBuyTarget ? count + 1 : count;
}

}  // namespace tw::store
