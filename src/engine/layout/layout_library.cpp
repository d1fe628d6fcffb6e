/*
 * Reads layout XML into nodes, files them by kind and name, and works them out into plain trees on
 * request. `add` parses a file and hands its elements to `define`, which fills the maps; `scene`
 * and `templateRoot` then walk the stored nodes and append results to a target node, recursing
 * through `expandElement`. A `Scope` travels down that walk with the variables and the element
 * that used the present fragment. Whatever a layout uses must have been added before it is worked
 * out, and a template's first result is kept, so later additions do not change it. Faults throw a
 * `LayoutError`.
 */
#include "engine/layout/layout_library.h"

#include <fmt/format.h>

#include <cctype>
#include <mutex>
#include <pugixml.hpp>
#include <set>

#include "engine/layout/layout_builder.h"
#include "engine/scene/type_info.h"
#include "engine/strings.h"

namespace tw {

namespace {

// A static inside a function is made on first use, so even a `LayoutName` built while other
// statics are initialised gets a valid text. Sharing one text also makes empty names equal, since
// two names are compared by pointer.
const std::string& noName() {
    static const std::string empty;
    return empty;
}

}  // namespace

LayoutName::LayoutName() : _text(&noName()) {}

// Comparing two names by address works only because equal texts end up at one entry of `names`.
// Entries are never erased, so the pointer stays good for the rest of the run.
LayoutName::LayoutName(std::string_view name) : _text(&noName()) {
    if (name.empty()) return;
    // Layouts are read on a thread of their own as the game starts.
    static std::mutex guard;
    // A set keeps its elements where they are as it grows, which the pointers given out depend on.
    // `std::less<>` lets `find` take the view without building a string.
    static std::set<std::string, std::less<>> names;
    const std::lock_guard lock(guard);
    auto found = names.find(name);
    if (found == names.end()) found = names.emplace(name).first;
    _text = &*found;
}

// Repeats and components work on copies, so variables set there stay local, while `slotFilled`
// still points to the flag of the enclosing `expandUse`. The pointers lead into that call's frame,
// so no scope may outlive it.
struct LayoutLibrary::Scope {
    LayoutVariables variables;
    /// The element that used the present fragment, and its own scope: `<slot/>` stands for that element's children.
    const LayoutNode* user = nullptr;
    const Scope* userScope = nullptr;
    bool* slotFilled = nullptr;
    int depth = 0;
    /// Inside a component, where elements give fields and not objects.
    bool inFields = false;
};

namespace {

// Checked for nested uses and for styles within styles. A definition that reaches itself would
// otherwise recurse until the stack ran out.
constexpr int kDeepestNesting = 32;
// Its square, 100 million, bounds `from` in `expandRepeat`; adding an index below 10000 to that
// still fits an int.
constexpr int kMostRepeats = 10000;

/// Turns parsed XML into nodes that know their lines. Elements come in file order, so lines are counted only once.
class Reader {
public:
    // Both arguments are held by reference. The address of `file` also goes into each place, so
    // that string must live as long as the nodes do.
    Reader(const std::string& file, std::string_view xml) : _file(file), _xml(xml) {}

    LayoutPlace placeAt(std::size_t offset) {
        offset = std::clamp(offset, _counted, _xml.size());
        _line += static_cast<int>(std::count(_xml.begin() + _counted, _xml.begin() + offset, '\n'));
        _counted = offset;
        return {&_file, _line};
    }

