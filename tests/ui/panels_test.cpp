#include "ui/panels/ui_effect_manager.h"

#include "core/flow/countdown.h"
#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "core/notification_center.h"
#include "data/data_manager.h"
#include "engine/input/input.h"
#include "engine/layout/layouts.h"
#include "engine/layout/template.h"
#include "engine/scene/declare.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "support/engine_test.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/eh_android_back_controller.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/settings/eh_save_manager.h"
#include "ui/settings/eh_setting_panel.h"

namespace tw {

/// Counts the "RefreshState" notices.
struct RedrawListener : Component {
    int heard = 0;
    void RefreshState() { ++heard; }
};
TW_COMPONENT(RedrawListener) {
    TW_OPERATION(RefreshState);
}

namespace {

constexpr char kPanels[] = R"xml(
    <object name="Shop" pos="0 40" active="false"><CanvasGroup/><image name="black" anchor="fill"/></object>
    <object name="Bag" active="false"><CanvasGroup/></object>
    <object name="Bonus" active="false"><CanvasGroup/><BackKeyHold/></object>
    <object name="Till" anchor="fill" active="false"><CommitGuard/>
      <image name="Pay" size="300 300"><Button onTap="Till:setActive(false)"/></image>
    </object>
    <object name="Page" active="false"><CanvasGroup/><BackKeyPresses button="Page/Close"/>
      <image name="Close" size="80 80"><Button onTap="Closed:setActive(true)"/></image>
    </object>
    <object name="Closed" active="false"/>)xml";

class Panels : public EngineTest {
protected:
    Panels() {
        // The loader's state is the process's.
        WMLoadingSceneController::isTransitingScene = false;
        WMLoadingSceneController::loadingScenePreAnimationName.clear();
        Layouts& layouts = service<Layouts>();
        layouts.add("fixture-panels.xml", fmt::format("<template name='fixture/Panels'><object name='Panels' "
                                                      "anchor='fill'>{}</object></template>",
                                                      kPanels));
        // The back key goes by the scene's name; a scene that the game does not have yet is made up here.
        for (const char* scene : {"HomeScene", "GameScene", "Open", "new"}) {
            if (!layouts.hasScene(scene))
                layouts.add(scene + std::string(".xml"), fmt::format("<scene name='{}'/>", scene));
        }
    }

    void enter(const std::string& scene) {
        scenes().loadNow(scene);
        instantiate("fixture/Panels");
        EHAndroidBackController::Instance();
        step();
        shop = panel("Shop");
        bag = panel("Bag");
    }
    Ref<Object> panel(const char* name) const { return scenes().active().root().find(std::string("Panels/") + name); }
    void pressBack() {
        input().sendKeyDown(Key::Escape);
        step();
        input().sendKeyUp(Key::Escape);
        step();
    }

    /// Through the loader, which takes a few seconds.
    bool reaches(std::string_view scene) {
        for (int frame = 0; frame < 1200; ++frame) {
            if (scenes().active().name() == scene && !scenes().find("WMLoadScene")) return true;
            step();
        }
        return false;
    }

    UIEffectManager& effects() { return UIEffectManager::Instance(); }
    std::vector<Ref<Object>>& stack() { return EHAndroidBackController::Instance().popStacks; }

