/*
 * Checks knight training from its price and exp arithmetic up to the panels that spend coins and
 * consume fodder. The rule tests call the `train` functions directly, while the screen tests load
 * a small scene, press buttons through their handlers and then read popups, coins and the roster.
 * A training needs a target first, then fodder, then enough coins, and the fixture's target can be
 * chosen through the picker or set directly on the tab. Payment and consumption show at once,
 * whereas the level count, the bar and the release of the hub take simulated seconds, so the tests
 * step time before reading those.
 */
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
#include "knights/roster/bx_hero_select.h"
#include "knights/roster/bx_heroes_select.h"
#include "platform/analytics.h"
#include "platform/services.h"
#include "state/records/knights.h"
#include "state/records/player.h"
#include "ui/panels/commit_guard.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

// Price is a rate times fodder count times target level, and the rate jumps with the level: 5 at
// level 19 (5 * 8 * 19 = 760), 60 at 20 and 30, 100 at 31, 160 at 45 and 240 at 60. The rows at 19
// and 20, and at 30 and 31, pin both sides of a jump.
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
    // The product would overflow an int here, so the price must stop at the largest int and not
    // wrap to a small or negative cost.
    EXPECT_EQ(train::trainPrice(8, std::numeric_limits<int>::max()), std::numeric_limits<int>::max());

    struct ExpCase {
        int exp, star;
        Number gain;
    };
    // With no exp of its own a fodder gives 10 + 6^star: 16 at one star, 226 at three, 7786 at
    // five. 6^12 is 2176782336, just past the int range, so from star 12 the power is held at
    // 2147483647 while the 10 is still added on top in 64 bits.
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

    // Gives an empty string when no popup is open. It reads a single popup, so tests call
    // `clearBoxes` between refusals to keep an old message from answering for a new one.
    std::string lastBox() const {
        const Ref<WMPopoutController> box = scenes().findFirst<WMPopoutController>();
        return box ? box->messageText->text() : "";
    }
    void clearBoxes() {
        for (const Ref<WMPopoutController>& box : scenes().findAll<WMPopoutController>()) box->object().destroy();
        step();
    }
    // The level is worked out from the stored exp. The knight must still be in the roster, because
    // the lookup is dereferenced unchecked.
    int level(int hashCode) {
        return manager().getLevelByExp(Number(manager().GetHeroOwnedByHashcode(hashCode)->n_exp()));
    }

    Ref<EHKnightsUpPanel> hub;
    Ref<EHTrainPanel> tab;
    Ref<EHTrainPageController> fodder;
    Ref<BXHeroesSelect> picker;
};

// Walks the refusals in the order a player meets them: no target, no fodder, too few coins. The
// successful training comes last, since it consumes knight 22.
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
    // The chosen target is left out of its own fodder list, so of two knights one remains.
    EXPECT_EQ(picker->itemsCount, 1);
    picker->previewKnight(*picker->items[0]);
    picker->ConfirmBtnClick();
    ASSERT_EQ(fodder->knightHashcodeArr, std::vector<int>{22});
    EXPECT_EQ(tab->trainPrice, 5);

    // One coin short of the price of 5, so both the purse and the fodder must be untouched
    // afterwards.
    manager().SetCoin(Number(4));
    tab->startTrainBtnTapped();
    EXPECT_EQ(lastBox(), BXGameManager::T("CoinsNotEnough"));
    clearBoxes();
    EXPECT_EQ(manager().GetCoin(), Number(4));
    EXPECT_TRUE(manager().GetHeroOwnedByHashcode(22));

    manager().SetCoin(Number(100));
    tab->startTrainBtnTapped();
    tab->startTrainBtnTapped();
    // The first tap pays and starts the guard; the second tap and this close arrive while it
    // holds, so 100 coins drop by 5 once and the hub stays open.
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

