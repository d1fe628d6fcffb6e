#include "engine/render/sdl_painter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>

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

/// Drawings that cover more than this share of the window are painted straight into it.
constexpr float kMostDamageForPicture = 0.5f;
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
/// A picture that is clear in great part is drawn in its parts when it covers at least this share of the window.
constexpr float kLeastAreaInParts = 1.0f / 16;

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

}  // namespace

SdlPainter::SdlPainter(SDL_Window* window, Pace pace)
    : _renderer(createRenderer(window, pace), SDL_DestroyRenderer),
      _textures(_renderer.get()),
      _picture(nullptr, SDL_DestroyTexture) {}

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
}

bool SdlPainter::sameDrawing(const Drawing& one, const Drawing& kept) const {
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
        if (!sameVertex(_frame.vertices[one.verticesStart + i], _kept.vertices[kept.verticesStart + i])) return false;
    }
    for (std::size_t i = 0; i < one.indicesEnd - one.indicesStart; ++i) {
        if (_frame.indices[one.indicesStart + i] - one.firstIndex !=
            _kept.indices[kept.indicesStart + i] - kept.firstIndex) {
            return false;
        }
    }
    return true;
}

std::vector<SDL_Rect> SdlPainter::damage() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    const SDL_Rect whole{0, 0, width, height};
    if (_kept.area != _frame.area) return {whole};
    const std::vector<Drawing>& now = _frame.drawings;
    const std::vector<Drawing>& before = _kept.drawings;
    // The drawings that stayed the same at the start and at the end; nothing is looked for between them.
    std::size_t same = 0;
    while (same < now.size() && same < before.size() && sameDrawing(now[same], before[same])) ++same;
    std::size_t sameAtEnd = 0;
    while (sameAtEnd < now.size() - same && sameAtEnd < before.size() - same &&
           sameDrawing(now[now.size() - 1 - sameAtEnd], before[before.size() - 1 - sameAtEnd])) {
        ++sameAtEnd;
    }
    // A pixel that changed is covered by a changed drawing that comes after the last one hiding that pixel, in this
    // frame or in the kept one: everything from the last opaque drawing there on is otherwise the same in both. So a
    // change that a later opaque drawing of its own frame hides wholly changes no pixel by itself.
    std::vector<Rect> damaged;
    const auto addNow = [&](std::size_t i) {
        if (!hiddenLater(now, i)) addDamage(damaged, now[i].bounds);
    };
    const auto addBefore = [&](std::size_t i) {
        if (!hiddenLater(before, i)) addDamage(damaged, before[i].bounds);
    };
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
    std::vector<SDL_Rect> pixels;
    for (const Rect& rect : damaged) {
        const Rect wide = damagedPixels(rect);
        const SDL_Rect wideRect{static_cast<int>(wide.min.x), static_cast<int>(wide.min.y),
                                static_cast<int>(wide.width()), static_cast<int>(wide.height())};
        SDL_Rect within;
        if (SDL_IntersectRect(&wideRect, &whole, &within)) pixels.push_back(within);
    }
    return pixels;
}