    Ref<Object> shop;
    Ref<Object> bag;
};

TEST_F(Panels, ASlideOpensOverADarkeningBackgroundAndIgnoresCallsWhileItMoves) {
    enter("HomeScene");
    effects().showAnimFadeIn(shop);
    EXPECT_EQ(shop->tag, "isAnim");
    EXPECT_FALSE(shop->get<CanvasGroup>()->interactable);
    effects().hideAnimFadeOut(shop);
    EXPECT_EQ(stack().size(), 1U);
    stepSeconds(0.5f);
    EXPECT_EQ(shop->anchoredPosition, Vec2(0, 40));
    EXPECT_TRUE(shop->get<CanvasGroup>()->interactable);
    EXPECT_FLOAT_EQ(shop->find("black")->get<Image>()->color.a, 0.8f);

    // Two taps on the close button close it once.
    effects().hideAnimFadeOut(shop);
    effects().hideAnimFadeOut(shop);
    stepSeconds(0.5f);
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_EQ(shop->anchoredPosition, Vec2(0, 40));
    EXPECT_TRUE(stack().empty());
    EXPECT_FLOAT_EQ(shop->find("black")->get<Image>()->color.a, 0.8f);
}

TEST_F(Panels, APopByScaleKeepsAScaleItWasLeftAtUnlessItIsTiny) {
    enter("HomeScene");
    for (const auto& [left, reopened] : {std::pair{0.1f, 1.0f}, std::pair{0.8f, 0.8f}}) {
        bag->setScale(left);
        effects().showAnimFadeInByScale(bag);
        stepSeconds(0.5f);
        EXPECT_NEAR(bag->scale.x, reopened, 1e-4) << left;
        EXPECT_EQ(bag->tag, "Untagged");
        effects().hideAnimFadeOutByScale(bag);
        stepSeconds(0.4f);
        EXPECT_FALSE(bag->activeSelf());
        EXPECT_NEAR(bag->scale.x, reopened, 1e-4);
    }
}

TEST_F(Panels, EveryHideTakesTheTopmostEntryWhicheverPanelItHides) {
    enter("HomeScene");
    effects().showAnimFadeIn(shop);
    effects().showAnimFadeIn(bag);
    stepSeconds(0.5f);
    effects().hideAnimFadeOut(shop);
    ASSERT_EQ(stack().size(), 1U);
    EXPECT_EQ(stack().front(), shop);
}

// Each kind of closing asks for a redraw once; a close ignored while the panel still moves asks for nothing (the lift
// to the top takes the panel away at any time).
TEST_F(Panels, EveryClosingAsksOnceForARedraw) {
    enter("HomeScene");
    const Ref<RedrawListener> listener = Object::create("Listener")->add<RedrawListener>();
    NotificationCenter::DefaultCenter().AddObserver(listener, notices::RefreshState);
    using Move = void (UIEffectManager::*)(Ref<Object>);
    struct Case {
        Move show, hide;
    };
    const Case moves[] = {
        {&UIEffectManager::showAnimFadeIn, &UIEffectManager::hideAnimFadeOut},
        {&UIEffectManager::showAnimFadeInByXaxis, &UIEffectManager::hideAnimFadeOutByXaxis},
        {&UIEffectManager::showAnimFadeInByScale, &UIEffectManager::hideAnimFadeOutByScale},
        {&UIEffectManager::showAnimFromTop, &UIEffectManager::hideAnimToTop},
    };
    for (const auto& [show, hide] : moves) {
        (effects().*show)(bag);
        if (hide != &UIEffectManager::hideAnimToTop) {
            (effects().*hide)(bag);
            EXPECT_EQ(listener->heard, 0) << "still opening";
        }
        stepSeconds(0.5f);
        (effects().*hide)(bag);
        EXPECT_EQ(listener->heard, 1);
        stepSeconds(0.5f);
        listener->heard = 0;
    }
    effects().showAnimFadeIn(bag);
    stepSeconds(0.5f);
    pressBack();
    EXPECT_EQ(listener->heard, 1) << "the back key closes the same way";
}

TEST_F(Panels, ASlideRunsOnGameTimeAndAPopOnRealTime) {
    // The battle's speed control owns the time scale there: its third speed is x3.
    BXDataManager::Instance().settingData->isSpeed3ModeEnabled(true);
    BXDataManager::Instance().settingData->battleSpeed(2);
    enter("GameScene");
    ASSERT_FLOAT_EQ(frameTime().scale, 3);
    effects().showAnimFadeIn(shop);
    effects().showAnimFadeInByScale(bag);
    stepSeconds(0.14f);
    EXPECT_NE(shop->tag, "isAnim");
    EXPECT_EQ(bag->tag, "isAnim");
}

TEST_F(Panels, TheBackKeyClosesTheLatestPanelThenLeavesTheScene) {
    enter("HomeScene");
    effects().showAnimFadeIn(shop);
    effects().showAnimFadeIn(bag);
    stepSeconds(0.5f);
    pressBack();
    // A second press 0.2 s later does nothing.
    stepSeconds(0.2f);
    pressBack();
    stepSeconds(0.5f);
    EXPECT_FALSE(bag->activeSelf());
    EXPECT_TRUE(shop->activeSelf());
    pressBack();
    stepSeconds(0.5f);
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_TRUE(stack().empty());

    pressBack();
    EXPECT_TRUE(reaches("Open"));
}

TEST_F(Panels, TheBackKeyClosesAnOpenBoxAloneAndAsksBeforeLeaving) {
    enter("GameScene");
    effects().showAnimFadeIn(shop);
    stepSeconds(0.5f);
    WMPopoutController::CreatePopoutAlert("Tip", "?", 901, true, PopoutWindowAlertType::ConfrimMessage, {});
    pressBack();
    stepSeconds(0.5f);
    EXPECT_TRUE(shop->activeSelf());
    EXPECT_FALSE(scenes().findFirst<WMPopoutController>());

    BXGameManager::Instance().isGameFinished = true;
    pressBack();
    const Ref<WMPopoutController> ask = scenes().findFirst<WMPopoutController>();
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->messageText->text(), BXGameManager::T("BACK_HOME_HINT"));
    WMLoadingSceneController::sceneToLoad.clear();
    ask->ConfirmTapped();
    // Home is reached through the loading screen, like every change between home and battle.
    EXPECT_EQ(WMLoadingSceneController::sceneToLoad, "HomeScene");
    EXPECT_TRUE(reaches("HomeScene"));
    EXPECT_TRUE(BXGameManager::Instance().isShowInteAds);
}

