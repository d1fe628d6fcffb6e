/*
 * Plain arithmetic for the statue altar: prices, level caps, odds and bonuses come straight from
 * the arguments, and no state is kept between calls.
 */
#include "town/statues/statue_rules.h"

#include <array>

namespace tw::statues {
namespace {

constexpr std::array<int, kStatues> kUnlockPrices{0, 0, 0, 0, 0, 0, 500, 1000, 1500, 2000};
constexpr int kBigPricePerLevel = 3;
constexpr float kFirstChance = 0.95f;
constexpr float kChanceLostPerLevel = 0.015f;

}  // namespace

int smallMaxLevel(int bigLevel) {
    return kSmallLevelsPerBigLevel * bigLevel;
}

int unlockPrice(int index) {
    if (index < 0 || index >= kStatues) return 0;
    return kUnlockPrices[static_cast<std::size_t>(index)];
}

int bigPrice(int level) {
    return kBigPricePerLevel * level;
}

int levelUpPrice(int level) {
    return 2 * level + 2;
}

float levelUpChance(int level) {
    return kFirstChance - kChanceLostPerLevel * static_cast<float>(level - 1);
}

int basicPercent(bool special) {
    return special ? kSpecialBonus : kNormalBonus;
}

int addPercent(int upLv, bool special) {
    // The first level carries only the activation bonus, so one step comes off: a normal statue at
    // level 3 gives 15 + 10 - 5 = 20.
    return upLv * kBonusPerLevel + basicPercent(special) - kBonusPerLevel;
}

bool activates(int draw, bool special) {
    return draw < (special ? kSpecialChance : kNormalChance);
}

}  // namespace tw::statues
