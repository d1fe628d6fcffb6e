/*
 * Follows one press from landing to letting go, and calls the handlers that it concerns. press
 * gathers the handlers from the object that was hit up to the root, move may turn the press into a
 * drag, and release taps the control if the pointer is still over it. Handlers are collected into
 * a list before the first is called, so what they change cannot upset the search. Each press first
 * cancels what an earlier one left.
 */
#include "engine/input/pointer_dispatch.h"

#include "engine/input/hit_test.h"
#include "engine/widgets/canvas_group.h"

namespace tw {
namespace {

using Handlers = std::vector<Ref<Component>>;

template <class Test>
Handlers handlersOn(const Object& object, const Test& wanted) {
    Handlers found;
    for (const auto& component : object.ownedComponents()) {
        const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
        if (handler && component->isActiveAndEnabled() && wanted(*handler)) found.emplace_back(component.get());
    }
    if (!found.empty() && !CanvasGroup::allowsInteraction(object)) found.clear();
    return found;
}

template <class Test>
Handlers nearestHandlers(Ref<Object> object, const Test& wanted) {
    for (; object; object = object->parent()) {
        if (Handlers found = handlersOn(*object, wanted); !found.empty()) return found;
    }
    return {};
}

template <class Parameter, class Argument>
void tell(const Handlers& handlers, void (PointerHandler::*call)(Parameter), const Argument& argument) {
    for (const Ref<Component>& component : handlers) {
        // The reference may have become empty since the list was made, for instance through a
        // handler called before it.
        if (!component) continue;
        guarded("pointer", component.get(), [&] { (dynamic_cast<PointerHandler&>(*component).*call)(argument); });
    }
}

}  // namespace

void PointerDispatch::move(Vec2 position) {
    _pointer.delta = position - _pointer.position;
    _pointer.position = position;
    // The position is stored even when nothing is held, since press and turnWheel start from it.
    if (!_held || _pointer.delta == Vec2()) return;
    if (_dragging.empty()) beginDrag();
    std::erase_if(_dragging, [](const Ref<Component>& handler) { return !handler || !handler->isActiveAndEnabled(); });
    tell(_dragging, &PointerHandler::dragged, _pointer);
}

void PointerDispatch::beginDrag() {
    const Vec2 travel = _pointer.position - _pointer.pressPosition;
    // A travel of (10, 20) is about 22.4 long and stays a press; (15, 20) is 25 and may become a
    // drag.
    if (travel.length() < kDragThreshold) return;
    _dragging =
        nearestHandlers(_pressedObject, [&](const PointerHandler& handler) { return handler.takesDrag(travel); });
    // With no taker the press stays as it is: it can still tap, and the next move asks again with
    // its new travel.
    if (_dragging.empty()) return;
    _control = nullptr;
    // If all the dragging handlers drop out later, beginDrag then finds nothing, so one press
    // starts at most one drag.
    _pressedObject = nullptr;
    tell(_dragging, &PointerHandler::dragBegan, _pointer);
}

void PointerDispatch::press() {
    cancel();
    _held = true;
    _pointer.pressPosition = _pointer.position;
    _pressedObject = objectAt(_pointer.position);
    _control = controlOf(_pressedObject);
    if (_control && !answersTaps(*_control)) _control = nullptr;
    for (Ref<Object> object = _pressedObject; object; object = object->parent()) {
        const Handlers found = handlersOn(*object, [](const PointerHandler&) { return true; });
        _pressed.insert(_pressed.end(), found.begin(), found.end());
    }
    tell(_pressed, &PointerHandler::pressed, _pointer);
}

void PointerDispatch::release() {
    // Let go first: a pressed button is drawn smaller, and its rim must still count.
    const Ref<Object> control = std::exchange(_control, nullptr);
    const bool stillOver = control && controlOf(objectAt(_pointer.position)) == control;
    cancel();
    // Asked again because the handlers that cancel just told of the release may have changed the
    // control. They hear of the release before the tap.
    if (!stillOver || !control || !answersTaps(*control)) return;
    tell(handlersOn(*control, std::mem_fn(&PointerHandler::takesTaps)), &PointerHandler::tapped, _pointer);
}

void PointerDispatch::cancel() {
    _held = false;
    _control = nullptr;
    _pressedObject = nullptr;
    // The list is emptied before the calls, so a handler that cancels again is not told twice.
    tell(std::exchange(_pressed, {}), &PointerHandler::released, _pointer);
    tell(std::exchange(_dragging, {}), &PointerHandler::dragEnded, _pointer);
}

void PointerDispatch::turnWheel(Vec2 notches) {
    const Handlers handlers = nearestHandlers(objectAt(_pointer.position), std::mem_fn(&PointerHandler::takesWheel));
    tell(handlers, &PointerHandler::wheelTurned, notches);
}

}  // namespace tw
