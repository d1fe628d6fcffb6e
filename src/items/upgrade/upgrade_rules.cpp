/*
 * Filters the stacks an upgrade slot may take and prices the upgrade by the main piece's shown
 * level.
 */
#include "items/upgrade/upgrade_rules.h"

#include <algorithm>

namespace tw::upgrade {

std::vector<int> candidates(const std::vector<Stack>& stacks, const std::array<SlotPiece, 3>& slots, int slot) {
    std::vector<int> kept;
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        const Stack& e = stacks[i];
        if (e.id % kUpgradableIdStep != 0 || e.upLv == kMaxUpLv) continue;
        const bool filling = std::any_of(slots.begin(), slots.end(), [&e](const SlotPiece& piece) {
            return piece.id != 0 && piece.id == e.id && piece.upLv == e.upLv;
        });
        // One matching slot drops the whole stack, whatever its num.
        if (filling) continue;
        if (slot != 0 && e.lv + e.upLv != slots[0].level) continue;
        kept.push_back(static_cast<int>(i));
    }
    return kept;
}

int priceEssence(int mainLevel) {
    return mainLevel * kEssencePerLevel;
}

Number priceCoin(int mainLevel) {
    // Widened before multiplying: level 3000 costs 3,000,000,000, more than a 32-bit int holds.
    return Number(static_cast<long long>(kCoinsPerLevel) * mainLevel);
}

}  // namespace tw::upgrade
