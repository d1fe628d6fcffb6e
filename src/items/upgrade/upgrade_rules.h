#pragma once

#include <array>
#include <vector>

#include "core/number.h"

namespace tw {

/// The equipment upgrade's rules apart from its panels: which pieces a slot may take and what an upgrade costs.
namespace upgrade {

inline constexpr int kMaxUpLv = 10;
inline constexpr int kEssencePerLevel = 50;
inline constexpr int kCoinsPerLevel = 1000000;
/// Only every fifth piece of the tables, the strongest of its line, can be upgraded.
inline constexpr int kUpgradableIdStep = 5;
/// The upgrade keeps this much room free in the kind's bag.
inline constexpr int kRoomKept = 10;

/// An unworn stack as the candidate list sees it.
struct Stack {
    int id = 0;
    int lv = 0;
    int upLv = 0;
    int num = 0;
};

/// What fills a slot; id 0 is an empty slot.
struct SlotPiece {
    int id = 0;
    int level = 0;  // the shown level, lv + upLv
    int upLv = 0;
};

/// Indexes of the stacks that slot `slot` (0 the main piece, 1 and 2 the consumed pieces) may take: upgradable ids
/// below the top upgrade level, no stack that already fills a slot, and for a consumed slot only the main piece's
/// shown level.
std::vector<int> candidates(const std::vector<Stack>& stacks, const std::array<SlotPiece, 3>& slots, int slot);

int priceEssence(int mainLevel);
Number priceCoin(int mainLevel);

}  // namespace upgrade
}  // namespace tw
