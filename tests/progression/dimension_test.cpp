/*
 * Covers the dimension boss from the home screen's entry to the result panels. The entry tests set
 * the player's records, load a small home scene and read whether the button shows and what run it
 * starts. The result tests fill the winning or losing panel and check the texts, the player's
 * progress, the coins and the dropped items.
 */
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/widgets/text.h"
#include "items/bag/eh_page_controller.h"
#include "items/bag/eh_single_bag_item.h"
#include "platform/preferences.h"
#include "progression/dimension/eh_dimension_boss.h"
#include "ui/panels/eh_android_back_controller.h"

namespace tw {
namespace {

// Chapters count from zero and the gate fits 500 × (chapter + 1): chapter 2 needs 3 × 500 = 1500,
// so 1499 is one short.
TEST(DimensionBossEntry, ShowsOnceTheBestLevelReachesTheChaptersEnd) {
    EXPECT_FALSE(EHDimensionBoss::bossAvailable(499, 0));
    EXPECT_TRUE(EHDimensionBoss::bossAvailable(500, 0));
    EXPECT_FALSE(EHDimensionBoss::bossAvailable(1499, 2));
    EXPECT_TRUE(EHDimensionBoss::bossAvailable(1500, 2));
    EXPECT_EQ(EHDimensionBoss::dialogFlagKey(2), "DIAL_BOSS_START_2");
}

class DimensionBossTest : public RulesTest {
protected:
    // Set the player's best level before calling this: the step at the end lets the scene run
    // once, and the tests then read whether the entry shows.
    void loadHome() {
        Object& root = loadScene(
            "<object name='HomeScene' anchor='fill'><EHHomeUIController dialogLayer='dialogLayer'/>"
            "<object name='dialogLayer' active='false'/><progression.DimensionBossEntry/></object>");
        entry = root.find("HomeScene/BossButton")->get<EHDimensionBoss>();
        step();
    }

    Ref<EHDimensionBoss> entry;
};

// 499 is one below the first chapter's gate. The flag is cleared although the entry itself stays
// hidden.
TEST_F(DimensionBossTest, TheEntryHidesBelowTheGateAndClearsTheEndDialogFlag) {
    player().newBestLevel(499);
    player().showChapterEndDia(true);
    loadHome();
    EXPECT_FALSE(entry->object().activeSelf());
    EXPECT_FALSE(player().showChapterEndDia());
}

TEST_F(DimensionBossTest, TheRunStartsAtLevelOneHundredOfTheBossType) {
    player().newBestLevel(500);
    loadHome();
    ASSERT_TRUE(entry->object().activeSelf());
    // The coins are set before the run starts, because entering records the purse of that moment
    // as gameStartGoldNum.
    manager().SetCoin(Number(70));
    entry->enterGame();
    const BXGameManager& game = BXGameManager::Instance();
    EXPECT_EQ(game.gameType, GameType::DimensionBoss);
    EXPECT_EQ(game.currentLevel, 100);
    EXPECT_EQ(game.startLevel, 100);
    EXPECT_EQ(game.gameStartGoldNum, Number(70));
    EXPECT_FALSE(game.isGameFinished);
}

// With no lines to show, the callback has run by the time showEndDia returns; no step is needed in
// between.
TEST_F(DimensionBossTest, TheEndDialogGoesStraightOnWithoutLines) {
    player().newBestLevel(500);
    loadHome();
    bool done = false;
    entry->showEndDia([&done] { done = true; });
    EXPECT_TRUE(done);
}

TEST_F(DimensionBossTest, TheHomeHandsItsUploadCoverToTheBackKeyInDimensionZeroToo) {
    // Set to true first, so that the false at the end proves that loading the panel reset it.
    EHAndroidBackController::Instance().isExiting = true;
    Object& root = loadScene("<object name='Panels' anchor='fill'><progression.CrossDimensionSubmit/></object>");
    step();
    EXPECT_EQ(EHAndroidBackController::Instance().loadingPanel.get(),
              root.find("Panels/CrossDimensionSubmit/UploadCover").get());
    EXPECT_FALSE(EHAndroidBackController::Instance().isExiting);
}

// Both panels are of one class; the flag passed to initGameSuccessPanel tells a victory from a
// defeat.
class BossResultTest : public RulesTest {
protected:
    BossResultTest() {
        Object& root = loadScene(
            "<object name='Panels' anchor='fill'><progression.GameSuccessDimensionBossLayer/>"
            "<progression.GameFailDimensionBossLayer/></object>");
        won = root.find("Panels/GameSuccessDimensionBossLayer")->get<EHBossGameSuccess>();
        lost = root.find("Panels/GameFailDimensionBossLayer")->get<EHBossGameSuccess>();
    }

