/*
 * Drives the opening, loading, title and home scenes frame by frame and checks what a tap, a
 * setting or a login leads to. FlowTest clears the loader's static request before each test, and
 * TitleTest adds a title scene opened on demand. Many tests do not wait for the next scene to
 * arrive: they read WMLoadingSceneController::sceneToLoad, where a request leaves its target.
 * Settings, the player record, language and edition are shared state, so a test that depends on
 * what the title reads while opening sets them before it loads.
 */
#include <gmock/gmock.h>

#include <map>

#include "core/flow/home_arrival.h"
#include "core/flow/logo_scenes.h"
#include "core/flow/scene_loader.h"
#include "core/flow/start_scene.h"
#include "core/game_manager.h"
#include "core/time/time_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "engine/text/localization.h"
#include "engine/text/text_layout.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_input.h"
#include "engine/widgets/toggle.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/host_activity.h"
#include "services/online/eh_privacy.h"
#include "shop/eh_orlisk_pay.h"
#include "state/record_ref.h"
#include "state/record_store.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "support/engine_test.h"
#include "ui/story/story_pages.h"

namespace tw {
namespace {

using testing::Contains;

// The loader's request state is shared by the whole game; each test starts from none.
class FlowTest : public EngineTest {
protected:
    FlowTest() {
        GDEDataManager::InitFromText("{}");
        // As in the game, the data manager's first start, with its one-time migrations, comes before any change.
        BXDataManager::Instance();
        // A flag left true by an earlier test would make LoadScene refuse this test's first
        // request.
        WMLoadingSceneController::isTransitingScene = false;
        WMLoadingSceneController::sceneToLoad.clear();
        WMLoadingSceneController::loadingScenePreAnimationName.clear();
    }

