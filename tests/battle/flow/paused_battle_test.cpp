/*
 * Plays whole battles and checks that the field freezes while something pauses the run, and that
 * what a fall decides is held back until the pause ends. Two tests compare snapshots of the
 * figures' poses taken before and after a stretch of stepped time. The other two open an overlay
 * at an awkward moment, then watch the level, the finished flag or the chests before and after it
 * closes. Overlays and last falls sit in two tables, and every pairing of their rows gets a battle
 * of its own. Each test opens its battle first, switches auto battle on and steps until enemies
 * have come in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/flow/game_ui_controller.h"
#include "engine/rig/armature.h"
#include "engine/widgets/canvas_group.h"
#include "progression/rewards/bonus_chests.h"
#include "services/ads/eh_ads_controller.h"
#include "shop/eh_purchase_panel.h"
#include "state/records/player.h"
#include "support/skill_battle_test.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/settings/eh_setting_panel.h"
#include "ui/topbar/wm_player_info_controller.h"

namespace tw {
namespace {

constexpr int kPaladin = 481201;

class PausedBattleTest : public SkillBattleTest {
protected:
    /// Where every part of every figure on the field stands.
    static std::vector<float> poses() {
        // Flattens x, y and rotation of each figure's direct children into one list, so two
        // snapshots are equal only if they hold the same count of parts at exactly the same
        // values. A figure that joins or leaves changes the length and shows as a difference too.
        std::vector<float> values;
        for (const Ref<Armature>& figure :
             scenes().findFirst<BXGameController>()->object().find("Field")->allInChildren<Armature>()) {
            for (const Ref<Object>& part : figure->object().children()) {
                values.insert(values.end(), {part->localPosition().x, part->localPosition().y, part->rotation});
            }
        }
        return values;
    }
};

TEST_F(PausedBattleTest, TheFieldStandsStillUnderTheSettingsWhileThePanelComesAndGoes) {
    const Ref<BXBattleManager> manager = openBattle({kPaladin, kPaladin, kPaladin}, 5);
    BXDataManager::Instance().settingData->isAutoBattle(true);
    // The wave outlasts the test, so that no new one comes in while the game is paused.
    for (int frame = 0; frame < 600 && manager->allEnermyUnits.empty(); ++frame) step();
    ASSERT_FALSE(manager->allEnermyUnits.empty());
    // The chained assignment runs from the right, so both fields end at the same billion and the
    // enemies stand at full health.
    for (const Ref<BXBattleUnit>& enemy : manager->allEnermyUnits)
        enemy->_hpController->MaxHp = enemy->_hpController->CurrentHp = Number(1'000'000'000);
    stepSeconds(2);
    const Ref<WMPlayerInfoController> topBar = scenes().findFirst<WMPlayerInfoController>();
    topBar->settingBtnTapped();
    // The snapshot waits two frames after the tap, so that it is taken with the pause in force and
    // not in the middle of the frame that brings it.
    step(2);
    const std::vector<float> held = poses();
    const int turns = manager->turnsStarted;
    stepSeconds(3);
    EXPECT_EQ(poses(), held);
    // Poses alone would miss a turn handed out without any movement, so the count of turns has to
    // stand still as well.
    EXPECT_EQ(manager->turnsStarted, turns);
    // The panel itself slides in and takes taps, as anywhere.
    const Object& panel = topBar->settingPanelGP->object();
    EXPECT_TRUE(panel.activeInHierarchy());
    EXPECT_TRUE(panel.get<CanvasGroup>()->interactable);
    EXPECT_EQ(panel.get<CanvasGroup>()->alpha, 1);

    topBar->settingPanelGP->closeBtnTapped();
    // Movement has to be back within half a second; a new turn gets five seconds more, as it takes
    // longer to come round.
    stepSeconds(0.5f);
    EXPECT_NE(poses(), held);
    stepSeconds(5);
    EXPECT_GT(manager->turnsStarted, turns) << "the fight goes on where it stood";
}

TEST_F(PausedBattleTest, TheFieldStandsStillUnderTheResultOnceItHasComeIn) {
    const Ref<BXBattleManager> manager = openBattle({kPaladin, kPaladin}, 5);
    BXDataManager::Instance().settingData->isAutoBattle(true);
    for (int frame = 0; frame < 600 && manager->allEnermyUnits.empty(); ++frame) step();
    stepSeconds(1);
    const Ref<BXGameController> controller = BXGameController::Instance();
    // The defeat is called directly while knights and enemies still stand, which leaves figures on
    // the field whose movement can be compared.
    controller->gameFail();
    const std::vector<float> coming = poses();
    step(6);
    EXPECT_NE(poses(), coming) << "the figures go on while the panel comes in";
    // The hold is expected only after the panel has had this time to come in; a snapshot taken
    // earlier would still differ from the later one.
    stepSeconds(1.5f);
    const std::vector<float> standing = poses();
    stepSeconds(2);
    EXPECT_EQ(poses(), standing);
}

/// An overlay that pauses the fight, as its own buttons open and close it.
struct Overlay {
    const char* name;
    // Plain function pointers are enough because the table's lambdas capture nothing. Each gets
    // the top bar looked up in the battle of its own case, and rows that work through other
    // controllers ignore it.
    void (*open)(WMPlayerInfoController&);
    void (*close)(WMPlayerInfoController&);
};

Ref<BXGameUIController> controls() {
    return BXGameManager::Instance().GameUiController;
}

/// The speed button at double speed once the boost time is spent, past the level that sells triple speed.
void openBoostPage(WMPlayerInfoController&) {
    // With no boost time left and the second speed set both in the settings and in the
    // controller's own copy, the next tap asks for the third speed, which has to be offered
    // instead of given.
    BXDataManager& data = BXDataManager::Instance();
    data.SetNewBestLevel(50);
    data.playerData->speedBattleTime(0);
    data.settingData->battleSpeed(1);
    controls()->currentSpeed = 1;
    controls()->speedBtnTapped();
    // A failed ASSERT leaves only this helper; the calling test records the failure and carries
    // on.
    ASSERT_TRUE(controls()->adsPage->activeSelf());
}

const Overlay kOverlays[] = {
    {"the settings", [](WMPlayerInfoController& bar) { bar.settingBtnTapped(); },
     [](WMPlayerInfoController& bar) { bar.settingPanelGP->closeBtnTapped(); }},
    {"the store", [](WMPlayerInfoController& bar) { bar.StoreBtnTapped(); },
     [](WMPlayerInfoController& bar) { bar.inPurchaseStorePanelGP->get<EHPurchasePanel>()->closeBtnTapped(); }},
    // What a tap on the flying coin offers three times in ten, answered no.
    {"the free coin's offer",
     [](WMPlayerInfoController&) {
         // Asks for the offer directly, so the case waits neither for the coin to fly nor for the
         // odds.
         BXGameController::Instance()->object().inChildren<EHAdsController>()->watchAdsForFreeCoin(Number(50));
     },
     [](WMPlayerInfoController&) {
         // Opening hands back no reference to the box, so every popout found in the scenes is
         // cancelled.
         for (const Ref<WMPopoutController>& box : scenes().findAll<WMPopoutController>()) box->CancelTapped();
     }},
    {"the page that sells the boost", openBoostPage, [](WMPlayerInfoController&) { controls()->CloseVipPage(); }},
    // The subscription's page over it: the fight stays paused until the page beneath closes too.
    {"the subscription's page over the boost's",
     [](WMPlayerInfoController& bar) {
         openBoostPage(bar);
         controls()->BuyVipBtnTapped();
     },
     [](WMPlayerInfoController&) {
         controls()->CloseVipInfoPage();
         EXPECT_TRUE(BXGameManager::Instance().isGamePaused) << "unpaused under the boost's page";
         controls()->CloseVipPage();
     }},
};

/// A side's last unit falls just as the overlay opens: what the fall decides waits for the overlay to close.
struct LastFall {
    const char* side;
    bool knights;
    /// Whether the fall has been decided: the next wave, or the defeat and its box.
    bool (*decided)(int level);
};

// A win shows as a level other than the one opened: from level 7, anything but 7 counts. A defeat
// leaves the level alone, so its row reads the finished flag and ignores the argument.
const LastFall kLastFalls[] = {
    {"the last enemy", false, [](int level) { return BXGameManager::Instance().currentLevel != level; }},
    {"the last knight", true, [](int) { return BXGameManager::Instance().isGameFinished; }},
};

TEST_F(PausedBattleTest, ASidesLastFallUnderAnOverlayDecidesNothingUntilItCloses) {
    constexpr int kLevel = 7;
    for (const Overlay& overlay : kOverlays) {
        for (const LastFall& fall : kLastFalls) {
            SCOPED_TRACE(fmt::format("{} under {}", fall.side, overlay.name));
            const Ref<BXBattleManager> manager = openBattle({kPaladin, kPaladin}, kLevel);
            BXDataManager::Instance().settingData->isAutoBattle(true);
            for (int frame = 0; frame < 600 && manager->remainingEnermyUnits.empty(); ++frame) step();
            ASSERT_FALSE(manager->remainingEnermyUnits.empty());
            stepSeconds(1);
            // This is a copy, because units leave the manager's list as they fall and the loop
            // below must not walk a list that shrinks.
            const std::vector<Ref<BXBattleUnit>> side =
                fall.knights ? manager->remainingHeroUnits : manager->remainingEnermyUnits;
            for (const Ref<BXBattleUnit>& unit : side)
                unit->_hpController->getDamaged(Number(1'000'000'000), false, {}, false);
            const Ref<WMPlayerInfoController> topBar = scenes().findFirst<WMPlayerInfoController>();
            // No frame is stepped between the last blow and the opening; a step here could let the
            // fall be decided before the overlay is up.
            overlay.open(*topBar);
            stepSeconds(3);
            EXPECT_FALSE(fall.decided(kLevel)) << "decided beneath the overlay";

            overlay.close(*topBar);
            // The same three seconds that brought no decision under the overlay must be enough for
            // one now, which shows that the fall was held and not merely slow.
            stepSeconds(3);
            EXPECT_TRUE(fall.decided(kLevel)) << "decided once it closed";
        }
    }
}

TEST_F(PausedBattleTest, ChestsDueAfterATenthLevelWaitForAnOverlayOpenedJustBeforeThem) {
    constexpr int kChestLevel = 10;
    const Ref<BXBattleManager> manager = openBattle({kPaladin, kPaladin}, kChestLevel);
    BXDataManager::Instance().settingData->isAutoBattle(true);
    for (int frame = 0; frame < 600 && manager->remainingEnermyUnits.empty(); ++frame) step();
    stepSeconds(1);
    for (const Ref<BXBattleUnit>& enemy : std::vector(manager->remainingEnermyUnits))
        enemy->_hpController->getDamaged(Number(1'000'000'000), false, {}, false);
    // The chests' object is still inactive at this point, so the search is told to take in
    // everything.
    const Ref<BXBonus> chests = scenes().findFirst<BXBonus>(Search::All);
    ASSERT_TRUE(chests);
    // The wave is won and the chests are on their way.
    for (int frame = 0; frame < 600 && manager->remainingEnermyUnits.size() > 0; ++frame) step();
    // The run pauses for the chests before they show, and the settings have to open inside that
    // gap. If the chests were already in, the rest of the test would prove nothing, hence the two
    // assertions.
    for (int frame = 0; frame < 600 && !BXGameManager::Instance().isGamePaused; ++frame) step();
    ASSERT_TRUE(BXGameManager::Instance().isGamePaused);
    ASSERT_FALSE(chests->object().activeSelf());
    const Ref<WMPlayerInfoController> topBar = scenes().findFirst<WMPlayerInfoController>();
    topBar->settingBtnTapped();
    stepSeconds(3);
    EXPECT_FALSE(chests->object().activeSelf()) << "the chests came in over the settings";

    topBar->settingPanelGP->closeBtnTapped();
    stepSeconds(1);
    EXPECT_TRUE(chests->object().activeSelf()) << "the chests came in once the settings closed";
    // Closing the settings must not release the run, since the pause now belongs to the chests.
    EXPECT_TRUE(BXGameManager::Instance().isGamePaused) << "the chests pause the run";
}

}  // namespace
}  // namespace tw
