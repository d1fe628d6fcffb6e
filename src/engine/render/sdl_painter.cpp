#include "engine/render/sdl_painter.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/render/display.h"
#include "engine/render/sprite_data.h"

namespace tw {
namespace {

/// Behind everything, and beside the canvas in a window of other proportions.
constexpr SDL_Color kBackdrop{0x1e, 0x14, 0x30, 0xff};

SDL_Renderer* createRenderer(SDL_Window* window, SdlPainter::Pace pace) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const Uint32 flags =
        SDL_RENDERER_ACCELERATED | (pace == SdlPainter::Pace::WithScreen ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) throw std::runtime_error(std::string("cannot draw with OpenGL: ") + SDL_GetError());
    // With premultiplied colours, light is added by a colour without opacity, so one mode serves for everything.
    SDL_SetRenderDrawBlendMode(
        renderer,
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    return renderer;
}

Uint8 toByte(float fraction) {
    return static_cast<Uint8>(std::clamp(fraction, 0.0f, 1.0f) * UINT8_MAX + 0.5f);
}

SDL_Color premultiplied(Color color, const PaintState& state, bool asFlash) {
    const float alpha = std::clamp(color.a, 0.0f, 1.0f) * state.alpha * (asFlash ? std::min(state.flash, 1.0f) : 1);
    if (asFlash) color = {};
    if (state.grey) color.r = color.g = color.b = brightness(color.r, color.g, color.b);
    return {toByte(color.r * alpha), toByte(color.g * alpha), toByte(color.b * alpha),
            toByte(state.additive ? 0 : alpha)};
}

/// With this set, each frame that is painted in part tells on the standard error what changed in it: for finding what
/// moves on a screen that looks still.
const bool kLogDamage = std::getenv("TARNWICK_DAMAGE_LOG") != nullptr;

/// How far into its clear neighbours smoothing and halving may blend a picture's opaque pixels, in its texture's
/// pixels.
constexpr float kBlendedTexels = 2;
/// A frame that changes more than this share of the window is painted whole.
constexpr float kMostDamageInPart = 0.5f;
/// Over the ground, where what lies beneath the changes costs less.
constexpr float kMostDamageInPartOverGround = 0.8f;
/// Around what a drawing's vertices enclose: a pixel whose centre lies outside is not painted, but rounding may reach
/// it.
constexpr float kDamageMargin = 1;
/// Damaged rectangles nearer than this are painted as one, and there are at most so many: each is a pass over the
/// batches that reach it.
constexpr float kDamageJoin = 8;
constexpr std::size_t kMostDamaged = 6;
/// An opaque drawing of at least this many pixels hides what the batches before it would paint there, and they are
/// painted around it, in at most so many pieces, where it covers at least a quarter of one.
constexpr float kLeastCover = 64 * 64;
constexpr std::size_t kMostPieces = 6;
constexpr long kLeastCoveredShare = 4;
constexpr std::size_t kMostVerticesInPieces = 16;
/// Rows of the window copied into a texture at a time.
constexpr int kCopiedRows = 64;
/// A picture that is clear in great part is drawn in its parts when it covers at least this share of the window.
constexpr float kLeastAreaInParts = 1.0f / 16;
/// The ground is painted once so many frames in a row have started with the same drawings, each changing at least
/// this share of the window, and when those drawings cover at least so many windows: it costs a picture of the
/// window's size, and painting it once. One picture that fills the window alone is not worth it, since copying it costs
/// seven tenths of drawing it: a backdrop under a title's lights would hold 2 MB more while the next scene is built.
constexpr int kGroundFrames = 30;
constexpr float kGroundLeastDamage = 1.0f / 8;
constexpr float kGroundLeastCover = 1.25f;

bool contains(const Rect& outer, const Rect& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

Rect unite(const Rect& one, const Rect& other) {
    if (one.empty()) return other;
    if (other.empty()) return one;
    return {{std::min(one.min.x, other.min.x), std::min(one.min.y, other.min.y)},
            {std::max(one.max.x, other.max.x), std::max(one.max.y, other.max.y)}};
}

/// The whole pixels that a change there may reach: out to whole pixels, and one more, since a pixel is painted when its
/// centre lies inside, which rounding may move.
Rect damagedPixels(const Rect& rect) {
    return {{std::floor(rect.min.x - kDamageMargin), std::floor(rect.min.y - kDamageMargin)},
            {std::ceil(rect.max.x + kDamageMargin), std::ceil(rect.max.y + kDamageMargin)}};
}

SDL_Rect wholePixels(const Rect& rect) {
    const auto whole = [](float value) { return static_cast<int>(std::lround(value)); };
    return {whole(rect.min.x), whole(rect.min.y), whole(rect.max.x) - whole(rect.min.x),
            whole(rect.max.y) - whole(rect.min.y)};
}

/// Puts a row read in the window's order of channels (blue, green, red) in the bitmap's, with full opacity; with
/// `other`, the two rows also trade places. As whole words, in runs of a fixed length that the compiler does several
/// at a time.
void putInOrder(Bitmap::Pixel* row, Bitmap::Pixel* other, int width) {
    static_assert(sizeof(Bitmap::Pixel) == sizeof(std::uint32_t) && std::endian::native == std::endian::little);
    const auto inOrder = [](std::uint32_t word) {
        return 0xff000000u | (word & 0xff00u) | ((word & 0xffu) << 16) | ((word >> 16) & 0xffu);
    };
    constexpr int kRun = 16;
    std::uint32_t words[kRun] = {};
    std::uint32_t otherWords[kRun] = {};
    const auto convert = [&](int at, int count) {
        const std::size_t bytes = count * sizeof(std::uint32_t);
        std::memcpy(words, row + at, bytes);
        for (std::uint32_t& word : words) word = inOrder(word);
        if (!other) return std::memcpy(row + at, words, bytes), void();
        std::memcpy(otherWords, other + at, bytes);
        for (std::uint32_t& word : otherWords) word = inOrder(word);
        std::memcpy(row + at, otherWords, bytes);
        std::memcpy(other + at, words, bytes);
    };
    int at = 0;
    for (; at + kRun <= width; at += kRun) convert(at, kRun);
    if (at < width) convert(at, width - at);
}

}  // namespace

SdlPainter::SdlPainter(SDL_Window* window, Pace pace)
    : _renderer(createRenderer(window, pace), SDL_DestroyRenderer),
      _textures(_renderer.get()),
      _picture(nullptr, SDL_DestroyTexture),
      _parts(window),
      _ground(nullptr, SDL_DestroyTexture) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer.get(), &info) != 0 || std::string_view(info.name) != "opengl") return;
    const auto find = [](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_GL_GetProcAddress(name));
        return function != nullptr;
    };
    if (!(find(_glRead.pixelStore, "glPixelStorei") && find(_glRead.readPixels, "glReadPixels") &&
          find(_glRead.getError, "glGetError"))) {
        _glRead = {};
    }
}

SdlPainter::~SdlPainter() = default;

void SdlPainter::beginFrame() {
    _textures.releaseUnused();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    _area = canvasAreaIn(Vec2(width, height));
    _canvasToWindow = Affine::of(_area.centre(), 0, {_area.width() / kCanvasSize.x, -_area.height() / kCanvasSize.y});
    _textures.wanting = true;
    _batchTexture = nullptr;
    _batchBounds = {};
    _frame.clear();
    _frame.area = _area;
}

bool SdlPainter::makeWantedTextures() {
    _textures.wanting = false;
    if (!_textures.hasWanted()) return false;
    // The frame will be drawn again, so what was drawn of it is dropped.
    _textures.makeWanted();
    _batchTexture = nullptr;
    _batchBounds = {};
    _frame.clear();
    return true;
}

