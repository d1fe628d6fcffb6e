/*
 * Exercises the knight list, the full view of one knight beside it and the popup of a seated
 * knight, with all their panels loaded into one scene. Tests add knights under chosen hash codes
 * and then open the list, which fills its cells and shows the first knight in full. Cells, buttons
 * and popups refer to a knight by that hash code, so it is what most checks compare. Knights have
 * to be added before showPanel or knightsInit, since those calls fill the cells. Steps of half a
 * second or a second let panels and boxes finish opening or closing.
 */
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "goals/red_dots.h"
#include "knights/hire/eh_hire_panel.h"
#include "knights/roster/bx_hero_detail.h"
#include "knights/roster/bx_single_item.h"
#include "knights/roster/eh_knight_manage_panel.h"
#include "knights/roster/eh_knight_select.h"
#include "state/records/items.h"
#include "state/records/knights.h"
#include "state/records/town.h"
#include "town/castle/eh_decoration_panel.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

class HeroDetailTest : public RulesTest {
protected:
    HeroDetailTest() {
        Object& root = loadScene(
            "<object name='Panels' anchor='fill'><knights.Tavern/><knights.Team/><knights.HeroesSelect/>"
            "<knights.KnightManage/><town.Decorations/><knights.KnightSelect/></object>");
        manage = root.find("Panels/KnightManagePanel")->get<EHKnightManagePanel>();
        // Starts with no armour at all, so the auto-equip test chooses only among the pieces it
        // adds itself.
        player().armors().clear();
    }
    BXHeroDetail& detail() const { return *manage->heroDetail; }
    int owned() const { return static_cast<int>(player().heroesOwned().size()); }
    // Gives an empty reference when no box is open, which is how the tests check that nothing was
    // asked.
    Ref<WMPopoutController> box() const { return scenes().findFirst<WMPopoutController>(); }

    Ref<EHKnightManagePanel> manage;
};

TEST_F(HeroDetailTest, TheListShowsTheRosterAndItsRoomAndOpensTheFirstKnight) {
    addKnight(11, 100001);
    // The last argument seats this knight in a team, which is why its detail offers the button to
    // leave one. The 5000 experience lifts it above level 1.
    addKnight(22, 300001, 1, 1).n_exp("5000");
    manage->showPanel();
    EXPECT_EQ(manage->knightNumText->text(), BXGameManager::T("KnightNumber") + "2/3");
    // A knight cell's level is the bare number.
    const int level = manager().getLevelByExp(Number(5000));
    // At level 1 the cell could match by showing a starting value, so the test insists on a higher
    // one.
    ASSERT_GT(level, 1);
    EXPECT_EQ(manage->items[1]->levelText->text(), std::to_string(level));
    EXPECT_TRUE(detail().object().activeSelf());
    EXPECT_EQ(detail().heroHashcode, 11);
    EXPECT_FALSE(detail().removeFromTeamBtn->activeSelf()) << "an idle knight has no team to leave";
    // Two knights in three places: the third cell is a free place and shows its Empty mark, while
    // the fourth lies beyond the limit and is hidden with its parent.
    EXPECT_TRUE(manage->items[2]->object().parent()->find("Empty")->activeSelf());
    EXPECT_FALSE(manage->items[3]->object().parent()->activeSelf());

    manage->items[1]->BtnTapped();
    EXPECT_EQ(detail().heroHashcode, 22);
    EXPECT_TRUE(detail().removeFromTeamBtn->activeSelf());
}

// After the first rebirth the list says whether the knights' levels survive the next one, and offers an
// explanation while they do not.
TEST_F(HeroDetailTest, AfterARebirthTheListTellsWhetherKnightLevelsAreKept) {
    addKnight(11, 100001);
    manage->showPanel();
    struct Case {
        int dimension;
        bool keepKnightsLv;
        bool noteShown;
        const char* key;
        bool buttonShown;
    };
    // Before any rebirth, at dimension 0, nothing is shown whichever way the keep flag stands.
    // From dimension 1 on the note is always there and the flag picks its text; the button comes
    // only with the text that says levels are not kept.
    for (const Case c : {Case{0, false, false, "", false}, Case{0, true, false, "", false},
                         Case{1, false, true, "cross_not_keep", true}, Case{3, true, true, "cross_keep", false}}) {
        player().dimension(c.dimension);
        player().keepKnightsLv(c.keepKnightsLv);
        manage->knightsInit(false, true);
        const std::string label = "dimension " + std::to_string(c.dimension) + (c.keepKnightsLv ? ", kept" : "");
        ASSERT_TRUE(manage->CrossInfo) << label;
        EXPECT_EQ(manage->CrossInfo->object().activeInHierarchy(), c.noteShown) << label;
        if (c.noteShown) {
            EXPECT_EQ(manage->CrossInfo->text(), BXGameManager::T(c.key)) << label;
        }
        EXPECT_EQ(manage->CrossInfoButton->activeInHierarchy(), c.buttonShown) << label;
    }
    manage->CrossInfoButton->get<Button>()->tap();
    ASSERT_TRUE(box());
    EXPECT_EQ(box()->messageText->text(), BXGameManager::T("cross_tip_knights"));
}

