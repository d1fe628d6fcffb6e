/*
 * Checks equipping from the number rules to long random play. The first tests call the rules for
 * stats and texts directly; the fixture then shows a knight's detail, taps a slot to open the
 * chooser, picks a piece in its grid and presses the one button that equips or removes, depending
 * on the chooser's mode. A stack's count includes the pieces that knights wear, so wearing moves
 * nothing out of the player's lists, and the tests compare held, worn and free counts. Box answers
 * decide whether a displaced piece is lost when the bag is full. The last test mixes these actions
 * with upgrades, sales and firing, and checks the piece totals after the plays.
 */
#include <gmock/gmock.h>

#include <cstdint>
#include <map>
#include <utility>

#include "core/game_manager.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "items/equip/bx_equip_select.h"
#include "items/equip/bx_page_controller.h"
#include "items/equip/equip_rules.h"
#include "items/forge/eh_forge_panel.h"
#include "items/upgrade/eh_equip_up_panel.h"
#include "knights/roster/bx_hero_detail.h"
#include "knights/roster/bx_single_item.h"
#include "knights/roster/eh_knight_manage_panel.h"
#include "state/records/items.h"
#include "state/records/knights.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

TEST(EquipRules, PieceStatsComparisonAndPower) {
    // A relic percent of 20 raises the piece's own text, and the comparison's share of the piece and of the worn one.
    EXPECT_EQ(equip::pieceStat(Number(100), 2, 20), Number(360));
    // The upgrade level multiplies the base: 100 x (1 + 2) = 300. With the relic percent of 20
    // above, 300 x 1.2 = 360.
    EXPECT_EQ(equip::pieceStat(Number(100), 2, 0), Number(300));
    EXPECT_EQ(equip::pieceValue(Number(100), 2), 300);
    // The new piece replaces the worn one: 300 - 50 = 250 is raised by 20 percent to 300 and added
    // to 1000. Without the percent the total is 1250.
    EXPECT_EQ(equip::totalWithPiece(Number(1000), 300, Number(50), 20), Number(1300));
    EXPECT_EQ(equip::totalWithPiece(Number(1000), 300, Number(50), 0), Number(1250));
    // Removing takes only the worn share off: 1000 - 50 = 950.
    EXPECT_EQ(equip::totalWithoutPiece(Number(1000), Number(50), 0), Number(950));
    EXPECT_EQ(DataFightForce::getEquipPower(200, 40, 30, 20, 4), 1260);
    // A single piece has no count mark, which is why cells with one piece show an empty text.
    EXPECT_EQ(equip::countText(1), "");
    EXPECT_EQ(equip::countText(3), "×3");
}

// The line is built from the game's texts.
class EquipTexts : public RulesTest {};

// The first status stands left of the arrow and the second right of it. A value that only one side
// has is shown with 0 on the other, as in the evade part: 0%->3%.
TEST_F(EquipTexts, SecondaryLineNamesOnlyWhatEitherSideHas) {
    EXPECT_EQ(equip::statusChangedText({}, {}), "");
    // Critical damage alone writes nothing: it is shown only beside critical chance.
    EXPECT_EQ(equip::statusChangedText({.CRIDmg = 50}, {}), "");
    EXPECT_EQ(equip::statusChangedText({.CRI = 5, .CRIDmg = 50}, {.DODGE = 3}),
              "5%->0% chance of 50%->0% critical damage. 0%->3% chance to evade.");
    // Life a turn is points, not a share.
    EXPECT_EQ(equip::statusChangedText({}, {.HPRegenPerTurn = Number(12)}), "0->12 HP each turn.");
}

