/*
 * Checks when the rating question is due, which role reports reach the host, what a won level
 * sends to analytics, and how the shared advert button takes tickets, gems or gold. The host and
 * analytics services record what they are given, and the tests read those records back. The button
 * tests load a small scene and tap the handlers directly, counting onSuccess to see that a payment
 * went through. Player records and balances carry over from step to step within a test, so the
 * order of the steps matters.
 */
#include <memory>

#include "core/game_manager.h"
#include "data/rules_fixture.h"
#include "engine/widgets/text.h"
#include "platform/analytics.h"
#include "platform/host_activity.h"
#include "platform/rewarded_ads.h"
#include "services/ads/eh_common_ads_btn.h"
#include "services/analytics/af_helper.h"
#include "services/online/eh_rate_controller.h"
#include "services/online/eh_submit_controller.h"

namespace tw {
namespace {

using OnlineTest = RulesTest;

TEST_F(OnlineTest, TheRatingIsAskedOnEvenResultsUpToTheTenthUntilRated) {
    // The loop runs past ten so that the limit is tested apart from the even rule: 10 asks, 11
    // fails for being odd, and 12 is even but too late.
    for (int times = 1; times <= 12; ++times) {
        EXPECT_EQ(EHRateController::shouldAsk(times, false, false), times % 2 == 0 && times <= 10) << times;
        // Either flag is enough on its own to stop the question, even at an even count such as 4.
        EXPECT_FALSE(EHRateController::shouldAsk(times, true, false)) << times;
        EXPECT_FALSE(EHRateController::shouldAsk(times, false, true)) << times;
    }
}

TEST_F(OnlineTest, RoleReportsReachTheHostOnlyInThePartnerEditionWithAnAccountAndAName) {
    auto host = std::make_shared<HostActivity>();
    provide<HostActivity>(host);
    BXGameManager& game = BXGameManager::Instance();
    player().kingdomName("Tarnwick");
    player().KTAccount("a_1");

    // The name and the account are both set, so the edition is the only thing that keeps this
    // report from the host.
    game.channelType = ChannelType::GP;
    EHSubmitController::createRoleSubmit();
    EXPECT_FALSE(player().roleCreateUnixTime().empty()) << "the creation time is stamped in every edition";
    EXPECT_TRUE(host->calls().empty());

    game.channelType = ChannelType::ORLISK;
    // Now the edition is right and the name is set, which leaves the empty account as the reason
    // for the silence.
    player().KTAccount("");
    EHSubmitController::enterGameSubmit();
    EXPECT_TRUE(host->calls().empty());

    player().KTAccount("a_1");
    // With the stamp cleared, the report has to make a new one before it builds its arguments. The
    // expected list reads the stamp after the call, so the value sent must equal the value stored.
    player().roleCreateUnixTime("");
    EHSubmitController::enterGameSubmit();
    // This stops the test before calls()[0] would read an empty list. A size of one also shows
    // that the two blocked reports were dropped, not kept for later.
    ASSERT_EQ(host->calls().size(), 1u);
    EXPECT_EQ(host->calls()[0].method, "enterGameSubmit");
    const std::vector<std::string> expected{"0", "a_1", "Tarnwick", player().roleCreateUnixTime()};
    EXPECT_EQ(host->calls()[0].arguments, expected);
    EXPECT_FALSE(player().roleCreateUnixTime().empty()) << "an empty creation time is stamped first";
}

TEST_F(OnlineTest, AWonLevelSendsItsStartAndItsOwnEvent) {
    AFHelper::trackLevel(12);
    const Analytics& analytics = service<Analytics>();
    EXPECT_EQ(analytics.levelsStarted(), std::vector<std::string>{"12"});
    // The level number is part of the event name as well as its value, so level 12 is counted
    // under its own event.
    EXPECT_EQ(analytics.count("level12", "12"), 1);
}

class CommonAdsBtnTest : public RulesTest {
protected:
    CommonAdsBtnTest() : ads(std::make_shared<LocalRewardedAds>()) {
        provide<RewardedAds>(ads);
        // The child names mirror the widget fields that the tests read, such as ticketBtn and
        // goldPriceText. The onSuccess action in the markup sits beside the listener that a test
        // adds later.
        Object& root = loadScene(R"xml(<object name="Panel" anchor="fill"><object name="Upgrade">
            <EHCommonAdsBtn onSuccess="Panel:setActive(true)"/>
            <object name="ticketBtn"/><text name="ticketText"/><object name="adsBtn"/><object name="gemBtn"/>
            <text name="gemPriceText"/><object name="goldBtn"/><text name="goldPriceText"/></object></object>)xml");
        button = root.find("Panel/Upgrade")->get<EHCommonAdsBtn>();
    }

