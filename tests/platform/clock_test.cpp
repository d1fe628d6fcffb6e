/*
 * Pins down how calendar moments are written, read, counted and subtracted, and how a clock that
 * can be set tells local and universal time. The moment tests work on plain values, while the
 * clock test first compares with the system's time and then fixes the clock, so the order of its
 * steps matters.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace tw {

TEST(DateTime, WritesAndReadsBackEveryPattern) {
    const DateTime moment(2024, 2, 29, 7, 5, 9);
    EXPECT_EQ(moment.stamp(), "20240229070509");
    EXPECT_EQ(moment.toString(), "2024-02-29 07:05:09");
    EXPECT_EQ(moment.format("MMddHHmmss"), "0229070509");
    EXPECT_EQ(moment.dayOfWeek(), 4);
    EXPECT_EQ(DateTime().stamp(), "00010101000000");

    EXPECT_EQ(DateTime::parse(moment.stamp()), moment);
    EXPECT_EQ(DateTime::parse(moment.toString()), moment);
    EXPECT_EQ(DateTime::parse(moment.dayStamp()), moment.date());
    EXPECT_EQ(DateTime::parseExact("2024022907", "yyyyMMddHH"), DateTime(2024, 2, 29, 7));
}

TEST(DateTime, RefusesWhatIsNoMoment) {
    // Among these are a 29 February in a common year, a month 13, a year 0 and an hour 24: digits
    // in the right places are not enough.
    for (const char* text : {"", "2024022", "20230229", "20241301", "00000101", "2024-2-1", "20240101240000",
                             "2024010100006x", "2024/01/01", "-0240101"}) {
        EXPECT_FALSE(DateTime::parse(text)) << text;
    }
    EXPECT_EQ(DateTime::fromStamp("damaged"), DateTime::unixEpoch());
    EXPECT_THROW(DateTime(2023, 2, 29), std::invalid_argument);
}

TEST(DateTime, CountsInCalendarMonthsAndStopsAtTheEnds) {
    // December and two months would be 31 February, so the day falls back to the month's last, the
    // 29th in 2024.
    EXPECT_EQ(DateTime(2023, 12, 31, 8).addMonths(2), DateTime(2024, 2, 29, 8));
    EXPECT_EQ(DateTime(2024, 1, 31).addMonths(-2), DateTime(2023, 11, 30));
    EXPECT_EQ(DateTime(2024, 3, 1).addDays(-1).dayStamp(), "20240229");
    EXPECT_EQ(DateTime().addDays(-1), DateTime());
    EXPECT_EQ(DateTime(2024, 1, 1).addDays(1e30).stamp(), "99991231235959");

    const TimeSpan span = DateTime(1970, 1, 3, 3, 4, 5) - DateTime::unixEpoch();
    EXPECT_EQ(std::tuple(span.days(), span.hours(), span.minutes(), span.seconds()), std::tuple(2, 3, 4, 5));
    // 2 * 86400 + 3 * 3600 + 4 * 60 + 5 = 183845.
    EXPECT_EQ(span.totalSeconds(), 183845);
}

TEST(Clock, FollowsTheSystemUntilItIsSet) {
    Clock clock;
    EXPECT_NEAR((clock.utcNow() - DateTime::unixEpoch()).totalSeconds(), static_cast<double>(std::time(nullptr)), 60);

    clock.set(DateTime(2030, 1, 1, 6), TimeSpan::fromHours(8));
    clock.advanceSeconds(1.5);
    EXPECT_EQ(clock.now(), DateTime(2030, 1, 1, 6).addSeconds(1.5));
    // The clock was set in local time, eight hours ahead: 06:00:01.5 less 8 hours is 22:00:01.5
    // the day before, and the stamp drops the half second.
    EXPECT_EQ(clock.utcNow().stamp(), "20291231220001");
}

}  // namespace tw
