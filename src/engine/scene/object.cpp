/*
 * Keeps the tree of objects: ownership, activity, lookup, messages and placement. A parent owns
 * its children and components, and `adopt` and `detach` only move that ownership, so their callers
 * must bring activity up to date afterwards. Activity flows down from the parent and is cached in
 * each object, while placement is worked out afresh up the chain of parents on each request.
 * Destruction is queued first, and `retire` later gives the last calls.
 */
#include "engine/scene/object.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/layout/layouts.h"
#include "engine/scene/component.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type_info.h"

namespace tw {

Object::Object(std::string name) : name(std::move(name)) {}

Object::~Object() {
    expire();
}

Ref<Object> Object::create(std::string name, Ref<Object> parent) {
    // `wasSet` tells a parent that was never given, which means the active scene's root, from one
    // that was given and has since died.
    Object& created =
        (parent.wasSet() ? *parent : scenes().active().root()).adopt(std::unique_ptr<Object>(new Object(name)));
    created.refreshActivity();
    return created;
}

void Object::destroy() {
    // The exchange queues an object once, however often it is destroyed. Until the queue is
    // handled it stays in the tree, and `isDoomed` answers true for everything below it.
    if (!std::exchange(_doomed, true)) scenes()._doomedObjects.emplace_back(this);
}

void Object::destroyChildren() {
    for (const auto& child : _children) child->destroy();
}

bool Object::isDoomed() const {
    return _doomed || (_parent && _parent->isDoomed());
}

void Object::surviveSceneChanges() {
    Object& surviving = scenes().surviving().root();
    if (_parent != &surviving) setParent(surviving);
}

std::string Object::path() const {
    // `parent()` leaves out the scene's root, so a path starts at the top-level object, as in
    // "Panel/Title".
    return parent() ? _parent->path() + "/" + name : name;
}

void Object::setActive(bool active) {
    if (std::exchange(_activeSelf, active) != active) refreshActivity();
}

void Object::refreshActivity() {
    // All flags change before any component hears of it, so that a wake sees the whole subtree as it will be.
    std::vector<Ref<Component>> affected;
    propagateActivity(affected);
    if (!_activeInHierarchy) {
        // All sequences in the subtree stop before the first `onDisable` runs.
        for (const Ref<Component>& component : affected) component->stopSequences();
    }
    for (const Ref<Component>& component : affected) component->syncLifeCycle();
}

void Object::propagateActivity(std::vector<Ref<Component>>& affected) {
    const bool active = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    // An unchanged object ends the descent, as its children's state depends only on its own and
    // their flags. Activating a child of an inactive parent therefore affects nothing yet.
    if (std::exchange(_activeInHierarchy, active) == active) return;
    for (const auto& component : _components) affected.emplace_back(component.get());
    for (const auto& child : _children) child->propagateActivity(affected);
}

void Object::retire() {
    // Set before the last calls, so that `syncLifeCycle` wakes nothing in this subtree any more.
    _doomed = true;
    // A last call may put something new below this object.
    for (bool found = true; found;) {
        found = false;
        // Passes repeat until one meets no component that was still unretired. Retiring the others
        // again does nothing.
        for (const Ref<Component>& component : allInChildren<Component>()) {
            found = found || !component->_retired;
            component->retire();
        }
    }
}

bool Object::timeHeld() const {
    for (const Object* object = this; object; object = object->_parent) {
        if (object->_holdsTime) return true;
    }
    return false;
}

Ref<Object> Object::parent() const {
    // An object without a parent is a root; the objects directly below it report no parent.
    return _parent && _parent->_parent ? _parent : nullptr;
}

Ref<Scene> Object::scene() const {
    return _parent ? _parent->scene() : Ref<Scene>(_scene);
}

void Object::setParent(Ref<Object> parent, Keep keep) {
    Object& target = parent.wasSet() ? *parent : scene()->root();
    // Tested before anything moves, as a cycle would leave the subtree owning itself. The object
    // itself counts as within.
    if (target.isWithin(*this)) throw std::logic_error(fmt::format("\"{}\" cannot be put inside itself", path()));
    // Placement and size are read before the move, because both depend on the old parent.
    const Affine placement = toCanvas();
    const Vec2 oldSize = size();
    target.adopt(detach());
    // Under a collapsed parent there is no placement to keep, and a scale of 0 would be lost for good.
    if (keep == Keep::WorldPlacement && placement.determinant() != 0 && target.toCanvas().determinant() != 0) {
        // The x axis has the length of the horizontal scale without its sign, which is taken from
        // the old scale; the determinant is the product of both scales. With no turn and a scale
        // of (-2, 3), the axis is (-2, 0) and the determinant -6, so the width is -2 and the
        // height -6 / -2 = 3. Dividing the axis by the width gives (1, 0), an angle of 0 rather
        // than 180.
        const Affine local = target.toCanvas().inverse() * placement;
        const float width = std::copysign(local.xAxis.length(), scale.x);
        scale = {width, local.determinant() / width};
        rotation = std::atan2(local.xAxis.y / width, local.xAxis.x / width) / kRadiansPerDegree;
        // Recomputes `sizeDelta` against the new parent's rectangle, so stretched anchors do not
        // change the size.
        setSize(oldSize);
        setLocalPosition(local.origin);
    }
    refreshActivity();
}

bool Object::isWithin(const Object& ancestorOrSelf) const {
    return this == &ancestorOrSelf || (_parent && _parent->isWithin(ancestorOrSelf));
}

Ref<Object> Object::child(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range(fmt::format("\"{}\" has no child {}", path(), index));
    return _children[index].get();
}

std::vector<Ref<Object>> Object::children() const {
    std::vector<Ref<Object>> result;
    result.reserve(_children.size());
    for (const auto& child : _children) result.emplace_back(child.get());
    return result;
}

Ref<Object> Object::find(std::string_view path) const {
    // Each level matches the text before the first slash and hands on the rest. Names may repeat:
    // if the first "Panel" has no "Title", the search for "Panel/Title" goes on to the next
    // "Panel".
    const std::size_t slash = path.find('/');
    for (const auto& child : _children) {
        if (child->name != path.substr(0, slash)) continue;
        if (slash == path.npos) return child.get();
        if (const Ref<Object> found = child->find(path.substr(slash + 1))) return found;
    }
    return {};
}

int Object::siblingIndex() const {
    // Needs a parent, so neither this nor `setSiblingIndex` may be called on a root.
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) - siblings.begin());
}

