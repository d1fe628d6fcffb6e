#include "data/data_manager.h"

#include "engine/scene/declare.h"

namespace tw {

TW_COMPONENT(BXDataManager) {}

void BXDataManager::wake() {
    PersistentSingleton::wake();
    if (!isInstance()) return;
}

void BXDataManager::start() {}

}  // namespace tw
