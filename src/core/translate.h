#pragma once

#include <fmt/format.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/math/arithmetic.h"

namespace tw {

inline constexpr std::string_view kEnglishLanguage = "English";
inline constexpr std::string_view kChineseSimplified = "Chinese (Simplified)";
inline constexpr std::string_view kChineseTraditional = "Chinese (Traditional)";

/// One of the three names above.
std::string_view currentLanguage();

/// The key's text in the current language, or the key itself when there is none.
std::string T(std::string_view key);

/// A label and what follows it, parted by the language's colon: "Castle: Lv.9", "城堡：等级9". With nothing after
/// it the label keeps a bare colon.
std::string labelled(const std::string& label, const std::string& value);

/// A value as the player reads it: a float with seven digits at most, a `Number` in its short form.
template <class Value>
std::string displayText(const Value& value) {
    if constexpr (std::is_same_v<Value, float>) {
        return floatText(value);
    } else {
        return fmt::format("{}", value);
    }
}

std::string formatTexts(std::string_view pattern, std::initializer_list<std::string> texts);

/// The pattern with the values in place of "{0}", "{1}" and so on.
template <class... Values>
std::string formatText(std::string_view pattern, const Values&... values) {
    return formatTexts(pattern, {displayText(values)...});
}

/// The key's text with its placeholders filled: `T("C7UpgradeLv", 25)`.
template <class First, class... Rest>
std::string T(std::string_view key, const First& first, const Rest&... rest) {
    return formatText(T(key), first, rest...);
}

}  // namespace tw
