/*
 * Plays small scripts through the driver and compares what they print or the error they end in. A
 * command and a condition are registered before the tests start, and the scripts use them to make
 * output and to fail on purpose. The include tests write script files to a temporary folder, and
 * the last test scrolls a list in the gallery scene. Each driver is closed at the end of its test.
 */
#include "drive/driver.h"

#include <gmock/gmock.h>

#include <fstream>

#include "platform/random.h"
#include "support/drive_test.h"

namespace tw {
namespace {

// The constant is there so that its initializer registers the command before main runs the tests.
const bool kEchoAdded =
    Driver::addCommand("echo", [](Driver& driver, ScriptLine& line) { driver.print(line.rest("TEXT") + "\n"); });
// An empty condition means that the line is not one of ours. Otherwise the function returned gives
// an empty text when the condition holds, or else the reason it fails: "expect always no" gives
// "it said no". It keeps its own copy of the answer, as it runs after this call has returned.
const bool kConditionAdded = Driver::addCondition([](ScriptLine& line) -> Driver::Condition {
    if (!line.accept("always")) return {};
    return [answer = line.rest("ANSWER")] { return answer == "yes" ? "" : "it said " + answer; };
});

TEST(DriverTest, OtherFilesAddCommandsAndConditions) {
    Driver driver(DriveOptions{.scene = "Gallery"});
    EXPECT_EQ(driver.run("echo a b\nexpect always yes"), "a b\n");
    EXPECT_THROW(driver.run("expect always no"), DriveError);
    EXPECT_THROW(driver.run("unheard"), DriveError);
    driver.close();
}

TEST(DriverTest, TheSeedDecidesTheDraws) {
    const auto firstDraw = [](int seed) {
        Driver driver(DriveOptions{.seed = seed, .scene = "Gallery"});
        // With about a billion possible draws, two seeds are very unlikely to give the same number
        // by chance.
        const int draw = randomRange(0, 1 << 30);
        driver.close();
        return draw;
    };
    EXPECT_EQ(firstDraw(5), firstDraw(5));
    EXPECT_NE(firstDraw(5), firstDraw(6));
}

/// A folder of small scripts that include each other, removed afterwards.
struct Scripts {
    explicit Scripts(const std::string& name) : folder(std::filesystem::temp_directory_path() / name) {
        std::filesystem::create_directories(folder / "more");
    }
    ~Scripts() { std::filesystem::remove_all(folder); }
    // The stream is a temporary, so the file is written out and closed when the statement ends.
    void write(const std::string& name, const std::string& text) const { std::ofstream(folder / name) << text; }

    std::filesystem::path folder;
};

TEST(DriverTest, IncludePlaysAFileFromTheIncludingScriptsFolder) {
    const Scripts scripts("tarnwick-include-folders");
    scripts.write("top.drive", "echo top\ninclude more/middle.inc\necho after\n");
    // The inner include starts from the middle file's own folder.
    scripts.write("more/middle.inc", "echo middle\ninclude last.inc\n");
    scripts.write("more/last.inc", "# only a comment\necho last\n");
    // Naming the script does not play it: the output below starts with "before". It gives the
    // folder from which the includes of the text passed to run() are looked up.
    Driver driver(DriveOptions{.scene = "Gallery", .script = (scripts.folder / "top.drive").string()});
    EXPECT_EQ(driver.run("echo before\ninclude top.drive\necho end"), "before\ntop\nmiddle\nlast\nafter\nend\n");
    driver.close();
}

TEST(DriverTest, IncludeNamesAMissingFileALoopAndTheFailingLine) {
    const Scripts scripts("tarnwick-include-errors");
    scripts.write("more/last.inc", "echo last\n");
    scripts.write("a.inc", "echo a\ninclude b.inc\n");
    scripts.write("b.inc", "include a.inc\n");
    scripts.write("bad.inc", "echo fine\n\nexpect always no\n");
    // No top.drive is written for this test; its folder is all that the includes need.
    Driver driver(DriveOptions{.scene = "Gallery", .script = (scripts.folder / "top.drive").string()});
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"include nowhere.inc", "cannot read"},
        {"include more", "cannot read"},
        {"include", "FILE is missing"},
        {"include a.inc", "a.inc includes itself: a.inc > b.inc > a.inc"},
        {"include bad.inc", "script:1: include bad.inc: bad.inc:3: expect always no: it said no"},
    };
    expectRefused(driver, cases);
    // The failures left nothing behind: a later include starts from the script's folder again.
    EXPECT_EQ(driver.run("include more/last.inc"), "last\n");
    driver.close();
}

// The gallery's list of twelve rows shows two and a part: the wheel brings the last one whole into view, and a row
// that the list cuts across is not whole.
TEST(DriverTest, TheWheelScrollsAListAndWholeSeesWhatItCutsOff) {
    Driver driver(DriveOptions{.scene = "Gallery"});
    // Row3 is visible but, as the first case below shows, not whole: the two conditions differ for
    // a row cut by the list's edge.
    driver.run("expect whole Row1\nexpect visible Row3");
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"expect whole Row3", "Row3\" is cut off"},
        {"expect whole Row12", "\"Row12\" is out of view"},
        {"expect whole Nothing", "no active object is named \"Nothing\""},
    };
    expectRefused(driver, cases);
    // Turns of 20 reach either end of the list: positive ones go down to Row12, negative ones back
    // up to Row1.
    driver.run("wheel View 20\nexpect whole Row12\nexpect hidden Row1\nwheel View -20\nexpect whole Row1");
    driver.close();
}

}  // namespace
}  // namespace tw
