/*
 * Tests buying through Purchaser against a local store: registration, prices, the subscription,
 * the five-star pack and the wait between daily adverts. A purchase has two stages: BuyProductID
 * says whether the request was taken, and the store's answer comes some frames later and decides
 * the grant. Registration therefore comes first, and frames are stepped before a result is
 * checked.
 */
#include <memory>

#include "data/rules_fixture.h"
#include "engine/scene/object.h"
#include "platform/purchase_store.h"
#include "shop/eh_purchase_panel.h"
#include "shop/purchaser.h"
#include "state/records/knights.h"

namespace tw {
namespace {

class PurchaserTest : public RulesTest {
protected:
    // The test keeps its own pointer to the store, so it can set delays and failures and read
    // counts while Purchaser uses the same object.
    PurchaserTest() : store(std::make_shared<LocalPurchaseStore>()) { provide<PurchaseStore>(store); }

    static Purchaser& purchaser() { return Purchaser::Instance(); }

    std::shared_ptr<LocalPurchaseStore> store;
};

TEST_F(PurchaserTest, PricesComeOnlyAfterTheOneRegistrationAndOnlyForKnownProducts) {
    const std::string& id = Purchaser::subscriptionId();
    EXPECT_EQ(purchaser().GetProductPrice(id), "");
    purchaser().InitializePurchasing();
    // The repeated call is deliberate: the store must still count one registration.
    purchaser().InitializePurchasing();
    EXPECT_EQ(store->initializations(), 1);
    EXPECT_EQ(purchaser().GetProductPrice(id), "US$4.99");
    EXPECT_EQ(purchaser().GetProductPrice("com.example.unknown"), "");
    EXPECT_FALSE(purchaser().BuyProductID("com.example.unknown"));
}

TEST_F(PurchaserTest, ASubscriptionIsGrantedOnceOnALaterFrameAndNotAtAllWhenTheStoreRefuses) {
    purchaser().InitializePurchasing();
    // The refusal arrives as the store's answer, so BuyProductID still returns true below and the
    // failure shows only after stepping.
    store->failPurchases = true;
    ASSERT_TRUE(purchaser().BuyProductID(Purchaser::subscriptionId()));
    step(3);
    EXPECT_FALSE(manager().GetSubscibeState());
    EXPECT_FALSE(purchaser().waiting());

    store->failPurchases = false;
    // Three frames are too few for a delay of 5, while the eight stepped in all are enough. The
    // second request in between is refused because the first is still open.
    store->delay = 5;
    ASSERT_TRUE(purchaser().BuyProductID(Purchaser::subscriptionId()));
    EXPECT_FALSE(purchaser().BuyProductID(Purchaser::subscriptionId())) << "a second tap buys nothing more";
    step(3);
    EXPECT_FALSE(manager().GetSubscibeState()) << "the store has not answered yet";
    step(5);
    EXPECT_TRUE(manager().GetSubscibeState());
    EXPECT_TRUE(settings().isSpeed3ModeEnabled());
}

TEST_F(PurchaserTest, APackThatComesWithNoStoreOnScreenIsGivenAllTheSame) {
    purchaser().InitializePurchasing();
    EXPECT_EQ(purchaser().GetProductPrice(Purchaser::star5Id()), "US$4.99");
    ASSERT_TRUE(purchaser().BuyProductID(Purchaser::star5Id()));
    // No shop panel has been loaded, so the knight and the day stamp must be granted without one.
    step(3);
    ASSERT_EQ(player().heroesOwned().size(), 1u);
    EXPECT_EQ(player().heroesOwned()[0]->lv(), 5);
    EXPECT_EQ(settings().lastBuyStar5Time(), BXDataManager::getMyCurrTime().dayStamp());
}

// The store is placed inactive and wakes only when first shown; filling it before then must work all the same.
TEST_F(PurchaserTest, TheStoreFillsItsPagesBeforeItWasEverShown) {
    Object& root = loadScene("<object name='Panels' anchor='fill'><shop.InPurchaseStore/></object>");
    EHPurchasePanel& panel = *root.find("Panels/InPurchaseStore")->get<EHPurchasePanel>();
    ASSERT_FALSE(panel.object().activeSelf());
    panel.initInPurchaseStore();
    // The test does not register the store itself, so this one registration was made by filling
    // the pages.
    EXPECT_EQ(store->initializations(), 1);
    EXPECT_TRUE(panel.pages[0]->activeSelf());
}

TEST_F(PurchaserTest, ADailyAdvertWaitsForItsCapAndTheEditionsCoolDown) {
    const std::string now = BXDataManager::getMyCurrTime().stamp();
    const std::string hourAgo = (BXDataManager::getMyCurrTime() - TimeSpan::fromMinutes(61)).stamp();
    const std::string minuteAgo = (BXDataManager::getMyCurrTime() - TimeSpan::fromMinutes(1)).stamp();
    // The cap is 20 views: 19 still allow another and 20 do not. An empty last time means no
    // earlier view. A wait of 4 turns away a view one minute old but accepts one 61 minutes old,
    // and a wait of 0 accepts even a view made just now.
    struct Case {
        int views;
        std::string last;
        int coolDown;
        bool ready;
    };
    for (const Case& c : {Case{0, "", 4, true}, Case{19, hourAgo, 4, true}, Case{20, hourAgo, 4, false},
                          Case{0, minuteAgo, 4, false}, Case{0, minuteAgo, 0, true}, Case{0, now, 0, true}}) {
        EXPECT_EQ(EHPurchasePanel::adRewardReady(c.views, 20, c.last, c.coolDown), c.ready)
            << c.views << " views, last " << c.last << ", wait " << c.coolDown;
    }
}

}  // namespace
}  // namespace tw
