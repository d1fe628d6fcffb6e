/*
 * Compares dotted version texts and measures the device clock against a time service's reply. Text
 * that cannot be read yields no answer: the version parser and clockDifference return nothing, and
 * isLowerVersion turns that into false. Measuring and judging are separate steps, so a caller
 * passes the seconds from clockDifference on to clockDiffersTooMuch.
 */
#include "data/clock_checks.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "data/area_access.h"
#include "engine/strings.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/log.h"

namespace tw {
namespace {

// The length of "yyyy-MM-dd HH:mm:ss"; whatever follows it in a reply is ignored.
constexpr std::size_t kStampLength = 19;
constexpr double kClockTolerance = 600;

/// Two to four whole numbers; a missing part is -1, below any present one.
std::optional<std::vector<int>> versionParts(std::string_view text) {
    const std::vector<std::string> pieces = split(text, '.');
    if (pieces.size() < 2 || pieces.size() > 4) return std::nullopt;
    // Unfilled places stay -1, so "1.2" becomes {1, 2, -1, -1} and sorts below "1.2.0".
    std::vector<int> parts(4, -1);
    for (std::size_t at = 0; at < pieces.size(); ++at) {
        const std::string& piece = pieces[at];
        int value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars stops at the first character that is no digit, so "3b" reads as 3 and only
        // the end test rejects it. It also accepts a minus sign, and a negative part would clash
        // with the -1 for a missing one.
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size() || value < 0) {
            return std::nullopt;
        }
        parts[at] = value;
    }
    return parts;
}

}  // namespace

bool isLowerVersion(std::string_view running, std::string_view other) {
    const auto mine = versionParts(running);
    const auto theirs = versionParts(other);
    if (!mine || !theirs) return false;
    // Vectors compare part by part from the left, so 1.9 is lower than 1.10.
    return *mine < *theirs;
}

std::optional<double> clockDifference(std::string_view reply, DateTime deviceNow) {
    if (reply.size() < kStampLength) return std::nullopt;
    const std::optional<DateTime> network =
        DateTime::parseExact(reply.substr(0, kStampLength), DateTime::kGeneralPattern);
    if (!network) return std::nullopt;
    // Positive when the device is ahead of the service.
    const double seconds = (deviceNow - *network).totalSeconds();
    logInfo("Tamsel nettime:{} compare:{}", network->toString(), seconds);
    return seconds;
}

bool clockDiffersTooMuch(double seconds) {
    return std::abs(seconds) >= kClockTolerance;
}

DateTime DataClockChecks::GetRealTime() {
    return area::manager().getMyCurrTime();
}

DateTime DataClockChecks::GetDeviceStartTime() {
    return localNow();
}

bool DataClockChecks::checkVersionGreaterThanCurr(const std::string& versionCloud) {
    const std::string& running = service<Device>().appVersion;
    logInfo("cloud:{} build:{}", versionCloud, running);
    return isLowerVersion(running, versionCloud);
}

}  // namespace tw