// Loads the knight panels together with the chooser and the forge, because the tests move between
// them. Tests add their own stacks and wear them either through the panels or by writing the
// knight's record.
class EquipSelectTest : public RulesTest {
protected:
    EquipSelectTest() {
        Object& root = loadScene(
            "<object name='Panels' anchor='fill'><items.Forge/><knights.Tavern/><knights.Team/>"
            "<knights.HeroesSelect/><knights.KnightManage/><town.Decorations/><knights.KnightSelect/"
            "><items.EquipSelect/></object>");
        manage = root.find("Panels/KnightManagePanel")->get<EHKnightManagePanel>();
        chooser = root.find("Panels/EquipSelectPanel")->get<BXEquipSelect>();
        // The starting stacks are emptied here, before a test adds its own, so the grid and the
        // counts hold only what the test put in.
        for (auto* stacks : {&player().armors()}) stacks->clear();
        player().handhelds().clear();
        player().stones().clear();
    }
    BXHeroDetail& detail() const { return *manage->heroDetail; }
    BXPageController& grid() const { return *chooser->pageController; }
    bool open() const { return chooser->object().activeSelf(); }
    // Finds a popout with a visible confirm button and so skips toasts. The empty result is used
    // as well: it shows that the player was asked nothing.
    Ref<WMPopoutController> box() const {
        for (const Ref<WMPopoutController>& popout : scenes().findAll<WMPopoutController>())
            if (popout->confirmButton && popout->confirmButton->object().activeInHierarchy()) return popout;
        return {};
    }
    std::string toastText() const {
        const std::vector<Ref<WMPopoutController>> toasts = scenes().findAll<WMPopoutController>();
        return toasts.empty() ? "" : toasts.back()->messageText->text();
    }
    // Packs id and upgrade level into one number, in grid order: 10003 at level 1 gives 100031.
    // This stays readable only while upgrade levels are below 10. Inactive cells are skipped
    // because they can keep old content.
    std::vector<int> gridIds() const {
        std::vector<int> ids;
        for (const Ref<BXSingleItem>& cell : grid().items)
            if (cell->object().activeSelf()) ids.push_back(cell->itemId * 10 + cell->itemUpLv);
        return ids;
    }
    // Also called again after a test has written a record directly, so that the detail is built
    // from the new state.
    void showKnight(int hashcode) {
        manage->showPanel();
        detail().InitHeroDetailPanel(hashcode);
    }
    /// Taps a slot of the knight detail and lets the chooser finish opening.
    void tapSlot(void (BXHeroDetail::*slot)()) {
        (detail().*slot)();
        settle();
    }
    // Half a second for panels to finish opening or closing; whether the chooser is open is
    // checked after it.
    void settle() { stepSeconds(0.5f); }

    Ref<EHKnightManagePanel> manage;
    Ref<BXEquipSelect> chooser;
};

TEST_F(EquipSelectTest, AnEmptySlotShowsTheFirstFreePieceWhileTheGridListsTheStrongestFirst) {
    addKnight(11);
    addStack(player().armors(), 10001, 1);
    // Added second but stronger, so the order of adding and the order of strength differ and the
    // test can tell which one is used where.
    addStack(player().armors(), 10005, 3);
    showKnight(11);
    tapSlot(&BXHeroDetail::showArmorDetailPanel);
    ASSERT_TRUE(open());
    EXPECT_EQ(chooser->titleText->text(), BXGameManager::T("Armor"));
    EXPECT_EQ(chooser->currEquipId, 10001);
    // In this mode the button equips. With an empty slot there is no worn piece to remove, so its
    // button is hidden as well.
    EXPECT_FALSE(chooser->isRemoveEquip);
    EXPECT_FALSE(chooser->equipedItemBtn->activeSelf());
    EXPECT_EQ(chooser->equipedItemBtnText->text(), BXGameManager::T("Equip"));
    EXPECT_EQ(gridIds(), (std::vector<int>{100050, 100010}));
    EXPECT_EQ(grid().items[0]->numText->text(), "×3");
    EXPECT_EQ(grid().items[1]->numText->text(), "");
    EXPECT_FALSE(chooser->emptyEquipPanel->activeSelf());

    // A tap on a cell shows that piece, gains in green against an empty slot.
    grid().items[0]->BtnTapped();
    EXPECT_EQ(chooser->currEquipId, 10005);
    EXPECT_EQ(chooser->heroHpChanged->color, Color::rgb(0x6cc644));
}

