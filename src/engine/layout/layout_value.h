#pragma once

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/enum.h"
#include "engine/layout/template.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace tw {

class LayoutBuilder;
struct LayoutNode;

/// A fault in a layout. The message starts with the file and the line.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Where something was written. `file` lives as long as the game.
struct LayoutPlace {
    const std::string* file = nullptr;
    int line = 0;

    [[noreturn]] void fail(std::string_view message) const;
};

/// What a layout gives for one field: an attribute's text, or child elements named after the field.
///
/// To make a type usable as a field, overload `readField(const LayoutValue&, Type&)` beside it.
class LayoutValue {
public:
    const std::string& text() const { return _text; }
    /// Throws a `LayoutError` that names the file, the line and the field.
    [[noreturn]] void fail(std::string_view message) const;

    /// The child elements, or else the comma-separated pieces of the text.
    std::vector<LayoutValue> items() const;
    /// The same place with another text, for reading a piece of this one.
    LayoutValue withText(std::string_view text) const;
    /// The space-separated numbers of the text.
    std::vector<float> numbers() const;
    /// The two sides of "key=value".
    std::pair<LayoutValue, LayoutValue> keyAndValue() const;
    int enumValue(const EnumTable& table) const;

    /// What a handle wants: any object, or an object with a matching component.
    struct Wanted {
        Object::Matcher matcher = nullptr;
        const std::type_info* type = nullptr;
    };
    /// The object that the text names; null for an empty text.
    Object* object(Wanted wanted) const;
    /// The objects that the items name, with "name/*" and "name/**" spread out.
    std::vector<Object*> objects(Wanted wanted) const;
    void readStruct(const std::type_info& type, void* target) const;
    void bind(EventBase& event, const std::type_info& valueType) const;

private:
    friend class LayoutBuilder;

    std::string _text;
    std::vector<const LayoutNode*> _elements;
    std::string_view _field;
    LayoutPlace _place;
    LayoutBuilder* _builder = nullptr;
    Object* _owner = nullptr;
    /// Set when the layout left a handle out and the field's name stands in: it is then looked for below the owner
    /// only.
    bool _implied = false;
    bool _optional = false;
};

void readField(const LayoutValue& value, bool& field);
void readField(const LayoutValue& value, int& field);
void readField(const LayoutValue& value, long& field);
void readField(const LayoutValue& value, float& field);
void readField(const LayoutValue& value, double& field);
void readField(const LayoutValue& value, std::string& field);
/// "x y", or one number for both.
void readField(const LayoutValue& value, Vec2& field);
/// "left bottom right top".
void readField(const LayoutValue& value, Rect& field);
void readField(const LayoutValue& value, Color& field);
void readField(const LayoutValue& value, Template& field);
void readField(const LayoutValue& value, Event& field);

template <class T>
void readField(const LayoutValue& value, EventOf<T>& field) {
    value.bind(field, typeid(T));
}

/// An enumeration by name, or a struct declared with `TW_STRUCT`.
template <class T>
void readField(const LayoutValue& value, T& field) {
    if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "declare the enumeration with TW_ENUM");
        field = static_cast<T>(value.enumValue(enumTable<T>()));
    } else {
        static_assert(std::is_class_v<T>, "no readField for this type");
        value.readStruct(typeid(T), &field);
    }
}

template <class T>
constexpr LayoutValue::Wanted wantedFor() {
    if constexpr (std::is_same_v<T, Object>) {
        return {};
    } else {
        return {&Object::matches<T>, &typeid(T)};
    }
}

template <class T>
Ref<T> handleOn(Object* object) {
    if constexpr (std::is_same_v<T, Object>) {
        return object;
    } else {
        return object ? object->get<T>() : Ref<T>();
    }
}

template <class T>
void readField(const LayoutValue& value, Ref<T>& field) {
    field = handleOn<T>(value.object(wantedFor<T>()));
}

template <class T>
void readField(const LayoutValue& value, std::vector<Ref<T>>& field) {
    field.clear();
    for (Object* object : value.objects(wantedFor<T>())) field.push_back(handleOn<T>(object));
}

template <class T>
void readField(const LayoutValue& value, std::vector<T>& field) {
    field.clear();
    for (const LayoutValue& item : value.items()) {
        T element{};
        readField(item, element);
        field.push_back(std::move(element));
    }
}

template <class T, std::size_t N>
void readField(const LayoutValue& value, std::array<T, N>& field) {
    std::vector<T> items;
    readField(value, items);
    if (items.size() != N) value.fail("needs " + std::to_string(N) + " entries, not " + std::to_string(items.size()));
    std::move(items.begin(), items.end(), field.begin());
}

/// "key=value, key=value".
template <class Key, class T>
void readField(const LayoutValue& value, std::map<Key, T>& field) {
    field.clear();
    for (const LayoutValue& item : value.items()) {
        const auto [keyText, valueText] = item.keyAndValue();
        Key key{};
        readField(keyText, key);
        readField(valueText, field[key]);
    }
}

}  // namespace tw
