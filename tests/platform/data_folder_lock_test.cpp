/*
 * Checks that a data folder is held by one lock at a time, that the hold ends with its holder, and
 * that a path which cannot be a folder is told apart from one in use. Locks are taken twice within
 * one process, and across processes by children that report their state through a pipe. Each test
 * works in a temporary folder of its own, removed by the fixture. The parent waits for a child
 * before it judges what the child left, since its end is what lets the lock go.
 */
#include "platform/data_folder_lock.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace tw {
namespace {

namespace fs = std::filesystem;
using State = DataFolderLock::State;

class DataFolderLockTest : public testing::Test {
protected:
    DataFolderLockTest() {
        std::string name = (fs::temp_directory_path() / "lock-XXXXXX").string();
        folder = mkdtemp(name.data());
    }
    ~DataFolderLockTest() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(DataFolderLockTest, OneGameAtATimeHoldsAFolder) {
    // Kept in an optional so that reset() can end the hold in the middle of the test.
    std::optional<DataFolderLock> first(folder);
    EXPECT_EQ(first->state(), State::Held);
    {
        // Both locks are in one process here, so a hold counts for each lock object and not for
        // the process as a whole.
        const DataFolderLock second(folder);
        EXPECT_EQ(second.state(), State::HeldElsewhere);
        EXPECT_FALSE(second.mayPlay());
        EXPECT_THAT([&] { second.require(); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(folder.string())));
    }
    // This lock is a temporary that ends with the statement, so it holds nothing afterwards.
    EXPECT_EQ(DataFolderLock(folder / "other").state(), State::Held) << "another folder is another kingdom";
    first.reset();
    EXPECT_EQ(DataFolderLock(folder).state(), State::Held) << "let go with the game that held it";
}

TEST_F(DataFolderLockTest, AGameThatEndsHoweverItEndsLeavesNoLockBehind) {
    // 0 stands for a child that exits by itself; with SIGKILL it gets no chance to clean up.
    for (const int signal : {0, SIGKILL}) {
        SCOPED_TRACE(signal);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Neither way out runs this object's destructor, as _exit does not unwind the stack.
            // Only the system's own tidying of the process can let the lock go.
            const DataFolderLock held(folder);
            const char told = held.state() == State::Held ? 'y' : 'n';
            (void)!write(ready[1], &told, 1);
            if (signal == 0) _exit(0);
            pause();
        }
        // With the parent's writing end closed, the read below returns 0 if the child dies without
        // a word, instead of waiting for ever.
        close(ready[1]);
        char told = 0;
        ASSERT_EQ(read(ready[0], &told, 1), 1);
        close(ready[0]);
        EXPECT_EQ(told, 'y');
        // A child that exits by itself may be gone by now, so only the one that waits to be killed
        // can be checked as still holding.
        if (signal != 0) {
            EXPECT_EQ(DataFolderLock(folder).state(), State::HeldElsewhere) << "held by another process";
            kill(child, signal);
        }
        int status = 0;
        // The child must have ended before the folder is tried again, or the lock could still be
        // its own.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_EQ(DataFolderLock(folder).state(), State::Held);
    }
}

TEST_F(DataFolderLockTest, AProgramThatTheGameStartsDoesNotHoldTheFolder) {
    // What the desktop runs for the game (its opener of links, its message bus) may outlive it.
    std::optional<DataFolderLock> game(folder);
    ASSERT_EQ(game->state(), State::Held);
    pid_t child = 0;
    const char* arguments[] = {"sleep", "30", nullptr};
    // A spawned program inherits the descriptors that are not closed on exec. It sleeps well past
    // the check below, so a lock that leaked into it would still be held after the reset.
    ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, const_cast<char**>(arguments), environ), 0);
    game.reset();
    EXPECT_EQ(DataFolderLock(folder).state(), State::Held);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

TEST_F(DataFolderLockTest, WhatIsNoFolderIsToldAsSo) {
    std::ofstream(folder / "file") << "not a folder";
    struct Case {
        fs::path path;
        State state;
        /// What the player is told is a file.
        fs::path file;
    };
    // The file to be named is the one that stands in the way, not the path asked for: for
    // file/.local/share/tarnwick it is file. It is empty when the folder is held.
    const Case cases[] = {
        {folder / "file", State::NotAFolder, folder / "file"},
        // A home that is a file, below which the data folder would be.
        {folder / "file" / ".local" / "share" / "tarnwick", State::NotAFolder, folder / "file"},
        {folder / "file" / "below", State::NotAFolder, folder / "file"},
        {folder / "not" / "yet" / "made", State::Held, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const DataFolderLock lock(c.path);
        EXPECT_EQ(lock.state(), c.state);
        EXPECT_EQ(lock.mayPlay(), c.state == State::Held);
        EXPECT_EQ(lock.notAFolder(), c.file);
    }
    // Taking the lock made the missing folders, all three levels of them.
    EXPECT_TRUE(fs::is_directory(folder / "not" / "yet" / "made"));
    std::string left;
    std::getline(std::ifstream(folder / "file"), left);
    EXPECT_EQ(left, "not a folder");
}

TEST_F(DataFolderLockTest, WhateverStandsInTheFolderTheLockHoldsItForOneGame) {
    // Anything may be left in a data folder under any name: none of it stops the lock, holds up a start or makes a
    // file elsewhere.
    const fs::path outside = folder / "outside";
    fs::create_directory(outside);
    const std::string names[] = {"tarnwick.lock", "lock", ".lock"};
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> put;
    };
    const Case cases[] = {
        {"a link to a file not yet made", [&](const fs::path& at) { fs::create_symlink(outside / "made", at); }},
        {"a link to a device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }},
        {"a pipe", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path kingdom = folder / "kingdom";
        // Removes the links themselves and not what they point to, so the folder outside keeps
        // whatever an earlier case made there.
        fs::remove_all(kingdom);
        fs::create_directory(kingdom);
        for (const std::string& name : names) c.put(kingdom / name);
        // In a process of its own, which a wait for ever would not outlast.
        int told[2];
        ASSERT_EQ(pipe(told), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // If taking a lock blocks, on the pipe for instance, the alarm's signal ends the child
            // after ten seconds. The parent then sees a child that did not exit by itself, and the
            // test fails instead of hanging.
            alarm(10);
            const DataFolderLock first(kingdom);
            const DataFolderLock second(kingdom);
            const char states[] = {static_cast<char>(first.state()), static_cast<char>(second.state())};
            (void)!write(told[1], states, sizeof states);
            _exit(0);
        }
        close(told[1]);
        char states[2] = {};
        // A child ended by the alarm has written nothing, so this gives 0 bytes. The way it ended
        // is checked before the count, so that the hang is what gets reported.
        const ssize_t got = read(told[0], states, sizeof states);
        close(told[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the lock held up the start";
        ASSERT_EQ(got, 2);
        EXPECT_EQ(static_cast<State>(states[0]), State::Held);
        EXPECT_EQ(static_cast<State>(states[1]), State::HeldElsewhere);
        EXPECT_TRUE(fs::is_empty(outside)) << "made a file elsewhere";
    }
}

}  // namespace
}  // namespace tw
