#include "platform/file_system.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/log.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDamagedSuffix = ".damaged";
/// How many copies of one file may be set aside; the names run out there.
constexpr int kMostSetAside = 1000;

[[noreturn]] void fail(const char* what, const fs::path& file) {
    throw std::system_error(errno, std::generic_category(), fmt::format("{} {}", what, file.string()));
}

/// Closes the descriptor unless it was handed over.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

void writeAll(int fd, std::string_view bytes, const fs::path& file) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) fail("cannot write", file);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

/// Whether an error of a call means that the file system does not offer it, rather than that it failed.
bool refused(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM;
}

/// Moves `from` to `to` unless a file is there: answers false then, and leaves both as they were. Where the file
/// system cannot rename without replacing, a second name is linked and the first removed; where it has no links,
/// the bytes are copied into a file made new, and the first removed.
bool moveWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (!refused(errno)) fail("cannot move", from);
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return true;
        const int error = errno;
        ::unlink(to.c_str());
        errno = error;
        fail("cannot move", from);
    }
    if (errno == EEXIST) return false;
    if (!refused(errno)) fail("cannot move", from);

    Descriptor in;
    in.fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in.fd < 0) fail("cannot move", from);
    Descriptor out;
    out.fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out.fd < 0) {
        if (errno == EEXIST) return false;
        fail("cannot move", from);
    }
    try {
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(in.fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) fail("cannot read", from);
            if (got == 0) break;
            writeAll(out.fd, std::string_view(buffer, static_cast<std::size_t>(got)), to);
        }
        // The copy keeps the time of the last write, which tells the newest of the copies set aside.
        struct stat status {};
        if (::fstat(in.fd, &status) == 0) {
            const struct timespec times[2] = {status.st_atim, status.st_mtim};
            ::futimens(out.fd, times);
        }
        if (::fsync(out.fd) != 0) fail("cannot flush", to);
        if (::close(std::exchange(out.fd, -1)) != 0) fail("cannot close", to);
        if (::unlink(from.c_str()) != 0) fail("cannot move", from);
    } catch (...) {
        ::unlink(to.c_str());
        throw;
    }
    return true;
}

}  // namespace

fs::path temporaryFileFor(const fs::path& file) {
    fs::path temporary = file;
    temporary += ".writing";
    return temporary;
}

std::optional<std::string> FileSystem::read(const fs::path& file) {
    return read(file, std::string().max_size());
}

std::optional<std::string> FileSystem::read(const fs::path& file, std::size_t largest) {
    beforeStep(Step::Read, file);
    // Read by the system's calls, which report a failure in the middle of the file; a stream would end there as if
    // the file did, and half a save would look like a damaged one.
    Descriptor in;
    // Without blocking, so that a pipe or a device under the file's name is found to be no file rather than waited on.
    in.fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in.fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        fail("cannot open", file);
    }
    struct stat status {};
    if (::fstat(in.fd, &status) != 0) fail("cannot read", file);
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    const auto tooLarge = [&file, largest] {
        return FileTooLarge(fmt::format("{} is larger than the {} bytes that it may hold", file.string(), largest));
    };
    if (static_cast<std::uintmax_t>(std::max<off_t>(status.st_size, 0)) > largest) throw tooLarge();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail("cannot read", file);
        if (got == 0) return bytes;
        // A file that grows while it is read is held to the same bound.
        if (static_cast<std::size_t>(got) > largest - bytes.size()) throw tooLarge();
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

bool FileSystem::exists(const fs::path& file) {
    beforeStep(Step::Stat, file);
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return false;
        fail("cannot look at", file);
    }
    return S_ISREG(status.st_mode);
}

