/*
 * Turns the text and child elements of a layout value into typed fields. The `readField` overloads
 * parse plain types here, while objects, structs and events are passed to the `LayoutBuilder` that
 * the value carries. Lists and pairs are split into values that keep the field and the builder, so
 * each piece can be read like a whole value. Text that does not fit ends in `fail`, which throws
 * with the file, line and field.
 */
#include "engine/layout/layout_value.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/layout/layout_builder.h"
#include "engine/scene/type_info.h"
#include "engine/strings.h"

namespace tw {
namespace {

// The whole text must be used up: "12px", " 5", "+5" and empty text fail, as does "1.5" for a
// whole number. `from_chars` accepts "inf" and "nan" for floating-point types, so `isfinite` turns
// those away.
template <class T>
T readNumber(const LayoutValue& value, std::string_view text) {
    T number{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc() || end != text.end() || !std::isfinite(number)) {
        value.fail(fmt::format("\"{}\" is no {}", text, std::is_integral_v<T> ? "whole number" : "number"));
    }
    return number;
}

// Objects, structs and events need the layout around them, so a value without a builder stops here
// with a message before the pointer is used.
LayoutBuilder& required(LayoutBuilder* builder, const LayoutValue& value) {
    if (!builder) value.fail("can be set only in a layout");
    return *builder;
}

}  // namespace

// Always throws, and callers such as `enumValue` rely on that by returning nothing after it. A
// line of 0 is left out of the message.
void LayoutPlace::fail(std::string_view message) const {
    throw LayoutError(line > 0 ? fmt::format("{}:{}: {}", *file, line, message)
                               : fmt::format("{}: {}", *file, message));
}

void LayoutValue::fail(std::string_view message) const {
    _place.fail(fmt::format("{}: {}", _field, message));
}

// The elements are dropped because they belong to the whole value; a piece that kept them would
// yield them again from its own `items`.
LayoutValue LayoutValue::withText(std::string_view text) const {
    LayoutValue piece = *this;
    piece._text = text;
    piece._elements.clear();
    return piece;
}

// Pieces of the text come first, then one item for each child element. Such an item keeps its
// element, which gives `readStruct` the single one it asks for, and takes that element's place so
// that a fault shows the right line.
std::vector<LayoutValue> LayoutValue::items() const {
    std::vector<LayoutValue> result;
    for (const std::string& text : splitList(_text, ',')) result.push_back(withText(text));
    for (const LayoutNode* element : _elements) {
        LayoutValue& item = result.emplace_back(withText(element->value("value")));
        item._elements = {element};
        item._place = element->place;
    }
    return result;
}

std::vector<float> LayoutValue::numbers() const {
    std::vector<float> result;
    for (const std::string& text : splitList(_text, ' ')) result.push_back(readNumber<float>(*this, text));
    return result;
}

// The first equals sign divides, so "a=b=c" gives the key "a" and the value "b=c".
std::pair<LayoutValue, LayoutValue> LayoutValue::keyAndValue() const {
    const std::string_view text = _text;
    const std::size_t equals = text.find('=');
    if (equals == text.npos) fail(fmt::format("\"{}\" should read key=value", text));
    return {withText(trimmed(text.substr(0, equals))), withText(trimmed(text.substr(equals + 1)))};
}

int LayoutValue::enumValue(const EnumTable& table) const {
    if (const std::optional<int> value = table.valueOf(_text)) return *value;
    std::string names;
    for (const EnumTable::Entry& entry : table.entries()) names += (names.empty() ? "" : ", ") + entry.name;
    fail(fmt::format("\"{}\" is not one of {}", _text, names));
}

// Empty text and "none" mean no object and are settled before the builder is needed, so they can
// be read without one.
Object* LayoutValue::object(Wanted wanted) const {
    return _text.empty() || _text == "none" ? nullptr : required(_builder, *this).resolve(*this, _text, wanted);
}

std::vector<Object*> LayoutValue::objects(Wanted wanted) const {
    std::vector<Object*> result;
    for (const LayoutValue& item : items()) {
        const bool deep = item._text.ends_with("/**");
        if (!deep && !item._text.ends_with("/*")) {
            result.push_back(item.object(wanted));
            continue;
        }
        // The holder is looked up without a wanted component, since only the objects below it have
        // to match.
        const Object* holder = item.withText(item._text.substr(0, item._text.rfind('/'))).object({});
        if (!holder) continue;
        const std::size_t before = result.size();
        const auto collect = [&](const auto& self, const Object& parent) -> void {
            for (const auto& child : parent.ownedChildren()) {
                if (!wanted.matcher || child->findComponent(wanted.matcher, Object::Reach::Self, Search::All)) {
                    result.push_back(child.get());
                }
                // The descent also passes through children that did not match, as matching ones
                // may lie deeper.
                if (deep) self(self, *child);
            }
        };
        collect(collect, *holder);
        // Compared with the size before this item, so finds of earlier items do not hide one that
        // finds nothing. An optional field accepts that.
        if (result.size() == before && !_optional) fail(fmt::format("\"{}\" finds nothing", item._text));
    }
    return result;
}

void LayoutValue::readStruct(const std::type_info& type, void* target) const {
    const TypeInfo* info = TypeInfo::of(type);
    if (!info) fail(fmt::format("{} has no TW_STRUCT declaration", readableName(type)));
    if (_elements.size() != 1) fail("needs exactly one child element");
    required(_builder, *this).readFields(*info, target, *_elements.front(), _owner);
}

void LayoutValue::bind(EventBase& event, const std::type_info& valueType) const {
    required(_builder, *this).bind(*this, event, valueType);
}

// Only these four spellings count; "True" or "yes" is a fault. The field has been set to false by
// then.
void readField(const LayoutValue& value, bool& field) {
    field = value.text() == "true" || value.text() == "1";
    if (!field && value.text() != "false" && value.text() != "0") value.fail("must be true or false");
}

void readField(const LayoutValue& value, int& field) {
    field = readNumber<int>(value, value.text());
}

void readField(const LayoutValue& value, long& field) {
    field = readNumber<long>(value, value.text());
}

void readField(const LayoutValue& value, float& field) {
    field = readNumber<float>(value, value.text());
}

void readField(const LayoutValue& value, double& field) {
    field = readNumber<double>(value, value.text());
}

// XML turns a line break inside an attribute into a space, so texts write it as a backslash and an
// n, which become a real break here.
void readField(const LayoutValue& value, std::string& field) {
    field = replaceAll(value.text(), "\\n", "\n");
}

void readField(const LayoutValue& value, Vec2& field) {
    const std::vector<float> numbers = value.numbers();
    if (numbers.size() != 1 && numbers.size() != 2) value.fail("needs one or two numbers");
    // A single number serves for both parts, as it is front and back at once: "2" gives {2, 2}.
    // The check above also keeps `front` from being called on an empty list.
    field = {numbers.front(), numbers.back()};
}

void readField(const LayoutValue& value, Rect& field) {
    const std::vector<float> numbers = value.numbers();
    if (numbers.size() != 4) value.fail("needs four numbers");
    field = {{numbers[0], numbers[1]}, {numbers[2], numbers[3]}};
}

void readField(const LayoutValue& value, Color& field) {
    const std::optional<Color> color = Color::parse(value.text());
    if (!color) value.fail(fmt::format("\"{}\" is no colour", value.text()));
    field = *color;
}

void readField(const LayoutValue& value, Template& field) {
    // The path is stored before the check, which asks the field itself whether it is set.
    field.path = value.text();
    if (field && !templateExists(field.path)) value.fail(fmt::format("there is no template \"{}\"", field.path));
}

// `void` tells the builder that this event hands no value to what is bound to it.
void readField(const LayoutValue& value, Event& field) {
    value.bind(field, typeid(void));
}

}  // namespace tw
