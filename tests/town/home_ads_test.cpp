/*
 * Checks the home's two advert buttons, the newbie gift and the subscriber's benefits. The first
 * test calls the readiness rule directly with a table of views and stamps. The others load the
 * real home scene, change the player's record or settings, and step time to see what the buttons
 * show. All of them measure from one fixed instant, which the fixture also puts on the clock, so
 * stamps and countdowns agree to the second.
 */
#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "core/time/time_manager.h"
#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "goals/red_dots.h"
#include "platform/clock.h"
#include "town/home/ad_buttons.h"
#include "town/home/bx_home_scene.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

using home_ads::AdButton;
using home_ads::evaluate;

const DateTime kNow(2027, 3, 1, 10, 0, 0);

// A negative argument gives a stamp ahead of now: minutesAgo(-10) is 10:10:00, as after a clock
// was set back.
std::string minutesAgo(double minutes) {
    return (kNow - TimeSpan::fromMinutes(minutes)).stamp();
}

TEST(HomeAdButtons, ReadinessAndCountdownByEdition) {
    struct Case {
        const char* what;
        AdButton button;
        ChannelType edition;
        int views;
        std::string lastView;
        bool ready;
        // Seconds left to wait, or -1 where no wait is running, which includes a button shut by
        // its daily cap alone.
        float remaining;
    };
    // The waits follow from the numbers: 3.5 minutes is 210 s, so 30 s left means a gem wait of
    // 240 s, and at exactly 4 minutes the button is ready. A stamp 10 minutes ahead adds its 600 s
    // to the edition's wait: 0 + 600 for OFFICIAL, 7200 + 600 = 7800 for ORLISK.
    const Case cases[] = {
        {"gem ad 3.5 min ago", home_ads::kGemButton, ChannelType::GP, 0, minutesAgo(3.5), false, 30},
        {"gem ad 4 min ago", home_ads::kGemButton, ChannelType::GP, 0, minutesAgo(4), true, -1},
        {"coin ad 1 h 1 min ago", home_ads::kCoinButton, ChannelType::GP, 0, minutesAgo(61), true, -1},
        {"never viewed", home_ads::kGemButton, ChannelType::IOS, 0, "", true, -1},
        {"other editions right after a view", home_ads::kGemButton, ChannelType::OFFICIAL, 0, minutesAgo(0), true, -1},
        {"a view 10 min ahead", home_ads::kCoinButton, ChannelType::OFFICIAL, 0, minutesAgo(-10), false, 600},
        {"partner edition, 10 min ahead", home_ads::kGemButton, ChannelType::ORLISK, 0, minutesAgo(-10), false, 7800},
        {"a damaged stamp reads as never", home_ads::kGemButton, ChannelType::GP, 0, "20xx", true, -1},
        {"20 gem views", home_ads::kGemButton, ChannelType::OFFICIAL, 20, minutesAgo(90), false, -1},
        {"29 coin views", home_ads::kCoinButton, ChannelType::OFFICIAL, 29, minutesAgo(90), true, -1},
        {"30 coin views", home_ads::kCoinButton, ChannelType::OFFICIAL, 30, minutesAgo(90), false, -1},
    };
    for (const Case& c : cases) {
        const home_ads::AdButtonState state = evaluate(c.button, c.edition, c.views, c.lastView, kNow);
        EXPECT_EQ(state.ready, c.ready) << c.what;
        EXPECT_FLOAT_EQ(state.remaining, c.remaining) << c.what;
        // The cap is reached at equality, so 29 coin views of 30 still leave the button ready.
        EXPECT_EQ(state.capped, c.views >= c.button.dailyCap) << c.what;
    }
    // 3725.9 s is 1 h, 2 min and 5.9 s; the fraction is dropped, not rounded, and a negative time
    // reads as zero.
    EXPECT_EQ(home_ads::countdownText(3725.9f), "01:02:05");
    EXPECT_EQ(home_ads::countdownText(30), "00:00:30");
    EXPECT_EQ(home_ads::countdownText(-2), "00:00:00");
}

class HomeAds : public RulesTest {
protected:
    HomeAds() {
        settleLoader();
        service<Clock>().set(kNow);
        // GP has a wait after a view, whereas OFFICIAL is ready at once and would leave no
        // countdown to watch.
        BXGameManager::Instance().channelType = ChannelType::GP;
        EHTimeManager::Instance().flag = true;
    }
    ~HomeAds() override { settleLoader(); }

    BXHomeScene& enter() {
        scenes().loadNow("HomeScene");
        step();
        return *BXHomeScene::Instance();
    }

    // Returns a list of its own, so confirming boxes while walking it does not change what is
    // walked.
    static std::vector<Ref<WMPopoutController>> boxes() { return scenes().findAll<WMPopoutController>(); }
};