    static RecordRef<GDESettingData> settings() { return BXDataManager::Instance().settingData; }
    static RecordRef<GDEPlayerData> player() { return BXDataManager::Instance().playerData; }
    // Empty when no loading screen exists, so the tests use it both to reach the overlay and to
    // tell that a change is over.
    static Ref<WMLoadingSceneController> loader() { return scenes().findFirst<WMLoadingSceneController>(); }
};

TEST_F(FlowTest, TheLoaderSwapsScenesOnceAndRefusesASecondRequestMeanwhile) {
    scenes().loadNow("Logo");
    WMLoadingSceneController::LoadScene("open");
    step(3);
    ASSERT_TRUE(WMLoadingSceneController::isTransitingScene);
    WMLoadingSceneController::LoadScene("HomeScene");
    EXPECT_EQ(WMLoadingSceneController::sceneToLoad, "open");

    int highest = 0;
    // The loader removes itself when the change is done, which ends the loop; the 240 frames only
    // keep a stuck change from hanging the test. A step can be the one that removes it, hence the
    // second look before its text is read.
    for (int frame = 0; frame < 240 && loader(); ++frame) {
        step();
        if (!loader()) break;
        const std::string percent = loader()->loadingProgressText->text();
        highest = std::max(highest, std::stoi(percent));
    }
    EXPECT_FALSE(loader());
    EXPECT_FALSE(WMLoadingSceneController::isTransitingScene);
    EXPECT_EQ(highest, 100);
    EXPECT_EQ(scenes().active().name(), "open");
    EXPECT_FALSE(scenes().find("Logo"));
    // The refused request is dropped, not queued: HomeScene does not follow once the first change
    // is over.
    EXPECT_FALSE(scenes().find("HomeScene"));
}

// The scene left is drawn beneath the cover until the cover is opaque, and no longer once the loading screen starts to
// show, so that its pictures and the loading screen's are never held at once.
TEST_F(FlowTest, TheSceneLeftGoesOnceCoveredAndBeforeTheLoadingScreenShows) {
    scenes().loadNow("Logo");
    WMLoadingSceneController::LoadScene("open");
    bool shown = false;
    for (int frame = 0; frame < 240 && !shown; ++frame) {
        step();
        if (!loader()) continue;
        const Ref<Scene> left = scenes().find("Logo");
        const bool seen = left && left->shown;
        // An inactive layer draws nothing whatever alpha its colour still holds, so it counts as
        // no cover.
        const float cover = loader()->blackLayer->object().activeSelf() ? loader()->blackLayer->color.a : 0;
        if (!seen) {
            EXPECT_EQ(cover, 1) << "frame " << frame;
        }
        shown = loader()->mainUI->alpha > 0;
        if (shown) {
            EXPECT_FALSE(seen) << "frame " << frame;
        }
    }
    EXPECT_TRUE(shown);
}

TEST_F(FlowTest, TheBlackLookShowsNeitherHintNorMonster) {
    scenes().loadNow("Logo");
    WMLoadingSceneController::LoadScene("open");
    // Set after the request and still in time, because the loading screen takes its look in a
    // later frame.
    WMLoadingSceneController::loadingScenePreAnimationName = "black";
    step(3);
    ASSERT_TRUE(loader());
    EXPECT_FALSE(loader()->loadingText->object().activeSelf());
    EXPECT_FALSE(loader()->monster->activeSelf());
    stepSeconds(0.5f);
    EXPECT_EQ(loader()->mainUI->alpha, 0);
}

// The black cover between the opening and the title carries the game's logo, so the screen is never only black for
// longer than the cover takes to come up.
TEST_F(FlowTest, TheBlackCoverIsNeverEmptyForLong) {
    scenes().loadNow("open");
    step();
    scenes().findFirst<EHOpenScene>()->gotoSwordInTheStoneScene();
    int longest = 0;
    int run = 0;
    bool covered = false;
    // The loader does not exist yet in the first frames after the call, so the loop runs at least
    // 30 before a missing loader may end it.
    for (int frame = 0; frame < 60 * 8 && (frame < 30 || loader()); ++frame) {
        step();
        if (!loader()) {
            run = 0;
            continue;
        }
        const WMLoadingSceneController& cover = *loader();
        const bool black = cover.blackLayer->object().activeSelf() && cover.blackLayer->color.a >= 0.99f;
        const bool logo = cover.blackLogo && cover.blackLogo->object().activeSelf() && cover.blackLogo->color.a > 0.5f;
        covered = covered || black;
        // Counts frames in a row that are black with neither the loading screen nor the logo on
        // them. Any other frame sets the count back to zero, so longest holds the worst single
        // stretch and not the sum of several short ones.
        run = black && cover.mainUI->alpha < 0.01f && !logo ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_TRUE(covered);
    EXPECT_EQ(scenes().active().name(), "Open");
    EXPECT_LE(longest * kFrameSeconds, 0.2f);
}

// The opening's pictures move and grow as they show; at every frame each one in sight reaches past all four edges.
TEST_F(FlowTest, EveryPictureOfTheOpeningCoversTheScreenWhileItShows) {
    scenes().loadNow("open");
    const Rect screen = scenes().active().root().canvasBounds();
    for (int frame = 0; frame < 60 * 9; ++frame) {
        step();
        for (const char* slide : {"Dawn", "Horde", "Charge"}) {
            const Ref<Image> picture =
                scenes().active().root().find(std::string("OpenScene/Slides/") + slide)->get<Image>();
            // A picture that has faded out may have any size or place; only those in sight must
            // cover the screen.
            if (picture->color.a <= 0.01f) continue;
            const Rect shown = picture->object().canvasBounds();
            // Both rectangles are upright, so holding two opposite corners of the screen means
            // holding all of it.
            EXPECT_TRUE(shown.contains(screen.min) && shown.contains(screen.max))
                << slide << " at " << frame * kFrameSeconds << " s";
        }
    }
}

TEST_F(FlowTest, AnOverlayThatDiesMidChangeDoesNotBlockLaterChanges) {
    scenes().loadNow("Logo");
    WMLoadingSceneController::LoadScene("open");
    step(3);
    ASSERT_TRUE(WMLoadingSceneController::isTransitingScene);
    // Destroys the overlay from outside, so the change never reaches its normal end. If the flag
    // stayed up, LoadScene would turn down each later request and the game could not leave its
    // scene.
    loader()->object().destroy();
    step();
    EXPECT_FALSE(WMLoadingSceneController::isTransitingScene);
}

TEST_F(FlowTest, TheLogoHandsOverAfterItsLanguagesTime) {
    for (const auto& [language, seconds] :
         {std::pair{"English", 1.2f}, {"Chinese (Traditional)", 1.2f}, {"Chinese (Simplified)", 3.0f}}) {
        // The round before left "open" here, which would fail the check that nothing is requested
        // yet.
        WMLoadingSceneController::sceneToLoad.clear();
        service<Localization>().setLanguage(language);
        Object& logo = loadScene(R"(
            <object name="Logo"><EHLogoScene/><object name="healthImg"><CanvasGroup/></object>
              <object name="logoAnimCN" active="false"/><object name="logoAnimEN" active="false"/></object>)");
        // Looks 0.1 s before the hand-over and again 0.1 s after it. For English that means
        // nothing at 1.1 s and "open" at 1.3 s.
        stepSeconds(seconds - 0.1f);
        EXPECT_EQ(WMLoadingSceneController::sceneToLoad, "") << language;
        EXPECT_EQ(logo.find("Logo/logoAnimCN")->activeSelf(), language == std::string("Chinese (Simplified)"));
        stepSeconds(0.2f);
        EXPECT_EQ(WMLoadingSceneController::sceneToLoad, "open") << language;
        EXPECT_EQ(WMLoadingSceneController::loadingScenePreAnimationName, "black");
        // Gives the change just requested time to run out before the next language loads its own
        // logo.
        stepSeconds(3);
    }
}

class TitleTest : public FlowTest {
protected:
    // Opens the title on the first call and lets its entrance play; later calls return the one
    // already open. Change settings, edition or language before the first call if the title must
    // open with them. The reference belongs to the loaded scene, so ask again after another
    // loadNow. Search::All also finds the component while its object is inactive.
    EHStartScene& title() {
        if (!scenes().find("Open")) {
            scenes().loadNow("Open");
            stepSeconds(2.5f);
        }
        return *scenes().findFirst<EHStartScene>(Search::All);
    }
    void consent() { title().privacyToggle->setOn(true); }
    void name(const std::string& text) {
        title().inputField->setText(text);
        title().confirmNameBtnTapped();
        stepSeconds(1.6f);
    }
};

TEST_F(TitleTest, TheGateAsksForConsentThenANameThenOpensTheStory) {
    EHStartScene& scene = title();
    EXPECT_TRUE(EHTimeManager::Instance().flag) << "the device clock is trusted from the title on";
    // CanStartCheck does more than answer: a refused call may also open what is missing. Without
    // consent it refuses and leaves the name panel closed; with consent but no name, the same call
    // opens that panel.
    EXPECT_FALSE(scene.CanStartCheck());
    EXPECT_FALSE(scene.kingdomNamePanel->activeSelf());
    EXPECT_FALSE(settings()->hasReadPrivacy());

    consent();
    EXPECT_FALSE(scene.CanStartCheck());
    EXPECT_TRUE(settings()->hasReadPrivacy());
    EXPECT_TRUE(scene.kingdomNamePanel->activeSelf());

    // The field is still empty, so the confirm shows the hint and stores nothing.
    scene.confirmNameBtnTapped();
    EXPECT_TRUE(scene.kingdomNameHint->object().activeSelf());
    EXPECT_EQ(player()->kingdomName(), "");

    EXPECT_FALSE(scene.buttonStartBeckon->isInState("beckon")) << "before a name, the button waits quietly";
    scene.inputField->setText("Avalon");
    scene.confirmNameBtnTapped();
    EXPECT_EQ(player()->kingdomName(), "Avalon");
    EXPECT_FALSE(scene.CanStartCheck()) << "the spinner blocks the start for 1.5 s";
    stepSeconds(1.6f);
    EXPECT_TRUE(scene.CanStartCheck());
    // Before the fix nothing told the player that the start wanted another tap.
    EXPECT_TRUE(scene.buttonStartBeckon->isInState("beckon")) << "the named kingdom's start beckons";
    scene.startBtnTapped();
    // The story has not been played in this fresh record, so the start leads to it; once
    // openSceneAnimPlayed is 1 the same start leads to HomeScene.
    EXPECT_EQ(WMLoadingSceneController::sceneToLoad, "new");
    EXPECT_TRUE(scene.flag);
}

// The refusal of an empty name goes as soon as a name is there, whether the dice or the keyboard wrote it.
TEST_F(TitleTest, TheMissingNameHintGoesOnceANameIsWritten) {
    EHStartScene& scene = title();
    consent();
    // Called for its side effect: with consent given and no name, it opens the name panel.
    scene.CanStartCheck();
    scene.confirmNameBtnTapped();
    ASSERT_TRUE(scene.kingdomNameHint->object().activeSelf());
    scene.getRandomNameBtnTapped();
    step();
    EXPECT_FALSE(scene.kingdomNameHint->object().activeSelf()) << "the dice";

    scene.inputField->setText("");
    scene.confirmNameBtnTapped();
    ASSERT_TRUE(scene.kingdomNameHint->object().activeSelf());
    // Sent text goes to the field in focus. Unlike setText above, this takes the path of a real
    // keyboard.
    scene.inputField->focus();
    input().sendText("A");
    step();
    EXPECT_EQ(scene.inputField->text(), "A");
    EXPECT_FALSE(scene.kingdomNameHint->object().activeSelf()) << "typing";
    EXPECT_EQ(player()->kingdomName(), "") << "nothing is kept before the confirm";
}

TEST_F(TitleTest, TheNoticeDrawsItsPolicyLinkInTheLinkColourInEveryLanguage) {
    for (const char* language : {"English", "Chinese (Simplified)", "Chinese (Traditional)"}) {
        service<Localization>().setLanguage(language);
        scenes().loadNow("Open");
        stepSeconds(2.5f);
        EHStartScene& scene = title();
        ASSERT_TRUE(scene.privacy->activeSelf()) << language;
        const Ref<EHPrivacy> notice = scene.privacy->get<EHPrivacy>();
        ASSERT_TRUE(notice) << language;
        const std::string text = notice->privacyText->text();
        EXPECT_THAT(text, testing::HasSubstr("<color=" + notice->linkColor + ">")) << language;
        // The translated notice carries RGB where the colour belongs, so one left over means a
        // place was not filled in.
        EXPECT_THAT(text, testing::Not(testing::HasSubstr("RGB"))) << language;
    }
    // More than one placeholder in a text must be replaced, not just the first.
    EXPECT_EQ(EHPrivacy::noticeText("RGB a RGB", "#fff"), "#fff a #fff");
}

// A language switch on the title redraws every text there, shown or waiting in a closed panel, as a title opened in
// that language draws it: the same words, and the same of the language-bound labels shown.
TEST_F(TitleTest, EveryTextOnTheTitleFollowsALanguageSwitch) {
    // Maps each text's object path to whether its object is active and what it says, so two titles
    // can be compared label by label. Search::All brings in the texts of closed panels too.
    const auto texts = [this](const char* language) {
        service<Localization>().setLanguage(language);
        step();
        std::map<std::string, std::pair<bool, std::string>> shown;
        for (const Ref<Text>& text : scenes().findAll<Text>(Search::All))
            shown[text->object().path()] = {text->object().activeSelf(), text->text()};
        return shown;
    };
    const auto open = [this](const char* language) {
        service<Localization>().setLanguage(language);
        scenes().loadNow("Open");
        stepSeconds(2.5f);
    };
    for (const auto& [from, to] : {std::pair{"English", "Chinese (Simplified)"},
                                   {"English", "Chinese (Traditional)"},
                                   {"Chinese (Simplified)", "English"}}) {
        open(to);
        // The expected texts come from a title that was opened in the target language. The title
        // is then loaded afresh in the other language and switched, so a text set only once at
        // opening shows up as a difference.
        const auto fresh = texts(to);
        open(from);
        for (const auto& [path, text] : texts(to))
            EXPECT_EQ(text, fresh.at(path)) << path << ", " << from << " to " << to;
    }
}

// The title's logo is the language's own: the Chinese name in Simplified Chinese in every edition, the Latin one in
// English and the traditional characters in Traditional Chinese, except in the partner edition, which keeps the
// scene's own logo in English and the simplified one in Traditional Chinese. A title opened in the language and one
// switched to it show the same.
TEST_F(TitleTest, TheLogoFollowsTheLanguageAndTheEdition) {
    struct Case {
        ChannelType edition;
        const char* language;
        const char* logo;
    };
    for (const Case c :
         {Case{ChannelType::GP, "Chinese (Simplified)", "logo-cn"}, Case{ChannelType::GP, "English", "logo-en"},
          Case{ChannelType::GP, "Chinese (Traditional)", "logo-cnt"},
          Case{ChannelType::ORLISK, "Chinese (Simplified)", "logo-cn"}, Case{ChannelType::ORLISK, "English", "logo-en"},
          Case{ChannelType::ORLISK, "Chinese (Traditional)", "logo-cn"}}) {
        // The edition and the language must both be in place before the scene loads, since this
        // first check is on the logo chosen at opening.
        BXGameManager::Instance().channelType = c.edition;
        const std::string label = std::string(c.language) + (c.edition == ChannelType::ORLISK ? ", partner" : "");
        service<Localization>().setLanguage(c.language);
        scenes().loadNow("Open");
        stepSeconds(2.5f);
        // Comparing the end of the name keeps the variants apart: "logo-cnt" does not end with
        // "logo-cn".
        EXPECT_TRUE(title().logoImg->sprite().name().ends_with(c.logo))
            << label << ": " << title().logoImg->sprite().name();
        // The partner edition is checked on a freshly opened title only.
        if (c.edition == ChannelType::ORLISK) continue;
        // A switch from another language, on the open title.
        service<Localization>().setLanguage(c.language == std::string("English") ? "Chinese (Simplified)" : "English");
        // Loaded again in the other language, so the logo has to change for the check after the
        // switch to pass.
        scenes().loadNow("Open");
        stepSeconds(2.5f);
        service<Localization>().setLanguage(c.language);
        step();
        EXPECT_TRUE(title().logoImg->sprite().name().ends_with(c.logo)) << label << " after a switch";
    }
}

// The fire point is part of the title animation: it lights at its moment whether or not the story was played.
TEST_F(TitleTest, TheFireLightsAtItsMomentOfTheAnimationStoryOrNot) {
    for (const int played : {0, 1}) {
        settings()->openSceneAnimPlayed(played);
        scenes().loadNow("Open");
        step();
        const EHStartScene& scene = *scenes().findFirst<EHStartScene>(Search::All);
        const Object& fire = scene.animControl->firePoint->object();
        // Looks 0.2 s before the moment and, after the next wait, 0.2 s past it. The margin
        // absorbs the frame already stepped after loading.
        stepSeconds(scene.animControl->firePointShowTime - 0.2f);
        EXPECT_FALSE(fire.activeSelf()) << played;
        stepSeconds(0.4f);
        EXPECT_TRUE(fire.activeSelf()) << played;
        EXPECT_TRUE(scene.animControl->firePoint->enabled()) << played;
    }
}

// The notice's link opens the policy shipped with the game, in the player's language, and closes again.
TEST_F(TitleTest, TheNoticesLinkOpensThePolicyText) {
    EHStartScene& scene = title();
    const Ref<EHPrivacy> notice = scene.privacy->get<EHPrivacy>();
    ASSERT_TRUE(notice && notice->policyPanel);
    EXPECT_FALSE(notice->policyPanel->activeSelf());
    // Taps the link's own button rather than calling the notice, so the wiring between them is
    // tested as well.
    notice->object().find("PolicyLink")->get<Button>()->tap();
    stepSeconds(0.5f);
    ASSERT_TRUE(notice->policyPanel->activeSelf());
    const Ref<Object> text = notice->policyPanel->find("Window/Body/Page/PolicyText");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->get<Text>()->text(), T("PRIVACY_POLICY_TEXT"));
    EXPECT_THAT(T("PRIVACY_POLICY_TEXT"), testing::HasSubstr("sends nothing"));
    EXPECT_FALSE(settings()->hasReadPrivacy()) << "reading the policy is not agreeing to it";
    notice->closePolicy();
    // Closing takes time, and the panel stays active until it is done.
    stepSeconds(0.6f);
    EXPECT_FALSE(notice->policyPanel->activeSelf());
}

TEST_F(TitleTest, APlayedStoryLeadsHomeAndALaterTapIsIgnored) {
    // Story, consent and name are all stored before the title opens, so it finds no gate left to
    // ask about.
    settings()->openSceneAnimPlayed(1);
    settings()->hasReadPrivacy(true);
    player()->kingdomName("Avalon");
    EHStartScene& scene = title();
    EXPECT_FALSE(scene.privacy->activeSelf());
    EXPECT_TRUE(scene.animControl->firePoint->object().activeSelf()) << "the fire burns after the story";
    scene.animControl->StartBtnTapped();
    stepSeconds(1);
    EXPECT_EQ(WMLoadingSceneController::sceneToLoad, "HomeScene");
    // Emptied so that a second request would be visible. The start has already been made, and the
    // later tap must leave this untouched.
    WMLoadingSceneController::sceneToLoad.clear();
    scene.startBtnTapped();
    EXPECT_EQ(WMLoadingSceneController::sceneToLoad, "");
}

TEST_F(TitleTest, TheTitleGivesAnUnchosenLordTheSecondPortraitOutsideThePartnerEdition) {
    title();
    // The record starts empty and nothing here chooses a portrait; opening the title is enough to
    // fill it in.
    EXPECT_EQ(player()->sex(), 2);
}

// The dice writes a name of the game's language, in its own script: Traditional characters in the Traditional game.
TEST_F(TitleTest, RandomNamesComeFromTheListOfTheLanguage) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"English",
         {"William", "Henry", "Stephen", "Richard", "John", "Edward", "Mary", "Elizabeth", "James", "Ann", "George",
          "Victoria", "Anna", "Alice", "Katherine", "Maria", "Melody"}},
        {"Chinese (Simplified)",
         {"亚历山大", "威廉", "亨利", "斯蒂芬", "理查", "约翰", "爱德华", "玛丽", "伊丽莎白", "詹姆士", "安妮", "乔治",
          "维多利亚", "路易", "安娜", "爱丽丝", "凯特琳", "玛丽亚"}},
        {"Chinese (Traditional)",
         {"亞歷山大", "威廉", "亨利", "斯蒂芬", "理查", "約翰", "愛德華", "瑪麗", "伊麗莎白", "詹姆士", "安妮", "喬治",
          "維多利亞", "路易", "安娜", "愛麗絲", "凱特琳", "瑪麗亞"}},
    };
    for (const auto& [language, names] : cases) {
        service<Localization>().setLanguage(language);
        EXPECT_EQ(kingdomNamesFor(language), names) << language;
        // The pick is random, so one roll could land in the right list by luck. The title stays
        // open between languages, which means the dice must follow the current language and not
        // the one the title opened with.
        for (int roll = 0; roll < 20; ++roll) {
            title().getRandomNameBtnTapped();
            EXPECT_THAT(names, Contains(title().inputField->text())) << language;
        }
    }
}

