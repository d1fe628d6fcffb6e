#pragma once

#include <span>

#include "engine/render/sprite.h"

namespace tw {

inline constexpr Rect kCanvasRect = Rect::around({}, kCanvasSize);
/// From 0 to 1 both ways: a whole sprite, or the whole screen.
inline constexpr Rect kUnitRect{{0, 0}, {1, 1}};

struct Vertex {
    Vec2 position;
    /// Fractions of the sprite from its lower left corner.
    Vec2 uv;
    Color color;
};

/// What applies to everything that is drawn next.
struct PaintState {
    /// From the space that positions are given in to the canvas.
    Affine transform;
    /// On the canvas.
    Rect clip = kCanvasRect;
    float alpha = 1;
    /// How far towards white, from 0 to 1.
    float flash = 0;
    bool grey = false;
    bool additive = false;
};

/// Draws on the canvas. Everything that is seen goes through this interface; an empty sprite stands for plain colour.
class Painter {
public:
    virtual ~Painter() = default;

    /// Set afresh before each graphic draws, which may change it freely.
    PaintState state;
    /// While set, what is drawn lies under something opaque that covers the whole canvas: it is not painted, but the
    /// textures that it uses are kept as if they were seen, so that they are at hand again once it is uncovered.
    bool hidden = false;

    void fill(const Rect& rect, Color color) { draw({}, rect, color); }
    /// Stretches `part` of the sprite over `rect`.
    void draw(const Sprite& sprite, const Rect& rect, Color color = {}, const Rect& part = kUnitRect);
    /// The same for a rectangle in a space of its own: a bone's, a particle's.
    void draw(const Sprite& sprite, const Affine& placement, const Rect& rect, Color color = {});
    /// `magnification` is how large the sprite comes out against its natural size, before the state's transform.
    void drawQuad(const Sprite& sprite, const Rect& rect, Color color, const Rect& part, float magnification);
    virtual void drawTriangles(const Sprite& sprite, std::span<const Vertex> vertices, std::span<const int> indices,
                               float magnification = 1) = 0;

    /// How many pixels the whole canvas covers.
    virtual Vec2 pixelSize() const = 0;
    /// The canvas as drawn so far. Slow.
    virtual Bitmap readPixels() = 0;

    /// From the canvas to pixels, counted from its lower left corner.
    Affine canvasToPixels() const;
};

}  // namespace tw
