#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/date_time.h"

namespace tw {

/// The device clock, and whether a cloud save was written by a newer version than the one running.
class DataClockChecks {
public:
    /// Where the clock comparison asks for the time, a setting; its reply begins "yyyy-MM-dd HH:mm:ss".
    std::string timeURL;

    DateTime GetRealTime();
    DateTime GetDeviceStartTime();
    bool checkVersionGreaterThanCurr(const std::string& versionCloud);
};

/// True when `running` is a lower version than `other`. Parts compare as numbers, a missing part below any present
/// one; a text that is not two to four numbers joined by dots is never newer.
bool isLowerVersion(std::string_view running, std::string_view other);

/// The device clock minus the time in a time service's reply, in seconds; nothing when the reply holds no time.
std::optional<double> clockDifference(std::string_view reply, DateTime deviceNow);
/// The player is warned from ten minutes either way.
bool clockDiffersTooMuch(double seconds);

}  // namespace tw
