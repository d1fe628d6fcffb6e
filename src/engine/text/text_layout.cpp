#include "engine/text/text_layout.h"

#include <linebreak.h>

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/text/graphemes.h"
#include "engine/text/rich_text.h"
#include "engine/text/utf8.h"
#include "platform/services.h"

namespace tw {
namespace {

constexpr float kShrinkStep = 0.96f;
constexpr float kSmallestScale = 0.15f;
/// A word too long for its line is shrunk this far before it is broken.
constexpr float kBreakWordsBelowScale = 0.5f;
/// So that a text fits a box of exactly its own preferred size, despite rounding.
constexpr float kSlack = 0.01f;
constexpr float kUnlimited = std::numeric_limits<float>::infinity();
/// A grapheme cluster is shown with at most so many of its characters. More only stack marks where the others stand,
/// and each costs a glyph in every frame that draws the text; texts that keep to Unicode's stream-safe form hold at
/// most 30 marks in a row.
constexpr std::size_t kMostShownInCluster = 32;

struct Line {
    std::size_t begin;
    std::size_t end;
    /// In font sizes, without trailing spaces.
    float width;
};

/// A text with what line breaking needs to know of each character.
struct Paragraphs {
    std::vector<RichCharacter> characters;
    std::vector<float> advances;
    std::vector<char> breakAfter;

    Paragraphs(std::string_view text, const TextFormat& format) {
        if (format.richText) {
            characters = parseRichText(text);
        } else {
            for (const char32_t character : decodeUtf8(text)) characters.push_back({character});
        }
        keepShownOfClusters();
        std::vector<utf32_t> codes;
        for (const RichCharacter& shown : characters) {
            codes.push_back(shown.character);
            advances.push_back(service<Typefaces>().advance(format.font, shown.character));
        }
        [[maybe_unused]] static const bool tablesReady = (init_linebreak(), true);
        breakAfter.resize(codes.size());
        if (!codes.empty()) set_linebreaks_utf32(codes.data(), codes.size(), "zh", breakAfter.data());
        // A count reads as one word: "×50000" never leaves its sign at the end of a line.
        for (std::size_t i = 0; i + 1 < codes.size(); ++i)
            if (codes[i] == U'×' && codes[i + 1] >= U'0' && codes[i + 1] <= U'9') breakAfter[i] = LINEBREAK_NOBREAK;
    }

    /// Drops the characters of each cluster beyond those it shows.
    void keepShownOfClusters() {
        std::u32string codes;
        codes.reserve(characters.size());
        for (const RichCharacter& shown : characters) codes += shown.character;
        std::vector<RichCharacter> kept;
        kept.reserve(characters.size());
        bool cut = false;
        for (std::size_t begin = 0; begin < codes.size();) {
            const std::size_t end = graphemeEnd(codes, begin);
            const std::size_t shownEnd = std::min(end, begin + kMostShownInCluster);
            cut = cut || shownEnd != end;
            kept.insert(kept.end(), characters.begin() + static_cast<std::ptrdiff_t>(begin),
                        characters.begin() + static_cast<std::ptrdiff_t>(shownEnd));
            begin = end;
        }
        if (cut) characters = std::move(kept);
    }

    Line lineFrom(std::size_t begin, float limit, bool breakWords) const {
        Line line{begin, begin, 0};
        std::optional<Line> atLastBreak;
        float pen = 0;
        for (std::size_t i = begin; i < characters.size(); ++i) {
            const char32_t character = characters[i].character;
            pen += advances[i];
            if (character > U' ') {
                if (pen > limit && atLastBreak) return *atLastBreak;
                if (pen > limit && breakWords && i > begin) return line;
                line.width = pen;
            }
            line.end = i + 1;
            if (character == U'\n') break;
            if (breakAfter[i] == LINEBREAK_ALLOWBREAK) atLastBreak = line;
        }
        return line;
    }

    std::vector<Line> lines(float limit, bool breakWords) const {
        std::vector<Line> result{lineFrom(0, limit, breakWords)};
        while (result.back().end < characters.size()) {
            Line next = lineFrom(result.back().end, limit, breakWords);
            if (endsParagraph(next) && lonelyIdeograph(next)) widow(result.back(), next, limit, breakWords);
            result.push_back(next);
        }
        return result;
    }

    bool endsParagraph(const Line& line) const {
        return line.end == characters.size() || characters[line.end - 1].character == U'\n';
    }

