/*
 * Works out whether a rewarded-ad button can be pressed, and formats its countdown, from values
 * passed in and without touching saved data.
 */
#include "town/home/ad_buttons.h"

#include <fmt/format.h>

namespace tw::home_ads {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;

}  // namespace

int coolDownMinutes(const AdButton& button, ChannelType edition) {
    return edition == ChannelType::IOS || edition == ChannelType::GP ? button.coolDownMinutes : 0;
}

AdButtonState evaluate(const AdButton& button, ChannelType edition, int viewsToday, std::string_view lastView,
                       DateTime now) {
    AdButtonState state;
    if (viewsToday > button.dailyCap - 1) {
        state.capped = true;
        return state;
    }
    const DateTime last = DateTime::fromStamp(lastView.empty() ? std::string_view(kNeverViewed) : lastView);
    const TimeSpan elapsed = now - last;
    const int coolDown = coolDownMinutes(button, edition);
    // minutes() is just the minutes part, so the hour test is needed: after 1 h 01 min it reads 1,
    // below the gem button's 4.
    if (elapsed.totalHours() >= 1 || elapsed.minutes() >= coolDown) {
        state.ready = true;
        return state;
    }
    const int base = edition == ChannelType::ORLISK ? kPartnerBaseSeconds : coolDown * kSecondsPerMinute;
    // For the gem button, 90 seconds after a view, 240 - 90 leaves 150 seconds.
    state.remaining = static_cast<float>(base - elapsed.totalSeconds());
    return state;
}

std::string countdownText(float seconds) {
    // Clamping at zero keeps a countdown that has run past its end from printing negative parts.
    const long whole = std::max(0L, static_cast<long>(seconds));
    return fmt::format("{:02}:{:02}:{:02}", whole / kSecondsPerHour, whole % kSecondsPerHour / kSecondsPerMinute,
                       whole % kSecondsPerMinute);
}

}  // namespace tw::home_ads