bool SdlPainter::hiddenLater(const std::vector<Drawing>& drawings, std::size_t index) {
    const Rect wide = damagedPixels(drawings[index].bounds);
    for (std::size_t later = index + 1; later < drawings.size(); ++later) {
        const Rect& opaque = drawings[later].opaque;
        if (!opaque.empty() && opaque.min.x <= wide.min.x && opaque.min.y <= wide.min.y && wide.max.x <= opaque.max.x &&
            wide.max.y <= opaque.max.y) {
            return true;
        }
    }
    return false;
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

std::vector<SDL_Rect> SdlPainter::uncovered(const SDL_Rect& clip,
                                            const std::vector<std::pair<std::size_t, SDL_Rect>>& covers,
                                            std::size_t from) {
    std::vector<SDL_Rect> pieces;
    if (SDL_RectEmpty(&clip)) return pieces;
    pieces.push_back(clip);
    for (const auto& [index, cover] : covers) {
        if (index < from) continue;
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

void SdlPainter::paintFrame(const SDL_Rect* within) {
    SDL_Renderer* renderer = _renderer.get();
    SDL_SetRenderDrawColor(renderer, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
    if (within) {
        SDL_RenderSetClipRect(renderer, within);
        SDL_BlendMode blend;
        SDL_GetRenderDrawBlendMode(renderer, &blend);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, within);
        SDL_SetRenderDrawBlendMode(renderer, blend);
    } else {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
    }
    // The large opaque drawings, by their place in the frame: what a batch before one paints there is painted over.
    std::vector<std::pair<std::size_t, SDL_Rect>> covers;
    for (std::size_t i = 0; i < _frame.drawings.size(); ++i) {
        const Rect& opaque = _frame.drawings[i].opaque;
        if (opaque.width() * opaque.height() >= kLeastCover) covers.emplace_back(i, wholePixels(opaque));
    }
    std::size_t drawing = 0;
    std::size_t verticesStart = 0;
    std::size_t indicesStart = 0;
    for (const Batch& batch : _frame.batches) {
        while (drawing < _frame.drawings.size() && _frame.drawings[drawing].verticesEnd <= batch.verticesEnd) ++drawing;
        SDL_Rect clip = wholePixels(_canvasToWindow.bounds(batch.clip));
        const SDL_Rect reach{static_cast<int>(std::floor(batch.bounds.min.x)),
                             static_cast<int>(std::floor(batch.bounds.min.y)),
                             static_cast<int>(std::ceil(batch.bounds.max.x) - std::floor(batch.bounds.min.x)),
                             static_cast<int>(std::ceil(batch.bounds.max.y) - std::floor(batch.bounds.min.y))};
        if (within && !(SDL_IntersectRect(&clip, within, &clip) && SDL_HasIntersection(&clip, &reach))) {
            clip = {};
        }
        // Each piece hands the batch to the renderer again, which is worth it for a few large quads alone.
        const bool few = batch.verticesEnd - verticesStart <= kMostVerticesInPieces;
        for (const SDL_Rect& piece : few ? uncovered(clip, covers, drawing) : std::vector<SDL_Rect>{clip}) {
            if (SDL_RectEmpty(&piece)) continue;
            if (!SDL_HasIntersection(&piece, &reach)) continue;
            SDL_RenderSetClipRect(renderer, &piece);
            SDL_RenderGeometry(renderer, batch.texture, &_frame.vertices[verticesStart],
                               static_cast<int>(batch.verticesEnd - verticesStart), &_frame.indices[indicesStart],
                               static_cast<int>(batch.indicesEnd - indicesStart));
        }
        verticesStart = batch.verticesEnd;
        indicesStart = batch.indicesEnd;
    }
}

void SdlPainter::paintWindow() {
    SDL_Renderer* renderer = _renderer.get();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const std::vector<SDL_Rect> damaged = damage();
    float damagedArea = 0;
    for (const SDL_Rect& rect : damaged) damagedArea += static_cast<float>(rect.w) * static_cast<float>(rect.h);
    const bool small = damagedArea <= kMostDamageForPicture * static_cast<float>(width) * static_cast<float>(height);
    const Vec2 size(width, height);
    if (_picture && _pictureSize != size) _picture.reset();
    if (small && _picture && _pictureHoldsKept) {
        // The kept picture, copied pixel for pixel, and what changed painted over it as a whole frame would paint it.
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderCopy(renderer, _picture.get(), nullptr, nullptr);
        for (const SDL_Rect& rect : damaged) paintFrame(&rect);
        for (const SDL_Rect& rect : damaged) keepPixels(rect);
        keep(true);
        return;
    }
    paintFrame(nullptr);
    // Once little changes, the next frames start from a copy of this one.
    if (small && (_picture || makePicture(size))) {
        keepPixels({0, 0, width, height});
        keep(true);
    } else {
        keep(false);
    }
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
    _pixels.resize(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h));
    const int pitch = rect.w * static_cast<int>(sizeof(Uint32));
    if (SDL_RenderReadPixels(_renderer.get(), &rect, SDL_PIXELFORMAT_ARGB8888, _pixels.data(), pitch) != 0 ||
        SDL_UpdateTexture(_picture.get(), &rect, _pixels.data(), pitch) != 0) {
        _picture.reset();
    }
}

void SdlPainter::repaintWhole() {
    _kept.clear();
    _kept.area = {};
    _pictureHoldsKept = _windowShowsKept = false;
}

void SdlPainter::keep(bool inPicture) {
    std::swap(_frame, _kept);
    _frame.clear();
    _textures.forgetWritten();
    _pictureHoldsKept = inPicture && _picture;
}

bool SdlPainter::present() {
    endBatch();
    if (_windowShowsKept && damage().empty()) {
        // Textures written meanwhile stay noted until a frame is painted: one may be drawn in the next.
        _frame.clear();
        return false;
    }
    paintWindow();
    SDL_RenderPresent(_renderer.get());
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
        // Known once its texture is made.
        Rect opaqueUv;
        if (!sprite || sprite.opaque()) {
            opaqueUv = kUnitRect;
        } else if (sprite.data()->opaqueCore) {
            opaqueUv = *sprite.data()->opaqueCore;
        }
        if (!appendShownParts(sprite, place, toWindow, vertices, indices, asFlash, opaqueUv))
            append(place, toWindow, vertices, indices, asFlash, opaqueUv);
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
        _frame.vertices.push_back({{position.x, position.y},
                                   premultiplied(vertex.color, state, asFlash),
                                   {part.min.x + within.x * part.width(), part.min.y + within.y * part.height()}});
        lowest = {std::min(lowest.x, position.x), std::min(lowest.y, position.y)};
        highest = {std::max(highest.x, position.x), std::max(highest.y, position.y)};
    }
    drawing.verticesEnd = _frame.vertices.size();
    // A drawing as thin as a line still covers the pixels it touches.
    drawing.bounds = Rect{lowest, highest + Vec2(1, 1)}.intersection(_canvasToWindow.bounds(state.clip));
    if (!asFlash && !state.additive && !opaqueUv.empty()) {
        drawing.opaque = opaquePixels(drawing, place, vertices, indices, opaqueUv);
    }
    _frame.drawings.push_back(drawing);
    _batchBounds = unite(_batchBounds, drawing.bounds);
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

Rect SdlPainter::opaquePixels(const Drawing& drawing, const TextureCache::Place& place,
                              std::span<const Vertex> vertices, std::span<const int> indices,
                              const Rect& opaqueUv) const {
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
        const Vec2 fraction{(at.x - uv.min.x) / uv.width(), (at.y - uv.min.y) / uv.height()};
        return low + (high - low) * fraction;
    };
    const Vec2 one = windowAt(opaqueUvHere.min);
    const Vec2 other = windowAt(opaqueUvHere.max);
    const Rect opaqueArea{{std::min(one.x, other.x), std::min(one.y, other.y)},
                          {std::max(one.x, other.x), std::max(one.y, other.y)}};
    // Inside by a pixel, and where the opaque part ends within the picture, by two of the texture's pixels, which
    // smoothing and halving blend with their clear neighbours.
    Vec2 inset{1, 1};
    if (place.texture && opaqueUv != kUnitRect) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(place.texture, nullptr, nullptr, &width, &height);
        const float texelsAcross = uv.width() * place.part.width() * static_cast<float>(width);
        const float texelsDown = uv.height() * place.part.height() * static_cast<float>(height);
        if (texelsAcross <= 0 || texelsDown <= 0) return {};
        inset += Vec2(area.width() / texelsAcross, area.height() / texelsDown) * 2;
    }
    const Rect clip = _canvasToWindow.bounds(state.clip);
    const Rect within = opaqueArea.intersection(clip);
    const Rect inner{{std::ceil(within.min.x + inset.x), std::ceil(within.min.y + inset.y)},
                     {std::floor(within.max.x - inset.x), std::floor(within.max.y - inset.y)}};
    return inner.min.x < inner.max.x && inner.min.y < inner.max.y ? inner : Rect{};
}

void SdlPainter::endBatch() {
    std::vector<Batch>& batches = _frame.batches;
    if (_frame.indices.size() == (batches.empty() ? 0 : batches.back().indicesEnd)) return;
    batches.push_back({_batchTexture, _batchClip, _frame.vertices.size(), _frame.indices.size(), _batchBounds});
    _batchBounds = {};
}

Bitmap SdlPainter::readPixels() {
    endBatch();
    // Painted as a frame to be shown is, so that what is read is what the window would show.
    paintWindow();
    _windowShowsKept = false;
    const SDL_Rect area = wholePixels(_area);
    Bitmap bitmap(area.w, area.h);
    // In the window's own order of channels, which SDL only copies; they are put in order here, as opacity is set.
    if (SDL_RenderReadPixels(_renderer.get(), &area, SDL_PIXELFORMAT_BGRA32, bitmap.pixels.data(),
                             area.w * sizeof(Bitmap::Pixel)) != 0) {
        throw std::runtime_error(std::string("cannot read the screen: ") + SDL_GetError());
    }
    for (Bitmap::Pixel& pixel : bitmap.pixels) pixel = {pixel.b, pixel.g, pixel.r, UINT8_MAX};
    return bitmap;
}

}  // namespace tw