TEST_F(EquipSelectTest, EquippingRaisesTheTotalsAndRemovingGivesThePieceBack) {
    addKnight(11);
    // One piece at level 5 and upgrade level 2; the chooser shows the sum, 7, while the knight's
    // record keeps the two apart.
    addStack(player().armors(), 10005, 1, 5, 2);
    showKnight(11);
    const Number hpBefore = detail().HP;
    const std::string forceBefore = detail().fightForce->text();
    tapSlot(&BXHeroDetail::showArmorDetailPanel);
    ASSERT_EQ(chooser->currEquipLv, 7);
    // The chooser's forecast is kept and compared with the knight's real total after equipping, so
    // both must come to the same text.
    const std::string expected = chooser->heroHpChanged->text();
    chooser->equipOrRemoveBtnTapped();
    settle();
    EXPECT_FALSE(open());
    const RecordRef<GDEEquipmentData> worn = manager().GetHeroEquipArmor(11);
    ASSERT_TRUE(worn);
    EXPECT_EQ(worn->equipId(), 10005);
    EXPECT_EQ(worn->equipLv(), 5);
    EXPECT_EQ(worn->equipUpLv(), 2);
    EXPECT_GT(worn->equipFightForce(), 0);
    EXPECT_GT(detail().HP, hpBefore);
    EXPECT_EQ(detail().heroHp->text(), expected);
    EXPECT_NE(detail().fightForce->text(), forceBefore);
    EXPECT_TRUE(manager().GetAllUnequipArmors(false).empty()) << "the one piece is worn";

    // The slot again: the worn piece in Remove mode, and taking it off.
    tapSlot(&BXHeroDetail::showArmorDetailPanel);
    ASSERT_TRUE(open());
    EXPECT_TRUE(chooser->isRemoveEquip);
    EXPECT_TRUE(chooser->equipedItemBtn->activeSelf());
    EXPECT_EQ(chooser->equipedItemBtnText->text(), BXGameManager::T("RemoveEquip"));
    EXPECT_EQ(chooser->equipedItemLevel->text(), BXGameManager::T("LV.") + "7");
    // The only piece is the worn one, and it is not offered as a replacement for itself.
    EXPECT_TRUE(gridIds().empty());
    EXPECT_TRUE(chooser->emptyEquipPanel->activeSelf());
    chooser->equipOrRemoveBtnTapped();
    settle();
    // Taking a piece off leaves the slot's record in place with id 0, so an empty slot is not the
    // same as a missing record.
    EXPECT_EQ(manager().GetHeroEquipArmor(11)->equipId(), 0);
    EXPECT_EQ(manager().GetAllUnequipArmors(false).size(), 1u);
    // Putting on and taking off must cancel out exactly, or the total would drift with repeated
    // changes.
    EXPECT_EQ(detail().HP, hpBefore);
}

TEST_F(EquipSelectTest, TheGridLeavesOutOnlyTheExactTwinOfTheWornPiece) {
    GDEHeroData& knight = addKnight(11);
    // One of these two will be worn and the other stays free. The second stack has the same id but
    // another upgrade level, so it is no twin.
    addStack(player().armors(), 10003, 2);
    addStack(player().armors(), 10003, 1, 1, 1);
    // Writes the knight's record directly, without the chooser; the knight is therefore shown only
    // afterwards.
    wear(knight, &GDEHeroData::equipedArmor, 10003);
    showKnight(11);
    tapSlot(&BXHeroDetail::showArmorDetailPanel);
    // The upgraded copy is stronger and listed first; the spare plain twin is the one left out.
    EXPECT_EQ(gridIds(), (std::vector<int>{100031}));
}

TEST_F(EquipSelectTest, AFullBagAsksBeforeThePieceThatComesOffIsLost) {
    GDEHeroData& knight = addKnight(11);
    player().armorUnlockedNum(12);
    // Makes twelve different stacks: i % 5 picks the id and i / 5 the upgrade level, so i = 11
    // gives id 10002 at level 2. Equal pairs would be one stack, not two, and the bag would not be
    // full.
    for (int i = 0; i < 12; ++i) addStack(player().armors(), 10001 + i % 5, 1, 1, i / 5);
    // The thirteenth stack holds one piece, and that piece is worn, so it takes no place until it
    // comes off. Removing it would then need a place the bag does not have.
    addStack(player().armors(), 10020, 1);
    wear(knight, &GDEHeroData::equipedArmor, 10020);
    showKnight(11);

    tapSlot(&BXHeroDetail::showArmorDetailPanel);
    ASSERT_TRUE(chooser->isRemoveEquip);
    chooser->equipOrRemoveBtnTapped();
    // The box is looked for right after the tap, while the slot is still unchanged.
    Ref<WMPopoutController> ask = box();
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->messageText->text(), BXGameManager::T("Inventor_Full_Lost"));
    ask->CancelTapped();
    settle();
    EXPECT_EQ(manager().GetHeroEquipArmor(11)->equipId(), 10020);
    // The list still has all thirteen stacks, the worn one among them: cancelling changed neither
    // the slot nor the bag.
    EXPECT_EQ(player().armors().size(), 13u);

    chooser->equipOrRemoveBtnTapped();
    ask = box();
    ASSERT_TRUE(ask);
    ask->ConfirmTapped();
    settle();
    EXPECT_EQ(manager().GetHeroEquipArmor(11)->equipId(), 0);
    EXPECT_EQ(player().armors().size(), 12u) << "the worn piece was thrown away";

    // With a free stack of the same piece, taking one off adds no stack and asks nothing.
    addStack(player().armors(), 10030, 2);
    // The twelve old stacks and the free piece of this pair fill all thirteen places, so the bag
    // is full again. The piece coming off joins its twin and needs no new place.
    player().armorUnlockedNum(13);
    wear(knight, &GDEHeroData::equipedArmor, 10030);
    showKnight(11);
    tapSlot(&BXHeroDetail::showArmorDetailPanel);
    chooser->equipOrRemoveBtnTapped();
    settle();
    EXPECT_FALSE(box());
    EXPECT_EQ(manager().GetHeroEquipArmor(11)->equipId(), 0);
}