// A seated knight's popup offers the castle and the tavern, each drawn over the popup; closing either brings the
// player back to the popup and refills the knight list, which then shows the room the castle added.
TEST_F(HeroDetailTest, TheSeatPopupOpensTheCastleAndTheTavernAboveItAndRefreshesTheListOnReturn) {
    addKnight(11, 100001, 1, 1);
    manage->showPanel();
    // Search::All also reaches panels that are not open yet, which a plain search would miss.
    const Ref<EHKnightSelect> popup = scenes().findFirst<EHKnightSelect>(Search::All);
    popup->knightsInit(11);
    stepSeconds(1);
    ASSERT_TRUE(popup->object().activeSelf());
    const Ref<EHDecorationPanel> castle = scenes().findFirst<EHDecorationPanel>(Search::All);
    const Ref<EHHirePanel> tavern = scenes().findFirst<EHHirePanel>(Search::All);
    const BXGameManager& game = BXGameManager::Instance();

    const Ref<Object> castleBtn = popup->object().find("SeatWindow/WaysOut/GotoCastle");
    ASSERT_TRUE(castleBtn);
    castleBtn->get<Button>()->tap();
    stepSeconds(1);
    EXPECT_TRUE(castle->object().activeSelf());
    // A higher sibling index is drawn later and so on top. The scene lists the castle before the
    // popup, so opening it has to move it up; the order it was loaded in would leave it
    // underneath.
    EXPECT_GT(castle->object().siblingIndex(), popup->object().siblingIndex());
    // The flag is up only while a panel opened from the popup is showing. It has to be down again
    // after each close, or the next visit to the castle or tavern would still count as coming from
    // here.
    EXPECT_TRUE(game.isFromKnightManagerPanel);
    // Read before the limit changes. A list with 3 places must end in "/6" after the castle
    // closes, without the test refilling it.
    const int places = manager().getMaxKnightHireNum();
    manager().changeMaxKnightHireNum(3);
    castle->closeBtnTapped();
    stepSeconds(1);
    EXPECT_TRUE(manage->knightNumText->text().ends_with("/" + std::to_string(places + 3)));
    EXPECT_FALSE(game.isFromKnightManagerPanel);
    EXPECT_TRUE(popup->object().activeSelf());

    const Ref<Object> hireBtn = popup->object().find("SeatWindow/WaysOut/GotoHire");
    ASSERT_TRUE(hireBtn);
    hireBtn->get<Button>()->tap();
    stepSeconds(1);
    EXPECT_TRUE(tavern->object().activeSelf());
    EXPECT_GT(tavern->object().siblingIndex(), popup->object().siblingIndex());
    EXPECT_TRUE(game.isFromKnightManagerPanel);
    tavern->closeBtnTapped();
    stepSeconds(1);
    EXPECT_FALSE(game.isFromKnightManagerPanel);
    EXPECT_TRUE(popup->object().activeSelf());
}

// A detail that has shown no knight yet (the seat's, before any seat is tapped) refuses its slot buttons quietly.
TEST_F(HeroDetailTest, ASlotOfADetailThatShowsNoKnightDoesNothing) {
    addKnight(11, 100001);
    const Ref<BXHeroDetail> seat = scenes().findFirst<EHKnightSelect>(Search::All)->heroDetail;
    // A hash code of 0 stands for no knight. The five slot buttons below must each stop there
    // without opening a box.
    ASSERT_EQ(seat->heroHashcode, 0);
    seat->showArmorDetailPanel();
    seat->showMasterHandheldDetailPanel();
    seat->showSlaveHandheldDetailPanel();
    seat->showStone1DetailPanel();
    seat->showStone2DetailPanel();
    EXPECT_FALSE(box());
}

