/*
 * Checks the elf stone store from its price and effect rules up to its cards, tabs and detail
 * popup. The fixture puts the store and the popup in one small scene, gives the player 100,000
 * stones and draws the store. A purchase runs from a card's tap to the popup's buy button, and the
 * checks then read the stones, the player's records and the texts on the cards. Where a test
 * writes to the records directly, it draws the store or the card again before reading what they
 * show.
 */
#include <gmock/gmock.h>

#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/widgets/text.h"
#include "progression/prestige/eh_elf_store_panel.h"
#include "progression/prestige/prestige_rules.h"
#include "state/records/items.h"
#include "state/records/town.h"
#include "ui/panels/commit_guard.h"

namespace tw {
namespace {

using Tool = special_tools::ToolType;

TEST(RelicPrices, TheUpgradePriceGrowsWithTheLevelAndTheRarity) {
    const Number base(100);
    EXPECT_EQ(prestige::upgradePrice(base, 1, 3), Number(106));
    EXPECT_EQ(prestige::upgradePrice(base, 2, 3), Number(213));
    EXPECT_EQ(prestige::upgradePrice(base, 29, 3), Number(3858));
}

// The first purchase pays the whole value and a later one a tenth of it with the fraction dropped,
// so 25 gives 2. Over 29 upgrades a value of 20 becomes 20 + 29 * 2 = 78.
TEST(RelicEffects, AFirstPurchaseGivesTheValueAndEachUpgradeATenth) {
    const auto effect = prestige::parseRelicEffect("addHPPercentage:25");
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->name, "addHPPercentage");
    EXPECT_EQ(prestige::relicGain(25, true), 25);
    EXPECT_EQ(prestige::relicGain(25, false), 2);
    EXPECT_EQ(prestige::relicTotal(20, 29), 78);
    // Without a colon there is no effect at all, while an unreadable number still yields an
    // effect, worth 0.
    EXPECT_FALSE(prestige::parseRelicEffect("addHPPercentage"));
    EXPECT_EQ(prestige::parseRelicEffect("addHPPercentage:x")->value, 0);
}

/// The store with its detail popup; the player holds elf stones and the kingdom is at level 12.
class ElfStoreTest : public RulesTest {
protected:
    ElfStoreTest() {
        Object& root = loadScene(
            "<object name='Panels' anchor='fill'><progression.ElfStorePanel/><progression.ElfItemDetail/>"
            "</object>");
        store = root.find("Panels/ElfStorePanel")->get<EHElfStorePanel>();
        detail = root.find("Panels/ElfItemDetail")->get<EHElfItemDetail>();
        store->object().setActive(true);
        // 11 is the lowest stored value that opens the second tab, which the tool test needs.
        player().kingdomLv(11);
        manager().addElfStoneNum(Number(100000));
        // Drawn after the stones and the kingdom level are set, so that the cards start from these
        // values.
        store->initElfStorePanel();
        step();
    }

    EHSingleElfStoneItem& relic(int index) { return *store->elfstoneItems[static_cast<std::size_t>(index)]; }
    // Gives an empty reference when no card sells the type; callers use the result directly, so
    // the type must be one that toolItems holds.
    Ref<EHSingleSpecialTool> tool(Tool type) {
        for (const Ref<EHSingleSpecialTool>& card : store->toolItems)
            if (card->type == type) return card;
        return {};
    }
    /// A tap on the detail's buy button, and the short showing that follows.
    void buy() {
        detail->buyBtnTapped();
        // The wait outlasts kBoughtSeconds by a tenth of a second, so that a following buy() is
        // not refused as a double tap.
        stepSeconds(EHElfItemDetail::kBoughtSeconds + 0.1f);
    }
    Number stones() const { return manager().getElfStoneNum(); }

