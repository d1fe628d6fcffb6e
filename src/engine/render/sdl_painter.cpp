#include "engine/render/sdl_painter.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/render/display.h"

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

SDL_Rect wholePixels(const Rect& rect) {
    const auto whole = [](float value) { return static_cast<int>(std::lround(value)); };
    return {whole(rect.min.x), whole(rect.min.y), whole(rect.max.x) - whole(rect.min.x),
            whole(rect.max.y) - whole(rect.min.y)};
}

}  // namespace

SdlPainter::SdlPainter(SDL_Window* window, Pace pace)
    : _renderer(createRenderer(window, pace), SDL_DestroyRenderer), _textures(_renderer.get()) {}

SdlPainter::~SdlPainter() = default;

void SdlPainter::beginFrame() {
    _textures.releaseUnused();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    _area = canvasAreaIn(Vec2(width, height));
    _canvasToWindow = Affine::of(_area.centre(), 0, {_area.width() / kCanvasSize.x, -_area.height() / kCanvasSize.y});
    _textures.wanting = true;
    clear();
}

bool SdlPainter::makeWantedTextures() {
    _textures.wanting = false;
    if (!_textures.hasWanted()) return false;
    // The frame will be drawn again, so what was drawn of it need not be filled in.
    flush();
    _textures.makeWanted();
    clear();
    return true;
}

void SdlPainter::clear() {
    SDL_RenderSetClipRect(_renderer.get(), nullptr);
    SDL_SetRenderDrawColor(_renderer.get(), kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
    SDL_RenderClear(_renderer.get());
}

void SdlPainter::present() {
    flush();
    SDL_RenderPresent(_renderer.get());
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
        const TextureCache::Place place =
            sprite ? _textures.textureFor(sprite, variant, scale, _canvasToWindow.xAxis.x) : TextureCache::Place();
        if (place.texture || !sprite)
            append(place, toWindow, vertices, indices, variant == TextureCache::Variant::White);
    };
    pass(state.grey ? TextureCache::Variant::Grey : TextureCache::Variant::Plain);
    if (state.flash > 0) pass(TextureCache::Variant::White);
}

void SdlPainter::append(const TextureCache::Place& place, const Affine& toWindow, std::span<const Vertex> vertices,
                        std::span<const int> indices, bool asFlash) {
    if (place.texture != _batchTexture || state.clip != _batchClip) endBatch();
    _batchTexture = place.texture;
    _batchClip = state.clip;
    const int first = static_cast<int>(_vertices.size() - (_batches.empty() ? 0 : _batches.back().verticesEnd));
    for (const int index : indices) _indices.push_back(first + index);
    const Rect& part = place.part;
    for (const Vertex& vertex : vertices) {
        const Vec2 position = toWindow.apply(vertex.position);
        // Within the sprite's own part of the texture: SDL refuses a whole batch that reaches past the texture, and a
        // shared one holds other pictures there.
        const Vec2 within{std::clamp(vertex.uv.x, 0.0f, 1.0f), std::clamp(1 - vertex.uv.y, 0.0f, 1.0f)};
        _vertices.push_back({{position.x, position.y},
                             premultiplied(vertex.color, state, asFlash),
                             {part.min.x + within.x * part.width(), part.min.y + within.y * part.height()}});
    }
}

void SdlPainter::endBatch() {
    if (_indices.size() == (_batches.empty() ? 0 : _batches.back().indicesEnd)) return;
    _batches.push_back({_batchTexture, _batchClip, _vertices.size(), _indices.size()});
}

void SdlPainter::flush() {
    endBatch();
    // Once a texture is wanted the frame will be drawn again, so none of this drawing need be filled in.
    if (!_textures.hasWanted()) {
        std::size_t verticesStart = 0;
        std::size_t indicesStart = 0;
        for (const Batch& batch : _batches) {
            const SDL_Rect clip = wholePixels(_canvasToWindow.bounds(batch.clip));
            if (!SDL_RectEmpty(&clip)) {
                SDL_RenderSetClipRect(_renderer.get(), &clip);
                SDL_RenderGeometry(_renderer.get(), batch.texture, &_vertices[verticesStart],
                                   static_cast<int>(batch.verticesEnd - verticesStart), &_indices[indicesStart],
                                   static_cast<int>(batch.indicesEnd - indicesStart));
            }
            verticesStart = batch.verticesEnd;
            indicesStart = batch.indicesEnd;
        }
    }
    _batches.clear();
    _vertices.clear();
    _indices.clear();
}

Bitmap SdlPainter::readPixels() {
    flush();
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
