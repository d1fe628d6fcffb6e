#include "state/record_store.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <map>
#include <set>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/constants.h"
#include "engine/resources/resources.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/file_system.h"
#include "platform/launch_options.h"
#include "platform/log.h"
#include "platform/open_files.h"
#include "platform/preferences.h"
#include "platform/services.h"
#include "state/defaults.h"
#include "state/records/player.h"
#include "state/save_format.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLoadError = "Error loading modified data, see the following exception for details.";
constexpr const char* kSaveError = "Error saving modified data, see the following exception for details.";

/// Where older installs kept the save, looked at in this order when there is no save file. The last repeats the first.
constexpr std::array<std::string_view, 11> kOldInstallFolders = {
    "storage/emulated/0/Android/data/",
    "Android/data/",
    "data/data/",
    "storage/sdcard0/Android/data/",
    "storage/sdcard1/Android/data/",
    "mnt/sdcard/Android/data/",
    "data/user/0/",
    "data/user/1/",
    "data/user/11/",
    "mnt/expand/<uuid>/user/0/",
    "storage/emulated/0/Android/data/",
};

/// The item of the player's record: a copy without it holds no kingdom, and would start a new one that the next save
/// writes over the sound copies.
constexpr std::string_view kPlayerItem = "playerData";
/// The roster holds 50 knights. A few may come past a full roster (a bought knight), but no play comes near ten
/// rosters: a copy that lists more is no save of a game, and building them all would cost seconds and gigabytes.
constexpr int kMostKnightsOfAPlay = 10 * BXConstants::emberhallHeroesNumPerPage;
/// A knight's five slot records are keyed by its index, 1 to 199, or 0 past them. Every hire adds its five to the list
/// of slots, even at an index used before, and the start's migration adds each knight's five once more: the list may
/// name a key many times, but it names no more keys than these.
constexpr int kKnightIndexes = 200;
constexpr int kSlotsOfAKnight = 5;
/// The named knights' ids, 10000001 to 10000007, are the highest of any knight.
constexpr int kHighestKnightId = 10'000'007;
/// Levels, and the counts that follow from them, stay below the game's bound on chapters and levels, so that the
/// pages and blocks worked out from them stay within an int.
constexpr int kMostLevel = BXConstants::chapterMaxNum;
constexpr int kLevelsPerKingdomLevel = 20;
/// Gems go below 0 only by a spend of more than there are; adding a day's gains to any held count stays within an int.
constexpr int kMostGems = BXConstants::chapterMaxNum;
/// The battle's boost lasts ten minutes from when it is bought, and its last frame may take it a little below 0.
constexpr float kLongestBoost = 600;
constexpr float kBoostOverrun = 0.25f;
/// Beside each file of the save, the sums of what it may hold, one a line: the latest first, then the one that the
/// file held before, for a write that was stopped before its rename.
constexpr std::string_view kSumSuffix = ".sum";
constexpr std::size_t kSumsKept = 4;
/// Beside the save file, the moment at which the save was last cleared: the copies set aside before it belong to the
/// kingdom that was given up, and are never taken back for the one begun after it.
constexpr std::string_view kClearedSuffix = ".cleared";

/// How often a file that is there but cannot be read is tried: a read may fail for a moment (a failing card, a busy
/// disk), and a file that cannot be read is no proof that the kingdom is gone.
constexpr int kReadAttempts = 3;

class Writer;

struct Store {
    Store();
    ~Store();

    SavedLayer masterData;
    SavedLayer modifiedData;
    std::string masterDataPath;
    fs::path oldInstallRoot = "/";
    bool loaded = false;
    /// The save is there and could not be read: nothing is written until it is, or a new kingdom is begun.
    bool startFailed = false;
    bool canSaveFile = true;
    bool sealed = false;
    /// Files that could be neither read nor moved aside at the start. Nothing is written over them: a write tries to
    /// move them aside first, and fails while it cannot.
    std::set<fs::path> held;
    /// The failure of the saves since the last good one is yet to be told; told, it waits for the next good save, or
    /// for a failure that keeps less.
    bool failureToTell = false;
    bool failureTold = false;
    /// For each file of the save written or read in this run, the sums that it may hold on the disk.
    std::map<fs::path, std::vector<std::string>> sums;
    /// The last failed save wrote the file, and withdrew the older preference copy that would have won over it.
    GDEDataManager::FailedSave lastFailure;
    bool toldSavedWithoutCopy = false;
    /// The save file holds the last download, and the save after it wrote its preference copy as well.
    bool downloadInFile = false;
    bool savedSinceDownload = false;
    /// Writes the saves and backups beside the game's thread, one after another; last, so that it ends first, once
    /// everything queued is written.
    std::unique_ptr<Writer> writer;
};

/// What the helpers below work on: on the game's thread its store and disk; on the writer's, those of the write in
/// hand, since the game's services are not looked up from another thread.
thread_local Store* writersStore = nullptr;
thread_local FileSystem* writersFiles = nullptr;

Store& store() {
    return writersStore ? *writersStore : service<Store>();
}

FileSystem& files() {
    return writersFiles ? *writersFiles : service<FileSystem>();
}

