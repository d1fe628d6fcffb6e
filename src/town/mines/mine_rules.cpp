/*
 * Holds the mines' arithmetic, free of any state: upgrade prices, gains for time away, and the
 * type behind an exchange tab.
 */
#include "town/mines/mine_rules.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace tw::mines {

int upgradePrice(int unlockPrice, int level) {
    const float price = static_cast<float>(unlockPrice) * std::pow(static_cast<float>(level + 1), 3.0f);
    // As a float the int maximum rounds up to 2147483648, so whatever passes below it fits the
    // cast.
    if (price >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(price);
}

std::array<int, kMineCount> offlineGains(int seconds, const std::array<int, kMineCount>& yields) {
    std::array<int, kMineCount> gains{};
    if (seconds <= 0) return gains;
    for (int i = 0; i < kMineCount; ++i) {
        // Multiplied in 64 bits, then capped; a negative yield counts as 0.
        const std::int64_t gain = std::int64_t{seconds} * std::max(yields[i], 0);
        gains[i] = gain > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(gain);
    }
    return gains;
}

std::string_view materialTypeOfTab(int tab) {
    constexpr std::array<std::string_view, kTabCount> kTypes{"wood", "steel", "stone", "magicFragment"};
    if (tab < 0 || tab >= kTabCount) return {};
    return kTypes[static_cast<std::size_t>(tab)];
}

}  // namespace tw::mines