TEST_F(TitleTest, ThePartnerLoginHoldsForTheWholeRun) {
    BXGameManager::Instance().channelType = ChannelType::ORLISK;
    title();
    // The login arrives as a message from the host, and the account is kept in the EHOrliskPay
    // singleton rather than in the scene. That is why loading the title again must not clear it.
    service<HostActivity>().send("KTLoginSuccess", "kt-9");
    stepSeconds(0.1f);
    EXPECT_EQ(EHOrliskPay::Instance().p_userId, "kt-9");
    scenes().loadNow("Open");
    stepSeconds(0.5f);
    EXPECT_EQ(EHOrliskPay::Instance().p_userId, "kt-9") << "a title opened again still knows the account";
}

// Before the fix, the partner edition went home 1 s after any tap while the permissions were not yet granted, past
// the partner's login, with no account to upload to.
TEST_F(TitleTest, MissingPermissionsSendThePartnerHomeOnlyOnceItsAccountIsKnown) {
    BXGameManager& game = BXGameManager::Instance();
    game.channelType = ChannelType::ORLISK;
    settings()->GPDontLogin(true);
    settings()->hasReadPrivacy(true);
    player()->kingdomName("Avalon");
    EHStartScene& scene = title();
    // From here three states are tried in turn: no login, a login whose account the player record
    // does not hold yet, and a record that holds it. Only the last may go home.
    scene.ifCheckPermission = true;

    scene.animControl->StartBtnTapped();
    scene.startBtnTapped();
    // Longer than the 1 s delay of the way home, so a request wrongly under way would have shown
    // by now.
    stepSeconds(2);
    EXPECT_EQ(WMLoadingSceneController::sceneToLoad, "") << "not logged in";

    game.isKTLogin = true;
    EHOrliskPay::Instance().p_userId = "kt-7";
    scene.startBtnTapped();
    stepSeconds(2);
    EXPECT_EQ(WMLoadingSceneController::sceneToLoad, "") << "the restore has not run";

    // The record now names the same account as the login, which is what lets the start through.
    player()->KTAccount("kt-7");
    scene.startBtnTapped();
    // The account is noted at the tap itself, while the change to HomeScene follows about a second
    // later.
    EXPECT_EQ(game.lastKTLoginAccount, "kt-7");
    stepSeconds(1.1f);
    EXPECT_EQ(WMLoadingSceneController::sceneToLoad, "HomeScene");
}

