#include "core/flow/countdown.h"

#include <fmt/format.h>

#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"
#include "platform/clock.h"
#include "platform/preferences.h"

namespace tw {

TW_COMPONENT(EHCountDown) {
    TW_FIELD(refreshDuration);
    TW_FIELD(cdBtn);
    TW_FIELD(TAG);
    TW_OPTIONAL(cg);
    TW_OPTIONAL(cdTimeText);
    TW_OPERATION(initState);
    TW_OPERATION(saveRefreshTime);
    TW_OPERATION(refreshBtnState);
}

namespace {

constexpr std::string_view kNever = "19700101000000";

}  // namespace

std::string countdownText(int seconds) {
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

void EHCountDown::initState() {
    if (refreshDuration < 1) return;
    const DateTime now = localNow();
    const std::string stamp = service<PlayerPrefs>().GetString(preferenceKey(), std::string(kNever));
    // A stamp that does not read counts as the earliest date, so the button comes out ready.
    DateTime lastUse = stamp.empty() ? now : DateTime::parseExact(stamp, DateTime::kStampPattern).value_or(DateTime());
    if (lastUse > now) {
        // A use in the future is a clock that was set wrong: it counts as a use now, and is kept so, so that the
        // button waits one cool-down at most however often the page opens.
        lastUse = now;
        saveRefreshTime();
    }
    const double elapsed = (now - lastUse).totalSeconds();
    if (elapsed >= refreshDuration) {
        refreshBtnState(true);
        remainT = -1;
    } else {
        refreshBtnState(false);
        remainT = static_cast<float>(refreshDuration - static_cast<int>(elapsed));
    }
}

void EHCountDown::saveRefreshTime() {
    service<PlayerPrefs>().SetString(preferenceKey(), localNow().stamp());
}

void EHCountDown::refreshBtnState(bool showBtn) {
    if (!cdTimeText) return;
    if (cg) cg->alpha = showBtn ? 1 : kDimmedAlpha;
    cdBtn->interactable = showBtn;
    cdTimeText->setText({});
}

void EHCountDown::update() {
    if (remainT < 0) return;
    // Scaled game time, as every countdown of the game's own; the stamp follows the device clock.
    remainT -= frameTime().delta;
    if (cdTimeText) cdTimeText->setText(countdownText(static_cast<int>(remainT)));
    if (remainT <= 0) refreshBtnState(true);
}

}  // namespace tw