template <class Map>
auto* findIn(Map& map, std::string_view key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

const SavedValue* storedValue(std::string_view key, std::string_view field) {
    const SavedItem* item = GDEDataManager::GetStored(key);
    return item ? findIn(*item, field) : nullptr;
}

template <class T>
T storedOr(std::string_view key, std::string_view field, T fallback) {
    const SavedValue* value = storedValue(key, field);
    return value ? convertValue<T>(*value).value_or(fallback) : fallback;
}

template <class T>
SharedList<T> storedListOr(std::string_view key, std::string_view field, SharedList<T> fallback) {
    const SavedValue* value = storedValue(key, field);
    if (!value) return fallback;
    const auto* list = std::get_if<SharedList<T>>(value);
    return list ? *list : nullptr;
}

template <class T>
void storeList(std::string_view key, std::string_view field, SharedList<T> list) {
    GDEDataManager::SaveValue(key, field, list ? std::move(list) : std::make_shared<SavedList<T>>());
}

fs::path inDataFolder(std::string_view name) {
    const fs::path& folder = service<LaunchOptions>().dataDir;
    return folder.empty() ? fs::path() : folder / name;
}

enum class Place { Ours, OlderInstall };

/// Whether a copy is to be read: one that is there, or one that cannot be looked at, which may well be there. An older
/// install's folder that is closed to the game (another user's, on a shared device) holds nothing for it.
bool worthReading(const fs::path& file, Place place) {
    try {
        return files().exists(file);
    } catch (const std::system_error& error) {
        const std::error_code code = error.code();
        if (place == Place::OlderInstall &&
            (code == std::errc::permission_denied || code == std::errc::operation_not_permitted)) {
            return false;
        }
        logWarning("{} cannot be looked at, and is read as if it were there: {}", file.string(), error.what());
        return true;
    }
}

/// Where the save file is looked for: in the data folder, then where older installs left it. Nowhere without a data
/// folder.
std::vector<std::pair<fs::path, Place>> placesOfTheSaveFile() {
    const fs::path saveFile = inDataFolder(GDEDataManager::kSaveFile);
    if (saveFile.empty()) return {};
    std::vector<std::pair<fs::path, Place>> places = {{saveFile, Place::Ours}};
    for (const std::string_view folder : kOldInstallFolders) {
        places.emplace_back(
            store().oldInstallRoot / folder / service<Device>().packageId / "files" / GDEDataManager::kSaveFile,
            Place::OlderInstall);
    }
    return places;
}

/// The file's bytes, or nothing when there is none. A read that fails is tried again; the last failure is thrown, and
/// a file larger than `largest` throws `FileTooLarge` unread.
std::optional<std::string> readPatiently(const fs::path& file,
                                         std::size_t largest = std::numeric_limits<std::size_t>::max()) {
    for (int attempt = 1;; ++attempt) {
        try {
            return askAgainWhileTheLimitRefuses([&] { return files().read(file, largest); });
        } catch (const std::system_error& error) {
            // Asked for again already, for as long as the limit is worth waiting on.
            if (attempt == kReadAttempts || isOpenFilesLimit(error.code())) throw;
            logWarning("{} cannot be read, and is tried again: {}", file.string(), error.what());
        }
    }
}

SavedLayer layerIn(std::string_view bytes) {
    std::optional<SavedLayer> layer = deserializeLayer(bytes);
    if (!layer) throw SaveFormatError("the save holds no map of items");
    return std::move(*layer);
}

/// The sum of a copy's bytes: 64 bits of FNV-1a, as 16 digits. Each step is one to one in the state, so a change to
/// any one byte always changes it.
std::string sumOf(std::string_view bytes) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const char byte : bytes) {
        hash ^= static_cast<std::uint8_t>(byte);
        hash *= 0x100000001B3ull;
    }
    return fmt::format("{:016x}", hash);
}

fs::path sumFileFor(const fs::path& file) {
    fs::path sums = file;
    sums += kSumSuffix;
    return sums;
}

std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        if (end > from) lines.emplace_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

/// The sums kept beside a file; none for a file written before sums were kept, or by an older install.
std::vector<std::string> sumsBeside(const fs::path& file) {
    const std::optional<std::string> text = readPatiently(sumFileFor(file));
    return text ? linesOf(*text) : std::vector<std::string>();
}

/// Whether the layer holds a kingdom that the game can play: the player's record, and no more knights than a play
/// can own.
void checkKingdom(const SavedLayer& layer) {
    const SavedItem* player = findIn(layer, kPlayerItem);
    const SavedValue* schema = player ? findIn(*player, kSchemaField) : nullptr;
    const SavedText* schemaName = schema ? std::get_if<SavedText>(schema) : nullptr;
    if (!schemaName || *schemaName != GDEPlayerData::kSchema) throw SaveFormatError("the save holds no player");
    const auto listed = [player](std::string_view field) -> const SavedList<std::string>* {
        const SavedValue* value = findIn(*player, field);
        const auto* keys = value ? std::get_if<SharedList<std::string>>(value) : nullptr;
        return keys && *keys ? keys->get() : nullptr;
    };
    const auto distinct = [](const SavedList<std::string>* keys) {
        if (!keys) return std::size_t(0);
        std::vector<std::string_view> sorted(keys->begin(), keys->end());
        std::ranges::sort(sorted);
        return static_cast<std::size_t>(std::ranges::distance(sorted.begin(), std::ranges::unique(sorted).begin()));
    };
    const SavedList<std::string>* knights = listed("heroesOwned");
    if ((knights && knights->size() > std::size_t(kMostKnightsOfAPlay)) ||
        distinct(listed("equipments")) > std::size_t(kKnightIndexes * kSlotsOfAKnight)) {
        throw SaveFormatError("the save holds more knights than any play can own");
    }
}

/// Whether a field holds a big number as the game writes it: decimal digits, or nothing for none.
bool isNumberText(const SavedValue& value) {
    const auto* text = std::get_if<SavedText>(&value);
    return text && text->str().find_first_not_of("0123456789") == std::string::npos;
}

