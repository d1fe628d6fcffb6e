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
    };
    const auto init = [this] { picker->heroesInit(); };
    const auto notChosen = [&](int hash) { return hash != kTarget && std::ranges::find(chosen, hash) == chosen.end(); };
    const Case cases[] = {
        {KnightSelectType::Battle, init, [&](int h) { return state(h) != 1; }},
        {KnightSelectType::Dispatch, init, [&](int h) { return state(h) != 2; }},
        {KnightSelectType::UsePotion, init, [](int) { return true; }},
        {KnightSelectType::Train, init, [](int) { return true; }},
        {KnightSelectType::StarUp, init, [&](int h) { return star(h) < 5; }},
        {KnightSelectType::Wake, init, [&](int h) { return star(h) >= 5; }},
        {KnightSelectType::Replace, init, [&](int h) { return star(h) >= 5; }},
        {KnightSelectType::Promote, init, [&](int h) { return star(h) >= 5; }},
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
        EXPECT_EQ(picker->itemsCount, static_cast<int>(wanted.size()));
        EXPECT_FALSE(picker->emptyKnightPanel->activeSelf());

        // It opens at the top, and the bottom of the list is the last knight, whole and above the card.
        const Rect view = picker->scrollRect->object().canvasBounds();
        EXPECT_TRUE(holds(view, picker->items[0]->object().canvasBounds()));
        picker->scrollRect->setVerticalPosition(0);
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
