/*
 * Plays the rewarded-advert flow from the question box to the coin payment, with a local advert
 * network standing in for a real one. The fixture registers that network as the RewardedAds
 * service, so a test steers it directly while the controllers reach it through the services. An
 * advert is known by its ticket, and a reply to that ticket takes effect only as later frames are
 * stepped. Coins, the pause flag, the edition and the skip switch live in shared managers, so a
 * test that tries several cases sets what it depends on before each one.
 */
#include <memory>

#include "core/game_manager.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/text.h"
#include "platform/rewarded_ads.h"
#include "progression/results/game_success.h"
#include "services/ads/eh_ad_stand_in.h"
#include "services/ads/eh_ads_controller.h"
#include "services/ads/eh_ads_init.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

class AdsTest : public RulesTest {
protected:
    // The network must be registered before a test asks for an advert. The 1000 coins are the base
    // line for the sums below: a paid free coin of 50 shows as 1050.
    AdsTest() : ads(std::make_shared<LocalRewardedAds>()) {
        provide<RewardedAds>(ads);
        manager().SetCoin(Number(1000));
    }

    /// The free coin's question for 50 gold, answered; gives back the advert's ticket.
    int askForFreeCoin(bool confirm = true) {
        EHAdsController controller;
        controller.watchAdsForFreeCoin(Number(50));
        for (const Ref<WMPopoutController>& box : scenes().findAll<WMPopoutController>()) {
            // One test may ask several times, so a box from an earlier question can still be in
            // the scene. Skipping boxes that are busy keeps an old question from being answered
            // twice.
            if (box->_type != PopoutWindowAlertType::ConfrimOrCancel || box->_isDoingAction) continue;
            if (confirm) {
                box->ConfirmTapped();
            } else {
                box->CancelTapped();
            }
        }
        // Zero means that no advert opened, either because the answer was no or because the
        // network had none.
        return ads->showing();
    }

    std::shared_ptr<LocalRewardedAds> ads;
};

TEST_F(AdsTest, AFinishedAdvertPaysExactlyOnceOnALaterFrameWhateverTheNetworkSends) {
    // framesBeforePaid counts the frames that must pass with the coins unchanged; the payment
    // falls on the next one. With a delay of 30, the balance is still 1000 after 31 frames and
    // 1050 after the 32nd.
    struct Case {
        const char* what;
        int delay;
        int repliesToFinish;
        int framesBeforePaid;
    };
    for (const Case& c :
         {Case{"one reply", 0, 1, 1}, Case{"two replies in one frame", 0, 2, 1}, Case{"a late reply", 30, 1, 31}}) {
        SCOPED_TRACE(c.what);
        // The case before this one ended at 1050, so the balance is put back.
        manager().SetCoin(Number(1000));
        ads->delay = c.delay;
        const int ticket = askForFreeCoin();
        ASSERT_NE(ticket, 0);
        EXPECT_TRUE(BXGameManager::Instance().isGamePaused) << "the battle waits for the advert";
        // No frame is stepped between the replies, so two of them land in the same frame and must
        // still make one payment.
        for (int i = 0; i < c.repliesToFinish; ++i) ads->finish(ticket);
        step(c.framesBeforePaid);
        EXPECT_EQ(manager().GetCoin(), Number(1000)) << "nothing is paid in the frame of the reply";
        step();
        EXPECT_EQ(manager().GetCoin(), Number(1050));
        EXPECT_FALSE(BXGameManager::Instance().isGamePaused);
        // The ticket is already settled here. Three more frames give a wrong second payment time
        // to show.
        ads->finish(ticket);
        step(3);
        EXPECT_EQ(manager().GetCoin(), Number(1050)) << "a reply after payment pays nothing";
        EXPECT_FALSE(EHAdsInit::Instance().waiting());
    }
}

TEST_F(AdsTest, AnAbandonedOrFailedAdvertPaysNothingAndUnpausesTheBattle) {
    for (const AdOutcome outcome : {AdOutcome::Abandoned, AdOutcome::Failed}) {
        const int ticket = askForFreeCoin();
        ads->reply(ticket, outcome);
        // The first reply settles the ticket, so a success sent after it must not turn the failure
        // into a payment. The coins need no reset between the two outcomes, because neither pays.
        ads->finish(ticket);
        step(3);
        EXPECT_EQ(manager().GetCoin(), Number(1000));
        EXPECT_FALSE(BXGameManager::Instance().isGamePaused);
        EXPECT_FALSE(EHAdsInit::Instance().waiting());
    }
}