/// Whether the values that the game cannot hold to a range are ones that its rules write: big numbers as digits, and
/// knights of the ids that knights have.
void checkValues(const SavedLayer& layer) {
    for (const auto& [key, item] : layer) {
        for (const auto& [field, value] : item) {
            if (field.starts_with("n_") && !isNumberText(value)) {
                throw SaveFormatError(fmt::format("{}.{} is no number", key, field));
            }
        }
    }
    const SavedValue* knights = findIn(*findIn(layer, kPlayerItem), "heroesOwned");
    const auto* keys = knights ? std::get_if<SharedList<std::string>>(knights) : nullptr;
    if (!keys || !*keys) return;
    for (const std::string& key : **keys) {
        const SavedItem* knight = findIn(layer, key);
        const SavedValue* id = knight ? findIn(*knight, "id") : nullptr;
        if (!id) continue;
        const std::optional<int> number =
            std::holds_alternative<int>(*id) ? std::optional(std::get<int>(*id)) : std::nullopt;
        if (!number || *number < 1 || *number > kHighestKnightId) {
            throw SaveFormatError(fmt::format("the knight {} has no id that a knight has", key));
        }
    }
}

/// Holds the player's counts to what the rules can reach: a level, a kingdom level or gems past them, or stored as
/// another kind of number, would break the arithmetic that follows from them.
void holdToRanges(SavedLayer& layer) {
    SavedItem& player = layer.find(kPlayerItem)->second;
    const auto holdInt = [&player](std::string_view field, int least, int most) {
        SavedValue* value = findIn(player, field);
        if (!value) return;
        double number = 0;
        if (const int* whole = std::get_if<int>(value))
            number = *whole;
        else if (const bool* flag = std::get_if<bool>(value))
            number = *flag;
        else if (const float* real = std::get_if<float>(value))
            number = std::isnan(*real) ? 0 : std::nearbyint(*real);
        else
            return;
        *value = static_cast<int>(std::clamp<double>(number, least, most));
    };
    for (const std::string_view level :
         {"maxPassLevel", "SumMaxPassLevel", "newBestLevel", "lastPassLevel", "maxHutPassLevel", "maxMountainPassLv"}) {
        holdInt(level, 0, kMostLevel);
    }
    holdInt("kingdomLv", 0, kMostLevel / kLevelsPerKingdomLevel);
    holdInt("gem", -kMostGems, kMostGems);
    if (SavedValue* boost = findIn(player, "speedBattleTime")) {
        if (float* left = std::get_if<float>(boost))
            *left = std::isnan(*left) ? 0 : std::clamp(*left, -kBoostOverrun, kLongestBoost);
    }
}

/// The layer of a copy that is known sound: what was written, when its sums say what that was, and a kingdom. A copy
/// without sums, from before they were kept or from a download, needs only to read as a kingdom.
SavedLayer soundLayerIn(std::string_view bytes, const std::vector<std::string>& sums) {
    if (!sums.empty() && std::ranges::find(sums, sumOf(bytes)) == sums.end()) {
        throw SaveFormatError("the copy is not what was written: it disagrees with its sum");
    }
    SavedLayer layer = layerIn(bytes);
    checkKingdom(layer);
    checkValues(layer);
    holdToRanges(layer);
    return layer;
}

/// The sums kept beside a file, or none when they cannot be read: such sums prove nothing against the file, which
/// still has to read as a kingdom.
std::vector<std::string> knownSumsOf(const fs::path& file) {
    try {
        return sumsBeside(file);
    } catch (const std::system_error& error) {
        logWarning("the sums of {} cannot be read: {}", file.string(), error.what());
        return {};
    }
}

/// Reads a file of the save and its sums, and answers the layer once it is known sound.
std::optional<SavedLayer> soundFile(const fs::path& file) {
    const std::optional<std::string> bytes = readPatiently(file);
    if (!bytes) return std::nullopt;
    SavedLayer layer = soundLayerIn(*bytes, knownSumsOf(file));
    store().sums[file] = {sumOf(*bytes)};
    return layer;
}

/// Replaces a file of the save, and its sums so that at every moment the file holds one of them: while a sum file is
/// there, the new sum joins it before the file is replaced; without one, as before sums were kept, the file goes
/// first and its sum after it.
void replaceSummed(const fs::path& file, std::string_view bytes) {
    FileSystem& disk = files();
    const fs::path sumFile = sumFileFor(file);
    const std::string sum = sumOf(bytes);
    bool sumFileThere = true;
    try {
        sumFileThere = disk.exists(sumFile);
    } catch (const std::system_error& error) {
        // Whether it is there cannot be told: the order that is safe with a sum file is kept.
        logWarning("the sums of {} cannot be looked at: {}", file.string(), error.what());
    }
    if (sumFileThere) {
        const auto known = store().sums.find(file);
        std::vector<std::string> sums = known != store().sums.end() ? known->second : knownSumsOf(file);
        sums.insert(sums.begin(), sum);
        if (sums.size() > kSumsKept) sums.resize(kSumsKept);
        std::string text;
        for (const std::string& line : sums) text += line + "\n";
        disk.replace(sumFile, text);
        // Until the file is in place, it may hold any of them.
        store().sums[file] = sums;
        disk.replace(file, bytes);
        store().sums[file] = {sum};
        return;
    }
    disk.replace(file, bytes);
    store().sums[file] = {sum};
    try {
        disk.replace(sumFile, sum + "\n");
    } catch (const std::exception& error) {
        // The file is written; without its sum it loads as a save from before sums were kept.
        logWarning("the sum of {} cannot be written: {}", file.string(), error.what());
    }
}

