#pragma once

#include "engine/widgets/draw_modifier.h"

namespace tw {

/// Fades, or shuts to input, its object and everything below. Nested groups multiply.
class CanvasGroup : public DrawModifier {
public:
    float alpha = 1;
    /// When false the controls below do not respond, though they still stop taps.
    bool interactable = true;
    /// When false taps pass through everything below.
    bool blocksTaps = true;

    /// Whether every enabled group on the object and its parents is interactable.
    static bool allowsInteraction(const Object& object);
    /// The product of the alphas of the enabled groups on the object and its parents.
    static float inheritedAlpha(const Object& object);

    void modify(DrawState& state, const Rect& rect) const override;
};

}  // namespace tw
