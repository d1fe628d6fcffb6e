#pragma once

#include "engine/math/geometry.h"

namespace tw {

/// The finger, or the mouse with its first button, on the canvas.
struct Pointer {
    Vec2 position;
    Vec2 pressPosition;
    /// Since the last move.
    Vec2 delta;
};

/// A second base for a component that answers the pointer while it is enabled.
///
/// A press lands on the topmost graphic that takes taps. Every handler on that object and its parents hears of the
/// press and the release; a tap, a drag or a turn of the wheel goes only to the nearest object that takes it.
class PointerHandler {
public:
    virtual bool takesTaps() const { return false; }
    /// A handler that takes taps and is not interactable swallows them.
    virtual bool isInteractable() const { return true; }
    virtual bool takesDrag(Vec2 /*direction*/) const { return false; }
    virtual bool takesWheel() const { return false; }

    virtual void pressed(const Pointer&) {}
    virtual void released(const Pointer&) {}
    /// Pressed and released on the same control, with no drag between.
    virtual void tapped(const Pointer&) {}
    virtual void dragBegan(const Pointer&) {}
    virtual void dragged(const Pointer&) {}
    virtual void dragEnded(const Pointer&) {}
    /// In notches, positive to the right and away from the player.
    virtual void wheelTurned(Vec2 /*notches*/) {}

protected:
    ~PointerHandler() = default;
};

}  // namespace tw
