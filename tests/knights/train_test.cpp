#include <limits>

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"
#include "knights/improve/eh_knights_up_panel.h"
#include "knights/improve/eh_train_page_controller.h"
#include "knights/improve/eh_train_panel.h"
#include "knights/improve/train_rules.h"
#include "knights/roster/bx_heroes_select.h"
#include "state/records/knights.h"
#include "state/records/player.h"
#include "ui/panels/commit_guard.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

TEST(TrainRules, PriceStepsWithTheTargetsLevelAndExpWithTheFoddersStar) {
    struct PriceCase {
        int fodder, level, price;
    };
    for (const PriceCase c : {PriceCase{8, 19, 760},
                              {8, 20, 9600},
                              {1, 30, 1800},
                              {2, 31, 6200},
                              {1, 45, 7200},
                              {3, 60, 43200},
                              {0, 19, 0}}) {
        EXPECT_EQ(train::trainPrice(c.fodder, c.level), c.price) << c.fodder << " at " << c.level;
    }
    EXPECT_EQ(train::trainPrice(8, std::numeric_limits<int>::max()), std::numeric_limits<int>::max());

    struct ExpCase {
        int exp, star;
        Number gain;
    };
    for (const ExpCase& c : {ExpCase{0, 1, Number(16)},
                             {1000, 1, Number(206)},
                             {0, 3, Number(226)},
                             {0, 5, Number(7786)},
                             {0, 12, Number(std::int64_t{10} + 2147483647)},
                             {0, 15, Number(std::int64_t{10} + 2147483647)}}) {
        EXPECT_EQ(train::trainExp(Number(c.exp), c.star), c.gain) << c.exp << " exp, star " << c.star;
    }
}

class TrainTest : public RulesTest {
protected:
    TrainTest() {
        Object& root = loadScene(
            "<object name='Panels' anchor='fill'><knights.Tavern/><knights.Team/><knights.HeroesSelect/>"
            "<knights.KnightManage/><town.Decorations/><knights.KnightSelect/><knights.KnightsUp/"
            "><knights.ImproveResult/"
            "><knights.Replace/>"
            "</object>");
        hub = root.find("Panels/KnightsUpPanel")->get<EHKnightsUpPanel>();
        tab = root.find("Panels/KnightsUpPanel/Window/Body/TrainTab")->get<EHTrainPanel>();
        fodder = tab->pageController;
        picker = root.find("Panels/HeroesSelectPanel")->get<BXHeroesSelect>();
    }

    std::string lastBox() const {
        const Ref<WMPopoutController> box = scenes().findFirst<WMPopoutController>();
        return box ? box->messageText->text() : "";
    }
    void clearBoxes() {
        for (const Ref<WMPopoutController>& box : scenes().findAll<WMPopoutController>()) box->object().destroy();
        step();
    }
    int level(int hashCode) {
        return manager().getLevelByExp(Number(manager().GetHeroOwnedByHashcode(hashCode)->n_exp()));
    }

    Ref<EHKnightsUpPanel> hub;
    Ref<EHTrainPanel> tab;
    Ref<EHTrainPageController> fodder;
    Ref<BXHeroesSelect> picker;
};

