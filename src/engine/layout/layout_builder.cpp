/*
 * Turns a tree of layout nodes into objects with components, in two passes. create makes the
 * objects depth first and notes each in an entry; wire then fills the components' fields, since a
 * field may name an object that comes later in the layout. A value carries the builder and the
 * owning object, which lets resolve look up paths from where the value stands. bind uses the same
 * search to turn the text of an event into listeners. Entries are numbered in the order of
 * creation, and the lookups rely on that order.
 */
#include "engine/layout/layout_builder.h"

#include <fmt/format.h>

#include <numeric>

#include "engine/scene/type_info.h"
#include "engine/strings.h"
#include "platform/launch_options.h"
#include "platform/services.h"

namespace tw {
namespace {

/// Anchors as fractions of the parent: the lower left and the upper right.
constexpr std::pair<std::string_view, Rect> kAnchors[] = {
    {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}}, {"top", {{0.5f, 1}, {0.5f, 1}}},
    {"bottom", {{0.5f, 0}, {0.5f, 0}}},       {"left", {{0, 0.5f}, {0, 0.5f}}},
    {"right", {{1, 0.5f}, {1, 0.5f}}},        {"top-left", {{0, 1}, {0, 1}}},
    {"top-right", {{1, 1}, {1, 1}}},          {"bottom-left", {{0, 0}, {0, 0}}},
    {"bottom-right", {{1, 0}, {1, 0}}},       {"fill", {{0, 0}, {1, 1}}},
    {"fill-x", {{0, 0.5f}, {1, 0.5f}}},       {"fill-y", {{0.5f, 0}, {0.5f, 1}}},
    {"fill-top", {{0, 1}, {1, 1}}},           {"fill-bottom", {{0, 0}, {1, 0}}},
    {"fill-left", {{0, 0}, {0, 1}}},          {"fill-right", {{1, 0}, {1, 1}}},
};

// Takes a name from the table, four numbers for both corners, or else a single point that serves
// as both. The numbers 0.5 and 1 thus mean the same as "top".
Rect readAnchor(const LayoutValue& value) {
    for (const auto& [name, anchor] : kAnchors) {
        if (name == value.text()) return anchor;
    }
    Rect anchor;
    if (value.numbers().size() == 4) {
        readField(value, anchor);
    } else {
        readField(value, anchor.min);
        anchor.max = anchor.min;
    }
    return anchor;
}

// The numbers go left, top, right, bottom; two numbers are the sides and then top and bottom, and
// one is used all round. With 10, 20, 30, 40 and the pivot in the middle, lower is (10, 40) and
// upper is (30, 20), so sizeDelta is (-40, -60) and anchoredPosition is (-10, 10).
void stretchWithInset(const LayoutValue& value, Object& object) {
    const std::vector<float> n = value.numbers();
    if (n.size() != 1 && n.size() != 2 && n.size() != 4) value.fail("needs 1, 2 or 4 numbers");
    const auto side = [&](std::size_t index) { return n[index % n.size()]; };
    const Vec2 lower{side(0), side(3)};
    const Vec2 upper{side(2), side(1)};
    object.anchorMin = {0, 0};
    object.anchorMax = {1, 1};
    object.sizeDelta = -(lower + upper);
    object.anchoredPosition = lower + object.sizeDelta * object.pivot;
}

using ObjectSetter = void (*)(const LayoutValue&, Object&);

/// In the order in which they are applied: "inset" needs the pivot. "active" is the builder's own.
constexpr std::pair<std::string_view, ObjectSetter> kObjectAttributes[] = {
    {"name", [](const LayoutValue& value, Object& object) { object.name = value.text(); }},
    {"tag", [](const LayoutValue& value, Object& object) { object.tag = value.text(); }},
    {"layer", [](const LayoutValue& value, Object& object) { readField(value, object.layer); }},
    {"anchor",
     [](const LayoutValue& value, Object& object) {
         const Rect anchor = readAnchor(value);
         object.anchorMin = anchor.min;
         object.anchorMax = anchor.max;
     }},
    {"pivot", [](const LayoutValue& value, Object& object) { object.pivot = readAnchor(value).centre(); }},
    {"inset", stretchWithInset},
    {"pos", [](const LayoutValue& value, Object& object) { readField(value, object.anchoredPosition); }},
    {"size", [](const LayoutValue& value, Object& object) { readField(value, object.sizeDelta); }},
    {"scale", [](const LayoutValue& value, Object& object) { readField(value, object.scale); }},
    {"rotation", [](const LayoutValue& value, Object& object) { readField(value, object.rotation); }},
};

// A flag that is not given counts as true, so objects are active and components enabled unless the
// layout says otherwise.
bool readFlag(const LayoutNode& node, std::string_view name) {
    bool flag = true;
    if (const LayoutAttribute* given = node.attribute(name)) {
        readField(LayoutBuilder::plainValue(given->value, name, given->place), flag);
    }
    return flag;
}

bool endsWithPath(const Object& object, std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == path.npos) return path == "*" || object.name == path;
    return endsWithPath(object, path.substr(slash + 1)) && object.parent() &&
           endsWithPath(*object.parent(), path.substr(0, slash));
}

