#pragma once

#include "engine/widgets/button.h"

namespace tw {

/// A button that is on or off: a check box, a switch or a tab. A tap changes it, then raises `onTap`.
class Toggle : public Button {
public:
    /// Shown only while it is on, and only while it is off.
    Ref<Object> whenOn;
    Ref<Object> whenOff;
    /// Turning it on turns off the radio toggles among its siblings, and a tap never turns it off.
    bool radio = false;
    EventOf<bool> onChanged;

    bool isOn() const { return _isOn; }
    /// Raises `onChanged` if that is a change.
    void setOn(bool on);
    /// The same without any event, for showing a stored choice.
    void showOn(bool on);

    void tap() override;

protected:
    void onLoaded() override { showMarks(); }

private:
    friend struct Declared<Toggle>;

    void showMarks();
    std::vector<Ref<Toggle>> rivals() const;

    bool _isOn = false;
};

}  // namespace tw
