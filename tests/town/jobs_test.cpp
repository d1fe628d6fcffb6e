#include "town/jobs/job_rules.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

DateTime at(int hour, int minute, int second) {
    return DateTime(2027, 3, 1, hour, minute, second);
}

TEST(JobRules, PricesAndRatesFollowTheLevel) {
    EXPECT_EQ(jobs::upgradePrice(5, 0), 100000);
    EXPECT_EQ(jobs::upgradePrice(5, 49), 5000000);
    EXPECT_EQ(jobs::goldPerTick(0, 0, 1), Number(3));
    EXPECT_EQ(jobs::goldPerTick(0, 2, 1), Number(6));
    // Double gold doubles the pay, never the cap.
    EXPECT_EQ(jobs::goldPerTick(0, 2, 2), Number(12));
    EXPECT_EQ(jobs::cap(0, 0), Number(100));
    EXPECT_EQ(jobs::cap(0, 2), Number(200));
    EXPECT_EQ(jobs::cap(5, 50), Number(150000000));
}

TEST(JobRules, WholeTicksArePaidUpToTheCap) {
    struct Case {
        const char* what;
        DateTime now;
        int stored;
        int gold;
        DateTime start;
        int remain;
    };
    const DateTime start = at(10, 0, 0);
    const Case cases[] = {
        {"25 s at 6 a tick", at(10, 0, 25), 0, 12, at(10, 0, 20), 5},
        {"an exact boundary", at(10, 0, 30), 0, 18, at(10, 0, 30), 10},
        // The surplus is lost, and the next tick starts at the last boundary, not at the refresh.
        {"a day away", at(23, 59, 55), 50, 200, at(23, 59, 50), 5},
        {"years ahead", DateTime(2090, 1, 1), 0, 200, DateTime(2090, 1, 1), 10},
        // A clock set back pays nothing and takes nothing.
        {"an hour back", at(9, 0, 0), 40, 40, at(9, 0, 0), 10},
        {"5 s back", at(9, 59, 55), 40, 40, at(10, 0, 0), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const jobs::Credit paid =
            jobs::credit(Number(c.stored), start, c.now, 10, jobs::goldPerTick(0, 2, 1), jobs::cap(0, 2));
        EXPECT_EQ(paid.gold, Number(c.gold));
        EXPECT_EQ(paid.start.stamp(), c.start.stamp());
        EXPECT_EQ(paid.remainSeconds, c.remain);
    }
}

TEST(JobRules, TheCountdownReadsHoursMinutesAndSeconds) {
    EXPECT_EQ(jobs::clockText(5000), "01:23:20");
    EXPECT_EQ(jobs::clockText(9), "00:00:09");
    EXPECT_EQ(jobs::clockText(-3), "00:00:00");
}

}  // namespace
}  // namespace tw
