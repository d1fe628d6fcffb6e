#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tw {

/// An upright box that can be found by a point and that notices other boxes. Nothing bounces.
class Collider : public Component {
public:
    static constexpr int kAllLayers = -1;
    static constexpr int maskOf(int layer) { return 1 << layer; }

    /// In the object's own space. Without an extent the box is the object's rectangle, moved by the offset.
    Vec2 offset;
    Vec2 extent;
    /// Two boxes notice each other when at least one is a trigger.
    bool isTrigger = false;
    /// Raised on both, with the other, when they begin to overlap. A box that is being destroyed meets nothing more.
    EventOf<Ref<Collider>> onTriggerEnter;

    /// On the canvas, and in world units.
    Rect bounds() const;
    Rect worldBounds() const;

    /// The active boxes that hold a point of the canvas, on the objects' layers of the mask, nearest centre first.
    static std::vector<Ref<Collider>> allAt(Vec2 canvasPoint, int layerMask = kAllLayers);
    static Ref<Collider> at(Vec2 canvasPoint, int layerMask = kAllLayers);

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace tw
