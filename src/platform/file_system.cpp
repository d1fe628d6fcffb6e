#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <utility>

#include "platform/log.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDamagedSuffix = ".damaged";
constexpr std::string_view kTemporarySuffix = ".writing";
/// How many copies of one file may be set aside; the names run out there.
constexpr int kMostSetAside = 1000;
/// How many names a temporary file tries before the writer gives up: each is new, so a second is rare.
constexpr int kTemporaryAttempts = 100;

thread_local fs::path tWriting;

[[noreturn]] void fail(const char* what, const fs::path& file) {
    throw std::system_error(errno, std::generic_category(), fmt::format("{} {}", what, file.string()));
}

[[noreturn]] void failWith(int error, const char* what, const fs::path& file) {
    errno = error;
    fail(what, file);
}

/// Removes a temporary file that is not to be put in place, and lets go of it.
void discard(int folder, const std::string& temporary, int fd) {
    ::unlinkat(folder, temporary.c_str(), 0);
    ::close(fd);
    tWriting.clear();
}

[[noreturn]] void notAFile(int error, const fs::path& file) {
    throw NotAFile(error, std::generic_category(), fmt::format("no regular file is {}", file.string()));
}

/// Closes the descriptor unless it was handed over.
struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int release() { return std::exchange(fd, -1); }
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

fs::path normalFolder(const fs::path& folder) {
    fs::path normal = folder.lexically_normal();
    if (normal.has_parent_path() && !normal.has_filename()) normal = normal.parent_path();
    return normal.empty() ? fs::path(".") : normal;
}

/// Whether an error of a call means that the file system does not offer it, rather than that it failed.
bool refused(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM;
}

bool absent(int error) {
    return error == ENOENT || error == ENOTDIR;
}

/// Opens the folder `name` in `at` itself, never a link in its place: the answer is -1 with `ELOOP` for a link,
/// `ENOTDIR` for anything else that is no folder.
int openDirectory(int at, const char* name) {
    const int fd = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 || (errno != ENOTDIR && errno != ELOOP)) return fd;
    struct stat status {};
    errno = ::fstatat(at, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode) ? ELOOP : ENOTDIR;
    return -1;
}

/// The names in the folder open as `fd`, with whether each is a regular file.
std::vector<FileSystem::Entry> entriesOf(int fd, const fs::path& folder) {
    const int listed = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) fail("cannot list", folder);
    DIR* dir = ::fdopendir(listed);
    if (!dir) {
        const int error = errno;
        ::close(listed);
        failWith(error, "cannot list", folder);
    }
    std::vector<FileSystem::Entry> entries;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) break;
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            regular = ::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode);
        }
        entries.push_back({std::string(name), regular});
    }
    const int error = errno;
    ::closedir(dir);
    if (error != 0) failWith(error, "cannot list", folder);
    return entries;
}

