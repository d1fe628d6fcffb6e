#pragma once

#include "engine/widgets/draw_modifier.h"
#include "engine/widgets/graphic.h"

// Effects, each switched with `setEnabled`.

namespace tw {

/// Draws its object and everything below without colour.
class GreyScale : public DrawModifier {
public:
    void modify(DrawState& state, const Rect& rect) const override;
};

/// Lightens its object and everything below towards white, in pulses.
class Flash : public DrawModifier {
public:
    /// How far, from 0 to 1.
    float strength = 0.55f;
    /// Real seconds from pulse to pulse; 0 holds the full strength.
    float period = 1.2f;

    void modify(DrawState& state, const Rect& rect) const override;
};

/// Shades the edges of the screen with `color`, over what was drawn before it.
class Vignette : public Graphic {
public:
    Vignette() { color = Color::rgb(0x1e1430, 0.75f); }

    /// How far from the centre towards the corners the picture stays clear, from 0 to 1.
    float clearRadius = 0.4f;

    void draw(Painter& painter, const Rect& rect) override;
};

/// Covers the screen with `color` but for a soft hole over the rectangle of `hole`. It takes every tap, in the hole
/// too, so lay a button over that.
class Spotlight : public Graphic {
public:
    Spotlight();

    /// While this is empty or inactive there is no hole.
    Ref<Object> hole;
    /// Limited to half the hole's shorter side, which makes a square hole a circle.
    float cornerRadius = 1000;
    /// The width of the soft edge.
    float feather = 24;

    void draw(Painter& painter, const Rect& rect) override;
    bool covers(Vec2, const Rect&) const override { return true; }
};

/// Tears what was drawn before it into jumping, discoloured bands.
class Glitch : public Graphic {
public:
    /// The farthest that a band jumps, in canvas units.
    float displacement = 90;

    void draw(Painter& painter, const Rect& rect) override;
};

}  // namespace tw