    // The element's place is taken before its children are read, which keeps the offsets rising
    // for `placeAt`. Attributes share the line of their element.
    LayoutNode read(pugi::xml_node element) {
        LayoutNode node{element.name(), placeAt(element.offset_debug())};
        // By default pugixml drops comments and text made only of white space, so what stops here
        // is real text or CDATA.
        if (element.type() != pugi::node_element) node.place.fail("text must be given in an attribute");
        for (const pugi::xml_attribute attribute : element.attributes()) {
            if (node.attribute(attribute.name()))
                node.place.fail(fmt::format("\"{}\" is given twice", attribute.name()));
            node.attributes.push_back({attribute.name(), attribute.value(), node.place});
        }
        for (const pugi::xml_node child : element.children()) node.children.push_back(read(child));
        return node;
    }

private:
    const std::string& _file;
    std::string_view _xml;
    std::size_t _counted = 0;
    int _line = 1;
};

// `substitute` reports a fault without knowing where it is; catching it here adds the element's
// file and line. A missing attribute is treated as empty text.
std::string valueOf(const LayoutNode& element, std::string_view name, const LayoutVariables& variables) {
    try {
        return substitute(element.value(name), variables);
    } catch (const std::invalid_argument& error) {
        element.place.fail(error.what());
    }
}

// The fallback serves only a missing attribute. One that is present but works out to empty text is
// a fault, as it is no whole number.
int integerOf(const LayoutNode& element, std::string_view name, const LayoutVariables& variables, int fallback) {
    int result = fallback;
    if (element.attribute(name)) {
        readField(LayoutBuilder::plainValue(valueOf(element, name, variables), name, element.place), result);
    }
    return result;
}

// A missing `if` counts as fulfilled and a missing `unless` as not, so an element with neither
// stays. Empty text, "0" and "false" mean no and any other text means yes: `if="2"` keeps the
// element, `unless="2"` drops it.
bool isIncluded(const LayoutNode& element, const LayoutVariables& variables) {
    const auto holds = [&](std::string_view name) {
        const std::string value = valueOf(element, name, variables);
        return !value.empty() && value != "0" && value != "false";
    };
    return (!element.attribute("if") || holds("if")) && !holds("unless");
}

bool isComponentTag(const std::string& tag) {
    return std::isupper(static_cast<unsigned char>(tag.front()));
}

// A known type that has no `make` is refused as well. The message shows the tag as written, which
// can differ from `typeName` in its first letter.
LayoutNode componentNode(const std::string& typeName, const LayoutNode& element) {
    const TypeInfo* type = TypeInfo::named(typeName);
    if (!type || !type->make) element.place.fail(fmt::format("unknown component <{}>", element.tag));
    return {.tag = typeName, .place = element.place, .type = type};
}

/// Gives an attribute to the object itself, or to the first of its components that has such a field.
void assign(LayoutNode& object, LayoutAttribute attribute) {
    // The object's own attributes come first, then the components in their order. If two
    // components have the field, only the earlier one gets the value.
    if (LayoutBuilder::isObjectAttribute(attribute.name)) return object.set(std::move(attribute));
    for (LayoutNode& component : object.components) {
        if (attribute.name == "enabled" || component.type->findField(attribute.name)) {
            return component.set(std::move(attribute));
        }
    }
    attribute.place.fail(fmt::format("unknown attribute \"{}\"", attribute.name));
}

/// The nearest descendant of this name; "a/b" looks for "b" below the nearest "a".
LayoutNode* descendant(LayoutNode& object, std::string_view path) {
    // The search goes level by level, so a child is found before a grandchild of the same name.
    // The first "a" decides: if no "b" lies below it, other objects named "a" are not tried.
    const std::size_t slash = path.find('/');
    std::vector<LayoutNode*> queue{&object};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (LayoutNode& child : queue[i]->children) {
            if (child.value("name") == path.substr(0, slash)) {
                return slash == path.npos ? &child : descendant(child, path.substr(slash + 1));
            }
            queue.push_back(&child);
        }
    }
    return nullptr;
}

}  // namespace

void LayoutLibrary::add(std::string file, std::string_view xml) {
    // `_files` is a deque, so adding more files leaves the earlier strings in place. The places in
    // the nodes point to them.
    Reader reader(_files.emplace_back(std::move(file)), xml);
    pugi::xml_document document;
    if (const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size()); !result) {
        reader.placeAt(result.offset).fail(result.description());
    }
    for (const pugi::xml_node element : document.children()) define(reader.read(element));
}

void LayoutLibrary::define(LayoutNode definition) {
    if (definition.tag == "layouts") {
        for (LayoutNode& child : definition.children) define(std::move(child));
        return;
    }
    const bool isPiece = definition.tag == "template" || definition.tag == "fragment";
    if (!isPiece && definition.tag != "scene" && definition.tag != "style") {
        definition.place.fail(fmt::format("<{}> is no scene, template, fragment or style", definition.tag));
    }
    Definitions& definitions = isPiece ? _pieces : definition.tag == "scene" ? _scenes : _styles;
    // This has to be a copy, as the definition that holds the text is moved into the map below.
    const std::string name(definition.value("name"));
    if (name.empty()) definition.place.fail(fmt::format("<{}> needs a name", definition.tag));
    // `emplace` would silently keep the old definition, so a repeated name is refused first.
    // Because of the shared map, a template and a fragment cannot have the same name either.
    if (const auto old = definitions.find(name); old != definitions.end()) {
        definition.place.fail(fmt::format("\"{}\" is already defined in {}", name, *old->second.place.file));
    }
    definitions.emplace(name, std::move(definition));
}

