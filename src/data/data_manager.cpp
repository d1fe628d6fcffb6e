#include "data/data_manager.h"

#include "engine/scene/declare.h"
#include "state/record_store.h"

namespace tw {

TW_COMPONENT(BXDataManager) {
    TW_FIELD(timeURL);
}

void BXDataManager::wake() {
    PersistentSingleton::wake();
    if (!isInstance()) return;
    // A store opened already (by a test, or a restore) holds changes that reading the save again would drop.
    if (!GDEDataManager::IsLoaded()) GDEDataManager::Init(kDefaultsAsset);
    SetupDatas();
}

void BXDataManager::start() {
    if (isInstance()) run(IELoadFileAsynchronously());
}

}  // namespace tw
