/*
 * Steps the engine over a temporary data folder and checks when gold set in the store reaches the
 * save and backup files. The files are read after pending writes finish and through a plain disk,
 * so the failing and counting disks have no part in the reading. The fixture locks the folder and
 * names it in the launch options before it fills the store and loads the scene. The last test
 * checks online time by the difference in its totals.
 */
#include "state/autosave.h"

#include <gmock/gmock.h>

#include "data/data_test.h"

#include <map>
#include <optional>
#include <system_error>

#include "platform/data_folder_lock.h"
#include "platform/file_system.h"
#include "platform/launch_options.h"
#include "state/record_store.h"
#include "state/save_format.h"
#include "support/engine_test.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

/// A disk on which the save file cannot be written.
struct FullDisk final : FileSystem {
    void beforeStep(Step, const fs::path& file) override {
        // The backup file stays writable, so a backup that does not appear was held back by the
        // failed saves, not by the disk.
        if (file.filename() == GDEDataManager::kSaveFile) throw std::system_error(ENOSPC, std::generic_category());
    }
};

/// A disk that counts the files it has put in place, by name.
struct CountingDisk final : FileSystem {
    void beforeStep(Step step, const fs::path& file) override {
        if (step == Step::Rename) ++replaced[file.filename().string()];
    }
    std::map<std::string, int> replaced;
};

class AutosaveTest : public EngineTest {
protected:
    static constexpr float kFrame = Engine::kLongestFrameSeconds;

    AutosaveTest() {
        std::string name = (fs::temp_directory_path() / "autosave-XXXXXX").string();
        folder = mkdtemp(name.data());
        lock.emplace(folder);
        lock->require();
        service<Log>().printFrom = Log::Level::Silent;
        service<LaunchOptions>().dataDir = folder;
        GDEDataManager::InitFromText("{}");
        saver = loadScene("<object name='saver'><EHSaveDataPerMin/></object>").inChildren<EHSaveDataPerMin>();
    }
    // The lock is a member, so it is still held while the folder is removed.
    ~AutosaveTest() override { fs::remove_all(folder); }

    static void gold(int value) { GDEDataManager::SetInt("playerData", "gold", value); }
    /// The gold in a file, or -1 without one.
    int goldIn(std::string_view name) const {
        GDEDataManager::WaitForWrites();
        const std::optional<std::string> bytes = FileSystem().read(folder / name);
        // A missing file gives -1; in a file without the gold, `at` throws and the test fails.
        return bytes ? std::get<int>(deserializeLayer(*bytes)->at("playerData").at("gold")) : -1;
    }
    static void run(float seconds) {
        // Rounding keeps a quotient that falls just under a whole number from losing a frame.
        for (int frames = static_cast<int>(std::lround(seconds / kFrame)); frames > 0; --frames) engine().step(kFrame);
    }

    fs::path folder;
    // Optional because the lock needs the folder, which has its name only once the constructor's
    // body runs.
    std::optional<DataFolderLock> lock;
    Ref<EHSaveDataPerMin> saver;
};

TEST_F(AutosaveTest, SavesEachMinuteOfRealTimeWhateverTheGameSpeed) {
    // Counted in game time, the minute would be up after 20 s at scale 3 and would never end at
    // scale 0.
    for (const float scale : {3.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        // Without this the second pass would find the first pass's file where it expects none.
        fs::remove(folder / GDEDataManager::kSaveFile);
        saver->t = EHSaveDataPerMin::kSaveSeconds;
        frameTime().scale = scale;
        gold(static_cast<int>(scale) + 1);
        run(60 - kFrame);
        EXPECT_EQ(goldIn(GDEDataManager::kSaveFile), -1);
        run(kFrame);
        EXPECT_EQ(goldIn(GDEDataManager::kSaveFile), static_cast<int>(scale) + 1);
        EXPECT_EQ(saver->t, EHSaveDataPerMin::kSaveSeconds) << "what is left of the frame is dropped";
    }
}

TEST_F(AutosaveTest, APauseOrALossOfFocusSavesAtOnceAndLeavesTheMinuteAsItWas) {
    run(5);
    gold(2);
    engine().setPaused(true);
    EXPECT_EQ(goldIn(GDEDataManager::kSaveFile), 2);
    engine().setPaused(false);
    gold(3);
    engine().setFocused(false);
    EXPECT_EQ(goldIn(GDEDataManager::kSaveFile), 3);
    engine().setFocused(true);
    // Neither save put the timer back to a full minute; the tolerance takes up the rounding of the
    // summed frames.
    EXPECT_NEAR(saver->t, EHSaveDataPerMin::kSaveSeconds - 5, 0.01);
}

TEST_F(AutosaveTest, BacksUpEvery401SecondsOnlyWhileSavesSucceed) {
    gold(1);
    run(401 - kFrame);
    EXPECT_EQ(goldIn(GDEDataManager::kBackupFile), -1);
    run(kFrame);
    EXPECT_EQ(goldIn(GDEDataManager::kBackupFile), 1);

    gold(2);
    provide<FileSystem>(std::make_shared<FullDisk>());
    run(401);
    EXPECT_FALSE(GDEDataManager::canSaveFile());
    // A backup made in this second period would hold 2.
    EXPECT_EQ(goldIn(GDEDataManager::kBackupFile), 1);
    EXPECT_EQ(saver->backupt, EHSaveDataPerMin::kBackupSeconds);
}

TEST_F(AutosaveTest, FramesLongerThanTheEnginesLongestStillCountInFull) {
    // 402 frames of a whole second each: saves at 60, 120 ... 360 s and one backup at 401 s.
    const auto disk = std::make_shared<CountingDisk>();
    provide<FileSystem>(disk);
    gold(1);
    // A seventh save would be due at 420 s; frames cut to the cap would add up to less than 402 s.
    for (int frame = 0; frame < 402; ++frame) engine().step(1);
    GDEDataManager::WaitForWrites();
    EXPECT_EQ(disk->replaced[std::string(GDEDataManager::kSaveFile)], 6);
    EXPECT_EQ(disk->replaced[std::string(GDEDataManager::kBackupFile)], 1);
    EXPECT_FLOAT_EQ(frameTime().realDelta, Engine::kLongestFrameSeconds) << "what animates still takes the cap";
}

using OnlineTime = DataTest;

TEST_F(OnlineTime, CountsSecondsOfRealTimeWhateverTheGameSpeed) {
    loadScene("<object name='clock'><CalculateOnlineTime/></object>");
    for (const float scale : {3.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        const int total = player().onlineTime();
        const int today = settings().onlineTimeToday();
        frameTime().scale = scale;
        // At either scale 10.5 s adds 10 whole seconds; game time would give 31 or none.
        stepSeconds(10.5f);
        EXPECT_EQ(player().onlineTime() - total, 10);
        EXPECT_EQ(settings().onlineTimeToday() - today, 10);
    }
    // A slow frame is not cut short: 402 frames of a second add 402 seconds.
    frameTime().scale = 1;
    const int total = player().onlineTime();
    for (int frame = 0; frame < 402; ++frame) engine().step(1);
    EXPECT_EQ(player().onlineTime() - total, 402);
}

}  // namespace
}  // namespace tw
