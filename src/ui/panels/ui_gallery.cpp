/*
 * Opens sample popouts, one kind per operation, with fixed texts and empty callbacks, so that
 * their buttons just close them. Six of the operations end in the popout factories, two of these
 * by way of alert(), and the news goes through the game manager.
 */
#include "core/game_manager.h"
#include "engine/scene/declare.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {

/// The buttons of the interface's own showcase scene, which opens each kind of popout.
class UiGallery : public Component {
public:
    void showBox() { alert("", PopoutWindowAlertType::ConfrimMessage, "OP_FAIL"); }
    void showConfirm() { alert("con", PopoutWindowAlertType::ConfrimOrCancel, "BACK_HOME_HINT"); }
    void showFail() {
        // The last argument is the template's path, which the styled factories load as it stands;
        // alert() passes a short style name that CreatePopoutAlert looks up.
        WMPopoutController::CreateFirstFailPopoutAlert(
            BXGameManager::T("Tip"), BXGameManager::T("OP_FAIL"), WMPopoutController::kDefaultOrder, true,
            PopoutWindowAlertType::ConfrimMessage, {}, "Windows/PopoutConfirmFail");
    }
    void showToast() { WMPopoutController::CreatePopoutMessage(BXGameManager::T("OP_FAIL")); }
    void showCongress() {
        // The 1 is the state in which the council's strip shows; with another value the strip is
        // hidden and the two amounts go unused.
        WMPopoutController::CreatePopoutAlertInCongress(BXGameManager::T("Tip"), BXGameManager::T("OP_FAIL"),
                                                        WMPopoutController::kDefaultOrder, true,
                                                        PopoutWindowAlertType::ConfrimOrCancel, {}, 1, "12.5K", "30");
    }
    void showMaterials() {
        WMPopoutController::CreateMaterialRewardsPopoutAlert(BXGameManager::T("Tip"), BXGameManager::T("OP_FAIL"),
                                                             "×120", "×45", "×8", WMPopoutController::kDefaultOrder,
                                                             true, PopoutWindowAlertType::ConfrimMessage, {},
                                                             "Windows/PopoutMaterialRewardConfirmCon");
    }
    void showNews() { BXGameManager::Instance().popVersionContent(); }

private:
    // An empty style, as in showBox, matches none of the known names and gives the shared default
    // template.
    static void alert(std::string_view style, PopoutWindowAlertType type, const char* key) {
        WMPopoutController::CreatePopoutAlert(BXGameManager::T("Tip"), BXGameManager::T(key),
                                              WMPopoutController::kDefaultOrder, true, type, {}, style);
    }
};

TW_COMPONENT(UiGallery) {
    TW_OPERATION(showBox);
    TW_OPERATION(showConfirm);
    TW_OPERATION(showFail);
    TW_OPERATION(showToast);
    TW_OPERATION(showCongress);
    TW_OPERATION(showMaterials);
    TW_OPERATION(showNews);
}

}  // namespace tw