TEST_F(EquipSelectTest, ASwapAsksOnlyWhenTheDisplacedPieceWouldMakeAStackTooMany) {
    GDEHeroData& knight = addKnight(11);
    player().armorUnlockedNum(12);
    // Ten different stacks at upgrade levels 1 and 2. With the single and the pair added below,
    // the free stacks are exactly twelve, which fills the room; the last piece is worn and takes
    // no place.
    for (int i = 0; i < 10; ++i) addStack(player().armors(), 10001 + i % 5, 1, 1, 1 + i / 5);
    const RecordRef<GDEArmorData> single = addStack(player().armors(), 10010, 1);
    const RecordRef<GDEArmorData> pair = addStack(player().armors(), 10011, 2);
    addStack(player().armors(), 10020, 1);
    wear(knight, &GDEHeroData::equipedArmor, 10020);
    showKnight(11);
    // Opens the slot, picks the wanted piece and presses the button without settling, so a box can
    // be checked at once. A failed assertion here ends only the lambda, not the test.
    const auto swapTo = [this](int id) {
        tapSlot(&BXHeroDetail::showArmorDetailPanel);
        for (const Ref<BXSingleItem>& cell : grid().items)
            if (cell->object().activeSelf() && cell->itemId == id) cell->BtnTapped();
        ASSERT_EQ(chooser->currEquipId, id);
        chooser->equipOrRemoveBtnTapped();
    };

    // The new piece's stack stays while the displaced one makes a thirteenth: the player is asked, and loses it.
    swapTo(10011);
    Ref<WMPopoutController> ask = box();
    ASSERT_TRUE(ask);
    ask->ConfirmTapped();
    settle();
    EXPECT_EQ(manager().GetHeroEquipArmor(11)->equipId(), 10011);
    // The count includes the worn piece: one of the two is on the knight and one is still free,
    // which is why this stack kept its place.
    EXPECT_EQ(pair->num(), 2);
    EXPECT_EQ(manager().getUnequipedArmorNumById(10020, 0), 0);
    // Ten filler stacks, the single and the free half of the pair: the bag is as full as before
    // the swap.
    EXPECT_EQ(manager().GetAllUnequipArmors(false).size(), 12u);

    // The displaced piece joins its own free stack and the single piece's stack empties: no question, nothing lost.
    swapTo(10010);
    settle();
    EXPECT_FALSE(box());
    EXPECT_EQ(manager().GetHeroEquipArmor(11)->equipId(), 10010);
    // The piece left the bag's free list but not the player's stack, so the count stays 1 while it
    // is worn.
    EXPECT_EQ(single->num(), 1);
    EXPECT_EQ(manager().getUnequipedArmorNumById(10011, 0), 2);
}

