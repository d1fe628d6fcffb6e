#include "platform/file_system.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <system_error>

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

    fs::path write(std::string_view name, std::string_view bytes, int secondsAgo = 0) const {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
        return path;
    }
    std::string read(std::string_view name) { return files.read(folder / name).value_or("(none)"); }

    fs::path folder;
    FileSystem files;
};

// Also run where the file system cannot rename without replacing, and where it has no links either.
TEST_F(FileSystemTest, ACopyIsSetAsideUnderTheFirstFreeNameAndNeverOverAnother) {
    const fs::path save = write("save", "newest", 1);
    write("save.damaged1", "first", 3);
    write("save.damaged2", "second", 2);
    EXPECT_EQ(files.setAside(save), folder / "save.damaged3");
    EXPECT_EQ(files.writeAside(save, "written aside"), folder / "save.damaged4");
    EXPECT_FALSE(files.exists(save));
    EXPECT_EQ(read("save.damaged1"), "first");
    EXPECT_EQ(read("save.damaged2"), "second");
    EXPECT_EQ(read("save.damaged3"), "newest");
    EXPECT_EQ(read("save.damaged4"), "written aside");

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
    fs::create_symlink("loop", folder / "loop");
    EXPECT_TRUE(files.exists(folder / "file"));
    EXPECT_FALSE(files.exists(folder / "missing"));
    EXPECT_FALSE(files.exists(folder / "file" / "inside")) << "a file is no folder";
    EXPECT_FALSE(files.exists(folder / "folder")) << "a folder is no file";
    EXPECT_THROW(files.exists(folder / "loop"), std::system_error) << "it cannot be told what is there";
}

}  // namespace
}  // namespace tw
