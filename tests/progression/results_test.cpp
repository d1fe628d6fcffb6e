/*
 * Checks what the end-of-run panels display, pay out and do when a run is over. The fixture loads
 * a fail panel and a revive panel into one scene and puts a run with known gold and levels into
 * the shared game manager. Tests then adjust settings or run state, call open(), and read the
 * widgets, the purse and the stock. That order matters because opening the panel is itself what
 * grants oathstones and potions and sets the first-result flag. Countdowns are driven by stepping
 * simulated seconds.
 */
#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "items/bag/eh_page_controller.h"
#include "items/bag/eh_single_bag_item.h"
#include "progression/results/game_revive.h"
#include "progression/results/game_success.h"
#include "state/records/items.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

class ResultTest : public RulesTest {
protected:
    // The purse holds 100 when the run is prepared and 340 afterwards, so the run's gold comes to
    // 340 - 100 = 240. Level 8 is the one the run ended on, which makes 7 the last level passed,
    // equal to the earlier best.
    ResultTest() {
        Object& root = loadScene(
            "<object name='Panels' anchor='fill'><progression.GameFailLayer/><progression.GameReviveLayer/></object>");
        fail = root.find("Panels/GameFailLayer")->get<BXGameSuccess>();
        revive = root.find("Panels/GameReviveLayer")->get<EHGameRevive>();
        BXGameManager& game = BXGameManager::Instance();
        manager().SetCoin(Number(100));
        game.prepareRun(GameType::Normal, 1, Number(100));
        game.currentLevel = 8;
        game.lastMaxPassLevel = 7;
        manager().SetCoin(Number(340));
    }

    // The run's gold is worked out again on each call, so a test can change the run state and
    // reopen the panel to get a fresh result.
    void open() {
        fail->object().setActive(true);
        fail->initGameSuccessPanel(goldGotInRun());
    }

    Ref<BXGameSuccess> fail;
    Ref<EHGameRevive> revive;
};

TEST_F(ResultTest, TheFirstResultEverDisablesReplayAndShowsTheRun) {
    // Zero marks that no result has been shown yet. The first open() turns it to 1, which is why
    // the second open() below finds replay enabled. Other tests start from 1 to skip this special
    // case.
    settings().first_time_fail_game(0);
    open();
    EXPECT_FALSE(fail->retryBtn->interactable);
    EXPECT_EQ(fail->goldText->text(), "240");
    // Five times the run's 240 gold.
    EXPECT_EQ(fail->fiveGoldText->text(), "1200");
    EXPECT_EQ(fail->currPassLvText->text(), "7");
    EXPECT_FALSE(fail->newBest->activeSelf()) << "equal to the best before the run is no new best";
    EXPECT_TRUE(fail->bonusBGTrans->activeSelf());
    EXPECT_EQ(settings().first_time_fail_game(), 1);
    EXPECT_EQ(fail->doubleCoinTimesText->text(), T("doubleCoinTimesLeft") + " 10/10");
    open();
    EXPECT_TRUE(fail->retryBtn->interactable);
}

TEST_F(ResultTest, FiveTimesTheGoldIsPaidOnceAndTheDailyCapHidesTheButton) {
    settings().first_time_fail_game(1);
    open();
    fail->doubleCoin();
    // The second call must add nothing: the purse ends at 340 + 1200 = 1540, not 2740.
    fail->doubleCoin();
    EXPECT_EQ(manager().GetCoin(), Number(340 + 1200));
    EXPECT_FALSE(fail->doubleCoinBtn->activeSelf());

    // The count is stored together with today's stamp, because a used-up count from an earlier day
    // would not hold the button back.
    settings().doubleCoinTimes(10);
    settings().lastDoubleCoinTime(DataCurrencies::getMyCurrTime().dayStamp());
    open();
    EXPECT_FALSE(fail->doubleCoinBtn->activeSelf());
}

TEST_F(ResultTest, AutoIdleReplaysAfterFiveSecondsUnlessTheVideoOrTheSwitchStopsIt) {
    settings().first_time_fail_game(1);
    settings().isAutoHang(true);
    open();
    EXPECT_EQ(fail->autoCloseText->text(), T("AutoReplayCDTime") + " 00:05");
    // Two whole seconds take the countdown from 5 to 3. The extra 0.05 puts the clock clearly past
    // the second tick, so the check does not hang on rounding.
    stepSeconds(2.05f);
    EXPECT_EQ(fail->CDTime, 3);
    fail->doubleCoinBtnTapped();
    stepSeconds(4);
    EXPECT_EQ(fail->CDTime, 3) << "the video stops the countdown";

    fail->autoHangBtnTapped();
    EXPECT_FALSE(settings().isAutoHang());
    EXPECT_FALSE(fail->autoCloseText->object().activeSelf());
    fail->autoHangBtnTapped();
    // Three taps in all leave auto idle off. The countdown stood at 3 before them, so reading 5
    // after six more seconds shows both that it was reset and that no tick followed.
    fail->autoHangBtnTapped();
    stepSeconds(6);
    EXPECT_EQ(fail->CDTime, 5) << "switching auto idle on and off again leaves no countdown running";
}

