/*
 * Two badges that store a number, then set their picture and text from it. The text is emptied
 * when the picture hides, so no old count stays behind.
 */
#include "knights/hire/eh_knight_badges.h"

#include "engine/scene/declare.h"
#include "engine/widgets/text.h"

namespace tw {
namespace {
constexpr int kStarsBeforeDiamonds = 5;
}

TW_COMPONENT(EHKnightWakeNum) {
    TW_FIELD(wakeImg);
    TW_FIELD(wakeNumText);
    TW_OPERATION(initWakeNum);
}

void EHKnightWakeNum::initWakeNum(int num) {
    wakeNum = num;
    wakeImg->setActive(num >= 1);
    wakeNumText->setText(num >= 1 ? std::to_string(num) : "");
}

TW_COMPONENT(EHKnightGemController) {
    TW_FIELD(diaImg);
    TW_FIELD(diaNumText);
    TW_OPERATION(initDiaNum);
}

void EHKnightGemController::initDiaNum(int num) {
    diaNum = num;
    const bool shown = num > kStarsBeforeDiamonds;
    diaImg->setActive(shown);
    // A star number of 7 shows 2.
    diaNumText->setText(shown ? std::to_string(num - kStarsBeforeDiamonds) : "");
}

}  // namespace tw
