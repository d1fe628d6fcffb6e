// A session of play on a hostile disk: each call to the disk in turn fails, or stops the game, and the next start on
// a sound disk must find the last kingdom that was saved.
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

#include "platform/data_folder_lock.h"
#include "platform/file_system.h"
#include "platform/launch_options.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "state/record_store.h"
#include "state/save_format.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

constexpr int kKilledExit = 41;

enum class Fault {
    None,
    FailOnce,
    FailFromThenOn,
    ReadsFailFromThenOn,
    LooksFailFromThenOn,
    MovesFailFromThenOn,
    Kill
};

const char* nameOf(Fault fault) {
    switch (fault) {
        case Fault::None: return "none";
        case Fault::FailOnce: return "one call fails";
        case Fault::FailFromThenOn: return "every call fails from then on";
        case Fault::ReadsFailFromThenOn: return "every read fails from then on";
        case Fault::LooksFailFromThenOn: return "every look at a file fails from then on";
        case Fault::MovesFailFromThenOn: return "every rename fails from then on";
        case Fault::Kill: return "the game is stopped";
    }
    return "";
}

/// Counts the calls to the disk, and fails or stops the program from the `at`th.
class HostileDisk final : public FileSystem {
public:
    HostileDisk(Fault fault, int at) : _fault(fault), _at(at) {}

    int calls() const { return _calls; }

protected:
    void beforeStep(Step step, const fs::path&) override {
        const int call = ++_calls;
        const bool moves = step == Step::Rename || step == Step::SetAside;
        const bool fails = (_fault == Fault::FailOnce && call == _at) ||
                           (_fault == Fault::FailFromThenOn && call >= _at) ||
                           (_fault == Fault::ReadsFailFromThenOn && call >= _at && step == Step::Read) ||
                           (_fault == Fault::LooksFailFromThenOn && call >= _at && step == Step::Stat) ||
                           (_fault == Fault::MovesFailFromThenOn && call >= _at && moves);
        if (_fault == Fault::Kill && call == _at) _exit(kKilledExit);
        if (fails) throw std::system_error(step == Step::Read ? EIO : ENOSPC, std::generic_category(), "injected");
    }

private:
    Fault _fault;
    int _at;
    int _calls = 0;
};

/// One start of the game on its own services, up to the load of the save.
struct Start {
    Start(const fs::path& folder, std::shared_ptr<FileSystem> files) : lock(folder) {
        lock.require();
        service<Log>().printFrom = Log::Level::Silent;
        service<LaunchOptions>().dataDir = folder;
        provide<FileSystem>(std::move(files));
        GDEDataManager::SetOldInstallRoot(folder / "old");
        GDEDataManager::InitFromText("{}");
    }

    DataFolderLock lock;
    Services services;
};

constexpr std::string_view kKingdom = "Tarn";

/// The kingdom's history: the number of each save that it went through, in order.
std::optional<std::string> historyOf(const SavedLayer& layer) {
    const auto player = layer.find("playerData");
    if (player == layer.end()) return std::nullopt;
    const auto name = player->second.find("kingdomName");
    if (name == player->second.end() || std::get<SavedText>(name->second) != kKingdom) return std::nullopt;
    return std::get<SavedText>(player->second.at("history")).str();
}

/// Adds a save to the history and saves; answers the history when the save went through.
std::optional<std::string> save(int number) {
    const std::string history = GDEDataManager::GetString("playerData", "history", "") + fmt::format("{},", number);
    GDEDataManager::SetString("playerData", "history", history);
    GDEDataManager::Save();
    return GDEDataManager::canSaveFile() ? std::optional(history) : std::nullopt;
}

/// The kingdom after two saves, the backup after the first; `withCopy` false leaves the preferences without the
/// save's copy, as an install from before the copy was kept.
constexpr std::string_view kSavedHistory = "1,2,";
void newKingdom(const fs::path& folder, bool withCopy) {
    fs::remove_all(folder);
    Start start(folder, std::make_shared<FileSystem>());
    GDEDataManager::RegisterItem("Player", "playerData");
    GDEDataManager::SetString("playerData", "kingdomName", std::string(kKingdom));
    save(1);
    GDEDataManager::SaveBackup();
    save(2);
    if (!withCopy) {
        service<PlayerPrefs>().DeleteKey(GDEDataManager::kPreferenceKey);
        service<PlayerPrefs>().SetInt("music", 1);
        service<PlayerPrefs>().Save();
    }
}

/// A session of two launches: each starts, saves, backs up, and asks for two saves at once as it closes, the first
/// still being written when the second comes. A start that did not find the kingdom plays a new one. Calls `written`
/// with the history of each save of the kingdom that went through.
void session(const fs::path& folder, const std::shared_ptr<FileSystem>& files,
             const std::function<void(const std::string&)>& written) {
    enum class Step { Save, Backup, TwoSaves };
    int number = 10;
    for (int launch = 0; launch < 2; ++launch) {
        Start start(folder, files);
        const bool kingdom = historyOf(GDEDataManager::ModifiedData()).has_value();
        for (const Step step : {Step::Save, Step::Backup, Step::TwoSaves}) {
            if (step == Step::Backup) {
                GDEDataManager::SaveBackup();
                continue;
            }
            if (step == Step::TwoSaves) {
                GDEDataManager::SetString(
                    "playerData", "history",
                    GDEDataManager::GetString("playerData", "history", "") + fmt::format("{},", ++number));
                GDEDataManager::Save();
            }
            if (const std::optional<std::string> history = save(++number); history && kingdom) written(*history);
        }
    }
}

