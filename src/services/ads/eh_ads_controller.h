#pragma once

#include "core/number.h"
#include "engine/scene/component.h"

namespace tw {

/// The ad buttons of a scene: each one names what its advert pays for and asks the ad module to show one. The gates
/// that some purposes have (a trusted clock, a free roster place, a daily cap) are tested here, before any advert.
class EHAdsController : public Component {
public:
    /// Ad hires a day, and the seconds between two.
    static constexpr int kAdsHiresADay = 5;
    static constexpr int kAdsHireCoolDown = 300;

    void watchAdsForDoublebattleCoin();
    void watchAdsForRevive();
    void watchAdsForKnightsRefresh();
    void watchAdsForDiaKnights();
    void watchAdsForHire();
    void watchAdsForBattleSpeed();
    /// The free coin's offer: `coins` for an advert. The battle is paused until the advert ends, paid or not.
    void watchAdsForFreeCoin(Number coins);
    /// The forge result's upgrade for an advert.
    void watchAdsForUpgradeEquip();
};

}  // namespace tw
