#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/tween/ease.h"

namespace tw {

/// A number over time, written "0=100, 0.5=0 OutBack": each key's time, its value and the ease that leads to it.
struct Keyframes {
    struct Key {
        float time;
        float value;
        Ease ease = Ease::Linear;
    };

    /// Before the first key and after the last, their values hold. There must be a key.
    float at(float time) const;

    std::vector<Key> keys;
};

void readField(const LayoutValue& value, Keyframes& field);

/// The keyframes of one property of one object.
struct Track {
    /// `alpha` is the canvas group's, or else the graphic's. `active` is on from 1 up. `frame` counts through
    /// `sprites`.
    TW_MEMBER_ENUM(Property, x, y, scale, scaleX, scaleY, rotation, width, height, alpha, brightness, fill, active,
                   frame);

    /// Both throw when the object lacks the component that the property needs.
    float read() const;
    void write(float value) const;

    Ref<Object> target;
    Property property = Property::x;
    Keyframes keys;
    std::vector<Sprite> sprites;

private:
    /// Where a property that is one plain number is kept.
    float& number() const;
};

}  // namespace tw
