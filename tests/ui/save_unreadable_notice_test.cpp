/*
 * Starts the game on a data folder whose save exists but cannot be read, and checks the choice the
 * player then gets: try again, or begin a new game. The fixture first saves a kingdom with 7 gems
 * through one driver; a test then launches a second driver on the failing disk, plays the boxes by
 * script and closes it. A third driver, on an ordinary disk, shows which kingdom the folder holds.
 * Each driver is closed before the next one opens the same folder.
 */
#include "ui/popouts/save_unreadable_notice.h"

#include <gmock/gmock.h>

#include <system_error>

#include "drive/driver.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/services.h"
#include "state/record_store.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

/// A disk on which no file of the data folder can be read, until it is `healed`.
struct UnreadableDisk final : FileSystem {
    explicit UnreadableDisk(fs::path folder) : folder(std::move(folder)) {}

    fs::path folder;
    bool healed = false;

    void beforeStep(Step step, const fs::path& file) override {
        // Only reads of files directly inside `folder` fail; a file in a subfolder has another
        // parent path and passes, as do the other steps.
        if (!healed && step == Step::Read && file.parent_path() == folder) {
            throw std::system_error(EIO, std::generic_category(), "injected");
        }
    }
};

class SaveUnreadableNoticeTest : public testing::Test {
protected:
    SaveUnreadableNoticeTest() {
        // mkdtemp overwrites the six X's in the buffer it is given, so the name has to be a
        // writable string.
        std::string name = (fs::temp_directory_path() / "unreadable-XXXXXX").string();
        folder = mkdtemp(name.data());
        DriveOptions options;
        options.dataDir = folder;
        options.scene = "HomeScene";
        Driver driver(options);
        driver.run("set playerData.gem 7\nwait 61\n");
        driver.close();
    }
    ~SaveUnreadableNoticeTest() override { fs::remove_all(folder); }

    /// A launch from the first scene on a disk that cannot read the save.
    Driver launch() {
        DriveOptions options;
        options.dataDir = folder;
        return Driver(options, [this] {
            service<Log>().printFrom = Log::Level::Silent;
            provide<FileSystem>(disk);
        });
    }
    int gemsAtTheNextStart() {
        DriveOptions options;
        options.dataDir = folder;
        options.scene = "HomeScene";
        Driver driver(options);
        const int gems = GDEDataManager::GetInt("playerData", "gem", -1);
        driver.close();
        return gems;
    }

    static constexpr std::string_view kAsked =
        "until visible confirmButton\nwait 0.6\nexpect text messageText Your saved kingdom is on this device but "
        "cannot be read just now, so nothing will be saved over it. Try again, or begin a new game.\n";
    fs::path folder;
    // Built before the constructor body runs, so it copies a `folder` that is still empty; each
    // test sets the real path on it before launch().
    std::shared_ptr<UnreadableDisk> disk = std::make_shared<UnreadableDisk>(folder);
};

TEST_F(SaveUnreadableNoticeTest, TryingAgainOnceTheDiskReadsFindsTheKingdom) {
    disk->folder = folder;
    {
        Driver driver = launch();
        // The first tap comes while reads still fail, so the same box has to come up a second
        // time.
        driver.run(std::string(kAsked) + "tap confirmButton\nwait 1\n" + std::string(kAsked) + "wait 30\n");
        EXPECT_FALSE(GDEDataManager::IsLoaded()) << "the box stays while the save cannot be read";
        EXPECT_EQ(driver.run("expect scene Logo\n"), "");
        disk->healed = true;
        driver.run("tap confirmButton\nuntil scene open\nexpect playerData.gem 7\n");
        driver.close();
    }
    EXPECT_EQ(gemsAtTheNextStart(), 7);
}

TEST_F(SaveUnreadableNoticeTest, ANewGameIsBegunOnlyWhenThePlayerConfirmsIt) {
    disk->folder = folder;
    {
        Driver driver = launch();
        // The first back leads to the question about a new game; the second returns to the first
        // box instead of agreeing.
        driver.run(std::string(kAsked) + "back\nuntil visible confirmButton\nwait 0.6\n" +
                   "expect text messageText Begin a new game? The saved kingdom stays on this device, but the game "
                   "will not load it again.\nback\nwait 0.7\n" +
                   std::string(kAsked));
        EXPECT_FALSE(GDEDataManager::IsLoaded()) << "the back key alone begins no new game";
        driver.run("tap cancelButton\nuntil visible confirmButton\nwait 0.6\ntap confirmButton\nuntil scene open\n");
        EXPECT_TRUE(GDEDataManager::IsLoaded());
        driver.close();
    }
    EXPECT_NE(gemsAtTheNextStart(), 7) << "the new game was saved";
    EXPECT_TRUE(fs::exists(folder / "gde_mod_data.bytes.damaged1")) << "the kingdom is kept aside";
}

}  // namespace
}  // namespace tw
