#include "knights/hire/eh_knight_star.h"

#include <algorithm>

#include "engine/scene/declare.h"

#include "engine/widgets/text.h"

namespace tw {
namespace {
constexpr int kStarsInRow = 5;
}

TW_COMPONENT(EHKnightStar) {
    TW_FIELD(stars);
    TW_OPTIONAL(DiamondClass);
    TW_FIELD(spacing);
    TW_OPERATION(initStarByStarNum);
}

void EHKnightStar::initStarByStarNum(int starNum) {
    const bool diamond = starNum > kStarsInRow;
    // The badge may sit among the stars; it takes no star's place in the count.
    const auto slots =
        static_cast<int>(std::ranges::count_if(stars, [this](const Ref<Object>& s) { return s != DiamondClass; }));
    const int shown = diamond ? 0 : std::clamp(starNum, 0, slots);
    int j = 0;
    for (const Ref<Object>& star : stars) {
        if (star == DiamondClass) continue;
        star->setActive(j < shown);
        // The stars shown stand centred in the row.
        star->anchoredPosition.x = (static_cast<float>(j) - static_cast<float>(shown - 1) / 2) * spacing;
        ++j;
    }
    if (!DiamondClass) return;
    DiamondClass->setActive(diamond);
    if (!diamond) return;
    if (const Ref<Text> text = DiamondClass->inChildren<Text>()) text->setText(std::to_string(starNum - kStarsInRow));
}

}  // namespace tw
