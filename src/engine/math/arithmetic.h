#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

// The few operations on plain numbers that C++ leaves undefined or does otherwise than the game's rules want.

namespace tw {

/// The low 32 bits: a result past either end of an int comes back in at the other.
constexpr int wrapToInt(std::int64_t value) {
    return static_cast<int>(value);
}
constexpr int wrappingAdd(int a, int b) {
    return wrapToInt(std::int64_t{a} + b);
}
constexpr int wrappingSubtract(int a, int b) {
    return wrapToInt(std::int64_t{a} - b);
}
constexpr int wrappingMultiply(int a, int b) {
    return wrapToInt(std::int64_t{a} * b);
}

/// Drops the fraction. Stops at the ends of an int's range, and gives 0 for what is not a number.
constexpr int truncateToInt(double value) {
    using Limits = std::numeric_limits<int>;
    if (value >= Limits::max()) return Limits::max();
    if (value > Limits::min()) return static_cast<int>(value);
    return value < 0 ? Limits::min() : 0;
}
inline int floorToInt(double value) {
    return truncateToInt(std::floor(value));
}
inline int ceilToInt(double value) {
    return truncateToInt(std::ceil(value));
}
/// The nearest int, with halves going to the even neighbour: 0.5 gives 0, and 1.5 and 2.5 give 2.
inline int roundToInt(double value) {
    return truncateToInt(std::nearbyint(value));
}

/// At most seven significant digits and no trailing zeros, which hides a float's error: "93.5", "92", "1.5E+07".
std::string floatText(float value);

}  // namespace tw