TEST_F(Panels, TheBackKeyLeavesTheStoryAloneAndAsksOnTheTitle) {
    enter("new");
    pressBack();
    EXPECT_FALSE(scenes().findFirst<WMPopoutController>());
    enter("Open");
    stepSeconds(0.4f);
    pressBack();
    const Ref<WMPopoutController> ask = scenes().findFirst<WMPopoutController>();
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->messageText->text(), BXGameManager::T("ASK_QUIT_GAME"));
    ask->ConfirmTapped();
    EXPECT_TRUE(engine().isQuitting());
}

TEST_F(Panels, TheBackKeyDoesNothingWhileAHeldLayerIsOnTop) {
    enter("GameScene");
    const Ref<Object> bonus = panel("Bonus");
    effects().showAnimFadeInByScale(bonus);
    BXGameManager::Instance().isGamePaused = true;
    stepSeconds(0.5f);
    pressBack();
    stepSeconds(0.5f);
    EXPECT_TRUE(bonus->activeSelf());
    EXPECT_TRUE(BXGameManager::Instance().isGamePaused);
    EXPECT_EQ(stack().size(), 1U);
    EXPECT_FALSE(scenes().findFirst<WMPopoutController>());
}

// A panel put away without its closing leaves its entry behind, as does one whose closing popped another's: the key
// passes over it to the panel that shows, and then asks about leaving.
TEST_F(Panels, TheBackKeyPassesOverPanelsThatNoLongerShow) {
    enter("GameScene");
    effects().showAnimFadeIn(shop);
    effects().showAnimFadeIn(bag);
    stepSeconds(0.5f);
    bag->setActive(false);
    pressBack();
    stepSeconds(0.5f);
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_FALSE(scenes().findFirst<WMPopoutController>());
    pressBack();
    const Ref<WMPopoutController> ask = scenes().findFirst<WMPopoutController>();
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->messageText->text(), BXGameManager::T("BACK_HOME_HINT"));
}

// A panel whose closing does more than hide it is closed by its own button, so that the more happens too.
TEST_F(Panels, TheBackKeyPressesTheButtonAPanelNames) {
    enter("GameScene");
    effects().showAnimFadeIn(panel("Page"));
    stepSeconds(0.5f);
    pressBack();
    EXPECT_TRUE(panel("Closed")->activeSelf());
}