void SdlPainter::Frame::clear() {
    batches.clear();
    vertices.clear();
    indices.clear();
    drawings.clear();
    opaques.clear();
    names.clear();
}

bool SdlPainter::sameIn(const Frame& frame, const Drawing& one, const Frame& other, const Drawing& kept) const {
    if (one.texture != kept.texture || one.clip != kept.clip || _textures.written().contains(one.texture) ||
        one.verticesEnd - one.verticesStart != kept.verticesEnd - kept.verticesStart ||
        one.indicesEnd - one.indicesStart != kept.indicesEnd - kept.indicesStart) {
        return false;
    }
    const auto sameVertex = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
               a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
               a.color.b == b.color.b && a.color.a == b.color.a;
    };
    for (std::size_t i = 0; i < one.verticesEnd - one.verticesStart; ++i) {
        if (!sameVertex(frame.vertices[one.verticesStart + i], other.vertices[kept.verticesStart + i])) return false;
    }
    for (std::size_t i = 0; i < one.indicesEnd - one.indicesStart; ++i) {
        if (frame.indices[one.indicesStart + i] - one.firstIndex !=
            other.indices[kept.indicesStart + i] - kept.firstIndex) {
            return false;
        }
    }
    return true;
}

std::vector<SDL_Rect> SdlPainter::damage(std::size_t* sameAtStart) const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    const SDL_Rect whole{0, 0, width, height};
    if (sameAtStart) *sameAtStart = 0;
    if (_kept.area != _frame.area) return {whole};
    const std::vector<Drawing>& now = _frame.drawings;
    const std::vector<Drawing>& before = _kept.drawings;
    // The drawings that stayed the same at the start and at the end; nothing is looked for between them.
    std::size_t same = 0;
    while (same < now.size() && same < before.size() && sameDrawing(now[same], before[same])) ++same;
    if (sameAtStart) *sameAtStart = same;
    std::size_t sameAtEnd = 0;
    while (sameAtEnd < now.size() - same && sameAtEnd < before.size() - same &&
           sameDrawing(now[now.size() - 1 - sameAtEnd], before[before.size() - 1 - sameAtEnd])) {
        ++sameAtEnd;
    }
    // A pixel that changed is covered by a changed drawing that comes after the last one hiding that pixel, in this
    // frame or in the kept one: everything from the last opaque drawing there on is otherwise the same in both. So
    // where a later opaque drawing of its own frame hides a change, the change alters no pixel by itself.
    std::vector<Rect> damaged;
    const auto add = [&](const Frame& frame, std::size_t i, const char* when) {
        const Rect seen = seenOf(frame, i);
        addDamage(damaged, seen);
        if (kLogDamage && !seen.empty()) {
            const Rect& bounds = frame.drawings[i].bounds;
            std::fprintf(stderr, "  %s: drawing %zu of %zu, %s, at %.1f %.1f to %.1f %.1f, seen %g %g to %g %g\n", when,
                         i, frame.drawings.size(), frame.names[i].c_str(), bounds.min.x, bounds.min.y, bounds.max.x,
                         bounds.max.y, seen.min.x, seen.min.y, seen.max.x, seen.max.y);
        }
    };
    const auto addNow = [&](std::size_t i) { add(_frame, i, "now"); };
    const auto addBefore = [&](std::size_t i) { add(_kept, i, "before"); };
    if (now.size() == before.size()) {
        // As many drawings as before, in the same order: a pixel that only those which stayed the same cover is the
        // same as before.
        for (std::size_t i = same; i < now.size() - sameAtEnd; ++i) {
            if (sameDrawing(now[i], before[i])) continue;
            addNow(i);
            addBefore(i);
        }
    } else {
        for (std::size_t i = same; i < now.size() - sameAtEnd; ++i) addNow(i);
        for (std::size_t i = same; i < before.size() - sameAtEnd; ++i) addBefore(i);
    }
    if (kLogDamage && !damaged.empty())
        std::fprintf(stderr, "a frame changed in %zu places, by the drawings above\n", damaged.size());
    std::vector<SDL_Rect> pixels;
    for (const Rect& wide : damaged) {
        const SDL_Rect wideRect{static_cast<int>(wide.min.x), static_cast<int>(wide.min.y),
                                static_cast<int>(wide.width()), static_cast<int>(wide.height())};
        SDL_Rect within;
        if (SDL_IntersectRect(&wideRect, &whole, &within)) pixels.push_back(within);
    }
    return pixels;
}

Rect SdlPainter::seenOf(const Frame& frame, std::size_t index) {
    const std::vector<Drawing>& drawings = frame.drawings;
    Rect seen = damagedPixels(drawings[index].bounds);
    // Of the drawings after it only the opaque ones, which are few beside the glyphs and the clear pictures: a frame
    // may hold its changed drawings against them all.
    for (auto later = std::ranges::upper_bound(frame.opaques, index); later != frame.opaques.end() && !seen.empty();
         ++later) {
        const Rect& opaque = drawings[*later].opaque;
        if (drawings[*later].opaqueFrom <= index) continue;
        // What is left stays a rectangle: cut off where the opaque one lies across it from side to side.
        const bool acrossX = opaque.min.x <= seen.min.x && seen.max.x <= opaque.max.x;
        const bool acrossY = opaque.min.y <= seen.min.y && seen.max.y <= opaque.max.y;
        if (acrossX && acrossY) return {};
        if (acrossY && opaque.min.x <= seen.min.x && opaque.max.x > seen.min.x) seen.min.x = opaque.max.x;
        if (acrossY && opaque.max.x >= seen.max.x && opaque.min.x < seen.max.x) seen.max.x = opaque.min.x;
        if (acrossX && opaque.min.y <= seen.min.y && opaque.max.y > seen.min.y) seen.min.y = opaque.max.y;
        if (acrossX && opaque.max.y >= seen.max.y && opaque.min.y < seen.max.y) seen.max.y = opaque.min.y;
    }
    return seen.empty() ? Rect{} : seen;
}

void SdlPainter::addDamage(std::vector<Rect>& damaged, Rect rect) {
    if (rect.empty()) return;
    // Rectangles that touch become one, and so do the two that grow least by it while there are too many.
    for (auto other = damaged.begin(); other != damaged.end();) {
        const Rect near{other->min - Vec2(kDamageJoin, kDamageJoin), other->max + Vec2(kDamageJoin, kDamageJoin)};
        if (near.overlaps(rect)) {
            rect = unite(rect, *other);
            damaged.erase(other);
            other = damaged.begin();
        } else {
            ++other;
        }
    }
    damaged.push_back(rect);
    if (damaged.size() <= kMostDamaged) return;
    const auto areaOf = [](const Rect& one) { return one.width() * one.height(); };
    std::size_t bestOne = 0;
    std::size_t bestOther = 1;
    float leastGrowth = std::numeric_limits<float>::max();
    for (std::size_t one = 0; one < damaged.size(); ++one) {
        for (std::size_t other = one + 1; other < damaged.size(); ++other) {
            const float growth =
                areaOf(unite(damaged[one], damaged[other])) - areaOf(damaged[one]) - areaOf(damaged[other]);
            if (growth < leastGrowth) {
                leastGrowth = growth;
                bestOne = one;
                bestOther = other;
            }
        }
    }
    const Rect joined = unite(damaged[bestOne], damaged[bestOther]);
    damaged.erase(damaged.begin() + static_cast<std::ptrdiff_t>(bestOther));
    damaged.erase(damaged.begin() + static_cast<std::ptrdiff_t>(bestOne));
    addDamage(damaged, joined);
}

