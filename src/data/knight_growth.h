#pragma once

#include <string>
#include <vector>

#include "core/number.h"

namespace tw {

/// The names of a career's skills that a knight of these stars has: the first always, the second from three stars,
/// the third from five. An unknown career has none.
std::vector<std::string> careerSkillNames(int career, int stars);

/// A knight's progress is one exp total and a star. Its level follows from the exp; each star caps the level (10 a
/// star up to five stars, 20 a star above) and so the exp. Past level 60 every level costs the same.
class DataKnightGrowth {
public:
    /// Where the level table ends and the linear part begins.
    static constexpr int kLinearFromExp = 192450;
    static constexpr int kLinearFromLevel = 60;

    int getMaxLvByRarity(int lv);
    Number getMaxExpByLv(int lv);
    bool checkKnightsMaxExp(int heroHashcode);
    /// Up to the cap of the knight's star.
    void addKnightExp(int heroHashcode, const Number& expAdd);
    /// Exp gained inside the current level, and that level's span.
    Number getCurrentLvExp(const Number& exp);
    Number getNextLvExp(const Number& exp);
    std::string getStarNumName(int lv);
    int getStarNumUpgradeTimes(int hashcode);
    /// Stars above 5 count in neither.
    int getStar5KnightsNum();
    int getStar5MaxLvKnightsNum();
};

}  // namespace tw
