#include "battle/flow/turn_rules.h"

#include <utility>

namespace tw {

std::vector<int> speedOrder(const std::vector<int>& speeds) {
    std::vector<int> order(speeds.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::size_t j = i + 1; j < order.size(); ++j)
            if (speeds[order[i]] < speeds[order[j]]) std::swap(order[i], order[j]);
    return order;
}

}  // namespace tw
