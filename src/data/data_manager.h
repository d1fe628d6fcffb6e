#pragma once

#include "core/persistent_singleton.h"
#include "data/currencies.h"
#include "data/equipment_slots.h"
#include "data/fight_force.h"
#include "data/goal_counters.h"
#include "data/item_stacks.h"
#include "data/knight_stats.h"
#include "data/knights.h"
#include "data/migrations.h"
#include "data/startup.h"
#include "data/tables.h"
#include "data/town_upgrades.h"

namespace tw {

/// The one keeper of the game's rules over the saved records, and the one reader of the data tables. Each area of
/// rules is a base class of its own file; an area reaches the others through `BXDataManager::Instance()`.
class BXDataManager : public PersistentSingleton<BXDataManager>,
                      public DataTables,
                      public DataStartup,
                      public DataMigrations,
                      public DataCurrencies,
                      public DataTownUpgrades,
                      public DataGoalCounters,
                      public DataItemStacks,
                      public DataEquipmentSlots,
                      public DataKnights,
                      public DataKnightStats,
                      public DataFightForce {
public:
    static constexpr char kDefaultsAsset[] = "gde_data";

protected:
    void wake() override;
    void start() override;
};

}  // namespace tw