void Object::setSiblingIndex(int index) {
    auto& siblings = _parent->_children;
    const auto from = siblings.begin() + siblingIndex();
    const auto to = siblings.begin() + std::clamp(index, 0, _parent->childCount() - 1);
    // Rotating shifts the siblings in between by one and keeps their order. In A B C D, moving A
    // to 2 gives B C A D, and moving D to 1 gives A D B C.
    if (from < to) {
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
}

Object& Object::adopt(std::unique_ptr<Object> child) {
    child->_parent = this;
    return *_children.emplace_back(std::move(child));
}

Component& Object::adopt(std::unique_ptr<Component> component) {
    component->_object = this;
    return *_components.emplace_back(std::move(component));
}

Component& Object::add(std::unique_ptr<Component> component) {
    Component& attached = adopt(std::move(component));
    // Comes before the sync, which may wake and enable the component at once.
    applyOverrides(attached);
    attached.syncLifeCycle();
    return attached;
}

std::unique_ptr<Object> Object::detach() {
    const auto place = _parent->_children.begin() + siblingIndex();
    // The pointer is moved out first, since erasing a filled entry would destroy the object.
    std::unique_ptr<Object> self = std::move(*place);
    _parent->_children.erase(place);
    _parent = nullptr;
    return self;
}

/// Stops, and answers true, as soon as the visitor does.
template <class Visitor>
bool Object::visitComponents(Reach reach, Search search, const Visitor& visitor) const {
    // With `ActiveOnly`, an inactive object hides everything beyond it in the direction of the
    // search.
    if (search == Search::ActiveOnly && !_activeInHierarchy) return false;
    for (const auto& component : _components) {
        if (visitor(*component)) return true;
    }
    if (reach == Reach::Parents) return _parent && _parent->visitComponents(reach, search, visitor);
    return reach == Reach::Children &&
           std::ranges::any_of(_children, [&](auto& child) { return child->visitComponents(reach, search, visitor); });
}

Component* Object::findComponent(Matcher matcher, Reach reach, Search search) const {
    Component* found = nullptr;
    visitComponents(reach, search, [&](Component& component) {
        // The visit goes depth first and an object's own components come before those further on,
        // so the first match is also the one found.
        if (matcher(component)) found = &component;
        return found != nullptr;
    });
    return found;
}

std::vector<Component*> Object::findComponents(Matcher matcher, Reach reach, Search search) const {
    std::vector<Component*> found;
    visitComponents(reach, search, [&](Component& component) {
        if (matcher(component)) found.push_back(&component);
        return false;
    });
    return found;
}

void Object::send(std::string_view operation, const std::any& argument) {
    deliver(Reach::Self, operation, argument);
}

void Object::sendDown(std::string_view operation, const std::any& argument) {
    deliver(Reach::Children, operation, argument);
}

void Object::sendUp(std::string_view operation, const std::any& argument) {
    deliver(Reach::Parents, operation, argument);
}

void Object::deliver(Reach reach, std::string_view operation, const std::any& argument) {
    // Messages going down skip inactive branches; those to the object itself or upwards reach
    // inactive ones too.
    const Search search = reach == Reach::Children ? Search::ActiveOnly : Search::All;
    // The receivers are collected before any is called, so an operation that adds components or
    // moves objects does not disturb the walk.
    for (Component* component : findComponents(&matches<Component>, reach, search)) {
        if (const TypeInfo::Operation* found = findOperation(*component, operation)) {
            guarded(found->name, component, [&] { found->call(*component, argument); });
        }
    }
}

Rect Object::parentRect() const {
    return _parent ? _parent->rect() : Rect{};
}

Vec2 Object::anchorPoint(const Rect& parentRect) const {
    // The pivot picks the point between the anchors: from 0.2 to 0.6 with a pivot of 0.5 it is 0.4
    // of the parent's extent.
    return parentRect.at(anchorMin + (anchorMax - anchorMin) * pivot);
}

Vec2 Object::size() const {
    // Under a parent 200 wide, anchors from 0.25 to 0.75 and a `sizeDelta` of -10 give 200 * 0.5 -
    // 10 = 90. Equal anchors make the parent's share 0, so its rectangle is not worked out.
    return anchorMin == anchorMax ? sizeDelta : parentRect().size() * (anchorMax - anchorMin) + sizeDelta;
}

void Object::setSize(Vec2 size) {
    sizeDelta = size - parentRect().size() * (anchorMax - anchorMin);
}

Vec2 Object::localPosition() const {
    return anchorPoint(parentRect()) + anchoredPosition;
}

void Object::setLocalPosition(Vec2 position) {
    anchoredPosition = position - anchorPoint(parentRect());
}

void Object::setCanvasPosition(Vec2 position) {
    setLocalPosition(_parent ? _parent->toCanvas().inverse().apply(position) : position);
}

Affine Object::toCanvas() const {
    // The parent's transform is on the left, so a point is first taken into the parent's space and
    // then on to the canvas. A root is placed in an empty rectangle, as in `parentRect`.
    return _parent ? _parent->toCanvas() * toParent(_parent->rect()) : toParent({});
}

Rect Object::rectWithin(const Rect& parentRect) const {
    return rectOfSize(parentRect.size() * (anchorMax - anchorMin) + sizeDelta);
}

Affine Object::toParent(const Rect& parentRect) const {
    return Affine::of(anchorPoint(parentRect) + anchoredPosition, rotation, scale);
}

}  // namespace tw
