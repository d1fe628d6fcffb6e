#include "engine/text/glyph_cache.h"

#include "engine/render/sprite_data.h"
#include "platform/services.h"

namespace tw {
namespace {

/// Glyphs stand on pages of this size, which the painter puts on the textures that small pictures share, so that text
/// and icons are drawn together. A glyph too large for one gets a page of its own, of the least power of two that holds
/// it: fractions of a page are then fractions of a texture times a power of two, with the same pixels.
constexpr int kPageSize = 256;
constexpr int kLargestPage = 1024;
/// A page's outermost pixels are left clear, so that smoothing past a glyph at its edge reads nothing of whatever lies
/// beside the page.
constexpr int kGuard = 1;
/// Pages made before all glyphs are made afresh: 4 million pixels in all.
constexpr int kMostPages = 64;
/// Sizes closer than this share their glyphs.
constexpr float kSizeStep = 0.25f;
/// A clear border, so that a stretched glyph has soft edges and nothing of its neighbours.
constexpr int kBorder = 1;

int steps(float pixels) {
    return static_cast<int>(std::max(pixels, 0.0f) / kSizeStep + 0.5f);
}

/// The shape grown by `radius` all round, with round corners, and smeared `drop` downwards.
Coverage grown(const Coverage& shape, float radius, float drop) {
    const int margin = static_cast<int>(std::ceil(radius));
    const int below = margin + static_cast<int>(std::ceil(drop));
    Coverage result{shape.width + 2 * margin, shape.height + margin + below, shape.left - margin, shape.top + margin};
    result.values.resize(result.width * result.height);

    // What a barely covered pixel gives each pixel around it; a fuller one reaches further by its coverage.
    const int brushWidth = 2 * margin + 1;
    const int brushHeight = margin + below + 1;
    std::vector<int> brush;
    for (int y = -margin; y <= below; ++y) {
        for (int x = -margin; x <= margin; ++x) {
            const float distance = Vec2(x, y - std::clamp<float>(y, 0, drop)).length();
            brush.push_back(static_cast<int>((radius - distance) * UINT8_MAX));
        }
    }
    const auto isSolid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < shape.width && y < shape.height &&
               shape.values[y * shape.width + x] == UINT8_MAX;
    };
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x) {
            const int covered = shape.values[y * shape.width + x];
            if (covered == 0) continue;
            if (isSolid(x - 1, y) && isSolid(x + 1, y) && isSolid(x, y - 1) && isSolid(x, y + 1)) {
                result.values[(y + margin) * result.width + x + margin] = UINT8_MAX;
                continue;
            }
            for (int row = 0; row < brushHeight; ++row) {
                std::uint8_t* out = &result.values[(y + row) * result.width + x];
                for (int column = 0; column < brushWidth; ++column) {
                    out[column] = std::clamp<int>(brush[row * brushWidth + column] + covered, out[column], UINT8_MAX);
                }
            }
        }
    }
    return result;
}

}  // namespace

std::size_t GlyphCache::KeyHash::operator()(const Key& key) const {
    return std::hash<std::string_view>()({reinterpret_cast<const char*>(key.data()), sizeof key});
}

const Glyph& GlyphCache::glyph(const GlyphRequest& request) {
    const int size = steps(request.size);
    const int outline = steps(request.outline);
    const int drop = steps(request.drop);
    const Key key{
        request.font.index(), static_cast<int>(request.style), size, outline, drop, static_cast<int>(request.character),
        request.phase};
    if (const auto found = _glyphs.find(key); found != _glyphs.end()) return found->second;

    Coverage coverage = service<Typefaces>().rasterise(request.font, request.style, request.character, size * kSizeStep,
                                                       static_cast<float>(request.phase) / GlyphRequest::kPhases);
    if (!coverage.values.empty() && outline + drop > 0)
        coverage = grown(coverage, outline * kSizeStep, drop * kSizeStep);
    Glyph packed = pack(coverage);
    return _glyphs[key] = std::move(packed);
}

void GlyphCache::clear() {
    _glyphs.clear();
    _page.reset();
    _pageCount = 0;
    _x = _shelfTop = _shelfHeight = 0;
}

std::shared_ptr<SpriteData> GlyphCache::startPage(int size) {
    if (++_pageCount > kMostPages) {
        _glyphs.clear();
        _pageCount = 1;
    }
    return std::make_shared<SpriteData>(SpriteData{.size = Vec2(size, size), .atlas = {size, size}});
}

Glyph GlyphCache::pack(const Coverage& coverage) {
    const int width = coverage.width + 2 * kBorder;
    const int height = coverage.height + 2 * kBorder;
    constexpr int room = kPageSize - 2 * kGuard;
    if (coverage.values.empty() || width > kLargestPage - 2 * kGuard || height > kLargestPage - 2 * kGuard) return {};
    std::shared_ptr<SpriteData> page;
    int x = kGuard;
    int y = kGuard;
    if (width > room || height > room) {
        int size = kPageSize;
        while (size - 2 * kGuard < std::max(width, height)) size *= 2;
        page = startPage(size);
    } else {
        if (_page && _x + width > kPageSize - kGuard) {
            _shelfTop += _shelfHeight;
            _x = kGuard;
            _shelfHeight = 0;
        }
        if (!_page || _shelfTop + height > kPageSize - kGuard) {
            _page = startPage(kPageSize);
            _x = _shelfTop = kGuard;
            _shelfHeight = 0;
        }
        page = _page;
        x = _x;
        y = _shelfTop;
        _x += width;
        _shelfHeight = std::max(_shelfHeight, height);
    }
    const int pageSize = static_cast<int>(page->size.x);

    for (int row = 0; row < coverage.height; ++row) {
        for (int column = 0; column < coverage.width; ++column) {
            const std::uint8_t value = coverage.values[row * coverage.width + column];
            page->atlas.at(x + kBorder + column, y + kBorder + row) = value;
        }
    }
    page->patches.push_back({x, y, width, height});

    const Vec2 size(width, height);
    const Vec2 onPage(x, pageSize - y - height);
    const Vec2 fromPen(coverage.left - kBorder, coverage.top + kBorder - height);
    const float across = static_cast<float>(pageSize);
    return {Sprite(page), {onPage / across, (onPage + size) / across}, {fromPen, fromPen + size}};
}

}  // namespace tw
