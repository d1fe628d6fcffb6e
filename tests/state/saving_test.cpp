#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

#include "platform/device.h"
#include "platform/file_system.h"
#include "platform/launch_options.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "state/record_store.h"
#include "state/records/knights.h"
#include "state/save_format.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

/// Fails, or stops the program, at one step of one replacement: the first is the save file, the second the
/// preferences.
class FaultyFiles final : public FileSystem {
public:
    enum class Fault { DiskFull, NoPermission, Kill };

    FaultyFiles(Fault fault, int replacement, Step step) : _fault(fault), _replacement(replacement), _step(step) {}

protected:
    void beforeStep(Step step, const fs::path&) override {
        if (step == Step::Open) ++_seen;
        if (_seen != _replacement || step != _step) return;
        if (_fault == Fault::Kill) _exit(0);
        throw std::system_error(_fault == Fault::DiskFull ? ENOSPC : EACCES, std::generic_category(), "injected");
    }

private:
    Fault _fault;
    int _replacement;
    Step _step;
    int _seen = -1;
};

constexpr FileSystem::Step kSteps[] = {
    FileSystem::Step::Open,  FileSystem::Step::Write,  FileSystem::Step::WriteRest,  FileSystem::Step::Flush,
    FileSystem::Step::Close, FileSystem::Step::Rename, FileSystem::Step::FlushFolder};

class SavingTest : public testing::Test {
protected:
    /// One start of the game, with services of its own, up to the load of the save.
    struct Run {
        explicit Run(const fs::path& folder, std::shared_ptr<FileSystem> files = nullptr) {
            service<Log>().printFrom = Log::Level::Silent;
            service<LaunchOptions>().dataDir = folder;
            if (files) provide<FileSystem>(std::move(files));
            GDEDataManager::SetOldInstallRoot(folder / "old");
            EXPECT_TRUE(GDEDataManager::InitFromText("{}"));
        }
        ~Run() {
            for (const std::string& error : service<Log>().takeErrors()) ADD_FAILURE() << error;
        }

        Services services;
    };

    SavingTest() {
        std::string name = (fs::temp_directory_path() / "saving-XXXXXX").string();
        folder = mkdtemp(name.data());
    }
    ~SavingTest() override { fs::remove_all(folder); }

