/*
 * Turns characters into pen advances and coverage bitmaps, from two installed typefaces that
 * fontconfig locates and FreeType reads. A font is only an index into a table of paths and
 * weights, so fonts share the same outlines and differ in how far these are thickened. One map
 * remembers which face and glyph serve a character, and both measuring and drawing go through it.
 */
#include "engine/text/font.h"

#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>

#include <cerrno>
#include <cmath>
#include <new>
#include <unordered_map>

#include "engine/layout/layout_value.h"
#include "platform/open_files.h"

namespace tw {
namespace {

struct FontEntry {
    std::string_view path;
    float weight;
};
// A `Font` stores its position here, so the first entry is what a default one means.
constexpr FontEntry kFonts[] = {{"Font/Font", 0.03f},
                                {"Font/hd", 0.03f},
                                {"Font/font_cnt", 0.03f},
                                {"Font/hurtFont", 0.055f},
                                {"Font/stateFont", 0.045f}};
constexpr float kBoldWeight = 0.012f;
/// Chinese strokes lie close together and would run into each other at the Latin weights.
constexpr float kHeaviestFallback = 0.028f;
constexpr float kItalicSlant = 0.2f;

/// What looking for a font takes at once: a folder of settings, a file of them and a list of fonts.
constexpr int kFilesToFindAFont = 3;

// FreeType takes outline positions in 64ths of a pixel and matrix entries in 65536ths.
constexpr float kSubpixels = 64;
constexpr float kFixedOne = 0x10000;

struct FaceFile {
    std::string path;
    int index = 0;
};

FaceFile findFace(const char* family, int weight, const char* package) {
    // Cleared so that a value left by an earlier call is not taken for a failure of this search.
    errno = 0;
    // Listing, unlike matching, never substitutes another family.
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern =
        FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, FC_WEIGHT, FcTypeInteger, weight, nullptr);
    FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* found = FcFontList(config, pattern, wanted);
    FaceFile file;
    FcChar8* path = nullptr;
    if (found && found->nfont > 0 && FcPatternGetString(found->fonts[0], FC_FILE, 0, &path) == FcResultMatch) {
        // The string belongs to the font set, so it is copied before the set is destroyed.
        file.path = reinterpret_cast<const char*>(path);
        FcPatternGetInteger(found->fonts[0], FC_INDEX, 0, &file.index);
    }
    if (found) FcFontSetDestroy(found);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    // Its settings and the lists of fonts are files: refused, they list no font at all.
    if (const int failure = errno; file.path.empty() && openFilesRanShort(failure, kFilesToFindAFont))
        throwOpenFilesLimit(failure, std::string("cannot look for the font ") + family);
    if (file.path.empty())
        throw std::runtime_error(std::string("the font ") + family + " is missing: install " + package);
    return file;
}

// These count as present, move the pen by nothing and give an empty coverage, without a lookup in
// a face. A space is not among them: its advance comes from the face.
bool isInvisible(char32_t character) {
    return character < U' ' || (character >= 0x200b && character <= 0x200f) || character == 0x2060 ||
           character == 0xfe0f || character == 0xfeff;
}

}  // namespace

std::optional<Font> Font::load(std::string_view path) {
    // The candidate itself walks the table, so a match already carries its index.
    for (Font font; font._index < std::ssize(kFonts); ++font._index) {
        if (font.path() == path) return font;
    }
    return std::nullopt;
}

std::string_view Font::path() const {
    return kFonts[_index].path;
}

float Font::weight() const {
    return kFonts[_index].weight;
}

void readField(const LayoutValue& value, Font& field) {
    const std::optional<Font> font = Font::load(value.text());
    if (!font) value.fail("there is no font \"" + value.text() + "\"");
    field = *font;
}

struct Typefaces::Faces {
    struct Source {
        FT_Face face;
        FT_UInt glyph;
        float advance;
    };

    FT_Library library = nullptr;
    FT_Face latin = nullptr;
    FT_Face fallback = nullptr;
    std::unordered_map<char32_t, Source> sources;

    // This also frees the faces opened from the library, so they are not closed one by one.
    ~Faces() { FT_Done_FreeType(library); }

    FT_Face open(const FaceFile& file) const {
        FT_Face face = nullptr;
        if (const FT_Error error = FT_New_Face(library, file.path.c_str(), file.index, &face)) {
            if (error == FT_Err_Out_Of_Memory) throw std::bad_alloc();
            throw std::runtime_error("cannot read " + file.path);
        }
        return face;
    }