/// A copy that did not load is kept for whoever can mend it, and out of the way of the next save. One that cannot be
/// moved is held: no save writes over it.
void setAside(const fs::path& file) {
    // An older install's file is not ours to move, and no save writes there.
    if (file != inDataFolder(GDEDataManager::kSaveFile) && file != inDataFolder(GDEDataManager::kBackupFile)) return;
    try {
        logWarning("the save {} that did not load was moved to {}", file.string(), files().setAside(file).string());
    } catch (const std::exception& error) {
        logWarning("the save {} that did not load cannot be moved, and nothing is written over it: {}", file.string(),
                   error.what());
        store().held.insert(file);
    }
}

/// Makes way for a write of the file: a held one is moved aside now, or the write fails.
void clearTheWay(const fs::path& file) {
    if (!store().held.contains(file)) return;
    if (files().exists(file)) {
        logWarning("the save {} that did not load was moved to {}", file.string(), files().setAside(file).string());
    }
    store().held.erase(file);
}

void setAsidePreferenceCopy(std::string text) {
    PlayerPrefs& prefs = service<PlayerPrefs>();
    try {
        const fs::path file = inDataFolder(GDEDataManager::kPreferenceKey);
        if (!file.empty()) {
            logWarning("the damaged preference copy of the save was moved to {}",
                       files().writeAside(file, text).string());
        }
        prefs.DeleteKey(GDEDataManager::kPreferenceKey);
        prefs.DeleteKey(GDEDataManager::kPreferenceSumKey);
        prefs.Save();
    } catch (const std::exception& error) {
        logWarning("the damaged preference copy of the save cannot be moved: {}", error.what());
    }
}

fs::path clearedMarkFile() {
    fs::path mark = inDataFolder(GDEDataManager::kSaveFile);
    if (!mark.empty()) mark += kClearedSuffix;
    return mark;
}

/// When the save was last cleared, or nothing when it never was: the time of the mark's write, taken from the same
/// clock as the times of the copies set aside. Throws `std::system_error` when that cannot be told.
std::optional<fs::file_time_type> lastCleared() {
    const fs::path mark = clearedMarkFile();
    if (mark.empty() || !readPatiently(mark)) return std::nullopt;
    return fs::last_write_time(mark);
}

/// The newest copy set aside that loads, for a start at which no other did. Answers whether one did; `unreadable`
/// turns true when one could not be read.
bool recoverSetAside(SavedLayer& layer, bool& unreadable) {
    enum class Form { Preferences, PreferenceCopy, Save };
    struct Candidate {
        fs::path path;
        fs::file_time_type written;
        Form form;
        fs::path origin;
    };
    // In the order of the copies of a start, which decides between copies written at the same moment.
    const std::pair<std::string_view, Form> sources[] = {
        {PlayerPrefs::kFileName, Form::Preferences},
        {GDEDataManager::kPreferenceKey, Form::PreferenceCopy},
        {GDEDataManager::kSaveFile, Form::Save},
        {GDEDataManager::kBackupFile, Form::Save},
    };
    std::optional<fs::file_time_type> cleared;
    try {
        cleared = lastCleared();
    } catch (const std::system_error& error) {
        logWarning("when the save was last cleared cannot be read: {}", error.what());
        unreadable = true;
        return false;
    }
    std::vector<Candidate> candidates;
    for (const auto& [name, form] : sources) {
        const fs::path file = inDataFolder(name);
        if (file.empty()) return false;
        try {
            for (FileSystem::SetAsideCopy& copy : files().setAsideCopies(file)) {
                if (cleared && copy.written < *cleared) continue;
                candidates.push_back({std::move(copy.path), copy.written, form, file});
            }
        } catch (const std::system_error& error) {
            logWarning("the copies set aside cannot be looked for: {}", error.what());
            unreadable = true;
        }
    }
    std::ranges::stable_sort(candidates, std::ranges::greater(), &Candidate::written);
    for (const Candidate& candidate : candidates) {
        try {
            // What was the preferences is held to their bound here too: one set aside for its size stays unread.
            const std::optional<std::string> bytes =
                readPatiently(candidate.path, candidate.form == Form::Save ? std::numeric_limits<std::size_t>::max()
                                                                           : PlayerPrefs::kLargestFile);
            if (!bytes) continue;
            std::string save = *bytes;
            // The sums of what the copy held when it was written, where they are known: a copy set aside because it
            // could not be read may be sound, one set aside because it was damaged is not.
            std::vector<std::string> sums;
            if (candidate.form == Form::Preferences) {
                const nlohmann::json root = nlohmann::json::parse(*bytes);
                const auto copy = root.find(GDEDataManager::kPreferenceKey);
                if (copy == root.end() || !copy->is_string()) continue;
                save = GDEDataManager::HexStringToBytes(copy->get<std::string>());
                const auto sum = root.find(GDEDataManager::kPreferenceSumKey);
                if (sum != root.end() && sum->is_string() && !sum->get<std::string>().empty()) {
                    sums.push_back(sum->get<std::string>());
                }
            } else if (candidate.form == Form::PreferenceCopy) {
                save = GDEDataManager::HexStringToBytes(*bytes);
            } else {
                sums = knownSumsOf(candidate.origin);
            }
            SavedLayer found = soundLayerIn(save, sums);
            if (found.empty()) continue;
            layer = std::move(found);
            logWarning("no copy of the save loaded, and the one set aside in {} did", candidate.path.string());
            return true;
        } catch (const NotAFile&) {
            // No copy that the game set aside.
        } catch (const std::system_error& error) {
            // The kingdom may be in it, newer than any copy behind it: none of those is taken for it.
            logWarning("{} {}", kLoadError, error.what());
            unreadable = true;
            return false;
        } catch (const std::exception&) {
            // Damaged as it was when it went aside.
        }
    }
    return false;
}

