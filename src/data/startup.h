#pragma once

#include <memory>

#include "engine/sequence/sequence.h"
#include "state/record_ref.h"

namespace tw {

struct GDEPlayerData;
struct GDESettingData;
struct GDEWoodTeamData;
struct GDEStoneTeamData;
struct GDECopperTeamData;
class AbilityData;

/// Opens the save's records at every start and brings them to a whole, current state: missing defaults are written,
/// some repairs run every time, and the migrations of older saves run once. Running it twice changes nothing more.
class DataStartup {
public:
    RecordRef<GDEPlayerData> playerData;
    RecordRef<GDESettingData> settingData;
    RecordRef<GDEWoodTeamData> woodTeam;
    RecordRef<GDEStoneTeamData> stoneTeam;
    RecordRef<GDECopperTeamData> copperTeam;
    /// The divine powers' tuning and lists, read at every set-up.
    std::shared_ptr<tw::AbilityData> AbilityData;

    /// Builds the records anew (those held elsewhere go stale) and completes them. After a rebirth or a new store too.
    void SetupDatas();

    void setupUnlockNum();
    void setupDecorations();
    void setupEmployers();
    void setupGoods();
    void setupNpcs();
    void setupRelics();
    void setupJobs();
    void setupAchievement();
    /// Raises each career to the highest grade whose buildings stand; never lowers one.
    void checkCareerUnlocked();
    void setLastMainCastleMaxLevel();
    /// Wipes the preferences and the save. The caller runs `SetupDatas` if it goes on.
    void ResetDatas();

    /// Reads the kept tables ahead, one every `READ_CSV_TIME`, so that their first use does not wait. A table that a
    /// reader needed earlier is not read again.
    Sequence IELoadFileAsynchronously();
};

}  // namespace tw
