/*
 * Runs every listed pay-out twice, once with the time manager's flag off and once with it on. A
 * table of places supplies two steps for each: one that makes the pay-out due and one that taps
 * its button. The untrusted run demands an unchanged save and a box that says why; the trusted run
 * demands some visible effect and no such box. Two further tests cover rewards that come without a
 * tap and the edition whose store adverts do not refuse. The flag, the channel, the save and the
 * scene are shared by all places of a run, so each pass cleans up after itself.
 */
#include <functional>

#include "core/game_manager.h"
#include "core/time/time_manager.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/text.h"
#include "goals/eh_sign_up_panel.h"
#include "items/store/eh_store_panel.h"
#include "knights/hire/eh_hire_panel.h"
#include "knights/hire/eh_hire_ten_dia_knights.h"
#include "platform/clock.h"
#include "services/ads/eh_ad_stand_in.h"
#include "services/ads/eh_ads_controller.h"
#include "services/ads/eh_ads_init.h"
#include "shop/eh_purchase_panel.h"
#include "shop/purchaser.h"
#include "state/records/knights.h"
#include "town/home/bx_home_scene.h"
#include "town/jobs/eh_jobs_panel.h"
#include "town/rides/eh_single_ride.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

/// Every timed pay-out of the home scene, ready to pay, tapped while the device's clock is or is not trusted.
class ClockTrust : public RulesTest {
protected:
    ClockTrust() {
        // The clock is set before the scene loads, so that everything which reads the time while
        // loading sees this date.
        service<Clock>().set(DateTime(2026, 12, 29, 10, 0, 0));
        // The store adverts refuse an untrusted clock on this channel but not on OFFICIAL, as the
        // last test shows.
        BXGameManager::Instance().channelType = ChannelType::GP;
        scenes().loadNow("HomeScene");
        step();
        player().league()->maxKnightNum(40);
        player().n_coin("50000000");
    }
    ~ClockTrust() override {
        // Both values live in singletons that outlast the fixture, so a test that fails halfway
        // must not leave them changed for the next one.
        EHTimeManager::Instance().flag = true;
        BXGameManager::Instance().channelType = ChannelType::GP;
        settleLoader();
    }

    template <class T>
    static T& find() {
        // Dereferenced without a check: the home scene must be loaded and must hold a T.
        return *scenes().findFirst<T>(Search::All);
    }
    static std::string yesterday() { return (BXDataManager::getMyCurrTime() - TimeSpan::fromDays(1)).dayStamp(); }

    /// Whether a box says the clock does not match; every box is closed after.
    static bool mismatchShown() {
        // Closing the boxes is part of the job, so a second call reports only what was opened
        // since. Callers also use it just to clear the screen.
        bool shown = false;
        for (const Ref<WMPopoutController>& box : scenes().findAll<WMPopoutController>()) {
            shown = shown || (box->messageText && box->messageText->text() == BXGameManager::T("MatchTime"));
            box->object().destroy();
        }
        return shown;
    }

    // The two steps are kept apart because the clock is still trusted during ready and may lose
    // that trust before tap.
    struct Place {
        const char* name;
        /// Makes the place ready to pay.
        std::function<void()> ready;
        std::function<void()> tap;
    };

    static void openStore() {
        find<EHPurchasePanel>().object().setActive(true);
        find<EHPurchasePanel>().initInPurchaseStore();
    }

    static std::vector<Place> places() {
        // Looks the card up on every call, so that tap gets the one present after ready has set up
        // the panel. The result is empty if no card has this type.
        const auto rideCard = [] {
            for (const Ref<EHSingleRide>& card : find<EHRidePanel>().rideItems)
                if (card->type == rides::RideType::ride3) return card;
            return Ref<EHSingleRide>();
        };
        return {
            {"subscription", openStore, [] { find<EHPurchasePanel>().buySubscribeBtnTapped(); }},
            {"five-star pack", openStore, [] { find<EHPurchasePanel>().buyStar5KnightBtnTapped(); }},
            {"gem advert", openStore, [] { find<EHPurchasePanel>().watchGemAdBtnTapped(); }},
            {"gold advert", openStore, [] { find<EHPurchasePanel>().watchCoinAdBtnTapped(); }},
            {"diamond knights advert", [] {}, [] { find<EHAdsController>().watchAdsForDiaKnights(); }},
            {"free tavern refresh", [] { settings().tut_hire(1); },
             [] { find<EHHirePanel>().freeRefreshKnightsBtnTapped(); }},
            {"diamond knights input",
             [] {
                 settings().allInputTimes(3);
                 // The last input lies a day back, so today's is still open.
                 settings().lastInputTime(yesterday());
             },
             [] { find<EHHireTenDiaKnights>().inputBtnTapped(); }},
            {"diamond knights free knight", [] { settings().allInputTimes(7); },
             [] { find<EHHireTenDiaKnights>().getFreeKnightBtnTapped(); }},
            {"sign-up day", [] { find<EHSignUpPanel>().initSignUpPanel(); },
             [] { find<EHSignUpPanel>().signUpBtnTapped(); }},
            {"sign-up seventh day",
             [] {
                 // Six days are signed and the last was yesterday, which makes the next tap the
                 // seventh.
                 settings().signUpTimes(6);
                 settings().lastSignUpTime(yesterday());
                 find<EHSignUpPanel>().initSignUpPanel();
             },
             [] { find<EHSignUpPanel>().signUpBtnTapped(); }},
            {"gold job",
             [] {
                 manager().addJobsUnlockLv(0);
                 // An hour of work has to lie behind the job for it to have something to collect.
                 // The panel is set up after the records are written, so it starts from them.
                 manager().setJobsStartTime(0, (BXDataManager::getMyCurrTime() - TimeSpan::fromHours(1)).stamp());
                 find<EHJobsPanel>().initJobsPanel();
             },
             [] { find<EHJobsPanel>().jobs[0]->collectBtnTapped(); }},
            {"ride",
             [rideCard] {
                 manager().setRideOwned(rides::RideType::ride3);
                 player().maxPassLevel(120);
                 player().newBestLevel(300);
                 find<EHRidePanel>().object().setActive(true);
                 find<EHRidePanel>().initRidePanel();
             },
             [rideCard] { rideCard()->useBtnTapped(); }},
        };
    }
};

