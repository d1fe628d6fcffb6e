/*
 * Makes repeatable draws from a fresh generator seeded by the caller's numbers, and weighted draws
 * by filling a bag with slot numbers and picking one evenly.
 */
#include "data/draws.h"

#include <cmath>

#include "data/area_access.h"
#include "engine/math/arithmetic.h"
#include "platform/random.h"

namespace tw {

int DataDraws::Rand(int a, int b, int id, int key) {
    // Only the sum seeds the draw: id 5 with key 2 equals id 4 with key 3 over the same range.
    return SeededRandom(wrappingAdd(id, key))->range(a, b);
}

float DataDraws::Rand(float a, float b, int id, int key) {
    return SeededRandom(wrappingAdd(id, key))->range(a, b);
}

int DataDraws::getForgeEquipRarityByProb() {
    return area::manager().getRandomRarityByProb(0.5f, 0.2f, 0.2f, 0.05f, 0.05f);
}

int DataDraws::getLuckyWheelProb(float prob1, float prob2, float prob3, float prob4, float prob5, float prob6) {
    return weightedBagIndex({prob1, prob2, prob3, prob4, prob5, prob6});
}

int bagCopies(float weight) {
    const float hundredths = weight * 100.0f;
    // Rounds up: 0.125 gives 12.5 and so 13 copies.
    return hundredths <= 0 ? 0 : ceilToInt(hundredths);
}

int weightedBagIndex(const std::vector<float>& weights) {
    std::vector<int> bag;
    bag.reserve(100);
    // Weights need not add up to 1: {0.5, 0.25} gives 50 and 25 copies, so slot 0 has 50 chances
    // in 75.
    for (std::size_t slot = 0; slot < weights.size(); ++slot) bag.insert(bag.end(), bagCopies(weights[slot]), slot);
    if (bag.empty()) return 0;
    return bag[randomIndex(bag.size())];
}

}  // namespace tw
