#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace tw {

/// A file larger than its reader takes: no file of that name the game wrote is so large.
struct FileTooLarge : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The game's own files, as a service. A replacement goes through a temporary file, a flush, a rename and a flush of
/// the folder, so that a file holds its old or its new bytes whatever stops the write. Every failure before the
/// rename throws `std::system_error`; a failed flush of the folder after it is logged, as the file is written.
class FileSystem {
public:
    /// The steps of a replacement, in order, then the other calls that touch the disk. A test may fail or stop the
    /// program before any of them.
    enum class Step { Open, Write, WriteRest, Flush, Close, Rename, FlushFolder, Read, Remove, SetAside, Stat };

    virtual ~FileSystem() = default;

    /// The whole file, or nothing when there is none. Throws `std::system_error` when it is there and cannot be read.
    std::optional<std::string> read(const std::filesystem::path& file);
    /// The same for a file that may hold no more than `largest` bytes: a larger one throws `FileTooLarge` before any
    /// of it is read.
    std::optional<std::string> read(const std::filesystem::path& file, std::size_t largest);
    /// Whether a file is there. Only "no such file" means that it is not: a file that cannot be looked at may well be
    /// there, and throws `std::system_error` like one that cannot be read.
    bool exists(const std::filesystem::path& file);
    /// Writes `bytes` in place of the file, making its folder if need be. On failure the file is as it was.
    void replace(const std::filesystem::path& file, std::string_view bytes);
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

protected:
    /// Called before each step of a replacement and before each read, look-up, removal and setting aside.
    virtual void beforeStep(Step /*step*/, const std::filesystem::path& /*file*/) {}

private:
    /// Writes and flushes `temporary`, the first steps of a replacement of `file`.
    void writeTemporary(const std::filesystem::path& temporary, std::string_view bytes,
                        const std::filesystem::path& file);
    void flushFolderOf(const std::filesystem::path& file);
    /// Moves `from` to the first free name for a copy of `file` set aside.
    std::filesystem::path moveAside(const std::filesystem::path& from, const std::filesystem::path& file);
};

/// The `number`th name beside `file` for a copy of it that was set aside, counted from 1.
std::filesystem::path damagedNameFor(const std::filesystem::path& file, int number);

/// The temporary file that a replacement of `file` writes first.
std::filesystem::path temporaryFileFor(const std::filesystem::path& file);

}  // namespace tw
