/*
 * Marks the device's clock as trusted without asking any server, and supplies the alert for the
 * untrusted case.
 */
#include "core/time/time_manager.h"

#include "core/game_manager.h"
#include "engine/scene/declare.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {

TW_COMPONENT(EHTimeManager) {
    TW_FIELD(flag);
    TW_FIELD(timeURL);
    TW_OPERATION(Test);
}

void EHTimeManager::checkRealNetTime(bool /*showMsg*/) {
    flag = true;
}

void EHTimeManager::Test() {
    flag = true;
    if (!flag) popMsg();
}

void EHTimeManager::popMsg() {
    WMPopoutController::CreatePopoutAlert(BXGameManager::T("Tip"), BXGameManager::T("MatchTime"),
                                          WMPopoutController::kDefaultOrder, true,
                                          PopoutWindowAlertType::ConfrimMessage, {});
}

void NTPDateTime::CheckNTPTime(const std::function<void(bool)>& callback) {
    // The callback runs before this returns, on the caller's stack; an empty one is skipped.
    if (callback) callback(true);
}

unsigned NTPDateTime::SwapEndianness(unsigned long long value) {
    // 0x11223344 becomes 0x44332211. The upper 32 bits are dropped first.
    const auto low = static_cast<unsigned>(value);
    return (low & 0xFF) << 24 | (low & 0xFF00) << 8 | (low >> 8 & 0xFF00) | low >> 24;
}

}  // namespace tw
