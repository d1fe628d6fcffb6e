#include "platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace tw {
namespace {

namespace fs = std::filesystem;

bool isNotAFolder(const fs::path& folder) {
    struct stat status {};
    if (stat(folder.c_str(), &status) == 0) return !S_ISDIR(status.st_mode);
    return errno == ENOTDIR;
}

/// The first part of the path that is there and is no folder: the path itself, or a file that it lies below.
fs::path firstNotAFolder(const fs::path& path) {
    fs::path part;
    for (const fs::path& name : path) {
        part /= name;
        struct stat status {};
        if (stat(part.c_str(), &status) != 0) break;
        if (!S_ISDIR(status.st_mode)) return part;
    }
    return path;
}

}  // namespace

DataFolderLock::DataFolderLock(const fs::path& folder) : _folder(folder) {
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    if (isNotAFolder(folder)) {
        _state = State::NotAFolder;
        _notAFolder = firstNotAFolder(folder);
        return;
    }
    // The lock is taken on the folder itself, which nothing can stand in for once it is open: a file of its own there
    // could be swapped for a link, a folder or a pipe, which would leave two games unheld or the start waiting on the
    // pipe. Read-only is enough, so that a second game opens nothing of the folder for writing to learn that it is
    // held.
    _descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (_descriptor < 0) {
        if (errno == ENOTDIR) {
            _state = State::NotAFolder;
            return;
        }
        _unheldBecause =
            fmt::format("the data folder {} cannot be kept for one game: {}", folder.string(), std::strerror(errno));
        return;
    }
    if (flock(_descriptor, LOCK_EX | LOCK_NB) == 0) {
        _state = State::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        _state = State::HeldElsewhere;
    } else {
        _unheldBecause =
            fmt::format("the data folder {} cannot be kept for one game: {}", folder.string(), std::strerror(errno));
    }
    close(std::exchange(_descriptor, -1));
}

DataFolderLock::~DataFolderLock() {
    if (_descriptor >= 0) close(_descriptor);
}

void DataFolderLock::require() const {
    if (_state == State::HeldElsewhere) {
        throw std::runtime_error("another game has the data folder " + _folder.string() + " open");
    }
    if (_state == State::NotAFolder) throw std::runtime_error("the data folder " + _folder.string() + " is no folder");
}

}  // namespace tw