Sequence waitASecond() {
    co_await waitSeconds(1);
}

TEST_F(Panels, AGuardedPaymentRunsOnceAndHoldsTapsAndTheBackKeyWhileItShows) {
    enter("HomeScene");
    const Ref<Object> till = panel("Till");
    effects().showAnimFadeIn(till);
    stepSeconds(0.5f);
    const Ref<CommitGuard> guard = till->get<CommitGuard>();
    int paid = 0;
    EXPECT_TRUE(guard->commit([&paid] { ++paid; }, waitASecond()));
    EXPECT_FALSE(guard->commit([&paid] { ++paid; }, waitASecond()));
    EXPECT_EQ(paid, 1);

    // Neither the panel's own button nor the back key closes it while the payment shows.
    input().sendPress({0, 0});
    input().sendRelease({0, 0});
    step();
    pressBack();
    stepSeconds(0.5f);
    EXPECT_TRUE(till->activeSelf());
    EXPECT_TRUE(CommitGuard::anyHolding());

    stepSeconds(0.6f);
    EXPECT_FALSE(guard->holding());
    input().sendPress({0, 0});
    input().sendRelease({0, 0});
    step();
    EXPECT_FALSE(till->activeSelf());
    EXPECT_FALSE(CommitGuard::anyHolding());
}

TEST_F(Panels, AFailedPartnerUploadLetsTheGameGoOn) {
    enter("HomeScene");
    BXGameManager& game = BXGameManager::Instance();
    game.channelType = ChannelType::ORLISK;
    EHAndroidBackController& back = EHAndroidBackController::Instance();
    back.loadingPanel = panel("Bag");
    back.loadingPanel->destroy();
    effects().showAnimFadeIn(shop);
    stepSeconds(0.5f);
    // The press closes the panel and offers the partner's exit at once.
    pressBack();
    EXPECT_TRUE(back.isExiting);
    scenes().findFirst<WMPopoutController>()->ConfirmTapped();
    stepSeconds(0.5f);
    scenes().findFirst<WMPopoutController>()->ConfirmTapped();
    EXPECT_TRUE(game.isUploadingKTData);
    stepSeconds(0.6f);
    EXPECT_FALSE(game.isUploadingKTData);
    EXPECT_FALSE(back.isExiting);
    const Ref<WMPopoutController> failure = scenes().findFirst<WMPopoutController>();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->messageText->text(), BXGameManager::T("OP_FAIL"));
    EXPECT_FALSE(engine().isQuitting());
}

TEST_F(Panels, APartnerExitBoxLostWithItsSceneCanBeOfferedAgain) {
    enter("HomeScene");
    BXGameManager::Instance().channelType = ChannelType::ORLISK;
    stepSeconds(0.4f);
    // With no panel open the press goes to the title and offers the exit at once; the box dies with the home scene.
    pressBack();
    EXPECT_TRUE(EHAndroidBackController::Instance().isExiting);
    EXPECT_TRUE(reaches("Open"));
    EXPECT_FALSE(EHAndroidBackController::Instance().isExiting);
    EXPECT_FALSE(WMPopoutController::shared().isShowingPopout);
}

// Declining the partner's exit at home opens the settings with the cloud upload, the way to keep the progress.
TEST_F(Panels, DecliningThePartnersExitAtHomeOpensTheCloudSettings) {
    enter("HomeScene");
    BXGameManager::Instance().channelType = ChannelType::ORLISK;
    effects().showAnimFadeIn(shop);
    stepSeconds(0.5f);
    pressBack();
    const Ref<WMPopoutController> ask = scenes().findFirst<WMPopoutController>();
    ASSERT_TRUE(ask);
    ask->CancelTapped();
    stepSeconds(0.5f);
    const Ref<EHSettingPanel> settings = scenes().findFirst<EHSettingPanel>(Search::All);
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->object().activeInHierarchy());
    const Ref<EHSaveManager> cloud = settings->object().get<EHSaveManager>();
    ASSERT_TRUE(cloud && cloud->uploadCD);
    EXPECT_TRUE(cloud->uploadCD->object().activeInHierarchy());
    EXPECT_FALSE(EHAndroidBackController::Instance().isExiting);
}

