#pragma once

#include "engine/scene/component.h"

namespace tw {

struct DrawState;

/// A component that, while enabled, changes how its object and everything below it is drawn and tapped.
class DrawModifier : public Component {
public:
    /// `rect` is the object's rectangle in its own space.
    virtual void modify(DrawState& state, const Rect& rect) const = 0;
};

}  // namespace tw
