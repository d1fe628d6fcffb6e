#include "drive/driver.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tw
