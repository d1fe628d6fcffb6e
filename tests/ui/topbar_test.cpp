/*
 * Tests the bar at the top of the home scene: its currency texts, its settings button and its help
 * button. Each test enters the real home scene and works on the controller found there. Player
 * data and the game manager are shared state, so a test changes them first and then posts a notice
 * or enters the scene for the bar to pick the change up.
 */
#include "ui/topbar/wm_player_info_controller.h"

#include "core/game_manager.h"
#include "core/notification_center.h"
#include "data/data_manager.h"
#include "engine/widgets/text.h"
#include "state/records/player.h"
#include "support/engine_test.h"
#include "ui/settings/eh_setting_panel.h"
#include "ui/settings/shared_records.h"

namespace tw {
namespace {

class TopBar : public EngineTest {
protected:
    WMPlayerInfoController& enter() {
        scenes().loadNow("HomeScene");
        step();
        return *scenes().findFirst<WMPlayerInfoController>();
    }
};

TEST_F(TopBar, CurrenciesFollowTheirNoticesInTheShortForm) {
    WMPlayerInfoController& bar = enter();
    const RecordRef<GDEPlayerData> player = playerRecord();
    player->n_coin("128400");
    player->gem(2350);
    // Changing the record alone leaves the text as it was; the bar reads the new amount when the
    // matching notice is posted.
    EXPECT_NE(bar.coinText->text(), "128.4K");
    NotificationCenter::DefaultCenter().PostNotification({}, notices::CoinsNumberChanged);
    EXPECT_EQ(bar.coinText->text(), Number(128400).ToString());
    NotificationCenter::DefaultCenter().PostNotification({}, notices::GemsNumberChanged);
    EXPECT_EQ(bar.gemText->text(), Number(2350).ToString());
}

TEST_F(TopBar, TheSettingsButtonPausesAndOpensTheFilledPage) {
    WMPlayerInfoController& bar = enter();
    bar.settingBtnTapped();
    EXPECT_TRUE(BXGameManager::Instance().isGamePaused);
    EXPECT_TRUE(bar.settingPanelGP->object().activeSelf());
    // Opening and closing both take time. The pause and the panel's active state are checked only
    // after the closing has had its half second.
    stepSeconds(0.5f);
    bar.settingPanelGP->closeBtnTapped();
    stepSeconds(0.5f);
    EXPECT_FALSE(BXGameManager::Instance().isGamePaused);
    EXPECT_FALSE(bar.settingPanelGP->object().activeSelf());
}

TEST_F(TopBar, TheHelpButtonShowsPastLevelFiveHundredOnceAChapterIsOpen) {
    // Both conditions are needed: level 900 without a chapter shows nothing, and 500 itself is not
    // yet past the limit, while 501 is.
    const std::tuple<int, int, bool> cases[] = {{0, 900, false}, {1, 500, false}, {1, 501, true}};
    for (const auto& [chapters, level, shown] : cases) {
        // Chapters and level are set before entering, since the button's visibility is checked
        // right after the scene starts.
        BXDataManager::Instance().playerData->unlockedChapter(chapters);
        BXGameManager::Instance().currentLevel = level;
        WMPlayerInfoController& bar = enter();
        EXPECT_EQ(bar.tutBtn->activeSelf(), shown) << chapters << " " << level;
        if (shown) {
            bar.tutBtnTapped();
            stepSeconds(0.5f);
            EXPECT_TRUE(bar.tutPanel->activeSelf());
            // The same handler toggles the panel, so a second tap closes it; the wait before it
            // lets the opening finish.
            bar.tutBtnTapped();
            stepSeconds(0.5f);
            EXPECT_FALSE(bar.tutPanel->activeSelf());
        }
    }
}

}  // namespace
}  // namespace tw
