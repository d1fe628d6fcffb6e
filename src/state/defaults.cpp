/*
 * Turns the JSON text of the defaults into a SavedLayer, one item per top-level object outside the
 * schema entries, with valueOf choosing each field's stored type.
 */
#include "state/defaults.h"

#include <nlohmann/json.hpp>

namespace tw {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kSchemaEntryPrefix = "_gdeSchema_";

template <class T>
SavedValue listOf(const Json& array) {
    return std::make_shared<SavedList<T>>(array.get<std::vector<T>>());
}

std::optional<SavedValue> valueOf(const Json& json) {
    if (json.is_boolean()) return json.get<bool>();
    // Tested before is_number, which is also true for integers: 5 is kept as int, 5.0 as float.
    if (json.is_number_integer()) return json.get<int>();
    if (json.is_number()) return json.get<float>();
    if (json.is_string()) return json.get<std::string>();
    // An empty list tells no type, and a field without a default is empty anyway.
    if (!json.is_array() || json.empty()) return std::nullopt;
    // The first element decides the type of the whole list; a later one that cannot be converted
    // makes get throw.
    if (json.front().is_boolean()) return listOf<bool>(json);
    if (json.front().is_string()) return listOf<std::string>(json);
    return listOf<int>(json);
}

}  // namespace

SavedLayer parseDefaults(std::string_view json) {
    // Malformed text throws here, while a valid root that is not an object gives an empty layer.
    const Json root = Json::parse(json);
    SavedLayer layer;
    if (!root.is_object()) return layer;
    for (const auto& [key, fields] : root.items()) {
        if (key.starts_with(kSchemaEntryPrefix) || !fields.is_object()) continue;
        SavedItem& item = layer[key];
        for (const auto& [field, entry] : fields.items()) {
            if (std::optional<SavedValue> value = valueOf(entry)) item.emplace(field, std::move(*value));
        }
    }
    return layer;
}

}  // namespace tw
