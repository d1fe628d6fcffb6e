#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tw {

/// Red, green, blue and opacity, each from 0 to 1. White by default, which leaves a picture as it is.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color rgb(std::uint32_t hex, float alpha = 1) {
        return {(hex >> 16 & 0xff) / 255.0f, (hex >> 8 & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
    }
    /// Reads "#rrggbb", "#rrggbbaa" or a name from the palette ("ink", "gold", "green", "clear"...).
    static std::optional<Color> parse(std::string_view text);

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
};

/// Hue, saturation and value, each from 0 to 1; a hue of 1 is red again.
struct Hsv {
    float h = 0;
    float s = 0;
    float v = 0;
};

Hsv toHsv(Color color);
/// Values outside 0 to 1 are clamped, the hue wrapped.
Color fromHsv(Hsv hsv, float alpha = 1);

}  // namespace tw
