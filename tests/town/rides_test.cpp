/*
 * Checks the ride arithmetic on exact figures, then drives ride cards in a loaded HomeScene by
 * calling their tap handlers directly. Two sets of cards share the same saved player state: store
 * cards spend elf stones to buy or upgrade a ride, and use cards spend coins to raise the passed
 * level. Tests seed ownership, levels and money first, then refresh a card or its panel before
 * reading its texts. Results are read back from the manager, the card's fields and the latest
 * popout message.
 */
#include "town/rides/eh_single_ride.h"

#include "core/flow/countdown.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "progression/prestige/eh_elf_store_panel.h"
#include "state/records/items.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

using Ride = rides::RideType;

TEST(RideRules, PricesSkipsAndTheCapAtTheBestLevel) {
    const Number ride1(100000);
    const struct {
        int level;
        int price;
    } prices[] = {{1, 100010}, {2, 200021}, {3, 300034}, {9, 900154}, {10, 1000181}};
    // Every row fits base x level + level squared + 8 x level + 1. Level 9 gives 900000 + 81 + 72
    // + 1 = 900154. The base scales only the first term, so 300000 at level 1 still adds just 10.
    for (const auto& c : prices) EXPECT_EQ(rides::upLvPrice(ride1, c.level), Number(c.price)) << c.level;
    EXPECT_EQ(rides::upLvPrice(Number(300000), 1), Number(300010));

    // Each upgrade adds ten levels to the ride's base skip: 50 + 9 x 10 = 140.
    EXPECT_EQ(rides::skip(10, 0), 10);
    EXPECT_EQ(rides::skip(10, 9), 100);
    EXPECT_EQ(rides::skip(50, 9), 140);

    // A landing below the best level jumps at once: 120 + 50 = 170. Landing exactly on it, 290 +
    // 10 = 300, already asks, and so does starting at or above it.
    EXPECT_EQ(rides::useOutcome(120, 50, 300), rides::UseOutcome::Jump);
    EXPECT_EQ(rides::useOutcome(280, 30, 300), rides::UseOutcome::AskToCapAtBest);
    EXPECT_EQ(rides::useOutcome(290, 10, 300), rides::UseOutcome::AskToCapAtBest);
    EXPECT_EQ(rides::useOutcome(300, 10, 300), rides::UseOutcome::AskToCapAtBest);
    EXPECT_EQ(rides::useOutcome(310, 10, 300), rides::UseOutcome::AskToCapAtBest);
}

class Rides : public RulesTest {
protected:
    // Search::All is passed so that panels can be found before being shown. Only the ride panel is
    // activated; store cards are worked through their methods.
    Rides() {
        scenes().loadNow("HomeScene");
        step();
        store = scenes().findFirst<EHElfStorePanel>(Search::All);
        panel = scenes().findFirst<EHRidePanel>(Search::All);
        panel->object().setActive(true);
    }

    Ref<EHSingleRide> storeCard(Ride type) const {
        for (const Ref<EHSingleRide>& card : store->rideItems)
            if (card->type == type) return card;
        return {};
    }
    Ref<EHSingleRide> useCard(Ride type) const {
        for (const Ref<EHSingleRide>& card : panel->rideItems)
            if (card->type == type) return card;
        return {};
    }

    // upLv counts upgrades after the purchase, so 0 means owned but never upgraded.
    static void own(Ride type, int upLv) {
        manager().setRideOwned(type);
        for (int i = 0; i < upLv; ++i) manager().addRideLevel(type);
    }
    static void levels(int passed, int best) {
        player().maxPassLevel(passed);
        player().newBestLevel(best);
    }

    // The last popout with a message wins, in the order findAll returns them. With none, the
    // result is an empty string.
    std::string lastToast() const {
        std::string text;
        for (const Ref<WMPopoutController>& popout : scenes().findAll<WMPopoutController>())
            if (popout->messageText) text = popout->messageText->text();
        return text;
    }

    /// The question that is showing, answered.
    void answer(bool confirm) {
        step();
        const std::vector<Ref<WMPopoutController>> boxes = scenes().findAll<WMPopoutController>();
        // Walks from the back so the latest box is answered first. Popouts without a confirm
        // button, or with a hidden one, are passed over because they ask nothing.
        for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) {
            if (!(*box)->confirmButton || !(*box)->confirmButton->object().activeInHierarchy()) continue;
            if (confirm)
                (*box)->ConfirmTapped();
            else
                (*box)->CancelTapped();
            stepSeconds(0.5f);
            return;
        }
        // Records a failure without stopping the test, so later expectations still run.
        ADD_FAILURE() << "no box asks";
    }

    Ref<EHElfStorePanel> store;
    Ref<EHRidePanel> panel;
};

