/*
 * Checks the store from its pure rules up to the panel, its cards and the detail popup. The rule
 * tests pin seeds, prices and candidate lists; the fixture tests open the panel in the home scene,
 * often overwrite chosen goods, and tap the buttons. The stored goods are the shared state: cards
 * show them after an update, and a purchase marks them sold. Because the draws are seeded from the
 * clock, tests that compare goods set the time themselves. Refusals are checked by their toast
 * together with unchanged balances and bags.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/time/time_manager.h"
#include "core/translate.h"
#include "data/rules_fixture.h"
#include "data/table_cells.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/text.h"
#include "items/store/bx_single_equip_item.h"
#include "items/store/eh_store_item_detail.h"
#include "items/store/eh_store_panel.h"
#include "items/store/store_rules.h"
#include "platform/clock.h"
#include "state/records/items.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

using Kind = BXConstants::ForgeType;

TEST(StoreRules, SeedsPricesAndOffers) {
    // The clock read as "MMddHHmmss", ten times, plus the slot; from mid-February on the product wraps in 32 bits.
    EXPECT_EQ(store::goodsSeed(3, DateTime(2026, 1, 2, 3, 4, 5)), 102030405 * 10 + 3);
    // The unsigned product wraps without undefined behaviour: 12312359590 less twice 2^32 is
    // 3722424998, which reads as -572542298 in a signed int. Code that uses the seed must
    // therefore accept negative values.
    EXPECT_EQ(store::goodsSeed(0, DateTime(2026, 12, 31, 23, 59, 59)), static_cast<int>(1231235959u * 10u));
    EXPECT_LT(store::goodsSeed(0, DateTime(2026, 12, 31, 23, 59, 59)), 0);

    // The second argument picks the kind in the first four slots only; slots 4 to 7 hold potions
    // and 8 to 11 materials, whatever is drawn.
    EXPECT_EQ(store::slotKind(0, 2), Kind::Stone);
    EXPECT_EQ(store::slotKind(3, 1), Kind::Handheld);
    EXPECT_EQ(store::slotKind(4, 2), Kind::Potion);
    EXPECT_EQ(store::slotKind(11, 0), Kind::Material);

    // The price is about one gem per 10000 coins, so 43000 costs 4, and 9999 still costs 1 rather
    // than nothing.
    EXPECT_EQ(store::equipGemPrice(Number(9999)), 1);
    EXPECT_EQ(store::equipGemPrice(Number(43000)), 4);
    EXPECT_EQ(store::materialPackPrice(Number(10)), Number(2500));
    EXPECT_EQ(store::cardSellPrice(Number(20)), Number(1));

    EXPECT_EQ(store::gem10Coins(0), Number(50000));
    // The argument acts as a percentage on top of 50000: 15 adds 7500.
    EXPECT_EQ(store::gem10Coins(15), Number(57500));
    EXPECT_EQ(store::gem1000Coins(0, 2), Number(16000000));
    // The product of both arguments stands only from 500000 to 800000. So 400000 times 2 gives
    // 800000 and is kept, while 800001 and 499999 both fall back to 500000.
    EXPECT_EQ(store::gem100Coins(Number(800001), 1), Number(500000));
    EXPECT_EQ(store::gem100Coins(Number(799999), 1), Number(799999));
    EXPECT_EQ(store::gem100Coins(Number(400000), 2), Number(800000));
    EXPECT_EQ(store::gem100Coins(Number(499999), 1), Number(500000));

    // Purchases count at quest level 1 only and stop at 20: 19 becomes 20, 20 stays, and at level
    // 2 the 5 is left alone.
    EXPECT_EQ(store::pugilistBuyCount(1, 19), 20);
    EXPECT_EQ(store::pugilistBuyCount(1, 20), 20);
    EXPECT_EQ(store::pugilistBuyCount(2, 5), 5);

    // These ids sit on the borders of the ranges, so a shift by one at either end fails: 10025 to
    // 10047 can't be sold, nor can the stones from 10068 on.
    for (const int id : {10001, 10024, 10048, 10067}) EXPECT_TRUE(store::materialCanSell(id)) << id;
    for (const int id : {10025, 10047, 10068, 10073}) EXPECT_FALSE(store::materialCanSell(id)) << id;
}

class Store : public RulesTest {
protected:
    // The step after opening is needed because the panel draws the day's goods in its first frame,
    // not inside open().
    EHStorePanel& open() {
        scenes().loadNow("HomeScene");
        step();
        EHStorePanel& panel = *scenes().findFirst<EHStorePanel>(Search::All);
        panel.open();
        step();
        return panel;
    }

    // Leaves out the sold mark, so lists taken before and after a sale compare equal as long as
    // the goods are the same.
    static std::vector<std::pair<int, int>> goods() {
        std::vector<std::pair<int, int>> all;
        for (int i = 0; i < store::kGoodsCount; ++i)
            all.emplace_back(manager().getGood(i)->id(), manager().getGood(i)->goodType());
        return all;
    }

    // Adds up pieces rather than stacks, so a bought piece counts the same whether it joins a
    // stack or starts a new one.
    template <class Stack>
    static int pieces(const SavedList<RecordRef<Stack>>& stacks) {
        int total = 0;
        for (const auto& stack : stacks) total += stack->num();
        return total;
    }

    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const Ref<WMPopoutController>& popout : scenes().findAll<WMPopoutController>())
            if (popout->messageText) texts.push_back(popout->messageText->text());
        return texts;
    }

    /// The first card that sells this kind, after goods of a known kind were stored.
    static BXSingleEquipItem& card(EHStorePanel& panel, int slot) { return *panel.storeItems[slot]; }
};

// A draw from an empty list would have nothing to offer, so each forge level and rarity is tried
// against the real tables. A change to the table data can fail this test without any change to the
// code.
TEST_F(Store, EveryRarityTheDrawsCanPickHasCandidatesInTheShippedTables) {
    for (const char* name : {"armor", "handheld", "stone"}) {
        const TableList table = manager().ReadFromCSV(name);
        for (int forge = 1; forge <= 10; ++forge) {
            for (int rarity = 2; rarity <= 5; ++rarity)
                EXPECT_FALSE(store::equipCandidates(table->rows(), rarity, forge).empty())
                    << name << " forge " << forge << " rarity " << rarity;
        }
    }
    const TableList potions = manager().ReadFromCSV("potion");
    // A rarity passes if at least one of the two filters leaves a potion to draw.
    for (int rarity = 3; rarity <= 5; ++rarity)
        EXPECT_FALSE(store::potionCandidates(potions->rows(), rarity, [](std::string_view) { return false; }).empty() &&
                     store::potionCandidates(potions->rows(), rarity, BXDataManager::showPermanetPotion).empty())
            << rarity;
    const TableList materials = manager().ReadFromCSV("material");
    for (int rarity = 1; rarity <= 5; ++rarity)
        EXPECT_FALSE(store::materialCandidates(materials->rows(), rarity).empty()) << rarity;
}

TEST_F(Store, CandidatesFollowTheForgeLevelAndLeaveOutWhatIsNeverSold) {
    const TableList armor = manager().ReadFromCSV("armor");
    struct Window {
        int forge, low, high;
    };
    // The samples fit a window from one level below the forge to two above it, held within 1 to
    // 10: forge 9 would span 8 to 11 and is cut to 10.
    for (const Window w : {Window{1, 1, 3}, Window{9, 8, 10}, Window{10, 9, 10}}) {
        std::set<int> levels;
        for (const int row : store::equipCandidates(armor->rows(), 0, w.forge))
            levels.insert(cellInt(armor->rows()[row], "level"));
        // The set is sorted, so its first and last entries are the lowest and highest level found.
        // Both reads need at least one matching row.
        EXPECT_EQ(*levels.begin(), w.low) << w.forge;
        EXPECT_EQ(*levels.rbegin(), w.high) << w.forge;
    }
    const TableList handheld = manager().ReadFromCSV("handheld");
    for (const int row : store::equipCandidates(handheld->rows(), 0, 1))
        EXPECT_NE(cellInt(handheld->rows()[row], "id"), store::kKeepsakeHandheld);
}

TEST_F(Store, TheFirstOpeningOfADayDrawsTwelveGoodsByKindAndTheSameSecondDrawsTheSame) {
    service<Clock>().set(DateTime(2026, 3, 4, 10, 20, 30));
    EHStorePanel& panel = open();
    EXPECT_EQ(settings().goodsRefreshTime(), "20260304");
    const auto first = goods();
    for (int i = 0; i < store::kGoodsCount; ++i) {
        EXPECT_NE(first[i].first, 0) << i;
        const int kind = first[i].second;
        // For the first four slots the expected value is the kind itself, capped at 2, so the
        // check fails exactly when a kind above 2 turns up there.
        const int expected = i < 4   ? std::min(kind, 2)
                             : i < 8 ? static_cast<int>(Kind::Potion)
                                     : static_cast<int>(Kind::Material);
        EXPECT_EQ(kind, expected) << i;
    }
    for (int i = 4; i < 8; ++i) {
        const TableRow* row = manager().ReadFromCSV("potion")->findById(first[i].first);
        ASSERT_TRUE(row);
        EXPECT_GE(cellInt(*row, "rarity"), 3);
    }
    // The clock hasn't moved since the opening, so the seeds and therefore the goods come out the
    // same.
    panel.refreshGoods();
    EXPECT_EQ(goods(), first);

    // Later the same day the goods and their marks stay; the next day brings new ones.
    manager().setGoodSold(5);
    panel.closeBtnTapped();
    step();
    panel.open();
    step();
    EXPECT_EQ(goods(), first);
    EXPECT_TRUE(card(panel, 5).isSold);
    panel.closeBtnTapped();
    // The date changes while the panel is closed, so the redraw has to come from the next opening.
    service<Clock>().set(DateTime(2026, 3, 5, 8, 0, 1));
    step();
    panel.open();
    EXPECT_EQ(goods(), first);  // yesterday's goods show until the first frame
    step();
    EXPECT_NE(goods(), first);
    EXPECT_FALSE(manager().getGood(5)->isSold());
    EXPECT_EQ(settings().goodsRefreshTime(), "20260305");
}

TEST_F(Store, ARefreshForGemsTakesTenOrRefusesWithNothingSpent) {
    service<Clock>().set(DateTime(2026, 3, 4, 10, 20, 30));
    EHStorePanel& panel = open();
    const auto first = goods();
    // One second later each slot's seed differs by 10. Without this move the paid refresh would
    // draw the same goods and the last check would fail.
    service<Clock>().set(DateTime(2026, 3, 4, 10, 20, 31));
    player().gem(9);
    panel.refreshByGemBtnTapped();
    EXPECT_EQ(player().gem(), 9);
    EXPECT_EQ(goods(), first);
    EXPECT_THAT(toasts(), testing::Contains("Not enough gems."));
    player().gem(10);
    panel.refreshByGemBtnTapped();
    EXPECT_EQ(player().gem(), 0);
    EXPECT_NE(goods(), first);
}

TEST_F(Store, BuyingPaysOnceGrantsOnceAndRefusalsChangeNothing) {
    EHStorePanel& panel = open();
    manager().setGood(0, 10005, static_cast<int>(Kind::Armor), false);
    manager().setGood(4, 10001, static_cast<int>(Kind::Potion), false);
    manager().setGood(8, 10001, static_cast<int>(Kind::Material), false);
    // setGood changes only the stored record; the cards take over the goods and prices here.
    panel.updateGoods();
    BXSingleEquipItem& armour = card(panel, 0);
    const int gems = armour.buyGemPrice;
    // The price has to be at least 1, or there would be no smaller balance to refuse below.
    ASSERT_GE(gems, 1);
    // The class quest counts purchases that go through, up to 20.
    player().PugilistLv(1);
    // Starting at 19 makes both effects visible: refusals leave 19, the first purchase gives 20,
    // and the next one stays at the cap.
    player().Pugilist2_4(19);

    // Too few gems, then a full armour bag: each says why and nothing moves.
    player().gem(gems - 1);
    armour.buyBtnTapped();
    EXPECT_THAT(toasts(), testing::Contains("Not enough gems."));
    EXPECT_EQ(player().gem(), gems - 1);
    // Twelve different ids, 10001 to 10056 in steps of 5, make twelve stacks that fill the bag.
    // The gems are then set to the exact price, so only the lack of room can refuse.
    for (int i = 0; i < 12; ++i) addStack(player().armors(), 10001 + i * 5, 1);
    player().gem(gems);
    armour.buyBtnTapped();
    EXPECT_THAT(toasts(), testing::Contains("The bag is full. Make room before you buy"));
    EXPECT_EQ(player().gem(), gems);
    EXPECT_FALSE(manager().getGood(0)->isSold());
    EXPECT_EQ(player().Pugilist2_4(), 19);
    player().armors().clear();

    const int before = pieces(player().armors());
    armour.buyBtnTapped();
    armour.buyBtnTapped();  // a second tap while the first is shown
    step();
    // The detail buys whatever card it is handed, so it is given the sold one directly to show
    // that this second way in refuses too.
    panel.storeItemDetail->equipItem = Ref<BXSingleEquipItem>(armour);
    panel.storeItemDetail->buyBtnTapped();  // and the detail of a sold good
    EXPECT_EQ(player().gem(), 0);
    EXPECT_EQ(pieces(player().armors()), before + 1);
    EXPECT_TRUE(manager().getGood(0)->isSold());
    EXPECT_TRUE(armour.isSold);
    EXPECT_EQ(player().Pugilist2_4(), 20);

    // Materials come in packs of 50 for 250 times the table's price, and need no room.
    stepSeconds(0.5f);
    BXSingleEquipItem& pack = card(panel, 8);
    const Number price = pack.buyPrice;
    // The exact price leaves zero coins, which is also what makes the potion below unaffordable.
    player().n_coin(price.ConvertNumberToString());
    pack.buyBtnTapped();
    EXPECT_EQ(manager().getMaterialNum(10001), store::kMaterialPack);
    EXPECT_EQ(manager().GetCoin(), Number::Zero);
    EXPECT_EQ(player().Pugilist2_4(), 20);
    stepSeconds(0.5f);
    BXSingleEquipItem& potion = card(panel, 4);
    potion.buyBtnTapped();
    EXPECT_THAT(toasts(), testing::Contains("Not enough coins."));
    EXPECT_FALSE(manager().getGood(4)->isSold());
}

TEST_F(Store, ExchangesPayOnlyWithTheGemsAndTheKnightTheyNeed) {
    EHStorePanel& panel = open();
    player().gem(99);
    panel.exchangeForCoin(100, Number(500000));
    EXPECT_THAT(toasts(), testing::Contains("Not enough gems."));
    EXPECT_EQ(player().gem(), 99);
    player().gem(100);
    const Number coins = manager().GetCoin();
    panel.exchangeForCoin(100, Number(500000));
    EXPECT_EQ(player().gem(), 0);
    EXPECT_EQ(manager().GetCoin(), coins + Number(500000));

    // Medals need a knight of six stars or more, whatever the gems.
    player().gem(500);
    // There are gems enough here, so the missing knight alone causes the refusal.
    const Number medals = manager().getMedalNum();
    panel.exchangeForMedal(500, 60);
    EXPECT_THAT(toasts(), testing::Contains("Medals need a knight of six stars or more"));
    EXPECT_EQ(player().gem(), 500);
    EXPECT_EQ(manager().getMedalNum(), medals);
}

TEST_F(Store, TheDetailShowsTheGoodAndLabelsAMaterialAsOne) {
    EHStorePanel& panel = open();
    manager().setGood(8, 10001, static_cast<int>(Kind::Material), false);
    // The last argument stores this good as already sold.
    manager().setGood(0, 10002, static_cast<int>(Kind::Armor), true);
    panel.updateGoods();
    EHStoreItemDetail& detail = *panel.storeItemDetail;
    card(panel, 8).StoreItemDetailBtnTapped();
    EXPECT_EQ(detail.itemType->text(), "Material");
    EXPECT_TRUE(detail.buyBtn->activeSelf());
    EXPECT_FALSE(detail.statusPanel->activeSelf());
    // A sold good offers no buy button; one star mark in the table gives two stars.
    card(panel, 0).StoreItemDetailBtnTapped();
    EXPECT_FALSE(detail.buyBtn->activeSelf());
    EXPECT_FALSE(detail.buyGemBtn->activeSelf());
    EXPECT_TRUE(detail.statusPanel->activeSelf());
    int stars = 0;
    for (int i = 0; i < detail.star->childCount(); ++i) stars += detail.star->child(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(stars, 2);
    // The mark that sets the star count must not show up in the name.
    EXPECT_EQ(detail.Name->text().find("※"), std::string::npos);
}

TEST_F(Store, TheDailyFreePieceGoesIntoABagWithRoomOnceADay) {
    EHStorePanel& panel = open();
    ASSERT_TRUE(panel.getRandomEquipBtn->activeSelf());
    // Armour and stones have no room: the piece is a handheld.
    player().armorUnlockedNum(static_cast<int>(manager().GetAllUnequipArmors(false).size()));
    player().stoneUnlockedNum(static_cast<int>(manager().GetAllUnequipStones(false).size()));
    const int handhelds = pieces(player().handhelds());
    panel.giveRandomEquip();
    EXPECT_EQ(pieces(player().handhelds()), handhelds + 1);
    EXPECT_EQ(settings().randomGoodsRefreshTime(), settings().goodsRefreshTime());  // both today
    EXPECT_FALSE(panel.getRandomEquipBtn->activeSelf());
    EXPECT_TRUE(panel.randomEquipTaken->activeSelf());
    EHStoreItemDetail& detail = *panel.storeItemDetail;
    EXPECT_TRUE(detail.object().activeSelf());
    EXPECT_FALSE(detail.buyBtn->activeSelf());
    EXPECT_FALSE(detail.buyGemBtn->activeSelf());
    // Nothing is bought through the piece's card, and with every bag full nothing is given.
    panel.randomEquipCard->buyBtnTapped();
    // The card of the free piece isn't one of the goods, so its buy button must not hand out a
    // second piece.
    EXPECT_EQ(pieces(player().handhelds()), handhelds + 1);
    player().handheldUnlockedNum(static_cast<int>(manager().GetAllUnequipHandheld(false).size()));
    // The call goes past the hidden button, so the refusal comes from the method itself.
    panel.giveRandomEquip();
    EXPECT_EQ(pieces(player().handhelds()), handhelds + 1);
    EXPECT_THAT(toasts(), testing::Contains(T("Inventory_Full_Buy")));
}

}  // namespace
}  // namespace tw
