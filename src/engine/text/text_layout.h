#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/text/font.h"

namespace tw {

TW_ENUM(Align, Left, Center, Right);
TW_ENUM(VerticalAlign, Top, Middle, Bottom);

/// In font sizes: the height of a line, and of the middle of its capitals.
inline constexpr float kLineHeight = 1.25f;
inline constexpr float kMiddleAboveBaseline = 0.35f;

struct TextFormat {
    Font font;
    float size = 33;
    /// A side of 0 sets no limit.
    Vec2 box;
    Align align = Align::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    float lineSpacing = 1;
    bool wrap = true;
    bool shrink = true;
    bool richText = true;

    bool operator==(const TextFormat&) const = default;
};

struct PlacedGlyph {
    char32_t character;
    /// On the baseline, from the lower left corner of the box.
    Vec2 pen;
    std::optional<Color> color;
};

struct TextLayout {
    /// One for each shown character, spaces and line breaks included. Of a grapheme cluster with a great many marks,
    /// only its first few characters are shown.
    std::vector<PlacedGlyph> glyphs;
    /// The pen after the last character.
    Vec2 end;
    /// After shrinking.
    float fontSize = 0;
    int lineCount = 0;
    Vec2 size;
    Rect bounds;
};

/// Breaks a text into lines and places them in the box. Shrinking comes before breaking inside a word. What it costs,
/// and what drawing it costs, is bounded by the clusters it shows, however many marks a cluster carries.
TextLayout layOutText(std::string_view text, const TextFormat& format);

}  // namespace tw
