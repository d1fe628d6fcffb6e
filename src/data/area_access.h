#pragma once

#include "core/notification_center.h"
#include "data/data_manager.h"
#include "state/records/player.h"
#include "state/records/settings.h"

// What the data manager's areas share in their sources: the one manager and its open records.
namespace tw::area {

inline BXDataManager& manager() {
    return BXDataManager::Instance();
}
inline GDEPlayerData& player() {
    return *manager().playerData;
}
inline GDESettingData& settings() {
    return *manager().settingData;
}
/// Posts a notice with the manager as its sender.
inline void post(const char* notice) {
    NotificationCenter::DefaultCenter().PostNotification(Ref<Component>(static_cast<Component&>(manager())), notice);
}

}  // namespace tw::area