    std::shared_ptr<LocalRewardedAds> ads;
    Ref<EHCommonAdsBtn> button;
};

TEST_F(CommonAdsBtnTest, ATicketComesFirstThenAnAdvertThenGems) {
    // Exactly one of the three buttons is expected in each row. Two tickets hide a ready advert,
    // and gems appear only when there is neither a ticket nor an advert.
    struct Case {
        int tickets;
        bool adReady;
        bool ticket, ad, gem;
    };
    for (const Case& c :
         {Case{2, true, true, false, false}, Case{0, true, false, true, false}, Case{0, false, false, false, true}}) {
        player().AdsTicketNum(c.tickets);
        ads->ready = c.adReady;
        // The choice is worked out when this is called, so it has to run again after the tickets
        // or the network change.
        button->initAdsBtn();
        EXPECT_EQ(button->ticketBtn->activeSelf(), c.ticket) << c.tickets << c.adReady;
        EXPECT_EQ(button->adsBtn->activeSelf(), c.ad) << c.tickets << c.adReady;
        EXPECT_EQ(button->gemBtn->activeSelf(), c.gem) << c.tickets << c.adReady;
    }
    EXPECT_EQ(EHCommonAdsBtn::goldUpgradePrice(1), Number(2000));
    EXPECT_EQ(EHCommonAdsBtn::goldUpgradePrice(3), Number(50000));
}

TEST_F(CommonAdsBtnTest, EachPaymentPaysOnceAndTooLittlePaysNothing) {
    int successes = 0;
    // The listener holds a reference to a local counter, so the button must not fire it after the
    // test body ends.
    button->onSuccess.add(*button, [&successes] { ++successes; });
    player().AdsTicketNum(1);
    button->ticketBtnTapped();
    // The only ticket is already spent, so this tap must neither take the count below zero nor
    // report a success.
    button->ticketBtnTapped();
    EXPECT_EQ(player().AdsTicketNum(), 0);
    EXPECT_EQ(successes, 1);

    // ChangeGem takes a difference, so the current balance is subtracted first. Whatever the
    // player held, this leaves one gem less than the price.
    manager().ChangeGem(-manager().GetGem() + EHCommonAdsBtn::kGemPrice - 1);
    button->gemBtnTapped();
    EXPECT_EQ(manager().GetGem(), EHCommonAdsBtn::kGemPrice - 1);
    EXPECT_EQ(successes, 1);
    // One more gem makes the balance equal to the price, which is enough and leaves zero.
    manager().ChangeGem(1);
    button->gemBtnTapped();
    EXPECT_EQ(manager().GetGem(), 0);
    EXPECT_EQ(successes, 2);

    // This sets the price that the gold button charges: at 2 it is 10000, so 9999 is refused
    // untouched and 10000 is taken in full.
    button->refreshGoldUpgradePrice(2);
    EXPECT_EQ(button->goldPriceText->text(), " " + Number(10000).ToString());
    manager().SetCoin(Number(9999));
    button->goldBtnTapped();
    EXPECT_EQ(manager().GetCoin(), Number(9999));
    manager().SetCoin(Number(10000));
    button->goldBtnTapped();
    EXPECT_EQ(manager().GetCoin(), Number(0));
    EXPECT_EQ(successes, 3);
}

}  // namespace
}  // namespace tw