/// The best copy of the save: the preference copy, the save file, then the backup; when none of them loads, the newest
/// copy set aside that does. A copy that does not load passes the turn to the next. Answers true when no copy loaded
/// and one could not be read: the kingdom may be in it.
bool loadModData() {
    SavedLayer& layer = store().modifiedData;
    PlayerPrefs& prefs = service<PlayerPrefs>();
    prefs.ReadAgainIfUnreadable();
    bool unreadable = prefs.Unreadable();
    const std::string copy = prefs.GetString(GDEDataManager::kPreferenceKey);
    if (!copy.empty()) {
        try {
            const std::string sum = service<PlayerPrefs>().GetString(GDEDataManager::kPreferenceSumKey);
            layer = soundLayerIn(GDEDataManager::HexStringToBytes(copy),
                                 sum.empty() ? std::vector<std::string>() : std::vector{sum});
            logInfo("the save was loaded from the preferences");
            return false;
        } catch (const std::exception& error) {
            logWarning("{} {}", kLoadError, error.what());
            setAsidePreferenceCopy(copy);
        }
    }

    layer.clear();
    bool loaded = false;
    // The first place that has the file; one that could not be looked at and turns out empty passes the turn on.
    for (const auto& [file, place] : placesOfTheSaveFile()) {
        if (!worthReading(file, place)) continue;
        logInfo("the save file is {}", file.string());
        try {
            std::optional<SavedLayer> read = soundFile(file);
            if (!read) continue;
            layer = std::move(*read);
            loaded = true;
        } catch (const NotAFile& error) {
            // A link or a device where the file was: no copy to keep, and the file may come back under its name.
            logWarning("{} {}", kLoadError, error.what());
            unreadable = true;
        } catch (const std::exception& error) {
            logWarning("{} {}", kLoadError, error.what());
            // Refused for the limit on open files, it is sound as far as anyone knows: where it is, and before any
            // older copy.
            if (isOpenFilesLimit(error)) return true;
            // Damaged or unreadable, the file may be all that is left of the kingdom: it goes aside, never under the
            // next save.
            if (dynamic_cast<const std::system_error*>(&error)) unreadable = true;
            setAside(file);
        }
        break;
    }
    if (loaded && !layer.empty()) return false;

    const fs::path backup = inDataFolder(GDEDataManager::kBackupFile);
    try {
        std::optional<SavedLayer> read = backup.empty() ? std::nullopt : soundFile(backup);
        layer = read ? std::move(*read) : SavedLayer();
        if (read) logInfo("the save was loaded from its backup");
    } catch (const NotAFile& error) {
        logWarning("{} {}", kLoadError, error.what());
        unreadable = true;
    } catch (const std::exception& error) {
        logWarning("{} {}", kLoadError, error.what());
        if (isOpenFilesLimit(error)) return true;
        if (dynamic_cast<const std::system_error*>(&error)) unreadable = true;
        setAside(backup);
    }
    if (!layer.empty() || recoverSetAside(layer, unreadable)) return false;
    return unreadable;
}

/// Whether a failure is the folder's refusal to be written, which no freed space mends.
bool closedToWriting(const std::exception& error) {
    const auto* failure = dynamic_cast<const std::system_error*>(&error);
    if (!failure) return false;
    const std::error_code code = failure->code();
    return code == std::errc::read_only_file_system || code == std::errc::permission_denied ||
           code == std::errc::operation_not_permitted;
}

/// Whether a failure is the system's limit on a file's size.
bool tooLarge(const std::exception& error) {
    const auto* failure = dynamic_cast<const std::system_error*>(&error);
    return failure && failure->code() == std::errc::file_too_large;
}

/// The preference copy could not be written, and the older one on the disk was withdrawn: the save file holds the save.
struct SavedWithoutCopyError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Writes the preference copy, after the save file. A copy that cannot be written would be older than the file and
/// win over it at the next start, so the one on the disk is withdrawn: the preferences are written without it, a much
/// smaller file, or else moved aside whole. In memory the new copy stays, for the next write of the preferences.
/// Throws when the new copy is not on the disk: `SavedWithoutCopyError` when the old one was withdrawn.
void storePreferenceCopy(PlayerPrefs& prefs, const PlayerPrefs::Disk& disk, std::string text, const std::string& sum,
                         long wipes) {
    // Preferences wiped since the save was asked for give up the kingdom it holds: its copy is not brought back.
    if (!prefs.SetStringUnlessWiped(wipes, GDEDataManager::kPreferenceKey, text) ||
        !prefs.SetStringUnlessWiped(wipes, GDEDataManager::kPreferenceSumKey, sum)) {
        return prefs.Save(disk);
    }
    try {
        prefs.Save(disk);
    } catch (const std::exception& error) {
        prefs.DeleteKey(GDEDataManager::kPreferenceKey);
        prefs.DeleteKey(GDEDataManager::kPreferenceSumKey);
        bool withdrawn = true;
        try {
            prefs.Save(disk);
        } catch (const std::exception&) {
            try {
                prefs.MoveFileAside(disk);
            } catch (const std::exception& moveError) {
                logWarning("the preference copy of the save is older than the save file and cannot be withdrawn: {}",
                           moveError.what());
                withdrawn = false;
            }
        }
        prefs.SetStringUnlessWiped(wipes, GDEDataManager::kPreferenceKey, std::move(text)) &&
            prefs.SetStringUnlessWiped(wipes, GDEDataManager::kPreferenceSumKey, sum);
        if (withdrawn) throw SavedWithoutCopyError(error.what());
        throw;
    }
}

