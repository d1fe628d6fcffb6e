/*
 * Tests how files are replaced, set aside, created and read on a real temporary folder, including
 * what happens when writers stop halfway, work at the same time or find a link in a folder's
 * place. A replacement goes through a temporary file beside its target, so many checks look at
 * what else is in the folder afterwards. A lock on such a file marks its writer as still at work,
 * and the sweep goes by that. The fixture gives each test a new folder and a new FileSystem.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <system_error>
#include <thread>

namespace tw {
namespace {

namespace fs = std::filesystem;

class FileSystemTest : public testing::Test {
protected:
    FileSystemTest() {
        std::string name = (fs::temp_directory_path() / "files-XXXXXX").string();
        folder = mkdtemp(name.data());
    }
    ~FileSystemTest() override { fs::remove_all(folder); }

    // The age is set by hand, so that the order by time does not depend on how fast the test runs.
    fs::path write(std::string_view name, std::string_view bytes, int secondsAgo = 0) const {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
        return path;
    }
    // The text for a missing file keeps it apart from an empty one.
    std::string read(std::string_view name) { return files.read(folder / name).value_or("(none)"); }

    fs::path folder;
    FileSystem files;
};

// Also run where the file system cannot rename without replacing, and where it has no links either.
TEST_F(FileSystemTest, ACopyIsSetAsideUnderTheFirstFreeNameAndNeverOverAnother) {
    const fs::path save = write("save", "newest", 1);
    write("save.damaged1", "first", 3);
    write("save.damaged2", "second", 2);
    // Numbers 1 and 2 are taken, so the save moves to 3. The text written aside next gets 4,
    // although the save itself is gone by then.
    EXPECT_EQ(files.setAside(save), folder / "save.damaged3");
    EXPECT_EQ(files.writeAside(save, "written aside"), folder / "save.damaged4");
    EXPECT_FALSE(files.exists(save));
    EXPECT_EQ(read("save.damaged1"), "first");
    EXPECT_EQ(read("save.damaged2"), "second");
    EXPECT_EQ(read("save.damaged3"), "newest");
    EXPECT_EQ(read("save.damaged4"), "written aside");

    EXPECT_TRUE(files.create(folder / "new", "first"));
    EXPECT_FALSE(files.create(folder / "new", "second")) << "a name taken is never written over";
    EXPECT_EQ(read("new"), "first");
    fs::remove(folder / "new");

    // These two names resemble a copy's, but one has an ending after the number and the other has
    // no number; the list must leave both out.
    write("save.damaged4.writing", "half a copy");
    write("save.damaged", "no number");
    std::vector<fs::path> listed;
    for (const FileSystem::SetAsideCopy& copy : files.setAsideCopies(save)) listed.push_back(copy.path.filename());
    EXPECT_THAT(listed, testing::ElementsAre("save.damaged4", "save.damaged3", "save.damaged2", "save.damaged1"))
        << "the last written first; of two written at once, the higher number";
    EXPECT_THAT(files.setAsideCopies(folder / "other"), testing::IsEmpty());
}

TEST_F(FileSystemTest, OnlyAFileThatIsNotThereIsAbsent) {
    write("file", "bytes");
    fs::create_directory(folder / "folder");
    // A link to itself cannot be resolved, so the question fails with an error and is not answered
    // with "absent". A caller that took it for absent might write where something already stands.
    fs::create_symlink("loop", folder / "loop");
    EXPECT_TRUE(files.exists(folder / "file"));
    EXPECT_FALSE(files.exists(folder / "missing"));
    EXPECT_FALSE(files.exists(folder / "file" / "inside")) << "a file is no folder";
    EXPECT_FALSE(files.exists(folder / "folder")) << "a folder is no file";
    EXPECT_THROW(files.exists(folder / "loop"), std::system_error) << "it cannot be told what is there";
}

/// The first write in a folder removes what writers that stopped left there, and nothing of a writer at work.
TEST_F(FileSystemTest, AWriteSweepsOnlyTheTemporaryFilesOfWritersThatStopped) {
    struct Case {
        const char* name;
        /// Leaves something under `name`; answers a descriptor to close at the end, or -1.
        std::function<int(const fs::path&)> leave;
        bool swept;
    };
    // Creates the file and returns its descriptor with the lock on it. The lock lasts until that
    // descriptor is closed, so the caller decides how long the writer seems to be at work.
    const auto locked = [](const fs::path& path) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        EXPECT_GE(fd, 0);
        int locked;
        // A signal can interrupt the wait for the lock, which is no failure, so it is tried again.
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        EXPECT_EQ(locked, 0);
        return fd;
    };
    const Case cases[] = {
        {"save.1f-3-0badcafe.writing",
         [&](const fs::path& path) {
             // A writer stopped with its temporary file half written and locked: the system let go of the lock.
             const pid_t child = fork();
             // The child opens the file itself, so the parent has no descriptor that could keep
             // the lock alive after the child's exit.
             if (child == 0) {
                 const int fd = locked(path);
                 (void)!::write(fd, "half", 4);
                 _exit(0);
             }
             int status = 0;
             // Until the child has ended, its lock would still mark the file as in use.
             waitpid(child, &status, 0);
             return -1;
         },
         true},
        {"save.1f-4-0badcafe.writing", [](const fs::path& path) { return (std::ofstream(path) << "unlocked"), -1; },
         true},
        {"prefs.json.2a-1-12345678.writing", [&](const fs::path& path) { return locked(path); }, false},
        {"save.writing", [](const fs::path& path) { return (std::ofstream(path) << "not ours"), -1; }, false},
        {"save.1f-5-nothex.writing", [](const fs::path& path) { return (std::ofstream(path) << "not ours"), -1; },
         false},
        {"save.1f-6-00000000.writing",
         [](const fs::path& path) { return fs::create_symlink("save.1f-3-0badcafe.writing", path), -1; }, false},
    };
    // The descriptors stay open until the results are checked: closing one earlier would release
    // its lock and make the file look abandoned.
    std::vector<int> held;
    for (const Case& test : cases) held.push_back(test.leave(folder / test.name));
    files.replace(folder / "save", "new");
    EXPECT_EQ(read("save"), "new");
    for (const Case& test : cases) {
        // Looks at the link itself and not at its target. The target is the first case's file,
        // which is swept, so following the link would report it as gone too.
        EXPECT_EQ(fs::symlink_status(folder / test.name).type() == fs::file_type::not_found, test.swept) << test.name;
    }
    for (const int fd : held) {
        if (fd >= 0) ::close(fd);
    }
}

/// Two threads, or two games, that replace one file at once each go through: every write has a temporary file of
/// its own.
TEST_F(FileSystemTest, WritersOfOneFileAtOnceAllGoThroughAndLeaveOneWholeFile) {
    constexpr int kWrites = 300;
    // The two texts differ in letter and length, so a mixed or shortened file would equal neither.
    const std::string bytes[2] = {std::string(5000, 'a'), std::string(7000, 'b')};
    std::atomic<int> failures = 0;
    std::vector<std::thread> writers;
    for (int writer = 0; writer < 2; ++writer) {
        writers.emplace_back([&, writer] {
            for (int write = 0; write < kWrites; ++write) {
                // An exception that leaves a thread's function ends the whole program, so it is
                // counted here and judged after the join.
                try {
                    files.replace(folder / "save", bytes[writer]);
                } catch (const std::system_error&) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(failures, 0);
    EXPECT_THAT(read("save"), testing::AnyOf(bytes[0], bytes[1]));
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename(), "save") << "left behind";
    }
}

/// A data folder that the player keeps elsewhere through a link is followed when it is first opened, and only then: a
/// link put in the place of a folder once opened leads no read and no write elsewhere.
TEST_F(FileSystemTest, OnlyAFolderAsFirstOpenedMayBeALink) {
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "a link to the folder" : "the folder itself");
        const fs::path data = folder / "data", kept = folder / "kept", outside = folder / "outside";
        fs::create_directory(kept);
        fs::create_directory(outside);
        if (linked) {
            fs::create_directory_symlink("kept", data);
        } else {
            fs::rename(kept, data);
        }
        // A new one for each round, hiding the fixture's, so that the folder is opened for the
        // first time by the write below.
        FileSystem files;
        files.replace(data / "save", "first");
        // Where the folder first opened can be found after the swap: still at kept if data was a
        // link to it, or at moved if data was the folder itself.
        const fs::path real = linked ? kept : fs::path(folder / "moved");
        if (!linked) fs::rename(data, real);
        if (linked) fs::remove(data);
        fs::create_directory_symlink("outside", data);
        // Two outcomes are accepted: the write still reaches the folder first opened, or it fails
        // and leaves "first" there. In both, the folder outside must stay empty.
        try {
            files.replace(data / "save", "second");
            EXPECT_EQ(files.read(data / "save"), "second");
            // A new FileSystem and the real path show what is on disk, whatever the first one
            // remembers about data.
            EXPECT_EQ(FileSystem().read(real / "save"), "second") << "the folder first opened";
        } catch (const std::system_error&) {
            EXPECT_EQ(FileSystem().read(real / "save"), "first");
        }
        EXPECT_TRUE(fs::is_empty(outside)) << "written through the link";
        fs::remove_all(real);
        fs::remove_all(outside);
        // By now data is a link in both rounds, and this removes the link alone, freeing the name
        // for the next round.
        fs::remove(data);
    }
}

}  // namespace
}  // namespace tw
