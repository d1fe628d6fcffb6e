#include "state/autosave.h"

#include "core/time/time_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "state/record_store.h"

namespace tw {

TW_COMPONENT(EHSaveDataPerMin) {}
TW_COMPONENT(CalculateOnlineTime) {}

namespace {

/// Nothing is saved before the save was read, so that an empty store never replaces a good save.
bool holdsTheSave() {
    return GDEDataManager::IsLoaded();
}

}  // namespace

void EHSaveDataPerMin::update() {
    // The wall clock's time, so that neither the battle's speed, a pause nor a slow frame changes the pace.
    const float seconds = frameTime().wallDelta;
    if (holdsTheSave()) {
        t -= seconds;
        if (t <= 0) {
            t = kSaveSeconds;
            GDEDataManager::Save();
        }
        backupt -= seconds;
    }
    if (backupt <= 0) {
        backupt = kBackupSeconds;
        GDEDataManager::SaveBackup();
    }
}

void CalculateOnlineTime::update() {
    t -= frameTime().wallDelta;
    if (t > 0) return;
    // What is left of the frame is dropped, so the count runs a little behind the wall clock.
    t = 1;
    BXDataManager::Instance().ChangePlayerOnlineTime(1);
}

void EHSaveDataPerMin::onPause(bool paused) {
    if (paused && holdsTheSave()) GDEDataManager::Save();
}

void EHSaveDataPerMin::onFocus(bool focused) {
    if (!holdsTheSave()) return;
    if (!focused) return GDEDataManager::Save();
    EHTimeManager& clock = EHTimeManager::Instance();
    clock.flag = false;
    clock.checkRealNetTime(false);
}

}  // namespace tw
