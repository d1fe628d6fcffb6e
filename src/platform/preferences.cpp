#include "platform/preferences.h"

#include <nlohmann/json.hpp>

#include "platform/file_system.h"
#include "platform/launch_options.h"
#include "platform/log.h"
#include "platform/open_files.h"

namespace tw {

namespace fs = std::filesystem;

namespace {

/// How often a file that is there is tried before it counts as unreadable: a read may fail for a moment.
constexpr int kReadAttempts = 3;

}  // namespace

fs::path PlayerPrefs::file() const {
    const fs::path& folder = service<LaunchOptions>().dataDir;
    return folder.empty() ? fs::path() : folder / kFileName;
}

void PlayerPrefs::open() {
    if (_opened) return;
    _opened = true;
    const fs::path path = file();
    if (path.empty()) return;
    std::optional<std::string> text;
    for (int attempt = 1; attempt <= kReadAttempts; ++attempt) {
        try {
            text = askAgainWhileTheLimitRefuses([&path] { return service<FileSystem>().read(path, kLargestFile); });
            break;
        } catch (const FileTooLarge& error) {
            // No preferences of the game's, and no reason to read them again: set aside as damaged.
            setAsideDamaged(path, error.what());
            return;
        } catch (const std::exception& error) {
            logWarning("the preferences cannot be read: {}", error.what());
            const bool refused = isOpenFilesLimit(error);
            if (attempt < kReadAttempts && !refused) continue;
            _unreadable = true;
            // A link or a device where the file was is no file to keep: the next write goes in its place.
            if (dynamic_cast<const NotAFile*>(&error)) return;
            // Refused for the limit on open files (asked for again already), they are sound as far as anyone knows:
            // left where they are, and never written over.
            if (refused) {
                _held = true;
                _inFile.reset();
                return;
            }
            // They may hold the save's copy: kept for whoever can mend them, and never written over.
            try {
                logWarning("the preferences were moved to {}", service<FileSystem>().setAside(path).string());
            } catch (const std::exception& moveError) {
                logWarning("the preferences cannot be moved, and are not written over: {}", moveError.what());
                _held = true;
                _inFile.reset();
            }
            return;
        }
    }
    if (!text) return;
    try {
        const nlohmann::json root = nlohmann::json::parse(*text);
        for (const auto& [key, value] : root.items()) {
            _inFile->insert(key);
            if (value.is_number_integer()) {
                _values.emplace(key, value.get<int>());
            } else if (value.is_number()) {
                _values.emplace(key, value.get<float>());
            } else if (value.is_string()) {
                _values.emplace(key, value.get<std::string>());
            }
        }
    } catch (const std::exception& error) {
        _values.clear();
        _inFile->clear();
        setAsideDamaged(path, error.what());
    }
}

void PlayerPrefs::setAsideDamaged(const fs::path& path, std::string_view why) {
    // Kept for whoever can mend it, and never written over.
    try {
        logWarning("the damaged preferences were moved to {}: {}", service<FileSystem>().setAside(path).string(), why);
    } catch (const std::exception& moveError) {
        logWarning("the preferences are damaged and cannot be moved, and are not written over: {}", moveError.what());
        _held = true;
        _inFile.reset();
    }
}

template <class T>
static T valueOr(const std::map<std::string, std::variant<int, float, std::string>, std::less<>>& values,
                 std::string_view key, T fallback) {
    const auto found = values.find(key);
    if (found == values.end()) return fallback;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    const std::lock_guard lock(_mutex);
    open();
    return valueOr(_values, key, fallback);
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    const std::lock_guard lock(_mutex);
    open();
    return valueOr(_values, key, fallback);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string fallback) {
    const std::lock_guard lock(_mutex);
    open();
    return valueOr(_values, key, std::move(fallback));
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    const std::lock_guard lock(_mutex);
    open();
    _values.insert_or_assign(std::string(key), value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    const std::lock_guard lock(_mutex);
    open();
    _values.insert_or_assign(std::string(key), value);
}

void PlayerPrefs::SetString(std::string_view key, std::string value) {
    const std::lock_guard lock(_mutex);
    open();
    _values.insert_or_assign(std::string(key), std::move(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    const std::lock_guard lock(_mutex);
    open();
    return _values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    const std::lock_guard lock(_mutex);
    open();
    if (const auto found = _values.find(key); found != _values.end()) _values.erase(found);
}

void PlayerPrefs::DeleteAll() {
    const std::lock_guard lock(_mutex);
    open();
    _values.clear();
    ++_wipes;
}

long PlayerPrefs::wipes() {
    const std::lock_guard lock(_mutex);
    return _wipes;
}

bool PlayerPrefs::SetStringUnlessWiped(long wipes, std::string_view key, std::string value) {
    const std::lock_guard lock(_mutex);
    if (_wipes != wipes) return false;
    open();
    _values.insert_or_assign(std::string(key), std::move(value));
    return true;
}

bool PlayerPrefs::FileMayHold(std::string_view key) {
    const std::lock_guard lock(_mutex);
    open();
    return !_inFile || _inFile->contains(key);
}

bool PlayerPrefs::Unreadable() {
    const std::lock_guard lock(_mutex);
    open();
    return _unreadable;
}

void PlayerPrefs::ReadAgainIfUnreadable() {
    const std::lock_guard lock(_mutex);
    if (!_unreadable) return;
    _opened = false;
    _unreadable = false;
    _held = false;
    _values.clear();
    _inFile.emplace();
    open();
}

PlayerPrefs::Disk PlayerPrefs::disk() {
    const std::lock_guard lock(_mutex);
    open();
    return {sharedService<FileSystem>(), file()};
}

void PlayerPrefs::MoveFileAside() {
    MoveFileAside(disk());
}

void PlayerPrefs::MoveFileAside(const Disk& disk) {
    const std::lock_guard lock(_mutex);
    moveAside(disk);
}

void PlayerPrefs::moveAside(const Disk& disk) {
    if (disk.file.empty()) return;
    if (disk.files->exists(disk.file)) {
        logWarning("the preferences were moved to {}", disk.files->setAside(disk.file).string());
    }
    _held = false;
    _inFile.emplace();
}

void PlayerPrefs::Save() {
    Save(disk());
}

void PlayerPrefs::Save(const Disk& disk) {
    if (disk.file.empty()) return;
    const std::lock_guard writing(_writing);
    nlohmann::json root = nlohmann::json::object();
    {
        const std::lock_guard lock(_mutex);
        if (_held) moveAside(disk);
        for (const auto& [key, value] : _values) {
            std::visit([&root, &key](const auto& entry) { root[key] = entry; }, value);
        }
    }
    // A text may hold bytes that are not UTF-8 (a pasted name): each becomes U+FFFD rather than costing the file.
    disk.files->replace(disk.file, root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // The file holds the values held then: reading it again could only lose them to a disk that fails.
    const std::lock_guard lock(_mutex);
    _unreadable = false;
    _inFile.emplace();
    for (const auto& entry : root.items()) _inFile->insert(entry.key());
}

}  // namespace tw