std::vector<SDL_Rect> SdlPainter::uncovered(const SDL_Rect& clip, const std::vector<std::size_t>& covers,
                                            std::size_t from) const {
    std::vector<SDL_Rect> pieces;
    if (SDL_RectEmpty(&clip)) return pieces;
    pieces.push_back(clip);
    for (const std::size_t index : covers) {
        // It hides what lies beneath it only of the drawings before the pieces it goes on from.
        if (index < from || _frame.drawings[index].opaqueFrom < from) continue;
        const SDL_Rect cover = wholePixels(_frame.drawings[index].opaque);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const SDL_Rect piece = pieces[i];
            SDL_Rect common;
            // A sliver is not worth the passes that the pieces around it cost.
            if (!SDL_IntersectRect(&piece, &cover, &common) ||
                static_cast<long>(common.w) * common.h * kLeastCoveredShare < static_cast<long>(piece.w) * piece.h) {
                continue;
            }
            const int right = common.x + common.w;
            const int bottom = common.y + common.h;
            const SDL_Rect around[] = {{piece.x, piece.y, piece.w, common.y - piece.y},
                                       {piece.x, bottom, piece.w, piece.y + piece.h - bottom},
                                       {piece.x, common.y, common.x - piece.x, common.h},
                                       {right, common.y, piece.x + piece.w - right, common.h}};
            std::vector<SDL_Rect> rest;
            for (const SDL_Rect& part : around)
                if (!SDL_RectEmpty(&part)) rest.push_back(part);
            if (pieces.size() - 1 + rest.size() > kMostPieces) continue;
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
            pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(i), rest.begin(), rest.end());
            i += rest.size();
            --i;
        }
    }
    return pieces;
}

void SdlPainter::paintFrame(const SDL_Rect* within, bool overGround, std::size_t end) {
    SDL_Renderer* renderer = _renderer.get();
    const std::vector<Drawing>& drawings = _frame.drawings;
    end = std::min(end, drawings.size());
    // The ground holds the backdrop and the first drawings as a whole frame paints them, so that painting goes on from
    // it pixel for pixel.
    const std::size_t groundEnd = overGround && _ground && _groundEnd < drawings.size() ? _groundEnd : 0;
    // Within a part, what the last drawing that hides all of it covers is not painted, nor any drawing that does not
    // reach it, nor one whose reach into it a later opaque drawing hides.
    Rect area;
    std::size_t first = 0;
    bool covered = false;
    std::vector<std::size_t>& covers = _covers;
    covers.clear();
    if (within) {
        area = {{static_cast<float>(within->x), static_cast<float>(within->y)},
                {static_cast<float>(within->x + within->w), static_cast<float>(within->y + within->h)}};
        for (std::size_t i = drawings.size(); i-- > 0 && !covered;) {
            const Rect& opaque = drawings[i].opaque;
            if (opaque.empty() || !opaque.overlaps(area)) continue;
            covered = contains(opaque, area);
            if (covered) first = drawings[i].opaqueFrom;
            covers.push_back(i);
        }
    }
    const auto hidden = [&](std::size_t index, const Rect& reach) {
        for (const std::size_t cover : covers) {
            if (cover <= index) break;
            if (drawings[cover].opaqueFrom > index && contains(drawings[cover].opaque, reach)) return true;
        }
        return false;
    };
    if (groundEnd > 0 && (!covered || first < groundEnd)) {
        // What lies beneath the first drawing after the ground within the part is the ground.
        SDL_RenderSetClipRect(renderer, within);
        SDL_RenderCopy(renderer, _ground.get(), nullptr, nullptr);
        first = groundEnd;
        covered = true;
        _paintedOverGround = true;
    }
    SDL_SetRenderDrawColor(renderer, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
    if (!within && !covered) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
    } else if (!covered) {
        SDL_RenderSetClipRect(renderer, within);
        SDL_BlendMode blend;
        SDL_GetRenderDrawBlendMode(renderer, &blend);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, within);
        SDL_SetRenderDrawBlendMode(renderer, blend);
    }
    // The large opaque drawings: a batch of a few quads before one is painted around it.
    std::vector<std::size_t> largeCovers;
    for (std::size_t i = first; i < end; ++i) {
        if (drawings[i].opaque.width() * drawings[i].opaque.height() >= kLeastCover) largeCovers.push_back(i);
    }
    std::size_t verticesStart = 0;
    std::size_t indicesStart = 0;
    std::size_t drawing = 0;
    // The first drawing after the batch being painted.
    std::size_t next = 0;
    for (const Batch& batch : _frame.batches) {
        // The indices of the batch's drawings that reach the part, from the first to the last; or all of them.
        std::size_t from = indicesStart;
        std::size_t to = batch.indicesEnd;
        if (within) {
            from = to;
            std::size_t reachedEnd = indicesStart;
            for (; drawing < drawings.size() && drawings[drawing].indicesStart < batch.indicesEnd; ++drawing) {
                const Drawing& one = drawings[drawing];
                if (drawing < first || drawing >= end) continue;
                const Rect reach = damagedPixels(one.bounds).intersection(area);
                if (reach.empty() || hidden(drawing, reach)) continue;
                from = std::min(from, one.indicesStart);
                reachedEnd = one.indicesEnd;
            }
            to = reachedEnd;
        } else if (first > 0 || end < drawings.size()) {
            // Of the batch only its drawings from the first to be painted to the last.
            from = std::max(from, first < drawings.size() ? drawings[first].indicesStart : _frame.indices.size());
            to = std::min(to, end > 0 ? drawings[end - 1].indicesEnd : 0);
        }
        SDL_Rect clip = wholePixels(_canvasToWindow.bounds(batch.clip));
        if (within && !SDL_IntersectRect(&clip, within, &clip)) clip = {};
        while (next < drawings.size() && drawings[next].indicesStart < batch.indicesEnd) ++next;
        // Each piece hands the batch to the renderer again, which is worth it for a few large quads alone, and only
        // where they reach: outside that the batch paints nothing.
        const bool few = batch.verticesEnd - verticesStart <= kMostVerticesInPieces;
        const SDL_Rect reach{static_cast<int>(std::floor(batch.bounds.min.x)),
                             static_cast<int>(std::floor(batch.bounds.min.y)),
                             static_cast<int>(std::ceil(batch.bounds.max.x) - std::floor(batch.bounds.min.x)),
                             static_cast<int>(std::ceil(batch.bounds.max.y) - std::floor(batch.bounds.min.y))};
        SDL_Rect reached{};
        if (few) SDL_IntersectRect(&clip, &reach, &reached);
        for (const SDL_Rect& piece : few ? uncovered(reached, largeCovers, next) : std::vector<SDL_Rect>{clip}) {
            if (from >= to || SDL_RectEmpty(&piece)) continue;
            SDL_RenderSetClipRect(renderer, &piece);
            SDL_RenderGeometry(renderer, batch.texture, &_frame.vertices[verticesStart],
                               static_cast<int>(batch.verticesEnd - verticesStart), &_frame.indices[from],
                               static_cast<int>(to - from));
        }
        verticesStart = batch.verticesEnd;
        indicesStart = batch.indicesEnd;
    }
}

bool SdlPainter::mostChanged(const std::vector<SDL_Rect>& damaged) const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    float damagedArea = 0;
    for (const SDL_Rect& rect : damaged) damagedArea += static_cast<float>(rect.w) * static_cast<float>(rect.h);
    const float most = _ground ? kMostDamageInPartOverGround : kMostDamageInPart;
    return damagedArea > most * static_cast<float>(width) * static_cast<float>(height);
}

