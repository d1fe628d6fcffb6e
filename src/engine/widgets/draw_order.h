#pragma once

#include <vector>

#include "engine/render/painter.h"
#include "engine/scene/ref.h"

namespace tw {

class Camera;
class Graphic;

/// What an object inherits from its parents for drawing and tapping.
struct DrawState {
    PaintState paint;
    const Camera* camera = nullptr;
    int sortingOrder = 0;
    bool blocksTaps = true;
};

/// A graphic with its place on the screen. Valid until the tree changes.
struct DrawItem {
    /// Null for a camera's background.
    Graphic* graphic;
    /// In the object's own space.
    Rect rect;
    DrawState state;
};

/// Every enabled graphic on an active object, from the bottom to the top. Drawing and tapping both go by this one list,
/// so what is seen on top is what is tapped.
std::vector<DrawItem> drawOrder();

/// The topmost graphic that takes taps at a point of the canvas.
Ref<Graphic> graphicAt(Vec2 canvasPoint);

/// Draws all loaded scenes.
void drawScenes(Painter& painter);

}  // namespace tw