/// One write handed to the writer: the save file and its copy in the preferences, or a backup. What it writes with is
/// taken on the game's thread and kept alive until it is written.
struct Write {
    enum class Kind { Save, Backup };
    Kind kind;
    /// None for a save without a data folder, which writes only the preference copy.
    fs::path file;
    std::string bytes;
    std::shared_ptr<FileSystem> files;
    std::shared_ptr<PlayerPrefs> prefs;
    PlayerPrefs::Disk prefsDisk;
    /// The preferences' wipes when the save was asked for.
    long prefsWipes = 0;
    std::shared_ptr<Log> log;
};

/// How a save went, for the game's thread to tell the player.
struct Outcome {
    bool saved;
    bool withoutCopy;
    /// The folder refused to be written, which no freed space mends.
    bool closed;
    /// The system's limit on a file's size refused the write.
    bool tooLarge;
    /// The system's limit on open files refused it a file.
    bool tooManyFiles;
};

/// The writes of the save, on a thread of their own, in the order they were queued. None is dropped for a newer one,
/// which may fail where it would have gone through. `canSaveFile` is the writer's while it writes, and the game's
/// thread reads it only once the writer has finished (`finish`).
class Writer {
public:
    explicit Writer(Store& store) : _store(store) {}

    /// Writes whatever is still queued: the game does not end before its last save is on the disk.
    ~Writer() {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _changed.notify_all();
        if (_thread.joinable()) _thread.join();
    }

    void queue(Write write) {
        {
            std::unique_lock lock(_mutex);
            if (!_thread.joinable()) {
                try {
                    _thread = std::thread([this] { run(); });
                } catch (const std::system_error& error) {
                    // No thread to be had (too little memory or address space): the write is made here, whole.
                    lock.unlock();
                    logWarning("the save is written on the game's thread: {}", error.what());
                    const std::optional<Outcome> outcome = perform(write);
                    lock.lock();
                    if (outcome) _outcomes.push_back(*outcome);
                    return;
                }
            }
            _queue.push_back(std::move(write));
        }
        _changed.notify_all();
    }

    /// Waits until everything queued is written.
    void finish() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _queue.empty() && !_busy; });
    }

    /// The outcomes of the saves written since the last call, oldest first.
    std::vector<Outcome> takeOutcomes() {
        const std::lock_guard lock(_mutex);
        return std::exchange(_outcomes, {});
    }

private:
    void run() {
        for (;;) {
            std::unique_lock lock(_mutex);
            _changed.wait(lock, [this] { return !_queue.empty() || _stopping; });
            if (_queue.empty()) return;
            Write write = std::move(_queue.front());
            _queue.pop_front();
            _busy = true;
            lock.unlock();
            const std::optional<Outcome> outcome = perform(write);
            lock.lock();
            if (outcome) _outcomes.push_back(*outcome);
            _busy = false;
            lock.unlock();
            _changed.notify_all();
        }
    }

    std::optional<Outcome> perform(const Write& write) {
        writersStore = &_store;
        writersFiles = write.files.get();
        logOnThisThreadTo(write.log.get());
        std::optional<Outcome> outcome;
        if (write.kind == Write::Kind::Save) {
            outcome = performSave(write);
        } else {
            performBackup(write);
        }
        logOnThisThreadTo(nullptr);
        writersFiles = nullptr;
        writersStore = nullptr;
        return outcome;
    }

    Outcome performSave(const Write& write) {
        try {
            if (!write.file.empty()) {
                clearTheWay(write.file);
                replaceSummed(write.file, write.bytes);
            }
            storePreferenceCopy(*write.prefs, write.prefsDisk, bytesToHexText(write.bytes), sumOf(write.bytes),
                                write.prefsWipes);
            _store.canSaveFile = true;
            return {.saved = true, .withoutCopy = false, .closed = false, .tooLarge = false, .tooManyFiles = false};
        } catch (const std::exception& error) {
            _store.canSaveFile = false;
            logWarning("{} {}", kSaveError, error.what());
            return {.saved = false,
                    .withoutCopy = dynamic_cast<const SavedWithoutCopyError*>(&error) != nullptr,
                    .closed = closedToWriting(error),
                    .tooLarge = tooLarge(error),
                    .tooManyFiles = isOpenFilesLimit(error)};
        }
    }

    /// Only while the last save went through: a backup is never written from a layer whose save failed.
    void performBackup(const Write& write) {
        if (!_store.canSaveFile) return;
        try {
            clearTheWay(write.file);
            replaceSummed(write.file, write.bytes);
        } catch (const std::exception& error) {
            logWarning("{} {}", kSaveError, error.what());
        }
    }

    Store& _store;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Write> _queue;
    bool _busy = false;
    bool _stopping = false;
    std::vector<Outcome> _outcomes;
    std::thread _thread;
};

Writer& writer() {
    Store& held = store();
    if (!held.writer) held.writer = std::make_unique<Writer>(held);
    return *held.writer;
}

/// Counts how a save went, for the player to be told. A good save ends a run of failures; a failure that keeps less
/// than the one told, the save file itself, is told again.
void count(const Outcome& outcome) {
    Store& held = store();
    if (outcome.saved) {
        held.savedSinceDownload = held.downloadInFile;
        held.failureToTell = false;
        held.failureTold = false;
        return;
    }
    held.lastFailure = {.savedWithoutCopy = outcome.withoutCopy,
                        .folderUnwritable = outcome.closed,
                        .overFileSizeLimit = outcome.tooLarge,
                        .overOpenFilesLimit = outcome.tooManyFiles};
    if (!held.failureTold || (held.toldSavedWithoutCopy && !held.lastFailure.savedWithoutCopy))
        held.failureToTell = true;
}

