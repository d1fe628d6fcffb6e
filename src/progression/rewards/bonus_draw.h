#pragma once

#include "progression/rewards/reward_rules.h"

namespace tw::rewards {

/// The kind of a chest: gold, or a piece for a bag that has room.
BonusType GetBonusType();
/// The reward that all three chests of a boss level hold, drawn once. An empty list of candidates gives gold, so that
/// a chest is never empty.
Bonus createRandomBonus(int level);
/// Credits one chest's reward.
void addBonus(const Bonus& bonus, bool canUseInGame);
/// The "image" cell of the row with this id, or "".
std::string getImageName(std::string_view table, int id);

}  // namespace tw::rewards
