/*
 * Checks the bag from its price rules up to its panels. The rule tests call plain functions with
 * numbers, while the fixture tests load the forge, bag and detail panels, put stacks into the
 * player's state, tap through the handlers and compare both the texts shown and the coins, gems
 * and pieces left. Cells are reused when the grid redraws, so a place in the grid can hold another
 * stack after a sale. Sales and openings need time to pass between taps, which is why the tests
 * step the scene, or leave the step out on purpose to imitate a double tap.
 */
#include <gmock/gmock.h>

#include <map>

#include "core/game_manager.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "items/bag/bag_rules.h"
#include "items/bag/eh_bag_item_detail.h"
#include "items/bag/eh_bag_panel.h"
#include "items/bag/eh_page_controller.h"
#include "items/bag/eh_single_bag_group.h"
#include "items/bag/eh_single_bag_item.h"
#include "knights/roster/bx_single_item.h"
#include "platform/random.h"
#include "state/records/items.h"
#include "state/records/player.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

// The listed coin prices grow by 40000 a row of four places: 12 gives 40000, 16 gives 80000 and 24
// gives 160000. From 28 on the price is in gems and grows by 50 a row, so 96, the eighteenth gem
// row, costs 18 x 50 = 900.
TEST(BagRules, UnlocksCostCoinsFourTimesThenRisingGems) {
    struct Case {
        int room;
        bool gem;
        int price;
    };
    for (const Case& c : {Case{12, false, 40000}, Case{16, false, 80000}, Case{24, false, 160000}, Case{28, true, 50},
                          Case{32, true, 100}, Case{96, true, 900}}) {
        const BagUnlockPrice price = bagUnlockPrice(c.room);
        EXPECT_EQ(price.IsGem, c.gem) << c.room;
        EXPECT_EQ(price.Num, c.price) << c.room;
    }
}

TEST(BagRules, SalePrices) {
    // The quick sale: the stack at buy price / 50, never below 1 and uncapped.
    EXPECT_EQ(quickSellValue(Number(1000), 3), Number(60));
    // The two sale rules part here: an unpriced piece still brings 1 in the quick sale, while the
    // popup offers 0 for it.
    EXPECT_EQ(quickSellValue(Number(0), 1), Number(1));
    // 20 x 2 / 50 is 0.8, which is raised to 1.
    EXPECT_EQ(quickSellValue(Number(20), 2), Number(1));
    EXPECT_EQ(quickSellValue(Number(20000000), 1), Number(400000));
    // The popup: one piece, at least 1 when priced, at most 200000, nothing for an unpriced item.
    EXPECT_EQ(popupSellPrice(Number(20)), Number(1));
    // 20000000 / 50 is 400000, cut to the popup's limit; the quick sale above pays the same amount
    // in full.
    EXPECT_EQ(popupSellPrice(Number(20000000)), Number(200000));
    EXPECT_EQ(popupSellPrice(Number(0)), Number(0));
    EXPECT_EQ(popupSellPrice(Number(2500)), Number(50));
}

// The marks sit on a line of their own in the name. Taking them off also takes the space and line
// break before them, so the label ends at its last word.
TEST(BagRules, StarMarksAreCountedAndLeftOffTheLabel) {
    EXPECT_EQ(starMarkCount("Copper Sword \n※※※"), 3);
    EXPECT_EQ(starMarkCount("Healing Draught"), 0);
    EXPECT_EQ(withoutStarMarks("Copper Sword \n※※※"), "Copper Sword");
}

// Holds the panels the bag tests share. The grid is the bag's own page controller, so cells read
// through it are the ones the bag draws.
class BagTest : public RulesTest {
protected:
    BagTest() {
        Object& root =
            loadScene("<object name='Panels' anchor='fill'><items.Forge/><items.Bag/><items.BagDetail/></object>");
        bag = root.find("Panels/BagPanel")->get<EHBagPanel>();
        detail = root.find("Panels/BagItemDetail")->get<EHBagItemDetail>();
        grid = bag->pageController;
    }

