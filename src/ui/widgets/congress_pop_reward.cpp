/*
 * Puts two ready-made strings into the coin and diamond labels; the caller formats them, and both
 * references must be set before Init.
 */
#include "ui/widgets/congress_pop_reward.h"

#include "engine/scene/declare.h"
#include "engine/widgets/text.h"

namespace tw {

TW_COMPONENT(congressPopReward) {
    TW_FIELD(coin);
    TW_FIELD(diamonds);
}

void congressPopReward::Init(const std::string& coinText, const std::string& diamondText) {
    coin->setText(coinText);
    diamonds->setText(diamondText);
}

}  // namespace tw