bool fits(const Object& object, LayoutValue::Wanted wanted) {
    return !wanted.matcher || object.findComponent(wanted.matcher, Object::Reach::Self, Search::All);
}

std::string describe(std::string_view path, LayoutValue::Wanted wanted) {
    return wanted.type ? fmt::format("\"{}\" with a {}", path, readableName(*wanted.type))
                       : fmt::format("\"{}\"", path);
}

/// "target:Type.operation(argument)"; all but the operation may be left out.
struct Call {
    std::string_view target;
    std::string_view type;
    std::string_view operation;
    std::optional<std::string_view> argument;

    // "menu:Panel.open(3)" splits into the target "menu", the type "Panel", the operation "open"
    // and the argument "3". The parts are views into the text, so the text must outlive the call.
    explicit Call(std::string_view text) {
        if (text.ends_with(')')) {
            // An object's name may hold brackets too, so the argument's are the first after the colon.
            const std::size_t open = text.find('(', text.find(':') == text.npos ? 0 : text.find(':'));
            // "open()" yields an empty argument, which is not the same as none: an operation that
            // needs a value then reads the empty text instead of taking what the event raises.
            if (open != text.npos) argument = text.substr(open + 1, text.size() - open - 2);
            text = text.substr(0, open);
        }
        if (const std::size_t colon = text.find(':'); colon != text.npos) {
            target = text.substr(0, colon);
            text.remove_prefix(colon + 1);
        }
        const std::size_t dot = text.find('.');
        if (dot != text.npos) type = text.substr(0, dot);
        // Without a dot, npos + 1 wraps round to 0 and the whole text is the operation.
        operation = text.substr(dot + 1);
    }

    Component* receiverOn(const Object& object) const {
        for (const auto& component : object.ownedComponents()) {
            if (findOperation(*component, operation) && (type.empty() || TypeInfo::of(typeid(*component))->isA(type))) {
                return component.get();
            }
        }
        return nullptr;
    }
};

}  // namespace

bool LayoutBuilder::isObjectAttribute(std::string_view name) {
    return name == "active" || std::ranges::any_of(kObjectAttributes, [&](auto& entry) { return entry.first == name; });
}

// The value has no builder or owner yet. Callers whose fields may refer to objects set both before
// the read.
LayoutValue LayoutBuilder::plainValue(std::string text, std::string_view field, LayoutPlace place) {
    LayoutValue value;
    value._text = std::move(text);
    value._field = field;
    value._place = place;
    return value;
}

void LayoutBuilder::buildScene(const LayoutNode& root, Object& container) {
    LayoutBuilder builder;
    builder.create(root, container, -1);
    // Comes after create, which would overwrite it with the root's own "active" flag, and before
    // wire, so onLoaded runs while the container is switched off.
    container._activeSelf = false;
    builder.wire();
}

