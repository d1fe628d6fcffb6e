/*
 * Turns rows of the mission table into decisions and takes its inputs as arguments, keeping no
 * state between calls. A row is parsed into a mission, whose comma-separated requirement cell
 * gives the kind, id and number. The draw functions decide when a draw is due, which rows qualify
 * and what seed to use. Evaluation then compares progress with the required number, and the
 * remaining functions work out the gold and the wording.
 */
#include "town/council/council_rules.h"

#include <algorithm>
#include <cstdint>

#include "core/constants.h"
#include "data/tables.h"
#include "engine/strings.h"

namespace tw::council {
namespace {

constexpr int kFirstDrawnMission = 12001 + BXConstants::mainMissionNum;
constexpr int kSeedTimeFactor = 10;

std::string cell(const TableRow& row, std::string_view column) {
    const auto found = row.find(column);
    return found == row.end() ? std::string() : found->second;
}

// The search resumes after the inserted text, so a replacement that itself contains the pattern is
// not expanded again.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

// Missing parts keep their defaults: "material,7" gives kind "material", id 7 and number 0.
Requirement parseRequirement(std::string_view mission) {
    const std::vector<std::string> parts = split(mission, ',');
    Requirement requirement;
    if (!parts.empty()) requirement.kind = parts[0];
    if (parts.size() > 1) requirement.kindId = DataTables::getInteger(parts[1]);
    if (parts.size() > 2) requirement.number = DataTables::getInteger(parts[2]);
    return requirement;
}

Mission parseMission(const TableRow& row) {
    Mission mission;
    mission.id = DataTables::getInteger(row, "id");
    mission.type = cell(row, "type");
    mission.requirement = parseRequirement(cell(row, "mission"));
    mission.description = cell(row, "description");
    mission.dialog = cell(row, "dialog");
    mission.dialogComplete = cell(row, "dialog_complete");
    mission.rewardGold = DataTables::getInteger(row, "rewardGold");
    mission.rewardDiamond = DataTables::getInteger(row, "rewardDiamond");
    mission.isMainMission = DataTables::getInteger(row, "isMainMission") == 1;
    return mission;
}

bool drawDue(std::string_view lastDraw, DateTime now) {
    const DateTime last = DateTime::parseExact(lastDraw, DateTime::kStampPattern).value_or(DateTime::unixEpoch());
    return (now - last).totalSeconds() >= BXConstants::missionRefreshDuration;
}

int drawSeed(int npcIndex, DateTime now) {
    // The stamp has at most ten digits (1231235959), which fits in 32 unsigned bits; the
    // multiplication by ten may not, so it stays unsigned, where wrapping is well defined.
    const auto time = static_cast<std::uint32_t>(std::stoul(now.format("MMddHHmmss")));
    return static_cast<int>(static_cast<std::uint32_t>(npcIndex) + static_cast<std::uint32_t>(kSeedTimeFactor) * time);
}

bool drawable(const TableRow& row, int castleLevel, int bestLevel, const std::function<bool(int)>& shownBefore) {
    const int id = DataTables::getInteger(row, "id");
    if (id < kFirstDrawnMission) return false;
    if (castleLevel < DataTables::getInteger(row, "castleLevelMin") ||
        castleLevel > DataTables::getInteger(row, "castleLevelMax"))
        return false;
    // A best level of 620 is compared as 500, so a row whose window ends at 500 still accepts it.
    const int best = std::min(bestLevel, kBestLevelCap);
    if (best < DataTables::getInteger(row, "requireMinCondition") ||
        best > DataTables::getInteger(row, "requireMaxCondition"))
        return false;
    // The history is asked only about rows whose repeatAppear is 0.
    return DataTables::getInteger(row, "repeatAppear") != 0 || !shownBefore(id);
}

// With 5 required, progress 5 turns a dispatched mission into a done one, and progress 3 turns it
// back.
NPCState evaluate(NPCState state, int progress, int required) {
    if (state != NPCState::MissionDispatched && state != NPCState::MissionDone) return state;
    return progress >= required ? NPCState::MissionDone : NPCState::MissionDispatched;
}

int rewardGold(const Mission& mission, int goldMultiplier) {
    return mission.rewardGold * goldMultiplier;
}

std::string fillMissionText(std::string text, std::string_view name, int number) {
    replaceAll(text, "{0}", name);
    replaceAll(text, "{1}", std::to_string(number));
    return text;
}

}  // namespace tw::council
