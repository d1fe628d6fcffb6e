/*
 * Runs the account side of the settings window: sign-in, the two tabs, and the upload and download
 * of the save. In the iOS edition the two cloud buttons are handed to iosCloud. Otherwise a
 * confirmed action shows the loading panel and sends a query, whose reply only sets a flag, and
 * update() acts on one flag per frame. A download takes two queries, the first for the time of the
 * cloud copy and, once the player agrees to that time, a second for the save itself.
 */
#include "ui/settings/eh_save_manager.h"

#include <regex>

#include "core/flow/countdown.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_input.h"
#include "goals/invite/eh_invite_panel.h"
#include "goals/red_dots.h"
#include "platform/device.h"
#include "platform/game_services.h"
#include "platform/log.h"
#include "services/online/cloud_save.h"
#include "state/record_store.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/settings/eh_lean_cloud_manager.h"
#include "ui/settings/eh_setting_panel.h"
#include "ui/settings/shared_records.h"

namespace tw {

// The scene may leave these entries unset, which is why the methods below test a Ref before using
// it.
TW_COMPONENT(EHSaveManager) {
    TW_OPTIONAL(loginBtn);
    TW_OPTIONAL(accountBtn);
    TW_OPTIONAL(accountText);
    TW_OPTIONAL(loadingPanel);
    TW_OPTIONAL(basicSettingImg);
    TW_OPTIONAL(accountSettingImg);
    TW_OPTIONAL(btSprites);
    TW_OPTIONAL(savePanel);
    TW_OPTIONAL(basicPanel);
    TW_OPTIONAL(TEST_USER_UPLAD_NAME);
    TW_OPTIONAL(signUpPassword);
    TW_OPTIONAL(debugAccountName);
    TW_OPTIONAL(loadingText);
    TW_OPTIONAL(isDebugAccount);
    TW_OPTIONAL(accountTitle);
    TW_OPTIONAL(uploadCD);
    TW_OPTIONAL(downloadCD);
    TW_OPTIONAL(getCodeCD);
    TW_OPTIONAL(loginPanel);
    TW_OPTIONAL(phoneHintText);
    TW_OPTIONAL(codeHintText);
    TW_OPTIONAL(phoneText);
    TW_OPTIONAL(codeText);
    TW_OPTIONAL(storePageUrl);
    TW_OPTIONAL(invitePanel);
    TW_OPTIONAL(inviteBtn);
    TW_OPTIONAL(redDotController);
    TW_OPTIONAL(settingPanel);
    TW_OPTIONAL(iosCloud);
    TW_OPTIONAL(iosOnly);
    TW_OPTIONAL(androidOnly);
    TW_OPERATION(loginBtnTapped);
    TW_OPERATION(logoutBtnTapped);
    TW_OPERATION(basicSettingBtnTapped);
    TW_OPERATION(accountSettingBtnTapped);
    TW_OPERATION(showLoginPanel);
    TW_OPERATION(closeLoginPanel);
    TW_OPERATION(getCodeBtnTapped);
    TW_OPERATION(loginByPhone);
    TW_OPERATION(uploadBtnTapped);
    TW_OPERATION(downloladBtnTapped);
    TW_OPERATION(inviteBtnTapped);
    TW_OPERATION(checkUserLogInState);
}

namespace {

using cloud_save::FieldSet;

// Drops every answer but the confirmation. The action outlives the call that made it, so it should
// carry its own Ref to the component and test it, as the callers here do.
PopoutAction onConfirm(std::function<void()> action) {
    return [action = std::move(action)](WMPopoutController&, PopoutWindowAlertActionType answer) {
        if (answer == PopoutWindowAlertActionType::OnConfirm) action();
    };
}

// The action gets the player's answer whichever it is. Callers that care only for a confirmation
// wrap theirs in onConfirm(), while the logout box passes its own action because it also acts on a
// refusal.
void askToConfirm(const std::string& title, const std::string& message, PopoutAction action) {
    WMPopoutController::CreatePopoutAlert(title, message, WMPopoutController::kDefaultOrder, true,
                                          PopoutWindowAlertType::ConfrimOrCancel, std::move(action), "con");
}

}  // namespace

void EHSaveManager::start() {
    BXGameManager::Instance();
    uploadDataSuccessFlag = false;
    downloadDataFailFlag = false;
    // Set before checkUserLogInState(), which turns the button on again for a signed-in player; in
    // the other order it would end up off for everyone.
    if (inviteBtn) inviteBtn->refreshBtnState(false);
    checkUserLogInState();
    checkInviteOpenState();
    refreshTabs();
    // The cloud's request log would carry the save, the user name and the phone's code: only outcomes are logged.
    if (accountTitle) accountTitle->setKey("ac_gpAccount");
    if (loadingPanel) loadingPanel->setActive(false);
    if (loginPanel) loginPanel->setActive(false);
}

// A debug account counts as signed in without asking the game services.
bool EHSaveManager::isPlayerLogin() const {
    return isDebugAccount || service<GameServices>().signedIn();
}

// Worked out anew on each call, so a change of player shows at once; UserUniqId only keeps the
// latest result. Callers test isPlayerLogin() first.
std::string EHSaveManager::getUserUniqId() {
    UserUniqId = isDebugAccount ? debugAccountName : cloud_save::androidUserName(service<GameServices>().playerId());
    return UserUniqId;
}

void EHSaveManager::registerUser() {
    // Signed out, the name would be the bare prefix, one account shared by every player who is signed out.
    if (!isPlayerLogin()) return;
    const std::string name = getUserUniqId();
    service<CloudBackend>().signUp(name, name, signUpPassword, [](CloudReply) {});
}

// Needs both the iOS channel and a set iosCloud, so a caller that gets true may use iosCloud
// without testing it. An iOS channel without that object is treated like the other editions.
bool EHSaveManager::iosEdition() const {
    return BXGameManager::Instance().channelType == ChannelType::IOS && iosCloud;
}

// Brings the buttons and the account text in line with the present sign-in state. It can be called
// at any time and is run at start, on each tab switch and after signing in or out, so new sign-in
// paths should end with it too.
void EHSaveManager::checkUserLogInState() {
    if (iosOnly) iosOnly->setActive(iosEdition());
    if (androidOnly) androidOnly->setActive(!iosEdition());
    if (inviteBtn) inviteBtn->object().setActive(!iosEdition());
    if (iosEdition()) {
        // The iOS page signs in through the game services alone, and keeps no cool-downs.
        if (accountText) accountText->setText(iosCloud->getUserUniqId());
        for (const Ref<EHCountDown>& button : {uploadCD, downloadCD}) {
            if (button) button->refreshBtnState(true);
        }
        return;
    }
    const bool signedIn = isPlayerLogin();
    if (loginBtn) loginBtn->setActive(!signedIn);
    if (accountBtn) accountBtn->setActive(signedIn);
    if (signedIn) {
        if (accountText) accountText->setText(getUserUniqId());
        if (inviteBtn) inviteBtn->refreshBtnState(true);
        if (uploadCD) uploadCD->initState();
        if (downloadCD) downloadCD->initState();
    } else {
        if (accountText) accountText->setKey("ac_signedOut");
        for (const Ref<EHCountDown>& button : {uploadCD, downloadCD, inviteBtn}) {
            if (!button) continue;
            // No countdown runs, or its end would light the button again.
            button->remainT = -1;
            button->refreshBtnState(false);
        }
    }
}

void EHSaveManager::basicSettingBtnTapped() {
    showSavePanel = false;
    refreshTabs();
    checkUserLogInState();
}

void EHSaveManager::accountSettingBtnTapped() {
    showSavePanel = true;
    refreshTabs();
    checkUserLogInState();
}

// The first sprite marks the open tab and the second the closed one: with showSavePanel true, the
// basic tab gets sprite 1 and the account tab sprite 0. With fewer than two sprites the panels
// still switch and the tab images stay as they are.
void EHSaveManager::refreshTabs() {
    if (savePanel) savePanel->setActive(showSavePanel);
    if (basicPanel) basicPanel->setActive(!showSavePanel);
    if (settingPanel) settingPanel->fitWindow();
    if (btSprites.size() < 2) return;
    if (basicSettingImg) basicSettingImg->setSprite(btSprites[showSavePanel ? 1 : 0]);
    if (accountSettingImg) accountSettingImg->setSprite(btSprites[showSavePanel ? 0 : 1]);
}

void EHSaveManager::loginBtnTapped() {
    // Takes back the mark that logoutBtnTapped() stores when the player signs out.
    settingsRecord()->GPDontLogin(false);
    service<GameServices>().signIn();
    logInfo("game services sign-in asked");
    checkUserLogInState();
}

void EHSaveManager::logoutBtnTapped() {
    askToConfirm(T("Tip"), T("ac_logoutGPMsg"),
                 [this, self = Ref<EHSaveManager>(*this)](WMPopoutController&, PopoutWindowAlertActionType answer) {
                     // The lambda also holds a plain this, which is valid only while the component
                     // lives, so this test must stay ahead of any member call.
                     if (!self) return;
                     if (answer == PopoutWindowAlertActionType::OnConfirm) {
                         settingsRecord()->GPDontLogin(true);
                         service<GameServices>().signOut();
                         checkUserLogInState();
                         return;
                     }
                     // Reached when the player does not confirm. Only the ORLISK channel outside
                     // the TapTap version goes on from here, and where it goes depends on the
                     // scene; in a scene other than these two nothing happens.
                     BXGameManager& game = BXGameManager::Instance();
                     if (game.channelType != ChannelType::ORLISK || game.isTapTapVersion) return;
                     const std::string scene = scenes().active().name();
                     if (scene == "HomeScene") game.gotoSettingPanelOrlisk();
                     if (scene == "GameScene") game.popUpploadingMessage();
                 });
}

// Phone sign-in

bool EHSaveManager::isPhoneNumber(const std::string& text) {
    // Static, so the pattern is compiled on the first call and not on each tap. Text that starts
    // with 10, 11 or 12 is refused.
    static const std::regex pattern(R"(^1[3,4,5,6,7,8,9]\d{9})");
    return std::regex_search(text, pattern);
}

bool EHSaveManager::isSmsCode(const std::string& text) {
    static const std::regex pattern(R"(\d{6})");
    return std::regex_search(text, pattern);
}

void EHSaveManager::showLoginPanel() {
    if (loginPanel) UIEffectManager::Instance().showAnimFadeIn(loginPanel);
    // Hints left from an earlier try are hidden each time the panel opens.
    if (phoneHintText) phoneHintText->setActive(false);
    if (codeHintText) codeHintText->setActive(false);
    if (getCodeCD) getCodeCD->initState();
}

void EHSaveManager::closeLoginPanel() {
    if (loginPanel) UIEffectManager::Instance().hideAnimFadeOut(loginPanel);
}

// Limits the codes asked for in one day. The stored day stamp is compared with today's, and a
// different day sets the count back to 0. With the count at kCodesPerDay - 1 one more request goes
// out, and the next tap gets the message instead.
void EHSaveManager::getCodeBtnTapped() {
    const RecordRef<GDEPlayerData> player = playerRecord();
    const std::string today = BXDataManager::getMyCurrTime().dayStamp();
    if (player->lastGetCodeTimes() != today) {
        player->lastGetCodeTimes(today);
        player->getCodeTimes(0);
    }
    if (player->getCodeTimes() >= kCodesPerDay) {
        popOutMsg(T("验证码获取次数过多"));
        return;
    }
    const std::string phone = phoneText ? phoneText->text() : std::string();
    if (!isPhoneNumber(phone)) {
        if (phoneHintText) phoneHintText->setActive(true);
        return;
    }
    // Counted after the number has passed its test, so a mistyped number costs nothing. No reply
    // is waited for, so a request that fails later still counts.
    player->getCodeTimes(player->getCodeTimes() + 1);
    service<CloudBackend>().requestSmsCode(phone);
    logInfo("sign-in code asked for");
    if (getCodeCD) {
        // The time is saved before initState() sets the button up, and the upload and download
        // cool-downs keep the same order.
        getCodeCD->saveRefreshTime();
        getCodeCD->initState();
    }
    if (phoneHintText) phoneHintText->setActive(false);
}

// Both fields are tested before anything is sent, the number first. A hint is hidden as soon as
// its field passes, so one from an earlier try does not linger.
void EHSaveManager::loginByPhone() {
    const std::string phone = phoneText ? phoneText->text() : std::string();
    const std::string code = codeText ? codeText->text() : std::string();
    if (!isPhoneNumber(phone)) {
        if (phoneHintText) phoneHintText->setActive(true);
        return;
    }
    if (phoneHintText) phoneHintText->setActive(false);
    if (!isSmsCode(code)) {
        if (codeHintText) codeHintText->setActive(true);
        return;
    }
    if (codeHintText) codeHintText->setActive(false);
    // The number is captured by value, so the one stored on success is the one that was verified,
    // even if the field is edited while the reply is on its way.
    service<CloudBackend>().verifySmsCode(phone, code, [self = Ref<EHSaveManager>(*this), phone](CloudReply reply) {
        if (!self) return;
        logInfo("phone sign-in {}", reply.ok ? "accepted" : "refused");
        if (!reply.ok) {
            // Any refusal shows the code hint, whatever its cause, and the panel stays open for
            // another try.
            if (self->codeHintText) self->codeHintText->setActive(true);
            return;
        }
        playerRecord()->lastLoginPhoneNumber(phone);
        self->checkUserLogInState();
        self->closeLoginPanel();
    });
}

// Upload

void EHSaveManager::uploadBtnTapped() {
    // The iOS component opens its own confirm box, so none is shown here.
    if (iosEdition()) return iosCloud->uploadBtnTapped();
    askToConfirm(T("Tip"), T("uploadHint", service<Device>().appVersion) + T("UPLOAD_DATA_HINT"),
                 onConfirm([self = Ref<EHSaveManager>(*this)] {
                     if (self) self->upload();
                 }));
}

void EHSaveManager::upload() {
    // Asked again after the confirmation, as the player may have signed out since the window was
    // drawn, and the user name must not be built without a player.
    if (!isPlayerLogin()) {
        popOutMsg(T("NOT_LOGIN"));
        return;
    }
    if (loadingText) loadingText->setText(T("ac_uploading"));
    showLoading();
    logInfo("cloud upload started");
    cloud_save::uploadOrCreate(getUserUniqId(), cloud_save::takeSnapshot(), FieldSet::Full,
                               [self = Ref<EHSaveManager>(*this)](bool stored) {
                                   // Logged before the test of self, so the outcome is recorded
                                   // even when the window is gone.
                                   logInfo("cloud upload {}", stored ? "stored" : "failed");
                                   if (!self) return;
                                   (stored ? self->uploadDataSuccessFlag : self->downloadDataFailFlag) = true;
                               });
}

// Download

void EHSaveManager::downloladBtnTapped() {
    if (iosEdition()) return iosCloud->downloladBtnTapped();
    if (!isPlayerLogin()) {
        popOutMsg(T("NOT_LOGIN"));
        return;
    }
    // Comes before the first query, ahead of any step that could replace the local save.
    GDEDataManager::SaveDownloadingBackup();
    if (loadingText) loadingText->setText(T("ac_downloading"));
    showLoading();
    // A time learnt by an earlier query is used again: the flag is set at once and update() opens
    // the box without asking the cloud. A successful upload clears the time, so the next download
    // asks afresh.
    if (!lastUploadTime.empty()) {
        getLastUploadTimeSuccess = true;
        return;
    }
    askLastUploadTime();
}

// Ends in one of three flags: a failed query in the failure box, a missing copy or an empty time
// in the box that says there is no data, and a found time in the box that asks whether to go on.
void EHSaveManager::askLastUploadTime() {
    cloud_save::findByUser(getUserUniqId(),
                           [self = Ref<EHSaveManager>(*this)](bool ok, std::optional<CloudObject> found) {
                               if (!self) return;
                               // A first question that fails ends as a later one does, with the failure box: a
                               // spinner that only times out would leave the player guessing.
                               if (!ok) {
                                   self->downloadDataFailFlag = true;
                                   return;
                               }
                               if (!found || found->updatedAt.empty()) {
                                   self->getLastUploadTimeFail = true;
                                   return;
                               }
                               self->lastUploadTime = found->updatedAt;
                               self->getLastUploadTimeSuccess = true;
                           });
}

// Only the time was kept from the first query. Confirming runs download(), which asks the cloud
// again for the object itself.
void EHSaveManager::showLastUploadTimeBox() {
    askToConfirm(T("Tip"), T("ac_data_updateTime") + "\n" + T("ac_data_updateTime2", lastUploadTime),
                 onConfirm([self = Ref<EHSaveManager>(*this)] {
                     if (self) self->download();
                 }));
}

void EHSaveManager::download() {
    if (!isPlayerLogin()) {
        popOutMsg(T("NOT_LOGIN"));
        return;
    }
    if (loadingText) loadingText->setText(T("ac_downloading"));
    showLoading();
    logInfo("cloud download started");
    cloud_save::findByUser(
        getUserUniqId(), [self = Ref<EHSaveManager>(*this)](bool ok, std::optional<CloudObject> found) {
            if (!self) return;
            const std::optional<std::string> version = found ? found->getString("version") : std::nullopt;
            // A copy without save text, or without a well-formed version, counts as a failed
            // download. The version comparison and savePlayerPrefsData() rely on this test having
            // passed.
            if (!ok || !found || !found->getString("GDEData") || !version || !cloud_save::isVersionText(*version)) {
                logInfo("cloud download failed");
                self->downloadDataFailFlag = true;
                return;
            }
            self->versionCloud = *version;
            self->gameDataFetched = std::move(found);
            // A copy made by a newer app is not applied: savingData stays unset, and the player is
            // told about the version instead.
            if (BXDataManager::Instance().checkVersionGreaterThanCurr(self->versionCloud)) {
                self->gotoDownLoadFlag = true;
            } else {
                self->savingData = true;
            }
        });
}

void EHSaveManager::showNewerVersionBox() {
    WMPopoutController::CreatePopoutAlert(
        T("Tip"), T("downloadVersionHint", versionCloud, service<Device>().appVersion),
        WMPopoutController::kDefaultOrder, true, PopoutWindowAlertType::ConfrimMessage,
        [self = Ref<EHSaveManager>(*this)](WMPopoutController&, auto) {
            if (!self) return;
            if (!self->storePageUrl.empty()) service<Device>().openUrl(self->storePageUrl);
            // Whatever the answer, the download ends as failed, and update() then hides the
            // loading panel, which is still up behind this box unless it has timed out.
            self->downloadDataFailFlag = true;
        });
}

void EHSaveManager::savePlayerPrefsData() {
    if (!gameDataFetched) return;
    // Taken out and reset before use, so one download is applied at most once, whether or not it
    // loads.
    const CloudObject fetched = std::move(*gameDataFetched);
    gameDataFetched.reset();
    const std::optional<std::array<int, cloud_save::kSettingsFields.size()>> values = cloud_save::settingsOf(fetched);
    // Decoded in full first: a save that does not load changes nothing here.
    if (!values || !GDEDataManager::SaveByLeanCloudDData(*fetched.getString("GDEData"))) {
        logInfo("cloud download could not be applied");
        hideLoading();
        popOutMsg(T("OP_FAIL"));
        return;
    }
    cloud_save::applySettings(*values);
    // The cool-down starts only once a save has been applied, so a failed download can be tried
    // again at once.
    if (downloadCD) {
        downloadCD->saveRefreshTime();
        downloadCD->initState();
    }
    GDEDataManager::Save();
    hideLoading();
    cloud_save::sealAndEndRun();
}

// Shared steps

void EHSaveManager::popOutMsg(const std::string& message) {
    WMPopoutController::CreatePopoutAlert(T("Tip"), message, WMPopoutController::kDefaultOrder, true,
                                          PopoutWindowAlertType::ConfrimMessage, {});
}

// Starts the timeout together with the panel, so a reply that never comes cannot leave it up for
// good.
void EHSaveManager::showLoading() {
    if (!loadingPanel) return;
    loadingPanel->setActive(true);
    run(IEHideLoading());
}

// Only the panel ends here. The request is not cancelled, and a reply that comes after the timeout
// is still handled by update().
Sequence EHSaveManager::IEHideLoading() {
    co_await waitSeconds(kLoadingTimeout);
    hideLoading();
}

void EHSaveManager::hideLoading() {
    if (loadingPanel) loadingPanel->setActive(false);
}

bool EHSaveManager::loadingShown() const {
    return loadingPanel && loadingPanel->activeSelf();
}

// Takes the first flag that is set, in this order, and leaves the others for later frames, so two
// results never open their boxes in the same frame. Each flag is cleared in its own branch, or the
// step would repeat every frame. A new flag needs both its place in the chain and its clearing.
void EHSaveManager::update() {
    if (uploadDataSuccessFlag) {
        hideLoading();
        uploadDataSuccessFlag = false;
        // The upload has made the kept time out of date.
        lastUploadTime.clear();
        if (uploadCD) {
            uploadCD->saveRefreshTime();
            uploadCD->initState();
        }
        popOutMsg(T("UPLOAD_DATA_SUCCESS_HINT"));
    } else if (gotoDownLoadFlag) {
        gotoDownLoadFlag = false;
        showNewerVersionBox();
    } else if (downloadDataFailFlag) {
        // Also reached by failed uploads and by the newer-version box, which share this flag.
        hideLoading();
        downloadDataFailFlag = false;
        popOutMsg(T("OP_FAIL"));
    } else if (getLastUploadTimeSuccess) {
        hideLoading();
        getLastUploadTimeSuccess = false;
        showLastUploadTimeBox();
    } else if (getLastUploadTimeFail) {
        hideLoading();
        getLastUploadTimeFail = false;
        // There is nothing to do on either answer, so the action is empty.
        askToConfirm(T("ac_NoDataTitle"), T("ac_NoDataMsg"), {});
    } else if (savingData) {
        savingData = false;
        // Hides the loading panel itself, both when the save loads and when it does not.
        savePlayerPrefsData();
    } else if (inviteDataSuccessFlag) {
        inviteDataSuccessFlag = false;
        hideLoading();
        showInvitePanel();
    } else if (inviterCodeExistFlag) {
        inviterCodeExistFlag = false;
        setInviterCode();
    } else if (inviterCodeSuccessFlag) {
        inviterCodeSuccessFlag = false;
        hideLoading();
        onInviterStored();
    } else if (inviteRewardAddNumSuccessFlag) {
        inviteRewardAddNumSuccessFlag = false;
        hideLoading();
        onRewardCounted();
    } else if (inviteOpenDataSuccess) {
        inviteOpenDataSuccess = false;
        // The button needs both a signed-in player and an open invite state; either one missing
        // turns it off.
        if (inviteBtn) inviteBtn->refreshBtnState(isPlayerLogin() && inviteOpenState);
    }
}

}  // namespace tw