TEST_F(FlowTest, LeavingTheStoryWaitsForThePartnerUpload) {
    // While an upload runs, leaveStory marks the story as played but requests no scene and returns
    // false. The caller has to try again; once the upload is over, the same call asks for
    // HomeScene and returns true.
    BXGameManager::Instance().isUploadingKTData = true;
    EXPECT_FALSE(leaveStory());
    EXPECT_EQ(settings()->openSceneAnimPlayed(), 1);
    EXPECT_EQ(WMLoadingSceneController::sceneToLoad, "");
    BXGameManager::Instance().isUploadingKTData = false;
    EXPECT_TRUE(leaveStory());
    EXPECT_EQ(WMLoadingSceneController::sceneToLoad, "HomeScene");
}

TEST_F(FlowTest, HomeShowsTheKingdomNameAsTypedAndPlaysAtNormalSpeed) {
    // Holds a colour tag, accented and Chinese characters, a format placeholder and a backslash,
    // each of which would be changed or swallowed if the name were treated as markup or as a
    // pattern.
    const std::string typed = "<color=red>Ünï</color> & 王国 {0} \\";
    player()->kingdomName(typed);
    // The home counts the knights against the league's places.
    BXDataManager::Instance().playerData->league(makeRecord<GDELeagueData>("league"));
    // The forge's badge reads the forge's level.
    BXDataManager::Instance().playerData->forge(makeRecord<GDEForgeData>("forge"));
    // Starts at double speed, so the check below proves that the home resets it.
    frameTime().scale = 2;
    scenes().loadNow("HomeScene");
    step();
    EXPECT_EQ(frameTime().scale, 1);
    const Ref<EHHomeArrival> home = scenes().findFirst<EHHomeArrival>();
    std::u32string shown;
    // Reads the placed glyphs and not the text's string, because a tag taken as markup would be
    // missing only from what is drawn.
    for (const PlacedGlyph& glyph : home->kingdomNameText->layout().glyphs) shown += glyph.character;
    EXPECT_EQ(shown, U"<color=red>Ünï</color> & 王国 {0} \\");
}

