#pragma once

#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace tw {

/// A file larger than its reader takes: no file of that name the game wrote is so large.
struct FileTooLarge : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Something other than a regular file under a file's name: a link, a device, a pipe, a folder. It is there, and cannot
/// be read; it is no copy that the game wrote, and nothing is lost by writing in its place (which never follows it).
struct NotAFile : std::system_error {
    using std::system_error::system_error;
};

/// The game's own files, as a service. A replacement goes through a temporary file of its own, a flush, a rename and a
/// flush of the folder, so that a file holds its old or its new bytes whatever stops the write. Every failure before
/// the rename throws `std::system_error`; a failed close or flush of the folder after it is logged, as the file is
/// written.
///
/// Nothing is followed through a link. The folder of a file is opened once, without following a link in its place,
/// and kept open; a folder below one kept open is opened from it, step by step, for each call. Only a folder opened
/// first, such as the data folder, may be a link at its first opening in a run (the player's own, to a folder on
/// another disk): it is followed then, and never again. Every file is then
/// opened, renamed and removed within its folder's descriptor, so a link or a folder swapped in between two calls
/// leads nothing elsewhere. Only a regular file is read: a link, a device or a pipe under a file's name throws
/// `NotAFile`, as a file that is there and cannot be read.
///
/// Each temporary file has a name of its own, made new beside the file and locked while it is written; the first
/// replacement in a folder removes the temporary files left there by writers that stopped, and only theirs.
///
/// Threads: the calls may be made from any thread, and from several at once on different files; the folders kept open
/// are shared under a lock. Two calls at once on the same file are safe for the disk (each has its own temporary file,
/// and the last rename wins) but which bytes stay is not said. The steps handed to `beforeStep` are not serialised:
/// an override that keeps state must guard it itself if more than one thread writes.
class FileSystem {
public:
    /// The steps of a replacement, in order, then the other calls that touch the disk. A test may fail or stop the
    /// program before any of them. `Close` comes after `Rename`: the temporary file stays locked until it is in place.
    enum class Step {
        Open,
        Write,
        WriteRest,
        Flush,
        Close,
        Rename,
        FlushFolder,
        Read,
        Remove,
        SetAside,
        Stat,
        /// Opening a folder, or the next folder down from one kept open.
        OpenFolder,
        /// Locking a temporary file just made.
        Lock,
        /// Removing the temporary files that stopped writers left in a folder.
        Sweep,
    };

    FileSystem() = default;
    virtual ~FileSystem();
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    /// The whole file, or nothing when there is none. Throws `std::system_error` when it is there and cannot be read.
    std::optional<std::string> read(const std::filesystem::path& file);
    /// The same for a file that may hold no more than `largest` bytes: a larger one throws `FileTooLarge` before any
    /// of it is read.
    std::optional<std::string> read(const std::filesystem::path& file, std::size_t largest);
    /// Whether a file is there. Only "no such file" means that it is not, and a folder is no file: anything else that
    /// cannot be looked at throws `std::system_error` like a file that cannot be read, and a link, a device or a pipe
    /// throws `NotAFile`.
    bool exists(const std::filesystem::path& file);
    /// Writes `bytes` in place of the file, making its folder if need be. On failure the file is as it was.
    void replace(const std::filesystem::path& file, std::string_view bytes);
    /// Writes `bytes` as a new file, making its folder if need be. Answers false, and writes nothing, when the name is
    /// taken; a writer that does so at the same moment makes only one of the two.
    bool create(const std::filesystem::path& file, std::string_view bytes);
    /// Removes the file if there is one.
    void remove(const std::filesystem::path& file);
    /// Moves a file that cannot be read aside, under a name that no other file has, and answers that name. No file is
    /// ever moved over another: a name that is taken, or cannot be told free, passes the turn to the next.
    std::filesystem::path setAside(const std::filesystem::path& file);
    /// Writes `bytes` under a name beside `file` that no other file has, as a copy set aside, and answers that name.
    std::filesystem::path writeAside(const std::filesystem::path& file, std::string_view bytes);
    /// The copies of `file` that were set aside, the last written first. Throws `std::system_error` when the folder
    /// cannot be listed.
    struct SetAsideCopy {
        std::filesystem::path path;
        std::filesystem::file_time_type written;
    };
    std::vector<SetAsideCopy> setAsideCopies(const std::filesystem::path& file);
    /// What a folder holds, by name, or nothing when there is no such folder. Throws `std::system_error` when it
    /// cannot be listed, or a link stands in its place.
    struct Entry {
        std::string name;
        bool regular;
    };
    std::optional<std::vector<Entry>> list(const std::filesystem::path& folder);
    /// Opens the folder now and keeps it open, so that the folders and files below it are reached from it; `make`
    /// makes it when it is not there. Answers whether it is there. Throws `std::system_error` when it cannot be
    /// opened, or a link stands in its place.
    bool keepOpen(const std::filesystem::path& folder, bool make);

protected:
    /// Called before each step of a replacement and before each read, look-up, removal and setting aside, with the
    /// file that the call is about.
    virtual void beforeStep(Step /*step*/, const std::filesystem::path& /*file*/) {}
    /// The temporary file that the replacement under way on this thread writes; empty outside one.
    static const std::filesystem::path& writing();

private:
    struct Folder;
    using FolderRef = std::shared_ptr<Folder>;
    /// The folder itself, opened from the nearest folder kept open above it, or opened and kept open.
    FolderRef openFolder(const std::filesystem::path& folder, bool make, const std::filesystem::path& file);
    FolderRef keptFolder(const std::filesystem::path& folder, bool make, const std::filesystem::path& file);
    bool firstOpening(const std::filesystem::path& folder);
    /// Writes, flushes and locks a new temporary file in `folder`, the first steps of a replacement of `file`; answers
    /// its name and its descriptor, which holds the lock.
    std::pair<std::string, int> writeTemporary(const Folder& folder, std::string_view bytes,
                                               const std::filesystem::path& file);
    void sweepOnce(const Folder& folder, const std::filesystem::path& file);
    /// Closes the temporary file once it is in place, and flushes the folder.
    void settle(int temporary, const Folder& folder, const std::filesystem::path& file);
    /// Moves `from` in `folder` to the first free name for a copy of `file` set aside.
    std::string moveAside(const Folder& folder, const std::string& from, const std::filesystem::path& file);

    std::mutex _mutex;
    std::map<std::filesystem::path, FolderRef> _kept;
    /// The folders opened once in this run, by name: a link in the place of one is never followed again.
    std::set<std::filesystem::path> _opened;
    std::set<std::pair<dev_t, ino_t>> _swept;
    std::atomic<unsigned> _temporaries{0};
};

/// The `number`th name beside `file` for a copy of it that was set aside, counted from 1.
std::filesystem::path damagedNameFor(const std::filesystem::path& file, int number);

/// Whether `name` is that of a temporary file that a replacement of `file` writes first.
bool isTemporaryFileOf(std::string_view name, const std::filesystem::path& file);

}  // namespace tw
