/*
 * Plays the game from its home scene on disks that fail in chosen ways, and checks the notice the
 * player gets and what is really kept. Each fake disk overrides beforeStep to throw a system_error
 * at one step of a write, and the code in that error decides the wording. Scripts then wait 61
 * seconds, long enough for an autosave to run into the failure, and read the box. Where the saved
 * data matters, a second game is started on the same folder without the fake disk.
 */
#include "ui/popouts/save_failure_notice.h"

#include <gmock/gmock.h>

#include <optional>
#include <system_error>

#include "drive/driver.h"
#include "engine/scene/engine.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/services.h"
#include "state/record_store.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

/// A disk on which nothing can be written, until it is `freed`.
struct FullDisk final : FileSystem {
    // Read again at each opening, so a test that keeps the shared pointer can free or fill the
    // disk while the game runs.
    bool freed = false;

    void beforeStep(Step step, const fs::path&) override {
        // Throwing at Open means that the write fails before anything is put into the new file.
        if (!freed && step == Step::Open) throw std::system_error(ENOSPC, std::generic_category(), "full");
    }
};

/// A disk with room for `room` bytes in a new file: larger ones fail as the disk fills.
struct SmallDisk final : FileSystem {
    explicit SmallDisk(std::uintmax_t room) : room(room) {}

    // The limit holds for each file by itself and not for their sum. With 0, a file of one byte
    // already fails, while an empty one would pass.
    std::uintmax_t room;

    void beforeStep(Step step, const fs::path&) override {
        std::error_code missing;
        // The size is known once the content is written, hence the check at Flush and not at Open.
        // When file_size fails it returns the largest uintmax_t, which would look like a file too
        // big for any room, so the error code must be checked as well.
        if (step == Step::Flush && fs::file_size(writing(), missing) > room && !missing) {
            throw std::system_error(ENOSPC, std::generic_category(), "full");
        }
    }
};

/// A game that opens at home on its own folder, and the gems that the next start finds there.
struct HomeOn {
    // mkdtemp writes the unique ending into the buffer of name, so it needs a writable string, and
    // folder copies the result before name goes out of scope. The disk is handed over in the
    // driver's setup, where the log is silenced too, as failures are expected here.
    explicit HomeOn(std::shared_ptr<FileSystem> disk) {
        std::string name = (fs::temp_directory_path() / "notice-XXXXXX").string();
        folder = mkdtemp(name.data());
        DriveOptions options;
        options.dataDir = folder;
        options.scene = "HomeScene";
        driver.emplace(options, [disk] {
            service<Log>().printFrom = Log::Level::Silent;
            provide<FileSystem>(disk);
        });
    }
    ~HomeOn() { fs::remove_all(folder); }

    // Ends the first game, still on its failing disk, and reads the gems in a second one that gets
    // no replacement disk. Afterwards driver is empty, so no script can be run on it any more.
    int gemsAtTheNextStart() {
        driver->close();
        // The first driver must be gone before the next one is built on the same folder.
        driver.reset();
        DriveOptions options;
        options.dataDir = folder;
        options.scene = "HomeScene";
        Driver next(options);
        // The -1 is the fallback for a missing record, which keeps "nothing was saved" apart from
        // a saved 0. The value is read before the close, while that game's data is loaded.
        const int gems = GDEDataManager::GetInt("playerData", "gem", -1);
        next.close();
        return gems;
    }

    fs::path folder;
    // Optional for two reasons: it can be built only after the folder exists, and
    // gemsAtTheNextStart has to end it before the object itself dies.
    std::optional<Driver> driver;
};

TEST(SaveFailureNotice, WhatIsToldIsWhatTheDiskHolds) {
    const std::string notSaved =
        "The game could not be saved: the device may be out of space. Free some space, and the game goes on trying "
        "to save.";
    const std::string savedWithoutRoom =
        "The game was saved, but the device is nearly out of space. Free some space soon, so that saving goes on.";
    struct Case {
        const char* what;
        std::uintmax_t room;
        // A reference to one of the two strings above, which therefore have to outlive the cases.
        const std::string& told;
        bool saved;
    };
    // The save file takes some 60 KB, and the preferences with its copy three times as much.
    const std::vector<Case> cases = {
        {"a full disk", 0, notSaved, false},
        {"room for the save file, not for the preferences", 120'000, savedWithoutRoom, true},
    };
    // With a room of 0 both files fail and the gems are lost. With 120,000 bytes the save file of
    // some 60 KB fits, but the preferences of about 180 KB do not: the gems are kept, and the
    // notice must not claim otherwise.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomeOn game(std::make_shared<SmallDisk>(c.room));
        game.driver->run("set playerData.gem 7\nwait 61\nuntil visible okayButton\nwait 0.5\nexpect text messageText " +
                         c.told + "\n");
        // Compared as two bools, so in the failing case whatever count other than 7 the next start
        // finds will do.
        EXPECT_EQ(game.gemsAtTheNextStart() == 7, c.saved);
    }
}

/// A disk that refuses every write with `code`.
struct RefusingDisk final : FileSystem {
    explicit RefusingDisk(int code) : code(code) {}

    int code;

    void beforeStep(Step step, const fs::path&) override {
        // The code goes out unchanged in the generic category, where its values are those of
        // errno.
        if (step == Step::Open) throw std::system_error(code, std::generic_category(), "refused");
    }
};