void SdlPainter::paintWindow(const std::vector<SDL_Rect>& damaged, bool inPart) {
    SDL_Renderer* renderer = _renderer.get();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const Vec2 size(width, height);
    if (_picture && _pictureSize != size) _picture.reset();
    // A buffer of another size holds nothing of before. The software renderer on X gives the window's buffer its new
    // size only at the next swap, and until then would paint the new frame into the old buffer, cut off and shifted:
    // so the window is first swapped once with nothing painted.
    const Vec2 sizeBefore = std::exchange(_backSize, size);
    if (sizeBefore != size) {
        _backHoldsKept = false;
        if (sizeBefore != Vec2()) {
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_SetRenderDrawColor(renderer, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            _windowShowsKept = false;
        }
    }
    const bool pictureHoldsKept = _picture && _pictureHoldsKept;
    _paintedOverGround = false;
    // Once the ground is painted in the window, the frame goes on over it whole.
    const bool overNewGround = std::exchange(_paintGround, false) && paintGround(size);
    if (inPart && !overNewGround && (_backHoldsKept || pictureHoldsKept)) {
        // What changed, painted over the kept frame as a whole frame would paint it: the back buffer holds that frame
        // still, or else its picture is copied in pixel for pixel.
        if (!_backHoldsKept) {
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_RenderCopy(renderer, _picture.get(), nullptr, nullptr);
        }
        for (const SDL_Rect& rect : damaged) {
            paintFrame(&rect);
            _pixelsPaintedInPart += static_cast<double>(rect.w) * static_cast<double>(rect.h);
        }
        ++_framesPaintedInPart;
        if (_paintedOverGround) ++_framesOverGround;
        if (pictureHoldsKept) {
            for (const SDL_Rect& rect : damaged) keepPixels(rect);
        }
        keep(pictureHoldsKept);
        return;
    }
    paintFrame(nullptr);
    if (_paintedOverGround) ++_framesOverGround;
    // Where each swap loses the back buffer, the next frames start from a copy of this one once little changes.
    if (inPart && !_parts.available() && (_picture || makePicture(size))) {
        keepPixels({0, 0, width, height});
        keep(true);
    } else {
        keep(false);
    }
}

void SdlPainter::watchGround(std::size_t sameAtStart, const std::vector<SDL_Rect>& damaged) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    const float window = static_cast<float>(width) * static_cast<float>(height);
    float damagedArea = 0;
    for (const SDL_Rect& rect : damaged) damagedArea += static_cast<float>(rect.w) * static_cast<float>(rect.h);
    const auto covers = [&](std::size_t end) {
        float covered = 0;
        for (std::size_t i = 0; i < end; ++i) {
            const Rect& bounds = _frame.drawings[i].bounds;
            covered += bounds.width() * bounds.height();
        }
        return covered >= kGroundLeastCover * window;
    };
    if (_ground) {
        // Let go of once they change too little for a while to pay for its memory; painted again of the drawings that
        // still start the frame as they did, if they are enough, once one of them changes.
        _groundIdle = damagedArea < kGroundLeastDamage * window ? _groundIdle + 1 : 0;
        const std::size_t held = groundHeld();
        if (_groundIdle >= kGroundFrames || (held < _groundEnd && (held == 0 || !covers(held)))) {
            dropGround();
        } else if (held < _groundEnd) {
            _groundEnd = held;
            _paintGround = true;
        }
        if (_ground) return;
    }
    // At least one drawing after the ground: a frame all of which stayed the same changed nothing.
    const std::size_t end = std::min(sameAtStart, _frame.drawings.empty() ? 0 : _frame.drawings.size() - 1);
    if (end == 0 || damagedArea < kGroundLeastDamage * window) {
        _groundStreak = 0;
        return;
    }
    _groundCandidate = _groundStreak == 0 ? end : std::min(_groundCandidate, end);
    if (++_groundStreak < kGroundFrames) return;
    _groundStreak = 0;
    if (!covers(_groundCandidate)) return;
    _groundEnd = _groundCandidate;
    _paintGround = true;
}

std::size_t SdlPainter::groundHeld() const {
    // A window a pixel wider can keep the canvas where it was, but the ground is a picture of the window's size.
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    if (_groundKept.area != _frame.area || _groundSize != Vec2(width, height)) return 0;
    // At least one drawing after it.
    const std::size_t end = std::min(_groundEnd, _frame.drawings.empty() ? 0 : _frame.drawings.size() - 1);
    for (std::size_t i = 0; i < end; ++i) {
        if (!sameIn(_frame, _frame.drawings[i], _groundKept, _groundKept.drawings[i])) {
            if (kLogDamage)
                std::fprintf(stderr, "the ground no longer holds from drawing %zu, %s\n", i, _frame.names[i].c_str());
            return i;
        }
    }
    return end;
}

