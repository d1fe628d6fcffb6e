#pragma once

#include "engine/input/pointer_handler.h"
#include "engine/scene/component.h"

namespace tw {

/// Reports presses on its object and anything below, without taking them from the buttons and scroll views there.
class PointerEvents : public Component, public PointerHandler {
public:
    Event onPress;
    /// Wherever the pointer is by then.
    Event onRelease;
    /// With the move on the canvas. Listening to this takes drags from the parents.
    EventOf<Vec2> onDrag;
    Event onDragEnd;

    bool takesDrag(Vec2) const override { return !onDrag.empty(); }
    void pressed(const Pointer&) override { onPress(); }
    void released(const Pointer&) override { onRelease(); }
    void dragged(const Pointer& pointer) override { onDrag(pointer.delta); }
    void dragEnded(const Pointer&) override { onDragEnd(); }

protected:
    void wake() override;
};

}  // namespace tw