TEST_F(AdsTest, OneAdvertAtATimeAndNoneWhenTheNetworkHasNone) {
    const int first = askForFreeCoin();
    // The first advert is still open, so the second request is refused and not queued: only one
    // reward of 50 arrives, giving 1050.
    EXPECT_FALSE(EHAdsInit::Instance().request(AdsRewardType::FreeCoin, Number(50)));
    ads->finish(first);
    step(2);
    EXPECT_EQ(manager().GetCoin(), Number(1050));

    ads->ready = false;
    // The question is still confirmed here, so the zero comes from the network having no advert.
    EXPECT_EQ(askForFreeCoin(), 0);
    EXPECT_FALSE(BXGameManager::Instance().isGamePaused) << "a battle paused for no advert would stay paused";

    ads->ready = true;
    // The network is ready again, which leaves the cancelled question as the only reason for the
    // zero.
    EXPECT_EQ(askForFreeCoin(false), 0);
    EXPECT_FALSE(BXGameManager::Instance().isGamePaused) << "saying no unpauses the battle too";
}

// The partner edition has no rewarded adverts, whatever the network says; the switch that skips adverts counts them
// ready elsewhere.
TEST_F(AdsTest, ReadinessFollowsTheEdition) {
    // The first three fields are set up and the last is the expected answer. On IOS the switch
    // makes up for a network without adverts, while ORLISK stays not ready even with both the
    // network and the switch on.
    struct Case {
        ChannelType edition;
        bool networkReady;
        bool skipSwitch;
        bool ready;
    };
    BXGameManager& game = BXGameManager::Instance();
    for (const Case& c :
         {Case{ChannelType::GP, true, false, true}, Case{ChannelType::GP, false, false, false},
          Case{ChannelType::IOS, false, true, true}, Case{ChannelType::ADSONLY, true, false, true},
          Case{ChannelType::ORLISK, true, false, false}, Case{ChannelType::ORLISK, true, true, false}}) {
        SCOPED_TRACE(enumName(c.edition));
        game.channelType = c.edition;
        game.DEBUG_SKIP_ADS_AND_PAY = c.skipSwitch;
        ads->ready = c.networkReady;
        EXPECT_EQ(EHAdsInit::rewardedReady(), c.ready);
    }
    // With the switch off and the network ready, the edition alone explains the refusal that
    // follows; the same request goes through once the edition is GP.
    game.DEBUG_SKIP_ADS_AND_PAY = false;
    ads->ready = true;
    game.channelType = ChannelType::ORLISK;
    EXPECT_FALSE(EHAdsInit::Instance().request(AdsRewardType::GoodsRefresh));
    EXPECT_EQ(ads->showing(), 0);
    EXPECT_FALSE(EHAdsInit::Instance().waiting());
    game.channelType = ChannelType::GP;
    EXPECT_TRUE(EHAdsInit::Instance().request(AdsRewardType::GoodsRefresh));
}

TEST_F(AdsTest, TheStandInScreenPaysOnlyAfterItsCountdownAndNothingWhenClosed) {
    // The ticket is not kept, because in this test the screen's own buttons answer the advert.
    askForFreeCoin();
    Ref<EHAdStandIn> screen = scenes().findFirst<EHAdStandIn>();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->finishBtn->activeSelf());
    // The handler is called directly, past the hidden button, so the handler itself has to hold
    // back the reward during the countdown.
    screen->finishBtnTapped();
    step(2);
    EXPECT_EQ(manager().GetCoin(), Number(1000)) << "the reward waits for the countdown";
    // The extra tenth of a second puts the check clearly beyond the end of the countdown.
    stepSeconds(EHAdStandIn::kSeconds + 0.1f);
    EXPECT_TRUE(screen->finishBtn->activeSelf());
    screen->finishBtnTapped();
    step(2);
    EXPECT_EQ(manager().GetCoin(), Number(1050));
    // The Ref turns false once its object is gone, so this shows that the finished screen was
    // removed.
    EXPECT_FALSE(screen);

    askForFreeCoin();
    scenes().findFirst<EHAdStandIn>()->abandonBtnTapped();
    step(2);
    EXPECT_EQ(manager().GetCoin(), Number(1050));
    EXPECT_FALSE(EHAdsInit::Instance().waiting());
}

TEST_F(AdsTest, FiveTimesTheGoldGoesToTheResultPanelThatIsShowing) {
    Object& root = loadScene("<object name='Panels' anchor='fill'><progression.GameFailLayer/></object>");
    const Ref<BXGameSuccess> panel = root.find("Panels/GameFailLayer")->get<BXGameSuccess>();
    // The run starts from 1000 and the balance is then 1100, so the gold won in the run is 100.
    // Five times that is 500, and 1100 + 500 gives the 1600 expected at the end.
    BXGameManager::Instance().prepareRun(GameType::Hut, 1, Number(1000));
    manager().SetCoin(Number(1100));
    settings().first_time_fail_game(1);
    // The controller is handed no panel, so this one has to be active before the advert is asked
    // for.
    panel->object().setActive(true);
    panel->initGameSuccessPanel(goldGotInRun());
    EHAdsController controller;
    controller.watchAdsForDoublebattleCoin();
    ads->finish(ads->showing());
    step(2);
    EXPECT_EQ(manager().GetCoin(), Number(1600));
    EXPECT_EQ(settings().doubleCoinTimes(), 1);
}

}  // namespace
}  // namespace tw
