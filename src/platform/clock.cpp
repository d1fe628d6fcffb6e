/*
 * Answers from the system clock until a time is set, then from the stored UTC time and its fixed
 * offset.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace tw {
namespace {

TimeSpan systemUtcOffsetAt(DateTime utc) {
    const std::time_t seconds = (utc - DateTime::unixEpoch()).ticks / TimeSpan::kTicksPerSecond;
    std::tm local{};
    // If the conversion fails, the offset is zero and local time equals UTC.
    return localtime_r(&seconds, &local) ? TimeSpan{local.tm_gmtoff * TimeSpan::kTicksPerSecond} : TimeSpan{};
}

}  // namespace

DateTime Clock::utcNow() const {
    if (_stoppedAtUtc) return *_stoppedAtUtc;
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::unixEpoch() + TimeSpan{std::chrono::duration_cast<Ticks>(sinceEpoch).count()};
}

DateTime Clock::toLocal(DateTime utc) const {
    return utc + (_stoppedAtUtc ? _stoppedUtcOffset : systemUtcOffsetAt(utc));
}

void Clock::set(DateTime local, TimeSpan utcOffset) {
    // Local 10:00, two hours ahead, is kept as 08:00 UTC.
    _stoppedAtUtc = local - utcOffset;
    _stoppedUtcOffset = utcOffset;
}

void Clock::advance(TimeSpan span) {
    // Read once, so that a running clock cannot tick between the local time and the offset derived
    // from it.
    const DateTime utc = utcNow();
    const DateTime local = toLocal(utc);
    set(local + span, local - utc);
}

}  // namespace tw
