#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/number.h"
#include "data/prestige_goods.h"

namespace tw {

/// Relic levels and their prices, the bonus a purchase adds, and the special tools' prices and names.
namespace prestige {

/// Upgrades a relic can take after its purchase; level 30 is the top.
inline constexpr int kMaxRelicUpLevel = 29;
inline constexpr int kKnightSlotPurchases = 9;
inline constexpr int kRosterCap = 50;

/// The price of upgrade `lv` (the level about to be bought, 1 for level 2): base × lv + 2 × lv × rarity + (lv − 1)².
Number upgradePrice(const Number& basePrice, int lv, int rarity);

/// A relic's "special" cell: the effect it feeds and its value at level 1.
struct RelicEffect {
    std::string name;
    int value = 0;
};
/// Empty for a cell without ":" (nothing would be added, so nothing is sold).
std::optional<RelicEffect> parseRelicEffect(std::string_view special);
/// What one purchase adds: the value on the first, a tenth of it on each upgrade.
int relicGain(int value, bool firstPurchase);
/// The total a relic gives at `upLv` upgrades.
int relicTotal(int value, int upLv);
/// Adds the gain to the bonus the effect names; an unknown name adds nothing.
void addRelicBonus(const RelicEffect& effect, bool firstPurchase);

using ToolType = special_tools::ToolType;
int toolPrice(ToolType type);
std::string_view toolNameKey(ToolType type);
/// Whether the tool is sold out: bought once, or for the knight slots bought nine times or the roster at its cap.
bool toolSold(ToolType type);

}  // namespace prestige
}  // namespace tw
