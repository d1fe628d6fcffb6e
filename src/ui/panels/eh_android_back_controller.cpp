#include "ui/panels/eh_android_back_controller.h"

#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/input/input.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "platform/log.h"
#include "services/online/cloud_save.h"
#include "state/record_store.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr char kHomeScene[] = "HomeScene";
constexpr char kBattleScene[] = "GameScene";
constexpr char kTitleScene[] = "Open";
constexpr char kStoryScene[] = "new";
constexpr char kLogoScene[] = "Logo";
constexpr char kBeginScene[] = "begin";

std::string activeSceneName() {
    return scenes().active().name();
}

Ref<WMPopoutController> confirmBox(const std::string& message, PopoutAction action) {
    return WMPopoutController::CreatePopoutAlert(BXGameManager::T("Tip"), message, WMPopoutController::kDefaultOrder,
                                                 true, PopoutWindowAlertType::ConfrimOrCancel, std::move(action),
                                                 "con");
}

void okBox(const std::string& message, PopoutAction action = {}) {
    WMPopoutController::CreatePopoutAlert(BXGameManager::T("Tip"), message, WMPopoutController::kDefaultOrder, true,
                                          PopoutWindowAlertType::ConfrimMessage, std::move(action));
}

int playerDimension() {
    return BXDataManager::Instance().GetDimension();
}

bool confirmed(PopoutWindowAlertActionType answer) {
    return answer == PopoutWindowAlertActionType::OnConfirm;
}

}  // namespace

TW_COMPONENT(BackKeyHold) {}

TW_COMPONENT(BackKeyPresses) {
    TW_FIELD(button);
}

TW_COMPONENT(EHAndroidBackController) {
    TW_FIELD(enableBackBtn);
    TW_OPTIONAL(loadingPanel);
}

// Cleared when it wakes rather than when it starts: the first panel to open may be what makes it.
void EHAndroidBackController::wake() {
    PersistentSingleton::wake();
    if (isInstance()) popStacks.clear();
}

void EHAndroidBackController::addToStack(Ref<Object> panel) {
    popStacks.push_back(std::move(panel));
}

void EHAndroidBackController::removeFromStack() {
    if (popStacks.empty()) return;
    const Ref<Object> top = popStacks.back();
    const auto first = std::ranges::find(popStacks, top);
    popStacks.erase(first);
}

void EHAndroidBackController::clearStack() {
    popStacks.clear();
}

void EHAndroidBackController::update() {
    // Whatever this release does or is kept from doing, the press that answered the exit box ends with it.
    const bool exitAnswered = input().keyUp(Key::Escape) && std::exchange(_exitAnsweredByBackKey, false);
    if (_backKeyTaken && input().keyUp(Key::Escape)) {
        _backKeyTaken = false;
        return;
    }
    if (cdTime > 0) {
        cdTime -= frameTime().delta;
        return;
    }
    if (uploadDataSuccessFlag) handleUploadOutcome();
    forgetLostExitBox();
    if (!enableBackBtn || !input().keyUp(Key::Escape)) return;
    if (CommitGuard::anyHolding()) return;
    cdTime = kDebounceSeconds;
    forgetHiddenPanels();
    // The flag outlives the run it ended; away from the battle a panel still closes first.
    const bool finished = BXGameManager::Instance().isGameFinished && activeSceneName() == kBattleScene;
    const Ref<Object> top = popStacks.empty() ? Ref<Object>() : popStacks.back();
    // Closing such a layer would skip what its own buttons do next and leave the run stuck, so the key does nothing.
    if (!finished && top && top->get<BackKeyHold>()) return;
    if (!WMPopoutController::shared().isShowingPopout) {
        // A closing panel lets the fight go on, unless another overlay still pauses it; the box that asks about
        // leaving it pauses it again.
        const bool closesTop = !popStacks.empty() && !finished && top;
        resumeGame(closesTop ? top.get() : nullptr);
        if (popStacks.empty() || finished) {
            changeScene();
        } else if (const Ref<BackKeyPresses> presses = top ? top->get<BackKeyPresses>() : Ref<BackKeyPresses>();
                   presses && presses->button) {
            presses->button->tap();
        } else if (top) {
            UIEffectManager::Instance().hideAnimFadeOutByScale(top);
        } else {
            removeFromStack();
        }
    }
    if (!exitAnswered) offerPartnerExit();
}

void EHAndroidBackController::changeScene() {
    const std::string scene = activeSceneName();
    BXGameManager& game = BXGameManager::Instance();
    if (scene == kHomeScene) {
        clearStack();
        WMLoadingSceneController::loadingScenePreAnimationName = "";
        WMLoadingSceneController::LoadScene(kTitleScene);
    } else if (scene == kTitleScene) {
        confirmBox(BXGameManager::T("ASK_QUIT_GAME"), [](WMPopoutController&, PopoutWindowAlertActionType answer) {
            if (!confirmed(answer)) return;
            logInfo("==========================QUIT");
            engine().quit();
        });
    } else if (scene == kBattleScene) {
        game.isGamePaused = true;
        const Ref<WMPopoutController> box =
            confirmBox(BXGameManager::T("BACK_HOME_HINT"),
                       [this, &game](WMPopoutController& box, PopoutWindowAlertActionType answer) {
                           if (!confirmed(answer)) {
                               resumeGame(&box.object());
                               return;
                           }
                           game.countBattleLeftUnfinished();
                           clearStack();
                           WMLoadingSceneController::loadingScenePreAnimationName = "";
                           WMLoadingSceneController::LoadScene(kHomeScene);
                           game.goldRate = 1;
                           game.isShowInteAds = true;
                       });
        if (box) game.pauseGameFor(Ref<Object>(box->object()));
    }
}

