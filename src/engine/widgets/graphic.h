#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace tw {

class Painter;

/// A component that is seen. Graphics are drawn in tree order, unless a `Canvas` or a `Camera` says otherwise.
class Graphic : public Component {
public:
    Color color;
    /// Whether a tap on it stops here instead of reaching what lies beneath, even while it is transparent.
    bool takesTaps = false;
    /// Adds its light to what lies beneath instead of covering it.
    bool additive = false;

    /// The painter is set to the object's own space, in which `rect` is the object's rectangle, and to the opacity,
    /// clip and effects of its parents. Applying `color` is up to this function, which must not change the tree.
    virtual void draw(Painter& painter, const Rect& rect) = 0;
    /// The part of the object's own space that `draw` paints over with full opacity, by its colour and pictures alone;
    /// empty when that is not certain. Only a graphic that may cover the whole canvas need tell.
    virtual Rect opaqueArea(const Rect& /*rect*/) const { return {}; }
    /// Whether a point of the object's own space is on the graphic.
    virtual bool covers(Vec2 point, const Rect& rect) const { return !rect.empty() && rect.contains(point); }
};

}  // namespace tw
