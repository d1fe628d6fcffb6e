#pragma once

#include <string_view>

#include "core/constants.h"
#include "state/record_ref.h"
#include "state/saved_value.h"

namespace tw {

struct GDETargetData;
struct GDEAchievementData;
struct GDEAchievementDataData;

/// The counters that quests and achievements are judged by, and the council's state.
class DataGoalCounters {
public:
    /// Every enemy death: "enemyAll" quests, and "enemy" quests for this id.
    void addTargetkilledMonsterNum(int enemyId);
    /// A boss death: "killBoss" quests for this level.
    void addTargetkilledBossNum(int lv);
    /// An unknown type changes nothing. "ownKnightFightForce" keeps the highest value.
    void addAchievementDataByType(std::string_view type, int num);
    /// Also "castleLv" and "passLv"; 0 for an unknown type.
    int getAchievementDataByType(std::string_view type);

    SavedList<RecordRef<GDETargetData>>& getTargets();
    SavedList<RecordRef<GDEAchievementData>>& getAchievements();
    RecordRef<GDEAchievementDataData> getAchievementData();

    void setNpcState(int npcIndex, BXConstants::NPCState state);
    /// Stores the list even when no quest was removed.
    void removeTargetFromTargetList(int npcId);
    void setAchievementReceived(int id);
};

}  // namespace tw
