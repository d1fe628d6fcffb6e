#include "platform/rewarded_ads.h"

namespace tw {

std::shared_ptr<RewardedAds> RewardedAds::makeDefault() {
    return std::make_shared<LocalRewardedAds>();
}

int LocalRewardedAds::show() {
    _showing = ++_lastTicket;
    return _showing;
}

void LocalRewardedAds::reply(int ticket, AdOutcome outcome) {
    if (ticket == _showing) _showing = 0;
    // A reply made during a frame is never collected in that same frame.
    _pending.post({ticket, outcome}, delay + 1);
}

std::vector<AdReply> LocalRewardedAds::takeReplies() {
    return _pending.takeDue();
}

}  // namespace tw
