/*
 * Collects input events between frames and plays them back when a frame begins. Each send method
 * queues a closure, and beginFrame clears the state of the last frame and runs the closures in the
 * order in which they came. Pointer events go on to the dispatch, while keys and text are kept for
 * the game to ask about.
 */
#include "engine/input/input.h"

#include "engine/input/hit_test.h"

namespace tw {

void Input::beginFrame() {
    _frame = {};
    std::vector<Pending> events = std::exchange(_pending, {});
    for (auto event = events.begin(); event != events.end(); ++event) {
        if (event->releases && _frame.keysDown.contains(*event->releases)) {
            // The rest waits too, which keeps the order. Down, up, down of one key in a single
            // frame plays the first down now, and the other two in the next frame.
            _pending.insert(_pending.begin(), std::move_iterator(event), std::move_iterator(events.end()));
            break;
        }
        event->apply();
    }
    if (!textFocus) _composition.clear();
}

void Input::sendMove(Vec2 canvasPoint) {
    later([this, canvasPoint] { _dispatch.move(canvasPoint); });
}

void Input::sendPress(Vec2 canvasPoint) {
    sendMove(canvasPoint);
    later([this, canvasPoint] {
        _frame.pointerDown = true;
        if (textFocus && controlOf(objectAt(canvasPoint)) != textFocus) textFocus = nullptr;
        _dispatch.press();
    });
}

void Input::sendRelease(Vec2 canvasPoint) {
    sendMove(canvasPoint);
    later([this] {
        if (!_dispatch.isHeld()) return;
        _frame.pointerUp = true;
        _dispatch.release();
    });
}

void Input::sendWheel(Vec2 notches) {
    later([this, notches] {
        _frame.wheel += notches;
        _dispatch.turnWheel(notches);
    });
}

void Input::sendKeyDown(Key key) {
    later([this, key] {
        // A repeat of a held key adds a keystroke but no second edge.
        if (_keysHeld.insert(key).second) _frame.keysDown.insert(key);
        _frame.keystrokes.push_back({.key = key});
    });
}

void Input::sendKeyUp(Key key) {
    const auto release = [this, key] {
        if (_keysHeld.erase(key) > 0) _frame.keysUp.insert(key);
    };
    // The keys that the game does not tell apart are only typing, which should not wait.
    later(release, key == Key::Other ? std::nullopt : std::optional(key));
}

void Input::sendText(std::string text) {
    later([this, text = std::move(text)] {
        _frame.keystrokes.push_back({text});
        _composition.clear();
    });
}

void Input::sendComposition(std::string text) {
    later([this, text = std::move(text)] { _composition = text; });
}

void Input::sendCancel() {
    later([this] {
        _keysHeld.clear();
        // Must be read before the dispatch is cancelled, which ends the hold.
        _frame.pointerUp = _frame.pointerUp || _dispatch.isHeld();
        _dispatch.cancel();
    });
}

}  // namespace tw
