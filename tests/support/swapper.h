#pragma once

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

namespace tw {

/// Another process's hand in the game's folder: swaps each named entry with a link beside it (`RENAME_EXCHANGE`, so
/// that the name is never missing), back and forth, in a loop, until it is stopped, and then puts the entries back.
class Swapper {
public:
    /// Each pair: the entry swapped, and where its link should lead.
    explicit Swapper(std::vector<std::pair<std::filesystem::path, std::filesystem::path>> pairs) {
        for (auto& [entry, target] : pairs) {
            std::filesystem::path decoy = entry;
            decoy += ".decoy";
            std::filesystem::create_symlink(target, decoy);
            _swaps.emplace_back(entry, decoy);
        }
        _thread = std::thread([this] {
            for (unsigned turn = 0; !_stop; ++turn) {
                for (const auto& [entry, decoy] : _swaps) {
                    if (::renameat2(AT_FDCWD, entry.c_str(), AT_FDCWD, decoy.c_str(), RENAME_EXCHANGE) == 0) ++swaps;
                }
                // Now and then the links stay a while, as long as a read takes.
                if (turn % 4 == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        });
    }
    ~Swapper() { stop(); }

    /// Stops, and puts each entry back under its name where a link was left there. An entry that the game moved aside
    /// while a link stood in its place stays where it went.
    void stop() {
        if (!_thread.joinable()) return;
        _stop = true;
        _thread.join();
        for (const auto& [entry, decoy] : _swaps) {
            struct stat there {
            }, aside{};
            const bool entryThere = ::lstat(entry.c_str(), &there) == 0;
            const bool decoyThere = ::lstat(decoy.c_str(), &aside) == 0;
            // What the game wrote under the name since stays.
            if (decoyThere && !S_ISLNK(aside.st_mode) && (!entryThere || S_ISLNK(there.st_mode))) {
                if (entryThere) {
                    ::renameat2(AT_FDCWD, entry.c_str(), AT_FDCWD, decoy.c_str(), RENAME_EXCHANGE);
                } else {
                    ::rename(decoy.c_str(), entry.c_str());
                }
            }
            std::error_code ignored;
            if (std::filesystem::is_symlink(std::filesystem::symlink_status(decoy, ignored))) {
                std::filesystem::remove(decoy, ignored);
            }
        }
    }

    /// Waits until the swapper has made `count` more swaps, so that each call of the game meets some; a while at most,
    /// as nothing is left to swap once the game has moved every entry aside.
    void waitForSwaps(int count) const {
        const int until = swaps + count;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        while (swaps < until && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    }

    std::atomic<int> swaps = 0;

private:
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> _swaps;
    std::atomic<bool> _stop = false;
    std::thread _thread;
};

}  // namespace tw
