#include "core/game_manager.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_hero_info.h"
#include "knights/roster/bx_hero_detail.h"
#include "knights/roster/bx_hero_select.h"
#include "knights/roster/bx_heroes_select.h"
#include "knights/roster/bx_single_item.h"
#include "knights/roster/eh_knight_select.h"
#include "state/records/knights.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

class TeamTest : public RulesTest {
protected:
    TeamTest() {
        Object& root = loadScene(
            "<object name='Panels' anchor='fill'><knights.Tavern/><knights.Team/><knights.HeroesSelect/>"
            "<knights.KnightManage/><knights.KnightSelect/></object>");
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