    // Gives the cell at a place, not a stack: after a redraw the same cell may show a different
    // item. There is no range check, so the place has to exist in the grid.
    EHSingleBagItem& cell(int p) const { return *grid->items[p]; }
    // Finds the row by walking up from one of its cells. The tests name a row by its first place,
    // so with four cells a row, row(12) is the fourth.
    Ref<EHSingleBagGroup> row(int p) const { return cell(p).object().inParents<EHSingleBagGroup>(); }
    // Reads the last popout found, whatever it is, so it is called right after the tap that should
    // raise the toast. With no popout it gives an empty text.
    std::string toastText() const {
        const std::vector<Ref<WMPopoutController>> toasts = scenes().findAll<WMPopoutController>();
        return toasts.empty() ? "" : toasts.back()->messageText->text();
    }
    // The wait lets the panel finish opening before cells are read or tapped.
    void open() {
        bag->showPanel();
        stepSeconds(0.5f);
    }

    Ref<EHBagPanel> bag;
    Ref<EHBagItemDetail> detail;
    Ref<EHPageController> grid;
};

TEST_F(BagTest, AFreshRoomShowsItsStacksStrongestFirstAndTheUnlockOnTheFourthRow) {
    manager().addHandheld(10011, 2, 0, 0, 1);  // level 2, weak
    manager().addHandheld(10051, 5, 0, 0, 2);  // a higher level, stronger
    manager().addHandheld(10001, 1, 0, 0, 1);
    open();
    // The count is asked of the manager because a new player's bag is not empty: it already holds
    // pieces beside the three added here.
    const int stacks = static_cast<int>(manager().GetAllUnequipHandheld(false).size());
    EXPECT_EQ(bag->numText->text(), "Room: " + std::to_string(stacks) + "/12");
    EXPECT_EQ(cell(0).itemId, 10051);
    EXPECT_EQ(cell(0).numText->text(), "×2");
    // Stacks fill the places from 0 without gaps, so the place numbered by their count is the
    // first empty one, and an empty cell has id 0.
    EXPECT_EQ(cell(stacks).itemId, 0);
    EXPECT_TRUE(row(12)->unlockBtn->activeSelf());
    EXPECT_EQ(row(12)->priceText->text(), Number(40000).ToString());  // the display text, as every price
    // The row before the limit is already owned, so only the first locked row offers a price.
    EXPECT_FALSE(row(8)->unlockBtn->activeSelf());
    EXPECT_FALSE(row(16)->object().activeSelf()) << "empty rows past the unlock are left out";
    EXPECT_FALSE(bag->emptyEquipPanel->activeSelf());
}

TEST_F(BagTest, BuyingARowPaysOnceGrowsTheRoomAndGivesTheRowItsBackgrounds) {
    // Enough for one row and not for two: 50000 - 40000 leaves 10000, and the next row costs
    // 80000.
    manager().SetCoin(Number(50000));
    open();
    // The background's sprite name tells a locked row from an owned one: it is "empty" until the
    // row is bought.
    EXPECT_EQ(row(12)->bgImages[0]->sprite().name(), "empty");
    row(12)->unlockBtnTapped();
    EXPECT_EQ(manager().getHandheldUnlockedNum(), 16);
    EXPECT_EQ(manager().GetCoin(), Number(10000));
    EXPECT_NE(row(12)->bgImages[0]->sprite().name(), "empty");
    EXPECT_TRUE(row(16)->unlockBtn->activeSelf());
    EXPECT_EQ(row(16)->priceText->text(), Number(80000).ToString());

    // Too few coins for the next: a toast, and nothing changes.
    row(16)->unlockBtnTapped();
    EXPECT_EQ(toastText(), BXGameManager::T("CoinsNotEnough"));
    EXPECT_EQ(manager().getHandheldUnlockedNum(), 16);
    EXPECT_EQ(manager().GetCoin(), Number(10000));

    // Gems from the fifth row on.
    player().handheldUnlockedNum(28);
    // ChangeGem takes a difference, so adding 30 minus the present amount lands on exactly 30,
    // short of the 50 gems this row costs.
    manager().ChangeGem(30 - manager().GetGem());
    // The room was written straight to the player's record, so the panel is set up again before
    // the new unlock row is tapped.
    bag->initBagPanel();
    row(28)->unlockBtnTapped();
    EXPECT_EQ(toastText(), BXGameManager::T("DiamondNotEnough"));
    EXPECT_EQ(manager().getHandheldUnlockedNum(), 28);
    EXPECT_EQ(manager().GetGem(), 30);
}

