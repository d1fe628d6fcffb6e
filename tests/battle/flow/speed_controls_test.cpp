/*
 * Exercises the speed and auto-battle buttons on a small strip of their own, without a battle.
 * open() writes the player's level, boost time and subscription, then loads the strip and steps a
 * frame, so the controller meets those records as it starts. Tests tap by calling the button
 * handlers and read back the stored speed index, the frame time's scale and the shown texts.
 * Indices 0, 1 and 2 run the game at 1.2, 2 and 3 times. The records and flags live in shared
 * managers, so a second open() in one test starts from what the first left, except for what it
 * sets itself.
 */
#include <gtest/gtest.h>

#include "battle/flow/game_ui_controller.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/engine.h"
#include "engine/text/localization.h"
#include "engine/widgets/text.h"
#include "state/record_store.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "support/engine_test.h"

namespace tw {
namespace {

class SpeedControlsTest : public EngineTest {
protected:
    // The game data starts from an empty JSON object, so no result here rests on table rows.
    SpeedControlsTest() { GDEDataManager::InitFromText("{}"); }

    BXGameUIController& open(int bestLevel, float boost = 0, bool subscribed = false) {
        // The records have to be written before the scene is loaded. The order shows in open(1,
        // 300, true), after which the boost time reads 0 because the strip came up with a
        // subscription.
        BXDataManager& data = BXDataManager::Instance();
        data.SetNewBestLevel(bestLevel);
        data.playerData->speedBattleTime(boost);
        data.settingData->isSpeed3ModeEnabled(subscribed);
        // Both flags outlive the strip and tests set them by hand, so they are cleared for each
        // new one.
        BXGameManager::Instance().isGamePaused = false;
        BXGameManager::Instance().isUsingPotion = false;
        // The controller's attributes name its parts by path, as 'SpeedLock/Need' names the text
        // inside the lock, and commas separate the entries of a list. The locks and the tag start
        // inactive, so one that is seen was switched on by the controller.
        Object& root = loadScene(
            "<object name='Strip'><BXGameUIController imgSpeed='Speed' spsSpeed='Kit/button-orange, "
            "Kit/button-orange, Kit/button-red' spsSpeedNoVip='Kit/button-blue, Kit/button-orange' "
            "speedText='Label' speed3ModeLeftTimeText='Left' autoBattleText='AutoLabel' debugPanel='Debug' "
            "debugObjs='DebugButton' autoLock='AutoLock' autoLockLevel='AutoLock/Need' speedLock='SpeedLock' "
            "speedLockLabel='SpeedLock/Name' speedLockLevel='SpeedLock/Need' speed3ModeLeftTime='Tag'/>"
            "<image name='Speed'/><object name='Tag' active='false'/>"
            "<text name='Label'/><text name='Left'/><text name='AutoLabel'/><object name='Debug'/>"
            "<object name='DebugButton'/><object name='AutoLock' active='false'><text name='Need'/></object>"
            "<object name='SpeedLock' active='false'><text name='Name'/><text name='Need'/></object></object>");
        step();
        controls = root.find("Strip")->get<BXGameUIController>();
        return *controls;
    }
    int speed() const { return BXDataManager::Instance().settingData->battleSpeed(); }
    std::string label() const { return controls->speedText->text(); }

