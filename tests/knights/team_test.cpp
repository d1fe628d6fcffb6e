#include <algorithm>
#include <functional>

#include "core/constants.h"
#include "core/game_manager.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_hero_info.h"
#include "knights/roster/bx_hero_detail.h"
#include "knights/roster/bx_hero_select.h"
#include "knights/roster/bx_heroes_select.h"
#include "knights/roster/bx_single_item.h"
#include "knights/roster/eh_knight_select.h"
#include "state/records/knights.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

bool holds(const Rect& outer, const Rect& inner) {
    return outer.contains(inner.min) && outer.contains(inner.max);
}

Ref<BXSingleItem> shownFirst(const BXHeroesSelect& picker) {
    for (const Ref<BXSingleItem>& cell : picker.items)
        if (cell->object().activeSelf()) return cell;
    return {};
}

class TeamTest : public RulesTest {
protected:
    TeamTest() {
        Object& root = loadScene(
            "<object name='Panels' anchor='fill'><knights.Tavern/><knights.Team/><knights.HeroesSelect/>"
            "<knights.KnightManage/><town.Decorations/><knights.KnightSelect/></object>");
        team = root.find("Panels/TeamPanel")->get<BXHeroSelect>();
        picker = root.find("Panels/HeroesSelectPanel")->get<BXHeroesSelect>();
    }

    EHSingleHeroTeamItem& seat(int index) const { return *team->heroTeamItems[index]; }
    std::string lastBox() const {
        const Ref<WMPopoutController> box = scenes().findFirst<WMPopoutController>();
        return box ? box->messageText->text() : "";
    }
    void clearBoxes() {
        for (const Ref<WMPopoutController>& box : scenes().findAll<WMPopoutController>()) box->object().destroy();
        step();
    }

    Ref<BXHeroSelect> team;
    Ref<BXHeroesSelect> picker;
};

TEST_F(TeamTest, SeatsOpenInOrderForTheirPriceAndOnlyOnce) {
    team->showPanel();
    EXPECT_TRUE(seat(0).addImg->activeSelf());
    for (int i = 1; i < 6; ++i) EXPECT_TRUE(seat(i).unlockBtn->activeSelf());
    EXPECT_EQ(seat(5).unlockPrice->text(), Number(100000).ToString());

    manager().SetCoin(Number(100));
    seat(1).unlockBtnTapped();
    EXPECT_EQ(lastBox(), BXGameManager::T("CoinsNotEnough"));
    clearBoxes();

    manager().SetCoin(Number(50000));
    seat(3).unlockBtnTapped();
    EXPECT_EQ(lastBox(), BXGameManager::T("UnlockPreFirst"));
    clearBoxes();
    EXPECT_EQ(manager().GetCoin(), Number(50000));

    // Two questions answered yes pay once.
    seat(1).unlockBtnTapped();
    seat(1).unlockBtnTapped();
    for (const Ref<WMPopoutController>& box : scenes().findAll<WMPopoutController>()) box->ConfirmTapped();
    EXPECT_EQ(manager().GetCoin(), Number(50000 - 200));
    EXPECT_TRUE(seat(1).isSeatUnlocked);
    EXPECT_FALSE(seat(1).unlockBtn->activeSelf());
    EXPECT_EQ(manager().getCurrKnightBattleNum(), 2);
}

