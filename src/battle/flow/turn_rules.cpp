#include "battle/flow/turn_rules.h"

#include <algorithm>
#include <array>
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

bool canMeleeAttack(int characterId, EnemyType enemyType) {
    if (enemyType == EnemyType::MiniBoss || enemyType == EnemyType::LargeBoss || enemyType == EnemyType::FinalBoss)
        return true;
    constexpr int kModelBlock = 100000;
    const int model = characterId / kModelBlock;
    const int variant = characterId % kModelBlock;
    // The Soldier, Paladin, Thief, Tramp and Angel figures; every other knight, the named ones among them, shoots or
    // casts from its place.
    static constexpr std::array kMeleeKnights = {1, 5, 6, 7, 9};
    // The five monster families, of which only these variants carry a weapon to close in with.
    static constexpr std::array kMonsterFamilies = {10, 11, 12, 29, 30};
    static constexpr std::array kMeleeVariants = {1, 2, 4, 6};
    if (std::ranges::find(kMeleeKnights, model) != kMeleeKnights.end()) return true;
    return std::ranges::find(kMonsterFamilies, model) != kMonsterFamilies.end() &&
           std::ranges::find(kMeleeVariants, variant) != kMeleeVariants.end();
}

}  // namespace tw
