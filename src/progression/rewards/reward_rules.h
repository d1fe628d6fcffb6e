#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/enums.h"
#include "core/number.h"
#include "data/tables.h"

namespace tw::rewards {

using BXConstants::BonusType;

// Coins

/// How many coins a kill bursts into, by the enemy's kind.
int coinPieces(EnemyType type);
/// What each coin of a burst pays: the whole gold when there are no more coins than gold, else the gold divided by the
/// coins in big-number arithmetic, rounded, so the coins together may pay a little more or less than the kill.
Number coinShare(const Number& gold, int pieces);
/// How far the coin counter hops when a coin reaches it.
float counterBounce(const Number& share);

// Enemy drops

/// A normal enemy's chance of a material: it grows across each block of a hundred levels.
double dropChance(int level);
/// The level's materials, each as often as its weight in tens; a weight under ten never drops.
std::vector<int> dropList(const DataTable& materials, int level);
/// The badge material of a boss level, or 0.
int badgeId(const DataTable& materials, int level);
/// A boss's drops: three to six materials, the first one or two of them the badge. With no level material the
/// badges alone drop.
std::vector<int> bossDrops(const std::vector<int>& list, int badge);
/// The slot of a material in the run's tally.
int tallyIndex(int materialId);

// Bonus chests

struct Bonus {
    BonusType type = BonusType::Gold;
    std::int64_t id = 0;  ///< the amount, for gold and gems
    int lv = 0;
    int equipType = 0;
};

/// The gold of a chest: 0.8 to 1.2 times the level squared, in 64 bits.
std::int64_t chestGold(int level, float factor);
/// The chances of the five rarities of an equipment piece at this level.
std::array<float, 5> equipRarityOdds(int level);
int equipTier(int level);
int potionTier(int level);
/// Rows of an equipment table of this rarity and tier.
std::vector<const TableRow*> equipCandidates(const DataTable& table, int rarity, int tier);

/// Tests the daily cap on gem chests and moves it to `today`; true when one more gem chest may come.
bool gemAllowed(std::string& lastDay, int& takenToday, const std::string& today);

inline constexpr int kGemChest = 10;
inline constexpr int kGemChestsADay = 5;

// Result panel

/// "7/10": the 5x-gold payouts left today, after moving the count to `today`.
bool doubleCoinAllowed(std::string& lastDay, int& paidToday, int& abilityToday, const std::string& today);
inline constexpr int kDoubleCoinsADay = 10;
inline constexpr int kDoubleCoinFactor = 5;
/// The best level the result panel shows: never beyond the dimension's last page.
int shownBestLevel(int maxPass, int dimension);
/// The oathstones a Hut run pays at its end: one for every ten levels won, none below ten.
int hutStoneCount(int levelsWon);
/// The five oathstones a Hut run draws from, each as likely.
inline constexpr std::array<int, 5> kHutStones = {10068, 10069, 10070, 10071, 10072};

}  // namespace tw::rewards
