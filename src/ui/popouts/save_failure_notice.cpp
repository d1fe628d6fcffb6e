#include "ui/popouts/save_failure_notice.h"

#include "core/translate.h"
#include "engine/scene/declare.h"
#include "state/record_store.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {

TW_COMPONENT(SaveFailureNotice) {}

void SaveFailureNotice::update() {
    // A sealed store saves no more, and the flow that sealed it has said why.
    if (GDEDataManager::IsSealed() || !GDEDataManager::TakeSaveFailure()) return;
    WMPopoutController::CreatePopoutAlert(T("Tip"), T("SAVE_FAILED_HINT"), WMPopoutController::kDefaultOrder, true,
                                          PopoutWindowAlertType::ConfrimMessage, {});
}

}  // namespace tw
