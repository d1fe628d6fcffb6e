#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/layout/layout_value.h"

namespace tw {

struct TypeInfo;

struct LayoutAttribute {
    std::string name;
    std::string value;
    LayoutPlace place;
};

/// An element of a layout, as it was read or with its fragments, styles and repeats worked out.
struct LayoutNode {
    std::string tag;
    LayoutPlace place;
    std::vector<LayoutAttribute> attributes;
    /// Once worked out: an object's child objects, or the elements that give a component's or a struct's fields.
    std::vector<LayoutNode> children;
    /// Once worked out: an object's components, and each component's type.
    std::vector<LayoutNode> components;
    const TypeInfo* type = nullptr;

    const LayoutAttribute* attribute(std::string_view name) const {
        const auto found = std::ranges::find(attributes, name, &LayoutAttribute::name);
        return found == attributes.end() ? nullptr : &*found;
    }
    /// The attribute's value, or an empty text.
    std::string_view value(std::string_view name) const {
        const LayoutAttribute* found = attribute(name);
        return found ? std::string_view(found->value) : std::string_view();
    }
    void set(LayoutAttribute replacement) {
        std::erase_if(attributes, [&](const LayoutAttribute& old) { return old.name == replacement.name; });
        attributes.push_back(std::move(replacement));
    }
};

}  // namespace tw
