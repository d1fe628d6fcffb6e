#pragma once

#include "data/data_manager.h"
#include "engine/resources/resources.h"
#include "platform/clock.h"
#include "platform/preferences.h"
#include "state/record_store.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "support/engine_test.h"

namespace tw {

/// A store that holds the shipped defaults and whatever a test stores before the data manager first starts.
class DataTest : public EngineTest {
protected:
    DataTest() {
        service<Clock>().set(DateTime(2026, 3, 14, 9, 30));
        GDEDataManager::InitFromText(*readAsset("Data/gde_data.json"));
    }

    /// Starts the manager: the first start of a launch.
    static BXDataManager& data() { return BXDataManager::Instance(); }
    static GDEPlayerData& player() { return *data().playerData; }
    static GDESettingData& settings() { return *data().settingData; }

    /// A knight of this id, hired the usual way.
    static int hire(int id, int hashCode, const Number& exp = 1) {
        data().setHeroOwned(id, 1, exp, hashCode, "name", Number(100), 0);
        return hashCode;
    }
};

}  // namespace tw