/// Counts the saves written since the last look, without waiting for one still being written.
void takeOutcomes() {
    if (Store& held = store(); held.writer)
        for (const Outcome& outcome : held.writer->takeOutcomes()) count(outcome);
}

/// Waits for every write queued, then takes their outcomes: for what reads the disk or the outcome of a save.
void finishWrites() {
    if (Store& held = store(); held.writer) held.writer->finish();
    takeOutcomes();
}

Write writeOf(Write::Kind kind, fs::path file, std::string bytes) {
    PlayerPrefs& prefs = service<PlayerPrefs>();
    return {.kind = kind,
            .file = std::move(file),
            .bytes = std::move(bytes),
            .files = sharedService<FileSystem>(),
            .prefs = sharedService<PlayerPrefs>(),
            .prefsDisk = kind == Write::Kind::Save ? prefs.disk() : PlayerPrefs::Disk{},
            .prefsWipes = prefs.wipes(),
            .log = sharedService<Log>()};
}

void writeBackup(std::string_view name) {
    if (!store().loaded || store().sealed) return;
    const fs::path file = inDataFolder(name);
    if (file.empty()) return;
    try {
        writer().queue(writeOf(Write::Kind::Backup, file, serializeLayer(store().modifiedData)));
    } catch (const std::exception& error) {
        logWarning("{} {}", kSaveError, error.what());
    }
}

Store::Store() = default;
Store::~Store() = default;

}  // namespace

bool GDEDataManager::Init(std::string_view filePath, bool encrypted) {
    const std::optional<std::string> json = readAsset(fmt::format("Data/{}.json", filePath));
    if (!json) {
        logError("GDEInit: TextAsset is null!");
        return false;
    }
    if (encrypted) {
        logError("the record defaults can only be read as plain text");
        return false;
    }
    store().masterDataPath = filePath;
    return InitFromText(*json);
}

bool GDEDataManager::InitFromText(std::string_view json) {
    // What was written before is on the disk before any of it is read.
    finishWrites();
    try {
        store().masterData = parseDefaults(json);
    } catch (const std::exception& error) {
        logError("the record defaults cannot be read: {}", error.what());
        return false;
    }
    store().startFailed = loadModData();
    store().loaded = !store().startFailed;
    if (store().startFailed) logWarning("the save is there and cannot be read: nothing is saved until it is");
    return true;
}

void GDEDataManager::SetOldInstallRoot(std::filesystem::path root) {
    store().oldInstallRoot = std::move(root);
}

bool GDEDataManager::IsLoaded() {
    return store().loaded;
}

bool GDEDataManager::StartFailed() {
    return store().startFailed;
}

void GDEDataManager::StartAfresh() {
    if (!store().startFailed) return;
    logWarning("a new kingdom is begun over a save that cannot be read");
    store().startFailed = false;
    store().loaded = true;
    // Saved at once, so that the choice holds at the next start even if nothing else is saved before it; with the
    // player's record, without which the copy would hold no kingdom and the one set aside would be taken again.
    RegisterItem(GDEPlayerData::kSchema, kPlayerItem);
    Save();
}

const std::string& GDEDataManager::masterDataPath() {
    return store().masterDataPath;
}

void GDEDataManager::Save() {
    if (!store().loaded || store().sealed) return;
    // Only the bytes are taken here, which is quick; their text, sums and files are written beside the game.
    std::string bytes;
    try {
        bytes = serializeLayer(store().modifiedData);
    } catch (const std::exception& error) {
        finishWrites();
        store().canSaveFile = false;
        count({.saved = false,
               .withoutCopy = false,
               .closed = closedToWriting(error),
               .tooLarge = tooLarge(error),
               .tooManyFiles = isOpenFilesLimit(error)});
        logWarning("{} {}", kSaveError, error.what());
        return;
    }
    writer().queue(writeOf(Write::Kind::Save, inDataFolder(kSaveFile), std::move(bytes)));
}

void GDEDataManager::WaitForWrites() {
    finishWrites();
}

bool GDEDataManager::TakeSaveFailure() {
    takeOutcomes();
    if (!store().failureToTell) return false;
    store().failureToTell = false;
    store().failureTold = true;
    store().toldSavedWithoutCopy = store().lastFailure.savedWithoutCopy;
    return true;
}

bool GDEDataManager::SaveFailureUntold() {
    takeOutcomes();
    return store().failureToTell;
}

GDEDataManager::FailedSave GDEDataManager::LastFailedSave() {
    finishWrites();
    return store().lastFailure;
}

void GDEDataManager::SaveBackup() {
    writeBackup(kBackupFile);
}

void GDEDataManager::SaveDownloadingBackup() {
    // Asked by the player before a download: on the disk before the question that may replace the kingdom.
    writeBackup(kDownloadBackupFile);
    finishWrites();
}

std::string GDEDataManager::GetSavedData() {
    // An upload follows what the saves before it came to.
    finishWrites();
    try {
        return bytesToHexText(serializeLayer(store().modifiedData));
    } catch (const std::exception& error) {
        logWarning("{} {}", kSaveError, error.what());
        return {};
    }
}