Ref<Object> LayoutBuilder::buildTemplate(const LayoutNode& root, Object& parent) {
    Object& object = parent.adopt(std::unique_ptr<Object>(new Object("")));
    try {
        LayoutBuilder builder;
        builder.create(root, object, -1);
        builder.wire();
    } catch (...) {
        // A failed build does not stay under the parent, and the caller still gets the error.
        object.detach();
        throw;
    }
    // Held back until all fields are set and every onLoaded has run.
    object.refreshActivity();
    return object;
}

void LayoutBuilder::create(const LayoutNode& node, Object& object, int parent) {
    const int index = static_cast<int>(_entries.size());
    // An index stands for the entry from here on, because the calls for the children grow the
    // vector and may move its entries.
    _entries.push_back({&object, &node, parent, 0, parent < 0 ? 0 : _entries[parent].depth + 1});
    _indexOf[&object] = index;
    // Indices are added in rising order, which the binary search in resolve depends on.
    _byName[node.value("name")].push_back(index);

    // Goes through the table rather than the node's attributes, so the order in which the layout
    // lists them does not matter.
    for (const auto& [name, set] : kObjectAttributes) {
        if (const LayoutAttribute* given = node.attribute(name))
            set(plainValue(given->value, name, given->place), object);
    }
    object._activeSelf = readFlag(node, "active");
    for (const LayoutNode& component : node.components) {
        // Components are adopted in the node's order, and wire pairs them with their nodes by
        // position. The object must therefore have none of its own before this loop.
        object.adopt(component.type->make())._enabled = readFlag(component, "enabled");
    }
    for (const LayoutNode& child : node.children)
        create(child, object.adopt(std::unique_ptr<Object>(new Object(""))), index);
    // An object and all below it fill the indices from its own up to, but not including, end. If A
    // is 1, its child B is 2 and A's sibling C is 3, then A's end is 3.
    _entries[index].end = static_cast<int>(_entries.size());
}

void LayoutBuilder::wire() {
    const auto forEachComponent = [this](auto action) {
        for (const Entry& entry : _entries) {
            // Counts the node's components, not the object's, so one that onLoaded adds at the end
            // is not visited.
            for (std::size_t i = 0; i < entry.node->components.size(); ++i) {
                const LayoutNode& node = entry.node->components[i];
                try {
                    action(*entry.object->_components[i], node);
                } catch (const LayoutError&) {
                    // A layout error goes on unchanged; other exceptions are given the place and
                    // tag of the component.
                    throw;
                } catch (const std::exception& error) {
                    node.place.fail(fmt::format("<{}>: {}", node.tag, error.what()));
                }
            }
        }
    };
    forEachComponent([this](Component& component, const LayoutNode& node) { wire(component, node); });
    // A second round over the whole tree, so that an onLoaded finds the fields of every other
    // component already filled.
    forEachComponent([](Component& component, const LayoutNode&) { component.onLoaded(); });
}

void LayoutBuilder::wire(Component& component, const LayoutNode& node) {
    readFields(*node.type, &component, node, &component.object());
    // Overrides are read after the layout's own values and so replace them.
    for (const std::string& text : service<LaunchOptions>().overrides) applyOverride(text, component, this);
}

// Takes a text such as "Mover.speed=3" and sets the field if the component is a Mover or derives
// from one. Components of other types are passed over without an error, since each text is offered
// to every component.
void LayoutBuilder::applyOverride(const std::string& text, Component& component, LayoutBuilder* builder) {
    const std::size_t dot = text.find('.');
    const std::size_t equals = text.find('=');
    const TypeInfo* type = TypeInfo::of(typeid(component));
    if (!type || !type->isA(std::string_view(text).substr(0, dot))) return;

    const std::string option = "--set " + text;
    // The place points to this local string, which has to last until the read is done.
    const LayoutPlace place{&option};
    const TypeInfo::Field* field = type->findField(text.substr(dot + 1, equals - dot - 1));
    if (!field || equals == text.npos) place.fail(fmt::format("{} has no such field", type->name));
    LayoutValue value = plainValue(text.substr(equals + 1), field->name, place);
    value._builder = builder;
    value._owner = component._object;
    field->read(&component, value);
}