TEST_F(BagTest, AnEmptyKindSaysWhyInPlaceOfTheGrid) {
    open();
    bag->stoneTypeBtnTapped();
    // The hint and the grid take turns: one is shown and the other hidden.
    EXPECT_TRUE(bag->emptyEquipPanel->activeSelf());
    EXPECT_FALSE(bag->scrollRect->object().activeSelf());
    EXPECT_EQ(bag->emptyText->text(), BXGameManager::T("BagEmpty_2"));
    EXPECT_EQ(bag->numText->text(), "Room: 0/12");
    EXPECT_FALSE(bag->typeBtns[2]->interactable) << "the current tab cannot be tapped again";
    EXPECT_TRUE(bag->typeBtns[0]->interactable);

    // Materials and keys show their grid of places even when empty, never the hint; keys keep the last count.
    ASSERT_TRUE(manager().getMaterials().empty());
    bag->materialTypeBtnTapped();
    EXPECT_FALSE(bag->emptyEquipPanel->activeSelf());
    EXPECT_TRUE(bag->scrollRect->object().activeSelf());
    EXPECT_EQ(bag->numText->text(), "Room: 0/" + std::to_string(manager().getMaterialUnlockedNum()));
    // Going back to the stones puts their "0/12" in the count text first. Otherwise the keys tab
    // would be left with the materials' line, and the check below would not show where the text
    // came from.
    bag->stoneTypeBtnTapped();
    bag->keyTypeBtnTapped();
    EXPECT_FALSE(bag->emptyEquipPanel->activeSelf());
    EXPECT_TRUE(bag->scrollRect->object().activeSelf());
    EXPECT_EQ(bag->numText->text(), "Room: 0/12");
}

TEST_F(BagTest, AQuickSalePaysWhatTheOverlayShowsAndADoubleTapSellsOnce) {
    // 12 / 50 is 0.24, raised to the least price of 1.
    manager().addMaterial(10001, 1);  // buy price 12: shows 1 and pays 1
    manager().addMaterial(10002, 5);
    open();
    bag->materialTypeBtnTapped();
    // Switches the cells to the quick sale overlay, in which a cell has its own price and sell
    // button.
    bag->quickSellBtnTapped();
    ASSERT_EQ(cell(0).itemId, 10001);
    EXPECT_TRUE(cell(0).quickSellPanel->activeSelf());
    EXPECT_EQ(cell(0).quickSellPriceText->text(), "1");
    // Starting from zero makes the balance equal to what the sales paid.
    manager().SetCoin(Number(0));
    cell(0).quickSellBtnTapped();
    cell(0).quickSellBtnTapped();  // the grid has redrawn: this cell now holds the next stack
    EXPECT_EQ(manager().GetCoin(), Number(1));
    // Only the first stack may be gone. The size is asserted before the element is read, so a
    // wrong count ends the test instead of reading past the end.
    ASSERT_EQ(manager().getMaterials().size(), 1u);
    EXPECT_EQ(manager().getMaterials()[0]->id(), 10002);
    // Taps are taken again once this time has passed; the same handler on the same cell now sells
    // the second stack.
    stepSeconds(1);
    cell(0).quickSellBtnTapped();
    // One tap sells the whole stack: 40 x 5 / 50 = 4, which makes 5 coins in all.
    EXPECT_EQ(manager().GetCoin(), Number(1) + quickSellValue(Number(40), 5));
    EXPECT_TRUE(manager().getMaterials().empty());
}

// The overlay shows the sale value in the big number's display text, as every price does: a piece worth 80000 reads
// short, not as five digits squeezed into the cell.
TEST_F(BagTest, TheQuickSaleOverlayShowsTheValueInItsDisplayText) {
    manager().addHandheld(10450, 10, 0, 0, 1);  // buy price 4000000: 80000 a piece
    open();
    bag->quickSellBtnTapped();
    ASSERT_EQ(cell(0).itemId, 10450);
    // Guards the test itself: if the display text were the plain digits, the comparison below
    // could not tell the two forms apart.
    ASSERT_NE(Number(80000).ToString(), "80000");
    EXPECT_EQ(cell(0).quickSellPriceText->text(), Number(80000).ToString());
}