TEST_F(TrainTest, RefusalsSayWhyAndADoubleTapPaysAndConsumesOnce) {
    addKnight(11);
    addKnight(22, 100001, 3);
    hub->showPanel();
    stepSeconds(0.5f);

    tab->startTrainBtnTapped();
    EXPECT_EQ(lastBox(), BXGameManager::T("SelectHelpTrainKnight"));
    clearBoxes();
    fodder->addTrainKnightBtnTapped();
    EXPECT_EQ(lastBox(), BXGameManager::T("SelectTrainKnight"));
    clearBoxes();

    // A tap on a picker cell only previews; the confirm button chooses.
    tab->chooseKnightToTrainBtnTapped();
    EXPECT_EQ(picker->itemsCount, 2);
    picker->previewKnight(*picker->items[0]);
    EXPECT_EQ(tab->traiKnightHashcode, 0);
    picker->ConfirmBtnClick();
    EXPECT_EQ(tab->traiKnightHashcode, 11);

    fodder->addTrainKnightBtnTapped();
    EXPECT_EQ(picker->itemsCount, 1);
    picker->previewKnight(*picker->items[0]);
    picker->ConfirmBtnClick();
    ASSERT_EQ(fodder->knightHashcodeArr, std::vector<int>{22});
    EXPECT_EQ(tab->trainPrice, 5);

    manager().SetCoin(Number(4));
    tab->startTrainBtnTapped();
    EXPECT_EQ(lastBox(), BXGameManager::T("CoinsNotEnough"));
    clearBoxes();
    EXPECT_EQ(manager().GetCoin(), Number(4));
    EXPECT_TRUE(manager().GetHeroOwnedByHashcode(22));

    manager().SetCoin(Number(100));
    tab->startTrainBtnTapped();
    tab->startTrainBtnTapped();
    hub->closeBtnTapped();
    EXPECT_EQ(manager().GetCoin(), Number(95));
    EXPECT_FALSE(manager().GetHeroOwnedByHashcode(22));
    EXPECT_GT(level(11), 1);
    EXPECT_TRUE(hub->object().activeSelf());
    EXPECT_TRUE(hub->object().get<CommitGuard>()->holding());

    stepSeconds(3);
    EXPECT_FALSE(hub->object().get<CommitGuard>()->holding());
    EXPECT_TRUE(tab->heroDataNeedUpdate);
    EXPECT_TRUE(fodder->items[0]->addBtn->activeSelf());
}

TEST_F(TrainTest, TheListTakesEachKnightOnceUpToEightAndTheAutoAddTakesIdleOneStarKnights) {
    addKnight(1);
    for (int code = 2; code <= 13; ++code) addKnight(code);
    addKnight(50, 100001, 1, 1);  // in the battle team
    addKnight(60, 100001, 3);     // above one star
    addKnight(70, 10000003);      // a special knight
    hub->showPanel();
    tab->chooseKnightToTrain(1);

    fodder->addTrainKnight(2);
    fodder->addTrainKnight(2);
    fodder->addTrainKnight(3);
    fodder->removeTrainKnight(2);
    EXPECT_EQ(fodder->knightHashcodeArr, std::vector<int>{3});
    EXPECT_EQ(fodder->items[0]->itemHashcode, 3);

    fodder->addLowRarityKnights();
    EXPECT_EQ(fodder->knightHashcodeArr, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    fodder->addTrainKnight(10);
    EXPECT_EQ(fodder->getAllTraiNum(), 8);
    EXPECT_EQ(fodder->getAllTraiExp(), Number(8 * 16));
    EXPECT_EQ(tab->trainPrice, 5 * 8 * 1);

    // The battle-team knight only comes in by hand, and then asks first.
    fodder->removeTrainKnight(9);
    fodder->addTrainKnight(50);
    EXPECT_TRUE(fodder->checkConsumedKnightsInBattle());
    manager().SetCoin(Number(1000));
    tab->startTrainBtnTapped();
    EXPECT_EQ(manager().GetCoin(), Number(1000));
    EXPECT_TRUE(manager().GetHeroOwnedByHashcode(50));
}

TEST_F(TrainTest, TheWakeAndPromoteTabsAnswerWithTheirLevelAndASwitchCutShortLeavesTheHubUsable) {
    player().kingdomLv(3);
    hub->showPanel();
    EXPECT_TRUE(hub->wakeLock->activeSelf());
    hub->tap3BtnTapped();
    EXPECT_EQ(lastBox(), T("C7UpgradeLv", 5));
    clearBoxes();
    player().kingdomLv(20);
    hub->tap4BtnTapped();
    EXPECT_EQ(lastBox(), T("C7UpgradeLv", 22));
    clearBoxes();

    // Closed at once after opening, then opened again: the train tab shows, and its tab button works.
    hub->closeBtnTapped();
    stepSeconds(1);
    hub->showPanel();
    stepSeconds(0.5f);
    EXPECT_TRUE(tab->object().activeSelf());
    EXPECT_EQ(tab->object().get<CanvasGroup>()->alpha, 1);
    EXPECT_TRUE(hub->btns[0]->interactable);
}

}  // namespace
}  // namespace tw