void LayoutBuilder::readFields(const TypeInfo& type, void* target, const LayoutNode& node, Object* owner) {
    const auto requireField = [&](const std::string& name, LayoutPlace place) {
        if (!type.findField(name)) place.fail(fmt::format("{} has no field \"{}\"", type.name, name));
    };
    for (const LayoutAttribute& attribute : node.attributes) {
        // On a component "enabled" is no field: create has already used it. On a node without a
        // type it is checked like any other name.
        if (!node.type || attribute.name != "enabled") requireField(attribute.name, attribute.place);
    }
    for (const LayoutNode& element : node.children) requireField(element.tag, element.place);

    // Follows the order of the type's fields. Names were all checked above, so an unknown one
    // fails before anything is written to the target.
    for (const TypeInfo::Field& field : type.fields) {
        LayoutValue value = plainValue("", field.name, node.place);
        value._builder = this;
        value._owner = owner;
        for (const LayoutNode& element : node.children) {
            if (element.tag == field.name) value._elements.push_back(&element);
        }
        if (const LayoutAttribute* attribute = node.attribute(field.name)) {
            value._text = attribute->value;
            value._place = attribute->place;
        } else if (value._elements.empty()) {
            // A field that is neither given nor wired keeps the value it has.
            if (field.wiring == TypeInfo::Field::Wiring::None) continue;
            // The field's name becomes the path: a single handle named "title" looks for an object
            // "title", and a list named "slots" for the children of "slots".
            value._text = std::string(field.name) + (field.wiring == TypeInfo::Field::Wiring::HandleList ? "/*" : "");
            value._implied = true;
            value._optional = !field.required;
        }
        field.read(target, value);
    }
}

// Lists the entries that match a path and type anywhere in the tree, in rising order, and keeps
// the list for the next question. That works because create has made every object and component
// before wire asks. An empty answer is kept as well.
const std::vector<int>& LayoutBuilder::candidates(std::string_view path, LayoutValue::Wanted wanted) {
    const auto [kept, isNew] = _candidates.try_emplace({std::string(path), wanted.type});
    std::vector<int>& indices = kept->second;
    if (!isNew) return indices;

    // The last step alone picks the first selection, by name or all for "*"; the full path and the
    // type then thin it out.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    if (name == "*") {
        indices.resize(_entries.size());
        std::iota(indices.begin(), indices.end(), 0);
    } else if (const auto named = _byName.find(name); named != _byName.end()) {
        indices = named->second;
    }
    std::erase_if(indices, [&](int index) {
        return !endsWithPath(*_entries[index].object, path) || !fits(*_entries[index].object, wanted);
    });
    return indices;
}

// Walks from the owner: "." stays, ".." goes to the parent, and other steps look for an object of
// that name. Once a step finds nothing, the result stays null.
Object* LayoutBuilder::resolveRelative(const LayoutValue& value, std::string_view path) const {
    Ref<Object> object = value._owner;
    for (const std::string& step : split(path, '/')) {
        if (object && step != ".") object = step == ".." ? object->parent() : object->find(step);
    }
    // Only objects made by this builder count, so a ".." that climbs past the root finds nothing.
    return _indexOf.contains(object.get()) ? object.get() : nullptr;
}

