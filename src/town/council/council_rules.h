#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums.h"
#include "core/helpers/table_rows.h"
#include "platform/date_time.h"

namespace tw {

struct GDENpcData;
using BXConstants::NPCState;

/// The council's rules apart from its panel: which missions may be drawn, how an NPC draws, how far a mission has
/// come and what it pays.
namespace council {

/// The council seats three of the eight NPC records.
inline constexpr int kNpcInUse = 3;
/// The last best level that the draw windows tell apart.
inline constexpr int kBestLevelCap = 500;
/// A stamp that lets the next opening draw at once.
inline constexpr char kNeverDrawn[] = "19700101000000";

/// A "mission" cell: kind, kind id and the number required.
struct Requirement {
    std::string kind;
    int kindId = 0;
    int number = 0;
};
Requirement parseRequirement(std::string_view mission);

/// What a mission row says about itself.
struct Mission {
    int id = 0;
    std::string type;
    Requirement requirement;
    std::string description;
    std::string dialog;
    std::string dialogComplete;
    int rewardGold = 0;
    int rewardDiamond = 0;
    bool isMainMission = false;
};
Mission parseMission(const TableRow& row);

/// Whether 30 seconds or more have passed since the last draw; a draw stamp ahead of the clock waits until 30 seconds
/// after it, and an unreadable one counts as long ago.
bool drawDue(std::string_view lastDraw, DateTime now);
/// The seed of NPC `npcIndex`'s draw: the index plus ten times the local time as "MMddHHmmss", wrapping in 32 bits.
int drawSeed(int npcIndex, DateTime now);

/// Whether a row may be drawn for this castle level and best level; `shownBefore` answers the non-repeating ones.
bool drawable(const TableRow& row, int castleLevel, int bestLevel, const std::function<bool(int)>& shownBefore);

/// The NPC state after a re-evaluation with this progress: only accepted and done missions move, either way.
NPCState evaluate(NPCState state, int progress, int required);

/// The gold a mission shows and pays: its reward times the double-gold multiplier read now.
int rewardGold(const Mission& mission, int goldMultiplier);

/// Replaces every "{0}" with the requirement's name and every "{1}" with the number.
std::string fillMissionText(std::string text, std::string_view name, int number);

}  // namespace council
}  // namespace tw
