#pragma once

#include <vector>

#include "core/number.h"

namespace tw::improve {

/// Star-up goes no further; promote, wake and replace start here.
inline constexpr int kStarUpTop = 5;
/// The wake material, dropped by bosses above level 300.
inline constexpr int kWakeMaterial = 10073;
inline constexpr int kReplaceRandomPrice = 98;
inline constexpr int kReplaceChosenPrice = 298;

/// The badge a knight of `star` pays to rise one star: the star's own badge kind.
int starUpBadgeId(int star);
int starUpBadgeCount(int star);

/// What the next wake costs at the wake count `wakes`; both grow with the count.
int wakeMaterialCost(int wakes);
Number wakeElfStoneCost(int wakes);

/// Knights of the same star that a promote consumes: fewer as the star grows.
int promoteFodderCount(int star);
/// Coins for a promote from `star`, 10 million a star above four; nothing below star 5. Never wraps.
Number promotePrice(int star);

/// The careers a replacement can be drawn from: the nine first ones, and each new class once it is unlocked.
std::vector<int> replaceCareers(int assassinLv, int pugilistLv);
/// Whether a replacement may be asked to have this career.
bool replaceCareerOpen(int career, int assassinLv, int pugilistLv);

}  // namespace tw::improve
