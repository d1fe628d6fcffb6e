/*
 * Runs the saving of the game against real folders and a disk that fails on demand. A Run stands
 * for one start of the game, and closing its block for the game's end, so a test typically saves
 * in one Run, damages or blocks files, and looks at what the next Run loads. The kingdom is mostly
 * reduced to the player's gold, whose value tells which copy was read: the preference copy, the
 * save file, the backup, an older install's file or a copy set aside. The FileSystem subclasses
 * throw or stop the process in beforeStep. Saves are written beside the game, so checks of files
 * wait for them first.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/data_folder_lock.h"
#include "platform/device.h"
#include "platform/file_system.h"
#include "platform/launch_options.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "state/record_store.h"
#include "state/records/knights.h"
#include "state/save_format.h"
#include "support/swapper.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

/// Fails, or stops the program, at one step of one replacement: the first is the save file, the second the
/// preferences.
class FaultyFiles final : public FileSystem {
public:
    // The first two are thrown as errors that the game can answer, while Kill ends the process on
    // the spot.
    enum class Fault { DiskFull, NoPermission, Kill };

    // `replacement` counts from 0, starting with the first file this object sees opened, so a test
    // that provides a new object starts the count again.
    FaultyFiles(Fault fault, int replacement, Step step) : _fault(fault), _replacement(replacement), _step(step) {}

protected:
    void beforeStep(Step step, const fs::path&) override {
        // Counted before the comparison, so that a fault at Open itself falls into the replacement
        // that is just beginning.
        if (step == Step::Open) ++_seen;
        if (_seen != _replacement || step != _step) return;
        // Ends without destructors or flushed streams, so that no code tidies up, as when a
        // process is killed. The status 0 tells the parent that the fault was reached.
        if (_fault == Fault::Kill) _exit(0);
        throw std::system_error(_fault == Fault::DiskFull ? ENOSPC : EACCES, std::generic_category(), "injected");
    }

private:
    Fault _fault;
    int _replacement;
    Step _step;
    // One below zero, so that the first Open makes it 0.
    int _seen = -1;
};

/// Fails the first `count` reads of one file, as a disk that fails for a moment or a file without read permission.
class UnreadableFile final : public FileSystem {
public:
    UnreadableFile(std::string name, int count, int error = EIO)
        : _name(std::move(name)), _left(count), _error(error) {}

protected:
    void beforeStep(Step step, const fs::path& file) override {
        // Goes by the file's name without its folder, so a file of that name in an older install's
        // folder would fail too. Once `_left` is down to 0 the reads go through.
        if (step != Step::Read || file.filename() != _name || _left == 0) return;
        --_left;
        throw std::system_error(_error, std::generic_category(), "injected");
    }

private:
    std::string _name;
    int _left;
    int _error;
};

/// Fails some steps on the files whose path holds `part` (on every file, for an empty part) with `error`, the first
/// `count` times.
class FailingStep final : public FileSystem {
public:
    FailingStep(std::string part, std::initializer_list<Step> steps, int count, int error = EIO)
        : left(count), _part(std::move(part)), _steps(steps), _error(error) {}

    // Open to the tests, which set it to 0 to let the disk recover in the middle of a run.
    int left;

protected:
    void beforeStep(Step step, const fs::path& file) override {
        // Searching for an empty part finds it at the start of any path, which is how one object
        // can cover the whole disk.
        if (!std::ranges::count(_steps, step) || file.string().find(_part) == std::string::npos || left == 0) return;
        --left;
        throw std::system_error(_error, std::generic_category(), "injected");
    }

private:
    std::string _part;
    std::vector<Step> _steps;
    int _error;
};

/// A disk with room for `room` bytes in a new file: larger ones fail as the disk fills.
class NearlyFullDisk final : public FileSystem {
public:
    explicit NearlyFullDisk(std::uintmax_t room) : _room(room) {}

protected:
    void beforeStep(Step step, const fs::path&) override {
        // Waits for the flush, when the new file has its full size. A file of exactly `_room`
        // bytes still fits, and with a room of 0 any file that is not empty fails.
        if (step == Step::Flush && fs::file_size(writing()) > _room) {
            throw std::system_error(ENOSPC, std::generic_category(), "injected");
        }
    }

private:
    std::uintmax_t _room;
};

// The steps of replacing a file, which the tests below go through one by one. Looking, reading and
// setting aside have tests of their own.
constexpr FileSystem::Step kSteps[] = {
    FileSystem::Step::Open,  FileSystem::Step::Lock,   FileSystem::Step::Write, FileSystem::Step::WriteRest,
    FileSystem::Step::Flush, FileSystem::Step::Rename, FileSystem::Step::Close, FileSystem::Step::FlushFolder};

class SavingTest : public testing::Test {
public:
    /// One start of the game, with services of its own, up to the load of the save.
    struct Run {
        /// `shared` leaves the folder to other games at once, as a game that cannot lock it would.
        explicit Run(const fs::path& folder, std::shared_ptr<FileSystem> files = nullptr, bool shared = false) {
            // Two Runs on one folder must not overlap unless `shared` is set, which is why the
            // tests close one in its own block before they open the next.
            if (!shared) lock.emplace(folder).require();
            service<Log>().printFrom = Log::Level::Silent;
            service<LaunchOptions>().dataDir = folder;
            // Put in place before the load below, so that the faults already apply to the start.
            if (files) provide<FileSystem>(std::move(files));
            GDEDataManager::SetOldInstallRoot(folder / "old");
            EXPECT_TRUE(GDEDataManager::InitFromText("{}"));
        }
        ~Run() {
            // Turns each error left in the log into a failure of the test. This body runs before
            // the members are destroyed, so the services are still there to be asked.
            for (const std::string& error : service<Log>().takeErrors()) ADD_FAILURE() << error;
        }

        // Declared before the services and so destroyed after them: the saves still under way are
        // written while the folder is locked.
        std::optional<DataFolderLock> lock;
        Services services;
    };

    SavingTest() {
        // mkdtemp writes the chosen name over the X's, so it needs a buffer of its own that can be
        // changed.
        std::string name = (fs::temp_directory_path() / "saving-XXXXXX").string();
        folder = mkdtemp(name.data());
    }
    ~SavingTest() override { fs::remove_all(folder); }

    // The default of -1 is a value no test saves, so it stands for a start without a kingdom.
    static int gold() { return GDEDataManager::GetInt("playerData", "gold", -1); }
    /// The player's gold, in a record of the player as the game keeps it.
    static void gold(int value) {
        // Gives the record its schema field. Without it the saved bytes would differ from those of
        // layerOf, which the tests compare byte for byte.
        GDEDataManager::RegisterItem("Player", "playerData");
        GDEDataManager::SetInt("playerData", "gold", value);
    }
    static SavedLayer layerOf(int value) {
        return {{"playerData", {{std::string(kSchemaField), std::string("Player")}, {"gold", value}}}};
    }
    static std::string saveOf(int value) { return serializeLayer(layerOf(value)); }
    /// A file of the folder, once the saves asked for so far are written: what a check of it reads, or a write of it
    /// replaces, follows them.
    fs::path file(std::string_view name) const {
        // Also used between Runs, when there are no services to ask and the last Run has already
        // waited for its saves.
        if (Services::running()) GDEDataManager::WaitForWrites();
        return folder / name;
    }
    static void write(const fs::path& path, std::string_view bytes) {
        // The folders of an older install do not exist beforehand.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Reads through a plain FileSystem and not the provided one, so that injected faults do not
    // touch the checks. The file must exist, since the result is taken out of the optional
    // unchecked.
    static std::string read(const fs::path& path) { return *FileSystem().read(path); }

    /// A preference copy, a save file and a backup that hold 1, 2 and 3.
    void threeCopies() {
        {
            // Closed before the two files are written, so that this start finds none of them. The
            // copies get no sums, and so they load like older saves.
            Run run(folder);
            service<PlayerPrefs>().SetString(GDEDataManager::kPreferenceKey, bytesToHexText(saveOf(1)));
            service<PlayerPrefs>().Save();
        }
        write(file(GDEDataManager::kSaveFile), saveOf(2));
        write(file(GDEDataManager::kBackupFile), saveOf(3));
    }
    /// Dates a file `seconds` back, as if it had been written then.
    void age(std::string_view name, int seconds) const {
        fs::last_write_time(file(name), fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
    }
    /// The three copies as a session leaves them: the preference copy written last, the backup minutes before.
    void threeCopiesOfASession() {
        threeCopies();
        // The dates give the order 1, 2, 3 from newest to oldest, the same as the order in which
        // the copies are tried.
        age(PlayerPrefs::kFileName, 0);
        age(GDEDataManager::kSaveFile, 1);
        age(GDEDataManager::kBackupFile, 300);
    }
    void damagePreferenceCopy(std::string text) {
        // Starts the game once to change its preferences, so it must not be called inside another
        // Run. An empty text serves as having no preference copy.
        Run run(folder);
        service<PlayerPrefs>().SetString(GDEDataManager::kPreferenceKey, std::move(text));
        service<PlayerPrefs>().Save();
    }

    fs::path folder;
};

/// A disk whose first replacement of the save file waits at its rename until the test lets it go, or for two
/// seconds, and which counts the save file's replacements.
class GatedDisk final : public FileSystem {
public:
    // May be called once only, since a promise throws when it is set a second time.
    void open() { _gate.set_value(); }
    int saveFilesPutInPlace() const { return _putInPlace; }

protected:
    void beforeStep(Step step, const fs::path& file) override {
        if (step != Step::Rename || file.filename() != GDEDataManager::kSaveFile) return;
        // Only the first save waits. The two seconds keep a game that waits for its disk from
        // hanging the test: it goes on, and the check that the file is not there yet fails
        // instead.
        if (_putInPlace++ == 0) _opened.wait_for(std::chrono::seconds(2));
    }

private:
    std::promise<void> _gate;
    // Must be declared after `_gate`, from which it is made, because members are built in the
    // order of declaration.
    std::shared_future<void> _opened = _gate.get_future().share();
    // Counted by the writer and read by the test, which may be on different threads.
    std::atomic<int> _putInPlace = 0;
};

// A save takes the kingdom at once and leaves the disk to a writer beside the game: while the disk holds it back the
// game goes on and asks for more saves, which are all written in the order asked, and the game ends only once they
// are on the disk.
TEST_F(SavingTest, SavesAreWrittenBesideTheGameInTheOrderAskedAndTheEndWaitsForThem) {
    const auto disk = std::make_shared<GatedDisk>();
    {
        Run run(folder, disk);
        for (const int value : {1, 2, 3}) {
            gold(value);
            GDEDataManager::Save();
        }
        // Builds the path by hand, as file() would wait for the writes that the gate still holds
        // back.
        EXPECT_FALSE(fs::exists(folder / GDEDataManager::kSaveFile)) << "the game waited for the disk";
        // The block ends right after this, and with it the services, which have to finish the
        // three saves before the folder is unlocked.
        disk->open();
    }
    EXPECT_EQ(disk->saveFilesPutInPlace(), 3) << "every save was written, none dropped";
    Run run(folder);
    EXPECT_EQ(gold(), 3) << "the last save asked is the last written";
}

TEST_F(SavingTest, AFirstRunStartsEmptyAndItsFirstSaveWritesBothCopies) {
    {
        Run run(folder);
        EXPECT_TRUE(GDEDataManager::ModifiedData().empty());
        EXPECT_TRUE(GDEDataManager::canSaveFile());
        gold(5);
        GDEDataManager::Save();
        EXPECT_EQ(read(file(GDEDataManager::kSaveFile)), saveOf(5));
        // Both copies come from one save and hold the same bytes, here written as hex text.
        EXPECT_EQ(service<PlayerPrefs>().GetString(GDEDataManager::kPreferenceKey), bytesToHexText(saveOf(5)));
        EXPECT_FALSE(fs::exists(file(GDEDataManager::kBackupFile)));
    }
    Run again(folder);
    EXPECT_EQ(gold(), 5);
}

TEST_F(SavingTest, EachCopyThatDoesNotLoadPassesTheTurnToTheNext) {
    // A text as the root, in the layout of the format tests: sound as a stream, but no layer. The
    // length is passed because the bytes contain zeros.
    const std::string textRoot(
        "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"
        "\x06\x01\x00\x00\x00\x01x\x0B",
        26);
    ASSERT_EQ(deserializeLayer(textRoot), std::nullopt);
    // An empty optional leaves the copy as threeCopies made it. An empty text takes the copy away:
    // the preference text is blanked, and the save file is deleted.
    struct Case {
        const char* what;
        std::optional<std::string> preferenceCopy;
        std::optional<std::string> saveFile;
        int gold;
    };
    // The gold names the copy that won: 1 for the preferences, 2 for the save file, 3 for the
    // backup. A save file with an empty map reads without error and is still passed over, as it
    // holds no kingdom.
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
    // Each copy keeps its bytes under its own name with a number added. The preference copy, which
    // is no file itself, goes to a file named after its key.
    EXPECT_EQ(read(file("gde_mod_data.bytes.damaged1")), "broken");
    EXPECT_EQ(read(file("gde_mod_data.bytes_back.damaged1")), saveOf(3).substr(0, 40));
    EXPECT_EQ(read(file("PlayerPrefsSaveData.damaged1")), "0");
    Run run(folder);
    EXPECT_EQ(gold(), 9);
}

/// A save of the player's with `knights` knights and their slots, and the gold.
SavedLayer kingdomOf(int gold, int knights) {
    // Builds one player, and for each knight a hero and five pieces of equipment, so 60 knights
    // make 361 items and 20,000 make 120,001. The player's two lists name all of them, so the
    // kingdom is consistent and only its size is in question.
    SavedLayer layer = {{"playerData", {{std::string(kSchemaField), std::string("Player")}, {"gold", gold}}}};
    auto heroes = std::make_shared<SavedList<std::string>>();
    auto slots = std::make_shared<SavedList<std::string>>();
    for (int i = 0; i < knights; ++i) {
        heroes->push_back(fmt::format("hero{}", i));
        layer[heroes->back()] = {{std::string(kSchemaField), std::string("Hero")}, {"id", 100001}, {"index", i}};
        for (const char* slot : {"Armor", "MasterHandheld", "SlaveHandheld", "Stone1", "Stone2"}) {
            slots->push_back(fmt::format("heroEquiped{}{}", slot, i));
            layer[slots->back()] = {{std::string(kSchemaField), std::string("Equipment")}, {"equipId", 0}};
        }
    }
    layer["playerData"]["heroesOwned"] = heroes;
    layer["playerData"]["equipments"] = slots;
    return layer;
}

TEST_F(SavingTest, ACopyWinsOnlyOnceItIsKnownSound) {
    // The copies as the game writes them, with their sums: the preference copy holds 1, the file 2, the backup 3.
    const auto summedCopies = [this] {
        fs::remove_all(folder);
        Run run(folder);
        // The order matters. The backup is taken while the kingdom holds 3, the file with 2 is
        // kept in memory, and the last save puts 1 into both copies. Writing the kept file back
        // then leaves three different values.
        gold(3);
        GDEDataManager::Save();
        GDEDataManager::SaveBackup();
        gold(2);
        GDEDataManager::Save();
        const std::string file2 = read(file(GDEDataManager::kSaveFile));
        const std::optional<std::string> sum2 = FileSystem().read(file("gde_mod_data.bytes.sum"));
        gold(1);
        GDEDataManager::Save();
        write(file(GDEDataManager::kSaveFile), file2);
        // The sum goes back together with its file; the sum of the last save would make the file
        // look damaged.
        if (sum2) write(file("gde_mod_data.bytes.sum"), *sum2);
    };
    const auto flipped = [](std::string bytes, std::string_view at, std::size_t offset) {
        // Changes one bit `offset` bytes after the start of the first `at`. After "gold" come two
        // bytes of record and kind and then the value, lowest byte first, so offset 7 is the
        // value's second byte and 1 becomes 257. The stream still reads, and nothing but the sum
        // can tell.
        bytes[bytes.find(at) + offset] ^= 0x01;
        return bytes;
    };
    // The preference copy's bytes through `change`, and its sum kept or not.
    const auto changePreferenceCopy = [this](const std::function<std::string(std::string)>& change, bool keepSum) {
        Run run(folder);
        PlayerPrefs& prefs = service<PlayerPrefs>();
        const std::string bytes = hexTextToBytes(prefs.GetString(GDEDataManager::kPreferenceKey));
        prefs.SetString(GDEDataManager::kPreferenceKey, bytesToHexText(change(bytes)));
        // With the sum kept, changed bytes disagree with it. With the sum deleted, the copy is
        // judged by its content alone.
        if (!keepSum) prefs.DeleteKey(GDEDataManager::kPreferenceSumKey);
        prefs.Save();
    };
    const auto noPreferenceCopy = [this] { damagePreferenceCopy(""); };
    // One item of 20,001 fields, as a stream that names one text over and over makes it: read in bounded memory,
    // and no kingdom.
    SavedLayer amplified;
    for (int i = 0; i <= 20'000; ++i) amplified["item0"].emplace(fmt::format("f{}", i), SavedText("x"));

    struct Case {
        const char* what;
        std::function<void()> damage;
        int gold;
    };
    // The cases with sums show damage that still reads as a stream. Those without show what the
    // content has to offer by itself: a player, and a size that play could reach. Sixty knights
    // pass and 20,000 do not. An unchanged copy without a sum is taken, or older saves would be
    // lost.
    const std::vector<Case> cases = {
        {"sound copies: the preference copy", [] {}, 1},
        {"a flipped bit in the first letter of \"playerData\" in the preference copy",
         [&] { changePreferenceCopy([&](std::string b) { return flipped(b, "playerData", 0); }, true); }, 2},
        {"the same without the copy's sum: no player",
         [&] { changePreferenceCopy([&](std::string b) { return flipped(b, "playerData", 0); }, false); }, 2},
        {"a flipped bit in the preference copy's gold",
         [&] { changePreferenceCopy([&](std::string b) { return flipped(b, "gold", 7); }, true); }, 2},
        {"a preference copy without its sum, as older saves",
         [&] { changePreferenceCopy([](std::string b) { return b; }, false); }, 1},
        {"a flipped bit in the save file's gold",
         [&] {
             noPreferenceCopy();
             write(file(GDEDataManager::kSaveFile), flipped(read(file(GDEDataManager::kSaveFile)), "gold", 7));
         },
         3},
        {"a save file without its sum",
         [&] {
             noPreferenceCopy();
             fs::remove(file("gde_mod_data.bytes.sum"));
         },
         2},
        {"a save file of one item of 20,001 fields",
         [&] {
             noPreferenceCopy();
             fs::remove(file("gde_mod_data.bytes.sum"));
             write(file(GDEDataManager::kSaveFile), serializeLayer(amplified));
         },
         3},
        {"a save file of 20,000 knights, four hundred rosters",
         [&] {
             noPreferenceCopy();
             fs::remove(file("gde_mod_data.bytes.sum"));
             write(file(GDEDataManager::kSaveFile), serializeLayer(kingdomOf(2, 20'000)));
         },
         3},
        {"a save file of 60 knights, past a full roster",
         [&] {
             noPreferenceCopy();
             fs::remove(file("gde_mod_data.bytes.sum"));
             write(file(GDEDataManager::kSaveFile), serializeLayer(kingdomOf(2, 60)));
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        summedCopies();
        c.damage();
        {
            Run run(folder);
            EXPECT_EQ(gold(), c.gold);
            // After falling back to the backup the game saves a new value, to see that the next
            // save replaces the refused file and that a later start accepts it.
            if (c.gold == 3) gold(4);
            GDEDataManager::Save();
        }
        if (c.gold == 3) {
            EXPECT_TRUE(fs::exists(file("gde_mod_data.bytes.damaged1"))) << "the damaged file is kept";
            Run run(folder);
            EXPECT_EQ(gold(), 4) << "the next save agrees with its sums";
        }
    }
}

TEST_F(SavingTest, EveryFlippedBitOfACopyIsFoundAndTheNextCopyLoadsTheWholeKingdom) {
    SavedLayer kingdom = kingdomOf(1, 3);
    SavedItem& player = kingdom["playerData"];
    // Adds a list of ints, a list of flags, a text, a fraction and a second kind of item, so that
    // the flipped bits fall on many kinds of record.
    player.emplace("heroesTeam", std::make_shared<SavedList<int>>(SavedList<int>{1, 2, 0, 0, 0, 0}));
    player.emplace("bossKeys", std::make_shared<SavedList<bool>>(SavedList<bool>{true, false}));
    player.emplace("n_coin", SavedText("123456789"));
    player.emplace("speed", 1.5f);
    kingdom["settings"] = {{std::string(kSchemaField), std::string("Setting")}, {"music", true}};
    {
        Run run(folder);
        for (const auto& [key, item] : kingdom)
            for (const auto& [field, value] : item) GDEDataManager::SaveValue(key, field, value);
        GDEDataManager::Save();
    }
    const std::string bytes = serializeLayer(kingdom);
    // Makes sure that the bytes damaged below are those the game wrote, or the sum kept in the
    // preferences would not belong to them.
    ASSERT_EQ(read(file(GDEDataManager::kSaveFile)), bytes);
    nlohmann::json preferences = nlohmann::json::parse(read(file(PlayerPrefs::kFileName)));
    // 600 bits spread over the copy, each flipped alone.
    std::vector<std::string> lost;
    for (int flip = 0; flip < 600; ++flip) {
        std::string damaged = bytes;
        // Steps of 7919 taken modulo the size scatter the flips: the first hits byte 0, the second
        // byte 7919 modulo the size, and the bit moves on by one each time.
        const std::size_t at = static_cast<std::size_t>(flip) * 7919 % damaged.size();
        damaged[at] ^= static_cast<char>(1 << (flip % 8));
        // Replaces the copy and leaves its sum in the same preferences untouched, so every flip
        // has to show against it.
        preferences[GDEDataManager::kPreferenceKey] = bytesToHexText(damaged);
        write(file(PlayerPrefs::kFileName), preferences.dump());
        Run run(folder);
        // Compares the whole kingdom and not the gold alone, since a flip may change any field.
        // The misses are collected, so that one failure lists them all.
        if (serializeLayer(GDEDataManager::ModifiedData()) != bytes) lost.push_back(fmt::format("byte {}", at));
    }
    EXPECT_THAT(lost, testing::IsEmpty());
}

TEST_F(SavingTest, PreferencesLargerThanAnySaveAreSetAsideUnreadAndTheSaveFileLoads) {
    threeCopies();
    // The copy and a long array, 60 MB that would take twenty times as much to read.
    std::string text =
        fmt::format("{{\"{}\": \"{}\", \"pad\": [", GDEDataManager::kPreferenceKey, bytesToHexText(saveOf(1)));
    constexpr std::size_t kSize = std::size_t(60) << 20;
    // The loop passes the size by at most two characters and the ending adds four, so the eight
    // spare bytes prevent a second allocation of 60 MB.
    text.reserve(kSize + 8);
    while (text.size() < kSize) text += "[],";
    // The loop leaves a comma at the end. One more empty array after it keeps the text valid JSON,
    // so its size is the only reason to refuse it.
    text += "[]]}";
    write(file(PlayerPrefs::kFileName), text);
    // The memory limit holds for a whole process and would burden the tests that follow, so it is
    // set in a child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
#ifndef __SANITIZE_ADDRESS__
        // Half a gigabyte more than the process holds: reading the file would take twice that.
        std::ifstream status("/proc/self/statm");
        // The first number in statm is the size of the address space in pages. The limit is that
        // size in bytes plus 512 MiB.
        std::size_t pages = 0;
        status >> pages;
        const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t(512) << 20);
        const rlimit space{limit, limit};
        setrlimit(RLIMIT_AS, &space);
#endif
        try {
            Run run(folder);
            // Leaves by _exit, so that the child does not run the fixture's destructor, which
            // would delete the folder the parent still uses. Status 1 means another kingdom was
            // loaded, 2 that something was thrown, as when memory runs out.
            _exit(gold() == 2 ? 0 : 1);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save file loads: " << status;
    EXPECT_EQ(fs::file_size(file("preferences.json.damaged1")), text.size()) << "kept as it was";

    // With no other copy left, the one set aside for its size is not read for a kingdom either.
    fs::remove(file(GDEDataManager::kSaveFile));
    fs::remove(file(GDEDataManager::kBackupFile));
    fs::remove(file(PlayerPrefs::kFileName));
    Run run(folder);
    // The copies set aside are looked through when no other loads, and this one would give 1 if it
    // were read.
    EXPECT_EQ(gold(), -1) << "a new kingdom, the oversized copy left unread";
    EXPECT_EQ(fs::file_size(file("preferences.json.damaged1")), text.size());
}

TEST_F(SavingTest, DamagedPreferencesAreSetAsideAndTheSaveFileLoads) {
    threeCopies();
    // The text breaks off inside a string, so the preferences as a whole cannot be read, and the
    // file is set aside rather than the copy in it.
    write(file(PlayerPrefs::kFileName), "{\"PlayerPrefsSaveData\": \"00-0");
    {
        Run run(folder);
        EXPECT_EQ(gold(), 2);
    }
    EXPECT_TRUE(fs::exists(file("preferences.json.damaged1")));
}

TEST_F(SavingTest, ACopyThatCannotBeReadIsTriedAgainThenSetAsideNeverWrittenOver) {
    struct Case {
        const char* what;
        bool preferenceCopy;
        std::string unreadable;
        int failures;
        int error;
        int gold;
        const char* setAside;
    };
    // One or two failures stand for a disk that recovers, where the copy must still win. A
    // thousand stand for one that does not: the next copy loads, and the file keeps its bytes
    // under another name.
    const std::vector<Case> cases = {
        {"one failed read of the save file", false, std::string(GDEDataManager::kSaveFile), 1, EIO, 2, nullptr},
        {"two failed reads of the preferences", true, std::string(PlayerPrefs::kFileName), 2, EIO, 1, nullptr},
        {"a save file without read permission", false, std::string(GDEDataManager::kSaveFile), 1000, EACCES, 3,
         "gde_mod_data.bytes.damaged1"},
        {"preferences that cannot be read", true, std::string(PlayerPrefs::kFileName), 1000, EIO, 2,
         "preferences.json.damaged1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        threeCopies();
        // Without this the preference copy would load first, and the save file's failure would not
        // decide anything.
        if (!c.preferenceCopy) damagePreferenceCopy("");
        // Taken before the faults begin, to compare with the file that is set aside.
        const std::string unreadable = read(file(c.unreadable));
        {
            Run run(folder, std::make_shared<UnreadableFile>(c.unreadable, c.failures, c.error));
            EXPECT_EQ(gold(), c.gold);
            gold(9);
            GDEDataManager::Save();
            GDEDataManager::SaveBackup();
        }
        if (c.setAside) {
            EXPECT_EQ(read(file(c.setAside)), unreadable) << "the unreadable file is kept as it was";
        }
        Run run(folder);
        EXPECT_EQ(gold(), 9);
    }
}

// A copy that the limit on open files refuses is not damaged: it is read once the files read beside it are closed,
// and while the limit stays it is neither set aside nor passed over for an older copy, and nothing is written over it.
TEST_F(SavingTest, ACopyRefusedForTheLimitOnOpenFilesIsReadOnceItCanBeAndNeverPassedOver) {
    struct Case {
        const char* what;
        bool preferenceCopy;
        std::string refused;
        int refusals;
        // What the start reads, or 0 when it fails; the preference copy holds 1, the save file 2, the backup 3.
        int gold;
    };
    // Five refusals end within one start, and the copy loads as usual. With 100,000 the start has
    // to fail, although the backup could be read, because the backup is older than the refused
    // file.
    const std::vector<Case> cases = {
        {"the save file, for a moment", false, std::string(GDEDataManager::kSaveFile), 5, 2},
        {"the save file, for good", false, std::string(GDEDataManager::kSaveFile), 100000, 0},
        {"the preferences, for a moment", true, std::string(PlayerPrefs::kFileName), 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        threeCopies();
        if (!c.preferenceCopy) damagePreferenceCopy("");
        const std::string refused = read(file(c.refused));
        {
            Run run(folder, std::make_shared<UnreadableFile>(c.refused, c.refusals, EMFILE));
            EXPECT_EQ(GDEDataManager::StartFailed(), c.gold == 0);
            if (c.gold != 0) {
                EXPECT_EQ(gold(), c.gold);
            }
        }
        EXPECT_TRUE(FileSystem().read(file(c.refused)) == refused) << "the refused file is where it was, as it was";
        // A limit on open files says nothing about the copy's content, so not one file may have
        // been renamed.
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_FALSE(entry.path().filename().string().ends_with("damaged1")) << entry.path() << " was set aside";
        Run run(folder);
        // After the failed start the save file still holds 2, and a start without the limit reads
        // it.
        EXPECT_EQ(gold(), c.gold == 0 ? 2 : c.gold);
    }
}

TEST_F(SavingTest, ALookThatFailsIsNoProofThatTheSaveFileIsAbsent) {
    // Lies below the root that each Run sets for older installs, so the test never touches the
    // real folders of the device.
    const fs::path olderInstall = folder / "old/data/user/0" / Device().packageId / "files" / GDEDataManager::kSaveFile;
    struct Case {
        const char* what;
        bool saveFile;
        int failures;
        int error;
        int gold;
    };
    // The save file holds 2 and the backup 3; an older install left 7.
    const std::vector<Case> cases = {
        {"one failed look at the save file", true, 1, EIO, 2},
        {"a save file that can be read but never looked at", true, 1000, EACCES, 2},
        {"without a save file, failed looks at the places before the older install's", false, 3, EIO, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        threeCopies();
        damagePreferenceCopy("");
        if (!c.saveFile) fs::remove(file(GDEDataManager::kSaveFile));
        write(olderInstall, saveOf(7));
        {
            Run run(folder,
                    std::make_shared<FailingStep>(std::string(GDEDataManager::kSaveFile),
                                                  std::initializer_list{FileSystem::Step::Stat}, c.failures, c.error));
            EXPECT_FALSE(GDEDataManager::StartFailed());
            EXPECT_EQ(gold(), c.gold);
            gold(9);
            GDEDataManager::Save();
        }
        Run run(folder);
        EXPECT_EQ(gold(), 9);
    }

    // Another user's folder, on a shared device, is closed to the game: a first run, not one that failed.
    fs::remove_all(folder);
    write(olderInstall, saveOf(7));
    // Here both looks and reads are denied for good. The error is the same EACCES as above, but
    // the place belongs to someone else, so it counts as holding nothing and the game starts empty
    // with -1.
    Run run(folder,
            std::make_shared<FailingStep>(
                "data/user/0", std::initializer_list{FileSystem::Step::Stat, FileSystem::Step::Read}, 1000, EACCES));
    EXPECT_FALSE(GDEDataManager::StartFailed());
    EXPECT_EQ(gold(), -1);
}

TEST_F(SavingTest, ACopySetAsideIsNeverMovedOverEvenWhenItCannotBeLookedAt) {
    struct Case {
        const char* what;
        std::string earlier;
        std::function<void(SavingTest&)> damage;
    };
    const std::vector<Case> cases = {
        {"a damaged save file", "gde_mod_data.bytes.damaged1",
         [](SavingTest& t) { write(t.file(GDEDataManager::kSaveFile), "broken"); }},
        {"a damaged preference copy", "PlayerPrefsSaveData.damaged1",
         [](SavingTest& t) { t.damagePreferenceCopy("broken"); }},
        {"damaged preferences", "preferences.json.damaged1",
         [](SavingTest& t) { write(t.file(PlayerPrefs::kFileName), "broken"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        threeCopies();
        damagePreferenceCopy("");
        write(file(c.earlier), "the kingdom set aside earlier");
        c.damage(*this);
        // Hides the copy set aside earlier from each look at it. If a failed look meant that the
        // name is free, the new copy would be moved over the old one.
        Run run(folder, std::make_shared<FailingStep>(c.earlier, std::initializer_list{FileSystem::Step::Stat}, 1000));
        EXPECT_EQ(read(file(c.earlier)), "the kingdom set aside earlier");
        std::string damaged = c.earlier;
        // The next number: "damaged1" turns into "damaged2", where the newly damaged copy must
        // have gone.
        damaged.back() = '2';
        EXPECT_EQ(FileSystem().read(file(damaged)), "broken");
    }
}

TEST_F(SavingTest, AStartWhoseReadsAllFailSavesNothingUntilTheKingdomIsFound) {
    struct Case {
        const char* what;
        std::function<void(FailingStep&)> then;
        int gold;
    };
    const std::vector<Case> cases = {
        {"the disk reads again and the load is tried again",
         [](FailingStep& disk) {
             // The second load replaces what was set during the failed start, so the save after it
             // writes the kingdom of 1 and not the 9.
             disk.left = 0;
             EXPECT_TRUE(GDEDataManager::InitFromText("{}"));
             GDEDataManager::Save();
         },
         1},
        {"the game closes, and starts on a sound disk", [](FailingStep&) {}, 1},
        {"the player begins a new kingdom", [](FailingStep&) { GDEDataManager::StartAfresh(); }, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        threeCopiesOfASession();
        const auto disk = std::make_shared<FailingStep>("", std::initializer_list{FileSystem::Step::Read}, 1000);
        {
            Run run(folder, disk);
            EXPECT_TRUE(GDEDataManager::StartFailed());
            EXPECT_FALSE(GDEDataManager::IsLoaded());
            EXPECT_TRUE(GDEDataManager::ModifiedData().empty());
            // The game can go on in memory after a failed start. The saves and backups below must
            // leave the disk alone, or a 9 would replace kingdoms that merely could not be read.
            gold(9);
            GDEDataManager::Save();
            GDEDataManager::SaveBackup();
            GDEDataManager::SaveDownloadingBackup();
            GDEDataManager::WaitForWrites();
            for (const auto& entry : fs::directory_iterator(folder)) {
                // Goes through the whole folder, because the save could have gone to the file, the
                // backup or the download backup.
                EXPECT_NE(FileSystem().read(entry.path()), saveOf(9)) << entry.path() << " was written over nothing";
            }
            c.then(*disk);
            // The two answers must be opposites, both while the start still counts as failed and
            // after it was repaired or given up.
            EXPECT_EQ(GDEDataManager::IsLoaded(), !GDEDataManager::StartFailed());
        }
        Run run(folder);
        EXPECT_EQ(gold(), c.gold);
    }
}

TEST_F(SavingTest, WhenNoCopyLoadsTheNewestSoundCopySetAsideDoes) {
    struct Copy {
        std::string name;
        std::string bytes;
        int age;
    };
    const auto preferencesWith = [](int value) {
        return fmt::format("{{\"music\": 1, \"PlayerPrefsSaveData\": \"{}\"}}", bytesToHexText(saveOf(value)));
    };
    // The last number of each copy is its age in seconds, which decides between them, while the
    // gold tells them apart.
    const Copy older = {"gde_mod_data.bytes.damaged1", saveOf(5), 300};
    const Copy damagedNewest = {"gde_mod_data.bytes.damaged2", "broken", 0};
    const Copy backup = {"gde_mod_data.bytes_back.damaged1", saveOf(6), 100};
    const Copy preferences = {"preferences.json.damaged1", preferencesWith(7), 200};
    const Copy preferenceCopy = {"PlayerPrefsSaveData.damaged3", bytesToHexText(saveOf(8)), 50};
    const Copy emptySave = {"gde_mod_data.bytes.damaged3", serializeLayer({}), 10};
    struct Case {
        const char* what;
        std::vector<Copy> copies;
        int gold;
    };
    // In the first case the newest file is broken, so the backup of 100 seconds wins over those of
    // 200 and 300. In the second the empty save is newer but holds no kingdom, so the preferences
    // of 200 seconds win. The number in a name has no say in it.
    const std::vector<Case> cases = {
        {"the newest that loads, of any kind", {older, damagedNewest, backup, preferences}, 6},
        {"preferences that hold the copy", {older, preferences, emptySave}, 7},
        {"a preference copy", {older, preferenceCopy, backup}, 8},
        {"a copy half written is none", {{"gde_mod_data.bytes.damaged1.writing", saveOf(5), 0}}, -1},
        {"none loads: a new kingdom", {damagedNewest, emptySave}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const Copy& copy : c.copies) {
            write(file(copy.name), copy.bytes);
            age(copy.name, copy.age);
        }
        Run run(folder);
        EXPECT_EQ(gold(), c.gold);
        EXPECT_TRUE(GDEDataManager::IsLoaded());
    }
    // A copy that loads in its own place comes first, however new the one set aside.
    write(file(GDEDataManager::kSaveFile), saveOf(2));
    // Makes the save file far older than the copy set aside, which was written just now, so that a
    // choice by date alone would give 5.
    age(GDEDataManager::kSaveFile, 1000);
    write(file(older.name), older.bytes);
    Run run(folder);
    EXPECT_EQ(gold(), 2);
}

TEST_F(SavingTest, AFileThatCanBeNeitherReadNorMovedIsNotWrittenOver) {
    /// Reads of the save file fail, and so do the moves aside until the disk recovers.
    class StuckFile final : public FileSystem {
    public:
        bool recovered = false;

    protected:
        // Blocks the move as well as the read, so the game can neither load the save file nor put
        // it out of the way. Writing to it is not blocked, and the game must refrain by itself.
        void beforeStep(Step step, const fs::path& file) override {
            if (recovered || file.filename() != GDEDataManager::kSaveFile) return;
            if (step == Step::Read || step == Step::SetAside) throw std::system_error(EIO, std::generic_category());
        }
    };
    threeCopies();
    damagePreferenceCopy("");
    auto files = std::make_shared<StuckFile>();
    Run run(folder, files);
    EXPECT_EQ(gold(), 3) << "the backup";
    gold(4);
    GDEDataManager::Save();
    EXPECT_FALSE(GDEDataManager::canSaveFile());
    EXPECT_EQ(read(file(GDEDataManager::kSaveFile)), saveOf(2));
    files->recovered = true;
    // The save tries the move again, and only when it succeeds is the new file written. That way
    // the old bytes end up under "damaged1" and the new ones in place.
    GDEDataManager::Save();
    EXPECT_TRUE(GDEDataManager::canSaveFile());
    EXPECT_EQ(read(file("gde_mod_data.bytes.damaged1")), saveOf(2));
    EXPECT_EQ(read(file(GDEDataManager::kSaveFile)), saveOf(4));
}

TEST_F(SavingTest, OnANearlyFullDiskTheStalePreferenceCopyNeverWinsAndThePlayerIsToldOnce) {
    {
        Run run(folder);
        gold(1);
        GDEDataManager::Save();
        // Room for the save file, not for the preference copy, which is three times its size.
        const std::uintmax_t room = fs::file_size(file(GDEDataManager::kSaveFile)) + 64;
        provide<FileSystem>(std::make_shared<NearlyFullDisk>(room));
        for (const int attempt : {2, 3}) {
            gold(attempt);
            GDEDataManager::Save();
            EXPECT_FALSE(GDEDataManager::canSaveFile());
            EXPECT_EQ(GDEDataManager::TakeSaveFailure(), attempt == 2) << "told once, at the first failure";
        }
        // The save as a whole failed, yet the file has moved on to 3 while the preferences stay at
        // 1. The next start has to notice which of them is stale.
        EXPECT_EQ(read(file(GDEDataManager::kSaveFile)), saveOf(3));
    }
    {
        Run run(folder);
        EXPECT_EQ(gold(), 3) << "the newer save file, not the stale preference copy";
        provide<FileSystem>(std::make_shared<NearlyFullDisk>(0));
        GDEDataManager::Save();
        GDEDataManager::WaitForWrites();
        EXPECT_TRUE(GDEDataManager::TakeSaveFailure());
        provide<FileSystem>(std::make_shared<FileSystem>());
        gold(4);
        GDEDataManager::Save();
        // A save that succeeds ends the run of failures, which is why the next failure is reported
        // again.
        EXPECT_TRUE(GDEDataManager::canSaveFile());
        provide<FileSystem>(std::make_shared<NearlyFullDisk>(0));
        GDEDataManager::Save();
        GDEDataManager::WaitForWrites();
        EXPECT_TRUE(GDEDataManager::TakeSaveFailure()) << "a new run of failures is told again";
    }
    Run run(folder);
    EXPECT_EQ(gold(), 4);
    EXPECT_EQ(service<PlayerPrefs>().GetString(GDEDataManager::kPreferenceKey), bytesToHexText(saveOf(4)));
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
    // The first path still holds 7, so reading 1 shows that the storage folder is looked at before
    // it. The run above saved nothing, so neither value is in the game's own folder.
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
    // A backup made now would copy a save that is older than the kingdom in memory, or none at
    // all, as here.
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
        // The first object has used up its fault, since it has counted past replacement 0, so the
        // download gets a new one.
        provide<FileSystem>(
            std::make_shared<FaultyFiles>(FaultyFiles::Fault::NoPermission, 0, FileSystem::Step::FlushFolder));
        EXPECT_TRUE(GDEDataManager::SaveByLeanCloudDData(bytesToHexText(saveOf(4))));
        EXPECT_EQ(read(file(GDEDataManager::kSaveFile)), saveOf(4));
    }
    Run run(folder);
    // The download put 4 into the file alone. The preferences still hold 2 and come first at a
    // start.
    EXPECT_EQ(gold(), 2) << "the preference copy was written with the file";
}

TEST_F(SavingTest, APreferenceTextThatIsNotUtf8IsSavedWithItsBadBytesReplaced) {
    {
        Run run(folder);
        // Neither of the last two bytes can stand alone in UTF-8, so each becomes one U+FFFD.
        // Below, the three bytes of a sound character stay together and only the stray 80 after
        // them is replaced.
        service<PlayerPrefs>().SetString("name", "Ann\xFF\xC3");
        service<PlayerPrefs>().SetString("mixed", "\xE4\xB8\xAD\x80!");
        service<PlayerPrefs>().SetInt("level", 7);
        // A JSON writer may throw on text that is not UTF-8, and one bad name would then stop all
        // the preferences from being saved.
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
    // Sound hex and a sound stream, but a layer without items, which must not replace a kingdom.
    const std::string other = bytesToHexText(serializeLayer({}));
    for (const std::string_view bad :
         {std::string_view(), std::string_view("zz-01"), std::string_view("00-01-02"), std::string_view(other)}) {
        EXPECT_FALSE(GDEDataManager::SaveByLeanCloudDData(bad)) << bad;
        EXPECT_EQ(gold(), 1);
        EXPECT_EQ(read(file(GDEDataManager::kSaveFile)), saveOf(1));
    }
    std::string download = bytesToHexText(saveOf(4));
    // The game writes capital digits, and a download may come in small ones.
    std::ranges::transform(download, download.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_TRUE(GDEDataManager::SaveByLeanCloudDData(download));
    EXPECT_EQ(gold(), 4);
    EXPECT_EQ(read(file(GDEDataManager::kSaveFile)), saveOf(4));
    // A download goes to the file and to the memory, while the preferences keep the last kingdom
    // that the game itself saved.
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

TEST_F(SavingTest, AfterClearingOnlyCopiesSetAsideSinceComeBack) {
    write(file("gde_mod_data.bytes.damaged1"), saveOf(5));
    // Five minutes old, so it is clearly older than the clearing below.
    age("gde_mod_data.bytes.damaged1", 300);
    {
        Run run(folder);
        EXPECT_EQ(gold(), 5);
        GDEDataManager::Save();
        // The game wiped, and stopped before its next save.
        service<PlayerPrefs>().DeleteAll();
        service<PlayerPrefs>().Save();
        GDEDataManager::ClearSaved();
    }
    {
        Run run(folder);
        // The copy that gave 5 is still in the folder. It is passed over because it was set aside
        // before the clearing, so the time of the clearing has to outlast the run.
        EXPECT_EQ(gold(), -1) << "the kingdom given up came back";
        EXPECT_TRUE(GDEDataManager::IsLoaded());
    }
    {
        // Whether the copy is older than the clearing cannot be told: the start waits, and takes nothing.
        Run run(folder, std::make_shared<UnreadableFile>("gde_mod_data.bytes.cleared", 100));
        EXPECT_EQ(gold(), -1);
        EXPECT_TRUE(GDEDataManager::StartFailed());
    }
    // The new kingdom's own copy, set aside after the clearing, is found.
    write(file("gde_mod_data.bytes.damaged2"), saveOf(9));
    Run run(folder);
    EXPECT_EQ(gold(), 9);
}

TEST_F(SavingTest, ALoadedListAndAWornPieceComeBackAsTheyWereLeft) {
    {
        Run run(folder);
        GDEDataManager::RegisterItem("Player", "playerData");
        GDEDataManager::SetIntList("playerData", "team", std::make_shared<SavedList<int>>(SavedList<int>{1, 2}));
        const auto knight = makeRecord<GDEHeroData>("hero3");
        knight->equipedArmor(makeRecord<GDEEquipmentData>("heroEquipedArmor3"));
        knight->equipedArmor()->equipId(301);
        GDEDataManager::Save();
    }
    {
        // The list is changed in place below, with no call that sets it again, so the save must
        // write the same list object that GetIntList handed out.
        Run run(folder);
        (*GDEDataManager::GetIntList("playerData", "team", nullptr))[1] = 8;
        GDEDataManager::Save();
    }
    Run run(folder);
    EXPECT_THAT(*GDEDataManager::GetIntList("playerData", "team", nullptr), testing::ElementsAre(1, 8));
    const auto knight = makeRecord<GDEHeroData>("hero3");
    ASSERT_TRUE(knight->equipedArmor());
    // The knight refers to the armour by its key, and the piece is a record of its own, so this
    // passes only when both were saved.
    EXPECT_EQ(knight->equipedArmor()->equipId(), 301);
}

TEST_F(SavingTest, AWriteThatFailsAtAnyStepLeavesTheOldOrTheNewSave) {
    for (const FaultyFiles::Fault fault : {FaultyFiles::Fault::DiskFull, FaultyFiles::Fault::NoPermission}) {
        // The save file's sums, the file, the preferences.
        for (const int replacement : {0, 1, 2}) {
            // Two faults, three files and eight steps make 48 cases, each with a folder of its
            // own.
            for (const FileSystem::Step step : kSteps) {
                SCOPED_TRACE(testing::Message() << int(fault) << " " << replacement << " " << int(step));
                fs::remove_all(folder);
                {
                    Run run(folder);
                    gold(1);
                    GDEDataManager::Save();
                    gold(2);
                    // Provided after the first save was asked for, so that the count of
                    // replacements begins with the save of 2.
                    provide<FileSystem>(std::make_shared<FaultyFiles>(fault, replacement, step));
                    GDEDataManager::Save();
                }
                {
                    Run run(folder);
                    // Which of the two it is depends on whether the step comes before or after the
                    // first file was put in place. A third value, or -1, would mean a torn or lost
                    // save.
                    EXPECT_THAT(gold(), testing::AnyOf(1, 2));
                    gold(3);
                    GDEDataManager::Save();
                }
                Run run(folder);
                EXPECT_EQ(gold(), 3) << "a later save goes through";
                for (const auto& entry : fs::directory_iterator(folder)) {
                    // A replacement that failed must have removed its half-written file, or the
                    // save after it must have.
                    EXPECT_FALSE(isTemporaryFileOf(entry.path().filename().string(), file(GDEDataManager::kSaveFile)));
                }
            }
        }
    }
}

TEST_F(SavingTest, AGameKilledAtAnyStepOfASaveComesBackWithTheOldOrTheNewSave) {
    for (const int replacement : {0, 1, 2}) {
        for (const FileSystem::Step step : kSteps) {
            SCOPED_TRACE(testing::Message() << replacement << " " << int(step));
            fs::remove_all(folder);
            {
                Run run(folder);
                gold(1);
                GDEDataManager::Save();
            }
            // Forked after the Run has closed: the folder is unlocked for the child, and no writer
            // thread is running, which a fork would not carry over.
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                Run run(folder, std::make_shared<FaultyFiles>(FaultyFiles::Fault::Kill, replacement, step));
                gold(2);
                GDEDataManager::Save();
                // The write runs beside the game, so without this wait the child could reach the
                // exit below before the fault.
                GDEDataManager::WaitForWrites();
                // Reached only when the fault did not strike, and then the parent's check of the
                // status fails.
                _exit(3);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "killed where it was meant to be";
            {
                Run run(folder);
                EXPECT_THAT(gold(), testing::AnyOf(1, 2));
            }
            // The save file agrees with its sums at every step, and so loads on its own.
            fs::remove(file(PlayerPrefs::kFileName));
            Run run(folder);
            EXPECT_THAT(gold(), testing::AnyOf(1, 2));
            EXPECT_FALSE(fs::exists(file("gde_mod_data.bytes.damaged1")));
        }
    }
}

TEST_F(SavingTest, TwoGamesSavingIntoOneFolderAtOnceAreEachToldTheTruthAndLeaveWholeKingdoms) {
    constexpr int kSaves = 150;
    // Grows by one number with each save, "1,2,3," after the third, so the text shows both how far
    // a game got and whether a save is torn.
    const auto historyOf = [](int saves) {
        std::string history;
        for (int save = 1; save <= saves; ++save) history += fmt::format("{},", save);
        return history;
    };
    // The kingdom of a copy, as "NAME HISTORY"; empty when the copy holds none.
    const auto kingdomIn = [](std::string_view bytes) -> std::string {
        const std::optional<SavedLayer> layer = deserializeLayer(bytes);
        if (!layer || !layer->contains("playerData")) return {};
        const SavedItem& player = layer->at("playerData");
        if (!player.contains("kingdomName") || !player.contains("history")) return {};
        // Name and history are two fields, so a mixture of both games' saves would match neither
        // of the expected texts.
        return std::get<SavedText>(player.at("kingdomName")).str() + " " +
               std::get<SavedText>(player.at("history")).str();
    };
    // On a disk in memory where there is one: the two games write and flush some thousand files.
    const fs::path memory = "/dev/shm";
    std::string name = ((fs::is_directory(memory) ? memory : fs::temp_directory_path()) / "shared-XXXXXX").string();
    const fs::path shared = mkdtemp(name.data());
    // Used as a starting gate: both children wait in a read that returns when the last writing end
    // is closed, so they begin together.
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    pid_t games[2];
    for (int game = 0; game < 2; ++game) {
        games[game] = fork();
        ASSERT_GE(games[game], 0);
        if (games[game] != 0) continue;
        // Each child has inherited the writing end and has to close it, or its own read would
        // never come to an end.
        close(start[1]);
        char go;
        (void)!::read(start[0], &go, 1);
        int failures = 0;
        {
            // Leaves the folder unlocked, as the lock would keep the second game from starting.
            Run run(shared, nullptr, true);
            GDEDataManager::RegisterItem("Player", "playerData");
            GDEDataManager::SetString("playerData", "kingdomName", game == 0 ? "Alda" : "Bede");
            for (int save = 1; save <= kSaves; ++save) {
                GDEDataManager::SetString("playerData", "history", historyOf(save));
                GDEDataManager::Save();
                // Asks after each save, so that a failure reported because the other game replaced
                // the file in between is counted.
                if (!GDEDataManager::canSaveFile() || GDEDataManager::TakeSaveFailure()) ++failures;
            }
            // Empties the log, so that the Run's destructor does not report failures in a child
            // whose results nobody reads. The parent learns of failed saves through the exit
            // status.
            service<Log>().takeErrors();
        }
        // An exit status keeps only eight bits, and a count of 256 would look like 0. The block
        // above has ended by now, so the last saves are written.
        _exit(std::min(failures, 100));
    }
    // With both children started, closing the parent's ends opens the gate.
    close(start[0]);
    close(start[1]);
    for (const pid_t game : games) {
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saves on a sound disk were told that they failed";
    }
    // Either game may have been the last to write, but each copy must hold the full history of one
    // of them.
    const std::string alda = "Alda " + historyOf(kSaves), bede = "Bede " + historyOf(kSaves);
    EXPECT_THAT(kingdomIn(read(shared / GDEDataManager::kSaveFile)), testing::AnyOf(alda, bede));
    const nlohmann::json preferences = nlohmann::json::parse(read(shared / PlayerPrefs::kFileName));
    EXPECT_THAT(
        kingdomIn(GDEDataManager::HexStringToBytes(preferences.at(GDEDataManager::kPreferenceKey).get<std::string>())),
        testing::AnyOf(alda, bede));
    {
        Run run(shared);
        EXPECT_THAT(kingdomIn(serializeLayer(GDEDataManager::ModifiedData())), testing::AnyOf(alda, bede));
    }
    for (const auto& entry : fs::directory_iterator(shared)) {
        EXPECT_FALSE(entry.path().filename().string().ends_with(".writing")) << entry.path() << " was left";
    }
    fs::remove_all(shared);
}

/// Another process swaps the copies of the save for links to devices, back and forth, while the game starts: a start
/// either finds the kingdom as it was last saved or says that it cannot read it, and never begins a new one over it.
TEST_F(SavingTest, CopiesSwappedForLinksToDevicesDuringStartsNeverCostTheKingdom) {
    // The default differs from any saved history, so a start without the kingdom cannot pass for
    // one with it.
    const auto history = [] { return GDEDataManager::GetString("playerData", "history", "(none)"); };
    const auto save = [](const std::string& saved) {
        GDEDataManager::RegisterItem("Player", "playerData");
        GDEDataManager::SetString("playerData", "history", saved);
        GDEDataManager::Save();
        // Brings the backup up to the same history as the other two copies, so whichever of them a
        // start can read gives the same answer.
        GDEDataManager::SaveBackup();
        return GDEDataManager::canSaveFile();
    };
    std::string saved = "1,";
    {
        Run run(folder);
        ASSERT_TRUE(save(saved));
    }
    int told = 0;
    for (int start = 0; start < 40; ++start) {
        SCOPED_TRACE(testing::Message() << "start " << start);
        Swapper swapper({{file(PlayerPrefs::kFileName), "/dev/zero"},
                         {file(GDEDataManager::kSaveFile), "/dev/urandom"},
                         {file(GDEDataManager::kBackupFile), "/dev/zero"}});
        // Starts the game only once the swapping is under way, so that the links can appear in the
        // middle of the load.
        swapper.waitForSwaps(3);
        Run run(folder);
        // Stopped before the outcome is judged and the next save is made, so that the save is not
        // disturbed as well.
        swapper.stop();
        if (GDEDataManager::StartFailed()) {
            // Told: the notice asks the player to try again, and nothing is saved until then.
            ++told;
            // Leaves `saved` as it was, so the next start must still find the earlier history,
            // although this one could not read it.
            continue;
        }
        ASSERT_EQ(history(), saved) << "the start began without the kingdom, and said nothing";
        // The first start adds 2 to the "1," from before. A start that was told skips its number,
        // which does no harm, since the text is compared as a whole.
        saved += fmt::format("{},", start + 2);
        ASSERT_TRUE(save(saved));
    }
    Run run(folder);
    // A last start with no swapping shows that the files themselves came through all forty.
    EXPECT_EQ(history(), saved);
    // How often a start had to give up depends on timing, so it is recorded and not checked.
    RecordProperty("told", told);
}

}  // namespace
}  // namespace tw
