#include "engine/input/input.h"

#include "engine/input/hit_test.h"

namespace tw {

void Input::beginFrame() {
    _frame = {};
    for (const auto& event : std::exchange(_pending, {})) event();
    if (!textFocus) _composition.clear();
}

void Input::sendMove(Vec2 canvasPoint) {
    _pending.push_back([this, canvasPoint] { _dispatch.move(canvasPoint); });
}

void Input::sendPress(Vec2 canvasPoint) {
    sendMove(canvasPoint);
    _pending.push_back([this, canvasPoint] {
        _frame.pointerDown = true;
        if (textFocus && controlOf(objectAt(canvasPoint)) != textFocus) textFocus = nullptr;
        _dispatch.press();
    });
}

void Input::sendRelease(Vec2 canvasPoint) {
    sendMove(canvasPoint);
    _pending.push_back([this] {
        if (!_dispatch.isHeld()) return;
        _frame.pointerUp = true;
        _dispatch.release();
    });
}

void Input::sendWheel(Vec2 notches) {
    _pending.push_back([this, notches] {
        _frame.wheel += notches;
        _dispatch.turnWheel(notches);
    });
}

void Input::sendKeyDown(Key key) {
    _pending.push_back([this, key] {
        if (_keysHeld.insert(key).second) _frame.keysDown.insert(key);
        _frame.keystrokes.push_back({.key = key});
    });
}

void Input::sendKeyUp(Key key) {
    _pending.push_back([this, key] {
        if (_keysHeld.erase(key) > 0) _frame.keysUp.insert(key);
    });
}

void Input::sendText(std::string text) {
    _pending.push_back([this, text = std::move(text)] {
        _frame.keystrokes.push_back({text});
        _composition.clear();
    });
}

void Input::sendComposition(std::string text) {
    _pending.push_back([this, text = std::move(text)] { _composition = text; });
}

void Input::sendCancel() {
    _pending.push_back([this] {
        _keysHeld.clear();
        _frame.pointerUp = _frame.pointerUp || _dispatch.isHeld();
        _dispatch.cancel();
    });
}

}  // namespace tw
