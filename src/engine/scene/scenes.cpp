/*
 * Keeps the list of loaded scenes and moves each one from building through waking to destruction.
 * A load builds its tree under an inactive root, so nothing wakes until `activate` switches that
 * root on. Removal works in two steps: `unload` only marks a scene, and `destroyDoomed` later
 * gives the last calls and frees the memory. Searches walk the same list from its front, where the
 * surviving objects' scene stays for good.
 */
#include "engine/scene/scenes.h"

#include <algorithm>

#include "engine/layout/layouts.h"
#include "engine/scene/engine.h"
#include "platform/memory.h"

namespace tw {
namespace {

// Depth first, a parent before its children. `parent` itself is not compared, so a scene's
// container is never a result.
void collectActive(Object& parent, std::string Object::*property, std::string_view value,
                   std::vector<Ref<Object>>& found) {
    for (const auto& child : parent.ownedChildren()) {
        // Skips the whole subtree, since nothing below an inactive object is active in the
        // hierarchy.
        if (!child->activeInHierarchy()) continue;
        if ((*child).*property == value) found.emplace_back(child.get());
        collectActive(*child, property, value, found);
    }
}

Ref<Object> firstOf(const std::vector<Ref<Object>>& objects) {
    return objects.empty() ? Ref<Object>() : objects.front();
}

}  // namespace

Scenes& scenes() {
    return engine().scenes();
}

Scene::Scene(std::string name) : _name(std::move(name)), _root(new Object(_name)) {
    _root->_scene = this;
    // Must be off before anything is built below, or components would wake while the tree is still
    // incomplete.
    _root->_activeSelf = false;
    _root->sizeDelta = kCanvasSize;
}

Scenes::Scenes() {
    // Has to be the first entry, because `surviving` is simply the front of the list.
    _scenes.push_back(std::make_unique<Scene>(""));
    surviving().root().setActive(true);
}

Scenes::~Scenes() = default;

std::shared_ptr<SceneLoad> Scenes::load(std::string name, LoadMode mode) {
    _loads.push_back({std::move(name), mode, std::make_shared<SceneLoad>()});
    return _loads.back().state;
}

Ref<Scene> Scenes::loadNow(const std::string& name, LoadMode mode) {
    // Built before anything is unloaded, so a layout error leaves the loaded scenes as they were.
    // The new scene is not in the list yet either, so `unloadAll` can't mark it.
    std::unique_ptr<Scene> scene = build(name);
    if (mode == LoadMode::Single) unloadAll();
    return activate(std::move(scene));
}

// Only sets a mark. Empty and dead handles are ignored, and the surviving scene can't be unloaded.
void Scenes::unload(Ref<Scene> scene) {
    if (scene && scene != &surviving()) scene->_unloading = true;
}

void Scenes::unloadAll() {
    for (const auto& scene : _scenes) unload(scene.get());
}

// Falls back to the newest scene when the active one is gone or was never set.
Scene& Scenes::active() const {
    return _active ? *_active : *_scenes.back();
}

Ref<Scene> Scenes::find(std::string_view name) const {
    const auto found =
        std::find_if(_scenes.rbegin(), _scenes.rend(), [&](auto& scene) { return scene->name() == name; });
    return found == _scenes.rend() ? nullptr : found->get();
}

Ref<Object> Scenes::findByName(std::string_view name) const {
    return firstOf(activeObjectsWith(&Object::name, name));
}

Ref<Object> Scenes::findByTag(std::string_view tag) const {
    return firstOf(findAllByTag(tag));
}

std::vector<Ref<Object>> Scenes::findAllByTag(std::string_view tag) const {
    return activeObjectsWith(&Object::tag, tag);
}

std::vector<Ref<Object>> Scenes::activeObjectsWith(std::string Object::*property, std::string_view value) const {
    std::vector<Ref<Object>> found;
    for (const auto& scene : _scenes) collectActive(scene->root(), property, value, found);
    return found;
}

std::unique_ptr<Scene> Scenes::build(const std::string& name) {
    auto scene = std::make_unique<Scene>(name);
    service<Layouts>().buildScene(*scene);
    // Working the layout out took as much memory again as the objects built from it, all of it freed by now.
    returnFreedMemory();
    return scene;
}

Ref<Scene> Scenes::activate(std::unique_ptr<Scene> scene) {
    const Ref<Scene> activated = scene.get();
    _scenes.push_back(std::move(scene));
    // Set before the root wakes, so that root objects created by waking components land in this
    // scene.
    _active = activated;
    activated->root().setActive(true);
    return activated;
}

void Scenes::advanceLoads() {
    // A waking scene may ask for another load, which then waits for the next frame.
    std::vector<PendingLoad> loads = std::exchange(_loads, {});
    for (PendingLoad& load : loads) {
        try {
            advance(load);
        } catch (...) {
            // A failed load counts as finished, with `scene` left empty, and the other loads still
            // get their turn.
            reportException("scene load");
            load.state->done = true;
        }
    }
    std::erase_if(loads, [](const PendingLoad& load) { return load.state->done; });
    // Unfinished loads go in front of those requested meanwhile, which keeps the order of the
    // requests.
    _loads.insert(_loads.begin(), std::move_iterator(loads.begin()), std::move_iterator(loads.end()));
}

// One step per call: the first builds, and a later one activates if allowed. Even an unhindered
// load thus takes two calls.
void Scenes::advance(PendingLoad& load) {
    if (!load.built) {
        load.built = build(load.name);
        load.state->progress = SceneLoad::kReady;
    } else if (load.state->allowActivation) {
        if (load.mode == LoadMode::Single) {
            unloadAll();
            // The old scenes get their last calls and are freed before the new one wakes. With
            // `loadNow` they still exist at that point.
            destroyDoomed();
        }
        load.state->scene = activate(std::move(load.built));
        load.state->progress = 1;
        load.state->done = true;
    }
}

void Scenes::destroyDoomed() {
    // A last call may doom something else, so this goes on until nothing is left.
    while (true) {
        // Taking the lists leaves empty ones behind, so last calls can doom more without
        // disturbing the loops below. The next pass picks those up.
        const auto components = std::exchange(_doomedComponents, {});
        const auto objects = std::exchange(_doomedObjects, {});
        const auto unloading = std::ranges::find_if(_scenes, [](const auto& scene) { return scene->_unloading; });
        Scene* scene = unloading == _scenes.end() ? nullptr : unloading->get();
        if (components.empty() && objects.empty() && !scene) return;

        for (const Ref<Component>& component : components) {
            // Already gone, for instance because it was doomed twice.
            if (!component) continue;
            component->retire();
            std::erase_if(component->object()._components, [&](const auto& owned) { return component == owned.get(); });
        }
        for (const Ref<Object>& object : objects) {
            if (!object) continue;
            object->retire();
            // The returned owner is dropped at once, which frees the object and everything below
            // it.
            object->detach();
        }
        if (scene) {
            // Picks the newest other scene before the last calls run. With three scenes, index 1
            // is taken if the last is going, otherwise index 2. The surviving scene is never
            // marked, so another always exists. If the pick is itself unloading, a later pass
            // moves on again.
            if (_active == scene) _active = _scenes[_scenes.size() - (_scenes.back().get() == scene ? 2 : 1)].get();
            scene->root().retire();
            // Searched for again by address, since last calls may have changed the list.
            std::erase_if(_scenes, [&](const auto& owned) { return owned.get() == scene; });
            returnFreedMemory();
        }
    }
}

void Scenes::destroyEverything() {
    _loads.clear();
    unloadAll();
    // The other scenes go first; `unloadAll` spares the surviving scene, whose objects the loop
    // below removes.
    destroyDoomed();
    // A last call may bring a manager back to life.
    while (surviving().root().childCount() > 0) {
        surviving().root().destroyChildren();
        destroyDoomed();
    }
}

}  // namespace tw
