#include "drive/driver.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace tw {
namespace {

const bool kEchoAdded =
    Driver::addCommand("echo", [](Driver& driver, ScriptLine& line) { driver.print(line.rest("TEXT") + "\n"); });
const bool kConditionAdded = Driver::addCondition([](ScriptLine& line) -> Driver::Condition {
    if (!line.accept("always")) return {};
    return [answer = line.rest("ANSWER")] { return answer == "yes" ? "" : "it said " + answer; };
});

TEST(DriverTest, TheClockRunsWithTheFramesAndOutlivesARestart) {
    Driver driver(DriveOptions{.scene = "Gallery"});
    driver.run("clock 20260215235930\nwait 31\nrestart\nwait 1");
    EXPECT_EQ(service<Clock>().now().format("yyyyMMddHHmmss"), "20260216000002");
    EXPECT_THROW(driver.run("clock 2026-02-15"), DriveError);
    driver.close();
}

TEST(DriverTest, OtherFilesAddCommandsAndConditions) {
    Driver driver(DriveOptions{.scene = "Gallery"});
    EXPECT_EQ(driver.run("echo a b\nexpect always yes"), "a b\n");
    EXPECT_THROW(driver.run("expect always no"), DriveError);
    EXPECT_THROW(driver.run("unheard"), DriveError);
    driver.close();
}

}  // namespace
}  // namespace tw
