/*
 * Finds what a press at a canvas point lands on, and which control answers it. objectAt asks the
 * drawn items from the last painted to the first, and on the way remembers the small control that
 * the point missed by least. controlOf climbs from an object to the nearest one that handles taps,
 * and answersTaps tells whether that one would react now. Nothing is kept between calls.
 */
#include "engine/input/hit_test.h"

#include "engine/input/pointer_handler.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/draw_order.h"
#include "engine/widgets/graphic.h"

namespace tw {
namespace {

// Paints nothing, but as a graphic that takes taps it gives objectAt something to hit.
class TouchArea : public Graphic {
public:
    TouchArea() { takesTaps = true; }
    void draw(Painter&, const Rect&) override {}
};

const PointerHandler* tapHandlerOn(const Object& object) {
    for (const auto& component : object.ownedComponents()) {
        const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
        if (handler && component->enabled() && handler->takesTaps()) return handler;
    }
    return nullptr;
}

bool isSmall(const Rect& bounds) {
    // One short side is enough: a box of 400 by 60 is small, and grownForTouch makes it 400 by
    // 120.
    return !bounds.empty() && std::min(bounds.width(), bounds.height()) < kSmallestTouchArea;
}

Rect grownForTouch(const Rect& bounds) {
    return Rect::around(bounds.centre(),
                        {std::max(bounds.width(), kSmallestTouchArea), std::max(bounds.height(), kSmallestTouchArea)});
}

float distanceTo(const Rect& bounds, Vec2 point) {
    const Vec2 nearest{std::clamp(point.x, bounds.min.x, bounds.max.x),
                       std::clamp(point.y, bounds.min.y, bounds.max.y)};
    return (point - nearest).length();
}

}  // namespace

Ref<Object> objectAt(Vec2 canvasPoint) {
    Ref<Object> nearMiss;
    // Growing adds at most 60 on a side, so about 85 at a corner; a start of 120 therefore rules
    // out no first candidate.
    float missedBy = kSmallestTouchArea;
    const std::vector<DrawItem> items = drawOrder();
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        const PaintState& paint = item->state.paint;
        if (!item->graphic || !item->graphic->takesTaps || !item->state.blocksTaps) continue;
        if (!paint.clip.contains(canvasPoint)) continue;

        Object& object = item->graphic->object();
        if (item->graphic->covers(paint.transform.inverse().apply(canvasPoint), item->rect)) {
            // A touch area never takes from what can be seen of another small control.
            const Ref<Object> control = controlOf(object);
            return !nearMiss || (control && isSmall(control->canvasBounds())) ? Ref<Object>(object) : nearMiss;
        }
        const Rect bounds = paint.transform.bounds(item->rect);
        if (!isSmall(bounds) || !grownForTouch(bounds).contains(canvasPoint) || !tapHandlerOn(object)) continue;
        // The strict comparison leaves a tie to the control found first, which is the one painted
        // on top.
        if (const float distance = distanceTo(bounds, canvasPoint); distance < missedBy) {
            nearMiss = object;
            missedBy = distance;
        }
    }
    return nearMiss;
}

Ref<Object> controlOf(Ref<Object> object) {
    while (object && !tapHandlerOn(*object)) object = object->parent();
    return object;
}

bool answersTaps(const Object& control) {
    const PointerHandler* handler = tapHandlerOn(control);
    return handler && handler->isInteractable() && control.activeInHierarchy() && !control.isDoomed() &&
           CanvasGroup::allowsInteraction(control);
}

void ensureTouchArea(Object& object) {
    if (std::ranges::none_of(object.getAll<Graphic>(),
                             [](const Ref<Graphic>& graphic) { return graphic->takesTaps; })) {
        object.add<TouchArea>();
    }
}

}  // namespace tw