/// Moves `from` to `to` in the folder unless a file is there: answers false then, and leaves both as they were. Where
/// the file system cannot rename without replacing, a second name is linked and the first removed; where it has no
/// links, the bytes are copied into a file made new, and the first removed.
bool moveWithoutReplacing(int folder, const std::string& from, const std::string& to, const fs::path& file) {
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (!refused(errno)) fail("cannot move", file);
    if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) == 0) {
        if (::unlinkat(folder, from.c_str(), 0) == 0) return true;
        const int error = errno;
        ::unlinkat(folder, to.c_str(), 0);
        failWith(error, "cannot move", file);
    }
    if (errno == EEXIST) return false;
    if (!refused(errno)) fail("cannot move", file);

    Descriptor in(::openat(folder, from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (in.fd < 0) fail("cannot move", file);
    Descriptor out(::openat(folder, to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (out.fd < 0) {
        if (errno == EEXIST) return false;
        fail("cannot move", file);
    }
    try {
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(in.fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) fail("cannot read", file);
            if (got == 0) break;
            writeAll(out.fd, std::string_view(buffer, static_cast<std::size_t>(got)), file);
        }
        // The copy keeps the time of the last write, which tells the newest of the copies set aside.
        struct stat status {};
        if (::fstat(in.fd, &status) == 0) {
            const struct timespec times[2] = {status.st_atim, status.st_mtim};
            ::futimens(out.fd, times);
        }
        if (::fsync(out.fd) != 0) fail("cannot flush", file);
        if (::close(out.release()) != 0) fail("cannot close", file);
        if (::unlinkat(folder, from.c_str(), 0) != 0) fail("cannot move", file);
    } catch (...) {
        ::unlinkat(folder, to.c_str(), 0);
        throw;
    }
    return true;
}

/// The time of a file's last write, on the clock of `std::filesystem::last_write_time`.
fs::file_time_type writtenAt(const struct stat& status) {
    const auto since = std::chrono::seconds(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec);
    return std::chrono::file_clock::from_sys(std::chrono::sys_time<std::chrono::nanoseconds>(since));
}

/// What makes a temporary file's name its writer's own: the process, a count within it, and chance, for writers of
/// other machines on a shared disk.
std::string temporaryTag(unsigned count) {
    std::uint32_t chance = 0;
    if (::getrandom(&chance, sizeof chance, GRND_NONBLOCK) != sizeof chance) {
        chance = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    return fmt::format("{:x}-{:x}-{:08x}", static_cast<unsigned>(::getpid()), count, chance);
}

bool hexDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

/// Whether the name is that of a temporary file of any file: "NAME.TAG.writing".
bool isTemporaryName(std::string_view name) {
    if (!name.ends_with(kTemporarySuffix)) return false;
    name.remove_suffix(kTemporarySuffix.size());
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string_view tag = name.substr(dot + 1);
    const std::size_t first = tag.find('-');
    const std::size_t second = tag.rfind('-');
    if (first == std::string_view::npos || first == second) return false;
    return hexDigits(tag.substr(0, first)) && hexDigits(tag.substr(first + 1, second - first - 1)) &&
           tag.size() - second - 1 == 8 && hexDigits(tag.substr(second + 1));
}

}  // namespace

struct FileSystem::Folder {
    Descriptor fd;
    fs::path path;
    /// The name under which it is looked at again: its own, or where the link it was first opened through led.
    fs::path named;
    dev_t device = 0;
    ino_t inode = 0;

    Folder(int descriptor, fs::path at) : fd(descriptor), path(std::move(at)) {
        struct stat status {};
        if (::fstat(fd.fd, &status) == 0) {
            device = status.st_dev;
            inode = status.st_ino;
        }
    }
};

bool isTemporaryFileOf(std::string_view name, const fs::path& file) {
    const std::string base = file.filename().string() + ".";
    return isTemporaryName(name) && name.starts_with(base) &&
           name.find('.', base.size()) + kTemporarySuffix.size() == name.size();
}

FileSystem::~FileSystem() = default;

const fs::path& FileSystem::writing() {
    return tWriting;
}

bool FileSystem::firstOpening(const fs::path& folder) {
    std::lock_guard lock(_mutex);
    return !_opened.contains(folder);
}

FileSystem::FolderRef FileSystem::keptFolder(const fs::path& folder, bool make, const fs::path& file) {
    {
        std::lock_guard lock(_mutex);
        if (const auto kept = _kept.find(folder); kept != _kept.end()) {
            // Kept while it is the folder of that name: one made again, or a link put in its place, is opened anew.
            struct stat status {};
            if (::lstat(kept->second->named.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
                status.st_dev == kept->second->device && status.st_ino == kept->second->inode) {
                return kept->second;
            }
            _kept.erase(kept);
        }
    }
    beforeStep(Step::OpenFolder, file);
    int fd = openDirectory(AT_FDCWD, folder.c_str());
    if (fd < 0 && errno == ENOENT && make) {
        std::error_code ignored;
        fs::create_directories(folder, ignored);
        fd = openDirectory(AT_FDCWD, folder.c_str());
    }
    fs::path named = folder;
    if (fd < 0 && errno == ELOOP && firstOpening(folder)) {
        // The folder as the player named it, at its first opening in the run: a link there is theirs (a save
        // folder kept on another disk). A link put in its place later is refused, as is every link below it.
        std::error_code unresolved;
        named = fs::canonical(folder, unresolved);
        fd = unresolved ? (errno = ELOOP, -1) : openDirectory(AT_FDCWD, named.c_str());
    }
    if (fd < 0) {
        if (absent(errno)) return nullptr;
        fail(errno == ELOOP ? "a link stands in place of the folder" : "cannot open the folder", folder);
    }
    auto opened = std::make_shared<Folder>(fd, folder);
    opened->named = std::move(named);
    std::lock_guard lock(_mutex);
    _opened.insert(folder);
    _kept[folder] = opened;
    return opened;
}

FileSystem::FolderRef FileSystem::openFolder(const fs::path& path, bool make, const fs::path& file) {
    const fs::path folder = normalFolder(path);
    fs::path root;
    fs::path below;
    {
        std::lock_guard lock(_mutex);
        std::size_t deepest = 0;
        for (const auto& [kept, opened] : _kept) {
            const fs::path relative = folder.lexically_relative(kept);
            if (relative.empty() || *relative.begin() == "..") continue;
            const auto depth = static_cast<std::size_t>(std::distance(kept.begin(), kept.end()));
            if (!root.empty() && depth <= deepest) continue;
            root = kept;
            below = relative;
            deepest = depth;
        }
    }
    if (root.empty()) return keptFolder(folder, make, file);
    FolderRef at = keptFolder(root, make, file);
    for (const fs::path& part : below) {
        if (!at) return nullptr;
        if (part == ".") continue;
        beforeStep(Step::OpenFolder, file);
        int fd = openDirectory(at->fd.fd, part.c_str());
        if (fd < 0 && errno == ENOENT && make) {
            if (::mkdirat(at->fd.fd, part.c_str(), 0755) != 0 && errno != EEXIST) fail("cannot make", at->path / part);
            fd = openDirectory(at->fd.fd, part.c_str());
        }
        if (fd < 0) {
            if (absent(errno)) return nullptr;
            fail(errno == ELOOP ? "a link stands in place of the folder" : "cannot open the folder", at->path / part);
        }
        at = std::make_shared<Folder>(fd, at->path / part);
    }
    return at;
}

bool FileSystem::keepOpen(const fs::path& folder, bool make) {
    return keptFolder(normalFolder(folder), make, folder) != nullptr;
}

std::optional<std::string> FileSystem::read(const fs::path& file) {
    return read(file, std::string().max_size());
}

std::optional<std::string> FileSystem::read(const fs::path& file, std::size_t largest) {
    beforeStep(Step::Read, file);
    const FolderRef folder = openFolder(folderOf(file), false, file);
    if (!folder) return std::nullopt;
    // Read by the system's calls, which report a failure in the middle of the file; a stream would end there as if
    // the file did, and half a save would look like a damaged one. Without blocking, so that a pipe under the file's
    // name is never waited on.
    Descriptor in(::openat(folder->fd.fd, file.filename().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (in.fd < 0) {
        if (absent(errno)) return std::nullopt;
        if (errno == ELOOP) notAFile(ELOOP, file);
        fail("cannot open", file);
    }
    struct stat status {};
    if (::fstat(in.fd, &status) != 0) fail("cannot read", file);
    // A device or a pipe is no file the game wrote, and may stand where one was: it is there, and unreadable.
    if (!S_ISREG(status.st_mode)) notAFile(S_ISDIR(status.st_mode) ? EISDIR : EINVAL, file);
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
    const FolderRef folder = openFolder(folderOf(file), false, file);
    if (!folder) return false;
    struct stat status {};
    if (::fstatat(folder->fd.fd, file.filename().c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (absent(errno)) return false;
        fail("cannot look at", file);
    }
    if (S_ISDIR(status.st_mode)) return false;
    if (!S_ISREG(status.st_mode)) notAFile(S_ISLNK(status.st_mode) ? ELOOP : EINVAL, file);
    return true;
}

std::pair<std::string, int> FileSystem::writeTemporary(const Folder& folder, std::string_view bytes,
                                                       const fs::path& file) {
    beforeStep(Step::Open, file);
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        // Made new, so that whatever stands under a name, a link above all, is never opened.
        const std::string name =
            fmt::format("{}.{}{}", file.filename().string(), temporaryTag(++_temporaries), kTemporarySuffix);
        Descriptor out(
            ::openat(folder.fd.fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (out.fd < 0) {
            if (errno == EEXIST) continue;
            fail("cannot create", folder.path / name);
        }
        try {
            // Locked while it is written, so that a sweep tells it from one whose writer stopped. A sweep may have
            // taken it in the moment before: the lock then waits for the sweep, and the file is found gone.
            beforeStep(Step::Lock, file);
            while (::flock(out.fd, LOCK_EX) != 0) {
                // A file system without locks still saves; no sweep can lock the file there either, so none takes it.
                if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) break;
                if (errno != EINTR) fail("cannot lock", folder.path / name);
            }
            struct stat status {};
            if (::fstat(out.fd, &status) != 0) fail("cannot look at", folder.path / name);
            if (status.st_nlink == 0) continue;
            tWriting = folder.path / name;
            // In two halves, so that a test can stop the write with part of the bytes on the disk.
            const std::string_view firstHalf = bytes.substr(0, bytes.size() / 2);
            beforeStep(Step::Write, file);
            writeAll(out.fd, firstHalf, tWriting);
            beforeStep(Step::WriteRest, file);
            writeAll(out.fd, bytes.substr(firstHalf.size()), tWriting);
            beforeStep(Step::Flush, file);
            if (::fsync(out.fd) != 0) fail("cannot flush", tWriting);
        } catch (...) {
            ::unlinkat(folder.fd.fd, name.c_str(), 0);
            tWriting.clear();
            throw;
        }
        return {name, out.release()};
    }
    failWith(EEXIST, "no free temporary name for", file);
}

void FileSystem::sweepOnce(const Folder& folder, const fs::path& file) {
    {
        std::lock_guard lock(_mutex);
        if (!_swept.emplace(folder.device, folder.inode).second) return;
    }
    // Only what is left unlocked is stale: a writer holds the lock on its temporary file until it is in place, and the
    // system lets go of it when the writer stops. What cannot be swept now waits for another run.
    try {
        beforeStep(Step::Sweep, file);
        for (const Entry& entry : entriesOf(folder.fd.fd, folder.path)) {
            if (!entry.regular || !isTemporaryName(entry.name)) continue;
            Descriptor stale(
                ::openat(folder.fd.fd, entry.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
            if (stale.fd < 0) continue;
            int locked;
            while ((locked = ::flock(stale.fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
            }
            if (locked != 0) continue;
            struct stat held {
            }, named{};
            if (::fstat(stale.fd, &held) != 0 ||
                ::fstatat(folder.fd.fd, entry.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
                held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
                continue;
            }
            if (::unlinkat(folder.fd.fd, entry.name.c_str(), 0) != 0) fail("cannot remove", folder.path / entry.name);
        }
    } catch (const std::exception& error) {
        logWarning("the temporary files that stopped writes left cannot be removed: {}", error.what());
    }
}

void FileSystem::settle(int temporary, const Folder& folder, const fs::path& file) {
    tWriting.clear();
    // The file is in place and read back whatever comes of the close and of the flush of the folder, which makes the
    // rename last through a power cut: a failure is only logged, as throwing would report a written file as lost.
    try {
        Descriptor out(temporary);
        beforeStep(Step::Close, file);
        if (::close(out.release()) != 0) fail("cannot close", file);
    } catch (const std::exception& error) {
        logWarning("{}", error.what());
    }
    try {
        beforeStep(Step::FlushFolder, file);
        if (::fsync(folder.fd.fd) != 0) fail("cannot flush the folder of", file);
    } catch (const std::exception& error) {
        logWarning("{}", error.what());
    }
}

void FileSystem::replace(const fs::path& file, std::string_view bytes) {
    const FolderRef folder = openFolder(folderOf(file), true, file);
    if (!folder) failWith(ENOENT, "cannot make the folder of", file);
    sweepOnce(*folder, file);
    auto [temporary, fd] = writeTemporary(*folder, bytes, file);
    try {
        beforeStep(Step::Rename, file);
        if (::renameat(folder->fd.fd, temporary.c_str(), folder->fd.fd, file.filename().c_str()) != 0) {
            fail("cannot rename to", file);
        }
    } catch (...) {
        discard(folder->fd.fd, temporary, fd);
        throw;
    }
    settle(fd, *folder, file);
}

bool FileSystem::create(const fs::path& file, std::string_view bytes) {
    const FolderRef folder = openFolder(folderOf(file), true, file);
    if (!folder) failWith(ENOENT, "cannot make the folder of", file);
    sweepOnce(*folder, file);
    auto [temporary, fd] = writeTemporary(*folder, bytes, file);
    bool made = false;
    try {
        beforeStep(Step::Rename, file);
        made = moveWithoutReplacing(folder->fd.fd, temporary, file.filename().string(), file);
    } catch (...) {
        discard(folder->fd.fd, temporary, fd);
        throw;
    }
    if (!made) {
        discard(folder->fd.fd, temporary, fd);
        return false;
    }
    settle(fd, *folder, file);
    return true;
}

void FileSystem::remove(const fs::path& file) {
    beforeStep(Step::Remove, file);
    const FolderRef folder = openFolder(folderOf(file), false, file);
    if (!folder) return;
    if (::unlinkat(folder->fd.fd, file.filename().c_str(), 0) == 0 || errno == ENOENT) return;
    if (errno == EISDIR && ::unlinkat(folder->fd.fd, file.filename().c_str(), AT_REMOVEDIR) == 0) return;
    fail("cannot remove", file);
}

fs::path damagedNameFor(const fs::path& file, int number) {
    fs::path aside = file;
    aside += fmt::format("{}{}", kDamagedSuffix, number);
    return aside;
}

std::string FileSystem::moveAside(const Folder& folder, const std::string& from, const fs::path& file) {
    for (int number = 1; number <= kMostSetAside; ++number) {
        const std::string aside = damagedNameFor(file.filename(), number).string();
        if (moveWithoutReplacing(folder.fd.fd, from, aside, file)) return aside;
    }
    failWith(EEXIST, "no free name to set aside", file);
}

fs::path FileSystem::setAside(const fs::path& file) {
    beforeStep(Step::SetAside, file);
    const FolderRef folder = openFolder(folderOf(file), false, file);
    if (!folder) failWith(ENOENT, "cannot move", file);
    const std::string aside = moveAside(*folder, file.filename().string(), file);
    try {
        beforeStep(Step::FlushFolder, file);
        if (::fsync(folder->fd.fd) != 0) fail("cannot flush the folder of", file);
    } catch (const std::exception& error) {
        logWarning("{}", error.what());
    }
    return file.parent_path() / aside;
}

fs::path FileSystem::writeAside(const fs::path& file, std::string_view bytes) {
    const FolderRef folder = openFolder(folderOf(file), true, file);
    if (!folder) failWith(ENOENT, "cannot make the folder of", file);
    sweepOnce(*folder, file);
    auto [temporary, fd] = writeTemporary(*folder, bytes, file);
    std::string aside;
    try {
        beforeStep(Step::SetAside, file);
        aside = moveAside(*folder, temporary, file);
    } catch (...) {
        discard(folder->fd.fd, temporary, fd);
        throw;
    }
    settle(fd, *folder, file);
    return file.parent_path() / aside;
}

std::vector<FileSystem::SetAsideCopy> FileSystem::setAsideCopies(const fs::path& file) {
    beforeStep(Step::Stat, file);
    const FolderRef folder = openFolder(folderOf(file), false, file);
    if (!folder) return {};
    const std::string prefix = file.filename().string() + std::string(kDamagedSuffix);
    struct Copy {
        fs::path path;
        fs::file_time_type written;
        int number;
    };
    std::vector<Copy> copies;
    for (const Entry& entry : entriesOf(folder->fd.fd, folder->path)) {
        const std::string& name = entry.name;
        if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
        const std::string_view digits = std::string_view(name).substr(prefix.size());
        if (!std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }) || digits.size() > 6) continue;
        // The time of the entry itself: a link set aside is dated by when it was put there, not by where it leads.
        struct stat status {};
        const bool dated = ::fstatat(folder->fd.fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
        copies.push_back({file.parent_path() / name, dated ? writtenAt(status) : fs::file_time_type::min(),
                          std::stoi(std::string(digits))});
    }
    std::ranges::sort(copies, [](const Copy& a, const Copy& b) {
        return a.written != b.written ? a.written > b.written : a.number > b.number;
    });
    std::vector<SetAsideCopy> found;
    for (Copy& copy : copies) found.push_back({std::move(copy.path), copy.written});
    return found;
}

std::optional<std::vector<FileSystem::Entry>> FileSystem::list(const fs::path& folder) {
    beforeStep(Step::Stat, folder);
    const FolderRef opened = openFolder(folder, false, folder);
    if (!opened) {
        // Something else in its place is no empty folder.
        struct stat status {};
        if (::lstat(folder.c_str(), &status) == 0) failWith(ENOTDIR, "no folder is", folder);
        return std::nullopt;
    }
    return entriesOf(opened->fd.fd, opened->path);
}

}  // namespace tw
