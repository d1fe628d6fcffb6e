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

}  // namespace

DataFolderLock::DataFolderLock(const fs::path& folder) : _folder(folder) {
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    if (isNotAFolder(folder)) {
        _state = State::NotAFolder;
        return;
    }
    const fs::path file = folder / kFileName;
    // Read-only is enough for the lock, so that no game ever opens a file of the folder for writing to learn that
    // another holds it. Not followed, so that a link placed there makes no file elsewhere.
    _descriptor = open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (_descriptor < 0 && (errno == EROFS || errno == EACCES || errno == EPERM)) {
        _descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (_descriptor < 0) {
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
