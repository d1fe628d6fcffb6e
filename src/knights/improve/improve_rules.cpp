/*
 * Computes what raising, waking, promoting and replacing a knight demand, as functions of star,
 * wake count or class progress that keep no state.
 */
#include "knights/improve/improve_rules.h"

#include <cstdint>

#include "core/enums.h"

namespace tw::improve {
namespace {

constexpr int kFirstBadge = 10020;
constexpr int kPromoteCoinsPerStar = 10000000;
constexpr int kPromoteFreeStars = 4;
// A new class is open for hiring and replacing once its quest's three stages are done.
constexpr int kClassQuestStages = 2;
constexpr int kFirstCareers = 9;

}  // namespace

int starUpBadgeId(int star) {
    return kFirstBadge + star;
}

int starUpBadgeCount(int star) {
    switch (star) {
        case 2: return 80;
        case 3: return 150;
        case 4: return 300;
        // Star 1 lands here, as does any star outside 2 to 4.
        default: return 20;
    }
}

// Grows by a fixed step: 200 for the first wake, 301 for the second, 402 for the third.
int wakeMaterialCost(int wakes) {
    return 101 * wakes + 200;
}

Number wakeElfStoneCost(int wakes) {
    // The number of the coming wake, so a count of 0 costs 50 × 1 + 1950 = 2000 and a count of 1
    // costs 50 × 4 + 1950 = 2150.
    const std::int64_t next = std::int64_t{wakes} + 1;
    return Number(50 * next * next + 1950);
}

int promoteFodderCount(int star) {
    if (star < 6) return 3;
    if (star < 16) return 2;
    return 1;
}

Number promotePrice(int star) {
    if (star <= kPromoteFreeStars) return Number::Zero;
    // Star 5 costs 10 million and star 6 costs 20 million. The product is taken in 64 bits because
    // from star 219 on it no longer fits an int.
    return Number(std::int64_t{star - kPromoteFreeStars} * kPromoteCoinsPerStar);
}

bool replaceCareerOpen(int career, int assassinLv, int pugilistLv) {
    if (career >= 0 && career < kFirstCareers) return true;
    if (career == static_cast<int>(CareerType::Assassin)) return assassinLv > kClassQuestStages;
    if (career == static_cast<int>(CareerType::Pugilist)) return pugilistLv > kClassQuestStages;
    return false;
}

std::vector<int> replaceCareers(int assassinLv, int pugilistLv) {
    std::vector<int> careers;
    // Pugilist has to stay the highest career value, or later ones would not be offered.
    for (int career = 0; career <= static_cast<int>(CareerType::Pugilist); ++career)
        if (replaceCareerOpen(career, assassinLv, pugilistLv)) careers.push_back(career);
    return careers;
}

}  // namespace tw::improve