    static int gold() { return GDEDataManager::GetInt("playerData", "gold", -1); }
    static void gold(int value) { GDEDataManager::SetInt("playerData", "gold", value); }
    static std::string saveOf(int value) { return serializeLayer({{"playerData", {{"gold", value}}}}); }
    fs::path file(std::string_view name) const { return folder / name; }
    static void write(const fs::path& path, std::string_view bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string read(const fs::path& path) { return *FileSystem().read(path); }

    /// A preference copy, a save file and a backup that hold 1, 2 and 3.
    void threeCopies() {
        {
            Run run(folder);
            service<PlayerPrefs>().SetString(GDEDataManager::kPreferenceKey, bytesToHexText(saveOf(1)));
            service<PlayerPrefs>().Save();
        }
        write(file(GDEDataManager::kSaveFile), saveOf(2));
        write(file(GDEDataManager::kBackupFile), saveOf(3));
    }
    void damagePreferenceCopy(std::string text) {
        Run run(folder);
        service<PlayerPrefs>().SetString(GDEDataManager::kPreferenceKey, std::move(text));
        service<PlayerPrefs>().Save();
    }

    fs::path folder;
};

TEST_F(SavingTest, AFirstRunStartsEmptyAndItsFirstSaveWritesBothCopies) {
    {
        Run run(folder);
        EXPECT_TRUE(GDEDataManager::ModifiedData().empty());
        EXPECT_TRUE(GDEDataManager::canSaveFile());
        gold(5);
        GDEDataManager::Save();
        EXPECT_EQ(read(file(GDEDataManager::kSaveFile)), saveOf(5));
        EXPECT_EQ(service<PlayerPrefs>().GetString(GDEDataManager::kPreferenceKey), bytesToHexText(saveOf(5)));
        EXPECT_FALSE(fs::exists(file(GDEDataManager::kBackupFile)));
    }
    Run again(folder);
    EXPECT_EQ(gold(), 5);
}

TEST_F(SavingTest, EachCopyThatDoesNotLoadPassesTheTurnToTheNext) {
    const std::string textRoot(
        "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"
        "\x06\x01\x00\x00\x00\x01x\x0B",
        26);
    ASSERT_EQ(deserializeLayer(textRoot), std::nullopt);
    struct Case {
        const char* what;
        std::optional<std::string> preferenceCopy;
        std::optional<std::string> saveFile;
        int gold;
    };
    const std::vector<Case> cases = {
        {"all good: the preference copy wins", {}, {}, 1},
        {"a preference copy of bad text", "01-0G", {}, 2},
        {"a preference copy that does not deserialise", bytesToHexText(saveOf(1).substr(0, 30)), {}, 2},
        {"a preference copy of another root", bytesToHexText(textRoot), {}, 2},
        {"no preference copy and an empty save file", "", serializeLayer({}), 3},
        {"no preference copy and a save file of another root", "", textRoot, 3},
        {"both damaged", "zz", "garbage", 3},
        {"no preference copy and no save file", "", "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        threeCopies();
        if (c.preferenceCopy) damagePreferenceCopy(*c.preferenceCopy);
        if (c.saveFile && c.saveFile->empty()) fs::remove(file(GDEDataManager::kSaveFile));
        if (c.saveFile && !c.saveFile->empty()) write(file(GDEDataManager::kSaveFile), *c.saveFile);
        Run run(folder);
        EXPECT_EQ(gold(), c.gold);
    }
}

TEST_F(SavingTest, WhenNoCopyLoadsTheDamagedOnesAreSetAsideNotWrittenOver) {
    threeCopies();
    damagePreferenceCopy("0");
    write(file(GDEDataManager::kSaveFile), "broken");
    write(file(GDEDataManager::kBackupFile), saveOf(3).substr(0, 40));
    {
        Run run(folder);
        EXPECT_TRUE(GDEDataManager::ModifiedData().empty());
        gold(9);
        GDEDataManager::Save();
    }
    EXPECT_EQ(read(file("gde_mod_data.bytes.damaged1")), "broken");
    EXPECT_EQ(read(file("gde_mod_data.bytes_back.damaged1")), saveOf(3).substr(0, 40));
    EXPECT_EQ(read(file("PlayerPrefsSaveData.damaged1")), "0");
    Run run(folder);
    EXPECT_EQ(gold(), 9);
}

TEST_F(SavingTest, DamagedPreferencesAreSetAsideAndTheSaveFileLoads) {
    threeCopies();
    write(file(PlayerPrefs::kFileName), "{\"PlayerPrefsSaveData\": \"00-0");
    {
        Run run(folder);
        EXPECT_EQ(gold(), 2);
    }
    EXPECT_TRUE(fs::exists(file("preferences.json.damaged1")));
}

TEST_F(SavingTest, WithoutASaveFileTheFirstOldInstallPathThatHasOneLoads) {
    const auto oldPath = [this](std::string_view prefix) {
        return folder / "old" / prefix / Device().packageId / "files" / "gde_mod_data.bytes";
    };
    write(oldPath("data/user/0"), saveOf(7));
    {
        Run run(folder);
        EXPECT_EQ(gold(), 7);
    }
    write(oldPath("storage/emulated/0/Android/data"), saveOf(1));
    Run run(folder);
    EXPECT_EQ(gold(), 1);
}

TEST_F(SavingTest, NoBackupFollowsAFailedSave) {
    Run run(folder);
    gold(1);
    provide<FileSystem>(std::make_shared<FaultyFiles>(FaultyFiles::Fault::DiskFull, 0, FileSystem::Step::Open));
    GDEDataManager::Save();
    EXPECT_FALSE(GDEDataManager::canSaveFile());
    GDEDataManager::SaveBackup();
    GDEDataManager::SaveDownloadingBackup();
    EXPECT_FALSE(fs::exists(file(GDEDataManager::kBackupFile)));

    provide<FileSystem>(std::make_shared<FileSystem>());
    GDEDataManager::Save();
    GDEDataManager::SaveBackup();
    EXPECT_EQ(read(file(GDEDataManager::kBackupFile)), saveOf(1));
}

TEST_F(SavingTest, ASaveWhoseFolderCannotBeFlushedCountsAsWritten) {
    {
        Run run(folder);
        gold(1);
        GDEDataManager::Save();
        gold(2);
        provide<FileSystem>(
            std::make_shared<FaultyFiles>(FaultyFiles::Fault::NoPermission, 0, FileSystem::Step::FlushFolder));
        GDEDataManager::Save();
        EXPECT_TRUE(GDEDataManager::canSaveFile());
        EXPECT_EQ(service<PlayerPrefs>().GetString(GDEDataManager::kPreferenceKey), bytesToHexText(saveOf(2)));
        provide<FileSystem>(
            std::make_shared<FaultyFiles>(FaultyFiles::Fault::NoPermission, 0, FileSystem::Step::FlushFolder));
        EXPECT_TRUE(GDEDataManager::SaveByLeanCloudDData(bytesToHexText(saveOf(4))));
        EXPECT_EQ(read(file(GDEDataManager::kSaveFile)), saveOf(4));
    }
    Run run(folder);
    EXPECT_EQ(gold(), 2) << "the preference copy was written with the file";
}

TEST_F(SavingTest, APreferenceTextThatIsNotUtf8IsSavedWithItsBadBytesReplaced) {
    {
        Run run(folder);
        service<PlayerPrefs>().SetString("name", "Ann\xFF\xC3");
        service<PlayerPrefs>().SetString("mixed", "\xE4\xB8\xAD\x80!");
        service<PlayerPrefs>().SetInt("level", 7);
        EXPECT_NO_THROW(service<PlayerPrefs>().Save());
    }
    Run run(folder);
    EXPECT_EQ(service<PlayerPrefs>().GetString("name"), "Ann\uFFFD\uFFFD");
    EXPECT_EQ(service<PlayerPrefs>().GetString("mixed"), "\u4E2D\uFFFD!");
    EXPECT_EQ(service<PlayerPrefs>().GetInt("level"), 7);
}

TEST_F(SavingTest, ADownloadReplacesTheSaveOnlyWhenItIsOne) {
    Run run(folder);
    gold(1);
    GDEDataManager::Save();
    const std::string other = bytesToHexText(serializeLayer({}));
    for (const std::string_view bad :
         {std::string_view(), std::string_view("zz-01"), std::string_view("00-01-02"), std::string_view(other)}) {
        EXPECT_FALSE(GDEDataManager::SaveByLeanCloudDData(bad)) << bad;
        EXPECT_EQ(gold(), 1);
        EXPECT_EQ(read(file(GDEDataManager::kSaveFile)), saveOf(1));
    }
    std::string download = bytesToHexText(saveOf(4));
    std::ranges::transform(download, download.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_TRUE(GDEDataManager::SaveByLeanCloudDData(download));
    EXPECT_EQ(gold(), 4);
    EXPECT_EQ(read(file(GDEDataManager::kSaveFile)), saveOf(4));
    EXPECT_EQ(service<PlayerPrefs>().GetString(GDEDataManager::kPreferenceKey), bytesToHexText(saveOf(1)));
}

TEST_F(SavingTest, ClearingKeepsTheDownloadBackup) {
    Run run(folder);
    gold(1);
    GDEDataManager::Save();
    GDEDataManager::SaveBackup();
    GDEDataManager::SaveDownloadingBackup();
    GDEDataManager::ClearSaved();
    EXPECT_TRUE(GDEDataManager::ModifiedData().empty());
    EXPECT_FALSE(fs::exists(file(GDEDataManager::kSaveFile)));
    EXPECT_FALSE(fs::exists(file(GDEDataManager::kBackupFile)));
    EXPECT_TRUE(fs::exists(file(GDEDataManager::kDownloadBackupFile)));
}

TEST_F(SavingTest, ALoadedListAndAWornPieceComeBackAsTheyWereLeft) {
    {
        Run run(folder);
        GDEDataManager::SetIntList("playerData", "team", std::make_shared<SavedList<int>>(SavedList<int>{1, 2}));
        const auto knight = makeRecord<GDEHeroData>("hero3");
        knight->equipedArmor(makeRecord<GDEEquipmentData>("heroEquipedArmor3"));
        knight->equipedArmor()->equipId(301);
        GDEDataManager::Save();
    }
    {
        Run run(folder);
        (*GDEDataManager::GetIntList("playerData", "team", nullptr))[1] = 8;
        GDEDataManager::Save();
    }
    Run run(folder);
    EXPECT_THAT(*GDEDataManager::GetIntList("playerData", "team", nullptr), testing::ElementsAre(1, 8));
    const auto knight = makeRecord<GDEHeroData>("hero3");
    ASSERT_TRUE(knight->equipedArmor());
    EXPECT_EQ(knight->equipedArmor()->equipId(), 301);
}

TEST_F(SavingTest, AWriteThatFailsAtAnyStepLeavesTheOldOrTheNewSave) {
    for (const FaultyFiles::Fault fault : {FaultyFiles::Fault::DiskFull, FaultyFiles::Fault::NoPermission}) {
        for (const int replacement : {0, 1}) {
            for (const FileSystem::Step step : kSteps) {
                SCOPED_TRACE(testing::Message() << int(fault) << " " << replacement << " " << int(step));
                fs::remove_all(folder);
                {
                    Run run(folder);
                    gold(1);
                    GDEDataManager::Save();
                    gold(2);
                    provide<FileSystem>(std::make_shared<FaultyFiles>(fault, replacement, step));
                    GDEDataManager::Save();
                }
                {
                    Run run(folder);
                    EXPECT_THAT(gold(), testing::AnyOf(1, 2));
                    gold(3);
                    GDEDataManager::Save();
                }
                Run run(folder);
                EXPECT_EQ(gold(), 3) << "a later save goes through";
                EXPECT_FALSE(fs::exists(temporaryFileFor(file(GDEDataManager::kSaveFile))));
            }
        }
    }
}

TEST_F(SavingTest, AGameKilledAtAnyStepOfASaveComesBackWithTheOldOrTheNewSave) {
    for (const int replacement : {0, 1}) {
        for (const FileSystem::Step step : kSteps) {
            SCOPED_TRACE(testing::Message() << replacement << " " << int(step));
            fs::remove_all(folder);
            {
                Run run(folder);
                gold(1);
                GDEDataManager::Save();
            }
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                Run run(folder, std::make_shared<FaultyFiles>(FaultyFiles::Fault::Kill, replacement, step));
                gold(2);
                GDEDataManager::Save();
                _exit(3);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "killed where it was meant to be";
            Run run(folder);
            EXPECT_THAT(gold(), testing::AnyOf(1, 2));
        }
    }
}

}  // namespace
}  // namespace tw
