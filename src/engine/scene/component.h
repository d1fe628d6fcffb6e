#pragma once

#include <functional>

#include "engine/scene/event.h"
#include "engine/scene/live_count.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/sequence/sequence.h"

namespace tw {

/// Holds a component's declaration (see declare.h). Befriend it to declare private fields or operations.
template <class T>
struct Declared;

/// A piece of behaviour on an object. The engine calls the steps below; an exception in one is logged and play goes on.
class Component : public Tracked {
public:
    virtual ~Component() = default;

    Object& object() const { return *_object; }

    bool enabled() const { return _enabled; }
    /// A disabled component gets no start or per-frame step; its sequences go on.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return _enabled && _object->activeInHierarchy(); }
    /// Removes this component alone, at the end of the frame.
    void destroyComponent();

    /// Runs the sequence at once up to its first wait. It stops for good when the object is deactivated or destroyed,
    /// and does not start on an inactive object.
    SequenceHandle run(Sequence sequence);
    void stopSequences();
    /// Calls `action` after a time of game seconds, whether the object is active or not, unless it is destroyed first.
    SequenceHandle after(float seconds, std::function<void()> action);

protected:
    Component() = default;

    /// Once, when a layout has set every field, even on an inactive object. An exception here is a load error.
    virtual void onLoaded() {}
    /// Once, inside the call that first makes the object active.
    virtual void wake() {}
    /// Each time the component becomes active and enabled.
    virtual void onEnable() {}
    /// Once, after the call that first enabled it has returned and before its first frame is drawn.
    virtual void start() {}
    virtual void onDisable() {}
    /// Before it is destroyed, if it ever woke.
    virtual void onDestroy() {}
    /// The game was put in the background or is closing (true), or came back (false).
    virtual void onPause(bool /*paused*/) {}
    virtual void onFocus(bool /*focused*/) {}

private:
    friend class Engine;
    friend class LayoutBuilder;
    friend class Object;
    friend class Scenes;
    friend class Sequences;

    // Override these for work in every frame while active and enabled; `lateUpdate` follows sequences and tweens.
    // The first call to one that is not overridden takes the component off that list.
    virtual void update() { _updates = false; }
    virtual void lateUpdate() { _lateUpdates = false; }

    /// Runs wake, enable or disable, whichever is due.
    void syncLifeCycle();
    void retire();

    Object* _object = nullptr;
    bool _enabled = true;
    bool _woken = false;
    bool _live = false;
    bool _started = false;
    bool _retired = false;
    bool _scheduled = false;
    bool _updates = true;
    bool _lateUpdates = true;
    bool _hasRunSequences = false;
    LiveCount<Component> _liveCount;
};

/// Logs the exception being handled as an error of `step`, naming the component and its object if there is one.
void reportException(const char* step, const Component* where = nullptr);

/// Runs a callback the way the engine does: an exception is logged and goes no further.
template <class Action>
void guarded(const char* step, const Component* where, Action&& action) {
    try {
        action();
    } catch (...) {
        reportException(step, where);
    }
}

}  // namespace tw
