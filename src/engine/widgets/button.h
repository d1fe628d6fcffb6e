#pragma once

#include "engine/input/pointer_handler.h"
#include "engine/widgets/draw_modifier.h"

namespace tw {

/// Raises `onTap` when its rectangle, or a graphic below it, is tapped. It needs no picture of its own.
///
/// A button that is not interactable turns grey and swallows taps. One that is not enabled looks as ever and leaves
/// taps to its parents.
class Button : public DrawModifier, public PointerHandler {
public:
    Event onTap;
    bool interactable = true;
    /// Whether it sinks while it is pressed. Only its picture does: the object's scale is left to others.
    bool sinks = true;
    /// Whether it is grey while it is not interactable.
    bool greys = true;

    /// Does what a tap does, whatever state the button is in.
    virtual void tap() { onTap(); }

    bool takesTaps() const override { return true; }
    bool isInteractable() const override { return interactable; }
    void tapped(const Pointer&) override { tap(); }
    void modify(DrawState& state, const Rect& rect) const override;

protected:
    void wake() override;
};

}  // namespace tw
