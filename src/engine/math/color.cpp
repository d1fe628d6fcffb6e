#include "engine/math/color.h"

#include <charconv>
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
    const bool hasAlpha = text.size() == sizeof "rrggbbaa";
    if (!text.starts_with('#') || (!hasAlpha && text.size() != sizeof "rrggbb")) return std::nullopt;
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data() + 1, end, value, 16).ptr != end) return std::nullopt;
    return hasAlpha ? rgb(value >> 8, (value & 0xff) / 255.0f) : rgb(value);
}

}  // namespace tw