TEST_F(Rides, ABuyChargesTenMoreThanTheCardAndTheFirstUpgradeTheSame) {
    // Covers the 100000 on the card but not the 100010 that is charged.
    player().n_elfStone("100000");
    const Ref<EHSingleRide> card = storeCard(Ride::ride1);
    card->initRide();
    EXPECT_EQ(card->buyPriceText->text(), Number(100000).ToString());
    EXPECT_FALSE(card->buyBtnTapped());
    EXPECT_EQ(lastToast(), T("ElfStoneNotEnough"));
    // The record may not exist before a purchase, so it is tested before isOwned is called.
    EXPECT_FALSE(player().ride1() && player().ride1()->isOwned());

    // Exactly two charges of 100010: the purchase leaves 100010 and the first upgrade leaves 0.
    player().n_elfStone("200020");
    EXPECT_TRUE(card->buyBtnTapped());
    EXPECT_EQ(lastToast(), T("PurchaseSuccess"));
    EXPECT_TRUE(card->isSold);
    EXPECT_EQ(card->itemUpLv, 0);
    EXPECT_EQ(card->skipLevels(), 10);
    EXPECT_EQ(manager().getElfStoneNum(), Number(100010));

    EXPECT_TRUE(card->buyBtnTapped());
    EXPECT_EQ(lastToast(), T("UpgradeSuccess"));
    EXPECT_EQ(player().ride1()->upLv(), 1);
    EXPECT_EQ(card->skipLevels(), 20);
    EXPECT_EQ(manager().getElfStoneNum(), Number(0));
}

TEST_F(Rides, TheTopLevelShowsMaxAndSellsNothing) {
    // Nine upgrades reach the top level, where even ample elf stones buy nothing.
    own(Ride::ride2, 9);
    player().n_elfStone("100000000");
    const Ref<EHSingleRide> card = storeCard(Ride::ride2);
    card->initRide();
    EXPECT_EQ(card->buyPriceText->text(), T("MAX"));
    EXPECT_FALSE(card->buyBtnTapped());
    EXPECT_EQ(player().ride2()->upLv(), 9);
    EXPECT_EQ(manager().getElfStoneNum(), Number(100000000));
    // Owned rides survive the player's next purchase of the same key.
    EXPECT_EQ(card->skipLevels(), 120);
}

TEST_F(Rides, ARideJumpsAheadThenRests) {
    own(Ride::ride3, 0);
    levels(120, 300);
    player().n_coin("12000000");
    BXGameManager::Instance().gameType = GameType::Normal;
    panel->initRidePanel();
    EXPECT_EQ(panel->levelText->text(), T("C7PassLv1") + T("LABEL_COLON") + "121-130\n" + T("C7PassLv2") + "300");
    const Ref<EHSingleRide> card = useCard(Ride::ride3);
    EXPECT_EQ(card->passLvText->text(), T("C7PassLv6") + "50");

    card->useBtnTapped();
    // 120 + 50 = 170, and the use costs 5000000 of the 12000000 coins.
    EXPECT_EQ(manager().GetMaxPassLevel(), 170);
    EXPECT_EQ(manager().GetCoin(), Number(7000000));
    EXPECT_EQ(lastToast(), T("UseSuccess"));
    // Resting: the button is gone and a second use does nothing.
    EXPECT_TRUE(card->cdTrans->activeSelf());
    EXPECT_FALSE(card->passBtn->get<Button>()->interactable);
    // Calling the handler directly bypasses the disabled button, so this shows that the handler
    // itself refuses while the ride rests.
    card->useBtnTapped();
    EXPECT_EQ(manager().GetMaxPassLevel(), 170);
    EXPECT_EQ(manager().GetCoin(), Number(7000000));
}

TEST_F(Rides, ARidePastTheBestLevelStopsThereAndIsPaidEvenWithNothingToGain) {
    // Two upgrades give a skip of 10 + 2 x 10 = 30, and 280 + 30 = 310 passes the best level of
    // 300, so the card asks first.
    own(Ride::ride1, 2);
    levels(280, 300);
    player().n_coin("3000000");
    panel->initRidePanel();
    const Ref<EHSingleRide> card = useCard(Ride::ride1);
    card->useBtnTapped();
    answer(false);
    EXPECT_EQ(manager().GetMaxPassLevel(), 280);
    EXPECT_EQ(manager().GetCoin(), Number(3000000));

    card->useBtnTapped();
    answer(true);
    EXPECT_EQ(manager().GetMaxPassLevel(), 300);
    EXPECT_EQ(manager().GetCoin(), Number(2000000));

    // At the best level already: confirming still takes the coins and starts the rest, and the level stays.
    const Ref<EHSingleRide> other = useCard(Ride::ride2);
    // ride1 has just been used, yet ride2 can still go: each ride rests on its own.
    own(Ride::ride2, 0);
    other->initRideUse();
    other->useBtnTapped();
    answer(true);
    EXPECT_EQ(manager().GetMaxPassLevel(), 300);
    EXPECT_EQ(manager().GetCoin(), Number(0));
    EXPECT_GT(other->countDown->remainT, 0);
    EXPECT_EQ(lastToast(), T("UseSuccess"));
}

TEST_F(Rides, RefusalsChangeNothing) {
    // 100 + 10 = 110 stays below 300, so no question comes up and each refusal arrives as a
    // message.
    levels(100, 300);
    player().n_coin("100");
    panel->initRidePanel();
    const Ref<EHSingleRide> card = useCard(Ride::ride1);
    EXPECT_EQ(card->coinText->text(), T("C7PassLv7"));
    card->useBtnTapped();
    EXPECT_EQ(lastToast(), T("C7ForgeText9"));
    // The card is not refreshed here, yet the refusal changes from ownership to coins, so the tap
    // reads ownership afresh.
    own(Ride::ride1, 0);
    card->useBtnTapped();
    EXPECT_EQ(lastToast(), T("CoinsNotEnough"));
    EXPECT_EQ(manager().GetMaxPassLevel(), 100);
}

}  // namespace
}  // namespace tw
