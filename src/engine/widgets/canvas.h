#pragma once

#include "engine/widgets/draw_modifier.h"

namespace tw {

/// Gives its object and everything below a place of their own in the order of drawing and tapping. A higher order lies
/// on top, whatever the parents' orders are; what has no canvas is at 0; equal orders go by the tree.
class Canvas : public DrawModifier {
public:
    int sortingOrder = 0;
    /// When false the canvas keeps its parent's order.
    bool overrideSorting = true;

    void modify(DrawState& state, const Rect& rect) const override;
};

/// Cuts everything on and below its object to the object's rectangle, for drawing and for taps.
class ClipMask : public DrawModifier {
public:
    void modify(DrawState& state, const Rect& rect) const override;
};

}  // namespace tw
