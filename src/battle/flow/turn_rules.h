#pragma once

#include <vector>

namespace tw {

/// The turn order of units with these speeds, as indices into the list: an exchange sort that swaps a unit with any
/// later one that is strictly faster. Ties fall where the exchanges leave them, which players have always seen.
std::vector<int> speedOrder(const std::vector<int>& speeds);

}  // namespace tw
