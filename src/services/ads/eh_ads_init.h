#pragma once

#include <vector>

#include "core/enums.h"
#include "core/number.h"
#include "core/persistent_singleton.h"

namespace tw {

class RewardedAds;

/// The ad module: it asks the ad network for an advert, remembers what each one pays for, and once a frame pays every
/// advert that was watched to the end, exactly once, to whatever is showing then. An advert left early or not shown
/// pays nothing. It lives across scenes, as the network's answer can outlast the scene that asked.
class EHAdsInit : public PersistentSingleton<EHAdsInit> {
public:
    /// The stand-in screen that the local network shows.
    static constexpr char kStandInTemplate[] = "Ads/AdStandIn";

    /// Whether a rewarded advert can be shown: never in the partner edition; always under the switch that skips
    /// adverts; else when the network has one.
    static bool rewardedReady();
    /// Asks for an advert that pays `type` (and `reward`, where the purpose has an amount). False, and nothing asked,
    /// when no advert is ready or one is on show already.
    bool request(AdsRewardType type, Number reward = {});
    /// An advert is on show, or its answer has not come yet.
    bool waiting() const { return !_watches.empty(); }

    // The rewards, by purpose.

    /// Five times the run's gold, on the result panel that is showing.
    void doubleCoin();
    void revive();
    void refreshKnights();
    /// The tavern's ad knight.
    void hireKnight();
    /// A day's energy for the diamond knights' streak.
    void diamondEnergy();
    void battleSpeed();
    void freeCoin(const Number& coins);
    void upgradeEquip();
    /// New goods in the goods store.
    void refreshGoods();
    /// A free piece of equipment from the goods store.
    void randomEquip();
    /// The store's daily adverts: a few gems, a purse of gold.
    void storeGems(const Number& gems);
    void storeCoins(const Number& coins);

private:
    struct Watch {
        int ticket = 0;
        AdsRewardType type = AdsRewardType::None;
        Number reward;
    };

    void update() override;
    void pay(const Watch& watch);
    /// What an advert that paid nothing still has to undo.
    void unpaid(const Watch& watch, bool failed);
    RewardedAds& network();
    void refreshStore();

    std::vector<Watch> _watches;
};

}  // namespace tw