TEST(FaultInjection, AtEveryCallOfASessionTheLastSavedKingdomSurvives) {
    // Some thousands of files are written and flushed: in memory, where a flush costs nothing, when the system has it.
    const fs::path memory = "/dev/shm";
    std::string name = ((fs::is_directory(memory) ? memory : fs::temp_directory_path()) / "faults-XXXXXX").string();
    const fs::path folder = mkdtemp(name.data());
    for (const bool withCopy : {true, false}) {
        newKingdom(folder, withCopy);
        auto counter = std::make_shared<HostileDisk>(Fault::None, 0);
        session(folder, counter, [](const std::string&) {});
        const int calls = counter->calls();
        ASSERT_GT(calls, 60) << "every save touches the disk seven times for each file";

        std::vector<std::string> lost;
        int points = 0;
        for (const Fault fault : {Fault::FailOnce, Fault::FailFromThenOn, Fault::ReadsFailFromThenOn,
                                  Fault::LooksFailFromThenOn, Fault::MovesFailFromThenOn, Fault::Kill}) {
            for (int at = 1; at <= calls; ++at) {
                ++points;
                newKingdom(folder, withCopy);
                // Every save of the kingdom that went through: the kingdom found later must have gone through each.
                std::vector<std::string> written = {std::string(kSavedHistory)};
                const auto wrote = [&written](const std::string& history) { written.push_back(history); };
                if (fault == Fault::Kill) {
                    int pipeEnds[2];
                    ASSERT_EQ(pipe(pipeEnds), 0);
                    const pid_t child = fork();
                    ASSERT_GE(child, 0);
                    if (child == 0) {
                        close(pipeEnds[0]);
                        session(folder, std::make_shared<HostileDisk>(fault, at), [&](const std::string& history) {
                            const std::string line = history + "\n";
                            (void)!write(pipeEnds[1], line.data(), line.size());
                        });
                        _exit(0);
                    }
                    close(pipeEnds[1]);
                    std::string lines;
                    char buffer[256];
                    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) lines.append(buffer, got);
                    close(pipeEnds[0]);
                    for (std::size_t from = 0, end; (end = lines.find('\n', from)) != std::string::npos; from = end + 1)
                        wrote(lines.substr(from, end - from));
                    int status = 0;
                    ASSERT_EQ(waitpid(child, &status, 0), child);
                    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kKilledExit) << "stopped at call " << at;
                } else {
                    session(folder, std::make_shared<HostileDisk>(fault, at), wrote);
                }

                Start next(folder, std::make_shared<FileSystem>());
                const auto holdsAllWritten = [&written](const SavedLayer& layer) {
                    const std::optional<std::string> history = historyOf(layer);
                    return history && std::ranges::all_of(written, [&](const std::string& saved) {
                               return history->starts_with(saved);
                           });
                };
                // A start that could not read the kingdom saved nothing over it, and this one finds it.
                if (!holdsAllWritten(GDEDataManager::ModifiedData())) {
                    lost.push_back(fmt::format("{} at call {}", nameOf(fault), at));
                }
            }
        }
        EXPECT_THAT(lost, testing::IsEmpty())
            << (withCopy ? "with" : "without") << " the preference copy: " << lost.size() << " of " << points
            << " points lost the kingdom";
    }
    fs::remove_all(folder);
}

/// A download taken on a hostile disk, as the account page takes it: the save text, then a save. What the player is
/// told it did, the next start on a sound disk must find; one that was not taken leaves the kingdom as it was.
TEST(FaultInjection, WhatADownloadIsToldToHaveDoneIsWhatTheNextStartFinds) {
    const fs::path memory = "/dev/shm";
    std::string name = ((fs::is_directory(memory) ? memory : fs::temp_directory_path()) / "download-XXXXXX").string();
    const fs::path folder = mkdtemp(name.data());
    const SavedLayer downloaded = {{"playerData",
                                    {{std::string(kSchemaField), std::string("Player")},
                                     {"kingdomName", SavedText(kKingdom)},
                                     {"history", SavedText("cloud,")}}}};
    const std::string text = bytesToHexText(serializeLayer(downloaded));
    /// Takes the download on the disk, and answers whether the player is told that it is in place.
    const auto download = [&](const std::shared_ptr<FileSystem>& disk) {
        Start start(folder, std::make_shared<FileSystem>());
        provide<FileSystem>(disk);
        if (!GDEDataManager::SaveByLeanCloudDData(text)) return false;
        GDEDataManager::Save();
        return GDEDataManager::DiskHoldsDownload();
    };
    for (const bool withCopy : {true, false}) {
        newKingdom(folder, withCopy);
        auto counter = std::make_shared<HostileDisk>(Fault::None, 0);
        ASSERT_TRUE(download(counter));
        const int calls = counter->calls();
        std::vector<std::string> wrong;
        int points = 0;
        for (const Fault fault : {Fault::FailOnce, Fault::FailFromThenOn, Fault::ReadsFailFromThenOn,
                                  Fault::LooksFailFromThenOn, Fault::MovesFailFromThenOn}) {
            for (int at = 1; at <= calls; ++at) {
                ++points;
                newKingdom(folder, withCopy);
                const bool told = download(std::make_shared<HostileDisk>(fault, at));
                Start next(folder, std::make_shared<FileSystem>());
                const std::optional<std::string> history = historyOf(GDEDataManager::ModifiedData());
                const bool found = history == "cloud,";
                if (told != found || (!found && history != kSavedHistory)) {
                    wrong.push_back(fmt::format("{} at call {}: told {}, found {}", nameOf(fault), at,
                                                told ? "in place" : "not", history.value_or("no kingdom")));
                }
            }
        }
        EXPECT_THAT(wrong, testing::IsEmpty())
            << (withCopy ? "with" : "without") << " the preference copy: " << wrong.size() << " of " << points
            << " points told what the next start does not find";
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace tw