TEST_F(ClockTrust, AnUntrustedClockPaysAndStoresNothingAndSaysWhy) {
    for (const Place& place : places()) {
        // Preparing writes to the save itself, so it comes before the flag is turned off and
        // before the snapshot is taken.
        place.ready();
        step();
        // Clears boxes left by the preparation, which would otherwise count as the answer to the
        // tap.
        mismatchShown();
        EHTimeManager::Instance().flag = false;
        const std::string before = GDEDataManager::GetSavedData();
        place.tap();
        step();
        // The whole save, compared as one: printing it would bury the place's name.
        EXPECT_TRUE(GDEDataManager::GetSavedData() == before) << place.name << " stored something";
        EXPECT_TRUE(mismatchShown()) << place.name;
        EXPECT_FALSE(Purchaser::Instance().waiting()) << place.name;
        EHTimeManager::Instance().flag = true;
    }
}

TEST_F(ClockTrust, ATrustedClockStillActs) {
    for (const Place& place : places()) {
        place.ready();
        step();
        mismatchShown();
        const std::string before = GDEDataManager::GetSavedData();
        const std::size_t boxes = scenes().findAll<WMPopoutController>().size();
        place.tap();
        step();
        // Places act in different ways: some store at once, some open a box and the adverts wait
        // to be watched. Any one of these is enough.
        const bool acted = GDEDataManager::GetSavedData() != before ||
                           scenes().findAll<WMPopoutController>().size() > boxes || EHAdsInit::Instance().waiting();
        EXPECT_TRUE(acted) << place.name;
        // Also closes the boxes this place opened, before the next place is made ready.
        EXPECT_FALSE(mismatchShown()) << place.name;
        // An advert left unwatched lets the next one be asked for.
        for (const Ref<EHAdStandIn>& advert : scenes().findAll<EHAdStandIn>(Search::All)) advert->abandonBtnTapped();
        step(2);
        settleLoader();
    }
}

TEST_F(ClockTrust, TheGoodsStoreAndTheSubscriberRewardWaitForATrustedClock) {
    EHStorePanel& goods = find<EHStorePanel>();
    goods.object().setActive(true);
    goods.initStorePanel();
    EHTimeManager::Instance().flag = false;
    step();
    EXPECT_NE(settings().goodsRefreshTime(), BXDataManager::getMyCurrTime().dayStamp());
    EHTimeManager::Instance().flag = true;
    // The open panel must catch up by itself on the next update; nobody opens it again once the
    // clock is trusted.
    step();
    EXPECT_EQ(settings().goodsRefreshTime(), BXDataManager::getMyCurrTime().dayStamp());

    manager().SetSubscibeState(true);
    manager().saveSubscribeBuyTime();
    const int gems = manager().GetGem();
    EHTimeManager::Instance().flag = false;
    // The refused check must not use up the reward: the same call pays once the flag is back.
    find<BXHomeScene>().checkUserSubscribeState();
    EXPECT_EQ(manager().GetGem(), gems);
    EHTimeManager::Instance().flag = true;
    find<BXHomeScene>().checkUserSubscribeState();
    EXPECT_GT(manager().GetGem(), gems);
}

TEST_F(ClockTrust, OnlyThePlatformEditionRefusesTheStoreAdverts) {
    // The channel is switched before the store opens, so the panel is set up for this edition as
    // well.
    BXGameManager::Instance().channelType = ChannelType::OFFICIAL;
    openStore();
    EHPurchasePanel& store = find<EHPurchasePanel>();
    EHTimeManager::Instance().flag = false;
    store.watchGemAdBtnTapped();
    store.watchCoinAdBtnTapped();
    step();
    EXPECT_FALSE(mismatchShown());
}

}  // namespace
}  // namespace tw