    /// A Chinese line that holds one character besides its stops: a reader takes it for a word cut off.
    bool lonelyIdeograph(const Line& line) const {
        int counted = 0;
        bool ideograph = false;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const char32_t character = characters[i].character;
            if (character <= U' ' || isPunctuation(character)) continue;
            ++counted;
            ideograph = isIdeograph(character);
        }
        return counted == 1 && ideograph;
    }

    /// Ends `previous` at an earlier break, so that one more of its characters goes down to `last`, when the two then
    /// still fill no more than two lines.
    void widow(Line& previous, Line& last, float limit, bool breakWords) const {
        if (characters[previous.end - 1].character == U'\n') return;
        for (std::size_t at = previous.end - 1; at > previous.begin; --at) {
            if (breakAfter[at - 1] != LINEBREAK_ALLOWBREAK) continue;
            const Line moved = lineFrom(at, limit, breakWords);
            if (moved.end != last.end) return;
            previous.end = at;
            previous.width = widthOf(previous);
            last = moved;
            return;
        }
    }

    float widthOf(const Line& line) const {
        float pen = 0, width = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            pen += advances[i];
            if (characters[i].character > U' ') width = pen;
        }
        return width;
    }

    static bool isIdeograph(char32_t c) {
        return (c >= 0x3400 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0x20000 && c <= 0x3ffff);
    }

    static bool isPunctuation(char32_t c) {
        return (c < 0x80 && !std::isalnum(static_cast<int>(c))) || (c >= 0x2010 && c <= 0x206f) ||
               (c >= 0x3000 && c <= 0x303f) || (c >= 0xff01 && c <= 0xff0f) || (c >= 0xff1a && c <= 0xff20) ||
               (c >= 0xff3b && c <= 0xff40) || (c >= 0xff5b && c <= 0xff65) || c == 0x00b7;
    }
};

Vec2 sizeOf(const std::vector<Line>& lines, float fontSize, float lineSpacing) {
    const float width = std::ranges::max(lines, {}, &Line::width).width;
    return Vec2{width, kLineHeight * (1 + (lines.size() - 1) * lineSpacing)} * fontSize;
}

/// The share of the spare room that lies before the text: the enumerators run from start through middle to end.
template <class Alignment>
float shareBefore(Alignment alignment) {
    return static_cast<int>(alignment) / 2.0f;
}

}  // namespace

TextLayout layOutText(std::string_view text, const TextFormat& format) {
    if (!(format.size > 0)) return {};
    const Paragraphs paragraphs(text, format);
    const Vec2 room{format.box.x > 0 ? format.box.x + kSlack : kUnlimited,
                    format.box.y > 0 ? format.box.y + kSlack : kUnlimited};

    TextLayout layout;
    std::vector<Line> lines;
    for (float scale = 1;; scale *= kShrinkStep) {
        layout.fontSize = format.size * scale;
        lines = paragraphs.lines(format.wrap ? room.x / layout.fontSize : kUnlimited,
                                 !format.shrink || scale < kBreakWordsBelowScale);
        layout.size = sizeOf(lines, layout.fontSize, format.lineSpacing);
        // The blank above the first line and below the last may stick out.
        const float inkHeight = layout.size.y - (kLineHeight - 1) * layout.fontSize;
        if (!format.shrink || scale < kSmallestScale || (layout.size.x <= room.x && inkHeight <= room.y)) break;
    }

    const float top = format.box.y - (format.box.y - layout.size.y) * shareBefore(format.verticalAlign);
    const auto leftFor = [&](float width) { return (format.box.x - width) * shareBefore(format.align); };
    const Vec2 lowerLeft{leftFor(layout.size.x), top - layout.size.y};
    layout.bounds = {lowerLeft, lowerLeft + layout.size};
    layout.lineCount = static_cast<int>(lines.size());

    float baseline = top - (kLineHeight / 2 + kMiddleAboveBaseline) * layout.fontSize;
    for (const Line& line : lines) {
        Vec2 pen{leftFor(line.width * layout.fontSize), baseline};
        for (std::size_t i = line.begin; i < line.end; ++i) {
            layout.glyphs.push_back({paragraphs.characters[i].character, pen, paragraphs.characters[i].color});
            pen.x += paragraphs.advances[i] * layout.fontSize;
        }
        layout.end = pen;
        baseline -= kLineHeight * format.lineSpacing * layout.fontSize;
    }
    return layout;
}

}  // namespace tw
