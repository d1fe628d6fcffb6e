/*
 * Feeds scripts of text commands to a Driver that starts from a small saved game, then compares
 * the printed output, the records and the refusals with what is expected. loadTheSave goes into
 * the driver as its setup, so the scripts run against the same starting values. The first test
 * writes values and reads them back after a restart, and the second collects commands that must
 * fail.
 */
#include "drive/record_commands.h"

#include <gmock/gmock.h>

#include "drive/driver.h"
#include "platform/clock.h"
#include "state/autosave.h"
#include "state/record_store.h"
#include "state/records/player.h"
#include "support/drive_test.h"

namespace tw {
namespace {

/// A game whose saved state is loaded and saved as the data manager will do it.
void loadTheSave() {
    // The expectations rest on these values: the first get prints 50, and the refused expect
    // quotes 50.
    GDEDataManager::InitFromText(R"({"playerData": {"gem": 50, "heroesTeam": [1, 2]}})");
    const Ref<Object> saver = Object::create("saver");
    saver->surviveSceneChanges();
    saver->add<EHSaveDataPerMin>();
}

TEST(RecordCommands, ReadWriteAndCheckTheSavedStateAcrossARestart) {
    Driver driver({}, loadTheSave);
    // Made before the script runs, so the checks below show that a set reaches a record already
    // held, not just one made later.
    const RecordRef<GDEPlayerData> player = makeRecord<GDEPlayerData>("playerData");
    // Only the two gets add to the output. The quotes around Sir Ash delimit the value and are not
    // stored, as the expect after the restart shows.
    EXPECT_EQ(driver.run("get playerData.gem\n"
                         "set playerData.gem 7\n"
                         "set playerData.heroesTeam 4,5,6\n"
                         "set playerData.name \"Sir Ash\"\n"
                         "set playerData.newField 1.5\n"
                         "get playerData.heroesTeam\n"),
              "50\n4,5,6\n");
    EXPECT_EQ(player->gem(), 7) << "a record that the game holds sees the change";
    EXPECT_EQ(player->heroesTeam().count(), 3);
    driver.run(
        "restart\n"
        "expect playerData.gem 7\n"
        "expect playerData.name Sir Ash\n"
        "expect playerData.newField 1.5\n"
        "clock 20260314092653\n");
    EXPECT_EQ(localNow().stamp(), "20260314092653");
}

TEST(RecordCommands, SayWhatIsWrong) {
    Driver driver({}, loadTheSave);
    // The gem is 50 again here, not the 7 set by the test above.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"expect playerData.gem 51", "playerData.gem is \"50\", not \"51\""},
        {"set playerData.gem many", "\"many\" is not a value of this field"},
        {"get playerData.nothing", "neither stored nor has a default"},
        {"get gem", "names no field"},
        {"clock 2026-03-14", "no time of the form"},
    };
    expectRefused(driver, cases);
}

}  // namespace
}  // namespace tw
