/*
 * Declares the events and, on waking, makes sure the object has an area that touches can hit.
 */
#include "engine/widgets/pointer_events.h"

#include "engine/input/hit_test.h"
#include "engine/scene/declare.h"

namespace tw {

TW_COMPONENT(PointerEvents) {
    TW_FIELD(onPress);
    TW_FIELD(onRelease);
    TW_FIELD(onDrag);
    TW_FIELD(onDragEnd);
}

void PointerEvents::wake() {
    ensureTouchArea(object());
}

}  // namespace tw
