#include <cstdlib>
#include <filesystem>

#include "drive/driver.h"
#include "platform/cloud_backend.h"
#include "platform/services.h"
#include "services/online/cloud_save.h"
#include "services/online/eh_orlisk_lean_cloud.h"
#include "state/record_store.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

struct Folder {
    Folder() {
        std::string name = (fs::temp_directory_path() / "restore-XXXXXX").string();
        path = mkdtemp(name.data());
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

TEST(PartnerRestore, TheCloudSaveWinsForAnotherAccountOrAMinuteMorePlay) {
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

constexpr std::string_view kStartTwice =
    "until visible buttonStartText_EN\ntap privacyToggle\ntap buttonStart\nwait 1\ntap buttonStart\n";

TEST(PartnerRestore, AnotherAccountsSaveIsKeptAsideAndTheNoticeComesBack) {
    Folder data, cloud;
    Driver driver(partner(data.path, cloud.path));
    driver.run("set playerData.kingdomName Alda\nset playerData.KTAccount someone-else\n");
    driver.run(std::string(kStartTwice) + "until visible kingdomNamePanel\nwait 0.5\n");
    driver.run(
        "expect playerData.kingdomName \"\"\nexpect playerData.KTAccount local-partner\nexpect visible privacy\n");
    EXPECT_TRUE(fs::exists(data.path / GDEDataManager::kDownloadBackupFile));
}

TEST(PartnerRestore, ACloudSaveThatDoesNotLoadChangesNothing) {
    Folder data, cloudFolder;
    auto cloud = std::make_shared<LocalCloud>(cloudFolder.path);
    Driver driver(partner(data.path, cloudFolder.path), [cloud] { provide<CloudBackend>(cloud); });
    driver.run("set playerData.kingdomName Alda\nset playerData.KTAccount someone-else\n");
    CloudObject object{.className = "gameData"};
    cloud_save::Snapshot snapshot = cloud_save::takeSnapshot();
    snapshot.saveText = "00-11-not-a-save";
    cloud_save::fill(object, "local-partner", snapshot, cloud_save::FieldSet::Full);
    cloud->save(object, [](CloudReply) {});
    cloud->pump();
    driver.run(std::string(kStartTwice) + "until visible okayButton\nwait 0.5\n");
    driver.run("expect text messageText That did not work. Please try again later.\nexpect scene Open\n");
    driver.run("expect playerData.kingdomName Alda\nexpect playerData.KTAccount someone-else\n");
}

}  // namespace
}  // namespace tw