// Fodder worth more than the star allows stops the target at its star's top level: a one-star knight ends on level 20,
// the bar counts the levels up to 20 only, and the next training is refused before anything is paid.
TEST_F(TrainTest, ExpPastTheStarsTopLevelIsCappedAndTheNextTrainingRefused) {
    addKnight(11);             // one star: top level 20
    addKnight(55, 180001, 5);  // a five-star fodder gives 10 + 6^5 = 7786 exp
    addKnight(66, 100001, 1).n_exp("500");
    // Guards the test's premise: if one star's exp limit were raised above 7786, the capping below
    // would no longer be exercised.
    ASSERT_GT(Number(7786), manager().getMaxExpByLv(1));
    player().PugilistLv(1);
    // One short of forty, so the first press reaches the limit and the second shows that the
    // counter stays there.
    player().Pugilist2_3(39);
    hub->showPanel();
    stepSeconds(0.5f);

    tab->startTrainBtnTapped();
    EXPECT_EQ(lastBox(), BXGameManager::T("SelectHelpTrainKnight"));
    EXPECT_EQ(player().Pugilist2_3(), 40) << "the class quest counts the press even when it is refused";
    clearBoxes();
    tab->startTrainBtnTapped();
    EXPECT_EQ(player().Pugilist2_3(), 40) << "but never past forty";
    clearBoxes();

    tab->chooseKnightToTrain(11);
    tab->addKnightToTrain(55);
    EXPECT_EQ(tab->trainPrice, 5 * 1 * 1);
    manager().SetCoin(Number(5));
    tab->startTrainBtnTapped();
    EXPECT_EQ(manager().GetCoin(), Number(0)) << "coins equal to the price are enough";
    EXPECT_EQ(Number(manager().GetHeroOwnedByHashcode(11)->n_exp()), manager().getMaxExpByLv(1));
    EXPECT_EQ(level(11), 20);
    // From level 1 to 20 is 19 steps at 0.3 seconds each, plus a margin of 0.4.
    stepSeconds(19 * 0.3f + 0.4f);
    EXPECT_EQ(tab->levelText->text(), BXGameManager::T("LV.") + "20/20") << "the count stops at the top level";
    stepSeconds(1.5f);
    EXPECT_EQ(tab->expText->text(), BXGameManager::T("MAXLevel"));
    clearBoxes();

    tab->RefreshHeroData();
    tab->addKnightToTrain(66);
    // Far more than any price here, so the refusal can only come from the level, and unchanged
    // coins show that nothing was charged.
    manager().SetCoin(Number(100000));
    tab->startTrainBtnTapped();
    EXPECT_EQ(lastBox(), BXGameManager::T("MAXLevel"));
    EXPECT_EQ(manager().GetCoin(), Number(100000));
    EXPECT_TRUE(manager().GetHeroOwnedByHashcode(66));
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
    // One removal must clear knight 2 although it was added twice; a stored duplicate would leave
    // a 2 behind.
    fodder->removeTrainKnight(2);
    EXPECT_EQ(fodder->knightHashcodeArr, std::vector<int>{3});
    EXPECT_EQ(fodder->items[0]->itemHashcode, 3);

    // Knight 3, picked by hand, stays in and is not repeated. The list stops at eight, in roster
    // order, and the later add of 10 is ignored.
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
    // The question is left unanswered, so neither the coins nor knight 50 may go yet.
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
    // High enough for the wake tab's level 5 but still below the 22 that the promote tab asks for.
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
    // A fade interrupted by the early close must not leave the tab partly transparent, nor its
    // button disabled.
    EXPECT_EQ(tab->object().get<CanvasGroup>()->alpha, 1);
    EXPECT_TRUE(hub->btns[0]->interactable);
}

// What the knights' screens report: a training with its fodder count, the seat of a seated knight, and the hub's ways
// out to the tavern and the level select.
TEST_F(RulesTest, TheKnightsScreensReportTrainingsSeatsAndTheHubsWaysOut) {
    scenes().loadNow("HomeScene");
    step();
    const Ref<EHKnightsUpPanel> hub = scenes().findFirst<EHKnightsUpPanel>(Search::All);
    const Ref<EHTrainPanel> tab = scenes().findFirst<EHTrainPanel>(Search::All);
    const Ref<BXHeroSelect> team = scenes().findFirst<BXHeroSelect>(Search::All);
    const Analytics& analytics = service<Analytics>();
    addKnight(11);
    addKnight(22);
    addKnight(33);
    manager().SetHeroTeam(0, 11);

    hub->showPanel();
    stepSeconds(0.5f);
    tab->chooseKnightToTrain(11);
    tab->addKnightToTrain(22);
    tab->addKnightToTrain(33);
    manager().SetCoin(Number(1000));
    tab->startTrainBtnTapped();
    // The label is the number of fodder knights, here 22 and 33; the target is not counted.
    EXPECT_EQ(analytics.count("TrainKnights", "2"), 1);
    stepSeconds(3);

    // Counts are taken before each press and compared as differences, so events reported earlier
    // in the scene do not matter.
    const int hires = analytics.count("ClickEvent", "Hire");
    hub->HireBtnTapped();
    EXPECT_EQ(analytics.count("ClickEvent", "Hire"), hires + 1);
    stepSeconds(0.5f);
    hub->showPanel();
    stepSeconds(0.5f);
    const int levels = analytics.count("ClickEvent", "EvilTower");
    hub->LevelBtnTapped();
    EXPECT_EQ(analytics.count("ClickEvent", "EvilTower"), levels + 1);

    team->showPanel();
    step();
    const int seats = analytics.count("ClickEvent", "knightSelect");
    team->heroTeamItems[1]->heroBtnTapped();
    EXPECT_EQ(analytics.count("ClickEvent", "knightSelect"), seats) << "an empty seat opens the picker, unreported";
    team->heroTeamItems[0]->heroBtnTapped();
    EXPECT_EQ(analytics.count("ClickEvent", "knightSelect"), seats + 1);
}

}  // namespace
}  // namespace tw