// The back key that answers the partner's exit box is that box's: its release must not offer the box again.
TEST_F(Panels, TheBackKeyDeclinesThePartnersExitWithoutOfferingItAgain) {
    enter("HomeScene");
    BXGameManager::Instance().channelType = ChannelType::ORLISK;
    effects().showAnimFadeIn(shop);
    stepSeconds(0.5f);
    pressBack();
    ASSERT_TRUE(scenes().findFirst<WMPopoutController>());
    stepSeconds(0.4f);
    pressBack();
    stepSeconds(0.6f);
    EXPECT_FALSE(scenes().findFirst<WMPopoutController>());
    EXPECT_FALSE(EHAndroidBackController::Instance().isExiting);
    // The next press is a fresh one and offers the exit again, closing the settings page that the answer opened.
    pressBack();
    EXPECT_TRUE(EHAndroidBackController::Instance().isExiting);
}

// A save-before-exit box closed by the back key leaves the exit under way; the next home or battle starts afresh.
TEST_F(Panels, AnExitLeftHalfWayIsForgottenByTheNextHomeOrBattle) {
    EHAndroidBackController& back = EHAndroidBackController::Instance();
    for (const char* next : {"GameScene", "HomeScene"}) {
        enter("HomeScene");
        BXGameManager::Instance().channelType = ChannelType::ORLISK;
        effects().showAnimFadeIn(shop);
        stepSeconds(0.5f);
        pressBack();
        scenes().findFirst<WMPopoutController>()->ConfirmTapped();
        stepSeconds(0.5f);
        pressBack();
        stepSeconds(0.5f);
        ASSERT_FALSE(scenes().findFirst<WMPopoutController>());
        ASSERT_TRUE(back.isExiting);
        enter(next);
        EXPECT_FALSE(back.isExiting) << next;
        // Each scene hands over the cover that an upload for the exit shows.
        ASSERT_TRUE(back.loadingPanel) << next;
        EXPECT_FALSE(back.loadingPanel->isDoomed()) << next;
        EXPECT_EQ(back.loadingPanel->scene().get(), &scenes().active()) << next;
    }
}

// A running battle paused by a page goes on when the back key closes that page.
TEST_F(Panels, ClosingAPageInBattleByTheBackKeyResumesTheFight) {
    enter("GameScene");
    BXGameManager& game = BXGameManager::Instance();
    game.isGameFinished = false;
    effects().showAnimFadeIn(shop);
    game.isGamePaused = true;
    stepSeconds(0.5f);
    pressBack();
    stepSeconds(0.5f);
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_FALSE(game.isGamePaused);
}

// In the story, a first-dimension player has nothing in the cloud to keep: confirming exits at once; later players are
// asked to upload first.
TEST_F(Panels, ConfirmingThePartnersExitInTheStoryUploadsOnlyAfterARebirth) {
    for (const int dimension : {0, 1}) {
        BXDataManager::Instance().playerData->dimension(dimension);
        enter("new");
        BXGameManager::Instance().channelType = ChannelType::ORLISK;
        stepSeconds(0.4f);
        pressBack();
        const Ref<WMPopoutController> ask = scenes().findFirst<WMPopoutController>();
        ASSERT_TRUE(ask);
        ask->ConfirmTapped();
        step();
        const std::vector<Ref<WMPopoutController>> boxes = scenes().findAll<WMPopoutController>();
        const bool askedToUpload = std::ranges::any_of(boxes, [](const Ref<WMPopoutController>& box) {
            return box->messageText->text() ==
                   BXGameManager::T("点击“好的”后会自动上传当前账号的存档，上传成功后会自动退出。");
        });
        EXPECT_EQ(askedToUpload, dimension != 0) << dimension;
        EXPECT_EQ(EHAndroidBackController::Instance().isExiting, dimension != 0) << dimension;
        stepSeconds(0.6f);
    }
}

}  // namespace
}  // namespace tw
