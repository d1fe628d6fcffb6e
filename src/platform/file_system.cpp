#include "platform/file_system.h"

#include <fcntl.h>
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

bool FileSystem::exists(const fs::path& file) const {
    std::error_code ignored;
    return fs::is_regular_file(file, ignored);
}

void FileSystem::replace(const fs::path& file, std::string_view bytes) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code folderError;
    fs::create_directories(folder, folderError);
    const fs::path temporary = temporaryFileFor(file);
    try {
        Descriptor out;
        beforeStep(Step::Open, file);
        // A temporary file left by a write that stopped is removed, and the new one must be made here: whatever
        // else stands under its name, a link above all, is never opened, so no file elsewhere is written through it.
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
        beforeStep(Step::Rename, file);
        if (::rename(temporary.c_str(), file.c_str()) != 0) fail("cannot rename to", file);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
    // The rename is done; flushing the folder makes it last through a power cut. The new bytes are in place and
    // read back whatever comes of the flush, so a failed one is only logged: throwing would report a written file
    // as lost.
    try {
        beforeStep(Step::FlushFolder, file);
        Descriptor dir;
        dir.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir.fd < 0 || ::fsync(dir.fd) != 0) fail("cannot flush the folder of", file);
    } catch (const std::system_error& error) {
        logWarning("{}", error.what());
    }
}

void FileSystem::remove(const fs::path& file) {
    beforeStep(Step::Remove, file);
    std::error_code error;
    fs::remove(file, error);
    if (error) throw std::system_error(error, "cannot remove " + file.string());
}

fs::path damagedNameFor(const fs::path& file) {
    for (int attempt = 1;; ++attempt) {
        fs::path aside = file;
        aside += fmt::format(".damaged{}", attempt);
        std::error_code ignored;
        if (!fs::exists(aside, ignored)) return aside;
    }
}

fs::path FileSystem::setAside(const fs::path& file) {
    beforeStep(Step::SetAside, file);
    const fs::path aside = damagedNameFor(file);
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) throw std::system_error(error, "cannot set aside " + file.string());
    return aside;
}

}  // namespace tw