TEST_F(BagTest, ThePopupSellsOneThenTheRestAndNeverTwice) {
    manager().addHandheld(10001, 1, 0, 0, 3);
    open();
    // Another stack of the starting bag may be listed before the sword, so it is looked for in the
    // first two places and the next line confirms the find.
    const int p = cell(0).itemId == 10001 ? 0 : 1;
    ASSERT_EQ(cell(p).itemId, 10001);
    cell(p).BtnTapped();
    stepSeconds(0.5f);
    ASSERT_TRUE(detail->object().activeSelf());
    EXPECT_EQ(detail->sellOneText->text(), "50");
    EXPECT_EQ(detail->sellAllText->text(), "150");
    // With the coins at zero, the balances below are the sums paid: 50 for one piece, then 100
    // more for the other two.
    manager().SetCoin(Number(0));
    detail->sellOneBtnTapped();
    // No time passes between the two calls, so the second arrives while the first sale is still
    // being played out and must not sell another piece.
    detail->sellOneBtnTapped();
    EXPECT_EQ(manager().GetCoin(), Number(50));
    EXPECT_EQ(manager().getUnequipedHandheldNumById(10001, 0), 2);
    // Without this wait the sell-all tap would fall into the same pause and be dropped like the
    // second tap above.
    stepSeconds(0.5f);
    detail->sellAllBtnTapped();
    detail->sellAllBtnTapped();
    EXPECT_EQ(manager().GetCoin(), Number(150));
    EXPECT_EQ(manager().getUnequipedHandheldNumById(10001, 0), 0);
    // The popup has nothing left to show once the stack is gone, and it closes after this delay.
    stepSeconds(1);
    EXPECT_FALSE(detail->object().activeSelf());
}

TEST_F(BagTest, AStackWorthNothingIsNotThrownAwayBySellingAll) {
    manager().addArmor(10001, 1, 0, 0, 3);
    open();
    bag->armorTypeBtnTapped();
    ASSERT_EQ(cell(0).itemId, 10001);
    cell(0).BtnTapped();
    // Shows that the button is there while the piece has a price, so its absence further down
    // comes from the price alone.
    ASSERT_TRUE(detail->sellAllBtn->activeSelf());
    // An armour, stone or material priced 0 keeps its sell-one title; selling all of it must not discard the stack.
    detail->sellPrice = Number(0);
    // The price was changed on the open detail, and this call works out again which buttons to
    // show from it.
    detail->refreshBtnStates();
    EXPECT_FALSE(detail->sellAllBtn->activeSelf());
    manager().SetCoin(Number(0));
    // The handlers are called although the button is hidden: the refusal has to be in the handler
    // too, not only in what can be seen.
    detail->sellAllBtnTapped();
    detail->sellOneBtnTapped();
    EXPECT_EQ(manager().getUnequipedArmorNumById(10001, 0), 3);
    EXPECT_EQ(manager().GetCoin(), Number(0));
}

// One popup serves both bag stacks and worn pieces, so what it remembers of a stack must not be
// sold while it shows a worn piece.
TEST_F(BagTest, AWornPieceShowsWhatItGivesAndNothingOfAnEarlierStackIsSoldFromIt) {
    manager().addHandheld(10001, 1, 0, 0, 3);
    open();
    const int p = cell(0).itemId == 10001 ? 0 : 1;
    cell(p).BtnTapped();
    stepSeconds(0.5f);
    ASSERT_TRUE(detail->sellAllBtn->activeSelf());
    // The same popup then shows a knight's tunic at upgrade level 2.
    const Ref<BXSingleItem> worn = scenes().findFirst<BXSingleItem>(Search::All);
    // A cell taken from the scene carries the worn piece's data; its former content does not
    // matter, as the fields that count are overwritten below.
    ASSERT_TRUE(worn);
    worn->itemId = 10005;
    worn->itemLevel = 3;
    worn->itemUpLv = 2;
    // initEquipItemDetail has no parameters: it reads the piece and its kind from these two
    // fields, so both are set before the call.
    detail->equipItem = worn;
    detail->equipType = BXConstants::ItemsType::Armor;
    detail->initEquipItemDetail();
    EXPECT_EQ(detail->Name->text(), "Copper Tunic");
    // The label follows itemLevel as it stands; the upgrade level of 2 is not added to it.
    EXPECT_EQ(detail->levelText->text(), "Lv.3");
    EXPECT_EQ(detail->itemHp->text(), "138");
    EXPECT_TRUE(detail->statusPanel->activeSelf());
    EXPECT_FALSE(detail->sellOneBtn->activeSelf());
    EXPECT_FALSE(detail->sellAllBtn->activeSelf());
    manager().SetCoin(Number(0));
    // Both sell handlers run with the sword's stack still in the bag, so a stale reference to it
    // would show up as coins earned or as fewer than 3 swords.
    detail->sellOneBtnTapped();
    detail->sellAllBtnTapped();
    EXPECT_EQ(manager().GetCoin(), Number(0));
    EXPECT_EQ(manager().getUnequipedHandheldNumById(10001, 0), 3);
    // A bag stack opened afterwards sells as before.
    cell(p).BtnTapped();
    EXPECT_EQ(detail->Name->text(), "Copper Sword");
    EXPECT_TRUE(detail->sellOneBtn->activeSelf());
    EXPECT_TRUE(detail->sellAllBtn->activeSelf());
}

