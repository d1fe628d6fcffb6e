/*
 * Raises the counters that quests and achievements are judged by, and marks the player's quest,
 * achievement and council records. Kills go to every open quest whose kind and target fit, while
 * achievement counters are reached by a type name through one table of member pointers that adding
 * and reading share. Two types have their own rules for adding, and two more are asked from the
 * manager and can only be read here. All state lives in the player's saved records; the class
 * holds none.
 */
#include "data/goal_counters.h"

#include <limits>

#include <fmt/format.h>

#include "data/area_access.h"

namespace tw {

using area::manager;
using area::player;

namespace {

using Counter = Field<int> GDEAchievementDataData::*;

/// The counters that add what they are given.
const std::map<std::string_view, Counter, std::less<>>& addedCounters() {
    // The keys are views of string literals, which outlive the map. A new counter that simply adds
    // up needs just a row here to be both added to and read.
    static const std::map<std::string_view, Counter, std::less<>> counters = {
        {"login", &GDEAchievementDataData::login},
        {"killEnemy", &GDEAchievementDataData::killEnemy},
        {"killBoss", &GDEAchievementDataData::killBoss},
        {"forgeEquip", &GDEAchievementDataData::forgeEquip},
        {"forgePotion", &GDEAchievementDataData::forgePotion},
        {"usePotion", &GDEAchievementDataData::usePotion},
        {"ownKnight", &GDEAchievementDataData::ownKnight},
        {"ownEquip", &GDEAchievementDataData::ownEquip},
        {"finishTarget", &GDEAchievementDataData::finishTarget},
        {"earnGem", &GDEAchievementDataData::earnGem},
    };
    return counters;
}

/// Every open quest, the main one last.
std::vector<RecordRef<GDETargetData>> openQuests() {
    // The list is copied so that the main quest can be appended without entering the saved list.
    std::vector<RecordRef<GDETargetData>> quests(player().targets().begin(), player().targets().end());
    if (player().mainTarget()) quests.push_back(player().mainTarget());
    return quests;
}

}  // namespace

void DataGoalCounters::addTargetkilledMonsterNum(int enemyId) {
    for (const RecordRef<GDETargetData>& quest : openQuests()) {
        const std::string& kind = quest->missionType();
        if (kind == "enemyAll" || (kind == "enemy" && quest->targetID() == enemyId)) quest->targetNum.add(1);
    }
}

void DataGoalCounters::addTargetkilledBossNum(int lv) {
    // For this kind the target id holds a boss level, not an enemy id.
    for (const RecordRef<GDETargetData>& quest : openQuests())
        if (quest->missionType() == "killBoss" && quest->targetID() == lv) quest->targetNum.add(1);
}

void DataGoalCounters::addAchievementDataByType(std::string_view type, int num) {
    const RecordRef<GDEAchievementDataData> data = getAchievementData();
    if (!data) return;
    if (const auto counter = addedCounters().find(type); counter != addedCounters().end()) {
        ((*data).*(counter->second)).add(num);
    } else if (type == "ownKnightFightForce") {
        // With 500 stored, 450 changes nothing and 620 replaces it.
        if (num >= data->ownKnightFightForce()) data->ownKnightFightForce(num);
    } else if (type == "earnGold") {
        // A sum past the int maximum is dropped whole, not clamped: with 47 left below the
        // maximum, adding 48 changes nothing. The room is found by subtraction because adding
        // first could itself overflow.
        if (std::numeric_limits<int>::max() - data->earnGold() >= num) data->earnGold.add(num);
    }
}

int DataGoalCounters::getAchievementDataByType(std::string_view type) {
    // These two come before the record check, so they answer even when there is no achievement
    // record.
    if (type == "castleLv") return manager().getMainCastleLevel();
    if (type == "passLv") return manager().GetMaxPassLevel();
    const RecordRef<GDEAchievementDataData> data = getAchievementData();
    if (!data) return 0;
    if (const auto counter = addedCounters().find(type); counter != addedCounters().end())
        return ((*data).*(counter->second))();
    if (type == "ownKnightFightForce") return data->ownKnightFightForce();
    if (type == "earnGold") return data->earnGold();
    return 0;
}

SavedList<RecordRef<GDETargetData>>& DataGoalCounters::getTargets() {
    return player().targets();
}

SavedList<RecordRef<GDEAchievementData>>& DataGoalCounters::getAchievements() {
    return player().achievements();
}

RecordRef<GDEAchievementDataData> DataGoalCounters::getAchievementData() {
    return player().achievementDatas();
}

void DataGoalCounters::setNpcState(int npcIndex, BXConstants::NPCState state) {
    // Indexes count from 0 and keys from 1, so index 0 is the record "NPC1".
    const std::string key = fmt::format("NPC{}", npcIndex + 1);
    for (const RecordRef<GDENpcData>& npc : player().npcs()) {
        if (npc->Key() != key) continue;
        npc->state(static_cast<int>(state));
        return;
    }
}

void DataGoalCounters::removeTargetFromTargetList(int npcId) {
    auto& targets = player().targets();
    const auto quest =
        std::ranges::find_if(targets, [npcId](const RecordRef<GDETargetData>& t) { return t->NPCID() == npcId; });
    // Takes out the first quest of this NPC only. The check is needed because the end of a list
    // must not be erased.
    if (quest != targets.end()) targets.erase(quest);
    player().Set_targets();
}

void DataGoalCounters::setAchievementReceived(int id) {
    for (const RecordRef<GDEAchievementData>& achievement : player().achievements()) {
        if (achievement->id() != id) continue;
        achievement->isRewardReceived(true);
        // The list is stored only after a match; an unknown id leaves without storing.
        player().Set_achievements();
        return;
    }
}

}  // namespace tw
