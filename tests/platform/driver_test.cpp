#include "drive/driver.h"

#include <gtest/gtest.h>

#include "platform/random.h"

namespace tw {
namespace {

const bool kEchoAdded =
    Driver::addCommand("echo", [](Driver& driver, ScriptLine& line) { driver.print(line.rest("TEXT") + "\n"); });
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
        const int draw = randomRange(0, 1 << 30);
        driver.close();
        return draw;
    };
    EXPECT_EQ(firstDraw(5), firstDraw(5));
    EXPECT_NE(firstDraw(5), firstDraw(6));
}

}  // namespace
}  // namespace tw