void EHAndroidBackController::resumeGame(const Object* closing) {
    BXGameManager& game = BXGameManager::Instance();
    if (closing) game.releasePause(*closing);
    if (activeSceneName() == kBattleScene) game.isGamePaused = game.isGameFinished || game.pausedByOverlay();
}

// The partner edition

void EHAndroidBackController::offerPartnerExit() {
    const BXGameManager& game = BXGameManager::Instance();
    if (game.channelType != ChannelType::ORLISK || game.isTapTapVersion || isExiting) return;
    const std::string scene = activeSceneName();
    if (scene == kLogoScene || scene == kBeginScene) {
        exitKT();
        return;
    }
    if (scene != kBattleScene && scene != kHomeScene && scene != kStoryScene && scene != kTitleScene) return;
    isExiting = true;
    _exitBoxOpen = true;
    const Ref<WMPopoutController> box =
        confirmBox(BXGameManager::T("退出游戏前请使用云存档功能上传数据，以避免游戏进度丢失。是否要退出游戏？"),
                   [this, scene](WMPopoutController&, PopoutWindowAlertActionType answer) {
                       _exitBoxOpen = false;
                       // Popouts answer the key as it goes down; this controller acts when it comes up.
                       _exitAnsweredByBackKey = input().keyDown(Key::Escape);
                       BXGameManager& manager = BXGameManager::Instance();
                       if (confirmed(answer)) {
                           if (scene == kBattleScene || scene == kHomeScene) {
                               saveDataBeforeExit();
                           } else if (scene == kStoryScene && playerDimension() != 0) {
                               saveDataBeforeExit();
                           } else {
                               isExiting = false;
                               exitKT();
                           }
                           return;
                       }
                       isExiting = false;
                       if (scene == kHomeScene) manager.gotoSettingPanelOrlisk();
                       if (scene == kBattleScene) manager.popUpploadingMessage();
                   });
    _exitBox = Ref<Object>(box->object());
}

// A closing pops the topmost entry, whichever panel closed, and some panels are put away without a closing; an entry
// whose panel no longer shows would take the press and close nothing.
void EHAndroidBackController::forgetHiddenPanels() {
    std::erase_if(popStacks, [](const Ref<Object>& panel) { return !panel || !panel->activeInHierarchy(); });
}

// An exit box that dies with its scene before it is answered would keep the exit from being offered again.
void EHAndroidBackController::forgetLostExitBox() {
    if (!_exitBoxOpen || _exitBox) return;
    _exitBoxOpen = false;
    isExiting = false;
}

void EHAndroidBackController::saveDataBeforeExit() {
    okBox(BXGameManager::T("点击“好的”后会自动上传当前账号的存档，上传成功后会自动退出。"),
          [this](WMPopoutController&, PopoutWindowAlertActionType answer) {
              if (!confirmed(answer)) return;
              BXGameManager::Instance().isUploadingKTData = true;
              uploadData();
          });
}

// The save goes to the account of the last login at the title, the one being left.
void EHAndroidBackController::uploadData() {
    showLoading();
    logInfo("exit upload started");
    cloud_save::uploadOrCreate(BXGameManager::Instance().lastKTLoginAccount, cloud_save::takeSnapshot(),
                               cloud_save::FieldSet::Full, [self = Ref<EHAndroidBackController>(*this)](bool stored) {
                                   logInfo("exit upload {}", stored ? "stored" : "failed");
                                   if (self) self->uploadFinished(stored);
                               });
}

void EHAndroidBackController::uploadFinished(bool succeeded) {
    uploadDataFailed = !succeeded;
    uploadDataSuccessFlag = true;
}

void EHAndroidBackController::handleUploadOutcome() {
    hideLoading();
    isExiting = false;
    uploadDataSuccessFlag = false;
    // Cleared on failure too: while it is set the story cannot be left and a rebirth does not reach the story.
    BXGameManager::Instance().isUploadingKTData = false;
    if (std::exchange(uploadDataFailed, false)) {
        okBox(BXGameManager::T("OP_FAIL"));
        return;
    }
    exitKT();
}

void EHAndroidBackController::popOutMsg(const std::string& message) {
    hideLoading();
    okBox(message);
}

void EHAndroidBackController::exitKT() {
    GDEDataManager::Save();
    if (InitGP()) logInfo("exitKT");
}

// There is no Android host on this machine.
bool EHAndroidBackController::InitGP() {
    logInfo("no host activity");
    return false;
}

void EHAndroidBackController::showLoading() {
    if (loadingPanel && !loadingPanel->isDoomed()) loadingPanel->setActive(true);
}

void EHAndroidBackController::hideLoading() {
    if (loadingPanel && !loadingPanel->isDoomed()) loadingPanel->setActive(false);
}

// Saving on pause

void EHAndroidBackController::saveInStoryScenes() {
    const std::string scene = activeSceneName();
    const Ref<BXDataManager> data = BXDataManager::Existing();
    if ((scene == kTitleScene || scene == kStoryScene) && data && data->playerData) GDEDataManager::Save();
}

void EHAndroidBackController::onPause(bool paused) {
    if (paused) saveInStoryScenes();
}

void EHAndroidBackController::onFocus(bool focused) {
    if (!focused) saveInStoryScenes();
}

}  // namespace tw
