/*
 * Keeps an on/off state in step with its two marks; a radio toggle turning on looks up its rivals
 * among its siblings afresh and turns them off first.
 */
#include "engine/widgets/toggle.h"

#include "engine/scene/declare.h"

namespace tw {

TW_COMPONENT(Toggle, Button) {
    TW_FIELD_AS(isOn, _isOn);
    TW_OPTIONAL(whenOn);
    TW_OPTIONAL(whenOff);
    TW_FIELD(radio);
    TW_FIELD(onChanged);
    TW_OPERATION(setOn);
}

void Toggle::tap() {
    // Tapping a radio toggle that is on changes nothing, yet Button::tap() still runs.
    setOn(radio || !_isOn);
    Button::tap();
}

void Toggle::setOn(bool on) {
    if (on == _isOn) return;
    if (on) {
        // Rivals raise onChanged(false) before this one raises true. Turning off looks for no
        // rivals, so the calls end there.
        for (const Ref<Toggle>& rival : rivals()) rival->setOn(false);
    }
    showOn(on);
    onChanged(on);
}

void Toggle::showOn(bool on) {
    if (on) {
        for (const Ref<Toggle>& rival : rivals()) rival->showOn(false);
    }
    _isOn = on;
    showMarks();
}

void Toggle::showMarks() {
    if (whenOn) whenOn->setActive(_isOn);
    if (whenOff) whenOff->setActive(!_isOn);
}

std::vector<Ref<Toggle>> Toggle::rivals() const {
    std::vector<Ref<Toggle>> found;
    if (!radio || !object().parent()) return found;
    for (const Ref<Object>& sibling : object().parent()->children()) {
        const Ref<Toggle> other = sibling->get<Toggle>();
        if (other && other != this && other->radio) found.push_back(other);
    }
    return found;
}

}  // namespace tw
