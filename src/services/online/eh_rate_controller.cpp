/*
 * Decides from the battle count, the stored rate state and the edition whether to fade in the
 * rating panel. A tap on either button fades it out, but only the rate button changes the stored
 * state.
 */
#include "services/online/eh_rate_controller.h"

#include "core/game_manager.h"
#include "core/notification_center.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "platform/device.h"
#include "state/records/settings.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {

TW_COMPONENT(EHRateController) {
    TW_OPTIONAL(rateLink);
    TW_OPERATION(checkIfShowRate);
    TW_OPERATION(rateBtnTapped);
    TW_OPERATION(closeBtnTapped);
}

bool EHRateController::shouldAsk(int battleTimes, bool rated, bool officialEdition) {
    // A count of 8 or 10 asks, 9 fails the even test and 12 fails the cap.
    return !officialEdition && !rated && battleTimes <= kLastAskingResult && battleTimes % 2 == 0;
}

void EHRateController::checkIfShowRate() {
    const GDESettingData& settings = *BXDataManager::Instance().settingData;
    if (!shouldAsk(settings.battleTimes(), settings.TarnwickRateState() != 0,
                   BXGameManager::Instance().isOfficialParvoVersion))
        return;
    UIEffectManager::Instance().showAnimFadeIn(Ref<Object>(object()));
}

void EHRateController::rateBtnTapped() {
    // Set by the tap itself, with or without a link to open, so checkIfShowRate stays quiet from
    // then on.
    BXDataManager::Instance().settingData->TarnwickRateState(1);
    if (!rateLink.empty()) service<Device>().openUrl(rateLink);
    WMPopoutController::CreatePopoutMessage(T("RateThanks"));
    closeBtnTapped();
}

void EHRateController::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

}  // namespace tw