// Twelve pairs of code and language cover four wordings: no space (ENOSPC), folder not writable
// (EROFS, EACCES, EPERM), file size limit (EFBIG) and open file limit (EMFILE, ENFILE). Each
// wording names the remedy that would help. Not every code is tried in every language.
TEST(SaveFailureNotice, AFolderClosedToWritingIsNamedInEveryLanguage) {
    struct Case {
        int code;
        const char* language;
        std::string told;
    };
    // A marker for the data folder, whose random name is not known until HomeOn has made it.
    const std::string folder = "{folder}";
    const std::vector<Case> cases = {
        {ENOSPC, "English",
         "The game could not be saved: the device may be out of space. Free some space, and the game goes on trying "
         "to save."},
        {ENOSPC, "Chinese (Simplified)", "游戏无法保存：设备的存储空间可能已满。请释放一些空间，游戏会继续尝试保存。"},
        {EROFS, "English",
         "The game could not be saved: the folder {folder} cannot be written. Allow writing there, and the game goes "
         "on "
         "trying to save."},
        {EACCES, "Chinese (Simplified)",
         "游戏无法保存：无法写入文件夹 {folder}。请允许写入该文件夹，游戏会继续尝试保存。"},
        {EPERM, "Chinese (Traditional)",
         "遊戲無法儲存：無法寫入資料夾 {folder}。請允許寫入該資料夾，遊戲會繼續嘗試儲存。"},
        {EROFS, "Chinese (Traditional)",
         "遊戲無法儲存：無法寫入資料夾 {folder}。請允許寫入該資料夾，遊戲會繼續嘗試儲存。"},
        // Past the system's limit on a file's size: freeing space would not help either.
        {EFBIG, "English",
         "The game could not be saved: the system limits files to a size smaller than the save. Raise that limit, and "
         "the game goes on trying to save."},
        {EFBIG, "Chinese (Simplified)",
         "游戏无法保存：系统对文件大小的限制小于存档所需。请放宽这一限制，游戏会继续尝试保存。"},
        {EFBIG, "Chinese (Traditional)",
         "遊戲無法儲存：系統對檔案大小的限制小於存檔所需。請放寬這一限制，遊戲會繼續嘗試儲存。"},
        // Refused for the limit on open files, this process's or the whole system's: nor this.
        {EMFILE, "English",
         "The game could not be saved: the system's limit on open files was reached. Raise that limit, and the game "
         "goes on trying to save."},
        {ENFILE, "Chinese (Simplified)",
         "游戏无法保存：已达到系统允许打开的文件数上限。请放宽这一限制，游戏会继续尝试保存。"},
        {EMFILE, "Chinese (Traditional)",
         "遊戲無法儲存：已達到系統允許開啟的檔案數上限。請放寬這一限制，遊戲會繼續嘗試儲存。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.language);
        HomeOn game(std::make_shared<RefusingDisk>(c.code));
        std::string told = c.told;
        // Texts without the marker stay as they are. The replacement is done on a copy, since the
        // cases are const, and before formatting: told is an argument of fmt::format, so braces in
        // it are not read as fields.
        if (const std::size_t at = told.find(folder); at != std::string::npos) {
            told.replace(at, folder.size(), game.folder.string());
        }
        // The language is switched before the wait, so that the notice is made up in it when the
        // autosave fails.
        game.driver->run(
            fmt::format("language {}\nwait 61\nuntil visible okayButton\nwait 0.5\nexpect text messageText {}\n",
                        c.language, told));
    }
}

TEST(SaveFailureNotice, AClosingWhoseSaveFailsIsHeldOnceToTellIt) {
    HomeOn game(std::make_shared<FullDisk>());
    // Five seconds are too short for an autosave, so no failure has been told yet when the game is
    // asked to close.
    game.driver->run("set playerData.gem 7\nwait 5\n");
    // The save made on closing is the first to fail. The game stays open for the notice, which
    // would otherwise vanish with the window.
    engine().requestClose();
    EXPECT_FALSE(engine().isQuitting()) << "the session was shorter than the first autosave";
    game.driver->run(
        "until visible okayButton\nwait 0.5\nexpect text messageText The game could not be saved: the device may be "
        "out of space. Free some space, and the game goes on trying to save.\n");
    // The disk is still full and the box was not even tapped, yet this request goes through:
    // having told the player once is enough, and the game cannot be kept from closing for good.
    engine().requestClose();
    EXPECT_TRUE(engine().isQuitting()) << "told, the game closes at the next asking";
}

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
        // The test keeps its own pointer to the disk, to change freed while the driver runs.
        auto disk = std::make_shared<FullDisk>();
        Driver driver(options, [disk] {
            service<Log>().printFrom = Log::Level::Silent;
            provide<FileSystem>(disk);
        });
        driver.run("set playerData.gem 7\nwait 61\nuntil visible okayButton\nwait 0.5\n" + told);
        // 130 seconds cover two more autosaves. The box has to be hidden at the end of them, so a
        // repeated notice would be caught here.
        driver.run("tap okayButton\nwait 130\nuntil hidden okayButton\n");
        EXPECT_FALSE(GDEDataManager::canSaveFile()) << "two more autosaves failed, and were not told again";
        // One good save turns canSaveFile back to true and also makes the next failure news again.
        disk->freed = true;
        driver.run("wait 61\n");
        EXPECT_TRUE(GDEDataManager::canSaveFile());
        disk->freed = false;
        // The same words are expected a second time, because a save has succeeded in between.
        driver.run("wait 61\nuntil visible okayButton\nwait 0.5\n" + told);
        driver.close();
    }
    DriveOptions options;
    options.dataDir = folder;
    options.scene = "HomeScene";
    // The first driver was closed and destroyed with its block, so this one reads the folder
    // afresh on the ordinary disk. The 7 comes from the save made while there was room, which the
    // later failed saves must leave intact.
    Driver driver(options);
    driver.run("expect playerData.gem 7\n");
    driver.close();
    fs::remove_all(folder);
}

}  // namespace
}  // namespace tw
