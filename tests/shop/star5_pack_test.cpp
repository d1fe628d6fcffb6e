/*
 * Plays the five-star pack through the whole game, using scripts that tap, wait and check the
 * screen as a player would. Each test starts a Driver on the home scene with a local purchase
 * store and a fixed clock, opens the shop and buys. The outcome is read from the screen and also
 * from the player and settings records. The once-a-day rule rests on the stored day of the last
 * purchase, so the tests move the clock or restart the game to see whether it holds.
 */
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "drive/driver.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "knights/hire/eh_special_hire.h"
#include "platform/purchase_store.h"
#include "platform/services.h"
#include "shop/eh_purchase_panel.h"
#include "shop/purchaser.h"
#include "state/records/knights.h"
#include "state/records/player.h"
#include "state/records/settings.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Owns a temporary folder for the length of a scope: the constructor makes it on disk and the
// destructor deletes it with its contents.
struct Folder {
    Folder() {
        std::string name = (fs::temp_directory_path() / "star5-pack-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so it needs a writable
        // buffer and not a constant string.
        path = mkdtemp(name.data());
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

// Each script ends with a newline, so scripts can be joined to one another and to further
// commands.
constexpr char kOpenStore[] = "until visible AddGems\nwait 1.5\ntap AddGems\nuntil visible Star5Buy\nwait 0.6\n";
constexpr char kBuy[] = "tap Star5Buy\nuntil visible confirmButton\nwait 0.6\ntap confirmButton\n";
constexpr char kCloseStore[] = "tap InPurchaseStore/Window/Close\nwait 0.6\n";

class Star5Pack : public ::testing::Test {
protected:
    Star5Pack() : store(std::make_shared<LocalPurchaseStore>()) {}

    // Builds the game and replaces any Driver held before. The reference it returns is good only
    // until the next start or reset.
    Driver& start(const fs::path& data = {}) {
        DriveOptions options;
        options.dataDir = data;
        options.scene = "HomeScene";
        // The store is provided from the Driver's own callback, so the game uses the instance
        // whose delay and failures the test controls.
        driver = std::make_unique<Driver>(options, [this] { provide<PurchaseStore>(store); });
        driver->run("clock 20261229100000\n");
        return *driver;
    }

    static int knights() { return static_cast<int>(BXDataManager::Instance().playerData->heroesOwned().size()); }
    static std::string boughtDay() { return BXDataManager::Instance().settingData->lastBuyStar5Time(); }
    // The lookup is repeated on every call, so a restart leaves no stale reference here. The
    // result is dereferenced unchecked, so the scene must already hold the offer.
    static EHSpecialHire& offer() { return *scenes().findFirst<EHSpecialHire>(Search::All); }
    static EHPurchasePanel& panel() { return *scenes().findFirst<EHPurchasePanel>(Search::All); }

    std::shared_ptr<LocalPurchaseStore> store;
    std::unique_ptr<Driver> driver;
};

TEST_F(Star5Pack, GivesOneFiveStarKnightADayAndSellsAgainTheNextDay) {
    Driver& game = start();
    game.run(kOpenStore);
    game.run("expect text Star5Price US$4.99\n");
    ASSERT_EQ(knights(), 0);
    game.run(kBuy);
    game.run("until visible Star5Ok\nwait 0.8\nexpect hero1.lv 5\nexpect settings.lastBuyStar5Time 20261229\n");
    EXPECT_EQ(knights(), 1);
    game.run("tap Star5Ok\nwait 0.6\n");

    // The same day the button is grey and does not react; a tap that reaches it anyway asks nothing of the store.
    EXPECT_FALSE(offer().buyBtn->interactable);
    EXPECT_EQ(offer().buyImg->sprite().name(), offer().sprites[1].name());
    EXPECT_THROW(game.run("tap Star5Buy\n"), DriveError);
    // Calling the handler directly gets past the grey button that the script could not tap, so the
    // daily limit is tested in the handler too.
    panel().buyStar5KnightBtnTapped();
    game.run("wait 0.6\nexpect hidden confirmButton\n");
    EXPECT_FALSE(Purchaser::Instance().waiting());
    EXPECT_EQ(knights(), 1);

    // The clock moves to the next morning, less than 24 hours after the first purchase, so the
    // rule follows the calendar day and not a full day's wait. The shop is closed and opened again
    // before the offer is checked.
    game.run(std::string(kCloseStore) + "clock 20261230090000\n" + kOpenStore);
    EXPECT_TRUE(offer().buyBtn->interactable);
    game.run(kBuy);
    game.run("until visible Star5Ok\nwait 0.8\nexpect hero2.lv 5\nexpect settings.lastBuyStar5Time 20261230\n");
    EXPECT_EQ(knights(), 2);
}

TEST_F(Star5Pack, AFullRosterRefusesBeforeTheStoreIsAsked) {
    Driver& game = start();
    // A limit of zero makes even an empty guild full, so no knights have to be hired first.
    game.run("set league.maxKnightNum 0\n");
    game.run(kOpenStore);
    game.run("tap Star5Buy\nwait 0.3\nexpect text messageText The guild is full: fire a knight first.\n");
    game.run("expect hidden confirmButton\n");
    EXPECT_FALSE(Purchaser::Instance().waiting());
    EXPECT_EQ(knights(), 0);
    // A refused purchase must not use up the day's offer.
    EXPECT_NE(boughtDay(), "20261229");
}

TEST_F(Star5Pack, AFailedOrCancelledPurchaseGivesNothingAndLeavesTheOfferOpen) {
    Driver& game = start();
    game.run(kOpenStore);
    game.run("tap Star5Buy\nuntil visible cancelButton\nwait 0.6\ntap cancelButton\nwait 0.6\n");
    EXPECT_FALSE(Purchaser::Instance().waiting());
    store->failPurchases = true;
    // The shop was not reopened after the cancelled attempt, so this also shows that the offer can
    // still be tapped.
    game.run(kBuy);
    game.run("wait 0.5\nexpect text messageText The purchase did not go through: nothing changed.\n");
    EXPECT_EQ(knights(), 0);
    EXPECT_NE(boughtDay(), "20261229");
    EXPECT_TRUE(offer().buyBtn->interactable);
}

TEST_F(Star5Pack, AQuitBeforeTheStoreAnswersGivesNothingAndOneRightAfterKeepsTheKnight) {
    Folder data;
    Driver& game = start(data.path);
    // The delay is far longer than the half second before the restart, so the game goes down while
    // the purchase is still unanswered.
    store->delay = 600;
    game.run(kOpenStore);
    game.run(kBuy);
    game.run("wait 0.5\nrestart\nuntil visible AddGems\n");
    EXPECT_EQ(knights(), 0);
    EXPECT_NE(boughtDay(), "20261229");

    // The knight and the day are on the disk by the time the card shows: a copy of the folder taken then, with no
    // closing save, holds both.
    store->delay = 0;
    game.run(std::string("wait 1\n") + kOpenStore + kBuy + "until visible Star5Ok\n");
    Folder copy;
    // The target folder already exists, so the contents of the data folder are copied into it.
    fs::copy(data.path, copy.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    game.close();
    // The old Driver is destroyed first, because the assignment in start would otherwise build the
    // new game while the old one was still alive.
    driver.reset();
    Driver& again = start(copy.path);
    again.run("until visible AddGems\nexpect hero1.lv 5\nexpect settings.lastBuyStar5Time 20261229\n");
    // Loading the saved purchase must restore the one knight without granting another.
    EXPECT_EQ(knights(), 1);
}

}  // namespace
}  // namespace tw
