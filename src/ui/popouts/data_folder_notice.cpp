#include "ui/popouts/data_folder_notice.h"

#include "core/translate.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {

TW_COMPONENT(DataFolderNotice) {
    TW_FIELD(messageKey);
    TW_FIELD(folder);
}

void DataFolderNotice::start() {
    // However it closes, by its button, the back key or the window, the game has nothing more to do.
    WMPopoutController::CreatePopoutAlert(T("Tip"), T(messageKey, folder), WMPopoutController::kDefaultOrder, true,
                                          PopoutWindowAlertType::ConfrimMessage,
                                          [](WMPopoutController&, PopoutWindowAlertActionType) { engine().quit(); });
}

}  // namespace tw
