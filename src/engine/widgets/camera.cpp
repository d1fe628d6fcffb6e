/*
 * Converts points between world units, the screen and fractions of the viewport, passing through
 * canvas units on the way. The screen counts from its lower left corner, hence the shifts by
 * `kCanvasRect.min`.
 */
#include "engine/widgets/camera.h"

#include "engine/render/painter.h"
#include "engine/scene/declare.h"

namespace tw {

TW_COMPONENT(Camera) {
    TW_FIELD(viewport);
    TW_FIELD(depth);
    TW_FIELD(clear);
    TW_FIELD(background);
}

Rect Camera::area() const {
    return {kCanvasRect.at(viewport.min), kCanvasRect.at(viewport.max)};
}

Affine Camera::view() const {
    // The smaller fraction keeps the proportions: a viewport of 1 by 0.5 shows the canvas at half
    // size, centred in it.
    const float scale = std::min(viewport.width(), viewport.height());
    return Affine::of(area().centre(), 0, {scale, scale});
}

Vec2 Camera::worldToScreen(Vec2 world) const {
    return view().apply(world * kCanvasUnitsPerWorldUnit) - kCanvasRect.min;
}

Vec2 Camera::screenToWorld(Vec2 screen) const {
    return view().inverse().apply(screen + kCanvasRect.min) / kCanvasUnitsPerWorldUnit;
}

Vec2 Camera::worldToViewport(Vec2 world) const {
    const Rect shown = area();
    return Affine::of(shown.min, 0, shown.size()).inverse().apply(worldToScreen(world) + kCanvasRect.min);
}

Vec2 Camera::viewportToWorld(Vec2 fractions) const {
    return screenToWorld(area().at(fractions) - kCanvasRect.min);
}

}  // namespace tw
