#include "ui/settings/shared_records.h"

#include "data/data_manager.h"
#include "platform/services.h"
#include "state/live_records.h"
#include "state/records/player.h"
#include "state/records/settings.h"

namespace tw {

// The data manager builds its records anew after a rebirth or a download, so they are asked for at every use.
RecordRef<GDESettingData> settingsRecord() {
    return BXDataManager::Instance().settingData;
}

RecordRef<GDEPlayerData> playerRecord() {
    return BXDataManager::Instance().playerData;
}

void shareChanges(const IGDEData& changed) {
    for (const std::shared_ptr<IGDEData>& live : service<LiveRecords>().withKey(changed.Key())) {
        if (live.get() != &changed) live->LoadFromSavedData(changed.Key());
    }
}

}  // namespace tw