    Ref<EHElfStorePanel> store;
    Ref<EHElfItemDetail> detail;
};

TEST_F(ElfStoreTest, ARelicIsBoughtThenUpgradedAndItsBonusReachesTheKnights) {
    EHSingleElfStoneItem& acorn = relic(0);
    EXPECT_EQ(acorn.levelText->text(), T("C5_Collect3"));
    acorn.BtnTapped();
    buy();
    EXPECT_EQ(stones(), Number(100000 - 2));
    EXPECT_EQ(manager().getHpPerc(), 720);
    // upLv is 0 after the first purchase and the label shows one more, so LV.1 here and level 30
    // at upLv 29.
    EXPECT_EQ(acorn.levelText->text(), T("LV.") + "1");
    EXPECT_EQ(acorn.buyPriceText->text(), "4") << "the upgrade to level 2 is offered next";
    EXPECT_THAT(store->currElfStoneEffectText->text(), testing::HasSubstr("720"));

    buy();
    EXPECT_EQ(stones(), Number(100000 - 2 - 4));
    // 720 from the purchase plus a tenth of it, 72, from the upgrade; the 72 in the popup's
    // brackets is the size of one such step.
    EXPECT_EQ(manager().getHpPerc(), 792);
    EXPECT_EQ(player().relics()[0]->upLv(), 1);
    EXPECT_THAT(detail->itemDes->text(), testing::HasSubstr("792<color=#68C26CFF>(72)</color>"));
}

TEST_F(ElfStoreTest, ADoubleTapBuysOnce) {
    relic(0).BtnTapped();
    detail->buyBtnTapped();
    detail->buyBtnTapped();
    // One frame later the bought showing is still running, so the third tap is refused as well.
    step();
    detail->buyBtnTapped();
    EXPECT_EQ(stones(), Number(100000 - 2));
    EXPECT_EQ(player().relics()[0]->upLv(), 0);
    EXPECT_EQ(manager().getHpPerc(), 720);
}

TEST_F(ElfStoreTest, TheLastLevelIsThirtyAndShortStonesChangeNothing) {
    player().relics()[0]->isOwned(true);
    // Level 29, one short of the last. The record is changed without the widgets knowing, so the
    // store has to be drawn again.
    player().relics()[0]->upLv(28);
    store->initElfStorePanel();
    relic(0).BtnTapped();
    EXPECT_TRUE(detail->buyBtn->activeSelf());
    buy();
    EXPECT_EQ(player().relics()[0]->upLv(), 29);
    EXPECT_EQ(relic(0).buyPriceText->text(), T("MAX"));
    EXPECT_FALSE(detail->buyBtn->activeSelf());
    const Number left = stones();
    // The card has a buy path of its own, which must refuse too now that the popup's button is
    // hidden.
    relic(0).buyBtnTapped();
    EXPECT_EQ(stones(), left);

    // One stone is less than the second relic costs, so the attempt leaves both the balance and
    // the record as they were.
    player().n_elfStone("1");
    relic(1).BtnTapped();
    buy();
    EXPECT_EQ(stones(), Number(1));
    EXPECT_FALSE(player().relics()[1]->isOwned());
}

TEST_F(ElfStoreTest, ACardWithoutARowOrAReadableEffectIsNotSold) {
    EHSingleElfStoneItem& card = relic(0);
    // The string has lost its colon and value, so no effect can be read and the card refuses
    // before it takes stones.
    card.specialStr = "addHPPercentage";
    EXPECT_FALSE(card.buyBtnTapped());
    EXPECT_EQ(stones(), Number(100000));
    card.itemId = 99999;
    card.InitElfStoneItem();
    card.BtnTapped();
    EXPECT_FALSE(detail->buyBtn->activeSelf());
    EXPECT_FALSE(player().relics()[0]->isOwned());
}

TEST_F(ElfStoreTest, ToolsSellOnceAndTheKnightPlacesStopAtTheRostersCap) {
    store->tab2BtnTapped();
    ASSERT_TRUE(store->tab2Panel->activeSelf());
    const Ref<EHSingleSpecialTool> coin = tool(Tool::keepCoin);
    coin->BtnTapped();
    buy();
    EXPECT_TRUE(player().keepCoin());
    EXPECT_EQ(stones(), Number(100000 - 15000));
    EXPECT_EQ(coin->buyPriceText->text(), T("Sold"));
    EXPECT_FALSE(detail->buyBtn->activeSelf());
    EXPECT_FALSE(coin->buyBtnTapped());
    EXPECT_EQ(stones(), Number(100000 - 15000));

    const Ref<EHSingleSpecialTool> places = tool(Tool::addKnightNum);
    // With the roster already at 50 the tool counts as sold, although none was bought.
    player().league()->maxKnightNum(50);
    places->initTool();
    EXPECT_TRUE(places->isSold) << "more places past the cap would add nothing";
    EXPECT_FALSE(places->buyBtnTapped());
    EXPECT_EQ(player().addKnightNum(), 0);

    // One purchase adds three places, 20 to 23, and moves the count from 8 to 9, its limit.
    player().league()->maxKnightNum(20);
    player().addKnightNum(8);
    places->initTool();
    EXPECT_FALSE(places->isSold);
    EXPECT_TRUE(places->buyBtnTapped());
    EXPECT_EQ(player().league()->maxKnightNum(), 23);
    EXPECT_TRUE(places->isSold) << "the ninth purchase is the last";

    EXPECT_FALSE(tool(Tool::upStarKey)->object().activeSelf()) << "nothing reads the rank key, so it is not sold";
}

TEST_F(ElfStoreTest, TheTabsOpenAtTheirKingdomLevels) {
    player().kingdomLv(10);
    store->tab2BtnTapped();
    EXPECT_FALSE(store->tab2Panel->activeSelf());
    player().kingdomLv(11);
    store->tab2BtnTapped();
    EXPECT_TRUE(store->tab2Panel->activeSelf());
    EXPECT_EQ(settings().newFlagState()[8], 1);

    player().kingdomLv(30);
    store->tab3BtnTapped();
    EXPECT_FALSE(store->tab3Panel->activeSelf());
    player().kingdomLv(31);
    store->tab3BtnTapped();
    EXPECT_TRUE(store->tab3Panel->activeSelf());
    EXPECT_EQ(store->titleText->text(), T("C7DimensionAltar"));
    // The fourth button leads from the altar back to the store, which still has its second tab
    // open.
    store->tab4BtnTapped();
    EXPECT_EQ(store->titleText->text(), T("RebornStore"));
    EXPECT_TRUE(store->tab2Panel->activeSelf()) << "back on the tab last chosen";
}

TEST_F(ElfStoreTest, TheAllBuffShowsEachBonusBeforeIt) {
    manager().addHpPerc(20);
    store->refreshCurrEffect();
    EXPECT_THAT(store->currElfStoneEffectText->text(), testing::HasSubstr("<color=#bc0e0e>20</color>"));
    EXPECT_EQ(store->effectHintText->text(), "");
    manager().addAllBuffPerc(10);
    store->refreshCurrEffect();
    // 20 raised by 10 percent is 22, with the plain 20 in brackets; the hint text appears along
    // with the buff.
    EXPECT_THAT(store->currElfStoneEffectText->text(), testing::HasSubstr("<color=#bc0e0e>22(20)</color>"));
    EXPECT_EQ(store->effectHintText->text(), T("C7DiaHero3"));
}

}  // namespace
}  // namespace tw