TEST_F(EquipSelectTest, EverySlotWithNothingToWearIsRefusedAndALastPieceUsedUpEmptiesTheDetail) {
    // This knight can wear two stones, so all five slots exist and each can be tried.
    addKnight(11, 180001);
    showKnight(11);
    ASSERT_TRUE(detail().canEquipTwoStones);
    EXPECT_TRUE(detail().stone2Button->activeSelf());
    for (void (BXHeroDetail::*slot)() :
         {&BXHeroDetail::showArmorDetailPanel, &BXHeroDetail::showMasterHandheldDetailPanel,
          &BXHeroDetail::showSlaveHandheldDetailPanel, &BXHeroDetail::showStone1DetailPanel,
          &BXHeroDetail::showStone2DetailPanel}) {
        // With no pieces at all, the tap must end in a toast and leave the chooser closed.
        tapSlot(slot);
        EXPECT_FALSE(open());
        EXPECT_EQ(toastText(), BXGameManager::T("EmptyEquip"));
    }

    // The second stone slot opens on a free stone; the stone is then sold before the chooser redraws.
    const RecordRef<GDEStoneData> stone = addStack(player().stones(), 10001, 1);
    tapSlot(&BXHeroDetail::showStone2DetailPanel);
    ASSERT_TRUE(open());
    EXPECT_TRUE(chooser->isSecondStone);
    EXPECT_EQ(chooser->currEquipId, 10001);
    // The sale goes through the manager and past the chooser, which still holds the stone as its
    // current piece until it is set up again.
    manager().sellStone(10001, 0, 1);
    chooser->InitEquipSelectPanel();
    EXPECT_TRUE(chooser->emptyEquipPanel->activeSelf());
    EXPECT_EQ(chooser->equipName->text(), "");
    EXPECT_FALSE(chooser->equipedOrRemoveBtn->get<Button>()->interactable);
    // Called although the button is greyed, so the handler itself has to refuse when there is no
    // piece.
    chooser->equipOrRemoveBtnTapped();
    // An empty reference, not a record with id 0: nothing was ever worn in this slot, so no record
    // was made.
    EXPECT_EQ(manager().GetHeroEquipStone(11, true), RecordRef<GDEEquipmentData>()) << "nothing was put on";
}

TEST_F(EquipSelectTest, StoneSkillNamesAddTheirLineAndOthersNothing) {
    // Cleared first because the skill calls add to this text.
    chooser->heroStatus->setText("");
    // Each name goes to both functions, eight calls in all, yet only two lines come out: a name
    // that one of them does not know adds nothing there, and "none" and "bogus" add nothing in
    // either.
    for (const char* name : {"none", "attack", "bogus", "immune"}) {
        chooser->showStoneActiveSkill(name);
        chooser->showStoneStaticSkill(name);
    }
    EXPECT_EQ(chooser->heroStatus->text(), "Attack one target.\nImmnue all negative effect.");
}

TEST_F(EquipSelectTest, ASoldPieceIsNotPutOnFromAStaleDetail) {
    addKnight(11);
    const int wand = 10011;
    addStack(player().handhelds(), wand, 1, 1, 0, static_cast<int>(BXConstants::HandheldType::Wand));
    showKnight(11);
    tapSlot(&BXHeroDetail::showMasterHandheldDetailPanel);
    // Confirms that the chooser is showing the wand; otherwise the refusal below could pass
    // because nothing was selected.
    ASSERT_EQ(chooser->currEquipId, wand);
    manager().sellHandheld(wand, 0, 1);
    // The chooser has not been redrawn and still names the sold wand, so the handler has to look
    // again at what the player holds.
    chooser->equipOrRemoveBtnTapped();
    const RecordRef<GDEEquipmentData> worn = manager().GetHeroEquipMasterHand(11);
    // Either form of an empty slot is accepted: no record yet, or a record with id 0.
    EXPECT_TRUE(!worn || worn->equipId() == 0);
}

TEST_F(EquipSelectTest, TheForgeOpensAboveTheChooserAndItsPiecesAreOfferedWhenItCloses) {
    addKnight(11);
    addStack(player().armors(), 10001, 1);
    showKnight(11);
    tapSlot(&BXHeroDetail::showArmorDetailPanel);
    // At kingdom level 0 the forge is not built, so the tap gives a toast and the panel stays
    // hidden; level 1 is enough to open it.
    player().kingdomLv(0);
    chooser->gotoForgeBtnTapped();
    EXPECT_FALSE(chooser->forgePanel->object().activeSelf());
    EXPECT_EQ(toastText(), BXGameManager::T("NOT_BUILD_YET_MSG"));

    player().kingdomLv(1);
    chooser->gotoForgeBtnTapped();
    settle();
    ASSERT_TRUE(chooser->forgePanel->object().activeSelf());
    // The forge is placed directly after the chooser among their siblings, which puts it on top
    // while the chooser stays open beneath.
    EXPECT_EQ(chooser->forgePanel->object().siblingIndex(), chooser->object().siblingIndex() + 1);
    // Added while the forge covers the chooser, so the new piece can reach the grid only if
    // closing the forge refreshes it.
    manager().addArmor(10005, 1, 0, 0, 1);
    chooser->forgePanel->closeBtnTapped();
    settle();
    EXPECT_EQ(gridIds(), (std::vector<int>{100050, 100010}));
}