TEST_F(ResultTest, AReplayKeepsTheSubscribersDoubleGold) {
    settings().first_time_fail_game(1);
    manager().SetSubscibeState(true);
    open();
    EXPECT_FLOAT_EQ(BXGameManager::Instance().goldRate, 1);
    // The rate reads 1 while the panel is open, so the replay has to bring back the subscriber's
    // 2. It also takes the present purse of 340 as the new starting gold, or the next run would
    // count old gold as its own.
    fail->replayBtnTapped();
    EXPECT_FLOAT_EQ(BXGameManager::Instance().goldRate, 2);
    EXPECT_EQ(BXGameManager::Instance().currentLevel, 1);
    EXPECT_EQ(BXGameManager::Instance().gameStartGoldNum, Number(340));
}

TEST_F(ResultTest, TheReviveOfferClosesIntoTheFailPanelOnce) {
    settings().first_time_fail_game(1);
    settings().isAutoHang(true);
    settings().tut_start_game(1);
    // Level 6 gets the offer and level 5 does not. Clearing canRevive then refuses even level 9,
    // so the level alone is not enough.
    EXPECT_TRUE(EHGameRevive::offerRevive(6));
    EXPECT_FALSE(EHGameRevive::offerRevive(5));
    BXGameManager::Instance().canRevive = false;
    EXPECT_FALSE(EHGameRevive::offerRevive(9));

    // The counter is compared with its earlier value to show how often the fail panel was reached.
    // The timeout at five seconds and the late tap on close would both lead there, yet together
    // they may add only one.
    const int shown = settings().battleTimes();
    revive->object().setActive(true);
    revive->initGameRevive();
    EXPECT_EQ(revive->autoCloseText->text(), T("AutoCloseCDTime") + " 00:05");
    stepSeconds(5.1f);
    revive->closeBtnTapped();
    EXPECT_EQ(settings().battleTimes(), shown + 1);
    EXPECT_EQ(fail->goldText->text(), "240");

    revive->initGameRevive();
    revive->reviveBtnTapped();
    stepSeconds(6);
    EXPECT_EQ(settings().battleTimes(), shown + 1) << "the revive button stops the countdown";
}

/// What a run's stock holds of one material, or of all potions.
int materialHeld(int id) {
    // An id without a row counts as none held, so callers can sum over several ids without
    // checking that each exists.
    for (const auto& material : BXDataManager::Instance().getMaterials())
        if (material->id() == id) return material->num();
    return 0;
}
int potionsHeld() {
    int held = 0;
    for (const auto& potion : BXDataManager::Instance().getPotions()) held += potion->num();
    return held;
}
// Keeps the order of the page's cells, which lets tests compare positions as well as contents.
// Hidden cells are skipped whatever id they hold.
std::vector<int> shownIds(const EHPageController& page) {
    std::vector<int> ids;
    for (const Ref<EHSingleBagItem>& cell : page.items)
        if (cell->object().activeSelf()) ids.push_back(cell->itemId);
    return ids;
}

// A long run brings many kinds of material: the result lists each kind it brought, in the table's order, and its list
// scrolls to the last of them.
TEST_F(ResultTest, ALongRunListsEveryKindOfMaterialItBrought) {
    settings().first_time_fail_game(1);
    std::vector<int>& tally = BXGameManager::Instance().dropMaterials;
    tally.assign(100, 0);
    std::vector<int> brought;
    // Slot n of the tally stands for material id 10001 + n. Taking every second slot gives 30
    // kinds, 10001 to 10059, with gaps that the list must close up without losing the order.
    for (int slot = 0; slot < 60; slot += 2) {
        tally[static_cast<std::size_t>(slot)] = 1;
        brought.push_back(10001 + slot);
    }
    open();
    EXPECT_EQ(shownIds(*fail->pageController), brought);
    Ref<EHSingleBagItem> last;
    // There is no early exit, so the last active cell is the one kept.
    for (const Ref<EHSingleBagItem>& cell : fail->pageController->items)
        if (cell->object().activeSelf()) last = cell;
    ASSERT_TRUE(last);
    // Position 0 is the bottom of the list. The step lets the scroll take effect before the bounds
    // are read, and both corners are tested so that a cell cut off at the edge fails.
    fail->scrollRect->setVerticalPosition(0);
    step();
    const Rect view = fail->scrollRect->object().canvasBounds();
    const Rect cell = last->object().canvasBounds();
    EXPECT_TRUE(view.contains(cell.min) && view.contains(cell.max));
}

