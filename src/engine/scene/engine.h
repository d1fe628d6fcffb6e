#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/ref.h"
#include "platform/services.h"

namespace tw {

class Component;
class Scenes;
class Sequences;

/// Time as the frames have counted it. Game time follows `scale`; real time does not.
struct FrameTime {
    float scale = 1;
    float delta = 0;
    /// Real time, capped at the longest frame, so that a stall does not skip an animation's stage.
    float realDelta = 0;
    /// Real time as it passed, however long the frame: for what counts the wall clock, such as saves.
    float wallDelta = 0;
    double now = 0;
    double realNow = 0;
    long frame = 0;
};

/// A service with work in every frame. It joins the running engine when `service<T>()` first makes it.
class System {
public:
    System();
    virtual ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    /// Before the components' updates: input.
    virtual void beginFrame() {}
    /// After updates and sequences: tweens.
    virtual void afterUpdate() {}
    /// After late updates and the frame's destructions: layout.
    virtual void beforeDraw() {}
    /// Last of all.
    virtual void endFrame() {}
};

/// One running game: its services, scenes, sequences and time. Make one, load a scene, and step it; drawing is apart.
class Engine {
public:
    /// A longer frame counts as this long, so that a stall does not skip a stage of an animation.
    static constexpr float kLongestFrameSeconds = 0.25f;

    Engine();
    /// Gives every component its last call while the services are still there.
    ~Engine();

    void step(float realSeconds);
    /// Tell every active component; a repeat of the present state is ignored.
    void setPaused(bool paused);
    void setFocused(bool focused);

    /// Asks whoever steps the engine to close the game.
    void quit() { _quitting = true; }
    /// Closes the game for a failure that leaves it unable to go on, such as memory that ran out: whoever steps the
    /// engine then says why. The first one is kept.
    void fail(std::exception_ptr why) {
        if (!_failure) _failure = std::move(why);
        quit();
    }
    std::exception_ptr failure() const { return _failure; }
    bool isQuitting() const { return _quitting; }
    /// The player closes the game: the components hear the focus go and a pause first, as when the game is destroyed.
    /// Then it quits, unless `holdsClose` answers true: the game goes on, focused again, to say why, and the player
    /// may close it again.
    void requestClose();
    std::function<bool()> holdsClose;

    FrameTime time;
    Scenes& scenes() { return *_scenes; }
    Sequences& sequences() { return *_sequences; }

private:
    friend class Component;
    friend class System;

    /// Lists a component that became active and enabled for its start and per-frame steps.
    void schedule(Component& component);
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    void runSystems(void (System::*phase)());
    void notifyAll(const char* step, void (Component::*callback)(bool), bool value);

    std::vector<System*> _systems;
    std::vector<Ref<Component>> _toStart;
    std::vector<Ref<Component>> _scheduled;
    std::unique_ptr<Sequences> _sequences;
    std::unique_ptr<Scenes> _scenes;
    bool _paused = false;
    bool _focused = true;
    bool _quitting = false;
    std::exception_ptr _failure;
    // Last, so that the services end while the rest is still whole.
    Services _services;
};

/// The running engine; throws when there is none.
Engine& engine();

inline FrameTime& frameTime() {
    return engine().time;
}

}  // namespace tw