TEST_F(TitleTest, AnalyticsStartsWithTheChannelOfTheSystemLanguage) {
    // Chinese without a known script gets no channel of its own and falls to gp_other, like a
    // language that is not listed.
    const std::pair<SystemLanguage, const char*> cases[] = {{SystemLanguage::English, "gp_en"},
                                                            {SystemLanguage::Japanese, "gp_jp"},
                                                            {SystemLanguage::Korean, "gp_ko"},
                                                            {SystemLanguage::ChineseSimplified, "gp_cn"},
                                                            {SystemLanguage::ChineseTraditional, "gp_cnt"},
                                                            {SystemLanguage::Chinese, "gp_other"},
                                                            {SystemLanguage::Other, "gp_other"}};
    for (const auto& [language, channel] : cases) {
        service<Device>().systemLanguage = language;
        // Each newly opened title starts analytics again, so the channel follows the language set
        // just before.
        scenes().loadNow("Open");
        step();
        EXPECT_EQ(service<Analytics>().channel(), channel);
    }
    // The region and encoding after the language code may be there or not: "ja_JP.UTF-8" and
    // "ko_KR" are both understood.
    EXPECT_EQ(languageOfLocale("ja_JP.UTF-8"), SystemLanguage::Japanese);
    EXPECT_EQ(languageOfLocale("ko_KR"), SystemLanguage::Korean);
    EXPECT_FALSE(isChinese(SystemLanguage::Japanese) || isChinese(SystemLanguage::Korean));
}

