/*
 * Computes the coin price of a training and the exp one fodder knight yields, both without stored
 * state.
 */
#include "knights/improve/train_rules.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace tw::train {
namespace {

struct PriceStep {
    int fromLevel;
    int coinsPerLevel;
};
// Sorted from the highest level down, because trainPrice takes the first step that fits.
constexpr PriceStep kPriceSteps[] = {{51, 240}, {41, 160}, {31, 100}, {20, 60}, {0, 5}};

constexpr float kExpShare = 10;
constexpr int kLeastShare = 5;
constexpr float kShareFactor = 2;
constexpr float kStarBase = 6;

}  // namespace

// Level 35 with 4 fodder knights falls in the step from 31: 100 × 4 × 35 = 14000 coins.
int trainPrice(int fodder, int level) {
    for (const PriceStep& step : kPriceSteps) {
        if (level >= step.fromLevel) {
            // In 64 bits, then clamped: a very high level must not wrap into a cheap or negative price.
            const std::int64_t price = std::int64_t{step.coinsPerLevel} * fodder * level;
            return static_cast<int>(std::min<std::int64_t>(price, std::numeric_limits<int>::max()));
        }
    }
    // Reached only by a negative level.
    return 0;
}

// A fodder knight of 3 stars with 300 exp gives 30 × 2 + 216 = 276; with 20 exp its share of 2 is
// lifted to 5, giving 226.
Number trainExp(const Number& exp, int star) {
    Number share = exp / kExpShare;
    if (share < Number(kLeastShare)) share = Number(kLeastShare);
    const float power = std::pow(kStarBase, static_cast<float>(star));
    // Tested before the cast, since converting a float too large for the integer type is
    // undefined.
    const std::int64_t bonus = power >= static_cast<float>(std::numeric_limits<int>::max())
                                   ? std::numeric_limits<int>::max()
                                   : static_cast<std::int64_t>(power);
    return share * kShareFactor + Number(bonus);
}

}  // namespace tw::train
