/*
 * Calls a component's steps when they fall due and turns the exceptions they throw into log lines.
 * Changes of activity and `setEnabled` both lead to `syncLifeCycle`, which compares the present
 * flags with the state it last announced in `_live`. `retire` ends the life cycle, so wake, enable
 * and destroy come in that order and the last two need a wake before them.
 */
#include "engine/scene/component.h"

#include <new>

#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type_info.h"
#include "engine/sequence/sequences.h"
#include "platform/end_requests.h"
#include "platform/log.h"
#include "platform/open_files.h"

namespace tw {
namespace {

// Both parameters are taken by value, so that the coroutine's own frame holds them across the
// wait; references could dangle by then.
Sequence callAfter(float seconds, std::function<void()> action) {
    co_await waitSeconds(seconds);
    action();
}

std::string describe(const Component& component) {
    return fmt::format("{} on \"{}\"", readableName(typeid(component)), component.object().path());
}

}  // namespace

// Call this only while an exception is being handled: the bare `throw` raises that one again to
// sort it by type, and without one the program would terminate.
void reportException(const char* step, const Component* where) {
    const std::string place = where ? fmt::format("{} of {}", step, describe(*where)) : step;
    try {
        throw;
    } catch (const std::bad_alloc& error) {
        logError("{}: {}", place, error.what());
        noteOutOfMemory();
        // Memory that ran out once runs out again on the next frames, and a game without it is no longer itself.
        if (Engine* running = Services::current().find<Engine>()) running->fail(std::current_exception());
    } catch (const std::system_error& error) {
        logError("{}: {}", place, error.what());
        // A file refused for the limit on open files was waited for already (`readAsset`): the game can read no more of
        // itself, nor save.
        if (Engine* running = Services::current().find<Engine>(); running && isOpenFilesLimit(error.code()))
            running->fail(std::current_exception());
    } catch (const std::exception& error) {
        logError("{}: {}", place, error.what());
    } catch (...) {
        logError("{}: unknown exception", place);
    }
}

void Component::setEnabled(bool enabled) {
    _enabled = enabled;
    // Before the wake the new flag just waits. A disabled component still wakes with its object,
    // but is not enabled.
    if (_woken) syncLifeCycle();
}

void Component::destroyComponent() {
    scenes()._doomedComponents.emplace_back(this);
}

SequenceHandle Component::run(Sequence sequence) {
    if (!_object->activeInHierarchy()) {
        logInfo("{} is inactive and starts no sequence", describe(*this));
        return {};
    }
    return engine().sequences().start(*this, std::move(sequence), Sequences::Lasts::WhileActive);
}

void Component::stopSequences() {
    engine().sequences().stopAll(*this, Sequences::Lasts::WhileActive);
}

SequenceHandle Component::after(float seconds, std::function<void()> action) {
    // `UntilDestroyed` lets the wait outlast a deactivation, which stops what `run` started.
    return engine().sequences().start(*this, callAfter(seconds, std::move(action)), Sequences::Lasts::UntilDestroyed);
}

void Component::syncLifeCycle() {
    if (!_woken) {
        if (_retired || !_object->activeInHierarchy() || _object->isDoomed()) return;
        // Set before the call, so that a `wake` which switches its own object off and on is not
        // entered again.
        _woken = true;
        guarded("wake", this, [&] { wake(); });
        if (_object->isDoomed()) return;
    }
    // Worked out after `wake`, which may itself have changed the enabled flag or the object's
    // activity.
    const bool live = isActiveAndEnabled() && !_retired;
    if (live == _live) return;
    // Stored before the callbacks: an `onEnable` that disables its component gets a nested call,
    // which sees true turn to false and runs `onDisable` at once.
    _live = live;
    if (live) {
        engine().schedule(*this);
        guarded("enable", this, [&] { onEnable(); });
    } else {
        guarded("disable", this, [&] { onDisable(); });
    }
}

void Component::retire() {
    if (std::exchange(_retired, true)) return;
    // With `_retired` set this can only disable a live component; one that never woke stays asleep
    // and gets no `onDestroy` either.
    syncLifeCycle();
    engine().sequences().stopAll(*this, Sequences::Lasts::UntilDestroyed);
    if (_woken) guarded("destroy", this, [&] { onDestroy(); });
}

}  // namespace tw