TEST_F(TeamTest, ThePickerListsKnightsOutOfTheTeamAndSeatsTheChosenOne) {
    addKnight(11, 100001);
    addKnight(22, 300001);
    addKnight(33, 500001);
    manager().SetHeroTeam(0, 22);
    team->showPanel();
    settings().seatUnlocked(std::vector<int>{1, 1, 0, 0, 0, 0});
    team->HeroPanelInit();

    team->heroBtnTapped(1);
    EXPECT_EQ(picker->itemsCount, 2);
    EXPECT_EQ(picker->items[0]->itemHashcode, 11);
    EXPECT_EQ(picker->items[1]->itemHashcode, 33);
    EXPECT_FALSE(picker->emptyKnightPanel->activeSelf());

    picker->previewKnight(*picker->items[1]);
    picker->ChooseCurrentKnightToBattle();
    EXPECT_EQ(manager().GetHeroTeam()[1], 33);
    EXPECT_EQ(manager().GetHeroState(33), 1);
    EXPECT_TRUE(seat(1).knightFace->activeSelf());

    // With every knight seated the picker says so.
    manager().SetHeroTeam(2, 11);
    team->heroBtnTapped(3);
    EXPECT_EQ(picker->itemsCount, 0);
    EXPECT_TRUE(picker->emptyKnightPanel->activeSelf());
}

// A roster of seven, in joining order (hash 100 + place): its stars and where each knight is.
//   place  0  1  2  3  4  5  6
//   stars  3  5  4  6  2  5  1      (the six-star is a five with one star-up)
//   state  0  1  4  0  2  0  3      (battle team, employees, a mine, a mission)
// The improvement lists keep each knight in the cell of its place and count the whole roster; every other list
// closes up over the knights it leaves out and counts the ones it shows. The list is as high as the count's rows,
// and one more.
TEST_F(TeamTest, EachListPlacesItsKnightsInPlaceOrClosedUpAndIsAsHighAsItsCount) {
    const int stars[] = {3, 5, 4, 5, 2, 5, 1};
    const int states[] = {0, 1, 4, 0, 2, 0, 3};
    for (int i = 0; i < 7; ++i) addKnight(100 + i, 100001, stars[i], states[i]);
    manager().GetHeroOwnedByHashcode(103)->starNumUpgradeTimes(1);

    struct Case {
        const char* list;
        KnightSelectType mode;
        std::function<void()> fill;
        std::vector<int> cells;  // the shown cells; each shows the knight of hash 100 + its place in `knights`
        std::vector<int> knights;
        int count;
    };
    const auto init = [this] { picker->heroesInit(); };
    const std::vector<int> all{0, 1, 2, 3, 4, 5, 6};
    const std::vector<int> six{0, 1, 2, 3, 4, 5};
    const Case cases[] = {
        {"battle", KnightSelectType::Battle, init, six, {0, 2, 3, 4, 5, 6}, 6},
        {"dispatch", KnightSelectType::Dispatch, init, six, {0, 1, 2, 3, 5, 6}, 6},
        {"mission", KnightSelectType::Mission, init, six, {0, 1, 2, 3, 4, 5}, 6},
        {"recruit", KnightSelectType::Recruit, init, six, {0, 1, 3, 4, 5, 6}, 6},
        {"potion", KnightSelectType::UsePotion, init, all, all, 7},
        {"train target", KnightSelectType::Train, init, all, all, 7},
        {"star-up", KnightSelectType::StarUp, init, {0, 2, 4, 6}, {0, 2, 4, 6}, 7},
        {"wake", KnightSelectType::Wake, init, {1, 3, 5}, {1, 3, 5}, 7},
        {"replace", KnightSelectType::Replace, init, {1, 3, 5}, {1, 3, 5}, 7},
        {"promote", KnightSelectType::Promote, init, {1, 3, 5}, {1, 3, 5}, 7},
        {"train fodder",
         KnightSelectType::TrainConsume,
         [this] { picker->trainKnightsInit({104}, 101); },
         {0, 1, 2, 3, 4},
         {0, 2, 3, 5, 6},
         5},
        {"promote fodder",
         KnightSelectType::PromoteConsume,
         [this] { picker->promoteKnightsInit({}, 101, 5); },
         {0},
         {5},
         1},
        {"new class",
         KnightSelectType::NewClass,
         [this] { picker->trainKnightsInit({100}, 0); },
         six,
         {1, 2, 3, 4, 5, 6},
         6},
        // The fodder lists are filled by their own two fills; as a plain list they list nobody.
        {"train fodder as a plain list", KnightSelectType::TrainConsume, init, {}, {}, 0},
        {"promote fodder as a plain list", KnightSelectType::PromoteConsume, init, {}, {}, 0},
        {"new class as a plain list", KnightSelectType::NewClass, init, {}, {}, 0},
    };
    UIEffectManager::Instance().showAnimFadeIn(picker->object());
    stepSeconds(0.6f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        BXGameManager::Instance().isSelectKnight = true;
        BXGameManager::Instance().knightSelectType = c.mode;
        c.fill();
        step();
        std::vector<int> cells;
        std::vector<int> knights;
        for (int i = 0; i < static_cast<int>(picker->items.size()); ++i) {
            if (!picker->items[i]->object().activeSelf()) continue;
            cells.push_back(i);
            knights.push_back(picker->items[i]->itemHashcode - 100);
        }
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(knights, c.knights);
        EXPECT_EQ(picker->itemsCount, c.count);
        EXPECT_EQ(picker->emptyKnightPanel->activeSelf(), c.count == 0);
        // As high as the rows it shows (the grid closes up over hidden cells), not as the count it reports.
        EXPECT_EQ(picker->scrollRect->content->size().y,
                  static_cast<float>(picker->singleKnightHeight * (static_cast<int>(c.cells.size()) / 3 + 1)));
    }

    // With every knight at five stars or more the star-up list shows nobody, yet counts the roster and so says
    // nothing of an empty list; the wake list then shows all seven in their places.
    for (const RecordRef<GDEHeroData>& hero : manager().GetHeroOwned()) hero->lv(std::max(hero->lv(), 5));
    BXGameManager::Instance().knightSelectType = KnightSelectType::StarUp;
    picker->heroesInit();
    EXPECT_EQ(picker->itemsCount, 7);
    EXPECT_FALSE(picker->emptyKnightPanel->activeSelf());
    for (const Ref<BXSingleItem>& cell : picker->items) EXPECT_FALSE(cell->object().activeSelf());
    EXPECT_EQ(picker->scrollRect->content->size().y, static_cast<float>(picker->singleKnightHeight));
    BXGameManager::Instance().knightSelectType = KnightSelectType::Wake;
    picker->heroesInit();
    for (int i = 0; i < 7; ++i) EXPECT_EQ(picker->items[i]->itemHashcode, 100 + i);

    // An empty roster: every list shows no cell and the notice.
    player().heroesOwned().clear();
    player().Set_heroesOwned();
    for (const KnightSelectType mode : {KnightSelectType::Battle, KnightSelectType::StarUp, KnightSelectType::Train}) {
        SCOPED_TRACE(static_cast<int>(mode));
        BXGameManager::Instance().knightSelectType = mode;
        picker->heroesInit();
        EXPECT_EQ(picker->itemsCount, 0);
        EXPECT_TRUE(picker->emptyKnightPanel->activeSelf());
        EXPECT_FALSE(picker->items[0]->object().activeSelf());
        EXPECT_EQ(picker->scrollRect->content->size().y, static_cast<float>(picker->singleKnightHeight));
    }
}

