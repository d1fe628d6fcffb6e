#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums.h"
#include "core/helpers/table_rows.h"

namespace tw {

/// The forge's rules apart from its panels: what a forge costs and pays, and which pieces it may give.
namespace forge {

inline constexpr int kMaxForgeLevel = 10;
inline constexpr int kMaxPotionLevel = 5;
inline constexpr int kTenForges = 10;
inline constexpr int kUpgradeSuccessBelow = 70;
inline constexpr int kPugilistForgeTarget = 30;

/// One material of a recipe: its id and the count that one forge takes.
struct MaterialNeed {
    int id = 0;
    int count = 0;
};

/// "id:count|id:count|...", up to four entries; later ones are ignored, a bad cell counts 0.
std::vector<MaterialNeed> parseRecipe(std::string_view text);
/// The "materials" cell of the first recipe row of that level and kind, or empty.
std::string recipeText(const Table& recipes, int level, BXConstants::ForgeType kind);
/// The highest recipe level: the forge level, and at most 5 for potions.
int recipeMaxLevel(BXConstants::ForgeType kind, int forgeLevel);

/// How many whole forges of `times` pieces the owned counts allow; `owned` is parallel to `needs`.
int forgesAffordable(const std::vector<MaterialNeed>& needs, const std::vector<int>& owned, int times);

int forgeExp(int level, int pieces);
/// Essence: 1 a piece below level 6, 2 at level 6, 3 above.
int essence(int level, int pieces);
/// The quest counter after a forge of `pieces` equipment pieces: it moves only while one more stays within the target.
int pugilistCount(int count, int pieces);

/// The buy-the-level offer for `missing` exp at forge level `level`.
int buyLevelCoins(int missing, int level);
int buyLevelGems(int missing, int level);
/// Gold for a rarity upgrade: 2000 for rarity 1 and five times as much for each rarity above.
int rarityUpgradeGold(int rarity);

/// Row indexes of the pieces a single forge may give at that level and rarity (the keepsake handheld never).
std::vector<int> equipCandidates(const Table& pieces, int level, int rarity, BXConstants::ForgeType kind);
/// A ten-forge's weighted list: each piece of the level is entered 5, 2, 2, 1 or 1 times by its rarity 1 to 5 (the
/// keepsake handheld never), in table order.
std::vector<int> tenForgeEntries(const Table& pieces, int level, BXConstants::ForgeType kind);
/// What a forged piece fetches: its gold price over the sell ratio, at least 1.
int sellPrice(const TableRow& row);
/// What quick sell pays: the sum over the pieces that still have rarity 1 when it is tapped.
int quickSellTotal(const std::vector<int>& rarities, const std::vector<int>& prices, const std::vector<bool>& sold);

/// Row indexes of the potions of that level whose id `passes` (the permanent ones come out only now and then).
std::vector<int> potionCandidates(const Table& potions, int level, const std::function<bool(std::string_view)>& passes);

}  // namespace forge
}  // namespace tw
