#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud_backend.h"

namespace tw {

/// The copy of the save in the cloud, shared by the editions' account pages: one "gameData" object per user name
/// holds the save as text, eight settings values beside it and the player's invite data; one "gameParam" object
/// switches the invites on.
namespace cloud_save {

inline constexpr std::string_view kGameData = "gameData";
inline constexpr std::string_view kGameParam = "gameParam";
inline constexpr int kDefaultInviteGems = 500;

/// The settings values copied beside the save, in the order in which they are written.
inline constexpr std::array<std::string_view, 8> kSettingsFields = {
    "firstTimePass100", "firstTimePass500", "tut_reborn",          "tut_ending",
    "JobsLockState",    "ForgeLockState",   "mainMissionProgress", "tut_reborn_enter_congress"};

/// Which fields an edition writes.
enum class FieldSet { Full, GameCenter };

/// What an upload sends, taken on the main thread when it starts.
struct Snapshot {
    std::string saveText;
    std::array<int, kSettingsFields.size()> settings{};
    int onlineTime = 0;
    int gem = 0;
    std::string version;
};

Snapshot takeSnapshot();

/// The Android edition's user name: the game-services id, with "yew_" in front unless it holds "yew_" already.
std::string androidUserName(std::string_view playerId);

/// Sets the edition's fields on the object.
void fill(CloudObject& object, const std::string& userName, const Snapshot& snapshot, FieldSet fields);

/// Finds the user's object and stores the snapshot over it, or in a new one. `done` hears whether it was stored
/// where a download finds it: the user's objects are asked for once more, and an upload that is not the one a
/// download would take has failed. An empty save text fails at once, before any request: it would wipe the cloud copy.
void uploadOrCreate(const std::string& userName, Snapshot snapshot, FieldSet fields, std::function<void(bool)> done);

/// Asks for the user's objects; `done` gets the newest one (`newest`), or none, and whether the request worked.
void findByUser(const std::string& userName, std::function<void(bool ok, std::optional<CloudObject>)> done);

/// The object that stands for the user when there are several (two first uploads at once, or an object that the
/// service could not store in place): the one saved last. An update time that does not read counts as the earliest;
/// of objects saved in the same second, the one listed later, which was made later. Null for none.
const CloudObject* newest(const std::vector<CloudObject>& objects);

/// Dotted decimal numbers, such as "1.0.12".
bool isVersionText(std::string_view text);

/// The eight values beside the save, or none when one is missing.
std::optional<std::array<int, kSettingsFields.size()>> settingsOf(const CloudObject& object);
/// Writes them into the settings record.
void applySettings(const std::array<int, kSettingsFields.size()>& values);

/// The last step of applying a download, after its save: the records in memory still hold the old state, so nothing
/// more is written this run, stored or not, and the box that says which ends the run.
void sealAndEndRun();

}  // namespace cloud_save
}  // namespace tw
