#pragma once

#include <string>
#include <string_view>

#include "core/enums.h"
#include "core/number.h"

namespace tw {

struct GDESettingData;

namespace field {

/// Entries a day into either dungeon, unless the scene sets another value.
inline constexpr int kEnterSumTime = 3;

/// What sets one special dungeon apart: its run kind, the power figure it shows, its gate and where the save keeps its
/// day.
struct HouseKind {
    std::string_view tag;
    GameType gameType;
    int reqPower;
    int lockIndex;
};

inline constexpr HouseKind kHut{"HUT", GameType::Hut, 50000, 3};
inline constexpr HouseKind kMountain{"MOUNTAIN", GameType::Mountain, 2000000, 7};

/// The dungeon of a tag, or none.
const HouseKind* houseByTag(std::string_view tag);
/// The dungeon of a run kind, or none for a normal run.
const HouseKind* houseByGameType(GameType type);

/// Entries used today; 0 for an unknown tag.
int entriesToday(const GDESettingData& settings, std::string_view tag);
/// Starts a new day of entries when the stored day differs from `today` (either way). Answers whether it did.
bool resetEntriesIfNewDay(GDESettingData& settings, std::string_view tag, const std::string& today);

/// Why a run may not start.
enum class Refusal { None, NoEntriesLeft, BagFull, EmptyTeam };

/// The checks of a run, in their order: the Mountain wants ten free potion places, every run a knight in the team.
/// The entries left are the caller's test.
Refusal runRefusal(std::string_view tag);
/// The toast key of a refusal.
std::string_view refusalKey(Refusal refusal);

/// Starts a run of the dungeon from level 1 when both checks pass, and counts the entry; the run kind is set only
/// then, so a refused tap leaves every best-level reader on the normal run. Toasts a refusal. Answers whether the
/// battle is loading.
bool enterGame(std::string_view tag);
/// The result panel's replay of a dungeon run: a new entry while the day has some left, else a toast.
bool replayHouseRun(GameType type);

}  // namespace field
}  // namespace tw
