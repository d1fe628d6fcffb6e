/*
 * Lays out words, keeps the result, and draws it from the glyph cache. Readers go through text(),
 * which renews a translation when the language's revision has moved; layoutIn() and
 * preferredSize() then lay out anew only if the format asked for differs from the one they last
 * used. A format does not hold the words themselves, so code that changes them must also reset
 * both kept formats. draw() takes the layout for its rectangle and chooses between pixel-exact and
 * stretched glyphs.
 */
#include "engine/widgets/text.h"

#include "engine/render/bitmap.h"
#include "engine/render/painter.h"
#include "engine/scene/declare.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/localization.h"
#include "platform/services.h"

namespace tw {
namespace {

/// Dark text without an outline stands on a light ground, where a tag's colour can be read only up to this brightness.
constexpr float kBrightestOnLightGround = 0.45f;
/// Below this many pixels, letters set on whole pixels look unevenly spaced.
constexpr float kLargestSubpixelSize = 32;
constexpr float kLargestRasterSize = 256;
constexpr float kSizesPerDoubling = 3;

Color darkenedForLightGround(Color color) {
    const float level = brightness(color.r, color.g, color.b);
    return level > kBrightestOnLightGround ? (color * (kBrightestOnLightGround / level)).withAlpha(color.a) : color;
}

/// One of a few sizes, so that a text that is growing does not have its glyphs made anew in every frame.
float coarseSize(float pixelSize) {
    // Rounds up to the next third of a doubling: for 90 pixels, log2 times 3 is 19.5, which
    // becomes 20, and 2^(20/3) is about 102. A text growing from 81 to 101 pixels thus keeps one
    // raster size. The size must be above zero, which draw() sees to.
    return std::min(kLargestRasterSize,
                    std::exp2(std::ceil(std::log2(pixelSize) * kSizesPerDoubling) / kSizesPerDoubling));
}

Vec2 rounded(Vec2 point) {
    return {std::round(point.x), std::round(point.y)};
}

}  // namespace

TW_COMPONENT(Text, Graphic) {
    TW_SETTER(text, setText);
    info.fields.push_back({"key",
                           [](void* owner, const LayoutValue& value) {
                               // An empty key must not reach setKey(), which would wipe a literal
                               // text.
                               if (value.text().empty()) return;
                               if (!service<Localization>().has(value.text())) {
                                   value.fail("there is no text with the key \"" + value.text() + "\"");
                               }
                               declaring::self<Text>(owner).setKey(value.text());
                           },
                           TypeInfo::Field::Wiring::None, false});
    TW_FIELD(font);
    TW_FIELD(fontSize);
    TW_FIELD(fontStyle);
    TW_FIELD(align);
    TW_FIELD(verticalAlign);
    TW_FIELD(lineSpacing);
    TW_FIELD(wrap);
    TW_FIELD(shrink);
    TW_FIELD(richText);
    TW_FIELD(outline);
    TW_FIELD(drop);
    TW_FIELD(outlineColor);
    TW_OPERATION(setText);
    TW_OPERATION(setKey);
}

const std::string& Text::text() const {
    if (_key.empty()) return _text;
    const Localization& localization = service<Localization>();
    // Stores the present revision and compares the one it replaces, so the translation is fetched
    // once per change of language.
    if (std::exchange(_languageRevision, localization.revision()) != localization.revision()) {
        _text = localization.translate(_key);
        _layoutFormat = _preferredFormat = std::nullopt;
    }
    return _text;
}

void Text::setText(std::string text) {
    _key.clear();
    if (text == _text) return;
    _text = std::move(text);
    _layoutFormat = _preferredFormat = std::nullopt;
}

void Text::setKey(std::string key) {
    // This has to come first, because setText() clears the key. The revision of -1 then makes the
    // next text() translate.
    setText({});
    _key = std::move(key);
    _languageRevision = -1;
}

TextFormat Text::formatIn(Vec2 box) const {
    return {font, fontSize, box, align, verticalAlign, lineSpacing, wrap, shrink, richText};
}

const TextLayout& Text::layoutIn(Vec2 box) const {
    // Has to precede the comparison, since text() may reset _layoutFormat. The reference returned
    // is to the one kept layout, which a call with another box overwrites.
    const std::string& shown = text();
    if (const TextFormat format = formatIn(box); _layoutFormat != format) {
        _layout = layOutText(shown, format);
        _layoutFormat = format;
    }
    return _layout;
}

Vec2 Text::preferredSize(float width) const {
    const std::string& shown = text();
    TextFormat format = formatIn({width, 0});
    // Measures at the full font size. The result has its own cache, so measuring does not displace
    // the layout in use.
    format.shrink = false;
    if (_preferredFormat != format) {
        _preferredSize = layOutText(shown, format).size;
        _preferredFormat = format;
    }
    return _preferredSize;
}

Vec2 Text::caretPosition(int character) const {
    const TextLayout& set = layout();
    // An index below zero or past the last glyph falls back to the end of the text, which also
    // covers an empty one.
    const bool inside = character >= 0 && character < std::ssize(set.glyphs);
    return object().rect().min + (inside ? set.glyphs[character].pen : set.end) +
           Vec2{0, kMiddleAboveBaseline * set.fontSize};
}

void Text::draw(Painter& painter, const Rect& rect) {
    if (text().empty()) return;
    const TextLayout& set = layoutIn(rect.size());
    const Affine toCanvas = painter.state.transform * Affine{.origin = rect.min};
    // Half of this goes to each side, as room for what letters and outline draw beyond the
    // layout's bounds: size 40, outline 2 and drop 3 add 45 a side.
    const float reach = 2 * (set.fontSize + outline + drop);
    const Rect extent = Rect::around(set.bounds.centre(), set.bounds.size() + Vec2{reach, reach});
    if (!toCanvas.bounds(extent).overlaps(painter.state.clip)) return;

    const Affine toPixels = painter.canvasToPixels() * toCanvas;
    const float pixelSize = set.fontSize * toPixels.yAxis.length();
    // Written as a negation so that NaN leaves here too. Past this point the font size is not
    // zero, so the logarithm and the divisions below hold.
    if (!(pixelSize >= 1)) return;
    const float canvasSize = set.fontSize * toCanvas.yAxis.length();
    const float previousSize = std::exchange(_lastCanvasSize, canvasSize);
    // Zero means not drawn yet, so a text's first frame counts as steady.
    const bool steady = previousSize == 0 || previousSize == canvasSize;
    // Rules out rotation, mirroring either way, and a stretch of 1% or more between the axes.
    const bool upright = toPixels.xAxis.y == 0 && toPixels.yAxis.x == 0 && toPixels.yAxis.y > 0 &&
                         std::abs(toPixels.xAxis.x / toPixels.yAxis.y - 1) < 0.01f;
    // Text at rest is drawn pixel for pixel; otherwise its glyphs are stretched like any sprite.
    const bool crisp = steady && upright && pixelSize <= kLargestRasterSize;
    const float rasterSize = crisp ? pixelSize : coarseSize(pixelSize);
    const float pixelsPerUnit = rasterSize / set.fontSize;
    // From here on, one unit is one raster pixel. The crisp transform cancels the canvas scale and
    // leaves a whole-pixel shift; the other shrinks the raster back to the layout's size.
    painter.state.transform = crisp ? painter.canvasToPixels().inverse() * Affine{.origin = rounded(toPixels.origin)}
                                    : toCanvas * Affine::of({}, 0, Vec2{1, 1} / pixelsPerUnit);

    const bool outlined = outline > 0 || drop > 0;
    const bool onLightGround = !outlined && brightness(color.r, color.g, color.b) < kBrightestOnLightGround;
    // kAllCharacters, -1, turns into the largest std::size_t, so the minimum is then the whole
    // text.
    const std::size_t count = std::min(set.glyphs.size(), static_cast<std::size_t>(visibleCharacters));
    const float phases = crisp && rasterSize < kLargestSubpixelSize ? GlyphRequest::kPhases : 1;
    GlyphCache& cache = service<GlyphCache>();
    const auto drawGlyphs = [&](bool asOutline) {
        // Shrunk text keeps the proportions of its outline.
        const float outlineScale = asOutline ? rasterSize / fontSize : 0;
        // With a font size of 40 shrunk to 20 and a raster of 60, an outline of 4 becomes 4 * 60 /
        // 40 = 6 pixels, a tenth of the letter as before.
        GlyphRequest request{font, fontStyle, rasterSize, outline * outlineScale, drop * outlineScale};
        for (const PlacedGlyph& placed : std::span(set.glyphs).first(count)) {
            Vec2 pen = placed.pen * pixelsPerUnit;
            if (crisp) {
                // Rounding comes before the floor, so the phase stays below the number of phases.
                // With four, 10.3 becomes 10.25, pixel 10 and phase 1, while 10.9 becomes pixel 11
                // and phase 0.
                const float x = std::round(pen.x * phases) / phases;
                pen = {std::floor(x), std::round(pen.y)};
                request.phase = static_cast<int>(std::lround((x - pen.x) * phases));
            }
            request.character = placed.character;
            const Glyph& glyph = cache.glyph(request);
            if (!glyph.page) continue;
            Color tint = asOutline ? outlineColor : color.withAlpha(1);
            if (placed.color && !asOutline)
                tint = onLightGround ? darkenedForLightGround(*placed.color) : *placed.color;
            // A tag's colour leaves the outline's hue alone but fades it along with its letter.
            // Text alpha multiplies in after that: 0.5 in the tag and 0.5 in the text give 0.25.
            if (placed.color && asOutline) tint.a *= placed.color->a;
            tint.a *= color.a;
            painter.drawQuad(glyph.page, {pen + glyph.rect.min, pen + glyph.rect.max}, tint, glyph.part, 1);
        }
    };
    // The whole outline goes first, so that no letter's outline covers its neighbour's face.
    if (outlined) drawGlyphs(true);
    drawGlyphs(false);
}

}  // namespace tw
