#pragma once

#include <exception>
#include <string>
#include <system_error>

namespace tw {

/// Whether an error is the system's refusal to open one more file: this process's limit on open files (`ulimit -n`),
/// or the whole system's.
bool isOpenFilesLimit(const std::error_code& error);
bool isOpenFilesLimit(const std::exception& error);

/// Whether the limit on open files is the likely reason why something that opens files failed with `error` (an errno
/// value, which a library may have lost on the way): it is, or the limit leaves fewer than `fewest` files to open now.
bool openFilesRanShort(int error, int fewest);

/// Keeps a few files open from the start for the box that tells why the game ends: showing it opens files of its own,
/// which the limit, once reached, would refuse. `releaseFilesForTheLastWord` gives them back for it.
void keepFilesForTheLastWord();
void releaseFilesForTheLastWord();
/// Whether they have been given back: nothing else waits for a file then, to leave them to the box.
bool lastWordDue();

/// The refusal, for the player to be told as the limit: what could not be opened, with the system's word for it.
[[noreturn]] void throwOpenFilesLimit(int error, const std::string& what);

}  // namespace tw