// Where the game asks for the permissions, the start that passes them starts analytics once more.
TEST_F(TitleTest, APassedPermissionStepStartsAnalyticsAgain) {
    settings()->GPDontLogin(true);
    settings()->hasReadPrivacy(true);
    player()->kingdomName("Avalon");
    service<Device>().systemLanguage = SystemLanguage::English;
    EHStartScene& scene = title();
    ASSERT_EQ(service<Analytics>().channel(), "gp_en");
    // Changed after the title has opened, as a marker: the channel can only become gp_ko if the
    // check below starts analytics a second time.
    service<Device>().systemLanguage = SystemLanguage::Korean;
    EXPECT_TRUE(scene.CanStartCheck());
    EXPECT_EQ(service<Analytics>().channel(), "gp_ko");
}

// The partner's cloud restore enters the game through the start alone, past the check before the energy: the entry
// is reported to the partner all the same.
TEST_F(TitleTest, ThePartnerEntryIsReportedWhenTheRestoreEntersTheGame) {
    BXGameManager& game = BXGameManager::Instance();
    game.channelType = ChannelType::ORLISK;
    game.isKTLogin = true;
    EHOrliskPay::Instance().p_userId = "kt-3";
    settings()->hasReadPrivacy(true);
    player()->kingdomName("Avalon");
    // The record already holds the account that is logged in, as it would after a restore, so the
    // start is free to go on.
    player()->KTAccount("kt-3");
    EHStartScene& scene = title();
    // Counts the reports made so far instead of expecting exactly one, so a call recorded while
    // the title opened cannot disturb the result.
    const auto entries = [] {
        const auto& calls = service<HostActivity>().calls();
        return std::ranges::count(calls, std::string("enterGameSubmit"), &HostActivity::Call::method);
    };
    const auto before = entries();
    // Calls the start directly, without CanStartCheck before it, as the restore does.
    scene.startBtnTapped();
    EXPECT_EQ(entries(), before + 1);
    EXPECT_EQ(game.lastKTLoginAccount, "kt-3");
    EXPECT_EQ(WMLoadingSceneController::sceneToLoad, "new");
}

}  // namespace
}  // namespace tw