Object* LayoutBuilder::resolve(const LayoutValue& value, std::string_view path, LayoutValue::Wanted wanted) {
    if (path.starts_with('.')) {
        Object* object = resolveRelative(value, path);
        if (!object || !fits(*object, wanted)) value.fail("there is no " + describe(path, wanted));
        return object;
    }

    // The nearest match wins: below the owner, else below its parent, and so on; within those, the shallowest.
    const std::vector<int>& all = candidates(path, wanted);
    // Suppose the owner is entry 5 with end 6, its parent is entry 2 with end 9, and the matches
    // are 1 and 7. The owner's range holds none, the parent's holds 7, and 1 is never considered.
    // An implied value stops after the owner's own range.
    for (int scope = _indexOf.at(value._owner); scope >= 0; scope = value._implied ? -1 : _entries[scope].parent) {
        const auto first = std::ranges::lower_bound(all, scope);
        const auto last = std::ranges::lower_bound(all, _entries[scope].end);
        if (first == last) continue;
        const auto depthOf = [this](int index) { return _entries[index].depth; };
        const auto best = std::ranges::min_element(first, last, {}, depthOf);
        // min_element returns the first of equals, so a twin can only come after it. Two matches
        // at the same depth are an error even for an optional field.
        if (const auto twin = std::ranges::find(best + 1, last, depthOf(*best), depthOf); twin != last) {
            value.fail(fmt::format("{} could be \"{}\" or \"{}\"", describe(path, wanted),
                                   _entries[*best].object->path(), _entries[*twin].object->path()));
        }
        return _entries[*best].object;
    }
    if (value._optional) return nullptr;
    value.fail((value._implied ? "is not wired, and below there is no " : "there is no ") + describe(path, wanted));
}

void LayoutBuilder::bind(const LayoutValue& value, EventBase& event, const std::type_info& valueType) {
    // A later value for the same event, such as an override, replaces the listeners instead of
    // adding to them.
    event.clear();
    for (const std::string& call : splitList(value.text(), ';')) bindCall(value, call, event, valueType);
}

// Finds the receiver of one call and adds a listener for it. A named target is searched by path;
// without one, the owner and then its parents are tried, and after them the nearest component of
// the named type. Path, operation and argument are all checked here, so a mistake shows while the
// layout is built and not when the event is raised.
void LayoutBuilder::bindCall(const LayoutValue& value, std::string_view text, EventBase& event,
                             const std::type_info& valueType) {
    const Call call(text);
    Object* target = call.target.empty() ? nullptr : resolve(value, call.target, {});
    // An empty result means that the listener passes on what the event raises, which is allowed
    // only when the event's type is exactly the operation's. A written argument is read once, now,
    // and is used for every raise.
    const auto argumentOf = [&](const std::type_info* type, std::any (*read)(const LayoutValue&)) -> std::any {
        if (!type && call.argument && !call.argument->empty())
            value.fail(fmt::format("\"{}\" takes no argument", text));
        if (type && call.argument) return read(value.withText(*call.argument));
        if (type && *type != valueType) value.fail(fmt::format("\"{}\" needs an argument", text));
        return {};
    };

    Component* receiver = target ? call.receiverOn(*target) : nullptr;
    // Switches the object itself, and only if none of its components has an operation of that
    // name.
    if (target && !receiver && call.operation == "setActive") {
        const std::any given = argumentOf(&typeid(bool), [](const LayoutValue& flag) {
            bool active = false;
            readField(flag, active);
            return std::any(active);
        });
        event.addListener(*target, [target, given](const std::any& raised) {
            target->setActive(std::any_cast<bool>(given.has_value() ? given : raised));
        });
        return;
    }
    if (!target) {
        // Starts at the owner's own object, so its components come before those of the parents.
        for (int at = _indexOf.at(value._owner); at >= 0 && !receiver; at = _entries[at].parent) {
            receiver = call.receiverOn(*_entries[at].object);
        }
        // A component that is named by its type need not be a parent.
        if (const TypeInfo* type = TypeInfo::named(call.type); !receiver && type) {
            receiver = call.receiverOn(*resolve(value, "*", {type->matcher, type->type}));
        }
    }
    if (!receiver) value.fail(fmt::format("no component has the operation \"{}\"", text));

    const TypeInfo::Operation* operation = findOperation(*receiver, call.operation);
    const std::any given = argumentOf(operation->argumentType, operation->readArgument);
    event.addListener(*receiver, [receiver, operation, given](const std::any& raised) {
        guarded(operation->name, receiver, [&] { operation->call(*receiver, given.has_value() ? given : raised); });
    });
}

}  // namespace tw
