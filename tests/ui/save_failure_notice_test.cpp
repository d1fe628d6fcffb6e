#include "ui/popouts/save_failure_notice.h"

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

/// A disk on which nothing can be written, until it is `freed`.
struct FullDisk final : FileSystem {
    bool freed = false;

    void beforeStep(Step step, const fs::path&) override {
        if (!freed && step == Step::Open) throw std::system_error(ENOSPC, std::generic_category(), "full");
    }
};

TEST(SaveFailureNotice, AFailedSaveIsToldOnceInWordsAndSavingGoesOn) {
    const std::string told =
        "expect text messageText The game could not be saved: the device may be out of space. Free some space, and "
        "the game goes on trying to save.\n";
    std::string name = (fs::temp_directory_path() / "notice-XXXXXX").string();
    const fs::path folder = mkdtemp(name.data());
    {
        DriveOptions options;
        options.dataDir = folder;
        options.scene = "HomeScene";
        auto disk = std::make_shared<FullDisk>();
        Driver driver(options, [disk] {
            service<Log>().printFrom = Log::Level::Silent;
            provide<FileSystem>(disk);
        });
        driver.run("set playerData.gem 7\nwait 61\nuntil visible okayButton\nwait 0.5\n" + told);
        driver.run("tap okayButton\nwait 130\nuntil hidden okayButton\n");
        EXPECT_FALSE(GDEDataManager::canSaveFile()) << "two more autosaves failed, and were not told again";
        disk->freed = true;
        driver.run("wait 61\n");
        EXPECT_TRUE(GDEDataManager::canSaveFile());
        disk->freed = false;
        driver.run("wait 61\nuntil visible okayButton\nwait 0.5\n" + told);
        driver.close();
    }
    DriveOptions options;
    options.dataDir = folder;
    options.scene = "HomeScene";
    Driver driver(options);
    driver.run("expect playerData.gem 7\n");
    driver.close();
    fs::remove_all(folder);
}

}  // namespace
}  // namespace tw