bool LayoutLibrary::has(std::string_view kind, std::string_view name) const {
    const Definitions& definitions = kind == "scene" ? _scenes : _pieces;
    const auto found = definitions.find(name);
    // The tag tells templates from fragments, which lie in the same map.
    return found != definitions.end() && found->second.tag == kind;
}

std::vector<std::string> LayoutLibrary::names(std::string_view kind) const {
    std::vector<std::string> result;
    for (const auto& [name, definition] : kind == "scene" ? _scenes : _pieces) {
        if (definition.tag == kind) result.push_back(name);
    }
    return result;
}

LayoutNode LayoutLibrary::scene(std::string_view name) {
    if (!has("scene", name)) throw LayoutError(fmt::format("there is no scene \"{}\"", name));
    const LayoutNode& definition = _scenes.find(name)->second;
    LayoutNode root{"object", definition.place};
    // The empty scope has no variables and no user, so a `<slot>` directly in a scene is a fault.
    // Components would land on `root`, which only holds the children, hence the check that
    // follows.
    expandChildren(definition, {}, root);
    if (!root.components.empty()) root.components.front().place.fail("a component needs an object");
    return root;
}

const LayoutNode& LayoutLibrary::templateRoot(std::string_view path) {
    if (const auto kept = _expandedTemplates.find(path); kept != _expandedTemplates.end()) return kept->second;
    if (!has("template", path)) throw LayoutError(fmt::format("there is no template \"{}\"", path));
    // The template is used by a made-up element without attributes, so each of its parameters
    // needs a default.
    LayoutNode root = expandUse({"use", _pieces.find(path)->second.place}, path, {});
    // Map entries do not move, so the returned reference stays valid while other templates are
    // added.
    return _expandedTemplates.emplace(path, std::move(root)).first->second;
}

// Styles are applied in the order they are listed, then the element's own attributes, and `set`
// lets the later one win. If style "a" gives size 2 and colour red, "b" gives colour blue and the
// element gives size 3, the result is size 3 and colour blue.
std::vector<LayoutAttribute> LayoutLibrary::attributesOf(const LayoutNode& element, const Scope& scope,
                                                         int styleDepth) const {
    LayoutNode merged;
    for (const std::string& name : splitList(valueOf(element, "style", scope.variables), ' ')) {
        const auto style = _styles.find(name);
        if (style == _styles.end()) element.place.fail(fmt::format("unknown style \"{}\"", name));
        if (styleDepth > kDeepestNesting) element.place.fail(fmt::format("the style \"{}\" includes itself", name));
        for (LayoutAttribute& attribute : attributesOf(style->second, scope, styleDepth + 1)) {
            // The style's name is only its key and must not rename the object. The place becomes
            // that of the element, so a later fault points to where the style was used.
            if (attribute.name != "name") merged.set({attribute.name, attribute.value, element.place});
        }
    }
    for (const LayoutAttribute& attribute : element.attributes) {
        if (attribute.name == "style" || attribute.name == "if" || attribute.name == "unless") continue;
        std::string value = valueOf(element, attribute.name, scope.variables);
        // An empty parameter handed on counts as not given.
        if (value.empty() && !attribute.value.empty()) continue;
        // An attribute written as empty text does get here and clears what a style gave; one
        // emptied by its variables was skipped, so the style's value stays.
        merged.set({attribute.name, std::move(value), attribute.place});
    }
    return std::move(merged.attributes);
}

void LayoutLibrary::expandChildren(const LayoutNode& source, const Scope& scope, LayoutNode& target) {
    for (const LayoutNode& element : source.children) {
        if (isIncluded(element, scope.variables)) expandElement(element, scope, target);
    }
}

