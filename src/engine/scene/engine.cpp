/*
 * Runs one game frame by frame. `step` advances the clock, then takes loads, systems, updates,
 * sequences, late updates and destructions in a fixed order. Components that become live enter
 * through `schedule` into one list for their start and another for their per-frame steps, and the
 * run methods skip entries that have died or gone inactive since.
 */
#include "engine/scene/engine.h"

#include <algorithm>

#include "engine/scene/component.h"
#include "engine/scene/scenes.h"
#include "engine/sequence/sequences.h"

namespace tw {

Engine& engine() {
    Engine* running = Services::current().find<Engine>();
    if (!running) throw std::logic_error("no engine is running");
    return *running;
}

System::System() {
    // Systems run in the order in which they were made. Making one without a running engine
    // throws.
    engine()._systems.push_back(this);
}

System::~System() {
    std::erase(engine()._systems, this);
}

Engine::Engine() : _sequences(std::make_unique<Sequences>()), _scenes(std::make_unique<Scenes>()) {
    // The deleter does nothing, because the engine is not owned by its own services; a normal one
    // would delete it a second time.
    provide<Engine>(std::shared_ptr<Engine>(this, [](Engine*) {}));
}

Engine::~Engine() {
    _scenes->destroyEverything();
}

void Engine::step(float realSeconds) {
    // A frame of 0.4 s at scale 0.5 gives a `wallDelta` of 0.4, a `realDelta` of 0.25 and a
    // `delta` of 0.125. Negative input counts as 0.
    time.wallDelta = std::max(realSeconds, 0.0f);
    time.realDelta = std::min(time.wallDelta, kLongestFrameSeconds);
    time.delta = time.realDelta * time.scale;
    time.realNow += time.realDelta;
    time.now += time.delta;
    ++time.frame;

    _scenes->advanceLoads();
    // Repeated after the phases that can activate components, so that a newcomer has started
    // before the next round of updates or the drawing.
    runStarts();
    runSystems(&System::beginFrame);
    runStarts();
    runUpdates();
    _sequences->resumeDue();
    runSystems(&System::afterUpdate);
    runStarts();
    runLateUpdates();
    _sequences->resumeAtEndOfFrame();
    runStarts();
    _scenes->destroyDoomed();
    runSystems(&System::beforeDraw);
    runSystems(&System::endFrame);
}

void Engine::setPaused(bool paused) {
    if (std::exchange(_paused, paused) != paused) notifyAll("pause", &Component::onPause, paused);
}

void Engine::setFocused(bool focused) {
    if (std::exchange(_focused, focused) != focused) notifyAll("focus", &Component::onFocus, focused);
}

void Engine::requestClose() {
    setFocused(false);
    setPaused(true);
    // Asked only after the components have heard of the pause, so its answer can depend on what
    // they did then. A refusal undoes both notices in reverse order.
    if (holdsClose && holdsClose()) {
        setPaused(false);
        setFocused(true);
        return;
    }
    quit();
}

void Engine::notifyAll(const char* step, void (Component::*callback)(bool), bool value) {
    for (const Ref<Component>& component : _scenes->findAll<Component>()) {
        guarded(step, component.get(), [&] { ((*component).*callback)(value); });
    }
}

void Engine::schedule(Component& component) {
    // A component switched off and on before its start is listed twice; `runStarts` skips the
    // second entry because `_started` is set by then.
    if (!component._started) _toStart.push_back(component);
    if (!component._scheduled && (component._updates || component._lateUpdates)) {
        component._scheduled = true;
        _scheduled.push_back(component);
    }
}

// The loops below go by index, because a step may add to the list that is being walked.

void Engine::runStarts() {
    for (std::size_t i = 0; i < _toStart.size(); ++i) {
        Component* component = _toStart[i].get();
        // An entry that is not live now is dropped with the list; enabling the component later
        // lists it again.
        if (!component || !component->_live || component->_started || component->object().isDoomed()) continue;
        component->_started = true;
        guarded("start", component, [&] { component->start(); });
    }
    _toStart.clear();
}

void Engine::runUpdates() {
    for (std::size_t i = 0; i < _scheduled.size(); ++i) {
        Component* component = _scheduled[i].get();
        // A component enabled during this loop is reached at its end but has not started, so it is
        // passed over: it gets its start and late update in this frame and its first update in the
        // next.
        if (!component || !component->_live || !component->_started || !component->_updates) continue;
        guarded("update", component, [&] { component->update(); });
    }
}

void Engine::runLateUpdates() {
    for (std::size_t i = 0; i < _scheduled.size(); ++i) {
        Component* component = _scheduled[i].get();
        if (!component || !component->_live || !component->_started || !component->_lateUpdates) continue;
        guarded("late update", component, [&] { component->lateUpdate(); });
    }
    // The list is pruned once a frame, after both loops. The test also writes `_scheduled`, which
    // must match membership, or `schedule` would list a component twice or not at all.
    std::erase_if(_scheduled, [](const Ref<Component>& component) {
        if (!component) return true;
        component->_scheduled = component->_live && (component->_updates || component->_lateUpdates);
        return !component->_scheduled;
    });
}

void Engine::runSystems(void (System::*phase)()) {
    for (std::size_t i = 0; i < _systems.size(); ++i) {
        guarded("system", nullptr, [&] { (_systems[i]->*phase)(); });
    }
}

}  // namespace tw