    Ref<BXGameUIController> controls;
};

TEST_F(SpeedControlsTest, BoostTimeReadsAsHoursMinutesSecondsAndNeverBelowZero) {
    // Fractions are cut, not rounded: 599.98 seconds count as 599, which is 9 minutes and 59
    // seconds. A countdown that overshoots to just below zero still reads as zero.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{599.98f, "00:09:59"}, {61, "00:01:01"}, {36000, "10:00:00"}, {-0.016f, "00:00:00"}, {0, "00:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(BXGameUIController::boostText(c.seconds), c.text) << c.seconds;
}

TEST_F(SpeedControlsTest, ANewPlayerWithoutBoostStaysAtTheFirstSpeed) {
    BXGameUIController& ui = open(12);
    ui.speedBtnTapped();
    step();
    EXPECT_EQ(speed(), 0);
    EXPECT_FLOAT_EQ(frameTime().scale, 1.2f);
    EXPECT_EQ(label(), "×1.2");
}

TEST_F(SpeedControlsTest, BoostTimeTogglesTheSecondSpeedUntilItRunsOut) {
    BXGameUIController& ui = open(12, 2);
    ui.speedBtnTapped();
    EXPECT_EQ(speed(), 1);
    EXPECT_FLOAT_EQ(frameTime().scale, 2.0f);
    ui.speedBtnTapped();
    EXPECT_EQ(speed(), 0);
    // Two taps go from 0 to 1 and back to 0. Were the third speed open, the second tap would land
    // on 2.
    ui.speedBtnTapped();
    ui.speedBtnTapped();
    EXPECT_EQ(speed(), 0) << "the top speed is locked below level 50";
    ui.speedBtnTapped();
    EXPECT_EQ(speed(), 1);
    stepSeconds(1);
    // Less than a second of boost is left here, and the cut fraction reads as zeros. The text goes
    // empty only once the time has really run out, as checked below.
    EXPECT_EQ(ui.speed3ModeLeftTimeText->text(), "00:00:00");
    stepSeconds(1.5f);
    EXPECT_EQ(speed(), 0) << "the boost ends on the frame its time runs out";
    EXPECT_FLOAT_EQ(frameTime().scale, 1.2f);
    EXPECT_EQ(ui.speed3ModeLeftTimeText->text(), "");
}

// The revive pauses the battle and sets the speed button again: its tag shows only with boost time to count.
TEST_F(SpeedControlsTest, TheBoostsTagShowsOnlyWithTimeToCount) {
    for (const float boost : {0.0f, 100.0f}) {
        BXGameUIController& ui = open(12, boost);
        // Set after open(), which clears the flag. While paused the boost does not count down, so
        // the tag has to come from the refresh itself.
        BXGameManager::Instance().isGamePaused = true;
        ui.refreshSpeedBtn();
        step();
        EXPECT_EQ(ui.speed3ModeLeftTime->activeSelf(), boost > 0) << boost;
    }
}

TEST_F(SpeedControlsTest, TheBoostCountsRealSecondsAndStandsWhileTheGameIsPaused) {
    BXGameUIController& ui = open(12, 100);
    ui.speedBtnTapped();
    ASSERT_FLOAT_EQ(frameTime().scale, 2.0f);
    const auto left = [] { return BXDataManager::Instance().playerData->speedBattleTime(); };
    stepSeconds(10);
    // 100 less 10 leaves 90. Counted in game time, ten seconds at double speed would have taken 20
    // and left 80.
    EXPECT_NEAR(left(), 90, 0.05f) << "ten seconds at double speed take ten seconds off";
    BXGameManager::Instance().isGamePaused = true;
    stepSeconds(5);
    EXPECT_NEAR(left(), 90, 0.05f);
    BXGameManager::Instance().isGamePaused = false;
    stepSeconds(5);
    EXPECT_NEAR(left(), 85, 0.05f);
}

TEST_F(SpeedControlsTest, AnAdvancedPlayerHasTheSecondSpeedFreeAndTheThirdWithBoost) {
    BXGameUIController& ui = open(50);
    ui.speedBtnTapped();
    EXPECT_EQ(speed(), 1);
    ui.speedBtnTapped();
    EXPECT_EQ(speed(), 1) << "without boost time the third speed is an offer";
    EXPECT_FALSE(BXGameManager::Instance().isGamePaused) << "no offer page, no pause";

    // Called as if the advert had just been watched: it fills the boost time and moves straight to
    // the top speed. No frame is stepped before the check of the time, so it still equals the full
    // amount.
    ui.WatchBattleSpeedSuccess();
    EXPECT_EQ(speed(), 2);
    EXPECT_FLOAT_EQ(frameTime().scale, 3.0f);
    EXPECT_FLOAT_EQ(BXDataManager::Instance().playerData->speedBattleTime(), BXGameUIController::kBoostSeconds);
    ui.speedBtnTapped();
    EXPECT_EQ(speed(), 0);
    ui.speedBtnTapped();
    ui.speedBtnTapped();
    EXPECT_EQ(speed(), 2);
}

TEST_F(SpeedControlsTest, ASubscriptionCyclesEverySpeedAndHoldsNoBoost) {
    BXGameUIController& ui = open(1, 300, true);
    EXPECT_FLOAT_EQ(BXDataManager::Instance().playerData->speedBattleTime(), 0);
    // From index 0 the taps give 1, 2, then wrap to 0 and begin again, even though the best level
    // is only 1.
    for (const int expected : {1, 2, 0, 1}) {
        ui.speedBtnTapped();
        EXPECT_EQ(speed(), expected);
    }
}

TEST_F(SpeedControlsTest, AChestBoostBelowLevelFiftyGivesTheSecondSpeed) {
    BXGameUIController& ui = open(5);
    ui.enableSpeed3ModeSuccess();
    // The boost picks the highest speed the level allows, which is the second one at level 5 and
    // the third at 50.
    EXPECT_EQ(speed(), 1);
    EXPECT_EQ(label(), "×2");
}

// The speed button carries a padlock, the speed greyed and the level that opens it exactly while its top speed cannot
// be reached, however much boost time there is.
TEST_F(SpeedControlsTest, TheSpeedPadlockShowsWhileTheTopSpeedIsClosed) {
    const std::string need = open(1).speedLockLevel->text();
    ASSERT_TRUE(need.ends_with("F")) << need;
    // The level is read from the label, not written down here: std::stoi takes the leading digits
    // and stops at the F, so "50F" gives 50 and the cases below try 49 and 50.
    const int opens = std::stoi(need);
    // The best level only grows, so the cases climb.
    const struct {
        int bestLevel;
        bool subscribed;
        bool locked;
    } cases[] = {{1, false, true}, {1, true, false}, {opens - 1, false, true}, {opens, false, false}};
    for (const auto& c : cases) {
        BXGameUIController& ui = open(c.bestLevel, 300, c.subscribed);
        EXPECT_EQ(ui.speedLock->activeSelf(), c.locked) << c.bestLevel;
        bool top = false;
        // Three taps go round all three speeds from whichever index the case before left, so the
        // top speed is met if it can be reached. The 300 seconds of boost leave the level and the
        // subscription as the only things that can close it.
        for (int tap = 0; tap < 3; ++tap) {
            ui.speedBtnTapped();
            top = top || speed() == 2;
            EXPECT_EQ(ui.speedLockLabel->text(), label()) << c.bestLevel;
        }
        EXPECT_EQ(top, !c.locked) << c.bestLevel << ": the padlock shows exactly while the top speed is out of reach";
        EXPECT_EQ(ui.speedLock->activeSelf(), c.locked) << c.bestLevel;
    }
}

// The padlocks' levels carry the language's floor mark, as the battle's banner does, and follow a change of language.
TEST_F(SpeedControlsTest, ThePadlocksLevelsFollowTheLanguage) {
    BXGameUIController& ui = open(1);
    const struct {
        const char* language;
        const char* autoLevel;
        const char* speedLevel;
    } cases[] = {{"Chinese (Simplified)", "10层", "50层"},
                 {"Chinese (Traditional)", "第10層", "第50層"},
                 {"English", "10F", "50F"}};
    for (const auto& c : cases) {
        // The language changes under a strip that is already up, so the labels must be written
        // again and not only at the start. The mark can stand on both sides of the number, so it
        // cannot simply be appended.
        service<Localization>().setLanguage(c.language);
        step();
        EXPECT_EQ(ui.autoLockLevel->text(), c.autoLevel) << c.language;
        EXPECT_EQ(ui.speedLockLevel->text(), c.speedLevel) << c.language;
    }
}

TEST_F(SpeedControlsTest, TheDebugControlsShowOnlyInDebugMode) {
    BXGameUIController& normal = open(1);
    EXPECT_FALSE(normal.debugPanel->activeSelf());
    EXPECT_FALSE(normal.debugObjs[0]->activeSelf());
    BXDataManager::Instance().settingData->IsDebug(true);
    // Debug mode is turned on before this second strip is loaded, so the strip meets it at its
    // start.
    BXGameUIController& debug = open(1);
    EXPECT_TRUE(debug.debugPanel->activeSelf());
    EXPECT_TRUE(debug.debugObjs[0]->activeSelf());
    debug.debugBtnTapped();
    EXPECT_FALSE(debug.debugPanel->activeSelf());
}

TEST_F(SpeedControlsTest, AutoBattleOpensAtLevelTenAndWaitsForAPotionTarget) {
    BXGameUIController& ui = open(9);
    // Locked, the button says so itself: a padlock and the floor that opens it, not only a passing toast.
    EXPECT_TRUE(ui.autoLock->activeSelf());
    EXPECT_EQ(ui.autoLockLevel->text(), "10F");
    ui.autoBattleBtnTapped();
    EXPECT_FALSE(BXDataManager::Instance().settingData->isAutoBattle());
    takeErrors();

    // The level rises without loading the strip again; the padlock has to be gone after the next
    // tap.
    BXDataManager::Instance().SetNewBestLevel(10);
    ui.autoBattleBtnTapped();
    EXPECT_TRUE(BXDataManager::Instance().settingData->isAutoBattle());
    EXPECT_EQ(BXDataManager::Instance().settingData->autoBattleHint(), 1);
    EXPECT_EQ(ui.autoBattleText->text(), "Auto");
    EXPECT_FALSE(ui.autoLock->activeSelf());

    BXGameManager::Instance().isUsingPotion = true;
    // While a potion waits for its target the tap is ignored, so auto battle stays on. Once the
    // flag is cleared the switch goes through.
    ui.autoBattleBtnTapped();
    EXPECT_TRUE(BXDataManager::Instance().settingData->isAutoBattle());
    BXGameManager::Instance().isUsingPotion = false;
    ui.SwitchAuto(true);
    EXPECT_FALSE(BXDataManager::Instance().settingData->isAutoBattle());
    EXPECT_EQ(ui.autoBattleText->text(), "Manual");
}

}  // namespace
}  // namespace tw
