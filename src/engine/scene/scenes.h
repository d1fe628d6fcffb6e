#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tw {

/// A named tree of objects that is loaded and unloaded as one.
class Scene final : public Tracked {
public:
    explicit Scene(std::string name);

    const std::string& name() const { return _name; }
    /// The canvas-sized container whose children are the scene's root objects.
    Object& root() const { return *_root; }

    /// Cleared for a scene wholly covered until it goes: it is neither drawn nor hit, so its pictures are let go of.
    bool shown = true;

private:
    friend class Scenes;

    std::string _name;
    std::unique_ptr<Object> _root;
    bool _unloading = false;
};

/// `Single` replaces every loaded scene; `Additive` is laid over them.
enum class LoadMode { Single, Additive };

/// A load that takes a few frames.
struct SceneLoad {
    /// Where `progress` stays while activation is held.
    static constexpr float kReady = 0.9f;

    float progress = 0;
    bool allowActivation = true;
    /// Set after activation, or after a load error, when `scene` stays empty.
    bool done = false;
    Ref<Scene> scene;
};

/// The loaded scenes and the objects that outlive them. A scene becomes the active one when it is activated.
class Scenes {
public:
    Scenes();
    ~Scenes();

    /// Builds the scene in the next frame and activates it in a later one, as soon as that is allowed.
    std::shared_ptr<SceneLoad> load(std::string name, LoadMode mode = LoadMode::Single);
    /// Builds and activates within this call; throws `LayoutError`. Replaced scenes go at the end of the frame.
    Ref<Scene> loadNow(const std::string& name, LoadMode mode = LoadMode::Single);
    /// At the end of the frame.
    void unload(Ref<Scene> scene);

    /// Where new root objects go. With no scene loaded, this is the nameless scene of the surviving objects.
    Scene& active() const;
    void setActive(Ref<Scene> scene) { _active = scene; }
    /// The newest loaded scene of this name.
    Ref<Scene> find(std::string_view name) const;
    Scene& surviving() const { return *_scenes.front(); }
    /// The surviving objects' scene, then the others from oldest to newest.
    const std::vector<std::unique_ptr<Scene>>& all() const { return _scenes; }

    // Searches over the active objects of every scene, in tree order.

    Ref<Object> findByName(std::string_view name) const;
    Ref<Object> findByTag(std::string_view tag) const;
    std::vector<Ref<Object>> findAllByTag(std::string_view tag) const;
    template <class T>
    Ref<T> findFirst(Search search = Search::ActiveOnly) const {
        for (const auto& scene : _scenes) {
            if (const Ref<T> found = scene->root().inChildren<T>(search)) return found;
        }
        return {};
    }
    template <class T>
    std::vector<Ref<T>> findAll(Search search = Search::ActiveOnly) const {
        std::vector<Ref<T>> result;
        for (const auto& scene : _scenes) {
            for (const Ref<T>& found : scene->root().allInChildren<T>(search)) result.push_back(found);
        }
        return result;
    }

private:
    friend class Component;
    friend class Engine;
    friend class Object;

    struct PendingLoad {
        std::string name;
        LoadMode mode;
        std::shared_ptr<SceneLoad> state;
        std::unique_ptr<Scene> built;
    };

    static std::unique_ptr<Scene> build(const std::string& name);
    Ref<Scene> activate(std::unique_ptr<Scene> scene);
    void unloadAll();
    void advanceLoads();
    void advance(PendingLoad& load);
    void destroyDoomed();
    void destroyEverything();
    std::vector<Ref<Object>> activeObjectsWith(std::string Object::*property, std::string_view value) const;

    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<PendingLoad> _loads;
    Ref<Scene> _active;
    std::vector<Ref<Object>> _doomedObjects;
    std::vector<Ref<Component>> _doomedComponents;
};

/// The running engine's scenes.
Scenes& scenes();

}  // namespace tw
