/*
 * Keeps a moment as one count of ticks since the start of year 1 and derives the calendar fields
 * from it. Fields go in through `ticksOf`, which the constructor and `parseExact` share to turn
 * down moments that do not exist. Adding or subtracting a span goes through `fromTicks`, whose
 * clamp holds the count between 0 and `kLastTick`. Parsing and formatting both split a pattern
 * with `leadingField`.
 */
#include "platform/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace tw {
namespace {

namespace chrono = std::chrono;

constexpr int kLastYear = 9999;
constexpr chrono::sys_days kFirstDay = chrono::year(1) / 1 / 1;
constexpr chrono::sys_days kDayAfterLast = chrono::year(kLastYear + 1) / 1 / 1;
// 3,652,059 days of 864,000,000,000 ticks, less one: 3,155,378,975,999,999,999, about a third of
// the signed 64-bit maximum.
constexpr std::int64_t kLastTick = (kDayAfterLast - kFirstDay).count() * TimeSpan::kTicksPerDay - 1;

/// Year, month, day, hour, minute and second, in the order of `kTokens`.
using Fields = std::array<int, 6>;
constexpr std::array<std::string_view, 6> kTokens{"yyyy", "MM", "dd", "HH", "mm", "ss"};

/// The field whose token begins the pattern.
std::optional<std::size_t> leadingField(std::string_view pattern) {
    for (std::size_t field = 0; field < kTokens.size(); ++field) {
        if (pattern.starts_with(kTokens[field])) return field;
    }
    return std::nullopt;
}

std::optional<std::int64_t> ticksOf(const Fields& fields) {
    const auto [year, month, day, hour, minute, second] = fields;
    const auto within = [](int value, int least, int most) { return value >= least && value <= most; };
    // The ranges come first because chrono's month and day types hold only small numbers: a value
    // far out of range could wrap into a real date.
    if (!within(year, 1, kLastYear) || !within(month, 1, 12) || !within(day, 1, 31)) return std::nullopt;
    if (!within(hour, 0, 23) || !within(minute, 0, 59) || !within(second, 0, 59)) return std::nullopt;
    const chrono::year_month_day date = chrono::year(year) / month / day;
    // Catches days that a month lacks: 2023-02-29 stops here, 2024-02-29 passes.
    if (!date.ok()) return std::nullopt;
    return (chrono::sys_days(date) - kFirstDay).count() * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
           minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond;
}

chrono::year_month_day calendarDate(std::int64_t ticks) {
    return kFirstDay + chrono::days(ticks / TimeSpan::kTicksPerDay);
}

}  // namespace

TimeSpan TimeSpan::fromSeconds(double seconds) {
    // NaN would pass through the clamp, and `llround` has no dependable result for it.
    if (std::isnan(seconds)) return {};
    // As a double the limit rounds to one tick past `kLastTick`. Added to a moment it still stays
    // below 6.4e18, so the sum cannot overflow before `fromTicks` clamps it.
    return {std::llround(std::clamp<double>(seconds * kTicksPerSecond, -kLastTick, kLastTick))};
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const std::optional<std::int64_t> ticks = ticksOf({year, month, day, hour, minute, second});
    if (!ticks) {
        throw std::invalid_argument(
            fmt::format("there is no {}-{}-{} {}:{}:{}", year, month, day, hour, minute, second));
    }
    _ticks = *ticks;
}

DateTime DateTime::fromTicks(std::int64_t ticks) {
    DateTime result;
    result._ticks = std::clamp<std::int64_t>(ticks, 0, kLastTick);
    return result;
}

std::optional<DateTime> DateTime::parseExact(std::string_view text, std::string_view pattern) {
    // Every token is as long as its digits, so the text and the pattern keep in step.
    if (text.size() != pattern.size()) return std::nullopt;
    // Fields that the pattern leaves out keep these values, so "yyyyMMdd" gives midnight.
    Fields fields{1, 1, 1, 0, 0, 0};
    for (std::size_t at = 0; at < pattern.size();) {
        const std::optional<std::size_t> field = leadingField(pattern.substr(at));
        if (!field) {
            if (text[at] != pattern[at]) return std::nullopt;
            ++at;
            continue;
        }
        // Clears the default first, or "05" for a month would read as 105.
        fields[*field] = 0;
        for (const char digit : text.substr(at, kTokens[*field].size())) {
            if (digit < '0' || digit > '9') return std::nullopt;
            fields[*field] = fields[*field] * 10 + (digit - '0');
        }
        at += kTokens[*field].size();
    }
    const std::optional<std::int64_t> ticks = ticksOf(fields);
    return ticks ? std::optional(fromTicks(*ticks)) : std::nullopt;
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    // The patterns are 14, 8, 19 and 10 characters long, so at most one gets past the length check
    // and their order cannot change the result.
    for (const std::string_view pattern : {kStampPattern, kDayPattern, kGeneralPattern, {"yyyy-MM-dd"}}) {
        if (const std::optional<DateTime> parsed = parseExact(text, pattern)) return parsed;
    }
    return std::nullopt;
}

std::string DateTime::format(std::string_view pattern) const {
    const Fields fields{year(), month(), day(), hour(), minute(), second()};
    std::string text;
    while (!pattern.empty()) {
        if (const std::optional<std::size_t> field = leadingField(pattern)) {
            // The token's length is the width: March in "MM" becomes "03".
            text += fmt::format("{:0{}}", fields[*field], kTokens[*field].size());
            pattern.remove_prefix(kTokens[*field].size());
        } else {
            text += pattern.front();
            pattern.remove_prefix(1);
        }
    }
    return text;
}

int DateTime::year() const {
    return static_cast<int>(calendarDate(_ticks).year());
}

int DateTime::month() const {
    return static_cast<int>(static_cast<unsigned>(calendarDate(_ticks).month()));
}

int DateTime::day() const {
    return static_cast<int>(static_cast<unsigned>(calendarDate(_ticks).day()));
}

int DateTime::dayOfWeek() const {
    return static_cast<int>(chrono::weekday(calendarDate(_ticks)).c_encoding());
}

DateTime DateTime::addMonths(int months) const {
    // Counted in 64 bits, so that no `months` overflows. 2024-01-31 plus 1 gives 24289: year 2024,
    // remainder 1, hence February, where day 31 becomes 29.
    const std::int64_t monthsSinceYearZero = std::int64_t{year()} * 12 + (month() - 1) + months;
    const std::int64_t newYear = monthsSinceYearZero / 12;
    // Negative counts end here too, so the remainder below is never negative.
    if (newYear < 1) return {};
    if (newYear > kLastYear) return fromTicks(kLastTick);
    const int newMonth = static_cast<int>(monthsSinceYearZero % 12) + 1;
    const chrono::day lastDay = (chrono::year(static_cast<int>(newYear)) / newMonth / chrono::last).day();
    const int newDay = std::min(day(), static_cast<int>(static_cast<unsigned>(lastDay)));
    return DateTime(static_cast<int>(newYear), newMonth, newDay) + timeOfDay();
}

}  // namespace tw
