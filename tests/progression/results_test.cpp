#include "core/game_manager.h"
#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "progression/results/game_revive.h"
#include "progression/results/game_success.h"
#include "progression/rewards/drop_cell.h"

namespace tw {
namespace {

class ResultTest : public RulesTest {
protected:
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

    void open() {
        fail->object().setActive(true);
        fail->initGameSuccessPanel(goldGotInRun());
    }

    Ref<BXGameSuccess> fail;
    Ref<EHGameRevive> revive;
};

TEST_F(ResultTest, TheFirstResultEverDisablesReplayAndShowsTheRun) {
    settings().first_time_fail_game(0);
    open();
    EXPECT_FALSE(fail->retryBtn->interactable);
    EXPECT_EQ(fail->goldText->text(), "240");
    EXPECT_EQ(fail->fiveGoldText->text(), "1200");
    EXPECT_EQ(fail->currPassLvText->text(), "7");
    EXPECT_FALSE(fail->newBest->activeSelf()) << "equal to the best before the run is no new best";
    EXPECT_TRUE(fail->bonusBGTrans->activeSelf());
    EXPECT_EQ(settings().first_time_fail_game(), 1);
    EXPECT_EQ(fail->doubleCoinTimesText->text(), T("doubleCoinTimesLeft") + " 10/10");
    open();
    EXPECT_TRUE(fail->retryBtn->interactable);
}

// A long run brings many kinds of material: the result lists each kind it brought, in the table's order, and its list
// scrolls to the last of them.
TEST_F(ResultTest, ALongRunListsEveryKindOfMaterialItBrought) {
    std::vector<int>& tally = BXGameManager::Instance().dropMaterials;
    std::vector<int> brought;
    for (int slot = 0; slot < 60; slot += 2) {
        tally[static_cast<std::size_t>(slot)] = slot + 1;
        brought.push_back(10001 + slot);
    }
    open();
    std::vector<int> shown;
    Ref<EHSingleDrop> last;
    for (const Ref<EHSingleDrop>& cell : fail->dropCells) {
        if (!cell->object().activeSelf()) continue;
        shown.push_back(cell->itemId);
        last = cell;
    }
    EXPECT_EQ(shown, brought);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->itemNum, 59);
    EXPECT_FALSE(fail->bonusBGTrans->activeSelf());

    const Ref<ScrollView> list = last->object().inParents<ScrollView>();
    ASSERT_TRUE(list) << "more kinds than a screenful need a list that scrolls";
    list->setVerticalPosition(0);
    step();
    const Rect view = list->object().canvasBounds();
    const Rect cell = last->object().canvasBounds();
    EXPECT_TRUE(view.contains(cell.min) && view.contains(cell.max));
}

TEST_F(ResultTest, FiveTimesTheGoldIsPaidOnceAndTheDailyCapHidesTheButton) {
    settings().first_time_fail_game(1);
    open();
    fail->doubleCoin();
    fail->doubleCoin();
    EXPECT_EQ(manager().GetCoin(), Number(340 + 1200));
    EXPECT_FALSE(fail->doubleCoinBtn->activeSelf());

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
    stepSeconds(2.05f);
    EXPECT_EQ(fail->CDTime, 3);
    fail->doubleCoinBtnTapped();
    stepSeconds(4);
    EXPECT_EQ(fail->CDTime, 3) << "the video stops the countdown";

    fail->autoHangBtnTapped();
    EXPECT_FALSE(settings().isAutoHang());
    EXPECT_FALSE(fail->autoCloseText->object().activeSelf());
    fail->autoHangBtnTapped();
    fail->autoHangBtnTapped();
    stepSeconds(6);
    EXPECT_EQ(fail->CDTime, 5) << "switching auto idle on and off again leaves no countdown running";
}

TEST_F(ResultTest, AReplayKeepsTheSubscribersDoubleGold) {
    settings().first_time_fail_game(1);
    manager().SetSubscibeState(true);
    open();
    EXPECT_FLOAT_EQ(BXGameManager::Instance().goldRate, 1);
    fail->replayBtnTapped();
    EXPECT_FLOAT_EQ(BXGameManager::Instance().goldRate, 2);
    EXPECT_EQ(BXGameManager::Instance().currentLevel, 1);
    EXPECT_EQ(BXGameManager::Instance().gameStartGoldNum, Number(340));
}

TEST_F(ResultTest, TheReviveOfferClosesIntoTheFailPanelOnce) {
    settings().first_time_fail_game(1);
    settings().isAutoHang(true);
    settings().tut_start_game(1);
    EXPECT_TRUE(EHGameRevive::offerRevive(6));
    EXPECT_FALSE(EHGameRevive::offerRevive(5));
    BXGameManager::Instance().canRevive = false;
    EXPECT_FALSE(EHGameRevive::offerRevive(9));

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

}  // namespace
}  // namespace tw
