#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/scene/live_count.h"
#include "engine/scene/ref.h"

namespace tw {

class Component;
class Scene;

/// Which objects a search looks at.
enum class Search { All, ActiveOnly };

/// A named node of a scene: a rectangle placed within its parent's, with components and children.
///
/// The scene owns its objects; everything else holds a `Ref`. Lookups work on inactive objects too.
class Object final : public Tracked {
public:
    ~Object();

    /// A new, active object: the last child of `parent`, or without one a root of the active scene. A parent that is
    /// gone throws.
    static Ref<Object> create(std::string name, Ref<Object> parent = {});
    /// Destroys this object and its children at the end of the frame. Until then handles to them still hold.
    void destroy();
    void destroyChildren();
    /// Whether this object or a parent will be destroyed at the end of the frame.
    bool isDoomed() const;
    /// Makes this a root object that no scene change removes.
    void surviveSceneChanges();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    /// The names from the root down, joined by "/".
    std::string path() const;

    // Activity

    /// Wake and enable run inside this call. Deactivating stops the sequences of everything below.
    void setActive(bool active);
    bool activeSelf() const { return _activeSelf; }
    /// Whether this object and all its parents are active.
    bool activeInHierarchy() const { return _activeInHierarchy; }

    // Time

    /// Holds this object's time, and that of all below it: their rigs, animations, particles, tweens and timed
    /// sequences stand where they are, drawn as they were, until it is let go; then they go on from there, as though
    /// no time had passed. A paused fight holds its field so, while the panels over it go on.
    void holdTime(bool held) { _holdsTime = held; }
    /// Whether this object or a parent holds its time.
    bool timeHeld() const;

    // The tree

    /// Empty for a root object.
    Ref<Object> parent() const;
    Ref<Scene> scene() const;
    enum class Keep { LocalPlacement, WorldPlacement };
    /// Makes this the last child of `parent`, or with none a root of its scene. A parent that is gone throws.
    void setParent(Ref<Object> parent, Keep keep = Keep::LocalPlacement);
    bool isWithin(const Object& ancestorOrSelf) const;
    int childCount() const { return static_cast<int>(_children.size()); }
    /// Throws when there is no such child.
    Ref<Object> child(int index) const;
    /// A copy of the list, safe to walk while the tree changes.
    std::vector<Ref<Object>> children() const;
    /// The child of this name, or the descendant at a path such as "StatusPanel/Hp"; empty when there is none.
    Ref<Object> find(std::string_view path) const;
    int siblingIndex() const;
    /// Later siblings are drawn on top. The index is clamped.
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(_parent->childCount()); }

    // Components. A search matches derived types, includes this object, and goes depth first in child order.

    /// On an active object the component wakes inside this call.
    template <class T>
    Ref<T> add() {
        return static_cast<T&>(add(std::make_unique<T>()));
    }
    Component& add(std::unique_ptr<Component> component);
    template <class T>
    Ref<T> get() const {
        return static_cast<T*>(findComponent(&matches<T>, Reach::Self, Search::All));
    }
    template <class T>
    Ref<T> getOrAdd() {
        const Ref<T> found = get<T>();
        return found ? found : add<T>();
    }
    template <class T>
    std::vector<Ref<T>> getAll() const {
        return handles<T>(findComponents(&matches<T>, Reach::Self, Search::All));
    }
    template <class T>
    Ref<T> inParents() const {
        return static_cast<T*>(findComponent(&matches<T>, Reach::Parents, Search::All));
    }
    template <class T>
    Ref<T> inChildren(Search search = Search::All) const {
        return static_cast<T*>(findComponent(&matches<T>, Reach::Children, search));
    }
    template <class T>
    std::vector<Ref<T>> allInChildren(Search search = Search::All) const {
        return handles<T>(findComponents(&matches<T>, Reach::Children, search));
    }

    // Messages call a declared operation by name on every component that has it. No receiver is no error.

