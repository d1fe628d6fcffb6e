#include "engine/widgets/button.h"

#include "engine/input/hit_test.h"
#include "engine/input/input.h"
#include "engine/scene/declare.h"
#include "engine/widgets/draw_order.h"

namespace tw {
namespace {

// A pressed button loses this much of its longer side, but never shrinks below the scale.
constexpr float kSinkUnits = 20;
constexpr float kDeepestSinkScale = 0.9f;
// Anything this large both ways is a backdrop, whose edges must stay where they are.
constexpr float kBackdropSide = 800;

}  // namespace

TW_COMPONENT(Button) {
    TW_FIELD(onTap);
    TW_FIELD(interactable);
    TW_FIELD(sinks);
    TW_FIELD(greys);
    TW_OPERATION(tap);
}

void Button::wake() {
    ensureTouchArea(object());
}

void Button::modify(DrawState& state, const Rect& rect) const {
    if (!interactable && greys) state.paint.grey = true;
    if (!sinks || !input().isPressing(object()) || std::min(rect.width(), rect.height()) > kBackdropSide) return;
    const float scale = std::max(kDeepestSinkScale, 1 - kSinkUnits / std::max({rect.width(), rect.height(), 1.0f}));
    state.paint.transform = state.paint.transform * Affine::of(rect.centre() * (1 - scale), 0, {scale, scale});
}

}  // namespace tw