    const Source& sourceOf(char32_t character) {
        const auto [entry, isNew] = sources.try_emplace(character);
        if (isNew) {
            // A character that neither face has ends up with glyph 0 of the fallback, which `has`
            // reports as absent.
            const FT_Face face = FT_Get_Char_Index(latin, character) ? latin : fallback;
            const FT_UInt glyph = FT_Get_Char_Index(face, character);
            FT_Fixed advance = 0;
            FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance);
            // Unscaled advances are in the face's own units: 600 of 1000 to the em become 0.6 font
            // sizes.
            entry->second = {face, glyph, static_cast<float>(advance) / face->units_per_EM};
        }
        // Later insertions into an unordered map leave references to its elements valid.
        return entry->second;
    }
};

Typefaces::Typefaces() : _faces(std::make_unique<Faces>()) {
    // Searched once per process; a search that throws is tried again by the next construction.
    static const FaceFile latin = findFace("Quicksand", FC_WEIGHT_BOLD, "fonts-quicksand");
    static const FaceFile fallback = findFace("WenQuanYi Micro Hei", FC_WEIGHT_REGULAR, "fonts-wqy-microhei");
    if (FT_Init_FreeType(&_faces->library)) throw std::runtime_error("cannot start FreeType");
    _faces->latin = _faces->open(latin);
    _faces->fallback = _faces->open(fallback);
}

// Defined here, where `Faces` is complete, as `unique_ptr` needs for deleting it.
Typefaces::~Typefaces() = default;

bool Typefaces::has(char32_t character) {
    return isInvisible(character) || _faces->sourceOf(character).glyph != 0;
}

float Typefaces::advance(Font font, char32_t character) {
    // Heavier fonts are set a little wider: a weight of 0.055 adds about 0.018. The style plays no
    // part, so bold text measures the same as normal.
    return isInvisible(character) ? 0 : _faces->sourceOf(character).advance + font.weight() / 3;
}

Coverage Typefaces::rasterise(Font font, FontStyle style, char32_t character, float pixelSize, float shift) {
    if (isInvisible(character)) return {};
    const Faces::Source& source = _faces->sourceOf(character);
    // Loading overwrites the face's single glyph slot, so the changes made to the outline below
    // never add up between calls. Unscaled, it needs no size set on the face.
    if (FT_Load_Glyph(source.face, source.glyph, FT_LOAD_NO_SCALE)) return {};
    const FT_GlyphSlot slot = source.face->glyph;

    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    const bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
    float weight = font.weight() + (bold ? kBoldWeight : 0);
    // The lightest weight in the table, 0.03, already exceeds this cap, so fallback glyphs come
    // out equally thick in each font, bold or not.
    if (source.face == _faces->fallback) weight = std::min(weight, kHeaviestFallback);
    const FT_Pos thickening = std::lround(weight * source.face->units_per_EM);
    FT_Outline_Embolden(&slot->outline, thickening);
    // Emboldening grows the shape to the right and upwards; moving it back by half spreads that
    // evenly, 30 units becoming 15 on either side.
    FT_Outline_Translate(&slot->outline, -thickening / 2, -thickening / 2);

    // At 20 pixels and 1000 units to the em this is 1.28 in fixed point: a height of 500 units
    // becomes 640 subpixels, or 10 pixels.
    const FT_Fixed scale = std::lround(pixelSize * kSubpixels / source.face->units_per_EM * kFixedOne);
    // The second entry adds a fifth of a point's height to its x, so italics lean right about the
    // baseline.
    const FT_Matrix toPixels{scale, italic ? std::lround(scale * kItalicSlant) : 0, 0, scale};
    FT_Outline_Transform(&slot->outline, &toPixels);
    // The shift is in pixels, so it has to follow the scaling: a third of a pixel is 21 subpixels.
    FT_Outline_Translate(&slot->outline, std::lround(shift * kSubpixels), 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) return {};

    const FT_Bitmap& bitmap = slot->bitmap;
    Coverage coverage{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), slot->bitmap_left,
                      slot->bitmap_top};
    for (int y = 0; y < coverage.height; ++y) {
        // Rows are `pitch` bytes apart, which can be more than the width, so each is copied
        // without its padding.
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        coverage.values.insert(coverage.values.end(), row, row + coverage.width);
    }
    return coverage;
}

}  // namespace tw
