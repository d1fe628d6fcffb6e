#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Declares an `enum class` whose names can be read from and written to text. Values, where given, are plain integers:
///     TW_ENUM(Side, Left, Right = 5, Middle);
#define TW_ENUM(Name, ...)                                    \
    enum class Name;                                          \
    [[maybe_unused]] constexpr const char* enumSource(Name) { \
        return #__VA_ARGS__;                                  \
    }                                                         \
    enum class Name { __VA_ARGS__ }

/// The same inside a class.
#define TW_MEMBER_ENUM(Name, ...)                   \
    enum class Name;                                \
    friend constexpr const char* enumSource(Name) { \
        return #__VA_ARGS__;                        \
    }                                               \
    enum class Name { __VA_ARGS__ }

namespace tw {

/// The names and values of one enumeration, in the order of declaration.
class EnumTable {
public:
    struct Entry {
        std::string name;
        int value;
    };

    explicit EnumTable(std::string_view source);

    const std::vector<Entry>& entries() const { return _entries; }
    /// The first name with this value, or the number as text.
    std::string nameOf(int value) const;
    std::optional<int> valueOf(std::string_view name) const;

private:
    std::vector<Entry> _entries;
};

template <class E>
concept NamedEnum = requires(E value) {
    enumSource(value);
};

template <NamedEnum E>
const EnumTable& enumTable() {
    static const EnumTable table(enumSource(E{}));
    return table;
}

template <NamedEnum E>
std::string enumName(E value) {
    return enumTable<E>().nameOf(static_cast<int>(value));
}

template <NamedEnum E>
std::optional<E> enumFromName(std::string_view name) {
    const std::optional<int> value = enumTable<E>().valueOf(name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
std::vector<E> enumValues() {
    std::vector<E> values;
    for (const EnumTable::Entry& entry : enumTable<E>().entries()) values.push_back(static_cast<E>(entry.value));
    return values;
}

}  // namespace tw