    Ref<EHBossGameSuccess> won;
    Ref<EHBossGameSuccess> lost;
};

// The victory moves the player on at once, from chapter 2 to 3 and from dimension 3 to 4, yet the
// boss's name must still carry the 3 of the fight just won.
TEST_F(BossResultTest, AVictoryOpensTheNextChapterAndNamesTheBossJustFought) {
    player().unlockedChapter(2);
    player().dimension(3);
    won->object().setActive(true);
    won->initGameSuccessPanel(Number(40), true);
    EXPECT_EQ(won->currChapterText->text(), T("C7BossName") + "3");
    EXPECT_EQ(won->enableNextChapter->text(), T("C7ShareText16", 4));
    EXPECT_EQ(manager().getUnlockedChapter(), 3);
    EXPECT_EQ(manager().GetDimension(), 4);
    EXPECT_TRUE(player().showChapterEndDia());
    // Five times the 40 passed in, and the same 200 that doubleCoin pays out below.
    EXPECT_EQ(won->fiveGoldText->text(), "  +200");

    const Number before = manager().GetCoin();
    won->doubleCoin();
    won->doubleCoin();
    EXPECT_EQ(manager().GetCoin(), before + Number(200)) << "paid once";
}

TEST_F(BossResultTest, ADefeatChangesNothingAndTheVideoCapIsFiveADay) {
    settings().doubleCoinTimes(3);
    // Stamped with today's day, so the three count towards the current day.
    settings().lastDoubleCoinTime(DataCurrencies::getMyCurrTime().dayStamp());
    lost->object().setActive(true);
    lost->initGameSuccessPanel(Number(10), false);
    EXPECT_EQ(manager().getUnlockedChapter(), 0);
    EXPECT_EQ(manager().GetDimension(), 0);
    EXPECT_EQ(lost->enableNextChapter->text(), "");
    EXPECT_EQ(lost->doubleCoinTimesText->text(), T("doubleCoinTimesLeft") + " 3/5");
    EXPECT_TRUE(lost->doubleCoinBtn->activeSelf());

    // Seven is past the cap of five, so filling the same panel again must take the button away.
    settings().doubleCoinTimes(7);
    lost->initGameSuccessPanel(Number(10), false);
    EXPECT_FALSE(lost->doubleCoinBtn->activeSelf());
}

TEST_F(BossResultTest, TheBossPanelShowsWhatTheBossDropped) {
    BXGameManager& game = BXGameManager::Instance();
    game.gameType = GameType::DimensionBoss;
    // Slot i holds the count of item 10001 + i: slot 4 is item 10005 and slot 24 is item 10025.
    game.dropMaterials.assign(100, 0);
    game.dropMaterials[24] = 2;  // a badge
    game.dropMaterials[4] = 1;
    won->object().setActive(true);
    won->initGameSuccessPanel(Number(40), true);
    // Inactive cells are skipped, so only what the player sees is compared, each as its item id
    // followed by the count on the cell.
    std::vector<std::string> shown;
    for (const Ref<EHSingleBagItem>& cell : won->pageController->items)
        if (cell->object().activeSelf()) shown.push_back(std::to_string(cell->itemId) + cell->numText->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"10005×1", "10025×2"}));
    EXPECT_FALSE(won->bonusBGTrans->activeSelf());

    // Without drops bonusBGTrans shows on the losing panel; with them it was hidden on the winning
    // one.
    game.dropMaterials.assign(100, 0);
    lost->object().setActive(true);
    lost->initGameSuccessPanel(Number(10), false);
    EXPECT_TRUE(lost->bonusBGTrans->activeSelf());
    // Put back, as the manager is reached through Instance() and does not belong to this test.
    game.gameType = GameType::Normal;
}

}  // namespace
}  // namespace tw
