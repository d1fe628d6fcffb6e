/*
 * Turns sprites and rectangles into quads of two triangles for a subclass's `drawTriangles`, which
 * applies the current `state`.
 */
#include "engine/render/painter.h"

#include <utility>

namespace tw {

void Painter::draw(const Sprite& sprite, const Rect& rect, Color color, const Rect& part) {
    const Vec2 natural = sprite.size() * part.size();
    const float area = natural.x * natural.y;
    // The root of the area ratio: a 100 by 100 part over 200 by 50 gives 1. An empty area would
    // divide by zero.
    drawQuad(sprite, rect, color, part, area == 0 ? 1 : std::sqrt(std::abs(rect.width() * rect.height() / area)));
}

void Painter::draw(const Sprite& sprite, const Affine& placement, const Rect& rect, Color color) {
    const Affine outer = std::exchange(state.transform, state.transform * placement);
    draw(sprite, rect, color);
    state.transform = outer;
}

void Painter::drawQuad(const Sprite& sprite, const Rect& rect, Color color, const Rect& part, float magnification) {
    if (color.a <= 0) return;
    // The triangles share the diagonal from corner 0 to 2; SdlPainter finds what a quad hides only
    // for such a pair.
    static constexpr int kIndices[] = {0, 1, 2, 0, 2, 3};
    const Vertex corners[] = {{rect.min, part.min, color},
                              {{rect.max.x, rect.min.y}, {part.max.x, part.min.y}, color},
                              {rect.max, part.max, color},
                              {{rect.min.x, rect.max.y}, {part.min.x, part.max.y}, color}};
    drawTriangles(sprite, corners, kIndices, magnification);
}

Affine Painter::canvasToPixels() const {
    const Vec2 pixels = pixelSize();
    // The canvas's origin lands on the middle pixel, and y still grows upwards.
    return Affine::of(pixels / 2, 0, {pixels.x / kCanvasSize.x, pixels.y / kCanvasSize.y});
}

}  // namespace tw
