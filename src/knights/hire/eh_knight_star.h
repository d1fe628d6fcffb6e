#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tw {

class Text;

/// A row of up to five stars; above five, one badge with the stars beyond five.
class EHKnightStar : public Component {
public:
    std::vector<Ref<Object>> stars;
    Ref<Object> DiamondClass;
    /// Between the centres of two stars.
    float spacing = 36;

    void initStarByStarNum(int starNum);
};

}  // namespace tw