// The order of the tests matters. Repeats work among fields too, but once `inFields` is set any
// other tag is a field name, even one such as "use" or one with a capital.
void LayoutLibrary::expandElement(const LayoutNode& element, const Scope& scope, LayoutNode& target) {
    const std::string& tag = element.tag;
    if (tag == "repeat") {
        expandRepeat(element, scope, target);
    } else if (scope.inFields) {
        LayoutNode field{tag, element.place, attributesOf(element, scope)};
        expandChildren(element, scope, field);
        target.children.push_back(std::move(field));
    } else if (tag == "mount") {
        expandMount(element, scope, target);
    } else if (tag == "slot") {
        if (!scope.user) element.place.fail("<slot> belongs in a fragment");
        *scope.slotFilled = true;
        // These children were written by the user of the fragment, so their conditions and
        // variables are taken from its scope. Components and `<with>` are left for `expandUse`,
        // which applies them to the finished object.
        for (const LayoutNode& given : scope.user->children) {
            const bool isObject = !isComponentTag(given.tag) && given.tag != "with";
            if (isObject && isIncluded(given, scope.userScope->variables))
                expandElement(given, *scope.userScope, target);
        }
    } else if (tag == "with") {
        const std::string path = valueOf(element, "target", scope.variables);
        // Only what has already been added to `target` can be found, so a `<with>` must come after
        // the object it changes.
        LayoutNode* changed = descendant(target, path);
        if (!changed) element.place.fail(fmt::format("<with> finds no target \"{}\"", path));
        fillObject(element, scope, *changed);
    } else if (tag == "use") {
        target.children.push_back(expandUse(element, valueOf(element, "template", scope.variables), scope));
    } else if (tag.find('.') != tag.npos) {
        // The tag is the name of the piece with dots for slashes: `<menu.button>` uses
        // "menu/button".
        target.children.push_back(expandUse(element, replaceAll(tag, ".", "/"), scope));
    } else if (isComponentTag(tag)) {
        expandComponent(element, scope, target);
    } else {
        LayoutNode object{"object", element.place};
        if (tag != "object") {
            // A lower-case tag is short for an object with that one component: `<image>` makes an
            // object named "Image" with an `Image` component. The name is set before `fillObject`,
            // so the element's own name replaces it.
            const std::string typeName = static_cast<char>(std::toupper(tag.front())) + tag.substr(1);
            object.components.push_back(componentNode(typeName, element));
            object.set({"name", typeName, element.place});
        }
        fillObject(element, scope, object);
        target.children.push_back(std::move(object));
    }
}

// Children go first because they bring the components, and `assign` can give a field only to a
// component that is there. An attribute on the object therefore also overrides the same one on a
// component element inside it.
void LayoutLibrary::fillObject(const LayoutNode& element, const Scope& scope, LayoutNode& object) {
    expandChildren(element, scope, object);
    for (LayoutAttribute& attribute : attributesOf(element, scope)) {
        if (element.tag != "with" || attribute.name != "target") assign(object, std::move(attribute));
    }
}

void LayoutLibrary::expandComponent(const LayoutNode& element, const Scope& scope, LayoutNode& object) {
    // Naming a component that the object has already, from its tag or its fragment, changes that one.
    auto existing = std::ranges::find(object.components, element.tag, &LayoutNode::tag);
    // The reference stays valid through the calls below: with `inFields` set, elements are added
    // to the component's children and never to `object.components`.
    LayoutNode& component = existing != object.components.end()
                                ? *existing
                                : object.components.emplace_back(componentNode(element.tag, element));
    for (LayoutAttribute& attribute : attributesOf(element, scope)) component.set(std::move(attribute));
    Scope fields = scope;
    fields.inFields = true;
    expandChildren(element, fields, component);
}

// With `each="gold|5, gem|2"` and `as="kind|amount"`, the first round has i = 0, kind = gold,
// amount = 5, and the second has i = 1, kind = gem, amount = 2. Variables are replaced in `each`,
// `count` and `from`, while `var` and `as` are taken as written.
void LayoutLibrary::expandRepeat(const LayoutNode& repeat, const Scope& scope, LayoutNode& target) {
    const std::vector<std::string> items = splitList(valueOf(repeat, "each", scope.variables), ',');
    if (!repeat.attribute("each") && !repeat.attribute("count")) repeat.place.fail("<repeat> needs a count or each");
    // Without a count there is one round for each item. A smaller count leaves items out, and zero
    // or less makes nothing.
    const int count = integerOf(repeat, "count", scope.variables, static_cast<int>(items.size()));
    const int from = integerOf(repeat, "from", scope.variables, 0);
    if (count > kMostRepeats || std::abs(from) > kMostRepeats * kMostRepeats)
        repeat.place.fail("<repeat> counts too far");
    const std::string counter(repeat.attribute("var") ? repeat.value("var") : "i");
    const std::vector<std::string> names = splitList(repeat.attribute("as") ? repeat.value("as") : "item", '|');

    // One scope serves all rounds, so when the count exceeds the items, the further rounds keep
    // the last item's values and only the counter changes.
    Scope inner = scope;
    for (int index = 0; index < count; ++index) {
        inner.variables[counter] = std::to_string(from + index);
        if (index < std::ssize(items)) {
            const std::vector<std::string> values = split(items[index], '|');
            if (values.size() != names.size())
                repeat.place.fail(fmt::format("\"{}\" does not fit \"as\"", items[index]));
            for (std::size_t i = 0; i < names.size(); ++i) inner.variables[names[i]] = trimmed(values[i]);
        }
        expandChildren(repeat, inner, target);
    }
}

