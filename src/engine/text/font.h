#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/enum.h"

namespace tw {

class LayoutValue;

TW_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic);

/// One of the game's fonts, as a value. All have the same letters, Latin and Chinese, and differ in weight.
class Font {
public:
    /// "Font/Font".
    Font() = default;
    /// By a path such as "Font/hurtFont"; nothing when there is none.
    static std::optional<Font> load(std::string_view path);

    std::string_view path() const;
    /// The last piece of the path.
    std::string_view name() const { return path().substr(path().rfind('/') + 1); }
    /// How much thicker than the typeface's own its Latin strokes are, in font sizes.
    float weight() const;
    int index() const { return _index; }
    bool operator==(const Font&) const = default;

private:
    int _index = 0;
};

void readField(const LayoutValue& value, Font& field);

/// How much of each pixel a glyph covers, rows from the top.
struct Coverage {
    int width = 0;
    int height = 0;
    /// Of the upper left corner, from the pen, with y up.
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> values;
};

/// The installed typefaces behind the fonts, as a service. A character comes from the first one that has it.
class Typefaces {
public:
    /// Throws when a typeface is not installed.
    Typefaces();
    ~Typefaces();

    bool has(char32_t character);
    /// How far the pen moves, in font sizes.
    float advance(Font font, char32_t character);
    /// `shift` moves the glyph right by a fraction of a pixel.
    Coverage rasterise(Font font, FontStyle style, char32_t character, float pixelSize, float shift);

private:
    struct Faces;
    std::unique_ptr<Faces> _faces;
};

}  // namespace tw