void FileSystem::writeTemporary(const fs::path& temporary, std::string_view bytes, const fs::path& file) {
    Descriptor out;
    beforeStep(Step::Open, file);
    // A temporary file left by a write that stopped is removed, and the new one must be made here: whatever else
    // stands under its name, a link above all, is never opened, so no file elsewhere is written through it.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) fail("cannot remove the stale", temporary);
    out.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out.fd < 0) fail("cannot create", temporary);
    // In two halves, so that a test can stop the write with part of the bytes on the disk.
    const std::string_view firstHalf = bytes.substr(0, bytes.size() / 2);
    beforeStep(Step::Write, file);
    writeAll(out.fd, firstHalf, temporary);
    beforeStep(Step::WriteRest, file);
    writeAll(out.fd, bytes.substr(firstHalf.size()), temporary);
    beforeStep(Step::Flush, file);
    if (::fsync(out.fd) != 0) fail("cannot flush", temporary);
    beforeStep(Step::Close, file);
    const int fd = std::exchange(out.fd, -1);
    if (::close(fd) != 0) fail("cannot close", temporary);
}

void FileSystem::flushFolderOf(const fs::path& file) {
    // The rename is done; flushing the folder makes it last through a power cut. The new bytes are in place and
    // read back whatever comes of the flush, so a failed one is only logged: throwing would report a written file
    // as lost.
    try {
        beforeStep(Step::FlushFolder, file);
        Descriptor dir;
        dir.fd = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir.fd < 0 || ::fsync(dir.fd) != 0) fail("cannot flush the folder of", file);
    } catch (const std::system_error& error) {
        logWarning("{}", error.what());
    }
}

void FileSystem::replace(const fs::path& file, std::string_view bytes) {
    std::error_code folderError;
    fs::create_directories(folderOf(file), folderError);
    const fs::path temporary = temporaryFileFor(file);
    try {
        writeTemporary(temporary, bytes, file);
        beforeStep(Step::Rename, file);
        if (::rename(temporary.c_str(), file.c_str()) != 0) fail("cannot rename to", file);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
    flushFolderOf(file);
}

void FileSystem::remove(const fs::path& file) {
    beforeStep(Step::Remove, file);
    std::error_code error;
    fs::remove(file, error);
    if (error) throw std::system_error(error, "cannot remove " + file.string());
}

fs::path damagedNameFor(const fs::path& file, int number) {
    fs::path aside = file;
    aside += fmt::format("{}{}", kDamagedSuffix, number);
    return aside;
}

fs::path FileSystem::moveAside(const fs::path& from, const fs::path& file) {
    for (int number = 1; number <= kMostSetAside; ++number) {
        const fs::path aside = damagedNameFor(file, number);
        if (moveWithoutReplacing(from, aside)) return aside;
    }
    errno = EEXIST;
    fail("no free name to set aside", file);
}

fs::path FileSystem::setAside(const fs::path& file) {
    beforeStep(Step::SetAside, file);
    const fs::path aside = moveAside(file, file);
    flushFolderOf(aside);
    return aside;
}

fs::path FileSystem::writeAside(const fs::path& file, std::string_view bytes) {
    fs::path temporary = file;
    temporary += ".aside.writing";
    fs::path aside;
    try {
        writeTemporary(temporary, bytes, file);
        beforeStep(Step::SetAside, file);
        aside = moveAside(temporary, file);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
    flushFolderOf(aside);
    return aside;
}

std::vector<FileSystem::SetAsideCopy> FileSystem::setAsideCopies(const fs::path& file) {
    beforeStep(Step::Stat, file);
    const std::string prefix = file.filename().string() + std::string(kDamagedSuffix);
    struct Copy {
        fs::path path;
        fs::file_time_type written;
        int number;
    };
    std::vector<Copy> copies;
    std::error_code error;
    for (fs::directory_iterator entry(folderOf(file), error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
        const std::string_view digits = std::string_view(name).substr(prefix.size());
        if (!std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }) || digits.size() > 6) continue;
        std::error_code timeError;
        const fs::file_time_type written = fs::last_write_time(entry->path(), timeError);
        copies.push_back(
            {entry->path(), timeError ? fs::file_time_type::min() : written, std::stoi(std::string(digits))});
    }
    if (error && error != std::errc::no_such_file_or_directory) {
        throw std::system_error(error, "cannot list the copies set aside of " + file.string());
    }
    std::ranges::sort(copies, [](const Copy& a, const Copy& b) {
        return a.written != b.written ? a.written > b.written : a.number > b.number;
    });
    std::vector<SetAsideCopy> found;
    for (Copy& copy : copies) found.push_back({std::move(copy.path), copy.written});
    return found;
}

}  // namespace tw
