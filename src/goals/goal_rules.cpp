/*
 * Holds the rules behind targets, the kingdom level, the sign-up and the order of achievements,
 * mostly as functions of their arguments and the records behind dm(). A mission cell is parsed
 * into a Mission, targetProgress picks the count that belongs to it, and targetDone compares that
 * with the goal. deliverItems and refreshSignUpDay are the two that change records.
 */
#include "goals/goal_rules.h"

#include <algorithm>
#include <cstdlib>

#include <map>

#include "core/enums.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "state/records/goals.h"
#include "state/records/player.h"
#include "state/records/settings.h"

namespace tw::goals {
namespace {

constexpr int kLevelsPerKingdomLevel = 20;

}  // namespace

// Splits at the commas, so "material,12,30" gives kind "material", id 12 and number 30. Missing
// parts keep their default of 0.
Mission parseMission(std::string_view cell) {
    Mission mission;
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t comma = cell.find(',');
        // At least one part is pushed even for an empty cell, which is why parts[0] can be read
        // below without a check.
        parts.push_back(cell.substr(0, comma));
        if (comma == std::string_view::npos) break;
        cell.remove_prefix(comma + 1);
    }
    mission.kind = std::string(parts[0]);
    if (parts.size() > 1) mission.id = DataTables::getInteger(parts[1]);
    if (parts.size() > 2) mission.number = DataTables::getInteger(parts[2]);
    return mission;
}

const TableRow* targetRow(int id) {
    return dm().ReadFromCSV("target")->findById(id);
}

const TableRow* mainTargetRow(int id) {
    return dm().ReadFromCSV("mainTarget")->findById(id);
}

int currentMainTargetId() {
    const int id = dm().playerData->mainTargetID();
    return id > 0 ? id : 1;
}

// The target's missionType decides first: anything but "items" uses the target's own stored count.
// For "items" the mission's kind picks the record, and a kind not named here is looked up as an
// achievement type.
int targetProgress(const GDETargetData& target, const Mission& mission) {
    if (target.missionType() != "items") return target.targetNum();
    if (mission.kind == "upgradeWood") return dm().getWoodMineLv();
    if (mission.kind == "material") return dm().getMaterialNum(mission.id);
    if (mission.kind == "potion") return dm().getPotionNum(mission.id);
    if (mission.kind == "exchangeMaterial") return dm().settingData->ExchangeMaterialState();
    return dm().getAchievementDataByType(mission.kind);
}

// A row without a mission cell is never done, while a goal of 0 is done at a progress of 0.
bool targetDone(const GDETargetData& target, const TableRow& row) {
    const auto cell = row.find("mission");
    if (cell == row.end()) return false;
    const Mission mission = parseMission(cell->second);
    return targetProgress(target, mission) >= mission.number;
}

bool deliversItems(const Mission& mission) {
    return mission.kind == "material" || mission.kind == "potion";
}

// Takes the goal's full number from the bag. Other kinds match neither line and take nothing.
void deliverItems(const Mission& mission) {
    if (mission.kind == "material") dm().consumeMaterial(mission.id, mission.number);
    if (mission.kind == "potion") dm().consumePotion(mission.id, mission.number);
}

std::string missionText(const std::string& key, const Mission& mission) {
    static const std::map<std::string, std::string, std::less<>> kCareerOfHire{
        {"hireSoldier", "Soldier"}, {"hireMage", "Mage"},       {"hirePriest", "Priest"},
        {"hireArcher", "Archer"},   {"hirePaladin", "Paladin"}, {"hireThief", "Thief"},
        {"hireTramp", "Human"},     {"hireElf", "Elf"},         {"hireAngle", "Angel"},
    };
    // The bare id is the fallback for {0}. Materials, potions and the hire kinds in the map
    // replace it with a name.
    std::string thing = std::to_string(mission.id);
    if (mission.kind == "material") thing = dm().getMaterialNameById(mission.id);
    if (mission.kind == "potion") thing = dm().getPotionNameById(mission.id);
    if (const auto career = kCareerOfHire.find(mission.kind); career != kCareerOfHire.end()) thing = T(career->second);
    return T(key, thing, mission.number);
}

bool asksForHires(const Mission& mission) {
    return mission.kind.starts_with("hire");
}

bool anyTargetDone() {
    for (const RecordRef<GDETargetData>& target : dm().playerData->targets()) {
        const TableRow* row = targetRow(target->id());
        if (row && targetDone(*target, *row)) return true;
    }
    return false;
}

// Division drops the remainder toward zero. Best level 65 at kingdom level 1 gives 65 - 20 = 45
// and so 2 steps up, 39 gives 19 and so 0, and best level 10 at kingdom level 2 gives -30 and so
// -1.
int kingdomLevelStep(int bestLevel, int kingdomLv) {
    const int d = bestLevel - kLevelsPerKingdomLevel * kingdomLv;
    if (std::abs(d) < kLevelsPerKingdomLevel) return 0;
    return d / kLevelsPerKingdomLevel;
}

const std::vector<SignUpReward>& signUpRewards() {
    using Kind = BXConstants::SignUpType;
    // The list needs kSignUpDays entries, because signUpDayIndex yields 0 to 6 as an index into
    // it.
    static const std::vector<SignUpReward> rewards{
        {static_cast<int>(Kind::Gold), 1000}, {static_cast<int>(Kind::Gem), 20},
        {static_cast<int>(Kind::Gold), 3000}, {static_cast<int>(Kind::Gem), 30},
        {static_cast<int>(Kind::Gold), 8000}, {static_cast<int>(Kind::Gem), 50},
        {static_cast<int>(Kind::Gem), 100},
    };
    return rewards;
}

// Claimed days 0 to 6 map to themselves, 7 wraps to 0, and a negative count is treated as 0.
int signUpDayIndex(int claimedDays) {
    return std::max(claimedDays, 0) % kSignUpDays;
}

bool refreshSignUpDay() {
    GDESettingData& settings = *dm().settingData;
    // The day stamp is only compared here and not stored. A claim has to store it along with
    // SignUpDone, or the next call opens the same day again.
    if (settings.lastSignUpTime() != BXDataManager::getMyCurrTime().dayStamp()) {
        settings.SignUpDone(0);
        // A finished round is reset only inside the new-day branch, so the count stays at seven
        // for the rest of the day of the last claim.
        if (settings.signUpTimes() >= kSignUpDays) settings.signUpTimes(0);
    }
    return settings.SignUpDone() == 0;
}

std::vector<int> achievementOrder(const std::vector<AchievementState>& states) {
    std::vector<AchievementState> sorted = states;
    // Received outranks finished: with 1 received, 2 in progress and 3 finished, the order is 3,
    // 2, 1. The stable sort keeps the given order within a rank.
    const auto rank = [](const AchievementState& state) {
        if (state.received) return 2;
        return state.finished ? 0 : 1;
    };
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const AchievementState& a, const AchievementState& b) { return rank(a) < rank(b); });
    std::vector<int> ids;
    ids.reserve(sorted.size());
    for (const AchievementState& state : sorted) ids.push_back(state.id);
    return ids;
}

}  // namespace tw::goals
