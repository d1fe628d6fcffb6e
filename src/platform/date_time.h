#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

/// A length of time, positive or negative, in ticks of 100 nanoseconds.
struct TimeSpan {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    std::int64_t ticks = 0;

    /// Rounded to a tick, and limited to the length of the calendar.
    static TimeSpan fromSeconds(double seconds);
    static TimeSpan fromMinutes(double minutes) { return fromSeconds(minutes * 60); }
    static TimeSpan fromHours(double hours) { return fromMinutes(hours * 60); }
    static TimeSpan fromDays(double days) { return fromHours(days * 24); }

    constexpr double totalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    constexpr double totalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
    constexpr double totalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
    constexpr double totalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }

    // The pieces of "2 days, 03:04:05". Each has the sign of the whole.
    constexpr int days() const { return static_cast<int>(ticks / kTicksPerDay); }
    constexpr int hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    constexpr int minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    constexpr int seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }

    constexpr TimeSpan abs() const { return {ticks < 0 ? -ticks : ticks}; }
    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator+(TimeSpan other) const { return {ticks + other.ticks}; }
    constexpr TimeSpan operator-(TimeSpan other) const { return {ticks - other.ticks}; }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
};

/// What a wall clock and a calendar show, from year 1 to year 9999, with no time zone. Arithmetic stops at either end.
///
/// In a pattern, "yyyy", "MM", "dd", "HH", "mm" and "ss" stand for zero-padded numbers and all else for itself.
class DateTime {
public:
    /// The two forms in which the save keeps its stamps.
    static constexpr std::string_view kStampPattern = "yyyyMMddHHmmss";
    static constexpr std::string_view kDayPattern = "yyyyMMdd";
    /// The general text, which is the same in every language and region.
    static constexpr std::string_view kGeneralPattern = "yyyy-MM-dd HH:mm:ss";

    /// The earliest date: the first moment of year 1.
    constexpr DateTime() = default;
    /// Throws `std::invalid_argument` when there is no such moment.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime fromTicks(std::int64_t ticks);
    static DateTime unixEpoch() { return {1970, 1, 1}; }

    /// Nothing unless the whole text fits the pattern and names a real moment.
    static std::optional<DateTime> parseExact(std::string_view text, std::string_view pattern);
    /// Reads the general text, a stamp, a day stamp or "yyyy-MM-dd".
    static std::optional<DateTime> parse(std::string_view text);
    /// The same, with the start of 1970 ("never") for a stamp that is empty or damaged.
    static DateTime fromStamp(std::string_view text) { return parse(text).value_or(unixEpoch()); }

    std::string format(std::string_view pattern) const;
    std::string toString() const { return format(kGeneralPattern); }
    std::string stamp() const { return format(kStampPattern); }
    std::string dayStamp() const { return format(kDayPattern); }

    /// Since the earliest date.
    constexpr std::int64_t ticks() const { return _ticks; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return timeOfDay().hours(); }
    int minute() const { return timeOfDay().minutes(); }
    int second() const { return timeOfDay().seconds(); }
    /// From 0 for Sunday to 6 for Saturday.
    int dayOfWeek() const;
    /// The midnight that began this day.
    DateTime date() const { return *this - timeOfDay(); }
    TimeSpan timeOfDay() const { return {_ticks % TimeSpan::kTicksPerDay}; }

    DateTime addSeconds(double seconds) const { return *this + TimeSpan::fromSeconds(seconds); }
    DateTime addMinutes(double minutes) const { return *this + TimeSpan::fromMinutes(minutes); }
    DateTime addHours(double hours) const { return *this + TimeSpan::fromHours(hours); }
    DateTime addDays(double days) const { return *this + TimeSpan::fromDays(days); }
    /// A day that the new month lacks becomes its last.
    DateTime addMonths(int months) const;

    constexpr auto operator<=>(const DateTime&) const = default;
    DateTime operator+(TimeSpan span) const { return fromTicks(_ticks + span.ticks); }
    DateTime operator-(TimeSpan span) const { return fromTicks(_ticks - span.ticks); }
    constexpr TimeSpan operator-(DateTime earlier) const { return {_ticks - earlier._ticks}; }

private:
    std::int64_t _ticks = 0;
};

}  // namespace tw
