/*
 * Builds a table of names and values from the text of an enum's declaration, and searches it in
 * order both ways.
 */
#include "engine/enum.h"

#include "engine/strings.h"

namespace tw {

EnumTable::EnumTable(std::string_view source) {
    int next = 0;
    for (const std::string& item : splitList(source, ',')) {
        const std::vector<std::string> sides = splitList(item, '=');
        // Base 0 also accepts hexadecimal. "Left, Right = 5, Middle" gives 0, 5 and 6.
        if (sides.size() > 1) next = std::stoi(sides[1], nullptr, 0);
        _entries.push_back({sides[0], next++});
    }
}

std::string EnumTable::nameOf(int value) const {
    for (const Entry& entry : _entries) {
        if (entry.value == value) return entry.name;
    }
    return std::to_string(value);
}

std::optional<int> EnumTable::valueOf(std::string_view name) const {
    for (const Entry& entry : _entries) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

}  // namespace tw
