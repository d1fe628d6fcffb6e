#pragma once

#include <string>

#include "core/enums.h"
#include "platform/date_time.h"

namespace tw {

/// The rules of the home's two rewarded-ad buttons, apart from the screen.
namespace home_ads {

/// One button's limits: views a day and the cool-down after a view in the editions that space their adverts.
struct AdButton {
    int dailyCap;
    int coolDownMinutes;
};

inline constexpr AdButton kGemButton{20, 4};
inline constexpr AdButton kCoinButton{30, 2};
/// The partner edition counts down from two hours.
inline constexpr int kPartnerBaseSeconds = 7200;
/// The stamp of a button never viewed.
inline constexpr char kNeverViewed[] = "19700101000000";

/// Where a button stands: pressable, or waiting `remaining` seconds (−1 when ready). A capped button keeps whatever
/// countdown it had (`capped`).
struct AdButtonState {
    bool ready = false;
    bool capped = false;
    float remaining = -1;
};

/// The cool-down of a button in an edition: only the two store editions space the adverts.
int coolDownMinutes(const AdButton& button, ChannelType edition);
/// A button's state from today's views and its last view. A view an hour or more ago, or whose minutes beyond whole
/// hours reach the cool-down, leaves it ready; a last view in the future (a clock set back) counts down its excess.
AdButtonState evaluate(const AdButton& button, ChannelType edition, int viewsToday, std::string_view lastView,
                       DateTime now);
/// A countdown as "hh:mm:ss", from whole seconds.
std::string countdownText(float seconds);

}  // namespace home_ads
}  // namespace tw
