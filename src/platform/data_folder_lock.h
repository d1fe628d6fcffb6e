#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tw {

/// Keeps a data folder for one game at a time: an advisory lock on the folder, held for as long as this object lives.
/// The system lets the lock go when the process ends, however it ends, so a crash leaves none behind. Whoever chooses
/// the folder takes it before anything reads or writes there: the game, the driver, the benchmarks and the tests'
/// fixtures.
class DataFolderLock {
public:
    enum class State {
        /// This object holds the folder.
        Held,
        /// Another game, in this process or another, holds it.
        HeldElsewhere,
        /// The path names a file, or lies below one.
        NotAFolder,
        /// The folder cannot hold a lock: a file system without locks, or a folder that cannot be opened. Nothing
        /// stops the game there.
        Unheld,
    };

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return _state; }
    /// Whether a game may play on the folder: it is held, or cannot be.
    bool mayPlay() const { return _state == State::Held || _state == State::Unheld; }
    /// What is no folder where the path needs one, for a folder that is `NotAFolder`: the path itself, or the file
    /// that it lies below.
    const std::filesystem::path& notAFolder() const { return _notAFolder; }
    /// Throws `std::runtime_error`, naming the folder, unless a game may play on it.
    void require() const;
    /// Why a folder on which the game may play is not held, for the log once there is one; empty when it is held.
    const std::string& unheldBecause() const { return _unheldBecause; }

private:
    std::filesystem::path _folder;
    std::filesystem::path _notAFolder;
    int _descriptor = -1;
    State _state = State::Unheld;
    std::string _unheldBecause;
};

}  // namespace tw
