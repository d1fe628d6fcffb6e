#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tw {

/// Asks for a rating on the 2nd, 4th ... 10th result panel until the player has rated.
class EHRateController : public Component {
public:
    static constexpr int kLastAskingResult = 10;

    /// Where the rate button sends the player; nothing opens while it is empty.
    std::string rateLink;

    static bool shouldAsk(int battleTimes, bool rated, bool officialEdition);

    void checkIfShowRate();
    void rateBtnTapped();
    void closeBtnTapped();
};

}  // namespace tw