bool SdlPainter::paintGround(Vec2 size) {
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    if (!_ground || _groundSize != size) {
        _ground.reset(
            SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
        _groundSize = size;
        if (!_ground) {
            dropGround();
            return false;
        }
        SDL_SetTextureBlendMode(_ground.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(_ground.get(), SDL_ScaleModeNearest);
    }
    // Painted in the window and read back, so that it holds to the pixel what the window is painted, rounding and all.
    paintFrame(nullptr, false, _groundEnd);
    const bool copied = copyWindow({0, 0, width, height}, _ground.get());
    // Not kept for the next read: the window's size in memory.
    std::vector<std::uint32_t>().swap(_pixels);
    if (!copied) {
        dropGround();
        return true;
    }
    ++_groundsPainted;
    if (kLogDamage) {
        std::fprintf(stderr, "the ground painted of the first %zu drawings, the last %s\n", _groundEnd,
                     _frame.names[_groundEnd - 1].c_str());
    }
    // Its drawings, to hold the next frames against.
    _groundKept.clear();
    _groundKept.area = _frame.area;
    const Drawing& last = _frame.drawings[_groundEnd - 1];
    _groundKept.drawings.assign(_frame.drawings.begin(),
                                _frame.drawings.begin() + static_cast<std::ptrdiff_t>(_groundEnd));
    _groundKept.vertices.assign(_frame.vertices.begin(),
                                _frame.vertices.begin() + static_cast<std::ptrdiff_t>(last.verticesEnd));
    _groundKept.indices.assign(_frame.indices.begin(),
                               _frame.indices.begin() + static_cast<std::ptrdiff_t>(last.indicesEnd));
    return true;
}

void SdlPainter::dropGround() {
    _ground.reset();
    _groundKept.clear();
    _groundKept.area = {};
    _groundEnd = 0;
    _groundStreak = 0;
    _groundIdle = 0;
}

bool SdlPainter::makePicture(Vec2 size) {
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    _picture.reset(
        SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!_picture) return false;
    _pictureSize = size;
    SDL_SetTextureBlendMode(_picture.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(_picture.get(), SDL_ScaleModeNearest);
    return true;
}

void SdlPainter::keepPixels(const SDL_Rect& rect) {
    if (!copyWindow(rect, _picture.get())) _picture.reset();
}

bool SdlPainter::copyWindow(const SDL_Rect& rect, SDL_Texture* into) {
    // In strips of rows, so that a copy of the whole window (the ground) holds no more than a strip in memory at once:
    // at 1080 x 1920 the whole would be 8 MB.
    const int rows = std::min(rect.h, kCopiedRows);
    _pixels.resize(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rows));
    const int pitch = rect.w * static_cast<int>(sizeof(Uint32));
    for (int top = rect.y; top < rect.y + rect.h; top += rows) {
        const SDL_Rect strip{rect.x, top, rect.w, std::min(rows, rect.y + rect.h - top)};
        const WindowRead read = readWindow(strip, _pixels.data());
        if (read == WindowRead::Done) {
            for (int row = 0; row < strip.h / 2; ++row) {
                const auto upper = _pixels.begin() + static_cast<std::ptrdiff_t>(row) * strip.w;
                std::swap_ranges(upper, upper + strip.w,
                                 _pixels.begin() + static_cast<std::ptrdiff_t>(strip.h - 1 - row) * strip.w);
            }
        } else if (read == WindowRead::Failed || SDL_RenderReadPixels(_renderer.get(), &strip, SDL_PIXELFORMAT_ARGB8888,
                                                                      _pixels.data(), pitch) != 0) {
            return false;
        }
        if (SDL_UpdateTexture(into, &strip, _pixels.data(), pitch) != 0) return false;
    }
    return true;
}

SdlPainter::WindowRead SdlPainter::readWindow(const SDL_Rect& rect, void* into) {
    if (!_glRead.readPixels) return WindowRead::Unsupported;
    SDL_RenderFlush(_renderer.get());
    int outputHeight = 0;
    SDL_GetRendererOutputSize(_renderer.get(), nullptr, &outputHeight);
    _glRead.pixelStore(GL_PACK_ALIGNMENT, sizeof(Uint32));
    _glRead.pixelStore(GL_PACK_ROW_LENGTH, 0);
    _glRead.readPixels(rect.x, outputHeight - rect.y - rect.h, rect.w, rect.h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                       into);
    return _glRead.getError() == GL_NO_ERROR ? WindowRead::Done : WindowRead::Failed;
}

void SdlPainter::repaintWhole() {
    dropGround();
    _paintGround = false;
    _kept.clear();
    _kept.area = {};
    _pictureHoldsKept = _windowShowsKept = _backHoldsKept = false;
}

void SdlPainter::keep(bool inPicture) {
    std::swap(_frame, _kept);
    _frame.clear();
    _textures.forgetWritten();
    _pictureHoldsKept = inPicture && _picture;
    _backHoldsKept = true;
}

bool SdlPainter::present() {
    endBatch();
    std::size_t sameAtStart = 0;
    const std::vector<SDL_Rect> damaged = damage(&sameAtStart);
    watchGround(sameAtStart, damaged);
    if (_windowShowsKept && damaged.empty()) {
        // Textures written meanwhile stay noted until a frame is painted: one may be drawn in the next.
        _frame.clear();
        return false;
    }
    const bool inPart = !mostChanged(damaged);
    paintWindow(damaged, inPart);
    if (inPart && _parts.available()) {
        // The window is given what changed out of the back buffer, which keeps this frame for the next to paint over.
        SDL_RenderFlush(_renderer.get());
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
        const SDL_Rect whole{0, 0, width, height};
        _parts.show(_windowShowsKept ? std::span<const SDL_Rect>(damaged) : std::span<const SDL_Rect>(&whole, 1),
                    height);
        _swapped = false;
    } else {
        SDL_RenderPresent(_renderer.get());
        _swapped = true;
        _backHoldsKept = false;
    }
    _windowShowsKept = true;
    return true;
}

void SdlPainter::drawTriangles(const Sprite& sprite, std::span<const Vertex> vertices, std::span<const int> indices,
                               float magnification) {
    if (vertices.empty()) return;
    if (hidden) {
        if (sprite) _textures.keep(sprite, state.grey ? TextureCache::Variant::Grey : TextureCache::Variant::Plain);
        if (sprite && state.flash > 0) _textures.keep(sprite, TextureCache::Variant::White);
        return;
    }
    Rect bounds{vertices.front().position, vertices.front().position};
    for (const Vertex& vertex : vertices) {
        bounds.min = {std::min(bounds.min.x, vertex.position.x), std::min(bounds.min.y, vertex.position.y)};
        bounds.max = {std::max(bounds.max.x, vertex.position.x), std::max(bounds.max.y, vertex.position.y)};
    }
    // What is out of sight is not even loaded.
    if (!state.transform.bounds(bounds).overlaps(state.clip)) return;

    const Affine toWindow = _canvasToWindow * state.transform;
    const float scale = std::sqrt(std::abs(toWindow.determinant())) * magnification;
    if (kLogDamage) _name = sprite ? sprite.path() : "a colour";
    const auto pass = [&](TextureCache::Variant variant) {
        const bool asFlash = variant == TextureCache::Variant::White;
        // Without colour at any corner it paints nothing, whatever its picture: a tap's target is drawn so.
        if (std::ranges::all_of(vertices, [&](const Vertex& vertex) {
                const SDL_Color colour = premultiplied(vertex.color, state, asFlash);
                return colour.r == 0 && colour.g == 0 && colour.b == 0 && colour.a == 0;
            })) {
            if (sprite) _textures.keep(sprite, variant);
            return;
        }
        const TextureCache::Place place =
            sprite ? _textures.textureFor(sprite, variant, scale, _canvasToWindow.xAxis.x) : TextureCache::Place();
        if (!place.texture && sprite) return;
        std::span<const Vertex> drawnVertices = vertices;
        std::span<const int> drawnIndices = indices;
        switch (sprite ? cutToShown(sprite, place, vertices, indices) : Cut::Whole) {
            case Cut::None: return;
            case Cut::Whole: break;
            case Cut::Part:
                drawnVertices = _cutVertices;
                drawnIndices = _cutIndices;
                break;
        }
        // Known once its texture is made.
        Rect opaqueUv;
        if (!sprite || sprite.opaque()) {
            opaqueUv = kUnitRect;
        } else if (sprite.data()->opaqueCore) {
            opaqueUv = *sprite.data()->opaqueCore;
        }
        if (!appendShownParts(sprite, place, toWindow, drawnVertices, drawnIndices, asFlash, opaqueUv))
            append(place, toWindow, drawnVertices, drawnIndices, asFlash, opaqueUv);
    };
    pass(state.grey ? TextureCache::Variant::Grey : TextureCache::Variant::Plain);
    if (state.flash > 0) pass(TextureCache::Variant::White);
}

void SdlPainter::append(const TextureCache::Place& place, const Affine& toWindow, std::span<const Vertex> vertices,
                        std::span<const int> indices, bool asFlash, const Rect& opaqueUv) {
    if (place.texture != _batchTexture || state.clip != _batchClip) endBatch();
    _batchTexture = place.texture;
    _batchClip = state.clip;
    std::vector<Batch>& batches = _frame.batches;
    const int first = static_cast<int>(_frame.vertices.size() - (batches.empty() ? 0 : batches.back().verticesEnd));
    for (const int index : indices) _frame.indices.push_back(first + index);
    Drawing drawing{place.texture,
                    state.clip,
                    _frame.vertices.size(),
                    0,
                    _frame.indices.size() - indices.size(),
                    _frame.indices.size(),
                    first,
                    {}};
    const Rect& part = place.part;
    Vec2 lowest{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 highest = -lowest;
    for (const Vertex& vertex : vertices) {
        const Vec2 position = toWindow.apply(vertex.position);
        // Within the sprite's own part of the texture: SDL refuses a whole batch that reaches past the texture, and a
        // shared one holds other pictures there.
        const Vec2 within{std::clamp(vertex.uv.x, 0.0f, 1.0f), std::clamp(1 - vertex.uv.y, 0.0f, 1.0f)};
        // A picture cut to what it shows lies on a part of where the whole would be, so rounding may take its edge a
        // hair past the texture's.
        const Vec2 onTexture{std::clamp(part.min.x + within.x * part.width(), 0.0f, 1.0f),
                             std::clamp(part.min.y + within.y * part.height(), 0.0f, 1.0f)};
        _frame.vertices.push_back(
            {{position.x, position.y}, premultiplied(vertex.color, state, asFlash), {onTexture.x, onTexture.y}});
        lowest = {std::min(lowest.x, position.x), std::min(lowest.y, position.y)};
        highest = {std::max(highest.x, position.x), std::max(highest.y, position.y)};
    }
    drawing.verticesEnd = _frame.vertices.size();
    // A drawing as thin as a line still covers the pixels it touches.
    drawing.bounds = Rect{lowest, highest + Vec2(1, 1)}.intersection(_canvasToWindow.bounds(state.clip));
    if (!asFlash && !state.additive && !opaqueUv.empty()) {
        drawing.opaqueArea = opaqueArea(drawing, place, vertices, indices, opaqueUv);
    }
    if (!drawing.opaqueArea.empty()) {
        drawing.opaqueFrom = _frame.drawings.size();
        // A piece that goes on from the opaque part of the one before, edge to edge and as wide or as high, as the
        // pieces of a nine-slice picture do, hides with it all that came before both; and so does a row of pieces that
        // goes on so from the row before.
        const auto goOn = [&](std::size_t from) {
            const Drawing& last = _frame.drawings[from - 1];
            const Rect& before = last.opaqueArea;
            const Rect& now = drawing.opaqueArea;
            const bool sameRows = before.min.y == now.min.y && before.max.y == now.max.y;
            const bool sameColumns = before.min.x == now.min.x && before.max.x == now.max.x;
            if (last.clip != drawing.clip || before.empty() ||
                !((sameRows && (before.max.x == now.min.x || now.max.x == before.min.x)) ||
                  (sameColumns && (before.max.y == now.min.y || now.max.y == before.min.y)))) {
                return false;
            }
            drawing.opaqueArea = unite(before, now);
            drawing.opaqueFrom = last.opaqueFrom;
            return true;
        };
        if (drawing.opaqueFrom > 0 && goOn(drawing.opaqueFrom) && drawing.opaqueFrom > 0) goOn(drawing.opaqueFrom);
        // Inside by a pixel: a pixel is painted where its centre lies inside, which rounding may move.
        const Rect within = drawing.opaqueArea.intersection(_canvasToWindow.bounds(state.clip));
        const Rect inner{{std::ceil(within.min.x + 1), std::ceil(within.min.y + 1)},
                         {std::floor(within.max.x - 1), std::floor(within.max.y - 1)}};
        if (inner.min.x < inner.max.x && inner.min.y < inner.max.y) drawing.opaque = inner;
    }
    if (!drawing.opaque.empty()) _frame.opaques.push_back(_frame.drawings.size());
    _frame.drawings.push_back(drawing);
    if (kLogDamage) _frame.names.push_back(_name);
    _batchBounds = unite(_batchBounds, drawing.bounds);
}

SdlPainter::Cut SdlPainter::cutToShown(const Sprite& sprite, const TextureCache::Place& place,
                                       std::span<const Vertex> vertices, std::span<const int> indices) {
    (void)sprite;
    const Rect& shown = place.shown;
    if (shown.empty()) return Cut::None;
    Rect uv{vertices[0].uv, vertices[0].uv};
    for (const Vertex& vertex : vertices) {
        uv.min = {std::min(uv.min.x, vertex.uv.x), std::min(uv.min.y, vertex.uv.y)};
        uv.max = {std::max(uv.max.x, vertex.uv.x), std::max(uv.max.y, vertex.uv.y)};
    }
    if (contains(shown, uv)) return Cut::Whole;
    // Beyond the picture its edge is stretched, as the vertices are drawn held within it.
    if (!contains(kUnitRect, uv)) {
        _heldVertices.assign(vertices.begin(), vertices.end());
        for (Vertex& vertex : _heldVertices)
            vertex.uv = {std::clamp(vertex.uv.x, 0.0f, 1.0f), std::clamp(vertex.uv.y, 0.0f, 1.0f)};
        vertices = _heldVertices;
        uv = {vertices[0].uv, vertices[0].uv};
        for (const Vertex& vertex : vertices) {
            uv.min = {std::min(uv.min.x, vertex.uv.x), std::min(uv.min.y, vertex.uv.y)};
            uv.max = {std::max(uv.max.x, vertex.uv.x), std::max(uv.max.y, vertex.uv.y)};
        }
    }
    const Rect kept = uv.intersection(shown);
    // A drawing of one column or row of the picture is no area of it, but still paints.
    if (kept.min.x > kept.max.x || kept.min.y > kept.max.y) return Cut::None;
    _cutVertices.clear();
    _cutIndices.clear();
    // A quad of the picture, as a parallelogram with one colour: a smaller one of the same, which stays a quad for the
    // ways that a quad is drawn with less.
    if (vertices.size() == 4 && indices.size() == 6 && uv.width() > 0 && uv.height() > 0) {
        std::array<int, 4> at{-1, -1, -1, -1};
        bool corners = true;
        for (int i = 0; i < 4; ++i) {
            const bool right = vertices[i].uv.x == uv.max.x;
            const bool top = vertices[i].uv.y == uv.max.y;
            corners = corners && (right || vertices[i].uv.x == uv.min.x) && (top || vertices[i].uv.y == uv.min.y) &&
                      vertices[i].color.r == vertices[0].color.r && vertices[i].color.g == vertices[0].color.g &&
                      vertices[i].color.b == vertices[0].color.b && vertices[i].color.a == vertices[0].color.a;
            if (corners) at[(right ? 1 : 0) | (top ? 2 : 0)] = i;
        }
        if (corners && std::ranges::find(at, -1) == at.end()) {
            const Vec2 origin = vertices[at[0]].position;
            const Vec2 across = vertices[at[1]].position - origin;
            const Vec2 up = vertices[at[2]].position - origin;
            const Vec2 far = vertices[at[3]].position - origin - across - up;
            const float size = std::max({std::abs(across.x), std::abs(across.y), std::abs(up.x), std::abs(up.y)});
            if (std::abs(far.x) <= 1e-4f * size && std::abs(far.y) <= 1e-4f * size) {
                for (const Vertex& vertex : vertices) {
                    const Vec2 to{vertex.uv.x == uv.max.x ? kept.max.x : kept.min.x,
                                  vertex.uv.y == uv.max.y ? kept.max.y : kept.min.y};
                    const Vec2 fraction{(to.x - uv.min.x) / uv.width(), (to.y - uv.min.y) / uv.height()};
                    _cutVertices.push_back({origin + across * fraction.x + up * fraction.y, to, vertex.color});
                }
                _cutIndices.assign(indices.begin(), indices.end());
                return Cut::Part;
            }
        }
    }
    // Else each triangle is cut to the rectangle, one side after another, and what is left is a fan of triangles. A
    // colour between two is that which the renderer would blend there: of the colours premultiplied by their opacity.
    const auto between = [](const Vertex& one, const Vertex& other, float t) {
        const auto mix = [t](float a, float b) { return a + (b - a) * t; };
        const float alpha = mix(one.color.a, other.color.a);
        const auto colour = [&](float a, float b) {
            return alpha > 0 ? mix(a * one.color.a, b * other.color.a) / alpha : mix(a, b);
        };
        return Vertex{{mix(one.position.x, other.position.x), mix(one.position.y, other.position.y)},
                      {mix(one.uv.x, other.uv.x), mix(one.uv.y, other.uv.y)},
                      {colour(one.color.r, other.color.r), colour(one.color.g, other.color.g),
                       colour(one.color.b, other.color.b), alpha}};
    };
    std::vector<Vertex> polygon;
    std::vector<Vertex> next;
    for (std::size_t triangle = 0; triangle + 2 < indices.size(); triangle += 3) {
        polygon = {vertices[indices[triangle]], vertices[indices[triangle + 1]], vertices[indices[triangle + 2]]};
        for (int side = 0; side < 4 && !polygon.empty(); ++side) {
            // How far inside the side a point lies.
            const auto inside = [&](const Vertex& vertex) {
                switch (side) {
                    case 0: return vertex.uv.x - kept.min.x;
                    case 1: return kept.max.x - vertex.uv.x;
                    case 2: return vertex.uv.y - kept.min.y;
                    default: return kept.max.y - vertex.uv.y;
                }
            };
            next.clear();
            for (std::size_t i = 0; i < polygon.size(); ++i) {
                const Vertex& one = polygon[i];
                const Vertex& other = polygon[(i + 1) % polygon.size()];
                const float here = inside(one);
                const float there = inside(other);
                if (here >= 0) next.push_back(one);
                if ((here >= 0) != (there >= 0)) next.push_back(between(one, other, here / (here - there)));
            }
            std::swap(polygon, next);
        }
        if (polygon.size() < 3) continue;
        const int first = static_cast<int>(_cutVertices.size());
        _cutVertices.insert(_cutVertices.end(), polygon.begin(), polygon.end());
        for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
            _cutIndices.insert(_cutIndices.end(), {first, first + i, first + i + 1});
        }
    }
    return _cutIndices.empty() ? Cut::None : Cut::Part;
}

bool SdlPainter::appendShownParts(const Sprite& sprite, const TextureCache::Place& place, const Affine& toWindow,
                                  std::span<const Vertex> vertices, std::span<const int> indices, bool asFlash,
                                  const Rect& opaqueUv) {
    if (!sprite || !place.texture || sprite.data()->shownParts.empty() || vertices.size() != 4) return false;
    // Upright and unturned: each corner of the picture at a corner of its own in the window, across with across. The
    // triangles then take the picture's place from one map however they share the corners.
    std::array<Vec2, 4> at;
    Rect area{toWindow.apply(vertices[0].position), toWindow.apply(vertices[0].position)};
    Rect uv{vertices[0].uv, vertices[0].uv};
    for (std::size_t i = 0; i < 4; ++i) {
        at[i] = toWindow.apply(vertices[i].position);
        area = {{std::min(area.min.x, at[i].x), std::min(area.min.y, at[i].y)},
                {std::max(area.max.x, at[i].x), std::max(area.max.y, at[i].y)}};
        uv = {{std::min(uv.min.x, vertices[i].uv.x), std::min(uv.min.y, vertices[i].uv.y)},
              {std::max(uv.max.x, vertices[i].uv.x), std::max(uv.max.y, vertices[i].uv.y)}};
    }
    // A part is a batch of its own, which costs the renderer more than a small picture's clear pixels.
    if (area.width() * area.height() < kLeastAreaInParts * _area.width() * _area.height() || uv.empty()) return false;
    unsigned corners = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const bool right = at[i].x == area.max.x;
        const bool top = at[i].y == area.max.y;
        if ((!right && at[i].x != area.min.x) || (!top && at[i].y != area.min.y)) return false;
        corners |= 1u << ((right ? 1 : 0) | (top ? 2 : 0));
        for (std::size_t j = 0; j < 4; ++j) {
            if ((at[i].x == at[j].x) != (vertices[i].uv.x == vertices[j].uv.x) ||
                (at[i].y == at[j].y) != (vertices[i].uv.y == vertices[j].uv.y)) {
                return false;
            }
        }
    }
    if (corners != 0xf) return false;
    // Where a point of the picture falls in the window, from the two corners that differ from the first each way.
    std::size_t across = 0;
    std::size_t down = 0;
    for (std::size_t i = 1; i < 4; ++i) {
        if (vertices[i].uv.x != vertices[0].uv.x) across = i;
        if (vertices[i].uv.y != vertices[0].uv.y) down = i;
    }
    const Vec2 perUv{(at[across].x - at[0].x) / (vertices[across].uv.x - vertices[0].uv.x),
                     (at[down].y - at[0].y) / (vertices[down].uv.y - vertices[0].uv.y)};
    const auto windowAt = [&](Vec2 point) {
        return at[0] + Vec2((point.x - vertices[0].uv.x) * perUv.x, (point.y - vertices[0].uv.y) * perUv.y);
    };
    // Smoothing reads a texel each way, and a texel of a halved copy reaches one beyond the pixels it was made from;
    // with a pixel for rounding, that must stay within the cell around the parts.
    int textureWidth = 0;
    int textureHeight = 0;
    SDL_QueryTexture(place.texture, nullptr, nullptr, &textureWidth, &textureHeight);
    const Vec2 texel{std::abs(perUv.x) / (place.part.width() * static_cast<float>(textureWidth)),
                     std::abs(perUv.y) / (place.part.height() * static_cast<float>(textureHeight))};
    const Vec2 reach = texel * 2 + Vec2(1, 1);
    const float cells = SpriteData::kShownGrid;
    if (reach.x >= std::abs(perUv.x) / cells || reach.y >= std::abs(perUv.y) / cells) return false;
    // Each part's edges on whole pixels, so that parts that meet share their edge and no pixel is painted twice; and
    // within the clip as it would be painted whole.
    const SDL_Rect whole = wholePixels(_canvasToWindow.bounds(state.clip));
    const Affine toCanvas = _canvasToWindow.inverse();
    const Rect wholeClip = state.clip;
    for (const Rect& part : sprite.data()->shownParts) {
        const Vec2 one = windowAt(part.min);
        const Vec2 other = windowAt(part.max);
        const auto edge = [](float value) { return static_cast<int>(std::lround(value)); };
        const SDL_Rect edges{edge(std::min(one.x, other.x)), edge(std::min(one.y, other.y)),
                             edge(std::max(one.x, other.x)) - edge(std::min(one.x, other.x)),
                             edge(std::max(one.y, other.y)) - edge(std::min(one.y, other.y))};
        SDL_Rect within;
        if (!SDL_IntersectRect(&edges, &whole, &within)) continue;
        state.clip =
            toCanvas.bounds({{static_cast<float>(within.x), static_cast<float>(within.y)},
                             {static_cast<float>(within.x + within.w), static_cast<float>(within.y + within.h)}});
        append(place, toWindow, vertices, indices, asFlash, opaqueUv);
    }
    state.clip = wholeClip;
    return true;
}

Rect SdlPainter::opaqueArea(const Drawing& drawing, const TextureCache::Place& place, std::span<const Vertex> vertices,
                            std::span<const int> indices, const Rect& opaqueUv) const {
    if (vertices.size() != 4 || indices.size() != 6) return {};
    const std::span<const SDL_Vertex> drawn(&_frame.vertices[drawing.verticesStart], 4);
    const Vec2 first{drawn[0].position.x, drawn[0].position.y};
    Rect area{first, first};
    Rect uv{vertices[0].uv, vertices[0].uv};
    for (std::size_t i = 0; i < 4; ++i) {
        // Every colour at full opacity: with the picture's, nothing beneath shows through.
        if (drawn[i].color.a != UINT8_MAX) return {};
        area.min = {std::min(area.min.x, drawn[i].position.x), std::min(area.min.y, drawn[i].position.y)};
        area.max = {std::max(area.max.x, drawn[i].position.x), std::max(area.max.y, drawn[i].position.y)};
        uv.min = {std::min(uv.min.x, vertices[i].uv.x), std::min(uv.min.y, vertices[i].uv.y)};
        uv.max = {std::max(uv.max.x, vertices[i].uv.x), std::max(uv.max.y, vertices[i].uv.y)};
    }
    if (area.empty() || uv.empty()) return {};
    // Upright, each vertex at a corner of its own, and two triangles that share a diagonal.
    int cornerOf[4];
    unsigned cornersSeen = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const float x = drawn[i].position.x;
        const float y = drawn[i].position.y;
        if ((x != area.min.x && x != area.max.x) || (y != area.min.y && y != area.max.y)) return {};
        cornerOf[i] = (x == area.max.x ? 1 : 0) | (y == area.max.y ? 2 : 0);
        cornersSeen |= 1u << cornerOf[i];
    }
    if (cornersSeen != 0xf) return {};
    int left[2];
    for (std::size_t triangle = 0; triangle < 2; ++triangle) {
        unsigned corners = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            const int index = indices[triangle * 3 + i];
            if (index < 0 || index > 3) return {};
            corners |= 1u << cornerOf[index];
        }
        if (std::popcount(corners) != 3) return {};
        left[triangle] = std::countr_zero(~corners & 0xfu);
    }
    if ((left[0] ^ left[1]) != 3) return {};
    // The picture unturned: across the window goes across it, each way at one of its edges.
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t j = 0; j < 4; ++j) {
            if ((drawn[i].position.x == drawn[j].position.x) != (vertices[i].uv.x == vertices[j].uv.x) ||
                (drawn[i].position.y == drawn[j].position.y) != (vertices[i].uv.y == vertices[j].uv.y)) {
                return {};
            }
        }
    }
    const Rect opaqueUvHere = uv.intersection(opaqueUv);
    if (opaqueUvHere.empty()) return {};
    // Where the opaque part of the picture falls, in the window.
    const auto windowAt = [&](Vec2 at) {
        Vec2 low;
        Vec2 high;
        for (std::size_t i = 0; i < 4; ++i) {
            if (vertices[i].uv.x == uv.min.x) low.x = drawn[i].position.x;
            if (vertices[i].uv.x == uv.max.x) high.x = drawn[i].position.x;
            if (vertices[i].uv.y == uv.min.y) low.y = drawn[i].position.y;
            if (vertices[i].uv.y == uv.max.y) high.y = drawn[i].position.y;
        }
        // At an edge of the drawing, its own edge: the next piece goes on from the same place.
        const auto along = [](float at, float from, float to, float low, float high) {
            return at == from ? low : at == to ? high : low + (high - low) * ((at - from) / (to - from));
        };
        return Vec2{along(at.x, uv.min.x, uv.max.x, low.x, high.x), along(at.y, uv.min.y, uv.max.y, low.y, high.y)};
    };
    const Vec2 one = windowAt(opaqueUvHere.min);
    const Vec2 other = windowAt(opaqueUvHere.max);
    Rect opaqueArea{{std::min(one.x, other.x), std::min(one.y, other.y)},
                    {std::max(one.x, other.x), std::max(one.y, other.y)}};
    if (opaqueUv == kUnitRect || !place.texture) return opaqueArea;
    // Where the opaque part ends within the picture, in by two of the texture's pixels, which smoothing and halving
    // blend with their clear neighbours. Where the drawing cuts the opaque part short, by at least as much, its own
    // edge bounds it: the next piece of a nine-slice picture goes on from there.
    int width = 0;
    int height = 0;
    SDL_QueryTexture(place.texture, nullptr, nullptr, &width, &height);
    const Vec2 texel{1 / (place.part.width() * static_cast<float>(width)),
                     1 / (place.part.height() * static_cast<float>(height))};
    if (!(texel.x > 0 && texel.y > 0) || !std::isfinite(texel.x) || !std::isfinite(texel.y)) return {};
    const Vec2 margin = texel * kBlendedTexels;
    const Vec2 perTexel{opaqueArea.width() / opaqueUvHere.width(), opaqueArea.height() / opaqueUvHere.height()};
    // Each side of the picture's opaque part, as the window has it: uv's x grows with the window's x or against it.
    const bool xGrows = windowAt({uv.max.x, uv.min.y}).x >= windowAt(uv.min).x;
    const bool yGrows = windowAt({uv.min.x, uv.max.y}).y >= windowAt(uv.min).y;
    const bool cutAtLowU = opaqueUv.min.x <= uv.min.x - margin.x;
    const bool cutAtHighU = opaqueUv.max.x >= uv.max.x + margin.x;
    const bool cutAtLowV = opaqueUv.min.y <= uv.min.y - margin.y;
    const bool cutAtHighV = opaqueUv.max.y >= uv.max.y + margin.y;
    const float insetX = perTexel.x * margin.x;
    const float insetY = perTexel.y * margin.y;
    if (!(xGrows ? cutAtLowU : cutAtHighU)) opaqueArea.min.x += insetX;
    if (!(xGrows ? cutAtHighU : cutAtLowU)) opaqueArea.max.x -= insetX;
    if (!(yGrows ? cutAtLowV : cutAtHighV)) opaqueArea.min.y += insetY;
    if (!(yGrows ? cutAtHighV : cutAtLowV)) opaqueArea.max.y -= insetY;
    return opaqueArea.empty() ? Rect{} : opaqueArea;
}

