#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/layout/expression.h"
#include "engine/layout/layout_node.h"

namespace tw {

/// The definitions in the layout files. It works a scene or a template out into a plain tree of objects and components,
/// with no fragment, style, repeat or parameter left in it.
class LayoutLibrary {
public:
    void add(std::string file, std::string_view xml);

    /// `kind` is "scene" or "template".
    bool has(std::string_view kind, std::string_view name) const;
    std::vector<std::string> names(std::string_view kind) const;
    /// A node whose children are the scene's root objects. It is not kept: the home's is 13 MB, as much as the objects
    /// built from it, and is worked out again in 40 ms when the home is built again after a battle.
    LayoutNode scene(std::string_view name);
    /// The template's root object. It is kept, since a template is copied many times.
    const LayoutNode& templateRoot(std::string_view path);

private:
    using Definitions = std::map<std::string, LayoutNode, std::less<>>;
    /// What an element is worked out against.
    struct Scope;

    void define(LayoutNode definition);
    LayoutNode expandDefinition(const LayoutNode& definition, const Scope& scope);
    void expandChildren(const LayoutNode& source, const Scope& scope, LayoutNode& target);
    void expandElement(const LayoutNode& element, const Scope& scope, LayoutNode& target);
    void expandRepeat(const LayoutNode& repeat, const Scope& scope, LayoutNode& target);
    void expandMount(const LayoutNode& mount, const Scope& scope, LayoutNode& target);
    void expandComponent(const LayoutNode& element, const Scope& scope, LayoutNode& object);
    LayoutNode expandUse(const LayoutNode& use, std::string_view name, const Scope& scope);
    void fillObject(const LayoutNode& element, const Scope& scope, LayoutNode& object);
    std::vector<LayoutAttribute> attributesOf(const LayoutNode& element, const Scope& scope, int styleDepth = 0) const;

    std::deque<std::string> _files;
    Definitions _scenes;
    /// Templates and fragments share their names.
    Definitions _pieces;
    Definitions _styles;
    Definitions _expandedTemplates;
};

}  // namespace tw
