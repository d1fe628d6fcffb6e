/*
 * Holds the arithmetic of coins, enemy drops, chests and the result panel in functions that keep
 * no state of their own. Only `bossDrops` rolls random numbers; the others give the same answer
 * for the same input. `dropList` turns weights into repeated ids and `badgeId` finds the badge,
 * and `bossDrops` combines the two. The daily caps write through their reference arguments, so the
 * stored day and counts belong to the caller.
 */
#include "progression/rewards/reward_rules.h"

#include <algorithm>

#include "platform/random.h"

namespace tw::rewards {
namespace {

// Indexed by the numeric value of `EnemyType`, so the order here must follow that enum.
constexpr std::array<int, 5> kPiecesByEnemy = {0, 3, 8, 12, 16};
constexpr int kLastLevelMaterial = 10020;
constexpr int kFirstBadge = 10021, kLastBadge = 10035, kDeepBadge = 10073;
constexpr int kDeepBadgeFrom = 301;
constexpr int kWeightUnit = 10;
constexpr int kMinBossItems = 3, kMaxBossItems = 6;
constexpr float kSmallBounce = 0.05f, kLargeBounce = 0.15f;
constexpr int kLargeBounceAbove = 50;

int cell(const TableRow& row, const char* column) {
    return DataTables::getInteger(row, column);
}

}  // namespace

int coinPieces(EnemyType type) {
    // The unsigned cast turns a negative value into a huge one, so the single comparison below
    // covers both ends.
    const auto index = static_cast<std::size_t>(type);
    return index < kPiecesByEnemy.size() ? kPiecesByEnemy[index] : 0;
}

Number coinShare(const Number& gold, int pieces) {
    if (pieces < 1 || gold <= Number(pieces)) return gold;
    // The big number's division, which rounds: eight coins of a mini boss worth 100 carry 13 each, not 12.
    return gold / static_cast<float>(pieces);
}

float counterBounce(const Number& share) {
    // The limit itself still gives the small bounce: a share of 50 yields 0.05, one of 51 yields
    // 0.15.
    return share > Number(kLargeBounceAbove) ? kLargeBounce : kSmallBounce;
}

double dropChance(int level) {
    // Subtracting 1 keeps level 100 in the first block. Level 1 has a chance of 0.0105 and level
    // 100 one of 0.06; level 101 belongs to the block ending at 200 and falls back to 0.03525.
    const int blockEnd = ((level - 1) / 100) * 100 + 100;
    return (1.0 - static_cast<double>(blockEnd - level) / blockEnd) * 0.05 + 0.01;
}

// Both level bounds are inclusive. The division drops the remainder, so a weight of 35 enters the
// id three times. Ids above 10020 stay out, which keeps the badges from being drawn as ordinary
// materials.
std::vector<int> dropList(const DataTable& materials, int level) {
    std::vector<int> list;
    for (const TableRow& row : materials) {
        if (cell(row, "minLV") > level || level > cell(row, "maxLV")) continue;
        const int id = cell(row, "id");
        const int weight = cell(row, "weight");
        if (id > kLastLevelMaterial || weight < kWeightUnit) continue;
        list.insert(list.end(), static_cast<std::size_t>(weight / kWeightUnit), id);
    }
    return list;
}

// From level 301 on the badge is fixed and the table is not read. Below that, the last matching
// row wins if level ranges overlap.
int badgeId(const DataTable& materials, int level) {
    if (level >= kDeepBadgeFrom) return kDeepBadge;
    int badge = 0;
    for (const TableRow& row : materials) {
        const int id = cell(row, "id");
        if (id >= kFirstBadge && id <= kLastBadge && cell(row, "minLV") <= level && level <= cell(row, "maxLV")) {
            badge = id;
        }
    }
    return badge;
}

std::vector<int> bossDrops(const std::vector<int>& list, int badge) {
    // The upper bound is excluded, hence the added 1 for a count of 3 to 6; the next roll gives 1
    // or 2 badges.
    const int count = randomRange(kMinBossItems, kMaxBossItems + 1);
    int badges = randomRange(1, 3);
    if (badge == 0) badges = 0;
    std::vector<int> drops;
    for (int i = 0; i < count; ++i) {
        // An empty list still lets the badges drop; it only has no level material to give.
        const int drawn = list.empty() ? 0 : list[static_cast<std::size_t>(randomIndex(list.size()))];
        // The badges take the first places. With a count of 4, 2 badges and an empty list, the
        // last two places hold 0 and are left out, so two drops come back.
        const int id = i < badges ? badge : drawn;
        if (id != 0) drops.push_back(id);
    }
    return drops;
}

// Material 10001 has slot 0 and 10073 slot 72. A multiple of 10000 gives -1, so callers must check
// the range before indexing.
int tallyIndex(int materialId) {
    return materialId % 10000 - 1;
}

// Squaring in `double` avoids integer overflow: level 50000 already gives 2,500,000,000. The final
// cast cuts off the fraction, so level 5 at factor 0.9 pays 22.
std::int64_t chestGold(int level, float factor) {
    const auto square = static_cast<double>(level) * static_cast<double>(level);
    return static_cast<std::int64_t>(static_cast<double>(factor) * square);
}

// The entries of each row add up to 1; a changed chance has to be balanced within its row.
std::array<float, 5> equipRarityOdds(int level) {
    if ((level >= 102 && level <= 200) || (level >= 202 && level <= 300)) return {0.21f, 0.4f, 0.36f, 0.03f, 0};
    if (level >= 302 && level <= 400) return {0, 0.21f, 0.4f, 0.36f, 0.03f};
    if (level >= 402 && level <= 500) return {0, 0, 0.6f, 0.36f, 0.04f};
    return {0.6f, 0.36f, 0.04f, 0, 0};
}

// A tier spans 20 levels: level 59 is tier 2. Levels below 20 are lifted to tier 1, and from level
// 200 on the tier stays 10.
int equipTier(int level) {
    return std::max(level <= 219 ? level / 20 : 10, 1);
}

int potionTier(int level) {
    return std::max(level <= 119 ? level / 20 : 5, 1);
}

// Cells are compared as text, so "01" does not match tier 1. The pointers lead into `table` and
// hold only as long as it lives unchanged.
std::vector<const TableRow*> equipCandidates(const DataTable& table, int rarity, int tier) {
    std::vector<const TableRow*> rows;
    const std::string rarityText = std::to_string(rarity), tierText = std::to_string(tier);
    for (const TableRow& row : table) {
        const auto field = [&](const char* column) {
            const auto found = row.find(column);
            return found == row.end() ? std::string() : found->second;
        };
        if (field("rarity") == rarityText && field("level") == tierText && field("id") != "9999") rows.push_back(&row);
    }
    return rows;
}

// Only tests the cap: the caller has to raise `takenToday` when a gem chest is really given.
bool gemAllowed(std::string& lastDay, int& takenToday, const std::string& today) {
    if (lastDay.empty()) lastDay = "19700101";
    if (lastDay != today) {
        takenToday = 0;
        lastDay = today;
    }
    return takenToday < kGemChestsADay;
}

// A new day clears both counts, but only `paidToday` decides the answer.
bool doubleCoinAllowed(std::string& lastDay, int& paidToday, int& abilityToday, const std::string& today) {
    if (lastDay != today) {
        abilityToday = 0;
        paidToday = 0;
        lastDay = today;
    }
    return paidToday < kDoubleCoinsADay;
}

// Dimension 2 caps the number at 300, so a `maxPass` of 350 shows as 300.
int shownBestLevel(int maxPass, int dimension) {
    return std::min(maxPass, 100 * dimension + 100);
}

// The remainder is dropped: 37 wins pay 3 stones.
int hutStoneCount(int levelsWon) {
    constexpr int kLevelsPerStone = 10;
    return levelsWon >= kLevelsPerStone ? levelsWon / kLevelsPerStone : 0;
}

}  // namespace tw::rewards