TEST_F(HomeAds, AButtonCountsDownAndOpensItselfWhenItsTimeIsUp) {
    settings().watchVideoFor5Gem(minutesAgo(3.5));
    BXHomeScene& home = enter();
    EXPECT_FALSE(home.watchAdsBtn->interactable);
    EXPECT_TRUE(home.watchAdsCoinBtn->interactable);
    stepSeconds(10);
    // 30 s were left on entering. The frame run by enter() and these 10 s leave just under 20,
    // which shows as 19.
    EXPECT_EQ(home.watchAdsCDTimeText->text(), "00:00:19");
    stepSeconds(21);
    EXPECT_TRUE(home.watchAdsBtn->interactable);
    EXPECT_EQ(home.watchAdsCDTimeText->text(), "");
    EXPECT_LE(home.remainT, 0);

    // The day's cap shuts the button whatever the cool-down, until the daily reset.
    player().watchVideoFor5GemLimit(20);
    // No frame runs after the count changes, so this call must itself shut the button.
    EXPECT_FALSE(home.checkWatchVideoBtn());
    EXPECT_FALSE(home.watchAdsBtn->interactable);
    // Five seconds into the next date, one frame must be enough to clear the count and open the
    // button.
    service<Clock>().set(DateTime(2027, 3, 2, 0, 0, 5));
    step();
    EXPECT_EQ(player().watchVideoFor5GemLimit(), 0);
    EXPECT_TRUE(home.watchAdsBtn->interactable);
}

TEST_F(HomeAds, ACapReachedDuringTheCountdownKeepsTheButtonShut) {
    settings().watchVideoForConinGem10(minutesAgo(1.5));
    // One view below the coin cap of 30, so only the countdown shuts the button at first.
    player().watchVideoFor5ConicLimit(29);
    BXHomeScene& home = enter();
    EXPECT_FALSE(home.watchAdsCoinBtn->interactable);
    // The store's coin advert takes the day's last view meanwhile.
    player().watchVideoFor5ConicLimit(30);
    // The wait runs out here, and the count must be read again at that moment rather than
    // remembered from the start of the countdown.
    stepSeconds(31);
    EXPECT_FALSE(home.watchAdsCoinBtn->interactable);
    EXPECT_EQ(home.watchAdsCoinCDTimeText->text(), "");
}

TEST_F(HomeAds, TheNewbieGiftPaysOnceAndOnlyPastLevelFive) {
    BXHomeScene& home = enter();
    EXPECT_TRUE(home.freeNoviceBtn->activeSelf());
    const int gems = player().gem();
    // Level 4 does not keep the box from opening; the refusal comes on confirming.
    player().maxPassLevel(4);
    home.OpenNovicePackGift();
    ASSERT_EQ(boxes().size(), 1u);
    boxes().front()->ConfirmTapped();
    stepSeconds(1);
    // The box comes back with a toast, and nothing is paid.
    int questions = 0;
    bool toasted = false;
    // The question and the toast are both popouts, so they are told apart by a visible confirm
    // button and by the message text.
    for (const Ref<WMPopoutController>& box : boxes()) {
        questions += box->confirmButton && box->confirmButton->object().activeInHierarchy() ? 1 : 0;
        toasted |= box->messageText && box->messageText->text() == T("Low_maxpasslevel", 5);
    }
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(toasted);
    EXPECT_EQ(player().gem(), gems);
    EXPECT_FALSE(player().FreeNoviceGiftGet());

    // Raised while the question is still open: the level is judged at the tap, and 5 itself is
    // enough.
    player().maxPassLevel(5);
    for (const Ref<WMPopoutController>& box : boxes())
        if (box->confirmButton) box->ConfirmTapped();
    step();
    EXPECT_TRUE(player().FreeNoviceGiftGet());
    EXPECT_EQ(player().gem(), gems + 100);
    EXPECT_EQ(player().n_coin(), "51000");
    EXPECT_FALSE(home.freeNoviceBtn->activeSelf());
}

// The gift's button wears a red dot exactly while a tap would pay.
TEST_F(HomeAds, TheNewbieGiftIsMarkedWhileItWouldPay) {
    struct Case {
        int maxPassLevel;
        bool taken, marked;
    };
    BXHomeScene& home = enter();
    const Ref<Object> dot = home.freeNoviceBtn->find("RedDot");
    ASSERT_TRUE(dot);
    for (const Case& c : {Case{4, false, false}, Case{5, false, true}, Case{30, false, true}, Case{30, true, false}}) {
        player().maxPassLevel(c.maxPassLevel);
        player().FreeNoviceGiftGet(c.taken);
        // The dot found above is kept for all cases, so a redraw has to switch that same object on
        // and off.
        home.RefreshState();
        EXPECT_EQ(dot->activeSelf(), c.marked) << c.maxPassLevel << (c.taken ? " taken" : "");
    }
}

TEST_F(HomeAds, ASubscriberGetsTheBadgeAndOneRewardADay) {
    manager().SetSubscibeState(true);
    manager().saveSubscribeBuyTime();
    // Read before entering, because opening the home is what pays the day's 30 gems.
    const int gems = player().gem();
    BXHomeScene& home = enter();
    EXPECT_TRUE(home.VIP_FLAG->activeSelf());
    EXPECT_TRUE(settings().isSpeed3ModeEnabled());
    EXPECT_FLOAT_EQ(BXGameManager::Instance().goldRate, 2);
    EXPECT_EQ(player().gem(), gems + 30);
    // Further redraws on the same day must not pay again.
    home.RefreshState();
    home.refreshUserSubscribeState();
    EXPECT_EQ(player().gem(), gems + 30);

    // A lapsed subscription takes the badge, the third speed and the double gold away.
    manager().SetSubscibeState(false);
    home.checkUserSubscribeState();
    EXPECT_FALSE(home.VIP_FLAG->activeSelf());
    EXPECT_FALSE(settings().isSpeed3ModeEnabled());
    EXPECT_FLOAT_EQ(BXGameManager::Instance().goldRate, 1);
}

}  // namespace
}  // namespace tw
