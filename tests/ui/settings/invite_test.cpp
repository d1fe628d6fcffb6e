/*
 * Plays the invitation from both sides, with a host and a guest who have separate data folders and
 * meet only in a shared cloud folder. The host's first run creates a code, the guest's run enters
 * it and is paid, and the host's second run finds the use counted and claims the reward. The order
 * matters, since each run builds on what the one before left in the folders. A second test checks
 * that codes which cannot be matched pay nothing.
 */
#include <cstdlib>
#include <filesystem>

#include "drive/driver.h"
#include "engine/scene/scenes.h"
#include "goals/invite/eh_invite_panel.h"
#include "platform/cloud_backend.h"
#include "platform/device.h"
#include "ui/settings/eh_save_manager.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Must be declared before the driver that works in it, so that it is deleted only after the driver
// is gone.
struct Folder {
    Folder() {
        std::string name = (fs::temp_directory_path() / "invite-XXXXXX").string();
        path = mkdtemp(name.data());
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

// The debug account takes the place of a real sign-in, and its name is the key under which the
// player's cloud object is found.
DriveOptions player(const fs::path& data, const fs::path& cloud, const std::string& account) {
    DriveOptions options;
    options.dataDir = data;
    options.cloudDir = cloud;
    options.scene = "HomeScene";
    options.overrides = {"EHSaveManager.isDebugAccount=true", "EHSaveManager.debugAccountName=" + account};
    return options;
}

constexpr std::string_view kOpenInvites =
    "until visible SettingsButton\n"
    "tap SettingsButton\n"
    "until visible AccountTab\n"
    "wait 0.5\n"
    "tap AccountTab\n"
    "tap CloudInviteBtn\n"
    "until visible MyInviteCode\n"
    "wait 0.5\n";

// Twelve characters long, like the generated code checked below; a code of another length might be
// replaced when the host opens the panel again.
constexpr std::string_view kHostCode = "HostCode2345";

// Needs the invite panel to be open, so play kOpenInvites first; the result of the search is
// dereferenced as it is.
std::string openedCode() {
    return scenes().findFirst<EHInvitePanel>()->myInviteCode;
}

TEST(Invite, AnInvitePaysBothPlayersOnce) {
    Folder host, guest, cloud;
    std::string code;
    {
        Driver driver(player(host.path, cloud.path, "host"));
        driver.run("set playerData.gem 0\n");
        driver.run(kOpenInvites);
        code = openedCode();
        ASSERT_EQ(code.size(), 12U);
        driver.run("tap CopyCode\nuntil visible messageText\nexpect text messageText Your code is copied.\n");
        EXPECT_EQ(service<Device>().clipboard(), code);
        code.clear();
        driver.run("expect hidden InviteRow1/Claim\nexpect visible InviteRow1/Locked\n");
    }
    {
        Driver driver(player(guest.path, cloud.path, "guest"));
        // One level short of what the guest needs: at 149 the code is refused and the gems stay at
        // 0, at 150 the same code pays 500.
        driver.run("set playerData.gem 0\nset playerData.maxPassLevel 149\n");
        // Codes come from the clock's millisecond, which stands still in a scripted play: the host's is made another.
        LocalCloud direct(cloud.path);
        direct.find("gameData", "userName", "host", [&](CloudReply reply) {
            ASSERT_EQ(reply.objects.size(), 1U);
            CloudObject object = reply.objects.front();
            object.set("inviteCode", std::string(kHostCode));
            direct.save(object, [](CloudReply) {});
        });
        // The first pump answers the find and so issues the save; the second lets the save happen
        // before the guest types the new code.
        direct.pump();
        direct.pump();
        code = kHostCode;
        driver.run(kOpenInvites);
        driver.run("tap InviterInput\ntype " + code + "\ntap InviterConfirm\nwait 0.5\nexpect playerData.gem 0\n");
        driver.run("set playerData.maxPassLevel 150\ntap InviterConfirm\nuntil visible okayButton\n");
        driver.run("expect playerData.gem 500\nwait 0.5\ntap okayButton\nwait 0.5\n");
        driver.run("expect hidden InviterInput\nexpect visible InviterEntered\n");
        // Opened again, the panel knows the code was entered.
        driver.run(
            "tap InvitePanel/Window/Close\nwait 0.5\ntap CloudInviteBtn\nuntil visible MyInviteCode\nwait 0.5\n");
        driver.run("expect hidden InviterInput\n");
    }
    Driver driver(player(host.path, cloud.path, "host"));
    driver.run(kOpenInvites);
    EXPECT_EQ(openedCode(), kHostCode) << "a code of twelve characters is never replaced";
    // One friend opens the first row only, so the second must not offer its reward yet.
    driver.run("expect text InviteCount Friends who used it: 1\nexpect hidden InviteRow2/Claim\n");
    // The host's gems were set to 0 in the first run, so 100 is the whole reward of the first row.
    driver.run("tap InviteRow1/Claim\nuntil visible okayButton\nexpect playerData.gem 100\nwait 0.5\ntap okayButton\n");
    driver.run("wait 0.5\nexpect hidden InviteRow1/Claim\nexpect visible InviteRow1/Done\n");
}

TEST(Invite, AnUnknownCodeFailsAndPaysNothing) {
    Folder data, cloud;
    Driver driver(player(data.path, cloud.path, "guest"));
    // Level 200 is well past the 150 that the guest needed above, so the level cannot be the
    // reason for either refusal.
    driver.run("set playerData.gem 0\nset playerData.maxPassLevel 200\n");
    driver.run(kOpenInvites);
    // The two codes fail in different places: three letters are turned down by the hint in the
    // panel, while nine letters get past it and end in a box that reports the failure.
    driver.run("tap InviterInput\ntype abc\ntap InviterConfirm\nexpect text InviteHint That code is not valid.\n");
    driver.run("tap InviterInput\ntype defghjkmn\ntap InviterConfirm\nuntil visible okayButton\nwait 0.5\n");
    driver.run("expect text messageText That did not work. Please try again later.\nexpect playerData.gem 0\n");
}

}  // namespace
}  // namespace tw
