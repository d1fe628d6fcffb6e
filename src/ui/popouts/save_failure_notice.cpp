#include "ui/popouts/save_failure_notice.h"

#include "core/translate.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "platform/launch_options.h"
#include "platform/services.h"
#include "state/record_store.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {

TW_COMPONENT(SaveFailureNotice) {}

namespace {

/// Asked as the game closes: the save that the closing made is written first, so that its failure is known.
bool failureToTell() {
    if (GDEDataManager::IsSealed()) return false;
    GDEDataManager::WaitForWrites();
    return GDEDataManager::SaveFailureUntold();
}

std::string failureText() {
    const GDEDataManager::FailedSave failure = GDEDataManager::LastFailedSave();
    // The save file written without its copy holds the kingdom: only the room is short.
    if (failure.savedWithoutCopy) return T("SAVE_LOW_SPACE_HINT");
    if (failure.overFileSizeLimit) return T("SAVE_FILE_SIZE_LIMIT_HINT");
    if (failure.overOpenFilesLimit) return T("SAVE_OPEN_FILES_LIMIT_HINT");
    if (!failure.folderUnwritable) return T("SAVE_FAILED_HINT");
    // Named, for the player to find: freeing space would not help there.
    const std::filesystem::path& folder = service<LaunchOptions>().dataDir;
    std::error_code ignored;
    const std::filesystem::path whole = std::filesystem::absolute(folder, ignored);
    return T("SAVE_FOLDER_READ_ONLY_HINT", (whole.empty() ? folder : whole).string());
}

}  // namespace

void SaveFailureNotice::onEnable() {
    engine().holdsClose = failureToTell;
}

void SaveFailureNotice::onDisable() {
    // Another scene's notice, enabled before this one went, still tells.
    for (const Ref<SaveFailureNotice>& other : engine().scenes().findAll<SaveFailureNotice>()) {
        if (other.get() != this && other->isActiveAndEnabled()) return;
    }
    engine().holdsClose = nullptr;
}

void SaveFailureNotice::update() {
    // A sealed store saves no more, and the flow that sealed it has said why.
    if (GDEDataManager::IsSealed() || !GDEDataManager::TakeSaveFailure()) return;
    WMPopoutController::CreatePopoutAlert(T("Tip"), failureText(), WMPopoutController::kDefaultOrder, true,
                                          PopoutWindowAlertType::ConfrimMessage, {});
}

}  // namespace tw
