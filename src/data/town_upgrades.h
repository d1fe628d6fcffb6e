#pragma once

#include <string>

#include "core/enums.h"
#include "core/number.h"
#include "data/buffs.h"
#include "state/record_ref.h"
#include "state/saved_value.h"

namespace tw {

struct GDEStatueData;

/// The town's lasting upgrades over the player record: temples, the two extra classes' levels, statues, the main
/// castle's level and the six gold jobs.
class DataTownUpgrades {
public:
    using TempleType = DataBuffs::TempleType;

    /// The store's own list, so that a change in place is saved. The Pugilist's is the Tramp's.
    SavedList<int>& getTempleByCareer(CareerType career);
    int getTempleLevelByType(CareerType career, TempleType type);
    void addTempleLevelByType(CareerType career, TempleType type);
    /// A skill temple's value in hundredths, or a stat temple's whole gain.
    int getSkillBuffByType(CareerType career, TempleType type);
    /// Skill `skill` is slot `skill % 3` of career `skill / 3`.
    float getSkillTempleValByType(int skill);

    int getCareerLevelByType(CareerType career);
    void setCareerLevelByType(CareerType career, int value);

    /// From the castle's experience and the "decoration" table; 30 past its last row.
    int getMainCastleLevel();

    RecordRef<GDEStatueData> getStatueByIndex(int index);
    /// Whether every small statue has reached ten times `currLv`.
    bool chekAllSmallStatueMaxLv(int currLv);

    int getJobsUnlockLv(int index);
    void addJobsUnlockLv(int index);
    Number getJobsCurrGoldNum(int index);
    void setJobsCurrGoldNum(int index, const Number& value);
    std::string getJobsStartTime(int index);
    void setJobsStartTime(int index, const std::string& time);

    /// The description of a named knight's summon stone, or empty for another material.
    static std::string getFiveRareKnightStoneDes(int materialId);
};

}  // namespace tw
