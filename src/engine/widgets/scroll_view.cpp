/*
 * Moves the content inside the viewport by drag, wheel, code or its own momentum. Drags place the
 * content at once and the wheel queues movement; lateUpdate then takes one of three courses each
 * frame: measuring the finger's speed, gliding by the wheel, or coasting and springing back. The
 * range from travel underlies the limits, the normalized position and the thumb. Changes are
 * reported from lateUpdate, by comparison with the position and size it last saw.
 */
#include "engine/widgets/scroll_view.h"

#include "engine/input/hit_test.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/widgets/arrangement.h"
#include "engine/widgets/draw_order.h"

namespace tw {
namespace {

constexpr float kSpeedLeftAfterASecond = 0.1f;
constexpr float kRestingSpeed = 8;
constexpr float kRestingDistance = 0.5f;
constexpr float kUnitsPerNotch = 220;
// How quickly, per second, the wheel's glide is used up, and the speed follows the finger's.
constexpr float kWheelRate = 18;
constexpr float kSpeedFollowRate = 20;
// How much of the finger's first move past an end the content follows.
constexpr float kGive = 0.5f;
constexpr float kShortestThumb = 0.08f;

/// How far the content goes for a pull past its end: ever less, and never a whole view.
float stretched(float pull, float viewLength) {
    // A pull of 200 in a view of 400 moves the content 100 / (1 + 100 / 400) = 80.
    return pull * kGive / (1 + std::abs(pull) * kGive / std::max(viewLength, 1.0f));
}

}  // namespace

TW_COMPONENT(ScrollView) {
    TW_FIELD(content);
    TW_FIELD(horizontal);
    TW_FIELD(vertical);
    TW_FIELD(ends);
    TW_FIELD(elasticity);
    TW_FIELD(inertia);
    TW_FIELD(clips);
    TW_OPTIONAL(scrollThumb);
    TW_FIELD(onDragBegin);
    TW_FIELD(onDrag);
    TW_FIELD(onDragEnd);
    TW_FIELD(onValueChanged);
    TW_OPERATION(scrollToTop);
}

void ScrollView::onLoaded() {
    if (!content->parent() || !content->parent()->isWithin(object())) {
        throw std::invalid_argument("the content must lie below the scroll view");
    }
}

void ScrollView::wake() {
    ensureTouchArea(object());
}

void ScrollView::onDisable() {
    _dragging = false;
    stopMovement();
}

void ScrollView::modify(DrawState& state, const Rect& rect) const {
    if (clips) state.paint.clip = state.paint.clip.intersection(state.paint.transform.bounds(rect));
}

std::vector<ScrollView::Axis> ScrollView::axes() const {
    std::vector<Axis> result;
    if (horizontal) result.push_back(&Vec2::x);
    if (vertical) result.push_back(&Vec2::y);
    return result;
}

// Gives the range of anchoredPosition: at the highest the content's lower left corner meets the
// view's, at the lowest its upper right corner does. Content of 1000 in a view of 300 has 700 to
// travel. Along an axis where the content is shorter than the view there is no travel, and it
// rests where its pivot puts it.
Rect ScrollView::travel() const {
    const Rect view = viewport().rect();
    const Rect box = content->toParent(view).bounds(content->rect());
    const auto positive = [](Vec2 v) { return Vec2(std::max(v.x, 0.0f), std::max(v.y, 0.0f)); };
    const Vec2 missing = positive(view.size() - box.size());
    const Vec2 highest = content->anchoredPosition + view.min - box.min + missing * content->pivot;
    return {highest - positive(box.size() - view.size()), highest};
}

Vec2 ScrollView::withinEnds(Vec2 position) const {
    if (ends == Ends::Free) return position;
    const Rect range = travel();
    for (const Axis axis : axes()) position.*axis = std::clamp(position.*axis, range.min.*axis, range.max.*axis);
    return position;
}

Vec2 ScrollView::normalizedPosition() const {
    const Rect range = travel();
    const auto fraction = [&](Axis axis, float whenAllInView) {
        const float length = range.size().*axis;
        // Counted down from the highest position, so x is 0 at the left and y is 1 at the top.
        // Content that hardly moves gets a fixed value, which avoids dividing by 0.
        return length < kRestingDistance ? whenAllInView : (range.max - content->anchoredPosition).*axis / length;
    };
    return {fraction(&Vec2::x, 0), fraction(&Vec2::y, 1)};
}

// Reverses normalizedPosition. The content is arranged first, since the range depends on its size.
void ScrollView::setPosition(Axis axis, float fraction) {
    Arranger::arrangeNow(*content);
    const Rect range = travel();
    content->anchoredPosition.*axis = mix(range.max.*axis, range.min.*axis, fraction);
    stopMovement();
}

void ScrollView::scrollTo(const Object& target) {
    Arranger::arrangeNow(*content);
    // Not by way of the canvas: a panel that is opening may have a scale of 0.
    Vec2 centre = target.rect().centre();
    // The climb ends only at the viewport, so the target must lie below it.
    for (const Object* at = &target; at != &viewport(); at = &*at->parent()) {
        centre = at->toParent(at->parent()->rect()).apply(centre);
    }
    for (const Axis axis : axes()) content->anchoredPosition.*axis += (viewport().rect().centre() - centre).*axis;
    content->anchoredPosition = withinEnds(content->anchoredPosition);
    stopMovement();
}

void ScrollView::stopMovement() {
    velocity = {};
    _wheelLeft = {};
}

bool ScrollView::takesDrag(Vec2 direction) const {
    // A drag across the axis belongs to an outer scroll view, where there is one.
    const bool along = std::abs(direction.x) > std::abs(direction.y) ? horizontal : vertical;
    const Ref<Object> parent = object().parent();
    return along || !parent || !parent->inParents<ScrollView>();
}

void ScrollView::dragBegan(const Pointer& pointer) {
    _dragging = true;
    stopMovement();
    // Measured from the press and not from the current position, so movement made before the drag
    // began counts too.
    _grip = content->anchoredPosition - viewport().toCanvas().inverse().apply(pointer.pressPosition);
    onDragBegin();
}

void ScrollView::dragged(const Pointer& pointer) {
    if (!_dragging) return;
    // Worked out afresh from the grip, so neither rounding nor the elastic give builds up from
    // move to move.
    const Vec2 wanted = _grip + viewport().toCanvas().inverse().apply(pointer.position);
    const Vec2 allowed = withinEnds(wanted);
    for (const Axis axis : axes()) {
        const float beyond = ends == Ends::Elastic ? stretched((wanted - allowed).*axis, viewport().size().*axis) : 0;
        content->anchoredPosition.*axis = allowed.*axis + beyond;
    }
    onDrag();
}

void ScrollView::dragEnded(const Pointer&) {
    // When onDisable has already dropped the drag, no end is reported.
    if (std::exchange(_dragging, false)) onDragEnd();
}

void ScrollView::wheelTurned(Vec2 notches) {
    // Most wheels turn one way only, so that way serves a view that scrolls only sideways.
    const Vec2 push = vertical ? Vec2(horizontal ? -notches.x : 0, -notches.y) : Vec2(notches.y - notches.x, 0);
    if (push == Vec2()) return;
    if (_wheelLeft == Vec2()) onDragBegin();
    velocity = {};
    _wheelLeft += push * kUnitsPerNotch;
    // An opposite turn can cancel the rest exactly; lateUpdate then has no glide left that would
    // report the end.
    if (_wheelLeft == Vec2()) onDragEnd();
}

void ScrollView::lateUpdate() {
    const float seconds = frameTime().realDelta;
    if (!content || seconds <= 0) return;
    if (_dragging) {
        const Vec2 speed = (content->anchoredPosition - _lastPosition) / seconds;
        // Blended so that one uneven frame does not set the speed of a fling: at 60 frames a
        // second the new speed counts for a third.
        velocity = inertia ? mix(velocity, speed, std::min(1.0f, seconds * kSpeedFollowRate)) : Vec2();
    } else if (_wheelLeft != Vec2()) {
        glideByWheel(seconds);
    } else {
        // A list that was refilled or shortened shows its new end at once.
        Arranger::arrangeNow(*content);
        if (content->size() != _lastSize) content->anchoredPosition = withinEnds(content->anchoredPosition);
        for (const Axis axis : axes()) coast(axis, seconds);
    }
    showThumb();
    // Both exchanges must run each frame, so they stand outside the condition, which could skip
    // the second.
    const bool moved = std::exchange(_lastPosition, content->anchoredPosition) != content->anchoredPosition;
    const bool resized = std::exchange(_lastSize, content->size()) != content->size();
    if (moved || resized) onValueChanged(normalizedPosition());
}

void ScrollView::glideByWheel(float seconds) {
    // The last bit is taken whole, so that _wheelLeft becomes exactly 0 and the glide ends.
    const bool last = _wheelLeft.length() < 1;
    // The exponential keeps the glide independent of the frame rate: in 1/60 second about 26
    // percent of the rest is used up.
    const Vec2 step = last ? _wheelLeft : _wheelLeft * (1 - std::exp(-kWheelRate * seconds));
    _wheelLeft -= step;
    content->anchoredPosition = withinEnds(content->anchoredPosition + step);
    onDrag();
    if (last) onDragEnd();
}

void ScrollView::coast(Axis axis, float seconds) {
    float& position = content->anchoredPosition.*axis;
    float& speed = velocity.*axis;
    const float rest = withinEnds(content->anchoredPosition).*axis;
    if (const float beyond = position - rest; ends == Ends::Elastic && std::abs(beyond) > kRestingDistance) {
        // A critically damped spring, solved exactly so that a long frame cannot throw it off.
        const float rate = 2 / std::max(elasticity, 0.01f);
        // With a rate of 20, 100 units beyond, no speed and 0.05 seconds, drift is 100 and decay
        // about 0.37, which leaves about 74 units beyond.
        const float drift = (speed + rate * beyond) * seconds;
        const float decay = std::exp(-rate * seconds);
        position = rest + (beyond + drift) * decay;
        speed = (speed - rate * drift) * decay;
        if (std::abs(position - rest) > kRestingDistance) return;
        position = rest;
        speed = 0;
        return;
    }
    // A speed of 1000 falls to 100 after a second; at 8 or below it stops outright.
    speed = inertia && std::abs(speed) > kRestingSpeed ? speed * std::pow(kSpeedLeftAfterASecond, seconds) : 0;
    position += speed * seconds;
    const float allowed = withinEnds(content->anchoredPosition).*axis;
    const float overshoot = std::abs(position - allowed);
    // Rounding in the ends themselves must not count as a move.
    constexpr float kRounding = 0.01f;
    // An elastic view that is still moving may pass the end; once it is far enough out, the spring
    // above takes over in a later frame.
    if (overshoot > kRounding && (ends == Ends::Clamped || speed == 0)) {
        position = allowed;
        speed = 0;
    }
}

void ScrollView::showThumb() {
    if (!scrollThumb) return;
    const Axis axis = vertical ? &Vec2::y : &Vec2::x;
    const float view = viewport().size().*axis;
    const float hidden = travel().size().*axis;
    scrollThumb->setActive(hidden >= kRestingDistance);
    if (hidden < kRestingDistance) return;
    const float share = std::max(kShortestThumb, view / (view + hidden));
    // A view of 300 with 700 hidden gives a share of 0.3, so at 0.75 the thumb spans 0.525 to
    // 0.825. The clamp keeps it in its track while the content is pulled past an end.
    scrollThumb->anchorMin.*axis = std::clamp(normalizedPosition().*axis, 0.0f, 1.0f) * (1 - share);
    scrollThumb->anchorMax.*axis = scrollThumb->anchorMin.*axis + share;
}

}  // namespace tw
