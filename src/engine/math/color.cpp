/*
 * Turns text into colours and converts between RGB and HSV. Parsing tries the palette first and
 * hex digits second, and gives no value for anything else. The two conversions share one division
 * of the hue circle into six sectors, starting at red, and toHsv drops the opacity, so a caller
 * that goes there and back must hand it to fromHsv.
 */
#include "engine/math/color.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace tw {
namespace {

constexpr std::pair<std::string_view, Color> kPalette[] = {
    {"white", Color{}},
    {"black", Color::rgb(0x000000)},
    {"clear", Color::rgb(0xffffff, 0)},
    {"ink", Color::rgb(0x33202a)},
    {"ivory", Color::rgb(0xfffaf0)},
    {"well", Color::rgb(0x2b2035)},
    {"dim", Color::rgb(0x1e1430, 0.72f)},
    {"parchment", Color::rgb(0xfbeccb)},
    {"inset", Color::rgb(0xe9cf9c)},
    {"timber", Color::rgb(0x9a5d33)},
    {"walnut", Color::rgb(0x5c3526)},
    {"gold", Color::rgb(0xffc83d)},
    {"yellow", Color::rgb(0xffc83d)},
    {"steel", Color::rgb(0xc9d6e6)},
    {"teal", Color::rgb(0x35c7b4)},
    {"purple", Color::rgb(0xa262e8)},
    {"green", Color::rgb(0x6cc644)},
    {"blue", Color::rgb(0x3f9fee)},
    {"orange", Color::rgb(0xff9f2e)},
    {"red", Color::rgb(0xea4f45)},
    {"grey", Color::rgb(0xa9a29f)},
};

}  // namespace

std::optional<Color> Color::parse(std::string_view text) {
    for (const auto& [name, color] : kPalette) {
        if (name == text) return color;
    }
    // Each sizeof counts the literal's closing null, which makes up for the '#': 9 and 7
    // characters.
    const bool hasAlpha = text.size() == sizeof "rrggbbaa";
    if (!text.starts_with('#') || (!hasAlpha && text.size() != sizeof "rrggbb")) return std::nullopt;
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    // Parsing must reach the end, so "#12345g", which stops at the g, is refused.
    if (std::from_chars(text.data() + 1, end, value, 16).ptr != end) return std::nullopt;
    // "#ff000080" splits into 0xff0000 and 0x80, an opacity of about 0.5.
    return hasAlpha ? rgb(value >> 8, (value & 0xff) / 255.0f) : rgb(value);
}

Hsv toHsv(Color color) {
    const float high = std::max({color.r, color.g, color.b});
    const float low = std::min({color.r, color.g, color.b});
    const float spread = high - low;
    Hsv hsv{0, high > 0 ? spread / high : 0, high};
    // Greys have no hue; they keep 0, which also avoids dividing by zero below.
    if (spread <= 0) return hsv;
    if (high == color.r) {
        hsv.h = (color.g - color.b) / spread;
    } else if (high == color.g) {
        hsv.h = 2 + (color.b - color.r) / spread;
    } else {
        hsv.h = 4 + (color.r - color.g) / spread;
    }
    hsv.h /= 6;
    // Reds that lean to blue come out negative: (1, 0, 0.5) gives -0.083, which becomes 0.917.
    if (hsv.h < 0) hsv.h += 1;
    return hsv;
}

Color fromHsv(Hsv hsv, float alpha) {
    const float h = (hsv.h - std::floor(hsv.h)) * 6;
    const float s = std::clamp(hsv.s, 0.0f, 1.0f);
    const float v = std::clamp(hsv.v, 0.0f, 1.0f);
    // A tiny negative hue can round to a full 6 after wrapping; held in sector 5 with f = 1, it
    // still gives red.
    const int sector = std::min(static_cast<int>(h), 5);
    const float f = h - static_cast<float>(sector);
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p, alpha};
        case 1: return {q, v, p, alpha};
        case 2: return {p, v, t, alpha};
        case 3: return {p, q, v, alpha};
        case 4: return {t, p, v, alpha};
        default: return {v, p, q, alpha};
    }
}

}  // namespace tw
