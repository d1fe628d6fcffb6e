#pragma once

#include <vector>

#include "core/enums.h"

namespace tw {

/// The turn order of units with these speeds, as indices into the list: an exchange sort that swaps a unit with any
/// later one that is strictly faster. Ties fall where the exchanges leave them, which players have always seen.
std::vector<int> speedOrder(const std::vector<int>& speeds);

/// Whether a unit of this character image id walks up to its target for the basic attack, or strikes from its place.
/// One rule serves knights and enemies alike: bosses always walk up, the rest by their figure's model and variant.
bool canMeleeAttack(int characterId, EnemyType enemyType);

}  // namespace tw
