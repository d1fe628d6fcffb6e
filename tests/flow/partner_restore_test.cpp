/*
 * Plays scripted sessions against temporary folders to check what a partner sign-in does to a
 * local kingdom that belongs to another account. Tests that start a Driver set up the local save
 * by script, tap through the title with kStartTwice, then read the outcome back through the script
 * and the static state of GDEDataManager. The cloud is a LocalCloud filled through cloud_save, and
 * disk errors come from a FailingDisk whose switches are changed between runs of the script.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "drive/driver.h"
#include "platform/cloud_backend.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/services.h"
#include "services/online/cloud_save.h"
#include "services/online/eh_orlisk_lean_cloud.h"
#include "state/record_store.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Owns a fresh directory and deletes it with its contents on destruction. Tests declare it before
// the Driver, so the Driver is gone by the time the directory is removed.
struct Folder {
    Folder() {
        std::string name = (fs::temp_directory_path() / "restore-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the mutable buffer of a
        // named string.
        path = mkdtemp(name.data());
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

TEST(PartnerRestore, TheCloudSaveWinsForAnotherAccountOrAMinuteMorePlay) {
    // The limit is inclusive: 159 against 100 is 59 ahead and keeps the local save, 160 is 60
    // ahead and takes the cloud one. With differing accounts even 0 against 100 wins, and an empty
    // account counts as different.
    EXPECT_FALSE(EHOrliskLeanCloud::takesCloudSave(159, 100, "a", "a"));
    EXPECT_TRUE(EHOrliskLeanCloud::takesCloudSave(160, 100, "a", "a"));
    EXPECT_TRUE(EHOrliskLeanCloud::takesCloudSave(0, 100, "a", "b"));
    EXPECT_TRUE(EHOrliskLeanCloud::takesCloudSave(0, 100, "a", ""));
}

DriveOptions partner(const fs::path& data, const fs::path& cloud) {
    DriveOptions options;
    options.dataDir = data;
    options.cloudDir = cloud;
    options.scene = "Open";
    options.overrides = {"BXGameManager.channelType=ORLISK"};
    return options;
}

// Ends in a newline so that callers can append commands. They wrap it in std::string first to join
// it with a literal.
constexpr std::string_view kStartTwice =
    "until visible buttonStartText_EN\ntap privacyToggle\ntap buttonStart\nwait 1\ntap buttonStart\n";

TEST(PartnerRestore, AnotherAccountsSaveIsKeptAsideAndTheNoticeComesBack) {
    Folder data, cloud;
    Driver driver(partner(data.path, cloud.path));
    driver.run("set playerData.kingdomName Alda\nset playerData.KTAccount someone-else\n");
    driver.run(std::string(kStartTwice) + "until visible kingdomNamePanel\nwait 0.5\n");
    driver.run(
        "expect playerData.kingdomName \"\"\nexpect playerData.KTAccount local-partner\nexpect visible privacy\n");
    // Only the existence of the backup is checked, not its contents.
    EXPECT_TRUE(fs::exists(data.path / GDEDataManager::kDownloadBackupFile));
}

TEST(PartnerRestore, ACloudSaveThatDoesNotLoadChangesNothing) {
    Folder data, cloudFolder;
    auto cloud = std::make_shared<LocalCloud>(cloudFolder.path);
    // The test keeps its own reference to the backend the game uses, so it can upload while the
    // Driver is running.
    Driver driver(partner(data.path, cloudFolder.path), [cloud] { provide<CloudBackend>(cloud); });
    driver.run("set playerData.kingdomName Alda\nset playerData.KTAccount someone-else\n");
    CloudObject object{.className = "gameData"};
    cloud_save::Snapshot snapshot = cloud_save::takeSnapshot();
    // Every other field comes from a real snapshot, which leaves the unreadable text as the reason
    // for the refusal.
    snapshot.saveText = "00-11-not-a-save";
    cloud_save::fill(object, "local-partner", snapshot, cloud_save::FieldSet::Full);
    cloud->save(object, [](CloudReply) {});
    cloud->pump();
    driver.run(std::string(kStartTwice) + "until visible okayButton\nwait 0.5\n");
    driver.run("expect text messageText That did not work. Please try again later.\nexpect scene Open\n");
    driver.run("expect playerData.kingdomName Alda\nexpect playerData.KTAccount someone-else\n");
}

/// A disk that cannot read the preferences while `preferencesFail`, nor any file of the data folder while `allFail`;
/// nor write the preferences while `preferenceWritesFail`, nor the save file after `saveWritesLeft` more writes.
struct FailingDisk final : FileSystem {
    fs::path folder;
    bool preferencesFail = false;
    bool allFail = false;
    bool preferenceWritesFail = false;
    int saveWritesLeft = -1;

    void beforeStep(Step step, const fs::path& file) override {
        // Only direct children of the folder can fail; files in its subfolders pass.
        if (file.parent_path() != folder) return;
        const bool preferences = file.filename() == PlayerPrefs::kFileName;
        bool fails = step == Step::Read && (allFail || (preferencesFail && preferences));
        if (step == Step::Open && preferences) fails = fails || preferenceWritesFail;
        // For the save file this count decides alone. Starting from 1, the first open passes and
        // leaves 0, and every later open throws; a negative count sets no limit.
        if (step == Step::Open && file.filename() == GDEDataManager::kSaveFile && saveWritesLeft >= 0) {
            fails = saveWritesLeft == 0;
            if (saveWritesLeft > 0) --saveWritesLeft;
        }
        if (fails) throw std::system_error(EIO, std::generic_category(), "injected");
    }
};

/// A kingdom of 7 gems saved by another partner account, at a title whose preferences could not be read when
/// `preferencesUnreadable`; the cloud holds this account's kingdom of 99 gems, which the restore takes.
struct RestoreOverAnotherAccount {
    explicit RestoreOverAnotherAccount(bool preferencesUnreadable) {
        {
            // This block ends before the second Driver starts, so the two never hold the same data
            // folder at once.
            DriveOptions options;
            options.dataDir = data.path;
            options.scene = "HomeScene";
            Driver first(options);
            first.run("set playerData.kingdomName Alda\nset playerData.gem 7\nwait 61\n");
            first.close();
        }
        disk->folder = data.path;
        // Set before the Driver is built, because it must cover the reads made during startup; it
        // is cleared right afterwards.
        disk->preferencesFail = preferencesUnreadable;
        driver.emplace(partner(data.path, cloudFolder.path), [this] {
            service<Log>().printFrom = Log::Level::Silent;
            provide<CloudBackend>(cloud);
            provide<FileSystem>(disk);
        });
        disk->preferencesFail = false;
        // Finding 7 proves that the first session's kingdom was loaded. The 99 exists just long
        // enough to be captured in the snapshot, then the local value returns to 7, so the gem
        // count tells which save is being played.
        driver->run("expect playerData.gem 7\nset playerData.gem 99\n");
        CloudObject object{.className = "gameData"};
        cloud_save::fill(object, "local-partner", cloud_save::takeSnapshot(), cloud_save::FieldSet::Full);
        cloud->save(object, [](CloudReply) {});
        cloud->pump();
        driver->run("set playerData.gem 7\nset playerData.KTAccount someone-else\n");
    }

    Folder data, cloudFolder;
    std::shared_ptr<LocalCloud> cloud = std::make_shared<LocalCloud>(cloudFolder.path);
    std::shared_ptr<FailingDisk> disk = std::make_shared<FailingDisk>();
    // Declared last, so it is destroyed first, while the disk, the cloud and both folders still
    // exist.
    std::optional<Driver> driver;
};

TEST(PartnerRestore, ACloudSaveThatCannotBeReadBackIsPlayedOrAsksThePlayerButIsNeverANewKingdom) {
    struct Case {
        const char* what;
        bool preferenceWritesFail;
        bool asked;
    };
    for (const Case& c : {Case{"the preferences written hold the save", false, false},
                          Case{"the preferences cannot be written either", true, true}}) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so neither folders nor disk switches carry over.
        RestoreOverAnotherAccount restore(true);
        // The cloud save is taken and written; the disk reads nothing from then on.
        restore.disk->allFail = true;
        restore.disk->preferenceWritesFail = c.preferenceWritesFail;
        Driver& driver = *restore.driver;
        if (c.asked) {
            // An empty result means that the script met no failure. The five-second wait shows
            // that the title stays put until the player answers.
            EXPECT_EQ(driver.run(std::string(kStartTwice) +
                                 "until visible confirmButton\nwait 0.6\nexpect text messageText Your saved kingdom "
                                 "is on this device but cannot be read just now, so nothing will be saved over it. "
                                 "Try again, or begin a new game.\nwait 5\nexpect scene Open\n"),
                      "");
            EXPECT_FALSE(GDEDataManager::IsLoaded());
            // The disk recovers before the tap, so confirming can read the stored save.
            restore.disk->allFail = false;
            restore.disk->preferenceWritesFail = false;
            driver.run("tap confirmButton\n");
        } else {
            driver.run(kStartTwice);
        }
        // 99 rules out both the other account's 7 gems and a new kingdom.
        EXPECT_EQ(driver.run("until scene new\nexpect playerData.gem 99\n"), "");
        EXPECT_TRUE(GDEDataManager::IsLoaded());
    }
}

TEST(PartnerRestore, ACloudSaveThatCannotBeStoredEndsTheRunRatherThanPlayTheOtherAccountsKingdom) {
    RestoreOverAnotherAccount restore(false);
    // The download is written; the save after it fails.
    restore.disk->saveWritesLeft = 1;
    Driver& driver = *restore.driver;
    EXPECT_EQ(driver.run(std::string(kStartTwice) +
                         "until visible okayButton\nwait 0.6\nexpect text messageText That did not work. Please try "
                         "again later.\nwait 5\nexpect scene Open\n"),
              "");
    // Checked after five more seconds at the title, with the local kingdom still belonging to the
    // other account.
    EXPECT_TRUE(GDEDataManager::IsSealed()) << "the other account's kingdom would be saved under this one";
}

}  // namespace
}  // namespace tw
