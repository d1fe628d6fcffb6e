/*
 * Receives the host activity's messages and runs the account switch that one of them can start.
 * Login and permission messages only set flags on the start scene, the game manager or the payment
 * object. A switch may first ask the player to upload the save, then returns to the title scene.
 * The upload's reply only raises a success or fail flag, and update() acts on it in a later step.
 */
#include "services/online/eh_google_play_manager.h"

#include "core/flow/scene_loader.h"
#include "core/flow/start_scene.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "platform/host_activity.h"
#include "platform/log.h"
#include "services/online/cloud_save.h"
#include "shop/eh_orlisk_pay.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {

TW_COMPONENT(EHGooglePlayManager) {
    TW_OPTIONAL(startScene);
    TW_OPTIONAL(loadingPanel);
    TW_OPERATION(loginKT);
}

namespace {

// Tells the player that confirming uploads the current account's save and then returns to the
// start page, where the account is switched.
constexpr std::string_view kSwitchMessage =
    "点击“好的”后会自动上传当前账号的存档，上传成功后会自动回到游戏开始页，再进行账号切换。";

}  // namespace

// Messages are handled before the upload flags, so a switch request that arrives in the same frame
// as the upload's result is still refused by isUploading.
void EHGooglePlayManager::update() {
    for (const HostActivity::Message& message : service<HostActivity>().takeMessages()) {
        receive(message.method, message.argument);
    }
    if (uploadDataSuccessFlag) {
        // Cleared before acting, so that one upload leads to one scene change.
        uploadDataSuccessFlag = false;
        hideLoading();
        backToTitle();
        isUploading = false;
    } else if (uploadDataFailFlag) {
        uploadDataFailFlag = false;
        popOutMsg(T("OP_FAIL"));
        switchAbandoned();
    }
}

// Dispatches on the exact method name; an unknown name is logged and otherwise ignored.
void EHGooglePlayManager::receive(const std::string& method, const std::string& argument) {
    logInfo("host message {}", method);
    if (method == "LoginSuccess") return LoginSuccess();
    if (method == "LoginFail") return LoginFail();
    if (method == "KTLoginSuccess") return KTLoginSuccess(argument);
    if (method == "KTLoginFail") return KTLoginFail();
    if (method == "CheckPermissionSuccess") return CheckPermissionSuccess(argument);
    if (method == "CheckPermissionFail") return CheckPermissionFail(argument);
    if (method == "SwitchToOpenScene") return SwitchToOpenScene(argument);
}

void EHGooglePlayManager::LoginSuccess() {
    // The start scene is optional, so outside it the message has no effect.
    if (startScene) startScene->isDeviceSupportGooglePlay = true;
}

void EHGooglePlayManager::LoginFail() {
    if (startScene) startScene->isDeviceSupportGooglePlay = false;
}

void EHGooglePlayManager::KTLoginSuccess(const std::string& userId) {
    EHOrliskPay::Instance().p_userId = userId;
    BXGameManager::Instance().isKTLogin = true;
}

void EHGooglePlayManager::KTLoginFail() {
    BXGameManager::Instance().isKTLogin = false;
}

void EHGooglePlayManager::CheckPermissionSuccess(const std::string&) {
    if (startScene) startScene->isAllPermissionOK = true;
}

void EHGooglePlayManager::CheckPermissionFail(const std::string&) {
    if (startScene) startScene->isAllPermissionOK = false;
}

// Only tests whether the host can be reached; loginKT() relies on it to skip the call otherwise.
bool EHGooglePlayManager::InitGP() {
    if (service<HostActivity>().reachable) return true;
    logInfo("no host activity");
    return false;
}

void EHGooglePlayManager::loginKT() {
    if (InitGP()) service<HostActivity>().call("loginBtnTapped", {""});
}

void EHGooglePlayManager::SwitchToOpenScene(const std::string&) {
    // One switch at a time: a repeated message would otherwise open a second box or start a second
    // upload.
    if (isUploading) return;
    isUploading = true;
    const std::string scene = scenes().active().name();
    if (scene == "GameScene" || scene == "HomeScene") {
        askToUpload();
    } else if (scene == "new") {
        // With the dimension at 0 the switch goes on without offering an upload.
        if (BXDataManager::Instance().GetDimension() != 0) {
            askToUpload();
        } else {
            backToTitle();
        }
    } else if (scene == "Open") {
        backToTitle();
    } else {
        // In any other scene the switch is dropped, which also clears isUploading so that a later
        // message can try again.
        switchAbandoned();
    }
}

void EHGooglePlayManager::askToUpload() {
    WMPopoutController::CreatePopoutAlert(
        T("Tip"), T(kSwitchMessage), WMPopoutController::kDefaultOrder, true, PopoutWindowAlertType::ConfrimMessage,
        [self = Ref<EHGooglePlayManager>(*this)](WMPopoutController&, PopoutWindowAlertActionType answer) {
            // The box can outlive this component, hence the test before use.
            if (!self) return;
            // The back key closes the box as a cancel: the switch is given up.
            if (answer != PopoutWindowAlertActionType::OnConfirm) return self->switchAbandoned();
            BXGameManager::Instance().isUploadingKTData = true;
            self->uploadData();
        });
}

void EHGooglePlayManager::backToTitle() {
    BXGameManager::Instance().isChangeKTAccount = true;
    WMLoadingSceneController::LoadScene("Open");
    WMLoadingSceneController::loadingScenePreAnimationName = "";
}

// The common exit for a refused box, a failed upload and an unsuitable scene: it resets both flags
// and the loading panel.
void EHGooglePlayManager::switchAbandoned() {
    hideLoading();
    isUploading = false;
    BXGameManager::Instance().isUploadingKTData = false;
}

void EHGooglePlayManager::uploadData() {
    showLoading();
    logInfo("switch upload started");
    // Stored under the last logged-in account; KTLoginSuccess() sets the payment object's user id
    // but leaves this name alone. The snapshot is taken now, before any reply.
    cloud_save::uploadOrCreate(BXGameManager::Instance().lastKTLoginAccount, cloud_save::takeSnapshot(),
                               cloud_save::FieldSet::Full, [self = Ref<EHGooglePlayManager>(*this)](bool stored) {
                                   logInfo("switch upload {}", stored ? "stored" : "failed");
                                   // With an empty save text this runs before uploadOrCreate()
                                   // even returns. Raising a flag lets update() finish that case
                                   // and a late reply in the same way.
                                   if (self) (stored ? self->uploadDataSuccessFlag : self->uploadDataFailFlag) = true;
                               });
}

void EHGooglePlayManager::showLoading() {
    if (loadingPanel) loadingPanel->setActive(true);
}

void EHGooglePlayManager::hideLoading() {
    if (loadingPanel) loadingPanel->setActive(false);
}

// Hides the loading panel first, so that it does not stay up behind the message.
void EHGooglePlayManager::popOutMsg(const std::string& message) {
    hideLoading();
    WMPopoutController::CreatePopoutAlert(T("Tip"), message, WMPopoutController::kDefaultOrder, true,
                                          PopoutWindowAlertType::ConfrimMessage, {});
}

}  // namespace tw
