#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout/layout_value.h"

namespace tw {

struct TypeInfo;

/// A tag or an attribute's name, kept once for all layouts: a few hundred names stand for the hundred thousand
/// attributes of a worked-out home, which then take a pointer each instead of a text.
class LayoutName {
public:
    LayoutName();
    LayoutName(std::string_view name);
    LayoutName(const char* name) : LayoutName(std::string_view(name)) {}
    LayoutName(const std::string& name) : LayoutName(std::string_view(name)) {}

    const std::string& text() const { return *_text; }
    operator const std::string&() const { return *_text; }
    operator std::string_view() const { return *_text; }

    bool operator==(const LayoutName& other) const { return _text == other._text; }
    bool operator==(std::string_view other) const { return *_text == other; }
    bool operator==(const std::string& other) const { return *_text == other; }
    bool operator==(const char* other) const { return *_text == other; }

private:
    const std::string* _text;
};

struct LayoutAttribute {
    LayoutName name;
    std::string value;
    LayoutPlace place;
};

/// An element of a layout, as it was read or with its fragments, styles and repeats worked out.
struct LayoutNode {
    LayoutName tag;
    LayoutPlace place;
    std::vector<LayoutAttribute> attributes;
    /// Once worked out: an object's child objects, or the elements that give a component's or a struct's fields.
    std::vector<LayoutNode> children;
    /// Once worked out: an object's components, and each component's type.
    std::vector<LayoutNode> components;
    const TypeInfo* type = nullptr;

    const LayoutAttribute* attribute(std::string_view name) const {
        const auto found =
            std::ranges::find_if(attributes, [&](const LayoutAttribute& attribute) { return attribute.name == name; });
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