void SdlPainter::endBatch() {
    std::vector<Batch>& batches = _frame.batches;
    if (_frame.indices.size() == (batches.empty() ? 0 : batches.back().indicesEnd)) return;
    batches.push_back({_batchTexture, _batchClip, _frame.vertices.size(), _frame.indices.size(), _batchBounds});
    _batchBounds = {};
}

std::vector<SdlPainter::SdlBatch> SdlPainter::lastFrame() const {
    std::vector<SdlBatch> batches;
    std::size_t verticesStart = 0;
    std::size_t indicesStart = 0;
    for (const Batch& batch : _kept.batches) {
        batches.push_back({batch.texture, wholePixels(_canvasToWindow.bounds(batch.clip)),
                           std::span(_kept.vertices).subspan(verticesStart, batch.verticesEnd - verticesStart),
                           std::span(_kept.indices).subspan(indicesStart, batch.indicesEnd - indicesStart)});
        verticesStart = batch.verticesEnd;
        indicesStart = batch.indicesEnd;
    }
    return batches;
}

Bitmap SdlPainter::readPixels() {
    Bitmap bitmap;
    readPixels(bitmap);
    return bitmap;
}

void SdlPainter::readPixels(Bitmap& into) {
    endBatch();
    // Painted as a frame to be shown is, so that what is read is what the window would show.
    std::size_t sameAtStart = 0;
    const std::vector<SDL_Rect> damaged = damage(&sameAtStart);
    watchGround(sameAtStart, damaged);
    paintWindow(damaged, !mostChanged(damaged));
    _windowShowsKept = false;
    readBack(into);
}

void SdlPainter::readBack(Bitmap& into) {
    const SDL_Rect area = wholePixels(_area);
    if (into.width != area.w || into.height != area.h) into = Bitmap(area.w, area.h);
    // Straight from OpenGL, bottom row first; each pair of rows then trades places as its channels are put in order.
    const WindowRead read = readWindow(area, into.pixels.data());
    if (read == WindowRead::Failed) throw std::runtime_error("cannot read the screen: OpenGL refused");
    if (read == WindowRead::Done) {
        for (int row = 0; row < area.h / 2; ++row) putInOrder(&into.at(0, row), &into.at(0, area.h - 1 - row), area.w);
        if (area.h % 2 != 0) putInOrder(&into.at(0, area.h / 2), nullptr, area.w);
        return;
    }
    // In the window's own order of channels, which SDL only copies.
    if (SDL_RenderReadPixels(_renderer.get(), &area, SDL_PIXELFORMAT_BGRA32, into.pixels.data(),
                             area.w * sizeof(Bitmap::Pixel)) != 0) {
        throw std::runtime_error(std::string("cannot read the screen: ") + SDL_GetError());
    }
    for (int row = 0; row < area.h; ++row) putInOrder(&into.at(0, row), nullptr, area.w);
}

}  // namespace tw
