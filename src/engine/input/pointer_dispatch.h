#pragma once

#include <vector>

#include "engine/input/pointer_handler.h"
#include "engine/scene/component.h"

namespace tw {

/// Turns what the pointer does into calls on the handlers beneath it.
class PointerDispatch {
public:
    /// How far a press may wander, in canvas units, before it can become a drag.
    static constexpr float kDragThreshold = 24;

    void move(Vec2 position);
    void press();
    void release();
    /// Ends the press without a tap.
    void cancel();
    void turnWheel(Vec2 notches);

    const Pointer& pointer() const { return _pointer; }
    bool isHeld() const { return _held; }
    /// The control that a release would tap.
    const Ref<Object>& pressedControl() const { return _control; }

private:
    using Handlers = std::vector<Ref<Component>>;

    void beginDrag();

    Pointer _pointer;
    bool _held = false;
    Ref<Object> _pressedObject;
    Ref<Object> _control;
    Handlers _pressed;
    Handlers _dragging;
};

}  // namespace tw