// The largest roster in every mode: the picker lists each knight that the mode asks for, in roster order, and scrolls
// far enough that its last knight stands whole in the list, clear of the knight's card below it.
TEST_F(TeamTest, EveryModeListsTheLargestRosterToItsLastKnight) {
    constexpr int kRoster = BXConstants::emberhallHeroesNumPerPage;
    const auto star = [](int hash) { return 1 + hash % 6; };
    const auto state = [](int hash) { return hash % 7 == 0 ? 1 : hash % 11 == 0 ? 2 : 0; };
    for (int hash = 1; hash <= kRoster; ++hash) addKnight(hash, 100001, star(hash), state(hash));
    const std::vector<int> chosen{3, 4};
    constexpr int kTarget = 12;

    struct Case {
        KnightSelectType mode;
        std::function<void()> fill;
        std::function<bool(int)> listed;
        bool inPlace = false;
    };
    const auto init = [this] { picker->heroesInit(); };
    const auto notChosen = [&](int hash) { return hash != kTarget && std::ranges::find(chosen, hash) == chosen.end(); };
    const Case cases[] = {
        {KnightSelectType::Battle, init, [&](int h) { return state(h) != 1; }},
        {KnightSelectType::Dispatch, init, [&](int h) { return state(h) != 2; }},
        {KnightSelectType::UsePotion, init, [](int) { return true; }},
        {KnightSelectType::Train, init, [](int) { return true; }, true},
        {KnightSelectType::StarUp, init, [&](int h) { return star(h) < 5; }, true},
        {KnightSelectType::Wake, init, [&](int h) { return star(h) >= 5; }, true},
        {KnightSelectType::Replace, init, [&](int h) { return star(h) >= 5; }, true},
        {KnightSelectType::Promote, init, [&](int h) { return star(h) >= 5; }, true},
        {KnightSelectType::TrainConsume, [&] { picker->trainKnightsInit(chosen, kTarget); }, notChosen},
        {KnightSelectType::PromoteConsume, [&] { picker->promoteKnightsInit(chosen, kTarget, 6); },
         [&](int h) { return notChosen(h) && star(h) == 6; }},
        {KnightSelectType::NewClass, [&] { picker->trainKnightsInit(chosen, 0); },
         [&](int h) { return std::ranges::find(chosen, h) == chosen.end(); }},
    };
    UIEffectManager::Instance().showAnimFadeIn(picker->object());
    stepSeconds(0.6f);
    for (const Case& each : cases) {
        SCOPED_TRACE(static_cast<int>(each.mode));
        BXGameManager::Instance().isSelectKnight = true;
        BXGameManager::Instance().knightSelectType = each.mode;
        each.fill();
        step();
        std::vector<int> wanted;
        for (int hash = 1; hash <= kRoster; ++hash) {
            if (each.listed(hash)) wanted.push_back(hash);
        }
        std::vector<int> shown;
        Ref<BXSingleItem> last;
        for (const Ref<BXSingleItem>& cell : picker->items) {
            if (!cell->object().activeSelf()) continue;
            shown.push_back(cell->itemHashcode);
            last = cell;
        }
        ASSERT_EQ(shown, wanted);
        EXPECT_EQ(picker->itemsCount, each.inPlace ? kRoster : static_cast<int>(wanted.size()));
        EXPECT_FALSE(picker->emptyKnightPanel->activeSelf());

        // It opens at the top, and the list scrolls far enough to show its last knight whole and above the card.
        const Rect view = picker->scrollRect->object().canvasBounds();
        EXPECT_TRUE(holds(view, shownFirst(*picker)->object().canvasBounds()));
        picker->scrollRect->scrollTo(last->object());
        step();
        const Rect lastCell = last->object().canvasBounds();
        EXPECT_TRUE(holds(view, lastCell));
        EXPECT_GE(lastCell.min.y, picker->heroInfo->object().canvasBounds().max.y);
    }
}

TEST_F(TeamTest, ASeatedKnightOpensInFullAndLeavingTheTeamEmptiesItsSeat) {
    addKnight(11, 100001);
    manager().SetHeroTeam(0, 11);
    team->showPanel();
    stepSeconds(0.5f);
    seat(0).heroBtnTapped();
    const Ref<EHKnightSelect> popup = team->knightSelectPanel;
    EXPECT_TRUE(popup->object().activeSelf());
    EXPECT_TRUE(popup->InBattleGo->activeSelf());
    EXPECT_EQ(popup->heroDetail->heroHashcode, 11);
    stepSeconds(0.5f);

    popup->heroDetail->removeFromTeamBtnTapped();
    stepSeconds(0.6f);
    EXPECT_FALSE(popup->object().activeSelf());
    EXPECT_EQ(manager().GetHeroTeam()[0], 0);
    EXPECT_EQ(manager().GetHeroState(11), 0);
    EXPECT_TRUE(seat(0).addImg->activeSelf());
}

}  // namespace
}  // namespace tw
