#include "ui/settings/shared_records.h"

#include "platform/services.h"
#include "state/live_records.h"
#include "state/record_store.h"
#include "state/records/player.h"
#include "state/records/settings.h"

namespace tw {
namespace {

template <class Record>
RecordRef<Record> liveRecord(const std::string& key) {
    if (!GDEDataManager::IsLoaded()) GDEDataManager::Init();
    // An item's key names its schema, so a live record of the key is of this class.
    const std::vector<std::shared_ptr<IGDEData>> live = service<LiveRecords>().withKey(key);
    if (!live.empty()) return RecordRef<Record>(std::static_pointer_cast<Record>(live.front()));
    return makeRecord<Record>(key);
}

}  // namespace

RecordRef<GDESettingData> settingsRecord() {
    return liveRecord<GDESettingData>("settings");
}

RecordRef<GDEPlayerData> playerRecord() {
    return liveRecord<GDEPlayerData>("playerData");
}

void shareChanges(const IGDEData& changed) {
    for (const std::shared_ptr<IGDEData>& live : service<LiveRecords>().withKey(changed.Key())) {
        if (live.get() != &changed) live->LoadFromSavedData(changed.Key());
    }
}

}  // namespace tw