TEST_F(BagTest, TheKeepsakeCannotBeSold) {
    manager().addHandheld(10001, 1, 0, 0, 3);
    open();
    const int held = manager().getUnequipedHandheldNumById(9999, 0);
    // The search below has no end of its own and stops only at the keepsake's cell, so the piece
    // has to be in the bag before it starts.
    ASSERT_GT(held, 0);
    int p = 0;
    while (cell(p).itemId != 9999) ++p;
    EXPECT_EQ(cell(p).Name->text(), "");
    cell(p).BtnTapped();
    EXPECT_EQ(detail->sellOneTitleText->text(), BXGameManager::T("NoSold"));
    EXPECT_FALSE(detail->sellAllBtn->activeSelf());
    // Again the handlers are called past the hidden and greyed buttons, and the count must stay as
    // it was.
    detail->sellAllBtnTapped();
    detail->sellOneBtnTapped();
    EXPECT_EQ(manager().getUnequipedHandheldNumById(9999, 0), held);
    // Its sell button is grey, not an offer; the next piece that sells gets a live one back.
    EXPECT_FALSE(detail->sellOneBtn->get<Button>()->interactable);
    // The search starts over from place 0, because the sword may lie before the keepsake.
    p = 0;
    while (cell(p).itemId != 10001) ++p;
    cell(p).BtnTapped();
    EXPECT_TRUE(detail->sellOneBtn->get<Button>()->interactable);
}

TEST_F(BagTest, ALongMountainRunGrantsEveryPotionAndShowsTheLastHundred) {
    // The number of stacks, not of pieces: potions of one kind can join a stack, so the pieces are
    // summed below.
    const std::size_t before = manager().getPotions().size();
    BXGameManager::Instance().currentLevel = 1011;  // 101 potions
    // This call both gives the potions to the player and draws them in the grid, so the state and
    // the cells can be checked after it.
    grid->showDropProps();
    int granted = 0;
    for (const auto& potion : manager().getPotions()) granted += potion->num();
    EXPECT_EQ(granted, 101);
    EXPECT_GE(manager().getPotions().size(), before);
    EXPECT_NE(cell(0).itemId, 0);
    // Places 0 and 99 are the ends of the hundred shown; the grant is one larger than what the
    // grid displays.
    EXPECT_NE(cell(99).itemId, 0);

    std::map<int, int> drawn;
    // An even draw over twelve ids would give each about 300 of the 3600, so a first count over
    // three times the third shows that the draw is weighted.
    for (int i = 0; i < 3600; ++i) ++drawn[EHPageController::getMountainDropItemId()];
    EXPECT_GT(drawn[10078], 3 * drawn[10080]);
    EXPECT_EQ(drawn.size(), 12u);
    // The map is sorted by id, so these are the lowest and highest drawn. Twelve ids from 10078 to
    // 10089 leave no gap in the range.
    EXPECT_EQ(drawn.begin()->first, 10078);
    EXPECT_EQ(drawn.rbegin()->first, 10089);
}

}  // namespace
}  // namespace tw
