#pragma once

#include "core/persistent_singleton.h"
#include "data/tables.h"

namespace tw {

/// The one keeper of the game's rules over the saved records, and the one reader of the data tables. Each area of
/// rules is a base class of its own file; an area reaches the others through `BXDataManager::Instance()`.
class BXDataManager : public PersistentSingleton<BXDataManager>, public DataTables {
public:
protected:
    void wake() override;
    void start() override;
};

}  // namespace tw
