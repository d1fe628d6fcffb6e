#pragma once

#include <array>
#include <string_view>

namespace tw::mines {

inline constexpr int kMineCount = 3;

/// Gold to raise a mine from `level` to `level` + 1: the buying price times (level + 1) cubed, in single precision.
int upgradePrice(int unlockPrice, int level);

/// What each stock gains for `seconds` away at the given yields per second. A span of 0 or less (a clock set back,
/// or a stamp that could not be read) gains nothing.
std::array<int, kMineCount> offlineGains(int seconds, const std::array<int, kMineCount>& yields);

/// The exchange's tab index to the table's "materialType", or empty for an index past the tabs.
std::string_view materialTypeOfTab(int tab);
inline constexpr int kTabCount = 4;

}  // namespace tw::mines