// The two sort buttons reorder the cards, highest first; opening the list again shows the hiring order.
TEST_F(HeroDetailTest, TheListSortsByStarsOrByPowerUntilItIsOpenedAgain) {
    addKnight(11, 100001, 1);
    addKnight(22, 100001, 5);
    addKnight(33, 100001, 3);
    // Reads the knights in the order of the cells. Sorting changes which hash code a cell holds,
    // so items[2] means knight 33 before the first sort and 11 after it.
    const auto shown = [this] {
        std::vector<int> hashes;
        for (int i = 0; i < 3; ++i) hashes.push_back(manage->items[static_cast<std::size_t>(i)]->itemHashcode);
        return hashes;
    };
    manage->showPanel();
    EXPECT_EQ(shown(), (std::vector<int>{11, 22, 33}));
    // The knights were added with 1, 5 and 3 stars, so highest first is 22, 33, 11.
    manage->sortKnightByLevel();
    EXPECT_EQ(shown(), (std::vector<int>{22, 33, 11}));
    EXPECT_EQ(detail().heroHashcode, 22) << "the first card is shown in full";
    manage->items[2]->BtnTapped();
    EXPECT_EQ(detail().heroHashcode, 11) << "a tap still opens the knight under the card";
    manage->sortKnightByFightForce();
    const std::vector<int> byPower = shown();
    // The powers are worked out by the game, so only the order of neighbours is checked, and equal
    // powers may stand either way round.
    for (std::size_t i = 1; i < byPower.size(); ++i)
        EXPECT_GE(BXDataManager::Instance().getHeroWithEquipFightForce(byPower[i - 1]),
                  BXDataManager::Instance().getHeroWithEquipFightForce(byPower[i]));
    manage->closeBtnTapped();
    stepSeconds(1);
    manage->showPanel();
    EXPECT_EQ(shown(), (std::vector<int>{11, 22, 33}));
}

TEST_F(HeroDetailTest, FiringAsksOnlyForAPreciousKnightAndTakesTheOneShown) {
    addKnight(11, 100001, 1);
    addKnight(55, 180001, 5);
    manage->showPanel();
    // The first knight is shown and is a plain one-star, so it goes at once with no question. The
    // detail then moves on to knight 55 by itself, and the next tap on the same button is about
    // that one.
    detail().fireBtnTapped();
    EXPECT_FALSE(box());
    ASSERT_EQ(owned(), 1);
    EXPECT_EQ(player().heroesOwned()[0]->hashCode(), 55);

    EXPECT_EQ(detail().heroHashcode, 55);
    detail().fireBtnTapped();
    const Ref<WMPopoutController> ask = box();
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->messageText->text(), BXGameManager::T("FIRE_HIGH_RARITY_KNIGHT"));
    // Cancelling keeps the knight and ends that request, so firing it takes a new tap and a new
    // box.
    ask->CancelTapped();
    stepSeconds(0.5f);
    EXPECT_EQ(owned(), 1);
    detail().fireBtnTapped();
    ASSERT_TRUE(box());
    box()->ConfirmTapped();
    stepSeconds(0.5f);
    EXPECT_EQ(owned(), 0);
    // Either argument can make a knight precious: three stars on a common id are not enough, while
    // the id 10000003 is precious even at one star.
    EXPECT_FALSE(BXHeroDetail::isPrecious(3, 100001));
    EXPECT_TRUE(BXHeroDetail::isPrecious(1, 10000003));
}

TEST_F(HeroDetailTest, AutoEquipPutsOnTheStrongestFreePieceAndKeepsAnEqualOne) {
    addKnight(11, 100001);
    manage->showPanel();
    for (int id : {10001, 10003}) addStack(player().armors(), id, 1);
    // Must be read before anything is put on, because a worn piece leaves this list. Its first
    // entry is taken as the strongest.
    const auto candidates = manager().GetAllUnequipArmorsByCareerType(CareerType::Soldier, true);
    ASSERT_FALSE(candidates.empty());
    const int best = candidates.front()->id();
    // The auto-equip button's badge tells that a free piece would go on.
    detail().InitHeroDetailPanel(11);
    EXPECT_TRUE(detail().redDotController->isShowRedDot);
    detail().autoEquipBtnTapped();
    EXPECT_EQ(manager().GetHeroEquipArmor(11)->equipId(), best);
    EXPECT_FALSE(detail().redDotController->isShowRedDot);

    // A second free copy of the same piece is no better than the worn one.
    addStack(player().armors(), best, 1);
    detail().autoEquipBtnTapped();
    EXPECT_EQ(manager().GetHeroEquipArmor(11)->equipId(), best);
}

}  // namespace
}  // namespace tw
