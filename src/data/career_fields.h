#pragma once

#include <array>

#include "state/records/town.h"

namespace tw {

/// The league's unlock grade of each of the nine careers that the castle opens, in career order (Soldier to Angel).
inline constexpr std::array<Field<int> GDELeagueData::*, 9> kCareerUnlockFields = {
    &GDELeagueData::unlockLvSoldier, &GDELeagueData::unlockLvMage,    &GDELeagueData::unlockLvPriest,
    &GDELeagueData::unlockLvArcher,  &GDELeagueData::unlockLvPaladin, &GDELeagueData::unlockLvThief,
    &GDELeagueData::unlockLvTramp,   &GDELeagueData::unlockLvElf,     &GDELeagueData::unlockLvAngel,
};

/// The stored level of an unlockable class is its class level + 2; above 2 the class is open.
inline constexpr int kClassOpenAbove = 2;

}  // namespace tw
