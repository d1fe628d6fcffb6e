/*
 * Plays the account tab of the settings by script and checks that uploads, downloads and sign-ins
 * keep the player's kingdom whole. A data folder stands for one device and a cloud folder for the
 * store that several devices share; a later Driver on the same data folder is the next start and
 * shows what was really saved. Failures are brought about while the game runs, by providing a
 * FileSystem whose beforeStep throws or by altering a LocalCloud to which the test keeps a
 * pointer. The moment of that change matters, since it decides which writes or answers go wrong.
 */
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "drive/driver.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/text_input.h"
#include "platform/cloud_backend.h"
#include "platform/file_system.h"
#include "platform/game_services.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/services.h"
#include "services/online/cloud_save.h"
#include "state/record_store.h"
#include "state/records/player.h"
#include "state/save_format.h"
#include "ui/settings/eh_save_manager.h"
#include "ui/settings/shared_records.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

// A temporary folder that lives as long as the object. The tests declare it ahead of the Driver
// that uses it, so the driver is destroyed first and the folder is removed only afterwards.
struct Folder {
    Folder() {
        std::string name = (fs::temp_directory_path() / "account-XXXXXX").string();
        path = mkdtemp(name.data());
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

/// Opens the account tab of the home scene's settings and signs in.
constexpr std::string_view kOpenAccount =
    "until visible SettingsButton\n"
    "tap SettingsButton\n"
    "until visible AccountTab\n"
    "wait 0.5\n"
    "tap AccountTab\n"
    "tap CloudLoginBtn\n";

// Agrees to the download but stops short of its result, so a caller follows it with its own wait
// for okayButton.
constexpr std::string_view kDownload =
    "tap CloudDownloadBtn\n"
    "until visible confirmButton\n"
    "wait 0.5\n"
    "tap confirmButton\n";

/// Uploads the open kingdom, up to the box that says how it went.
constexpr std::string_view kUpload =
    "tap CloudUploadBtn\n"
    "until visible confirmButton\n"
    "wait 0.5\n"
    "tap confirmButton\n"
    "until visible okayButton\n";

DriveOptions optionsFor(const fs::path& data, const fs::path& cloud) {
    DriveOptions options;
    options.dataDir = data;
    options.cloudDir = cloud;
    options.scene = "HomeScene";
    return options;
}

/// A kingdom "Alda" with 777 gems, uploaded from `data`.
void uploadAlda(const fs::path& data, const fs::path& cloud) {
    // kUpload returns only when the result box is visible, so the upload has been answered before
    // this driver is destroyed and a test opens the cloud folder with another one.
    Driver driver(optionsFor(data, cloud));
    driver.run("set playerData.kingdomName Alda\nset playerData.gem 777\n");
    driver.run(kOpenAccount);
    driver.run(kUpload);
}

TEST(Account, AKingdomUploadedFromOneDataFolderIsDownloadedIntoAnother) {
    Folder first, second, cloud;
    {
        Driver driver(optionsFor(first.path, cloud.path));
        driver.run("set playerData.kingdomName Alda\nset playerData.gem 777\n");
        driver.run(kOpenAccount);
        driver.run(
            "tap CloudUploadBtn\n"
            "until visible confirmButton\n"
            "wait 0.5\n"
            "tap confirmButton\n"
            "until visible okayButton\n"
            "expect text messageText The kingdom is safe in the cloud.\n");
    }
    {
        // The second device starts with a kingdom of its own, so that finding Alda and 777 at the
        // end can only come from the download and not from values left at a default.
        Driver driver(optionsFor(second.path, cloud.path));
        driver.run("set playerData.kingdomName Bede\nset playerData.gem 5\n");
        driver.run(kOpenAccount);
        driver.run(kDownload);
        // The box with the time of the upload, then the download itself.
        driver.run(
            "until visible okayButton\n"
            "wait 0.5\n"
            "tap okayButton\n");
        driver.close();
    }
    // A new driver on the same data folder reads the kingdom from disk; checking in the session
    // that downloaded would only show the records in memory.
    Driver driver(optionsFor(second.path, cloud.path));
    driver.run("expect playerData.kingdomName Alda\nexpect playerData.gem 777\n");
}

/// Once the download is applied, nothing of the old kingdom may be written over it: the box quits however it closes.
TEST(Account, AfterADownloadTheOldStateIsNeverSavedAndTheBackKeyQuits) {
    Folder first, second, cloud;
    uploadAlda(first.path, cloud.path);
    {
        Driver driver(optionsFor(second.path, cloud.path));
        driver.run("set playerData.kingdomName Bede\n");
        driver.run(kOpenAccount);
        driver.run(kDownload);
        driver.run("until visible okayButton\nwait 0.5\n");
        // The old record objects still write: a change now, then the autosave's chance, then the back key.
        driver.run("set playerData.gem 1\nwait 2\nback\n");
        // A script cannot go on once the game has quit, so the exception from this short wait is
        // the sign of the quit.
        EXPECT_THROW(driver.run("wait 0.1\n"), DriveError) << "the back key closes the box and so quits";
        driver.close();
    }
    Driver driver(optionsFor(second.path, cloud.path));
    driver.run("expect playerData.kingdomName Alda\nexpect playerData.gem 777\n");
}

/// A download whose file is written but whose save then fails: the old records may not write a mixture over it.
TEST(Account, ADownloadWhoseSaveFailsWritesNoMixtureAndQuits) {
    /// Lets the first replacement of a file through, then fails every other, as a disk that fills up.
    class FillingDisk final : public FileSystem {
    protected:
        void beforeStep(Step step, const fs::path&) override {
            // The step is tested first, so only opens are counted. The first open makes the count
            // 1 and passes; the second makes it 2 and throws, and so does each one after it.
            if (step == Step::Open && ++_opened > 1) throw std::system_error(ENOSPC, std::generic_category(), "full");
        }

    private:
        int _opened = 0;
    };
    Folder first, second, cloud;
    uploadAlda(first.path, cloud.path);
    {
        Driver driver(optionsFor(second.path, cloud.path));
        driver.run("set playerData.kingdomName Bede\n");
        driver.run(kOpenAccount);
        driver.run("tap CloudDownloadBtn\nuntil visible confirmButton\nwait 0.5\n");
        // Swapped in only once the question is open. The disk counts from its own creation, so
        // writes made before the confirm do not use up the one open that it lets through.
        provide<FileSystem>(std::make_shared<FillingDisk>());
        driver.run("tap confirmButton\nuntil visible okayButton\nwait 0.5\n");
        // The disk recovers while the old records write and the autosave has its chance.
        provide<FileSystem>(std::make_shared<FileSystem>());
        driver.run("set playerData.gem 1\nwait 2\ntap okayButton\n");
        // Here the okay button closes the box, where the test above uses the back key; both ways
        // have to end in a quit, or the old records could go on to save over the download.
        EXPECT_THROW(driver.run("wait 0.1\n"), DriveError) << "closing the failure box quits";
        driver.close();
    }
    Driver driver(optionsFor(second.path, cloud.path));
    driver.run("expect playerData.kingdomName Alda\nexpect playerData.gem 777\n");
}

/// Without a copy in the preferences, the save file wins at the next start: a download in it is told as done, in the
/// player's language, however the save after it fails.
TEST(Account, ADownloadInTheSaveFileWithNoPreferenceCopyBesideItIsToldAsDone) {
    /// Lets the download's save file through, then fails every other write, as a disk that fills up.
    class FillingDisk final : public FileSystem {
    protected:
        void beforeStep(Step step, const fs::path&) override {
            if (step == Step::Open && ++_opened > 1) throw std::system_error(ENOSPC, std::generic_category(), "full");
        }

    private:
        int _opened = 0;
    };
    // Each language is paired with the whole message expected in it, so a text that falls back to
    // English fails its row.
    const std::pair<const char*, const char*> cases[] = {
        {"English", "The cloud save is in place. The game closes now; start it again to play on."},
        {"Chinese (Simplified)", "云端存档已就位。游戏即将关闭，请重新启动后继续。"},
        {"Chinese (Traditional)", "雲端存檔已就位。遊戲即將關閉，請重新啟動後繼續。"},
    };
    for (const auto& [language, told] : cases) {
        SCOPED_TRACE(language);
        // Each language gets new folders; with shared ones, the kingdom downloaded in the first
        // round would already be on the second device in the next.
        Folder first, second, cloud;
        uploadAlda(first.path, cloud.path);
        {
            Driver driver(optionsFor(second.path, cloud.path));
            driver.run(fmt::format("set playerData.kingdomName Bede\nlanguage {}\n", language));
            driver.run(kOpenAccount);
            driver.run("tap CloudDownloadBtn\nuntil visible confirmButton\nwait 0.5\n");
            // The premise of this test: with no copy under this key, the save file alone decides
            // what the next start loads. Were a copy present, the case below would be the one
            // tested instead, so the test stops here.
            ASSERT_FALSE(service<PlayerPrefs>().HasKey(GDEDataManager::kPreferenceKey))
                << "no save before the download";
            provide<FileSystem>(std::make_shared<FillingDisk>());
            driver.run(fmt::format(
                "tap confirmButton\nuntil visible okayButton\nwait 0.5\nexpect text messageText {}\n", told));
            // The ordinary disk is back before close(), so that anything written while closing
            // could succeed; the next start must find Alda all the same.
            provide<FileSystem>(std::make_shared<FileSystem>());
            driver.close();
        }
        Driver driver(optionsFor(second.path, cloud.path));
        driver.run("expect playerData.kingdomName Alda\nexpect playerData.gem 777\n");
    }
}

TEST(Account, ADownloadInTheSaveFileWhosePreferenceCopyFailedIsToldAsDone) {
    /// Fails the first write of the preferences: the save's copy in them. Their rewrite without it goes through.
    class PreferencesFailOnce final : public FileSystem {
    protected:
        void beforeStep(Step step, const fs::path& file) override {
            // The exchange is evaluated last, so only an open of the preferences file spends the
            // one failure. The first such open gets the old value false and throws; a later one
            // gets true and passes.
            if (step == Step::Open && file.filename() == PlayerPrefs::kFileName && !std::exchange(_failed, true)) {
                throw std::system_error(EIO, std::generic_category(), "injected");
            }
        }

    private:
        bool _failed = false;
    };
    Folder first, second, cloud;
    uploadAlda(first.path, cloud.path);
    {
        Driver driver(optionsFor(second.path, cloud.path));
        driver.run("set playerData.kingdomName Bede\nwait 61\n");
        driver.run(kOpenAccount);
        driver.run("tap CloudDownloadBtn\nuntil visible confirmButton\nwait 0.5\n");
        provide<FileSystem>(std::make_shared<PreferencesFailOnce>());
        driver.run("tap confirmButton\nuntil visible okayButton\nwait 0.5\n");
        // run() gives back an empty string when the expectation holds, so comparing with "" puts
        // any mismatch into the failure message.
        EXPECT_EQ(driver.run("expect text messageText The cloud save is in place. The game closes now; start it again "
                             "to play on.\n"),
                  "");
        provide<FileSystem>(std::make_shared<FileSystem>());
        driver.close();
    }
    Driver driver(optionsFor(second.path, cloud.path));
    driver.run("expect playerData.kingdomName Alda\nexpect playerData.gem 777\n");
}

/// Signing out while the download's box is open: its confirm asks for the sign-in again and fetches nothing.
TEST(Account, TheDownloadsConfirmChecksTheSignInAgain) {
    Folder data, cloudFolder;
    // The test and the driver share this one cloud, which lets the test count the requests that
    // the game sends.
    auto cloud = std::make_shared<LocalCloud>(cloudFolder.path);
    Driver driver(optionsFor(data.path, cloudFolder.path), [cloud] { provide<CloudBackend>(cloud); });
    driver.run("set playerData.kingdomName Alda\n");
    driver.run(kOpenAccount);
    // After Alda is uploaded the local kingdom is renamed Bede. The two copies now differ, so a
    // download that went through in spite of the sign-out would show in the last check.
    driver.run(std::string(kUpload) + "wait 0.5\ntap okayButton\nwait 0.5\nset playerData.kingdomName Bede\n");
    driver.run("tap CloudDownloadBtn\nuntil visible confirmButton\nwait 0.5\n");
    service<GameServices>().signOut();
    // Counted after the question has opened and the player has signed out, so an equal number
    // further down means that the confirm itself sent nothing.
    const int requests = cloud->requests();
    driver.run(
        "tap confirmButton\nuntil visible okayButton\nwait 0.5\nexpect text messageText Please sign in first.\n");
    EXPECT_EQ(cloud->requests(), requests);
    driver.run("tap okayButton\nwait 0.5\nexpect playerData.kingdomName Bede\n");
}

/// Each way a download can go wrong leaves the local kingdom as it was and says so.
TEST(Account, ACloudThatFailsLeavesTheLocalSaveAsItWas) {
    // One way to fail. `prepare` runs before the account tab is opened and fills the cloud;
    // `beforeConfirm` runs while the question is open and may be empty, which the loop checks
    // before calling it; `message` is the full text of the box that must follow.
    struct Case {
        const char* name;
        std::function<void(LocalCloud&)> prepare;
        std::function<void(LocalCloud&)> beforeConfirm;
        const char* message;
    };
    // Stores an object for the signed-in player straight through the cloud, without the upload
    // button. The snapshot is taken from the running game, so a Driver must exist already. An
    // empty `save` keeps the real save text, while `version` is replaced in every case, which lets
    // a row spoil one of the two and leave the other good.
    const auto storeObject = [](LocalCloud& cloud, std::string save, std::string version) {
        CloudObject object{.className = "gameData"};
        cloud_save::Snapshot snapshot = cloud_save::takeSnapshot();
        if (!save.empty()) snapshot.saveText = std::move(save);
        snapshot.version = std::move(version);
        cloud_save::fill(object, "yew_local-player", snapshot, cloud_save::FieldSet::Full);
        cloud.save(object, [](CloudReply) {});
        cloud.pump();
    };
    const auto aSave = [&](LocalCloud& cloud) { storeObject(cloud, "", "1.0.0"); };
    // The stored object changed as a hostile server would change it, between the question and its confirm.
    const auto hostile = [](std::string from, std::string to) {
        return [from, to](LocalCloud& cloud) {
            for (const auto& entry : fs::directory_iterator(cloud.folder() / "gameData")) {
                std::string text = *FileSystem().read(entry.path());
                const std::size_t at = text.find(from);
                // Without this check a changed file format would leave the object as it was, and
                // the row would test an ordinary download.
                ASSERT_NE(at, std::string::npos) << text;
                // The result has to stay well-formed JSON, so that only the type of one field is
                // wrong. For the update time, `"updatedAt":"T"` becomes `"updatedAt":7,"x":"T"`:
                // the old text turns into the value of an extra key instead of being left over
                // after the number.
                FileSystem().replace(entry.path(), text.replace(at, from.size(), to));
            }
        };
    };
    // Every row has to get as far as the question, since the loop waits for confirmButton. Rows
    // that would spoil the first answer therefore do their damage in `beforeConfirm`, while a bad
    // save text or version can be stored from the start. The row "late" slows the cloud after the
    // question and still expects the message about the version.
    const std::vector<Case> cases = {
        {"down", [&](LocalCloud& cloud) { storeObject(cloud, "", "1.0.0"); },
         [](LocalCloud& cloud) { cloud.down = true; }, "That did not work. Please try again later."},
        {"garbage",
         [&](LocalCloud& cloud) { storeObject(cloud, "ZZ-not-a-save", "1.0.0"); },
         {},
         "That did not work. Please try again later."},
        {"fields gone", [&](LocalCloud& cloud) { storeObject(cloud, "", "1.0.0"); },
         [](LocalCloud& cloud) { cloud.garbage = true; }, "That did not work. Please try again later."},
        {"a numeric class name", aSave, hostile("\"className\":\"gameData\"", "\"className\":7"),
         "That did not work. Please try again later."},
        {"a numeric update time", aSave, hostile("\"updatedAt\":\"", "\"updatedAt\":7,\"x\":\""),
         "That did not work. Please try again later."},
        {"a folder named like an object", aSave,
         [](LocalCloud& cloud) { fs::create_directories(cloud.folder() / "gameData" / "0-folder.json"); },
         "That did not work. Please try again later."},
        {"bad version",
         [&](LocalCloud& cloud) { storeObject(cloud, "", "one"); },
         {},
         "That did not work. Please try again later."},
        {"newer",
         [&](LocalCloud& cloud) { storeObject(cloud, "", "99.1"); },
         {},
         "The cloud save comes from version 99.1; this is 1.0.0. Update the game to take it."},
        {"late", [&](LocalCloud& cloud) { storeObject(cloud, "", "99.1"); },
         [](LocalCloud& cloud) { cloud.delay = 40 * 60; },
         "The cloud save comes from version 99.1; this is 1.0.0. Update the game to take it."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Folder data, cloudFolder;
        auto cloud = std::make_shared<LocalCloud>(cloudFolder.path);
        Driver driver(optionsFor(data.path, cloudFolder.path), [cloud] { provide<CloudBackend>(cloud); });
        driver.run("set playerData.kingdomName Bede\nset playerData.gem 5\n");
        // Runs after the driver is built and the kingdom is set, because storing an object takes
        // its snapshot from the live game.
        test.prepare(*cloud);
        driver.run(kOpenAccount);
        driver.run("tap CloudDownloadBtn\nuntil visible confirmButton\nwait 0.5\n");
        if (test.beforeConfirm) test.beforeConfirm(*cloud);
        driver.run("tap confirmButton\nuntil visible okayButton\nwait 0.5\n");
        driver.run(std::string("expect text messageText ") + test.message + "\n");
        // The restart comes before the two checks, so they look at the kingdom as it is loaded
        // again and not only at the records in memory.
        driver.run("tap okayButton\nwait 0.5\nrestart\nexpect playerData.kingdomName Bede\nexpect playerData.gem 5\n");
    }
}

constexpr std::string_view kStored = "The kingdom is safe in the cloud.";
constexpr std::string_view kFailed = "That did not work. Please try again later.";

/// Runs one row of a table, so that the rows after one that fails still run.
void eachRow(const std::function<void()>& body) {
    // A script line that fails throws, which would otherwise end the test at that row. Here the
    // message is recorded as a failure and the caller's loop goes on. A failed ASSERT inside
    // `body` does not throw but returns from `body` alone, with the same effect.
    try {
        body();
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
}

/// The one object file of the cloud, written again under `name` with `savedAt` as its update time.
void renameOnlyObject(const fs::path& cloud, const std::string& name, const std::string& savedAt) {
    const fs::path classFolder = cloud / "gameData";
    std::vector<fs::path> files;
    // The paths are gathered before anything is changed, because a directory that is altered
    // during the iteration may or may not show the change to the iterator.
    for (const auto& entry : fs::directory_iterator(classFolder)) files.push_back(entry.path());
    // Exactly one object is expected; with more, it would be unclear which one a later download
    // should take.
    ASSERT_EQ(files.size(), 1u);
    const std::string text = *FileSystem().read(files[0]);
    // The old file goes before the new one is written, so the cloud never holds the same kingdom
    // under two names.
    fs::remove(files[0]);
    // Written directly: the longest name leaves no room for a temporary file's ending.
    std::ofstream(classFolder / name) << std::regex_replace(text, std::regex(R"("updatedAt":"[^"]*")"),
                                                            "\"updatedAt\":\"" + savedAt + "\"");
}

/// An object under a name that the stand-in never gives: a later upload is stored where a download looks, or says
/// that it is not.
TEST(Account, AnObjectUnderAStrangeNameNeitherShadowsAnUploadNorPassesForIt) {
    // `file` and `savedAt` are what the planted object gets; `uploadSays` is the message for the
    // upload that follows, and `downloaded` the kingdom a third device then receives.
    struct Case {
        const char* name;
        std::string file;
        const char* savedAt;
        std::string_view uploadSays;
        const char* downloaded;
    };
    // Message and kingdom go together: where the upload is said to be stored, the download must
    // give its Cato; where it is said to have failed, the planted Alda. The long name has 250
    // zeros and the five characters of ".json", 255 in all, the usual limit for a file name.
    const Case cases[] = {
        {"a dot", "..json", "2026-01-01 00:00:00", kStored, "Cato"},
        {"too long to take the temporary ending", std::string(250, '0') + ".json", "2026-01-01 00:00:00", kStored,
         "Cato"},
        // Not stored over, and newer than any upload can be: a download would still take it.
        {"a dot, saved in the future", "..json", "2999-01-01 00:00:00", kFailed, "Alda"},
        // Stored over in place, so the upload is what a download takes.
        {"the stand-in's own, saved in the future", "0000000000000001-000001.json", "2999-01-01 00:00:00", kStored,
         "Cato"},
    };
    for (const Case& test : cases)
        eachRow([&] {
            SCOPED_TRACE(test.name);
            // Three devices share one cloud: the first leaves Alda there, the second uploads Cato,
            // and the third, with a Bede of its own, shows which of them a download takes.
            Folder first, second, third, cloud;
            uploadAlda(first.path, cloud.path);
            renameOnlyObject(cloud.path, test.file, test.savedAt);
            {
                Driver driver(optionsFor(second.path, cloud.path));
                driver.run("set playerData.kingdomName Cato\n");
                driver.run(kOpenAccount);
                driver.run(std::string(kUpload) + "expect text messageText " + std::string(test.uploadSays) + "\n");
            }
            {
                Driver driver(optionsFor(third.path, cloud.path));
                driver.run("set playerData.kingdomName Bede\n");
                driver.run(kOpenAccount);
                driver.run(kDownload);
                driver.run("until visible okayButton\nwait 0.5\ntap okayButton\n");
                driver.close();
            }
            Driver driver(optionsFor(third.path, cloud.path));
            driver.run(std::string("expect playerData.kingdomName ") + test.downloaded + "\n");
        });
}

/// Whatever the first answer of a download is, the player is told at once that it failed, and nothing changes.
TEST(Account, AHostileFirstAnswerOfADownloadShowsTheFailureBox) {
    const std::string kObject = "08df000000000000-000001.json";
    const std::string kGood =
        R"({"className":"gameData","updatedAt":"2026-01-01 00:00:00","fields":{"userName":"yew_local-player"}})";
    using Plant = std::function<void(LocalCloud&, const fs::path& classFolder, const fs::path& outside)>;
    // Makes a plant that writes `text` as the only object of the class. Text and file name are
    // captured by value, since the plant is called after this function has returned.
    const auto object = [&](std::string text) -> Plant {
        return [text, kObject](LocalCloud&, const fs::path& classFolder, const fs::path&) {
            FileSystem().replace(classFolder / kObject, text);
        };
    };
    // Varies the valid object in one place. `from` must occur in kGood: replace() throws
    // std::out_of_range when find() gives npos, and that would happen while the table is built,
    // outside eachRow, ending the whole test.
    const auto good = [&](std::string from, std::string to) {
        std::string text = kGood;
        return object(text.replace(text.find(from), from.size(), to));
    };
    // Each row spoils a single thing. The row without fields removes the comma in front of them
    // too, so what remains is still valid JSON. The row of raw bytes passes the length 4, because
    // a string made from the pointer alone would stop at the zero byte.
    const std::pair<const char*, Plant> cases[] = {
        {"a numeric class name", good(R"("gameData")", "7")},
        {"a null class name", good(R"("gameData")", "null")},
        {"a class name that is a list", good(R"("gameData")", R"(["gameData"])")},
        {"a numeric update time", good(R"("2026-01-01 00:00:00")", "20260101")},
        {"fields that are a list", good(R"({"userName":"yew_local-player"})", "[]")},
        {"fields that are text", good(R"({"userName":"yew_local-player"})", R"("yew_local-player")")},
        {"no fields", good(R"(,"fields":{"userName":"yew_local-player"})", "")},
        {"a list", object("[]")},
        {"a number", object("7")},
        {"JSON cut short", object(kGood.substr(0, kGood.size() / 2))},
        {"an empty file", object("")},
        {"bytes that are not text", object(std::string("\xff\xfe\0\x01", 4))},
        {"text that is not UTF-8", good("yew_local-player", "yew_\xff")},
        {"a folder named like an object", [&](LocalCloud&, const fs::path& classFolder,
                                              const fs::path&) { fs::create_directories(classFolder / kObject); }},
        {"a link to an object outside",
         [&](LocalCloud&, const fs::path& classFolder, const fs::path& outside) {
             // The object behind the link is a valid one, so the row can only fail because of
             // where it lies, not because of what it says.
             FileSystem().replace(outside / kObject, kGood);
             fs::create_symlink(outside / kObject, classFolder / kObject);
         }},
        {"a link to nothing",
         [&](LocalCloud&, const fs::path& classFolder, const fs::path& outside) {
             fs::create_symlink(outside / kObject, classFolder / kObject);
         }},
        {"a pipe named like an object",
         [&](LocalCloud&, const fs::path& classFolder, const fs::path&) {
             // Opening a pipe for reading blocks until somebody opens it for writing, and here
             // nobody does. A cloud that simply opened this entry would hang the test instead of
             // showing the box.
             ASSERT_EQ(mkfifo((classFolder / kObject).c_str(), 0644), 0);
         }},
        {"the class folder, a link to a folder outside",
         [&](LocalCloud&, const fs::path& classFolder, const fs::path& outside) {
             FileSystem().replace(outside / kObject, kGood);
             // fs::remove takes away a directory only when it is empty, so this relies on nothing
             // having been stored in the class folder yet.
             fs::remove(classFolder);
             fs::create_directory_symlink(outside, classFolder);
         }},
        {"the class folder, a file",
         [](LocalCloud&, const fs::path& classFolder, const fs::path&) {
             fs::remove(classFolder);
             FileSystem().replace(classFolder, "gameData");
         }},
        {"the cloud down", [](LocalCloud& cloud, const fs::path&, const fs::path&) { cloud.down = true; }},
    };
    for (const auto& [name, plant] : cases)
        eachRow([&] {
            SCOPED_TRACE(name);
            Folder data, cloudFolder, outside;
            auto cloud = std::make_shared<LocalCloud>(cloudFolder.path);
            Driver driver(optionsFor(data.path, cloudFolder.path), [cloud] { provide<CloudBackend>(cloud); });
            driver.run("set playerData.kingdomName Bede\nset playerData.gem 5\n");
            driver.run(kOpenAccount);
            // Created here because nothing has been uploaded in this row, and the plants expect
            // the class folder to exist.
            fs::create_directories(cloudFolder.path / "gameData");
            plant(*cloud, cloudFolder.path / "gameData", outside.path);
            // A fixed wait instead of `until`: the box has to be there within that time, and the
            // loading panel has to be gone with it.
            driver.run("tap CloudDownloadBtn\nwait 1\nexpect visible okayButton\nexpect hidden CloudLoadingPanel\n");
            driver.run("expect text messageText " + std::string(kFailed) + "\n");
            // Undoes the last row's change, so that the restart meets a cloud that answers; for
            // the other rows it changes nothing.
            cloud->down = false;
            driver.run(
                "tap okayButton\nwait 0.5\nrestart\nexpect playerData.kingdomName Bede\nexpect playerData.gem 5\n");
        });
}

TEST(Account, WithNothingInTheCloudTheDownloadSaysSo) {
    Folder data, cloud;
    Driver driver(optionsFor(data.path, cloud.path));
    driver.run(kOpenAccount);
    // This notice has a confirmButton just as the download question does, so the title is what
    // tells the two apart.
    driver.run("tap CloudDownloadBtn\nuntil visible confirmButton\nexpect text titleText No cloud save\n");
}

TEST(Account, TheDownloadBackupHoldsTheKingdomBeforeAnyQuestionEvenWithNothingToDownload) {
    Folder data, cloud;
    Driver driver(optionsFor(data.path, cloud.path));
    driver.run("set playerData.gem 321\n");
    driver.run(kOpenAccount);
    driver.run("tap CloudDownloadBtn\nuntil visible confirmButton\nexpect text titleText No cloud save\n");
    // Written beside the game, ahead of any write that a download would make.
    GDEDataManager::WaitForWrites();
    const std::optional<std::string> bytes = FileSystem().read(data.path / GDEDataManager::kDownloadBackupFile);
    ASSERT_TRUE(bytes);
    const std::optional<SavedLayer> layer = deserializeLayer(*bytes);
    // The layer is tested before it is searched, so bytes that cannot be parsed fail here and the
    // at() calls below find their key.
    ASSERT_TRUE(layer && layer->contains("playerData"));
    EXPECT_EQ(layer->at("playerData").at("gem"), SavedValue(321));
}

TEST(Account, SignedOutThePageRefusesAndAnEmptySaveIsNeverUploaded) {
    Folder data, cloudFolder;
    auto cloud = std::make_shared<LocalCloud>(cloudFolder.path);
    Driver driver(optionsFor(data.path, cloudFolder.path), [cloud] { provide<CloudBackend>(cloud); });
    // The steps are spelled out because kOpenAccount ends with a tap on the login button, and this
    // test needs the player signed out.
    driver.run(
        "until visible SettingsButton\ntap SettingsButton\nuntil visible AccountTab\nwait 0.5\ntap AccountTab\n"
        "expect text CloudUserName Not signed in\n");
    // The dimmed button takes no tap; its handler refuses as well.
    EXPECT_THROW(driver.run("tap CloudDownloadBtn\n"), DriveError);
    // Calls the handler directly, past the button that takes no tap, to reach the handler's own
    // check of the sign-in.
    scenes().findFirst<EHSaveManager>()->downloladBtnTapped();
    driver.run("until visible okayButton\nwait 0.5\nexpect text messageText Please sign in first.\n");
    EXPECT_EQ(cloud->requests(), 1) << "only the invite switch is asked for";
    // Starts as true, so the check below passes only if the callback really ran and reported
    // false. Nothing is pumped in between, so the refusal has to come within the call.
    bool stored = true;
    cloud_save::uploadOrCreate("someone", cloud_save::Snapshot{}, cloud_save::FieldSet::Full,
                               [&](bool ok) { stored = ok; });
    EXPECT_FALSE(stored);
    EXPECT_EQ(cloud->requests(), 1);
}

TEST(Account, NoSecretReachesTheLog) {
    Folder data, cloud;
    // Capturing begins before the driver exists and ends after it is destroyed, so lines logged at
    // the start and the end are searched as well.
    testing::internal::CaptureStderr();
    {
        Driver driver(optionsFor(data.path, cloud.path), [] { service<Log>().printFrom = Log::Level::Info; });
        driver.run("set playerData.kingdomName Alda\n");
        driver.run(kOpenAccount);
        driver.run(std::string(kUpload) + "wait 0.5\ntap okayButton\nwait 0.5\n");
        driver.run(kDownload);
        driver.run("until visible okayButton\n");
    }
    const std::string log = testing::internal::GetCapturedStderr();
    // Shows that the log was captured at the level wanted. On an empty log the two checks for
    // absent text would pass without proving anything.
    EXPECT_THAT(log, HasSubstr("cloud upload stored"));
    // The tail of the user name "yew_local-player", so the name is found with or without its
    // prefix.
    EXPECT_THAT(log, Not(HasSubstr("local-player")));
    EXPECT_THAT(log, Not(HasSubstr("-0")));  // the save as text: hexadecimal pairs joined by dashes
}

TEST(Account, FiveCodesADayAndTheRightOneSignsInByPhone) {
    Folder data, cloudFolder;
    auto cloud = std::make_shared<LocalCloud>(cloudFolder.path);
    Driver driver(optionsFor(data.path, cloudFolder.path), [cloud] { provide<CloudBackend>(cloud); });
    // The clock is set to a fixed time so that all requests up to the next `clock` line fall on
    // one day.
    driver.run(std::string(kOpenAccount) + "tap CloudPhoneBtn\nwait 0.5\nclock 20270104090000\n");
    EHSaveManager& page = *scenes().findFirst<EHSaveManager>();
    page.phoneText->setText("1291234567");
    page.getCodeBtnTapped();
    EXPECT_TRUE(page.phoneHintText->activeSelf());
    EXPECT_EQ(playerRecord()->getCodeTimes(), 0) << "a refused number is not counted";
    page.phoneText->setText("13912345678");
    // Uses up the day's allowance exactly; the single call after the loop is the first that has to
    // be turned away.
    for (int request = 0; request < EHSaveManager::kCodesPerDay; ++request) page.getCodeBtnTapped();
    EXPECT_EQ(playerRecord()->getCodeTimes(), EHSaveManager::kCodesPerDay);
    page.getCodeBtnTapped();
    driver.run(
        "until visible okayButton\nwait 0.5\nexpect text messageText Too many codes today. Try again tomorrow.\n");
    driver.run("tap okayButton\nwait 0.5\n");
    // A code of six digits, so it is not its length that gets it refused.
    page.codeText->setText("000000");
    page.loginByPhone();
    driver.run("wait 0.2\nexpect visible CodeHint\n");
    page.codeText->setText(cloud->sentCode("13912345678"));
    page.loginByPhone();
    driver.run("wait 0.5\nexpect hidden PhoneLoginPanel\nexpect playerData.lastLoginPhoneNumber 13912345678\n");
    driver.run("clock 20270105090000\n");
    // The new day sets the count back and this request is then counted, which gives 1 and not 0.
    page.getCodeBtnTapped();
    EXPECT_EQ(playerRecord()->getCodeTimes(), 1) << "a new day counts afresh";
}

TEST(Account, PhoneNumbersAndCodes) {
    // The number is matched from its start but not to its end: a trailing "x" after enough digits
    // is accepted, a leading one is not. The second character may be a 3 or even a comma, but not
    // a 2, and ten digits are too few.
    const std::pair<const char*, bool> phones[] = {{"13912345678", true},   {"1,912345678", true},
                                                   {"12912345678", false},  {"1391234567", false},
                                                   {"139123456789x", true}, {"x13912345678", false}};
    for (const auto& [phone, accepted] : phones) EXPECT_EQ(EHSaveManager::isPhoneNumber(phone), accepted) << phone;
    // The six digits may stand anywhere in the text, so a letter in front does no harm, while five
    // digits are refused.
    EXPECT_TRUE(EHSaveManager::isSmsCode("a123456"));
    EXPECT_FALSE(EHSaveManager::isSmsCode("12345"));
    EXPECT_EQ(cloud_save::androidUserName("abc"), "yew_abc");
    // A name that already contains "yew_", even behind other characters, is kept as it is and gets
    // no second prefix.
    EXPECT_EQ(cloud_save::androidUserName("x_yew_abc"), "x_yew_abc");
}

}  // namespace
}  // namespace tw
