/*
 * Applies a group's opacity and tap blocking while the draw list is collected, and lets other code
 * ask for the inherited result by climbing an object's parents.
 */
#include "engine/widgets/canvas_group.h"

#include "engine/scene/declare.h"
#include "engine/widgets/draw_order.h"

namespace tw {
namespace {

template <class Visitor>
void forEachGroupAbove(const Object& object, const Visitor& visit) {
    for (const Object* holder = &object; holder; holder = holder->parent().get()) {
        const Ref<CanvasGroup> group = holder->get<CanvasGroup>();
        if (group && group->enabled()) visit(*group);
    }
}

}  // namespace

TW_COMPONENT(CanvasGroup) {
    TW_FIELD(alpha);
    TW_FIELD(interactable);
    TW_FIELD(blocksTaps);
}

bool CanvasGroup::allowsInteraction(const Object& object) {
    bool allowed = true;
    // The draw state does not carry this flag, so it is found by the climb.
    forEachGroupAbove(object, [&](const CanvasGroup& group) { allowed = allowed && group.interactable; });
    return allowed;
}

float CanvasGroup::inheritedAlpha(const Object& object) {
    float product = 1;
    forEachGroupAbove(object, [&](const CanvasGroup& group) { product *= std::clamp(group.alpha, 0.0f, 1.0f); });
    return product;
}

void CanvasGroup::modify(DrawState& state, const Rect&) const {
    // Clamped before multiplying: 1.5 above 0.5 gives 0.5, not 0.75.
    state.paint.alpha *= std::clamp(alpha, 0.0f, 1.0f);
    // Once a group above lets taps through, no group below can stop them again.
    state.blocksTaps = state.blocksTaps && blocksTaps;
}

}  // namespace tw
