#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "platform/services.h"

namespace tw {

class FileSystem;

/// Small values by key that outlive a run, as a service: one file in the data folder, read on first use and written by
/// `Save`. Without a data folder they live in memory only. The file may be written from a thread beside the game's,
/// which the values are shared with.
class PlayerPrefs {
public:
    /// Where `Save` writes, looked up on the game's thread for a write on another: the file is empty without a data
    /// folder.
    struct Disk {
        std::shared_ptr<FileSystem> files;
        std::filesystem::path file;
    };

    static constexpr std::string_view kFileName = "preferences.json";
    /// No file of preferences that the game writes comes near this: the save's copy in them is three times the save,
    /// about a megabyte late in a game. A larger file would cost twenty times its size to read, and is set aside
    /// unread.
    static constexpr std::size_t kLargestFile = std::size_t(16) << 20;

    int GetInt(std::string_view key, int fallback = 0);
    float GetFloat(std::string_view key, float fallback = 0);
    std::string GetString(std::string_view key, std::string fallback = {});
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// How many times `DeleteAll` has run: a value taken before a wipe is not to come back after it.
    long wipes();
    /// Sets a text unless the values were wiped since `wipes` was read, and answers whether it did.
    bool SetStringUnlessWiped(long wipes, std::string_view key, std::string value);

    /// Writes the file now. Throws `std::system_error` when it cannot, and the file keeps what it had. A text's bytes
    /// that are not UTF-8 are written, and so read back, as U+FFFD.
    void Save();
    void Save(const Disk& disk);
    /// Moves the file aside, so that what it holds is read no more; the values stay, and go into the next file that
    /// `Save` writes. Throws `std::system_error` when it cannot.
    void MoveFileAside();
    void MoveFileAside(const Disk& disk);
    /// Reads the file if it was not read yet, and says where it is written. On the game's thread.
    Disk disk();
    /// Whether the file was there and could not be read, so that the values held are not what it holds; false again
    /// once they are written.
    bool Unreadable();
    /// Reads the file again when it could not be read before, in place of the values held; nothing otherwise.
    void ReadAgainIfUnreadable();
    /// Whether the file on the disk may hold the key: it did when it was last read or written, or what it holds is not
    /// known (it could be neither read nor moved aside).
    bool FileMayHold(std::string_view key);

private:
    using Value = std::variant<int, float, std::string>;

    void open();
    void setAsideDamaged(const std::filesystem::path& path, std::string_view why);
    void moveAside(const Disk& disk);
    std::filesystem::path file() const;

    /// Holds the values and the flags below while they are read or changed.
    std::recursive_mutex _mutex;
    /// Held through a whole write of the file, so that two writes land in the order in which they took the values.
    std::mutex _writing;
    bool _opened = false;
    long _wipes = 0;
    /// The file could be neither read nor moved aside: it is not written over until it can be moved.
    bool _held = false;
    bool _unreadable = false;
    std::map<std::string, Value, std::less<>> _values;
    /// The keys of the file on the disk, as last read or written; none while that is not known.
    std::optional<std::set<std::string, std::less<>>> _inFile = std::set<std::string, std::less<>>();
};

}  // namespace tw
