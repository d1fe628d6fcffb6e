/*
 * Runs whole scripted plays of the game against a cloud kept in a folder, and checks the result
 * both on screen and in the stored objects. Each test makes temporary folders, picks an edition by
 * its channel name and hands both to a Driver, which plays the script lines in order. The folders
 * outlive the drivers, so a later driver over the same data folder sees what an earlier one saved,
 * and two data folders over one cloud act as two devices. The helpers that read the cloud open a
 * second LocalCloud on the same folder, so they do not rely on the game's own view of it.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/game_manager.h"
#include "drive/driver.h"
#include "engine/scene/scenes.h"
#include "platform/cloud_backend.h"
#include "platform/game_services.h"
#include "platform/host_activity.h"
#include "platform/services.h"
#include "services/online/cloud_save.h"
#include "ui/settings/eh_lean_cloud_manager.h"
#include "ui/settings/eh_save_manager.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Declare it before the Driver that uses it: locals are destroyed in reverse order, so the run is
// over before its directory is deleted.
struct Folder {
    Folder() {
        // mkdtemp overwrites the six X's in place, so the template has to be a writable string and
        // not a literal.
        std::string name = (fs::temp_directory_path() / "edition-cloud-XXXXXX").string();
        path = mkdtemp(name.data());
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

// The override of channelType is what turns the same HomeScene into one edition or another;
// everything else is the same for each test.
DriveOptions edition(const fs::path& data, const fs::path& cloud, const std::string& channel) {
    DriveOptions options;
    options.dataDir = data;
    options.cloudDir = cloud;
    options.scene = "HomeScene";
    options.overrides = {"BXGameManager.channelType=" + channel};
    return options;
}

// Tells two kinds of nothing apart: -1 means that no reply arrived, 0 that the cloud answered with
// no objects. The callback writes to a local, so the pump must deliver the reply before the
// function returns.
int objectsOf(const fs::path& cloud, const std::string& user) {
    LocalCloud direct(cloud);
    int found = -1;
    direct.find("gameData", "userName", user,
                [&](CloudReply reply) { found = static_cast<int>(reply.objects.size()); });
    direct.pump();
    return found;
}

// The account name is set by hand after the home scene has settled, and the stored object is
// looked up under that same name at the end.
TEST(PartnerSwitch, UploadsToTheAccountBeingLeftThenReturnsToTheTitle) {
    Folder data, cloud;
    Driver driver(edition(data.path, cloud.path, "ORLISK"));
    driver.run("until visible SettingsButton\nwait 1\n");
    BXGameManager::Instance().lastKTLoginAccount = "kt_left";
    HostActivity& host = service<HostActivity>();
    // The back key gives the switch up; the next request is taken again.
    host.send("SwitchToOpenScene");
    // Backing out must also leave the uploading flag clear, or the switch would count as still
    // under way.
    driver.run("until visible okayButton\nwait 0.5\nback\nwait 0.5\nexpect hidden okayButton\n");
    EXPECT_FALSE(BXGameManager::Instance().isUploadingKTData);
    host.send("SwitchToOpenScene");
    driver.run("until visible okayButton\nwait 0.5\n");
    // This repeats the request while its box is already open. A single tap on okayButton must
    // still be enough to reach the Open scene.
    host.send("SwitchToOpenScene");
    driver.run("tap okayButton\nuntil scene Open\n");
    EXPECT_TRUE(BXGameManager::Instance().isChangeKTAccount);
    EXPECT_EQ(objectsOf(cloud.path, "kt_left"), 1);
}

TEST(PartnerSwitch, AFailedUploadSaysSoClearsBothFlagsAndStaysInTheGame) {
    Folder data, cloud;
    // The test keeps its own share of the backend that the game is given, so it can take the cloud
    // down and bring it back in the middle of a run.
    auto shared = std::make_shared<LocalCloud>(cloud.path);
    Driver driver(edition(data.path, cloud.path, "ORLISK"), [shared] { provide<CloudBackend>(shared); });
    driver.run("until visible SettingsButton\nwait 1\n");
    BXGameManager::Instance().lastKTLoginAccount = "kt_left";
    HostActivity& host = service<HostActivity>();
    shared->down = true;
    host.send("SwitchToOpenScene");
    // Two boxes in a row use the name okayButton: the first tap agrees to the switch, and the
    // second wait is for the box that reports the failure.
    driver.run("until visible okayButton\nwait 0.5\ntap okayButton\nuntil visible okayButton\nwait 0.5\n");
    driver.run("expect text messageText That did not work. Please try again later.\n");
    EXPECT_FALSE(BXGameManager::Instance().isUploadingKTData) << "the story could never load its next scene";
    driver.run("tap okayButton\nwait 0.5\nexpect scene HomeScene\n");
    // With the cloud back, the same request goes through without a restart. The count of one also
    // shows that the failed attempt left no object behind.
    shared->down = false;
    host.send("SwitchToOpenScene");
    driver.run("until visible okayButton\nwait 0.5\ntap okayButton\nuntil scene Open\n");
    EXPECT_EQ(objectsOf(cloud.path, "kt_left"), 1);
}

TEST(IosCloud, UploadsAndDownloadsUnderTheGameServicesId) {
    // first and second stand for two devices of one player, which share nothing but the cloud
    // folder.
    Folder first, second, cloud;
    const std::string open =
        "until visible SettingsButton\ntap SettingsButton\nuntil visible AccountTab\nwait 0.5\ntap AccountTab\n";
    {
        Driver driver(edition(first.path, cloud.path, "IOS"));
        // The gem count of 321 is the marker that is followed from the first device through the
        // cloud to the second.
        driver.run("set playerData.gem 321\n" + open + "expect hidden CloudLoginBtn\nexpect hidden CloudInviteBtn\n");
        driver.run("tap CloudUploadBtn\nuntil visible confirmButton\nwait 0.5\ntap confirmButton\nwait 0.5\n");
        // Confirming is not enough while signed out: the upload stops with a request to sign in,
        // and the same taps work after signIn below.
        driver.run("expect text messageText Please sign in to the game services first.\ntap okayButton\nwait 0.5\n");
        service<GameServices>().signIn();
        driver.run("tap CloudUploadBtn\nuntil visible confirmButton\nwait 0.5\ntap confirmButton\nwait 0.5\n");
        driver.run("expect text messageText The kingdom is safe in the cloud.\n");
        EXPECT_EQ(objectsOf(cloud.path, "local-player"), 1) << "the id goes in as it is";
    }
    {
        // The second device signs in through the driver's setup callback, so its account page can
        // show the time of the first device's upload without any further step.
        Driver driver(edition(second.path, cloud.path, "IOS"), [] { service<GameServices>().signIn(); });
        driver.run(open + "until visible CloudUploadTime\nexpect text CloudUploadTime 2027-01-04 09:00:02\n");
        driver.run("tap CloudDownloadBtn\nuntil visible confirmButton\nwait 0.5\ntap confirmButton\n");
        driver.run("until visible okayButton\nwait 0.5\ntap okayButton\n");
        driver.close();
    }
    // Nobody signs in for this last run, so the 321 has to come from the second device's own
    // files, written when the download was applied.
    Driver driver(edition(second.path, cloud.path, "IOS"));
    driver.run("expect playerData.gem 321\n");
}

/// A copy that does not load changes nothing; one that does ends the run however its box closes.
TEST(IosCloud, AGarbledCopyChangesNothingAndAnAppliedOneQuitsOnTheBackKey) {
    Folder first, second, cloud;
    const std::string open =
        "until visible SettingsButton\ntap SettingsButton\nuntil visible AccountTab\nwait 0.5\ntap AccountTab\n";
    // Stops right after the confirming tap, because the two downloads below expect different boxes
    // to follow.
    const std::string download = "tap CloudDownloadBtn\nuntil visible confirmButton\nwait 0.5\ntap confirmButton\n";
    {
        Driver driver(edition(first.path, cloud.path, "IOS"), [] { service<GameServices>().signIn(); });
        driver.run("set playerData.gem 321\n" + open);
        driver.run("tap CloudUploadBtn\nuntil visible confirmButton\nwait 0.5\ntap confirmButton\nwait 0.5\n");
    }
    {
        auto shared = std::make_shared<LocalCloud>(cloud.path);
        Driver driver(edition(second.path, cloud.path, "IOS"), [shared] {
            provide<CloudBackend>(shared);
            service<GameServices>().signIn();
        });
        // Spoils the stored copy in place: the object is found under the player's id, its GDEData
        // is replaced by text that is no save, and it is saved back as the same object.
        shared->find("gameData", "userName", "local-player", [&](CloudReply reply) {
            ASSERT_EQ(reply.objects.size(), 1u);
            CloudObject object = reply.objects.front();
            object.set("GDEData", "ZZ-not-a-save");
            shared->save(object, [](CloudReply) {});
        });
        // The first pump runs the find's reply, which issues the save; the second gives that save
        // its turn. With one pump the garbled text might not be stored before the download.
        shared->pump();
        shared->pump();
        driver.run("set playerData.gem 5\n" + open + download);
        driver.run(
            "until visible okayButton\nwait 0.5\nexpect text messageText That did not work. Please try again later.\n");
        // The restart makes the check read the save again and not just the value in memory: 5 must
        // survive both the failed download and the reload.
        driver.run("tap okayButton\nwait 0.5\nrestart\nexpect playerData.gem 5\n");
    }
    {
        // The first device's folder still holds 321, so uploading again puts a good copy where the
        // garbled one was.
        Driver driver(edition(first.path, cloud.path, "IOS"), [] { service<GameServices>().signIn(); });
        driver.run(open + "tap CloudUploadBtn\nuntil visible confirmButton\nwait 0.5\ntap confirmButton\nwait 0.5\n");
    }
    {
        Driver driver(edition(second.path, cloud.path, "IOS"), [] { service<GameServices>().signIn(); });
        // The gem count is changed to 1 after the download has been applied, and two seconds pass
        // with the box still open. The final run expects 321, so nothing from the old session may
        // be written over the downloaded save.
        driver.run(open + download + "until visible okayButton\nwait 0.5\nset playerData.gem 1\nwait 2\nback\n");
        // The run has ended, so even a plain wait can no longer be played and throws.
        EXPECT_THROW(driver.run("wait 0.1\n"), DriveError) << "the back key closes the box and so quits";
        driver.close();
    }
    Driver driver(edition(second.path, cloud.path, "IOS"));
    driver.run("expect playerData.gem 321\n");
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// Accounts are matched on "username", all in lower case, while the saves above are matched on
// "userName". An empty result can mean either no such user or no reply.
std::vector<CloudObject> usersNamed(const fs::path& cloud, const std::string& name) {
    LocalCloud direct(cloud);
    std::vector<CloudObject> users;
    direct.find(std::string(LocalCloud::kUserClass), "username", name,
                [&](CloudReply reply) { users = std::move(reply.objects); });
    direct.pump();
    return users;
}

// Signed out, a page has no account of its own to sign up: the Android one would otherwise claim the bare prefix for
// whichever player asked first.
TEST(CloudSignUp, EachEditionsAccountPageSignsUpItsAccountNameOnlyWhenSignedIn) {
    // prefixed chooses both the page that is asked to sign up and the form of the name expected in
    // the cloud.
    struct Case {
        const char* channel;
        bool prefixed;
        bool signedIn;
    };
    for (const Case& c :
         {Case{"GP", true, true}, Case{"IOS", false, true}, Case{"GP", true, false}, Case{"IOS", false, false}}) {
        SCOPED_TRACE(std::string(c.channel) + (c.signedIn ? " signed in" : " signed out"));
        Folder data, cloud;
        Driver driver(edition(data.path, cloud.path, c.channel));
        driver.run("until visible SettingsButton\nwait 1\n");
        if (c.signedIn) service<GameServices>().signIn();
        const std::string id = service<GameServices>().playerId();
        // The rest of the case relies on this: the id is empty exactly when the player is signed
        // out.
        ASSERT_EQ(id.empty(), !c.signedIn);
        if (c.prefixed) {
            // Search::All is needed because the settings panel is never opened in this run, so the
            // page may be inactive.
            const Ref<EHSaveManager> page = scenes().findFirst<EHSaveManager>(Search::All);
            ASSERT_TRUE(page);
            page->registerUser();
        } else {
            const Ref<EHLeanCloudManager> page = scenes().findFirst<EHLeanCloudManager>(Search::All);
            ASSERT_TRUE(page);
            page->registerUser();
        }
        driver.run("wait 0.5\n");
        // For GP signed out, the id is empty and this gives the prefix alone, which is the very
        // name that must not be claimed.
        const std::string name = c.prefixed ? cloud_save::androidUserName(id) : id;
        const std::vector<CloudObject> users = usersNamed(cloud.path, name);
        if (!c.signedIn) {
            EXPECT_TRUE(users.empty()) << name;
            continue;
        }
        ASSERT_EQ(users.size(), 1u) << name;
        // The account name is stored as the email too, with nothing added to it.
        EXPECT_EQ(users[0].getString("email"), name);
    }
}

}  // namespace
}  // namespace tw
