#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/pointer_dispatch.h"
#include "engine/scene/engine.h"

namespace tw {

/// The keys that the game tells apart. `Escape` is the back key.
enum class Key { Escape, Tab, Space, Enter, Backspace, Delete, Left, Right, Home, End, Other };

/// Typed text, or where that is empty a key that went down or repeated.
struct Keystroke {
    std::string text;
    Key key = Key::Other;
};

/// What the player does, as a service. The window or a script sends events at any time; they take effect, in order, at
/// the start of the next frame. "Down" and "up" hold for that one frame, and a key let go in the frame in which it went
/// down is let go in the next, so that its two edges are never seen together.
class Input : public System {
public:
    bool keyDown(Key key) const { return _frame.keysDown.contains(key); }
    bool keyUp(Key key) const { return _frame.keysUp.contains(key); }
    bool keyHeld(Key key) const { return _keysHeld.contains(key); }
    /// These hold wherever the pointer is, over a control too.
    bool pointerDown() const { return _frame.pointerDown; }
    bool pointerUp() const { return _frame.pointerUp; }
    bool pointerHeld() const { return _dispatch.isHeld(); }
    /// Whether any key or the pointer went down.
    bool anyDown() const { return pointerDown() || !_frame.keysDown.empty(); }
    /// On the canvas, and in world units.
    Vec2 pointerPosition() const { return _dispatch.pointer().position; }
    Vec2 pointerWorldPosition() const { return pointerPosition() / kCanvasUnitsPerWorldUnit; }
    Vec2 wheel() const { return _frame.wheel; }
    bool isPressing(const Object& control) const { return _dispatch.pressedControl() == &control; }

    /// The object that typing goes to, if any. A press elsewhere clears it.
    Ref<Object> textFocus;
    const std::vector<Keystroke>& keystrokes() const { return _frame.keystrokes; }
    /// What an input method shows of a word that is not yet chosen.
    const std::string& composition() const { return _composition; }

    void sendMove(Vec2 canvasPoint);
    void sendPress(Vec2 canvasPoint);
    void sendRelease(Vec2 canvasPoint);
    void sendWheel(Vec2 notches);
    /// A key that is already held repeats.
    void sendKeyDown(Key key);
    void sendKeyUp(Key key);
    void sendText(std::string text);
    void sendComposition(std::string text);
    /// The window lost the player's attention: everything is let go, and nothing is tapped.
    void sendCancel();

    void beginFrame() override;

private:
    struct Frame {
        std::set<Key> keysDown;
        std::set<Key> keysUp;
        std::vector<Keystroke> keystrokes;
        bool pointerDown = false;
        bool pointerUp = false;
        Vec2 wheel;
    };

    struct Pending {
        std::function<void()> apply;
        /// The key that this event lets go, if any.
        std::optional<Key> releases;
    };

    void later(std::function<void()> apply, std::optional<Key> releases = {}) {
        _pending.push_back({std::move(apply), releases});
    }

    std::vector<Pending> _pending;
    Frame _frame;
    std::set<Key> _keysHeld;
    std::string _composition;
    PointerDispatch _dispatch;
};

inline Input& input() {
    return service<Input>();
}

}  // namespace tw
