/*
 * Converts a stored value to an int, bool, float or text. For text, ToText can write out whatever
 * kind the variant holds. For the other three, a value already of the asked type comes back as it
 * is, and ToNumber casts between numbers, parses text and answers nothing for a list.
 */
#include "state/saved_value.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace tw {
namespace {

template <class T>
std::optional<T> parsed(const std::string& text) {
    if constexpr (std::is_same_v<T, bool>) {
        if (text == "true" || text == "True" || text == "1") return true;
        if (text == "false" || text == "False" || text == "0") return false;
        return std::nullopt;
    } else {
        T number{};
        const char* end = text.data() + text.size();
        // The parse must consume the whole text, so "12" reads as 12, while "12x", " 12" and the
        // empty text give nothing, as does a number out of range.
        const auto [stop, error] = std::from_chars(text.data(), end, number);
        if (error != std::errc() || stop != end) return std::nullopt;
        return number;
    }
}

// The range test runs in double, which holds both int limits exactly. NaN fails both comparisons
// and gives nothing. In the default rounding mode halves go to the even neighbour: 2.5 gives 2,
// 3.5 gives 4.
std::optional<int> nearestInt(float value) {
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()) {
        return static_cast<int>(rounded);
    }
    return std::nullopt;
}

template <class T>
struct ToNumber {
    std::optional<T> operator()(int value) const { return static_cast<T>(value); }
    std::optional<T> operator()(bool value) const { return static_cast<T>(value); }
    std::optional<T> operator()(float value) const {
        if constexpr (std::is_same_v<T, int>) {
            return nearestInt(value);
        } else {
            return static_cast<T>(value);
        }
    }
    std::optional<T> operator()(const SavedText& text) const { return parsed<T>(text.str()); }
    template <class Entry>
    std::optional<T> operator()(const SharedList<Entry>&) const {
        return std::nullopt;
    }
};

struct ToText {
    std::string operator()(const SavedText& text) const { return text.str(); }
    template <class T>
    std::string operator()(const T& value) const {
        return fmt::format("{}", value);
    }
    template <class Entry>
    std::string operator()(const SharedList<Entry>& list) const {
        std::string text;
        // Entry(...) turns the proxy that a bool list yields into a plain bool.
        for (std::size_t i = 0; i < list->size(); ++i) text += fmt::format("{}{}", i ? "," : "", Entry((*list)[i]));
        return text;
    }
};

}  // namespace

template <class T>
std::optional<T> convertValue(const SavedValue& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::visit(ToText(), value);
    } else if (const T* same = std::get_if<T>(&value)) {
        return *same;
    } else {
        return std::visit(ToNumber<T>(), value);
    }
}

template std::optional<int> convertValue(const SavedValue&);
template std::optional<bool> convertValue(const SavedValue&);
template std::optional<float> convertValue(const SavedValue&);
template std::optional<std::string> convertValue(const SavedValue&);

}  // namespace tw
