#pragma once

#include "state/record.h"

namespace tw {

/// The kingdom's limits: how many knights it may own, send and hire, and each career's level (0 is locked).
struct GDELeagueData final : IGDEData {
    static constexpr std::string_view kSchema = "League";

    TW_SAVED(int, maxKnightNum);
    TW_SAVED(int, maxDispatchNum);
    TW_SAVED(int, maxKnightHireLevel);
    TW_SAVED(int, currentMineID);
    TW_SAVED(int, unlockLvPaladin);
    TW_SAVED(int, unlockLvArcher);
    TW_SAVED(int, unlockLvPriest);
    TW_SAVED(int, unlockLvMage);
    TW_SAVED(int, unlockLvSoldier);
    TW_SAVED(int, unlockLvThief);
    TW_SAVED(int, unlockLvTramp);
    TW_SAVED(int, unlockLvAngel);
    TW_SAVED(int, unlockLvElf);
};

/// The levels of the castle's buildings.
struct GDEDecorationData final : IGDEData {
    static constexpr std::string_view kSchema = "Decoration";

    TW_SAVED(int, WallLv);
    TW_SAVED(int, GardenLv);
    TW_SAVED(int, CongressHallLv);
    TW_SAVED(int, KnightResidenceLv);
    TW_SAVED(int, KnightRestaurantLv);
    TW_SAVED(int, AltarLv);
    TW_SAVED(int, StableLv);
    TW_SAVED(int, UtilityRoomLv);
    TW_SAVED(int, MageHallLv);
    TW_SAVED(int, TheaterLv);
    TW_SAVED(int, MainCastleExp);  // the castle's level follows from it
};

/// The three mines and their stocks.
struct GDEDispatchData final : IGDEData {
    static constexpr std::string_view kSchema = "Dispatch";

    TW_SAVED(int, WoodMineLv);
    TW_SAVED(int, StoneMineLv);
    TW_SAVED(int, CopperMineLv);
    TW_SAVED(int, WoodNum);
    TW_SAVED(int, StoneNum);
    TW_SAVED(int, CopperNum);
};

/// The knights who work one mine.
struct MineTeamData : IGDEData {
    TW_SAVED(int, knight1Hashcode);
    TW_SAVED(int, knight2Hashcode);
    TW_SAVED(int, knight3Hashcode);
};

/// Under "woodTeam".
struct GDEWoodTeamData final : MineTeamData {
    static constexpr std::string_view kSchema = "WoodTeam";
};

/// Under "stoneTeam".
struct GDEStoneTeamData final : MineTeamData {
    static constexpr std::string_view kSchema = "StoneTeam";
};

/// Under "copperTeam".
struct GDECopperTeamData final : MineTeamData {
    static constexpr std::string_view kSchema = "CopperTeam";
};

/// The forge, whose level follows from its experience.
struct GDEForgeData final : IGDEData {
    static constexpr std::string_view kSchema = "Forge";

    TW_SAVED(int, forgeExp);
};

/// A gold job, under "Jobs1" to "Jobs6".
struct GDEJobsData final : IGDEData {
    static constexpr std::string_view kSchema = "Jobs";

    TW_SAVED(int, jobUnlockLv);
    TW_SAVED(int, goldCurrNum);  // older saves
    TW_SAVED(std::string, goldAddStartTime);
    TW_SAVED(std::string, n_goldCurrNum);
};

/// Under "Statue0" to "Statue9".
struct GDEStatueData final : IGDEData {
    static constexpr std::string_view kSchema = "Statue";

    TW_SAVED(bool, isUnlocked);
    TW_SAVED(bool, specialType);  // its special effect is on
    TW_SAVED(int, upLv);
    TW_SAVED(int, index);
};

}  // namespace tw
