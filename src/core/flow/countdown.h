#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tw {

class Button;
class CanvasGroup;
class Text;

/// A cool-down on a button: after the guarded action the button is dimmed and a label counts down to when it works
/// again. The moment of the last use is kept in the preferences, so the cool-down goes on across runs.
class EHCountDown : public Component {
public:
    int refreshDuration = 1200;
    float t = 0;
    /// Seconds left; below 0 while no countdown runs.
    float remainT = 0;
    Ref<Button> cdBtn;
    /// Prefix of the preference key; each button sets its own.
    std::string TAG = "upoadData";
    Ref<CanvasGroup> cg;
    /// Without it the button's state is never changed.
    Ref<Text> cdTimeText;

    static constexpr float kDimmedAlpha = 0.5f;

    void initState();
    void saveRefreshTime();
    void refreshBtnState(bool showBtn);
    std::string preferenceKey() const { return TAG + "RefreshTime"; }

private:
    void update() override;
};

/// "hh:mm:ss" for whole seconds, with at least two digits for the hours.
std::string countdownText(int seconds);

}  // namespace tw
