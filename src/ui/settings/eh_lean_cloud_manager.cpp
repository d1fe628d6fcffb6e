/*
 * Lets the player copy the save to the cloud and back, each after a confirm box. The cloud replies
 * leave a flag or a result on the component, and update() turns one of them per frame into a box,
 * a text or an applied save. Replies that touch the component hold a Ref to it and test that
 * first, since the page may be gone by then. Upload and download both test the sign-in after the
 * confirmation, because the player id is the key of the cloud copy.
 */
#include "ui/settings/eh_lean_cloud_manager.h"

#include "core/game_manager.h"
#include "core/translate.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/widgets/text.h"
#include "platform/game_services.h"
#include "platform/log.h"
#include "services/online/cloud_save.h"
#include "state/record_store.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {

TW_COMPONENT(EHLeanCloudManager) {
    TW_OPTIONAL(uploadDataTimeText);
    TW_OPTIONAL(signUpPassword);
    TW_OPERATION(uploadBtnTapped);
    TW_OPERATION(downloladBtnTapped);
}

void EHLeanCloudManager::start() {
    uploadDataSuccessFlag = false;
    downloadDataFailFlag = false;
    // The page is laid out in every edition and works in the iOS one.
    if (BXGameManager::Instance().channelType == ChannelType::IOS) refreshUploadTime();
}

bool EHLeanCloudManager::signedIn() const {
    return service<GameServices>().signedIn();
}

void EHLeanCloudManager::registerUser() {
    const std::string name = getUserUniqId();
    if (!name.empty()) service<CloudBackend>().signUp(name, name, signUpPassword, [](CloudReply) {});
}

// Asks the game services for the id once and then answers from UserUniqId. The sign-in test comes
// first, so a signed-out caller gets an empty string even when an id is already kept.
std::string EHLeanCloudManager::getUserUniqId() {
    if (!signedIn()) return {};
    if (UserUniqId.empty()) UserUniqId = service<GameServices>().playerId();
    return UserUniqId;
}

void EHLeanCloudManager::refreshUploadTime() {
    if (!uploadDataTimeText) return;
    // Blanked before the query, so a signed-out player, a failed query or a missing copy leaves no
    // old time on the page.
    uploadDataTimeText->setText("");
    if (!signedIn()) return;
    cloud_save::findByUser(getUserUniqId(),
                           [self = Ref<EHLeanCloudManager>(*this)](bool ok, std::optional<CloudObject> found) {
                               if (!self || !ok || !found) return;
                               self->fetchedTime = found->updatedAt;
                               self->timeFetched = true;
                           });
}

void EHLeanCloudManager::uploadBtnTapped() {
    WMPopoutController::CreatePopoutAlert(
        T("Tip"), T("UPLOAD_DATA_HINT"), WMPopoutController::kDefaultOrder, true,
        PopoutWindowAlertType::ConfrimOrCancel,
        [self = Ref<EHLeanCloudManager>(*this)](WMPopoutController&, PopoutWindowAlertActionType answer) {
            if (self && answer == PopoutWindowAlertActionType::OnConfirm) self->upload();
        },
        "con");
}

void EHLeanCloudManager::upload() {
    // Tested here and not at the tap, so a signed-out player sees the confirm box first and this
    // message after it.
    if (!signedIn()) {
        popOutMsg(T("NOT_LOGIN_GAME_CENTER"));
        return;
    }
    logInfo("cloud upload started");
    // The snapshot is taken once the player has confirmed, so it holds the state of that moment
    // and not of the tap.
    cloud_save::uploadOrCreate(getUserUniqId(), cloud_save::takeSnapshot(), cloud_save::FieldSet::GameCenter,
                               [self = Ref<EHLeanCloudManager>(*this)](bool stored) {
                                   logInfo("cloud upload {}", stored ? "stored" : "failed");
                                   // The conditional picks which member to set. A failed upload
                                   // shares downloadDataFailFlag with the download, as both end in
                                   // the same failure box.
                                   if (self) (stored ? self->uploadDataSuccessFlag : self->downloadDataFailFlag) = true;
                               });
}

void EHLeanCloudManager::downloladBtnTapped() {
    WMPopoutController::CreatePopoutAlert(
        "", T("DOWNLOAD_DATA_HINT"), WMPopoutController::kDefaultOrder, true, PopoutWindowAlertType::ConfrimOrCancel,
        [self = Ref<EHLeanCloudManager>(*this)](WMPopoutController&, PopoutWindowAlertActionType answer) {
            if (self && answer == PopoutWindowAlertActionType::OnConfirm) self->download();
        },
        "con");
}

void EHLeanCloudManager::download() {
    if (!signedIn()) {
        popOutMsg(T("NOT_LOGIN_GAME_CENTER"));
        return;
    }
    logInfo("cloud download started");
    cloud_save::findByUser(getUserUniqId(),
                           [self = Ref<EHLeanCloudManager>(*this)](bool ok, std::optional<CloudObject> found) {
                               if (!self) return;
                               // A failed query and a player with no cloud copy end alike, in the
                               // failure box.
                               if (!ok || !found) {
                                   self->downloadDataFailFlag = true;
                                   return;
                               }
                               self->fetched = std::move(found);
                           });
}

// The tests run left to right and stop at the first failure, so the save is loaded only when both
// the save text and the settings are present. The settings are applied only after the save has
// loaded.
void EHLeanCloudManager::savePlayerPrefsData(const CloudObject& object) {
    const std::optional<std::string> save = object.getString("GDEData");
    const auto values = cloud_save::settingsOf(object);
    // A copy that does not load changes nothing.
    if (!save || !values || !GDEDataManager::SaveByLeanCloudDData(*save)) {
        logInfo("cloud download could not be applied");
        popOutFailMsg();
        return;
    }
    cloud_save::applySettings(*values);
    GDEDataManager::Save();
    cloud_save::sealAndEndRun();
}

// Handles at most one result per frame, and what is left waits its turn: with an upload success
// and a fetched time both pending, the box opens in this frame and the text changes in the next.
// Each flag is cleared as it is handled, or its box would open again every frame.
void EHLeanCloudManager::update() {
    if (uploadDataSuccessFlag) {
        uploadDataSuccessFlag = false;
        popUploadSuccessMsg();
        refreshUploadTime();
    } else if (downloadDataFailFlag) {
        downloadDataFailFlag = false;
        popOutFailMsg();
    } else if (fetched) {
        const CloudObject object = std::move(*fetched);
        // A moved-from optional still counts as filled, so without the reset this branch would run
        // again in the next frame.
        fetched.reset();
        savePlayerPrefsData(object);
    } else if (timeFetched) {
        timeFetched = false;
        if (uploadDataTimeText) uploadDataTimeText->setText(fetchedTime);
    }
}

void EHLeanCloudManager::popOutMsg(const std::string& message) {
    WMPopoutController::CreatePopoutAlert(T("Tip"), message, WMPopoutController::kDefaultOrder, true,
                                          PopoutWindowAlertType::ConfrimMessage, {});
}

void EHLeanCloudManager::popUploadSuccessMsg() {
    popOutMsg(T("UPLOAD_DATA_SUCCESS_HINT"));
}

void EHLeanCloudManager::popOutFailMsg() {
    popOutMsg(T("OP_FAIL"));
}

}  // namespace tw