TEST_F(ResultTest, AHutRunPaysAnOathstoneForEveryTenLevelsWonAndShowsThem) {
    settings().first_time_fail_game(1);
    BXGameManager& game = BXGameManager::Instance();
    struct Case {
        int endLevel;
        int stones;
    };
    // The level a run ends on is not won, so the count is (endLevel - 1) / 10 in whole numbers: 35
    // gives 3, 10 gives 0, 11 gives 1 and 21 gives 2.
    for (const Case c : {Case{35, 3}, Case{10, 0}, Case{11, 1}, Case{21, 2}}) {
        SCOPED_TRACE(c.endLevel);
        game.gameType = GameType::Hut;
        game.currentLevel = c.endLevel;
        game.dropMaterials.assign(100, 0);
        game.dropMaterials[0] = 2;  // a level material dropped in the fight
        // Summing all five ids leaves open which kind of stone was paid. The total is taken before
        // open(), since opening the panel pays.
        const auto held = [] {
            int stones = 0;
            for (const int id : {10068, 10069, 10070, 10071, 10072}) stones += materialHeld(id);
            return stones;
        };
        const int before = held();
        open();
        EXPECT_EQ(held() - before, c.stones);
        const std::vector<int> shown = shownIds(*fail->pageController);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), 10001);
        int shownStones = 0;
        // The count follows a "×" sign, which can take more than one byte, so its string size is
        // cut off rather than a single character. Several stone cells may be shown, hence the sum.
        for (const Ref<EHSingleBagItem>& cell : fail->pageController->items)
            if (cell->object().activeSelf() && cell->itemId >= 10068 && cell->itemId <= 10072)
                shownStones += std::stoi(cell->numText->text().substr(std::string("×").size()));
        EXPECT_EQ(shownStones, c.stones);
        EXPECT_FALSE(fail->bonusBGTrans->activeSelf());
        EXPECT_EQ(fail->hutTitleText->text(), T("SMALL_HOUSE"));
    }
    game.gameType = GameType::Normal;
    game.currentLevel = 35;
    game.dropMaterials.assign(100, 0);
    open();
    EXPECT_TRUE(fail->bonusBGTrans->activeSelf()) << "a normal run pays no oathstones";
}

TEST_F(ResultTest, AMountainRunGrantsAPotionForEveryTenLevelsInTheLastCells) {
    settings().first_time_fail_game(1);
    BXGameManager& game = BXGameManager::Instance();
    game.gameType = GameType::Mountain;
    game.currentLevel = 35;
    game.dropMaterials.assign(100, 0);
    game.dropMaterials[4] = 1;
    const int before = potionsHeld();
    open();
    EXPECT_EQ(potionsHeld() - before, 3);
    const auto& cells = fail->pageController->items;
    // Three potions for level 35 fill cells 97 to 99, the end of a page of 100. The one material,
    // slot 4 or id 10005, stays in front, making four visible cells.
    for (int p = 97; p < 100; ++p) {
        EXPECT_TRUE(cells[p]->object().activeSelf()) << p;
        EXPECT_GE(cells[p]->itemId, 10078) << p;
        EXPECT_LE(cells[p]->itemId, 10089) << p;
    }
    EXPECT_EQ(shownIds(*fail->pageController).front(), 10005);
    EXPECT_EQ(shownIds(*fail->pageController).size(), 4u);
    for (const auto& potion : manager().getPotions()) EXPECT_FALSE(potion->canUseInGame()) << potion->id();

    // With no material dropped the page stays hidden, yet the potions are granted all the same.
    game.currentLevel = 10;
    game.dropMaterials.assign(100, 0);
    open();
    EXPECT_EQ(potionsHeld() - before, 3) << "levels 1 to 10 grant none";
    // Level 20 has 19 levels won and so grants one potion, bringing the total since the start from
    // 3 to 4.
    game.currentLevel = 20;
    open();
    EXPECT_EQ(potionsHeld() - before, 4);
    EXPECT_TRUE(fail->bonusBGTrans->activeSelf());
}

TEST_F(ResultTest, AHutReplayWithNoEntryLeftSaysSoAndKeepsThePanel) {
    settings().first_time_fail_game(1);
    BXGameManager& game = BXGameManager::Instance();
    game.gameType = GameType::Hut;
    game.currentLevel = 12;
    // Three entries already used is the limit here. The refused replay must leave that count at 3,
    // keep the panel open and load no scene, so that the player can still go home.
    settings().EnterTimeHUT(3);
    open();
    WMLoadingSceneController::sceneToLoad = "";
    fail->replayBtnTapped();
    const Ref<WMPopoutController> toast = scenes().findFirst<WMPopoutController>();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->messageText->text(), T("ChallengeFinish"));
    EXPECT_EQ(WMLoadingSceneController::sceneToLoad, "");
    EXPECT_TRUE(fail->object().activeSelf());
    EXPECT_EQ(settings().EnterTimeHUT(), 3);
    fail->homeBtnTapped();
    EXPECT_EQ(WMLoadingSceneController::sceneToLoad, "HomeScene") << "the way home stays open";
}

}  // namespace
}  // namespace tw