// Random plays of equip, swap, remove, upgrade, sell and fire through the panels, with small and full bags. A piece
// leaves the player only by a sale, by a loss the player agreed to, by an upgrade (exactly two) or when firing finds no
// room; none is ever made.
TEST_F(EquipSelectTest, RandomPlaysNeverMakeOrLosePiecesOutsideTheRules) {
    // A fixed seed repeats the same plays on each run, so a failing step number points to the same
    // play again. It must not be 0, since the shifts below would then give 0 for ever.
    std::uint32_t state = 20261228;
    // Gives a number from 0 to n - 1, so n has to be above 0; callers check that a list is not
    // empty before they pick from it.
    const auto next = [&state](int n) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<int>(state % static_cast<std::uint32_t>(n));
    };
    // Counts pieces by id and upgrade level. The offsets of 1000000 and 2000000 keep the three
    // kinds apart, since an armour, a handheld and a stone can have the same id. Worn pieces are
    // included, because they stay in their stacks.
    const auto held = [this] {
        std::map<std::pair<int, int>, int> pieces;
        for (const auto& stack : player().armors()) pieces[{stack->id(), stack->upLv()}] += stack->num();
        for (const auto& stack : player().handhelds()) pieces[{1000000 + stack->id(), stack->upLv()}] += stack->num();
        for (const auto& stack : player().stones()) pieces[{2000000 + stack->id(), stack->upLv()}] += stack->num();
        return pieces;
    };
    const auto total = [&held] {
        int n = 0;
        for (const auto& [key, num] : held()) n += num;
        return n;
    };
    // Counts up and is never set back, so a new knight cannot take over the hash code of a fired
    // one.
    int nextHash = 100;
    // A mage, a five-star soldier that wears two stones, a paladin.
    const std::array<int, 3> knights = {100001, 80001, 400001};
    const auto hire = [&] { addKnight(++nextHash, knights[next(3)]); };
    for (int i = 0; i < 6; ++i) {
        addStack(player().armors(), 10001 + next(5), 1 + next(2), 1, next(2), next(3));
        addStack(player().handhelds(), 10001 + next(5), 1 + next(2), 1, next(2), next(9));
        addStack(player().stones(), 10001 + next(5), 1 + next(2), 1, next(2), next(3));
    }
    for (int i = 0; i < 3; ++i) hire();
    // Pieces of ids the upgrade takes, some of them worn by the time an upgrade comes.
    for (int id : {10005, 10010, 10015, 10020}) {
        // Two more of each kind for these ids give the upgrade, which uses up two pieces beside
        // the main one, a better chance of finding its material.
        addStack(player().armors(), id, 2);
        addStack(player().handhelds(), id, 2);
        addStack(player().stones(), id, 2);
    }
    player().kingdomLv(8);
    EHForgePanel& forge = *scenes().findFirst<EHForgePanel>(Search::All);

    const std::array<void (BXHeroDetail::*)(), 5> slots = {
        &BXHeroDetail::showArmorDetailPanel, &BXHeroDetail::showMasterHandheldDetailPanel,
        &BXHeroDetail::showSlaveHandheldDetailPanel, &BXHeroDetail::showStone1DetailPanel,
        &BXHeroDetail::showStone2DetailPanel};
    // Tallies of what the plays reached, checked at the end.
    int changes = 0, losses = 0, fires = 0, upgrades = 0;
    for (int step = 0; step < 300; ++step) {
        if (player().heroesOwned().empty()) hire();
        // Now a tight bag that overflows, now one with room to spare.
        const int room = next(3) == 0 ? 100 : 3;
        // One play in three has 100 places for each kind, the others 3. It is set anew at every
        // step, so a bag can hold more stacks than its room allows.
        player().armorUnlockedNum(room);
        player().handheldUnlockedNum(room);
        player().stoneUnlockedNum(room);
        // Taken before the action; the bounds at the end of the step compare the new total with
        // it.
        const int before = total();
        const int knight = player().heroesOwned()[next(static_cast<int>(player().heroesOwned().size()))]->hashCode();
        showKnight(knight);
        // 0 to 5 use the chooser, 6 and 7 sell an armour, 8 adds pieces, 9 fires the knight and 10
        // upgrades.
        const int action = next(11);
        // mayLose is the most pieces this play may cost. exact narrows it further: either nothing
        // is gone or exactly one piece is.
        int mayLose = 0;
        bool exact = false;
        if (action < 6) {
            tapSlot(slots[next(5)]);
            if (open()) {
                std::vector<Ref<BXSingleItem>> cells;
                for (const Ref<BXSingleItem>& cell : grid().items)
                    if (cell->object().activeSelf()) cells.push_back(cell);
                // In one play of three the chooser keeps the piece it opened with, so the Remove
                // mode is reached too and not only swaps.
                if (!cells.empty() && next(3) != 0) cells[next(static_cast<int>(cells.size()))]->BtnTapped();
                chooser->equipOrRemoveBtnTapped();
                // The tap counts as a change if the chooser has closed or is tagged as playing its
                // closing animation; a waiting box leaves it open and is handled next.
                changes += !open() || chooser->object().tag == "isAnim";
                if (const Ref<WMPopoutController> ask = box()) {
                    if (next(2)) {
                        ask->ConfirmTapped();
                        ++losses;
                        // One piece may go only on this branch. After a cancel, or with no box,
                        // mayLose stays 0 and the total has to be unchanged.
                        mayLose = 1;
                        exact = true;
                    } else {
                        ask->CancelTapped();
                    }
                }
                // Closes the chooser after a refusal or a cancel as well, so the next play does
                // not start with it open.
                chooser->closeBtnTapped();
            }
        } else if (action < 8) {
            // The bag sells only free pieces.
            const auto free = manager().GetAllUnequipArmors(false);
            if (!free.empty()) {
                const auto& stack = free[next(static_cast<int>(free.size()))];
                manager().sellArmor(stack->id(), stack->upLv(), 1);
                mayLose = 1;
                exact = true;
            }
        } else if (action == 8) {
            addStack(player().handhelds(), 10001 + next(5), 1, 1, next(2), next(9));
            // And a piece the upgrade takes, of any kind.
            const int id = 10005 + 5 * next(3);
            // The id is 10005, 10010 or 10015, three of the ids stocked at the start, so the added
            // piece can join those stacks and be used by a later upgrade.
            switch (next(3)) {
                case 0: addStack(player().armors(), id, 1); break;
                case 1: addStack(player().handhelds(), id, 1); break;
                default: addStack(player().stones(), id, 1); break;
            }
            settle();
            // Skips the checks at the end of the step, because the total has just grown on
            // purpose.
            continue;
        } else if (action == 10) {
            // The upgrade keeps ten places free: mostly a room that allows it.
            if (next(4) != 0) {
                // Three upgrade plays in four get this room; the fourth keeps the room drawn
                // above, so the refusal for a full bag is played as well.
                player().armorUnlockedNum(100);
                player().handheldUnlockedNum(100);
                player().stoneUnlockedNum(100);
            }
            forge.open();
            settle();
            forge.tap2BtnTapped();
            settle();
            EHEquipUpPanel& up = *scenes().findFirst<EHEquipUpPanel>(Search::All);
            const int kind = next(3);
            // Kind 0 needs no tap, as the panel starts on the handhelds. The same numbering
            // decides the key offset further down.
            if (kind == 1) up.forgeArmorBtnTapped();
            if (kind == 2) up.forgeStoneBtnTapped();
            up.equipMain->EquipSelectBtnTapped();
            const EquipUpSelect& list = *up.equipUpSelect;
            // The first tap on the list chooses the main piece; the automatic fill then looks for
            // the two pieces to use up. An empty list leaves the main slot empty.
            if (list.itemsCount > 0) list.items[next(list.itemsCount)]->BtnTapped();
            up.autoAddBtnTapped();
            stepSeconds(0.6f);
            // Copied before the start button is pressed, so the lookup below keeps the id and
            // level the piece had before the upgrade.
            const upgrade::SlotPiece main = up.equipMain->piece();
            // Works out beforehand whether the upgrade has to succeed: a main piece, both other
            // slots filled and enough free places. The result below must agree with it in both
            // directions.
            const bool ready = main.id != 0 && up.equipConsumed1->itemId != 0 && up.equipConsumed2->itemId != 0 &&
                               !up.checkBagUpToMaxNum(true);
            // Counts the pieces with the main piece's id and one upgrade level more. It is read
            // before and after, because the player may already hold some.
            const auto raised = [&] {
                const int base = kind == 1 ? 0 : kind == 0 ? 1000000 : 2000000;
                const auto pieces = held();
                const auto found = pieces.find({base + main.id, main.upLv + 1});
                return found == pieces.end() ? 0 : found->second;
            };
            const int raisedBefore = raised();
            // Plenty of both, so the cost does not decide the outcome and only the pieces and the
            // room do.
            player().n_coin("100000000");
            player().n_essence("10000");
            up.startForgeBtnTapped();
            stepSeconds(3);
            if (ready) {
                ++upgrades;
                EXPECT_EQ(raised(), raisedBefore + 1) << "step " << step;
                // Two pieces are used up, while the main one only changes its level: with 40 held
                // before, 38 remain.
                EXPECT_EQ(total(), before - 2) << "step " << step;
            } else {
                EXPECT_EQ(total(), before) << "step " << step;
            }
            // Set for the general bounds below; the exact result was already checked above.
            mayLose = 2;
            // The forge goes now by its close, now by the back key.
            if (next(2)) {
                forge.closeBtnTapped();
            } else {
                forge.object().setActive(false);
            }
            settle();
        } else {
            // A knight wears at most one armour, two handhelds and two stones, so firing can cost
            // no more than five pieces.
            mayLose = 5;
            ++fires;
            detail().fireBtnTapped();
            // Firing can ask twice, one box after the other. Each is confirmed if it appears, with
            // time between them for the second to come up.
            if (const Ref<WMPopoutController> ask = box()) ask->ConfirmTapped();
            settle();
            if (const Ref<WMPopoutController> ask = box()) ask->ConfirmTapped();
        }
        settle();
        const int after = total();
        EXPECT_LE(after, before) << "step " << step;
        // With mayLose at 0 this and the line above together demand an unchanged total.
        EXPECT_GE(after, before - mayLose) << "step " << step;
        if (exact) {
            EXPECT_TRUE(after == before || after == before - 1) << "step " << step;
        } else if (action < 6) {
            // Reached when no loss was confirmed: equipping, swapping and removing move pieces
            // between slot and bag without changing how many are held.
            EXPECT_EQ(after, before) << "step " << step;
        }
        // No slot wears a piece the player does not hold, and no piece is worn twice.
        std::map<std::pair<int, int>, int> worn;
        // Uses the same keys as held(), so worn and held counts can be compared directly. Both
        // hands share one offset: the same sword in both hands counts as two and needs two held.
        for (const auto& hero : player().heroesOwned()) {
            const int h = hero->hashCode();
            for (const auto& [record, base] : std::initializer_list<std::pair<RecordRef<GDEEquipmentData>, int>>{
                     {manager().GetHeroEquipArmor(h), 0},
                     {manager().GetHeroEquipMasterHand(h), 1000000},
                     {manager().GetHeroEquipSlaveHand(h), 1000000},
                     {manager().GetHeroEquipStone(h, false), 2000000},
                     {manager().GetHeroEquipStone(h, true), 2000000}}) {
                if (record && record->equipId() != 0) ++worn[{base + record->equipId(), record->equipUpLv()}];
            }
        }
        const auto pieces = held();
        for (const auto& [key, num] : worn) {
            // More held than worn is fine, as the rest is free. A missing key means a slot still
            // names a piece that was sold or used up.
            const auto found = pieces.find(key);
            EXPECT_TRUE(found != pieces.end() && found->second >= num) << "step " << step << " id " << key.first;
        }
        // About one step in twenty brings a new knight, which makes up for those fired and puts
        // more slots in competition for the same pieces.
        if (next(20) == 0) hire();
    }
    // The plays went down every road.
    EXPECT_GT(changes, 20);
    // Without these floors, plays in which every loss, firing or upgrade was refused would still
    // pass the step checks while testing none of them.
    EXPECT_GT(losses, 2);
    EXPECT_GT(fires, 10);
    EXPECT_GT(upgrades, 2);
}

}  // namespace
}  // namespace tw
