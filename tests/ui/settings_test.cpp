/*
 * Checks the settings panel from its text helpers up to its live page. The first tests call static
 * functions, the version box and the screen shape rules directly, with no page. The others go
 * through SettingPage, which loads a scene, opens the panel in it and then taps its buttons by
 * calling their handlers. They compare what the widgets show with the shared settings and player
 * records, which the handlers change.
 */
#include "ui/settings/eh_setting_panel.h"

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/layout/layouts.h"
#include "engine/scene/scenes.h"
#include "engine/text/localization.h"
#include "engine/text/rich_text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "goals/red_dots.h"
#include "platform/device.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "support/engine_test.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/settings/eh_save_manager.h"
#include "ui/settings/shared_records.h"
#include "ui/widgets/screen_adapters.h"

namespace tw {
namespace {

using Settings = EngineTest;

// The plain digits are checked first, because setLanguage changes the service for the rest of the
// test.
TEST_F(Settings, TheGenerationIsCountedInTheLanguagesNumerals) {
    EXPECT_EQ(EHSettingPanel::getKindomDimension(3), "3");
    service<Localization>().setLanguage("Chinese (Simplified)");
    // The cases mark the edges of the numeral rules: 10 keeps its leading one, 105 names the empty
    // tens place with a zero, 110 leaves out the empty ones place, and 1200 is beyond the spelled
    // range and falls back to digits.
    const std::pair<int, std::string> cases[] = {{0, "零"},         {3, "三"},           {10, "一十"},
                                                 {25, "二十五"},    {100, "一百"},       {105, "一百零五"},
                                                 {110, "一百一十"}, {999, "九百九十九"}, {1200, "1200"}};
    for (const auto& [dimension, text] : cases) EXPECT_EQ(EHSettingPanel::getKindomDimension(dimension), text);
    // Only 0 to 9 have a character of their own; the first number past them gives an empty string.
    EXPECT_EQ(EHSettingPanel::getChar(10), "");
}

// The time played reads in whole minutes and hours, never in hundredths of a minute.
TEST_F(Settings, TheTimePlayedReadsInHoursAndMinutes) {
    // Parts of a minute are dropped, not rounded: 7265 s is 2 h with 65 s over, so 1 min, and 3599
    // s is still 59 min. Hours are not turned into days, so 7407408 s leaves 2208 s after 2057 h,
    // which reads as 36 min.
    const struct {
        int seconds;
        const char* english;
        const char* chinese;
    } cases[] = {{0, "0 min", "0分钟"},
                 {1745, "29 min", "29分钟"},
                 {3599, "59 min", "59分钟"},
                 {3600, "1 h 0 min", "1小时0分钟"},
                 {7265, "2 h 1 min", "2小时1分钟"},
                 {7407408, "2057 h 36 min", "2057小时36分钟"}};
    for (const auto& c : cases) EXPECT_EQ(EHSettingPanel::timePlayed(c.seconds), c.english) << c.seconds;
    service<Localization>().setLanguage("Chinese (Simplified)");
    for (const auto& c : cases) EXPECT_EQ(EHSettingPanel::timePlayed(c.seconds), c.chinese) << c.seconds;
}

// The version notes only tell, so one button closes them; and they promise no language that a player cannot choose.
TEST_F(Settings, TheVersionNotesHaveOneButtonAndNameNoLanguage) {
    BXGameManager::Instance().popVersionContent();
    step();
    const Ref<WMPopoutController> notes = scenes().findFirst<WMPopoutController>();
    ASSERT_TRUE(notes);
    EXPECT_TRUE(notes->okayButton->object().activeSelf());
    EXPECT_FALSE(notes->confirmButton->object().activeSelf());
    EXPECT_FALSE(notes->cancelButton->object().activeSelf());
    EXPECT_EQ(notes->titleText->text(), BXGameManager::T("VersionNotes"));
    // The notes are translated separately, so each language's text is searched for language names
    // written in both English and Chinese.
    for (const char* language : {"English", "Chinese (Simplified)", "Chinese (Traditional)"}) {
        service<Localization>().setLanguage(language);
        const std::string text = BXGameManager::T("NewVersionNotes");
        for (const char* named : {"Chinese", "English", "中文", "英文", "简体", "簡體", "繁体", "繁體"})
            EXPECT_EQ(text.find(named), std::string::npos) << language << " names " << named;
    }
}

// The shape is height divided by width. 1000x1500 gives 1.5 and layout 0, 1600x2560 gives 1.6 and
// layout 1, and 1000x1650 at 1.65 is still a tablet, while 1080x1920 at about 1.78 is a phone.
// Only 1080x2340, about 2.17, counts as tall. A tablet on its side, 2048x1536, gives 0.75 and must
// still be a tablet.
TEST_F(Settings, TabletsAndTallPhonesAreToldApartByTheirShape) {
    struct Case {
        Vec2 screen;
        bool tablet;
        int layout;
        bool tall;
    };
    const Case cases[] = {
        {{1536, 2048}, true, 0, false}, {{1600, 2560}, true, 1, false}, {{1080, 1920}, false, 0, false},
        {{1080, 2340}, false, 0, true}, {{2048, 1536}, true, 0, false}, {{1000, 1500}, true, 0, false},
        {{1000, 1650}, true, 1, false},
    };
    for (const Case& test : cases) {
        const float r = test.screen.y / test.screen.x;
        EXPECT_EQ(screen_shape::isTablet(r), test.tablet) << test.screen.x << "x" << test.screen.y;
        EXPECT_EQ(screen_shape::layoutIndex(r), test.layout) << test.screen.x << "x" << test.screen.y;
        EXPECT_EQ(screen_shape::isTall(test.screen), test.tall) << test.screen.x << "x" << test.screen.y;
    }
}

class SettingPage : public EngineTest {
protected:
    // Loads the scene, lets it run a step and then opens the panel by hand. The page is looked for
    // with Search::All, since it may be inactive until it is opened.
    EHSettingPanel& enter(const std::string& scene) {
        Layouts& layouts = service<Layouts>();
        // A bare GameScene with just two mounts is added if none is known. The check keeps a
        // layout that is already there from being added twice.
        if (!layouts.hasScene("GameScene")) {
            layouts.add(
                "GameScene.xml",
                "<scene name='GameScene'><mount name='GameScene/Top'/><mount name='GameScene/Panels'/></scene>");
        }
        scenes().loadNow(scene);
        step();
        EHSettingPanel& page = *scenes().findFirst<EHSettingPanel>(Search::All);
        page.initSettingPanel();
        return page;
    }
};

TEST_F(SettingPage, TheWayHomeShowsInBattleAlone) {
    EXPECT_FALSE(enter("HomeScene").backHomeBtn->activeSelf());
    EXPECT_TRUE(enter("GameScene").backHomeBtn->activeSelf());
}

TEST_F(SettingPage, TheWindowClosesUpWhereTheWayHomeIsHidden) {
    EHSettingPanel& home = enter("HomeScene");
    ASSERT_TRUE(home.pageWindow && home.pageButtons);
    // Sizes are kept as plain numbers, so they can still be compared after another scene has been
    // loaded.
    const float shorter = home.pageWindow->sizeDelta.y;
    const float buttonsLower = home.pageButtons->anchoredPosition.y;
    EHSaveManager& pages = *home.object().get<EHSaveManager>();
    // The account page fills the whole window; back on the basic page the row closes up again.
    pages.accountSettingBtnTapped();
    const float full = home.pageWindow->sizeDelta.y;
    EXPECT_GT(full, shorter);
    pages.basicSettingBtnTapped();
    EXPECT_FLOAT_EQ(home.pageWindow->sizeDelta.y, shorter);
    // Opening the panel a second time must not take the height off again; the window has to end at
    // the same size, not shrink with each opening.
    home.initSettingPanel();
    EXPECT_FLOAT_EQ(home.pageWindow->sizeDelta.y, shorter);
    EHSettingPanel& battle = enter("GameScene");
    EXPECT_FLOAT_EQ(battle.pageWindow->sizeDelta.y, full);
    // The buttons sit higher in battle by exactly the height that the window gains, so they keep
    // their place relative to it.
    EXPECT_FLOAT_EQ(battle.pageButtons->anchoredPosition.y - buttonsLower, full - shorter);
}

TEST_F(SettingPage, TheHapticRowKeepsItsTintAndDimsWhenOff) {
    // Switched on explicitly, so that the first tap below is sure to turn it off.
    settingsRecord()->enableHapticTouch(true);
    EHSettingPanel& page = enter("HomeScene");
    ASSERT_TRUE(page.hapticBgImage);
    // Taken by value, as the image's own colour changes with the taps. Only its alpha may differ
    // when the row is off; the red part is compared to show that the tint stays.
    const Color well = page.hapticBgImage->color;
    EXPECT_LT(well.r, 0.5f) << "the switched-on row stays the dark well of the layout";
    EXPECT_FLOAT_EQ(well.a, 1);
    page.hapticTouchBtnTapped();
    EXPECT_FALSE(settingsRecord()->enableHapticTouch());
    EXPECT_FLOAT_EQ(page.hapticBgImage->color.r, well.r);
    EXPECT_LT(page.hapticBgImage->color.a, well.a);
    page.hapticTouchBtnTapped();
    EXPECT_FLOAT_EQ(page.hapticBgImage->color.a, well.a);
}

TEST_F(SettingPage, SwitchesFlipTheRecordAndTheVolumes) {
    EHSettingPanel& page = enter("HomeScene");
    // Music starts switched on, so the first tap turns it off. Image is the picture for on and
    // Image1 the one for off, and just one of them should show.
    page.musicBtnTapped();
    EXPECT_FALSE(settingsRecord()->isMusicOn());
    EXPECT_FALSE(page.musicImage->object().find("Image")->activeSelf());
    EXPECT_TRUE(page.musicImage->object().find("Image1")->activeSelf());
    EXPECT_FLOAT_EQ(page.musicImage->object().find("Text")->get<Text>()->color.a, 0.5f);
    page.musicBtnTapped();
    EXPECT_TRUE(settingsRecord()->isMusicOn());
    // Turning it back on leaves the label dim.
    EXPECT_FLOAT_EQ(page.musicImage->object().find("Text")->get<Text>()->color.a, 0.5f);
    EXPECT_TRUE(page.musicImage->object().find("Image")->activeSelf());
}

TEST_F(SettingPage, TheKingdomShowsItsNameAsTypedAndItsGeneration) {
    const RecordRef<GDEPlayerData> player = playerRecord();
    player->kingdomName("<b>Ada</b>");
    player->dimension(2);
    EHSettingPanel& page = enter("HomeScene");
    // A player's name may contain markup. It is escaped before it reaches the rich text widget, so
    // the tags appear as typed and do not turn the name bold.
    EXPECT_EQ(page.kingdomNamePart1->text(), escapeRichText("<b>Ada</b>"));
    EXPECT_EQ(page.kingdomNamePart2->text(), "Generation 2");
}

TEST_F(SettingPage, TheReviewButtonPaysOnceAndGoesAway) {
    EHSettingPanel& page = enter("HomeScene");
    const int gems = BXDataManager::Instance().GetGem();
    page.FeedbackBtnTapped();
    Ref<WMPopoutController> box = scenes().findFirst<WMPopoutController>();
    box->CancelTapped();
    // Gives the cancelled box time to go, so that the next search finds the new box and not the
    // old one.
    stepSeconds(0.5f);
    EXPECT_FALSE(settingsRecord()->feedback());
    page.FeedbackBtnTapped();
    scenes().findFirst<WMPopoutController>()->ConfirmTapped();
    // The record is what makes the reward a single one: confirming sets it, hides the button,
    // opens the page and adds 20 gems.
    EXPECT_TRUE(settingsRecord()->feedback());
    EXPECT_FALSE(page.FeedBackBtn->object().activeSelf());
    EXPECT_EQ(service<Device>().openedUrls().size(), 1U);
    EXPECT_EQ(BXDataManager::Instance().GetGem(), gems + 20);
    stepSeconds(0.5f);
    // The handler is called although its button is hidden. With the record set it opens the page
    // at once, with no box and no second reward.
    page.FeedbackBtnTapped();
    EXPECT_FALSE(scenes().findFirst<WMPopoutController>());
    EXPECT_EQ(service<Device>().openedUrls().size(), 2U);
    EXPECT_EQ(BXDataManager::Instance().GetGem(), gems + 20);
}

// A badge shown at an earlier opening is judged again at each one: signed out, nobody can have been invited.
TEST_F(SettingPage, EachOpeningChecksTheInviteBadgesAgain) {
    EHSettingPanel& page = enter("HomeScene");
    ASSERT_TRUE(page.inviteRedDot1 && page.inviteRedDot2);
    // The test rests on nobody being signed in; with an account, the badges could rightly stay.
    ASSERT_FALSE(page.object().get<EHSaveManager>()->isPlayerLogin());
    page.inviteRedDot1->showRedDot();
    page.inviteRedDot2->showRedDot();
    page.initSettingPanel();
    EXPECT_FALSE(page.inviteRedDot1->isShowRedDot);
    EXPECT_FALSE(page.inviteRedDot2->isShowRedDot);
}

}  // namespace
}  // namespace tw
