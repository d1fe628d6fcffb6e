#pragma once

#include <chrono>
#include <exception>
#include <string>
#include <system_error>
#include <thread>

namespace tw {

/// Whether an error is the system's refusal to open one more file: this process's limit on open files (`ulimit -n`),
/// or the whole system's.
bool isOpenFilesLimit(const std::error_code& error);
bool isOpenFilesLimit(const std::exception& error);

/// Whether the limit on open files is the likely reason why something that opens files failed with `error` (an errno
/// value, which a library may have lost on the way): it is, or the limit leaves fewer than `fewest` files to open now.
bool openFilesRanShort(int error, int fewest);

/// Keeps a file open from the start for the box that tells why the game ends: showing it opens files of its own, which
/// the limit, once reached, would refuse. `releaseFilesForTheLastWord` gives it back for the box.
void keepFilesForTheLastWord();
void releaseFilesForTheLastWord();
/// Whether it has been given back: nothing else waits for a file then, to leave the files to the box.
bool lastWordDue();

/// How long a file refused for the limit is asked for again: files read side by side are closed within milliseconds.
inline constexpr int kOpenTries = 400;
inline constexpr std::chrono::milliseconds kBetweenOpenTries{5};

/// Calls `open` again while the limit on open files refuses it (it throws a `std::system_error` with the limit's
/// code), for as long as the files read beside it take to be closed, then lets the refusal through. Any other failure
/// goes through at once.
template <class Open>
auto askAgainWhileTheLimitRefuses(Open open) -> decltype(open()) {
    for (int tries = 1;; ++tries) {
        try {
            return open();
        } catch (const std::system_error& error) {
            if (!isOpenFilesLimit(error.code()) || tries == kOpenTries || lastWordDue()) throw;
        }
        std::this_thread::sleep_for(kBetweenOpenTries);
    }
}

/// The refusal, for the player to be told as the limit: what could not be opened, with the system's word for it.
[[noreturn]] void throwOpenFilesLimit(int error, const std::string& what);

}  // namespace tw
