#pragma once

#include <optional>

#include "platform/date_time.h"
#include "platform/services.h"

namespace tw {

/// The device's date and time, as a service. It follows the system until it is set; from then on it moves only when it
/// is advanced, so that a test or a scripted play sees the same times on every run.
class Clock {
public:
    /// Local time, which every stamp and cool-down of the game uses.
    DateTime now() const { return toLocal(utcNow()); }
    DateTime utcNow() const;
    DateTime toLocal(DateTime utc) const;
    /// The low 32 bits of the local time's ticks, for use as a seed.
    int tickCount() const { return static_cast<int>(now().ticks()); }

    /// Stops the clock at this local time, in a zone that is `utcOffset` ahead of UTC.
    void set(DateTime local, TimeSpan utcOffset = {});
    /// Stops the clock if it still runs, and moves it on, or back.
    void advance(TimeSpan span);
    void advanceSeconds(double seconds) { advance(TimeSpan::fromSeconds(seconds)); }

private:
    std::optional<DateTime> _stoppedAtUtc;
    TimeSpan _stoppedUtcOffset;
};

/// The running game's local time.
inline DateTime localNow() {
    return service<Clock>().now();
}

}  // namespace tw