bool GDEDataManager::SaveByLeanCloudDData(std::string_view text) {
    // No save of the old state may land after the download.
    finishWrites();
    // Decoded in full before anything changes, so that a bad download cannot cost the save.
    try {
        const std::optional<std::string> bytes = hexPiecesToBytes(text);
        if (!bytes) throw SaveFormatError("the downloaded text is not a save");
        SavedLayer layer = soundLayerIn(*bytes, {});
        if (const fs::path file = inDataFolder(kSaveFile); !file.empty()) {
            clearTheWay(file);
            replaceSummed(file, *bytes);
        }
        store().modifiedData = std::move(layer);
        store().downloadInFile = true;
        store().savedSinceDownload = false;
        return true;
    } catch (const std::exception& error) {
        logWarning("{} {}", kSaveError, error.what());
        return false;
    }
}

std::string GDEDataManager::HexStringToBytes(std::string_view text) {
    return hexTextToBytes(text);
}

bool GDEDataManager::DiskHoldsDownload() {
    finishWrites();
    // A later failed save leaves the file with its old bytes or its new ones, the download either way; an older copy
    // in the preferences would win over it at the next start.
    return store().downloadInFile &&
           (store().savedSinceDownload || !service<PlayerPrefs>().FileMayHold(GDEDataManager::kPreferenceKey));
}

void GDEDataManager::Seal() {
    store().sealed = true;
}

bool GDEDataManager::IsSealed() {
    return store().sealed;
}

bool GDEDataManager::canSaveFile() {
    finishWrites();
    return store().canSaveFile;
}

void GDEDataManager::ClearSaved() {
    // No save of the kingdom given up may land after it is cleared.
    finishWrites();
    service<Analytics>().event("GDEClearSaved", "");
    // Marked before anything goes, so that no start after it can take an older copy set aside for the new kingdom.
    try {
        if (const fs::path mark = clearedMarkFile(); !mark.empty()) files().replace(mark, "cleared\n");
    } catch (const std::exception& error) {
        logWarning("{} {}", kSaveError, error.what());
    }
    for (const std::string_view name : {kSaveFile, kBackupFile}) {
        try {
            if (const fs::path file = inDataFolder(name); !file.empty()) {
                files().remove(file);
                files().remove(sumFileFor(file));
                store().sums.erase(file);
            }
        } catch (const std::exception& error) {
            logWarning("{} {}", kSaveError, error.what());
        }
    }
    store().modifiedData.clear();
}

const SavedItem* GDEDataManager::Get(std::string_view key) {
    return findIn(store().masterData, key);
}

const SavedItem* GDEDataManager::GetStored(std::string_view key) {
    return findIn(store().modifiedData, key);
}

const SavedLayer& GDEDataManager::ModifiedData() {
    return store().modifiedData;
}

void GDEDataManager::RegisterItem(std::string_view schema, std::string_view key) {
    if (!GetStored(key)) SaveValue(key, kSchemaField, std::string(schema));
}

void GDEDataManager::SaveValue(std::string_view key, std::string_view field, SavedValue value) {
    SavedLayer& layer = store().modifiedData;
    SavedItem* item = findIn(layer, key);
    if (!item) item = &layer[std::string(key)];
    if (SavedValue* stored = findIn(*item, field)) {
        *stored = std::move(value);
    } else {
        item->emplace(field, std::move(value));
    }
}

void GDEDataManager::ResetToDefault(std::string_view itemName, std::string_view fieldName) {
    SavedLayer& layer = store().modifiedData;
    if (fieldName.empty()) {
        layer.erase(std::string(itemName));
    } else if (SavedItem* item = findIn(layer, itemName)) {
        item->erase(std::string(fieldName));
    }
}

int GDEDataManager::GetInt(std::string_view key, std::string_view field, int fallback) {
    return storedOr(key, field, fallback);
}

bool GDEDataManager::GetBool(std::string_view key, std::string_view field, bool fallback) {
    return storedOr(key, field, fallback);
}

float GDEDataManager::GetFloat(std::string_view key, std::string_view field, float fallback) {
    return storedOr(key, field, fallback);
}

std::string GDEDataManager::GetString(std::string_view key, std::string_view field, std::string fallback) {
    return storedOr(key, field, std::move(fallback));
}

SharedList<int> GDEDataManager::GetIntList(std::string_view key, std::string_view field, SharedList<int> fallback) {
    return storedListOr(key, field, std::move(fallback));
}

SharedList<bool> GDEDataManager::GetBoolList(std::string_view key, std::string_view field, SharedList<bool> fallback) {
    return storedListOr(key, field, std::move(fallback));
}

SharedList<std::string> GDEDataManager::GetStringList(std::string_view key, std::string_view field,
                                                      SharedList<std::string> fallback) {
    return storedListOr(key, field, std::move(fallback));
}

void GDEDataManager::SetInt(std::string_view key, std::string_view field, int value) {
    SaveValue(key, field, value);
}

void GDEDataManager::SetBool(std::string_view key, std::string_view field, bool value) {
    SaveValue(key, field, value);
}

void GDEDataManager::SetFloat(std::string_view key, std::string_view field, float value) {
    SaveValue(key, field, value);
}

void GDEDataManager::SetString(std::string_view key, std::string_view field, std::string value) {
    SaveValue(key, field, std::move(value));
}

void GDEDataManager::SetIntList(std::string_view key, std::string_view field, SharedList<int> list) {
    storeList(key, field, std::move(list));
}

void GDEDataManager::SetBoolList(std::string_view key, std::string_view field, SharedList<bool> list) {
    storeList(key, field, std::move(list));
}

void GDEDataManager::SetStringList(std::string_view key, std::string_view field, SharedList<std::string> list) {
    storeList(key, field, std::move(list));
}

}  // namespace tw
