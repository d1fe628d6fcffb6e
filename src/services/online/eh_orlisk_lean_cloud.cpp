/*
 * Restores the partner account's save at the title. downloadData starts the fetch, and its
 * callback only stores the object and raises flags, which update then acts on. A found copy goes
 * to chooseSave, which asks for a newer game version, takes the cloud save or keeps the local one;
 * a missing copy goes to startAfresh. The paths that enter the game meet in enterGame, which taps
 * the title's start button and records the account. The visible loading panel doubles as the busy
 * mark.
 */
#include "services/online/eh_orlisk_lean_cloud.h"

#include "core/flow/start_scene.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/widgets/text.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "services/online/cloud_save.h"
#include "shop/eh_orlisk_pay.h"
#include "state/record_store.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/settings/shared_records.h"

namespace tw {

TW_COMPONENT(EHOrliskLeanCloud) {
    // The panel and its text may be left unset, so each use tests them first.
    TW_OPTIONAL(loadingPanel);
    TW_OPTIONAL(loadingText);
    TW_FIELD(startScene);
    TW_OPTIONAL(storePageUrl);
}

bool EHOrliskLeanCloud::takesCloudSave(int cloudOnlineTime, int localOnlineTime, const std::string& userId,
                                       const std::string& localAccount) {
    // With the same account and a local time of 1000, a cloud time of 1059 keeps the local save
    // and 1060 takes the cloud one. When the accounts differ, the times do not matter.
    return cloudOnlineTime >= localOnlineTime + kOnlineLead || userId != localAccount;
}

std::string EHOrliskLeanCloud::getUserUniqId() const {
    return EHOrliskPay::Instance().p_userId;
}

void EHOrliskLeanCloud::downloadData() {
    // A second fetch would share the flags and gameDataFetched with the one still running.
    if (busy()) return;
    if (loadingText) loadingText->setText(T("正在获取云端存档..."));
    showLoading();
    logInfo("partner restore started");
    cloud_save::findByUser(getUserUniqId(),
                           [self = Ref<EHOrliskLeanCloud>(*this)](bool ok, std::optional<CloudObject> found) {
                               // The component may be gone when the reply comes, so the Ref is
                               // tested before any member is touched.
                               if (!self) return;
                               if (!ok) {
                                   self->fetchFailFlag = true;
                                   return;
                               }
                               // An object that only the invite panel wrote holds no save.
                               if (!found || !found->getString("GDEData")) {
                                   self->downloadDataFailFlag = true;
                                   return;
                               }
                               // Stored before the flag goes up, so chooseSave finds the object
                               // once update sees savingData.
                               self->gameDataFetched = std::move(found);
                               self->savingData = true;
                           });
}

void EHOrliskLeanCloud::update() {
    // One flag is handled in each pass and cleared first, so it is acted on once. chooseSave
    // raises gotoDownLoadFlag or fetchFailFlag from inside this chain, and the next pass picks
    // them up.
    if (gotoDownLoadFlag) {
        gotoDownLoadFlag = false;
        GDEDataManager::Save();
        hideLoading();
        WMPopoutController::CreatePopoutAlert(
            T("Tip"), T("downloadVersionHint", versionCloud, service<Device>().appVersion),
            WMPopoutController::kDefaultOrder, true, PopoutWindowAlertType::ConfrimMessage,
            [self = Ref<EHOrliskLeanCloud>(*this)](WMPopoutController&, PopoutWindowAlertActionType) {
                if (self && !self->storePageUrl.empty()) service<Device>().openUrl(self->storePageUrl);
                // Stands outside the test above: the run ends however the box is answered and even
                // without a store page, so this build does not play on past a save from a newer
                // one.
                engine().quit();
            });
    } else if (savingData) {
        savingData = false;
        chooseSave();
    } else if (downloadDataFailFlag) {
        downloadDataFailFlag = false;
        hideLoading();
        startAfresh();
    } else if (fetchFailFlag) {
        fetchFailFlag = false;
        logInfo("partner restore failed");
        hideLoading();
        popOutMsg(T("OP_FAIL"));
    }
}

void EHOrliskLeanCloud::chooseSave() {
    if (!gameDataFetched) return;
    // Moved out and reset at once, so a copy is weighed a single time whichever return follows.
    const CloudObject fetched = std::move(*gameDataFetched);
    gameDataFetched.reset();
    const std::optional<int> online = fetched.getInt("onlineTime");
    const std::optional<std::string> version = fetched.getString("version");
    // A copy without its time or its version cannot be weighed: it is refused like a failed fetch.
    if (!online || !version || !cloud_save::isVersionText(*version)) {
        fetchFailFlag = true;
        return;
    }
    versionCloud = *version;
    // The version is weighed before the play time: a copy from a newer build is not taken, however
    // long it was played. The member versionCloud keeps the text for the box that update shows.
    if (BXDataManager::Instance().checkVersionGreaterThanCurr(versionCloud)) {
        gotoDownLoadFlag = true;
        return;
    }
    const std::string local = playerRecord()->KTAccount();
    if (takesCloudSave(*online, BXDataManager::Instance().GetPlayerOnlineTime(), getUserUniqId(), local)) {
        // The callback in downloadData turned away objects without this text, so the optional
        // holds a value here.
        takeCloudSave(*fetched.getString("GDEData"));
    } else {
        // Reached only when the accounts match and the cloud copy lacks the lead, so the local
        // save stands unchanged.
        enterGame(kEnterAtOnce);
    }
}

void EHOrliskLeanCloud::takeCloudSave(const std::string& saveText) {
    GDEDataManager::SaveDownloadingBackup();
    if (!GDEDataManager::SaveByLeanCloudDData(saveText)) {
        // A refused text ends like a failed fetch: the next update hides the panel and shows the
        // alert, and IESaveData is not run.
        fetchFailFlag = true;
        return;
    }
    logInfo("partner restore took the cloud save");
    run(IESaveData());
}

// The order matters: the taken save is written, the disk is checked, Init loads the data again,
// and only then does SetupDatas run and the game open.
Sequence EHOrliskLeanCloud::IESaveData() {
    co_await waitSeconds(0.5f);
    GDEDataManager::Save();
    if (!GDEDataManager::DiskHoldsDownload()) {
        // Not what the next load finds, the download would give way there to the older kingdom, which would then
        // be played and uploaded under this account: the run ends here, and the next start restores again.
        hideLoading();
        cloud_save::sealAndEndRun();
        co_return;
    }
    co_await waitSeconds(0.5f);
    GDEDataManager::Init(GDEDataManager::kDefaultsAsset, false);
    if (GDEDataManager::StartFailed()) {
        // The save just written cannot be read back: as at a start, the player settles it in the notice's box, and
        // until then no game is entered, so nothing is saved over it.
        hideLoading();
        while (GDEDataManager::StartFailed()) co_await nextFrame();
    }
    BXDataManager::Instance().SetupDatas();
    enterGame(kEnterAfterTaking);
}

void EHOrliskLeanCloud::startAfresh() {
    const RecordRef<GDEPlayerData> player = playerRecord();
    const std::string account = player->KTAccount();
    const std::string userId = getUserUniqId();
    // An empty local account counts as unclaimed, so such a save skips this branch, as does one
    // that already belongs to this account.
    if (!account.empty() && account != userId) {
        // The local save belongs to another partner account: a new kingdom for this one, the old one kept aside.
        GDEDataManager::SaveDownloadingBackup();
        // The old state is taken apart from here on, so the backup call has to stay above this
        // line.
        player->kingdomName("");
        service<PlayerPrefs>().DeleteAll();
        GDEDataManager::ClearSaved();
        BXDataManager::Instance().SetupDatas();
        // Fetched again instead of going through `player`, which was obtained before the wipe and
        // SetupDatas.
        playerRecord()->KTAccount(userId);
        if (startScene) {
            // The wipe took the consent too: the notice comes back so that it can be given again.
            if (startScene->privacy) startScene->initPrivacy();
            if (startScene->kingdomNamePanel) startScene->kingdomNamePanel->setActive(true);
        }
        return;
    }
    // A kingdom that already has a name starts over under it, so the player is not asked again.
    if (const std::string name = player->kingdomName(); !name.empty()) {
        enterGameWithEmptySaveData(name);
        return;
    }
    if (startScene && startScene->kingdomNamePanel) startScene->kingdomNamePanel->setActive(true);
}

// The name arrives as a copy, so it outlives the wipe of the saved data and can be written into
// the new record after SetupDatas.
void EHOrliskLeanCloud::enterGameWithEmptySaveData(std::string kingdomName) {
    GDEDataManager::SaveDownloadingBackup();
    service<PlayerPrefs>().DeleteAll();
    GDEDataManager::ClearSaved();
    BXDataManager::Instance().SetupDatas();
    playerRecord()->kingdomName(kingdomName);
    enterGame(kEnterAtOnce);
}

void EHOrliskLeanCloud::enterGame(float delayTime) {
    run(IEEnterGame(delayTime));
}

Sequence EHOrliskLeanCloud::IEEnterGame(float delayTime) {
    co_await waitSeconds(delayTime);
    hideLoading();
    if (!startScene) co_return;
    // Raised before the tap, so the title already finds it set when the tap is handled.
    startScene->canEnterGameFlag = true;
    startScene->startBtnTapped();
    // Binds the save now in play to the logged-in account; takesCloudSave and startAfresh compare
    // against this value at a later restore.
    playerRecord()->KTAccount(getUserUniqId());
}

void EHOrliskLeanCloud::popOutMsg(const std::string& message) {
    WMPopoutController::CreatePopoutAlert(T("Tip"), message, WMPopoutController::kDefaultOrder, true,
                                          PopoutWindowAlertType::ConfrimMessage, {});
}

void EHOrliskLeanCloud::showLoading() {
    if (!loadingPanel) return;
    loadingPanel->setActive(true);
    // If nothing has hidden the panel within 30 seconds, this does, and as busy() reads the panel,
    // downloadData can then be called again.
    run(IEHideLoading());
}

Sequence EHOrliskLeanCloud::IEHideLoading() {
    co_await waitSeconds(kLoadingTimeout);
    hideLoading();
}

void EHOrliskLeanCloud::hideLoading() {
    if (loadingPanel) loadingPanel->setActive(false);
}

bool EHOrliskLeanCloud::busy() const {
    return loadingPanel && loadingPanel->activeSelf();
}

}  // namespace tw
