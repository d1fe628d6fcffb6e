/*
 * Plays the game from the title into a battle once for each edition, through scripts given to the
 * Driver. makeKingdom first plays a short game that leaves a save folder and a cloud folder; the
 * test then copies the save for each edition and shares the one cloud. The script steps wait for
 * things to become visible, so a step that comes too early would tap nothing useful.
 */
#include <cstdlib>
#include <filesystem>

#include "drive/driver.h"
#include "platform/cloud_backend.h"
#include "platform/host_activity.h"
#include "platform/services.h"
#include "services/online/cloud_save.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// A temporary directory that lives as long as the object. Declare it before the Driver that uses
// it: locals are destroyed in reverse order, so the driver is gone before its files are removed.
struct Folder {
    Folder() {
        std::string name = (fs::temp_directory_path() / "editions-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so it needs a writable buffer.
        path = mkdtemp(name.data());
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

/// A kingdom past the tutorial with one knight in its team, kept locally and, for the partner, in the cloud.
void makeKingdom(const fs::path& data, const fs::path& cloud) {
    DriveOptions options;
    options.dataDir = data;
    options.cloudDir = cloud;
    options.scene = "HomeScene";
    Driver driver(options);
    driver.run(
        "until visible BattleButton\ntap BattleButton\nuntil visible Level9\nwait 0.6\ntap TavernButton\nuntil visible "
        "Card0\nwait 0.6\ntap HireButton\nwait 0.8\n"
        "tap TavernPanel/Window/Close\nwait 1\ntap BattleButton\nuntil visible TeamButton\nwait 0.6\n"
        "tap TeamButton\nuntil visible AutoTeam\nwait 0.6\ntap AutoTeam\nwait 0.5\ntap TeamPanel/Window/Close\n"
        "wait 1\n"
        "set playerData.kingdomName Alda\n"
        "set settings.openSceneAnimPlayed 1\nset settings.tut_hire 1\nset settings.tut_start_game 1\n"
        "set settings.tut_deco 1\nset settings.SignUpDone 1\nset settings.lastSignUpTime 99991231\n"
        "set settings.PlayerVersion 20220411\nset settings.allNewVersion true\nset settings.orliskNewVersion true\n");
    bool stored = false;
    // The answer comes through the callback, so the driver runs a little longer before stored is
    // read.
    cloud_save::uploadOrCreate(service<HostActivity>().partnerUserId, cloud_save::takeSnapshot(),
                               cloud_save::FieldSet::Full, [&](bool ok) { stored = ok; });
    driver.run("wait 0.2\n");
    ASSERT_TRUE(stored);
}

TEST(Editions, EachStartsPassesItsGateAndReachesABattle) {
    Folder kingdom, cloud;
    makeKingdom(kingdom.path, cloud.path);
    for (const char* edition : {"IOS", "OFFICIAL", "TAPTAP", "GP", "ADSONLY", "ORLISK"}) {
        SCOPED_TRACE(edition);
        Folder data;
        // A copy for each edition keeps what one run saves out of the next.
        fs::copy(kingdom.path, data.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        DriveOptions options;
        options.dataDir = data.path;
        options.cloudDir = cloud.path;
        options.scene = "Open";
        options.overrides = {std::string("BXGameManager.channelType=") + edition};
        Driver driver(options);
        driver.run("until visible buttonStartText_EN\ntap privacyToggle\ntap buttonStart\nwait 1\n");
        if (std::string_view(edition) == "ORLISK") {
            // The first tap asks the partner to log in; the next fetches that account's cloud save and enters.
            driver.run("expect scene Open\ntap buttonStart\nuntil visible RestorePanel\n");
        }
        driver.run(
            "until scene HomeScene\nexpect playerData.kingdomName Alda\nuntil visible BattleButton\nwait 3\n"
            "tap BattleButton\nuntil visible Level9\nwait 0.6\ntap Level9\nuntil scene GameScene\nwait 1\n");
    }
}

}  // namespace
}  // namespace tw
