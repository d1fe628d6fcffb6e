/*
 * Checks two tools of the debug panel: wiping all data, and granting the output of the mines for a
 * stretch of time. Both are judged by the player's records afterwards.
 */
#include "data/rules_fixture.h"
#include "platform/preferences.h"
#include "state/records/town.h"
#include "ui/debug/eh_debug_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

using DebugPanel = RulesTest;

TEST_F(DebugPanel, ClearingTheDataLeavesANewGameWithNothingStaleToSaveBack) {
    addKnight(41);
    player().gem(777);
    service<PlayerPrefs>().SetInt("someFlag", 3);
    player().onlineTime(500);
    Object& root = loadScene("<object name='Debug'><EHDebugManager/></object>");
    root.find("Debug")->get<EHDebugManager>()->clearDataBtnTapped();
    // The records are made afresh: the wiped knight is named nowhere that the next save writes.
    EXPECT_TRUE(player().heroesOwned().empty());
    EXPECT_NE(player().gem(), 777);
    EXPECT_EQ(player().onlineTime(), 0);
    EXPECT_EQ(service<PlayerPrefs>().GetInt("someFlag"), 0);
    // Saving and loading again would bring the wiped knight back if the records in memory still
    // named him.
    GDEDataManager::Save();
    GDEDataManager::Init();
    manager().SetupDatas();
    EXPECT_TRUE(player().heroesOwned().empty());
}

// Online time grows by the given seconds even with no mine open, but no box appears then. In one
// minute a mine yields 60 per level: wood at level 2 gives 120, stone at level 1 gives 60, and
// copper stays at 0.
TEST_F(DebugPanel, MineOutputComesOnlyFromOpenMines) {
    const int online = player().onlineTime();
    EHDebugManager::addDispatchResource(EHDebugManager::kHourSeconds);
    EXPECT_EQ(player().onlineTime(), online + 3600);
    EXPECT_TRUE(scenes().findAll<WMPopoutController>().empty());

    player().maxPassLevel(5);
    player().dispatch()->WoodMineLv(2);
    player().dispatch()->StoneMineLv(1);
    EHDebugManager::addDispatchResource(EHDebugManager::kMinuteSeconds);
    EXPECT_EQ(manager().getWoodNum(), 120);
    EXPECT_EQ(manager().getStoneNum(), 60);
    EXPECT_EQ(manager().getCopperNum(), 0);
    EXPECT_EQ(scenes().findAll<WMPopoutController>().size(), 1u);
}

}  // namespace
}  // namespace tw
