#pragma once

#include <algorithm>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/math/color.h"
#include "engine/sequence/sequence.h"
#include "platform/random.h"

namespace tw {

/// Lazy mapping and filtering, and folds in which the element comes before the accumulated value.
namespace ListExtensions {

template <std::ranges::viewable_range Source, class Function>
auto Map(Source&& source, Function function) {
    return std::views::transform(std::forward<Source>(source), std::move(function));
}
template <std::ranges::viewable_range Source, class Predicate>
auto Filter(Source&& source, Predicate predicate) {
    return std::views::filter(std::forward<Source>(source), std::move(predicate));
}
template <std::ranges::input_range Source, class Operation, class Result>
Result FoldL(const Source& source, Operation operation, Result initial) {
    for (const auto& element : source) initial = operation(element, std::move(initial));
    return initial;
}
/// From the last element to the first.
template <std::ranges::input_range Source, class Operation, class Result>
Result FoldR(const Source& source, Operation operation, Result initial) {
    std::vector<std::ranges::range_value_t<Source>> reversed(std::ranges::begin(source), std::ranges::end(source));
    std::ranges::reverse(reversed);
    return FoldL(reversed, std::move(operation), std::move(initial));
}

}  // namespace ListExtensions

/// A value or none. Made from a value, it holds one even if the value is an empty handle.
template <class T>
struct Maybe {
    bool hasValue = false;
    T value{};

    Maybe() = default;
    Maybe(T held) : hasValue(true), value(std::move(held)) {}

    bool HasValue() const { return hasValue; }
    const T& Value() const {
        if (!hasValue) throw std::logic_error("the Maybe holds no value");
        return value;
    }
};

template <class T, class U>
struct Pair {
    T First{};
    U Second{};
};

namespace Utility {

inline void Assert(bool condition, std::string_view message) {
    if (!condition) throw std::logic_error(fmt::format("Assertion failure: {}", message));
}
/// From `start` up to, not including, `end`.
std::vector<int> Range(int start, int end);
/// Each element's text and a blank after it.
template <std::ranges::input_range Source>
std::string Stringify(const Source& source) {
    std::string text;
    for (const auto& element : source) text += fmt::format("{} ", element);
    return text;
}
/// "#RRGGBB" or "RRGGBBAA", with or without the "#"; white when it is shorter.
Color Colour(std::string_view text);
/// "2:05" for 125; the minutes are not split into hours.
std::string TimeFormat(int seconds);
template <class T>
const T& AnyOf(const std::vector<T>& choices) {
    return choices.at(static_cast<std::size_t>(randomIndex(choices.size())));
}
/// By bytes, as the text's characters were single bytes.
inline std::string Reverse(std::string_view text) {
    return {text.rbegin(), text.rend()};
}

}  // namespace Utility

namespace ZNHelper {

/// A shuffled copy.
template <class T>
std::vector<T> Shuffle(const std::vector<T>& list) {
    std::vector<T> copy = list;
    for (std::size_t i = 0; i < copy.size(); ++i) {
        const auto j = static_cast<std::size_t>(randomRange(static_cast<int>(i), static_cast<int>(copy.size())));
        std::swap(copy[i], copy[j]);
    }
    return copy;
}

/// Moves the element at `from` before the one at `to`; an index past the end changes nothing.
template <class T>
void ListPlaceIndexTo(std::vector<T>& list, std::size_t from, std::size_t to) {
    if (from >= list.size() || to >= list.size() || from == to) return;
    T moved = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to < from ? to : to - 1), std::move(moved));
}

}  // namespace ZNHelper

/// The text of a data file: the player's own "<data folder>/<name>.txt" if there is one, else the asset.
namespace Files {
/// Throws `std::runtime_error` "Couldn't load NAME file." when there is neither.
std::string ReadDataFile(std::string_view name);
}  // namespace Files

namespace CoroutineUtil {
/// A wait in real time, which the game's time scale does not stretch.
constexpr Wait WaitForRealSeconds(float seconds) {
    return waitRealSeconds(seconds);
}
}  // namespace CoroutineUtil

}  // namespace tw
