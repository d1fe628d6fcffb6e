#pragma once

#include <array>
#include <unordered_map>

#include "engine/render/sprite.h"
#include "engine/text/font.h"

namespace tw {

/// A glyph to be drawn, measured in pixels. With an outline or a drop it is the shape that lies behind the letter.
struct GlyphRequest {
    /// The positions within a pixel that a glyph can start at.
    static constexpr int kPhases = 3;

    Font font;
    FontStyle style = FontStyle::Normal;
    float size = 0;
    float outline = 0;
    float drop = 0;
    char32_t character = 0;
    int phase = 0;
};

struct Glyph {
    /// Empty for a space.
    Sprite page;
    Rect part;
    /// In pixels from the pen.
    Rect rect;
};

/// Makes each glyph once, in white, and packs them on small atlas pages. When there are too many it starts afresh.
class GlyphCache {
public:
    /// Valid until the next call.
    const Glyph& glyph(const GlyphRequest& request);
    /// Forgets every glyph and page: for a window of another size, whose texts are made of glyphs of other sizes.
    void clear();

private:
    using Key = std::array<int, 7>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    Glyph pack(const Coverage& coverage);
    /// A new page of that size a side, counted against the most that are kept.
    std::shared_ptr<SpriteData> startPage(int size);

    std::unordered_map<Key, Glyph, KeyHash> _glyphs;
    std::shared_ptr<SpriteData> _page;
    int _pageCount = 0;
    // Glyphs stand on shelves, from the top left.
    int _x = 0;
    int _shelfTop = 0;
    int _shelfHeight = 0;
};

}  // namespace tw
