/*
 * Turns keyframes into values over time and applies them to a property of a scene object. Keys are
 * parsed from layout items in time order, and sampling relies on that order. Properties kept as
 * one plain number share a single reference, through which they are both read and written; the
 * rest get their own cases. Components are looked up on the target at every access, so one that is
 * swapped is picked up at once.
 */
#include "engine/animation/track.h"

#include "engine/scene/declare.h"
#include "engine/strings.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"

namespace tw {

TW_STRUCT(Track) {
    TW_OPTIONAL(target);
    TW_FIELD(property);
    TW_FIELD(keys);
    TW_FIELD(sprites);
}

namespace {

template <class T>
T& needed(const Track& track) {
    const Ref<T> component = track.target->get<T>();
    if (component) return *component;
    throw std::runtime_error(fmt::format("\"{}\" has no {} to animate", track.target->name, enumName(track.property)));
}

}  // namespace

float Keyframes::at(float time) const {
    // The first key strictly later than `time`, so of several keys at one time the last wins, and
    // the division below never has a zero divisor. With "0=100, 0.5=0", time 0.25 lies half way,
    // and the ease is given 0.5.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return next->value;
    const Key& last = next[-1];
    if (next == keys.end()) return last.value;
    return mix(last.value, next->value, eased(next->ease, (time - last.time) / (next->time - last.time)));
}

void readField(const LayoutValue& value, Keyframes& field) {
    field.keys.clear();
    for (const LayoutValue& item : value.items()) {
        const auto [time, rest] = item.keyAndValue();
        const std::vector<std::string> words = splitList(rest.text(), ' ');
        if (words.empty() || words.size() > 2) item.fail("a key reads \"time=value\" or \"time=value Ease\"");
        Keyframes::Key key{};
        readField(time, key.time);
        readField(item.withText(words[0]), key.value);
        if (words.size() == 2) readField(item.withText(words[1]), key.ease);
        // Equal times pass, which makes a jump: "1=0, 1=5" gives 5 from time 1 on.
        if (!field.keys.empty() && key.time < field.keys.back().time) item.fail("keys must be in the order of time");
        field.keys.push_back(key);
    }
}

float& Track::number() const {
    switch (property) {
        case Property::x: return target->anchoredPosition.x;
        case Property::y: return target->anchoredPosition.y;
        case Property::scale:
        case Property::scaleX: return target->scale.x;
        case Property::scaleY: return target->scale.y;
        case Property::rotation: return target->rotation;
        case Property::width: return target->sizeDelta.x;
        case Property::height: return target->sizeDelta.y;
        case Property::brightness: return needed<Graphic>(*this).color.r;
        case Property::fill: return needed<Image>(*this).fillAmount;
        // Only alpha is meant to get past here: `read` and `write` deal with active and frame
        // before they call this.
        default: break;
    }
    const Ref<CanvasGroup> group = target->get<CanvasGroup>();
    return group ? group->alpha : needed<Graphic>(*this).color.a;
}

float Track::read() const {
    if (property == Property::active) return target->activeSelf() ? 1 : 0;
    if (property != Property::frame) return number();
    // A sprite that is not in the list reads as the list's size, one past the last index.
    return static_cast<float>(std::ranges::find(sprites, needed<Image>(*this).sprite()) - sprites.begin());
}

void Track::write(float value) const {
    switch (property) {
        // A value on its way from 0 to 1 leaves the object off until it arrives: 0.99 is still
        // off.
        case Property::active: return target->setActive(value >= 1);
        case Property::scale: return target->setScale(value);
        case Property::frame: {
            // The fraction is dropped: with four sprites, 2.9 shows index 2, and 7 is held to 3.
            const int index = std::clamp(static_cast<int>(value), 0, static_cast<int>(sprites.size()) - 1);
            return needed<Image>(*this).setSprite(sprites[index]);
        }
        case Property::brightness: {
            Color& color = needed<Graphic>(*this).color;
            // Alpha is kept, so that a track fading the same graphic is not undone.
            color = {value, value, value, color.a};
            return;
        }
        default: number() = value;
    }
}

}  // namespace tw
