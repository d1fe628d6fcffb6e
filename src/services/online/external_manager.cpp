/*
 * Passes a share request to the host application with a fixed title between the message and the
 * file path.
 */
#include "services/online/external_manager.h"

#include "core/game_manager.h"
#include "engine/scene/declare.h"
#include "platform/host_activity.h"

namespace tw {

TW_COMPONENT(ExternalManager) {}

void ExternalManager::ShareApp(const std::string& message, const std::string& filePath) {
    if (BXGameManager::Instance().isDebug) return;
    service<HostActivity>().call("ShareApp", {message, kShareTitle, filePath});
}

}  // namespace tw