    void send(std::string_view operation, const std::any& argument = {});
    /// To this object and its active descendants.
    void sendDown(std::string_view operation, const std::any& argument = {});
    /// To this object and its parents.
    void sendUp(std::string_view operation, const std::any& argument = {});

    // Placement, in canvas units with y up. A root object's parent rectangle is the canvas.

    /// Fractions of the parent's rectangle. Where the two differ, the object stretches with its parent.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// The point of this rectangle, in fractions of it, that is positioned, turned about and scaled about.
    Vec2 pivot{0.5f, 0.5f};
    /// The pivot's offset from the anchor.
    Vec2 anchoredPosition;
    /// The size, beyond what stretching gives.
    Vec2 sizeDelta;
    Vec2 scale{1, 1};
    /// Degrees, anticlockwise.
    float rotation = 0;

    Vec2 size() const;
    void setSize(Vec2 size);
    void setScale(float uniform) { scale = {uniform, uniform}; }
    /// The rectangle in the object's own space, whose origin is the pivot.
    Rect rect() const { return rectOfSize(size()); }
    /// The pivot's offset from the parent's pivot.
    Vec2 localPosition() const;
    void setLocalPosition(Vec2 position);
    /// The pivot on the canvas.
    Vec2 canvasPosition() const { return toCanvas().origin; }
    void setCanvasPosition(Vec2 position);
    /// The same in world units.
    Vec2 worldPosition() const { return canvasPosition() / kCanvasUnitsPerWorldUnit; }
    void setWorldPosition(Vec2 position) { setCanvasPosition(position * kCanvasUnitsPerWorldUnit); }
    /// From the object's own space to the canvas.
    Affine toCanvas() const;
    Rect canvasBounds() const { return toCanvas().bounds(rect()); }

    // For the engine's own walks down the tree, which know the parent's rectangle and change nothing on the way.

    Rect rectWithin(const Rect& parentRect) const;
    Affine toParent(const Rect& parentRect) const;
    const std::vector<std::unique_ptr<Object>>& ownedChildren() const { return _children; }
    const std::vector<std::unique_ptr<Component>>& ownedComponents() const { return _components; }

    using Matcher = bool (*)(const Component&);
    template <class T>
    static bool matches(const Component& component) {
        const Component* candidate = &component;
        return dynamic_cast<const T*>(candidate) != nullptr;
    }
    enum class Reach { Self, Parents, Children };
    Component* findComponent(Matcher matcher, Reach reach, Search search) const;

private:
    friend class Component;
    friend class LayoutBuilder;
    friend class Scene;
    friend class Scenes;

    explicit Object(std::string name);

    template <class T>
    static std::vector<Ref<T>> handles(const std::vector<Component*>& components) {
        std::vector<Ref<T>> result;
        result.reserve(components.size());
        for (Component* component : components) result.emplace_back(static_cast<T*>(component));
        return result;
    }
    std::vector<Component*> findComponents(Matcher matcher, Reach reach, Search search) const;
    template <class Visitor>
    bool visitComponents(Reach reach, Search search, const Visitor& visitor) const;
    void deliver(Reach reach, std::string_view operation, const std::any& argument);

    /// Takes ownership without waking anything.
    Object& adopt(std::unique_ptr<Object> child);
    Component& adopt(std::unique_ptr<Component> component);
    std::unique_ptr<Object> detach();
    /// Brings the subtree's activity in line with the flags, then tells its components.
    void refreshActivity();
    void propagateActivity(std::vector<Ref<Component>>& affected);
    /// Disables the subtree and gives each component its last call.
    void retire();

    Rect rectOfSize(Vec2 size) const { return {-size * pivot, size - size * pivot}; }
    Rect parentRect() const;
    Vec2 anchorPoint(const Rect& parentRect) const;

    /// Null only for the container of a scene's roots, which is the only object with `_scene`.
    Object* _parent = nullptr;
    LiveCount<Object> _liveCount;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<Object>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _doomed = false;
    bool _holdsTime = false;
};

}  // namespace tw