// Puts in each piece whose `into` lists this mount's name, so pieces can join a layout that does
// not mention them.
void LayoutLibrary::expandMount(const LayoutNode& mount, const Scope& scope, LayoutNode& target) {
    const std::string name = valueOf(mount, "name", scope.variables);
    std::multimap<int, std::string_view> mounted;
    for (const auto& [pieceName, piece] : _pieces) {
        if (!piece.attribute("into")) continue;
        if (std::ranges::count(splitList(piece.value("into"), ','), name) > 0) {
            // Lower orders come first. Equal ones keep the order of insertion, which is by name,
            // since `_pieces` is sorted.
            mounted.emplace(integerOf(piece, "order", {}, 0), pieceName);
        }
    }
    for (const auto& [order, pieceName] : mounted) {
        // The made-up element passes no arguments, so a mounted piece needs a default for each
        // parameter.
        target.children.push_back(expandUse({"use", mount.place}, pieceName, scope));
    }
}

LayoutNode LayoutLibrary::expandDefinition(const LayoutNode& definition, const Scope& scope) {
    LayoutNode holder;
    expandChildren(definition, scope, holder);
    // Counted after conditions and repeats are worked out, so two objects with opposite conditions
    // are allowed as long as one remains.
    if (holder.children.size() != 1 || !holder.components.empty()) {
        definition.place.fail(fmt::format("<{}> must hold exactly one object", definition.tag));
    }
    return std::move(holder.children.front());
}

LayoutNode LayoutLibrary::expandUse(const LayoutNode& use, std::string_view name, const Scope& scope) {
    const auto found = _pieces.find(name);
    if (found == _pieces.end()) use.place.fail(fmt::format("unknown fragment or template \"{}\"", name));
    if (scope.depth > kDeepestNesting) use.place.fail(fmt::format("\"{}\" includes itself", name));
    const LayoutNode& definition = found->second;

    // Arguments are worked out in the user's scope, before the fragment has one of its own.
    LayoutNode given{.attributes = attributesOf(use, scope)};
    bool slotFilled = false;
    // The variables start empty: a fragment sees its own parameters and none of its user's
    // variables.
    Scope inner{{}, &use, &scope, &slotFilled, scope.depth + 1};
    // In `params="title, size=12"` the title must be given and the size falls back to 12. Only the
    // first equals sign divides, so a default may contain others.
    for (const std::string& parameter : splitList(definition.value("params"), ',')) {
        const std::size_t equals = parameter.find('=');
        const std::string parameterName = parameter.substr(0, equals);
        const LayoutAttribute* argument = given.attribute(parameterName);
        if (!argument && equals == parameter.npos)
            use.place.fail(fmt::format("\"{}\" needs \"{}\"", name, parameterName));
        inner.variables[parameterName] = argument ? argument->value : parameter.substr(equals + 1);
    }

    LayoutNode object = expandDefinition(definition, inner);
    // A piece without a name of its own takes the last part of its path, "button" for
    // "menu/button". Without a slash, `npos + 1` wraps to 0 and the whole name is used.
    if (!object.attribute("name")) object.set({"name", std::string(name.substr(name.rfind('/') + 1)), use.place});
    // The user's children come after the fragment's body, so that components and `<with>` can
    // change what it made. Objects are added at the end only if no `<slot>` has taken them.
    for (const LayoutNode& element : use.children) {
        const bool isObject = !isComponentTag(element.tag) && element.tag != "with";
        if (!(isObject && slotFilled) && isIncluded(element, scope.variables)) expandElement(element, scope, object);
    }
    for (LayoutAttribute& attribute : given.attributes) {
        // What was a parameter has done its work and must not be set as a field too. `template` is
        // held back only for `<use>`, as a dotted tag names its piece itself.
        const bool consumed =
            (use.tag == "use" && attribute.name == "template") || inner.variables.contains(attribute.name.text());
        if (!consumed) assign(object, std::move(attribute));
    }
    return object;
}

}  // namespace tw
