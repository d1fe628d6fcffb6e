#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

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
    enum class Step { Open, Write, WriteRest, Flush, Close, Rename, FlushFolder, Read, Remove, SetAside };

    virtual ~FileSystem() = default;

    /// The whole file, or nothing when there is none. Throws `std::system_error` when it is there and cannot be read.
    std::optional<std::string> read(const std::filesystem::path& file);
    /// The same for a file that may hold no more than `largest` bytes: a larger one throws `FileTooLarge` before any
    /// of it is read.
    std::optional<std::string> read(const std::filesystem::path& file, std::size_t largest);
    bool exists(const std::filesystem::path& file) const;
    /// Writes `bytes` in place of the file, making its folder if need be. On failure the file is as it was.
    void replace(const std::filesystem::path& file, std::string_view bytes);
    /// Removes the file if there is one.
    void remove(const std::filesystem::path& file);
    /// Moves a file that cannot be read aside, under a name that no other file has, and answers that name.
    std::filesystem::path setAside(const std::filesystem::path& file);

protected:
    /// Called before each step of a replacement and before each read, removal and setting aside.
    virtual void beforeStep(Step /*step*/, const std::filesystem::path& /*file*/) {}
};

/// A name beside `file` for a damaged copy of it, which no file has yet.
std::filesystem::path damagedNameFor(const std::filesystem::path& file);

/// The temporary file that a replacement of `file` writes first.
std::filesystem::path temporaryFileFor(const std::filesystem::path& file);

}  // namespace tw
