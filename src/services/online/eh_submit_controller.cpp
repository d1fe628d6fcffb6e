/*
 * Reports role events to the host on the ORLISK channel. The public calls differ in the method
 * name they pass, and submit holds the shared conditions and builds the arguments.
 */
#include "services/online/eh_submit_controller.h"

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "platform/clock.h"
#include "platform/host_activity.h"
#include "state/records/player.h"

namespace tw {
namespace {

std::string unixNow() {
    // Whole seconds since the Unix epoch in UTC; the cast drops the fraction, so 12.9 gives "12".
    return std::to_string(static_cast<long long>((service<Clock>().utcNow() - DateTime::unixEpoch()).totalSeconds()));
}

}  // namespace

void EHSubmitController::enterGameSubmit() {
    submit("enterGameSubmit");
}

void EHSubmitController::createRoleSubmit() {
    BXDataManager::Instance().playerData->roleCreateUnixTime(unixNow());
    submit("createRoleSubmit");
}

void EHSubmitController::crossDimensionSubmit() {
    submit("crossDimensionSubmit");
}

void EHSubmitController::submit(const std::string& method) {
    if (BXGameManager::Instance().channelType != ChannelType::ORLISK) return;
    HostActivity& host = service<HostActivity>();
    GDEPlayerData& player = *BXDataManager::Instance().playerData;
    if (!host.reachable || player.KTAccount().empty() || player.kingdomName().empty()) return;
    // A kingdom without a stamp gets the current time at its first report, and later reports reuse
    // that value.
    if (player.roleCreateUnixTime().empty()) player.roleCreateUnixTime(unixNow());
    host.call(method, {std::to_string(BXDataManager::Instance().GetDimension()), player.KTAccount(),
                       player.kingdomName(), player.roleCreateUnixTime()});
}

}  // namespace tw
