/*
 * Joins the rule areas and the data tables into one object, so that a caller holding the manager
 * can use an area's methods directly. On waking, the surviving instance opens the record store,
 * unless one is open already, and then sets up the data; its start launches the asynchronous file
 * load. A duplicate instance does neither. Name lookup across several bases is ambiguous when two
 * of them declare the same name, even with different parameters, so the using declarations bring
 * such names into this class, where the arguments decide. A new area that shares a method name
 * needs the same.
 */
#pragma once

#include "core/persistent_singleton.h"
#include "data/bag_room.h"
#include "data/buffs.h"
#include "data/buildings.h"
#include "data/character_images.h"
#include "data/clock_checks.h"
#include "data/consumables.h"
#include "data/currencies.h"
#include "data/draws.h"
#include "data/equipment_fit.h"
#include "data/equipment_slots.h"
#include "data/equipment_stats.h"
#include "data/equipment_views.h"
#include "data/fight_force.h"
#include "data/forge_level.h"
#include "data/goal_counters.h"
#include "data/item_stacks.h"
#include "data/item_texts.h"
#include "data/knight_growth.h"
#include "data/knight_stats.h"
#include "data/knights.h"
#include "data/migrations.h"
#include "data/mines.h"
#include "data/prestige_currencies.h"
#include "data/prestige_goods.h"
#include "data/rebirth.h"
#include "data/startup.h"
#include "data/subscription.h"
#include "data/tables.h"
#include "data/targets.h"
#include "data/teams.h"
#include "data/town_slots.h"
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
                      public DataFightForce,
                      public DataTeams,
                      public DataRebirth,
                      public DataEquipmentViews,
                      public DataPrestigeGoods,
                      public DataTownSlots,
                      public DataBuildings,
                      public DataMines,
                      public DataTargets,
                      public DataForgeLevel,
                      public DataConsumables,
                      public DataBagRoom,
                      public DataEquipmentFit,
                      public DataKnightGrowth,
                      public DataEquipmentStats,
                      public DataItemTexts,
                      public DataPrestigeCurrencies,
                      public DataBuffs,
                      public DataSubscription,
                      public DataCoinRules,
                      public DataDraws,
                      public DataCharacterImages,
                      public DataClockChecks {
public:
    static constexpr char kDefaultsAsset[] = "gde_data";

    // Names that two areas overload.
    using DataBagRoom::checkArmorUnequipedUpToMaxNum;
    using DataBagRoom::checkHandheldUnequipedUpToMaxNum;
    using DataBagRoom::checkPotionUpToMaxNum;
    using DataBagRoom::checkStoneUnequipedUpToMaxNum;
    using DataBuildings::checkCareerUnlocked;
    using DataItemStacks::checkArmorUnequipedUpToMaxNum;
    using DataItemStacks::checkHandheldUnequipedUpToMaxNum;
    using DataItemStacks::checkPotionUpToMaxNum;
    using DataItemStacks::checkStoneUnequipedUpToMaxNum;
    using DataStartup::checkCareerUnlocked;

protected:
    void wake() override;
    void start() override;
};

/// The game's one data manager, as the many files that read and change the saved state call it.
inline BXDataManager& dm() {
    // Asks for the singleton at each call and keeps no reference of its own. The result has the
    // full combined type, so dm().GetGem() and dm().getPotionNum(id) work without naming the area
    // behind them. The manager opens the record store only when it wakes, so calls that read
    // records belong after that, unless the store was opened beforehand. Being inline, the
    // function can be defined in a header that many source files include.
    return BXDataManager::Instance();
}

}  // namespace tw
