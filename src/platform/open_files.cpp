#include "platform/open_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <vector>

namespace tw {

namespace {

/// The box connects to the display anew and reads its authority file: one file more than the window gives back when
/// it is closed, and than a window that could not be opened leaves.
constexpr int kFilesForTheBox = 1;
std::vector<int> kept;
std::atomic<bool> released = false;

}  // namespace

bool isOpenFilesLimit(const std::error_code& error) {
    return error == std::errc::too_many_files_open || error == std::errc::too_many_files_open_in_system;
}

bool isOpenFilesLimit(const std::exception& error) {
    const auto* refusal = dynamic_cast<const std::system_error*>(&error);
    return refusal && isOpenFilesLimit(refusal->code());
}

bool openFilesRanShort(int error, int fewest) {
    if (isOpenFilesLimit(std::error_code(error, std::generic_category()))) return true;
    // What failed has closed what it opened; counting what can be opened now, and closing it again, tells whether the
    // limit was in its way.
    std::vector<int> opened;
    while (static_cast<int>(opened.size()) < fewest) {
        const int file = dup(STDERR_FILENO);
        if (file < 0) break;
        opened.push_back(file);
    }
    const bool refused = errno == EMFILE || errno == ENFILE;
    const bool ranShort = static_cast<int>(opened.size()) < fewest && refused;
    for (const int file : opened) close(file);
    return ranShort;
}

void keepFilesForTheLastWord() {
    while (kept.size() < kFilesForTheBox) {
        const int file = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (file < 0) return;
        kept.push_back(file);
    }
}

void releaseFilesForTheLastWord() {
    released = true;
    for (const int file : kept) close(file);
    kept.clear();
}

bool lastWordDue() {
    return released;
}

void throwOpenFilesLimit(int error, const std::string& what) {
    // A refusal found by counting is told as this process's limit.
    const bool named = error == EMFILE || error == ENFILE;
    throw std::system_error(named ? error : EMFILE, std::generic_category(), what);
}

}  // namespace tw
