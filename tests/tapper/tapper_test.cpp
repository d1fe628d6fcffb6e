/*
 * Checks the tapper from two sides: the scripts its runs leave behind, and the search for stocks
 * that have gone below zero. A run's script is handed to a fresh driver, which must reach the same
 * end state, or fail for the same reason when the run ended in a soft-lock. The stock test needs
 * no run: it writes saved values directly and looks at what is reported.
 */
#include "tapper/tapper.h"

#include <gmock/gmock.h>

#include "drive/driver.h"
#include "engine/strings.h"
#include "state/record_store.h"
#include "support/engine_test.h"

namespace tw {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

/// Plays a tapper's script as `tarnwick-drive` would, its first line giving the options.
std::unique_ptr<Driver> replay(const std::string& script) {
    const std::size_t firstEnd = script.find('\n');
    DriveOptions options;
    options.readFirstLine(script.substr(0, firstEnd));
    auto driver = std::make_unique<Driver>(options);
    // The text after the first newline begins on the script's second line, hence the 2.
    driver->run(script.substr(firstEnd + 1), "replay", 2);
    return driver;
}

TEST(Tapper, ItsScriptReplaysThePlayToTheSameState) {
    for (const TapperStart start : {TapperStart::New, TapperStart::Middle}) {
        const TapperResult played = Tapper({.start = start, .seed = 5, .actions = 80}).run();
        ASSERT_FALSE(played.failed) << played.reason;
        // The same start, seed and action count must write the same script again, or a seed could
        // not bring a run back.
        EXPECT_EQ(Tapper({.start = start, .seed = 5, .actions = 80}).run().script, played.script);
        const std::unique_ptr<Driver> driver = replay(played.script);
        // The fingerprint takes no driver and reads the state as it stands, so it is compared
        // right after the replay and before the close.
        EXPECT_EQ(stateFingerprint(), played.endState);
        driver->close();
    }
}

TEST(Tapper, ASoftLockFailsWithAScriptThatEndsInTheSameLock) {
    // A first launch opens on the logo, which has nothing to tap for a while.
    const TapperResult played =
        Tapper({.start = TapperStart::New, .seed = 3, .actions = 50, .softLockSeconds = 0.5}).run();
    ASSERT_TRUE(played.failed);
    EXPECT_THAT(played.reason, StartsWith("soft-lock: "));
    EXPECT_GE(played.actionIndex, 0);
    // This last line is what makes the replay throw: without it the script would end quietly at
    // the lock.
    EXPECT_TRUE(played.script.ends_with("expect tappable\n")) << played.script;
    try {
        replay(played.script);
        ADD_FAILURE() << "the replay did not fail";
    } catch (const DriveError& error) {
        EXPECT_THAT(error.what(), HasSubstr("nothing on the screen answers a tap"));
    }
}

using TapperStocks = EngineTest;

TEST_F(TapperStocks, AreFoundWhereverOneIsBelowZeroAndNowhereElse) {
    GDEDataManager::InitFromText(R"({"playerData": {"gem": 5, "dimension": 1}})");
    // A stock may be saved as a number, as text or as a list, and one negative entry, as in 3 and
    // -1, is enough to report it.
    const std::vector<std::pair<std::string_view, SavedValue>> stocks = {
        {"playerData.gem", -1},
        {"playerData.n_coin", std::string("-20")},
        {"Material10006.num", -2},
        {"dispatch.WoodNum", -7},
        {"playerData.bossKeys", std::make_shared<SavedList<int>>(SavedList<int>{3, -1})},
    };
    // Being negative is not enough either: -1 in the dimension or a tutorial setting is no stock.
    // These are saved first, so that the empty answer below is theirs alone.
    const std::vector<std::pair<std::string_view, SavedValue>> others = {
        {"playerData.n_elfStone", std::string("12")},
        {"playerData.dimension", -1},
        {"settings.tut_hire", -1},
        {"hero1.n_exp", std::string("")},
    };
    for (const auto& [name, value] : others) {
        const std::vector<std::string> parts = split(name, '.');
        GDEDataManager::SaveValue(parts[0], parts[1], value);
    }
    EXPECT_TRUE(negativeStocks().empty());
    std::vector<std::string> wanted;
    for (const auto& [name, value] : stocks) {
        const std::vector<std::string> parts = split(name, '.');
        GDEDataManager::SaveValue(parts[0], parts[1], value);
        wanted.push_back(std::string(name));
    }
    const std::vector<std::string> found = negativeStocks();
    // Equal counts together with a match for each name leave no room for an extra entry.
    EXPECT_EQ(found.size(), stocks.size()) << fmt::format("{}", fmt::join(found, "; "));
    for (const std::string& name : wanted) {
        // The space after the name keeps a longer name with the same beginning from matching.
        EXPECT_TRUE(std::ranges::any_of(found, [&](const std::string& entry) { return entry.starts_with(name + " "); }))
            << name;
    }
}

}  // namespace
}  // namespace tw
