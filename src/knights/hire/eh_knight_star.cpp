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
    const int shown = diamond ? 0 : std::clamp(starNum, 0, static_cast<int>(stars.size()));
    for (int j = 0; j < static_cast<int>(stars.size()); ++j) {
        if (stars[j] == DiamondClass) continue;
        stars[j]->setActive(j < shown);
        // The stars shown stand centred in the row.
        stars[j]->anchoredPosition.x = (static_cast<float>(j) - static_cast<float>(shown - 1) / 2) * spacing;
    }
    if (!DiamondClass) return;
    DiamondClass->setActive(diamond);
    if (!diamond) return;
    if (const Ref<Text> text = DiamondClass->inChildren<Text>()) text->setText(std::to_string(starNum - kStarsInRow));
}

}  // namespace tw
