/*
 * Edits the drawing state handed down the tree: one modifier replaces the sorting order, the other
 * narrows the clip.
 */
#include "engine/widgets/canvas.h"

#include "engine/scene/declare.h"
#include "engine/widgets/draw_order.h"

namespace tw {

TW_COMPONENT(Canvas) {
    TW_FIELD(sortingOrder);
    TW_FIELD(overrideSorting);
}

TW_COMPONENT(ClipMask) {}

void Canvas::modify(DrawState& state, const Rect&) const {
    if (overrideSorting) state.sortingOrder = sortingOrder;
}

void ClipMask::modify(DrawState& state, const Rect& rect) const {
    // The bounds are upright, so a turned mask clips to the box around it.
    state.paint.clip = state.paint.clip.intersection(state.paint.transform.bounds(rect));
}

}  // namespace tw
