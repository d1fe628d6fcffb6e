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
        SDL_Texture* texture = sprite ? _textures.textureFor(sprite, variant, scale, _canvasToWindow.xAxis.x) : nullptr;
        if (texture || !sprite) append(texture, toWindow, vertices, indices, variant == TextureCache::Variant::White);
    };
    pass(state.grey ? TextureCache::Variant::Grey : TextureCache::Variant::Plain);
    if (state.flash > 0) pass(TextureCache::Variant::White);
}

void SdlPainter::append(SDL_Texture* texture, const Affine& toWindow, std::span<const Vertex> vertices,
                        std::span<const int> indices, bool asFlash) {
    if (texture != _batchTexture || state.clip != _batchClip) flush();
    _batchTexture = texture;
    _batchClip = state.clip;
    const int first = static_cast<int>(_vertices.size());
    for (const int index : indices) _indices.push_back(first + index);
    for (const Vertex& vertex : vertices) {
        const Vec2 position = toWindow.apply(vertex.position);
        _vertices.push_back(
            {{position.x, position.y}, premultiplied(vertex.color, state, asFlash), {vertex.uv.x, 1 - vertex.uv.y}});
    }
}

void SdlPainter::flush() {
    const SDL_Rect clip = wholePixels(_canvasToWindow.bounds(_batchClip));
    // Once a texture is wanted the frame will be drawn again, so the rest of this drawing need not be filled in.
    if (!_indices.empty() && !SDL_RectEmpty(&clip) && !_textures.hasWanted()) {
        SDL_RenderSetClipRect(_renderer.get(), &clip);
        // SDL refuses the whole batch when rounding leaves one coordinate just outside the texture.
        for (SDL_Vertex& vertex : _vertices) {
            vertex.tex_coord = {std::clamp(vertex.tex_coord.x, 0.0f, 1.0f), std::clamp(vertex.tex_coord.y, 0.0f, 1.0f)};
        }
        SDL_RenderGeometry(_renderer.get(), _batchTexture, _vertices.data(), static_cast<int>(_vertices.size()),
                           _indices.data(), static_cast<int>(_indices.size()));
    }
    _vertices.clear();
    _indices.clear();
}

Bitmap SdlPainter::readPixels() {
    flush();
    const SDL_Rect area = wholePixels(_area);
    Bitmap bitmap(area.w, area.h);
    if (SDL_RenderReadPixels(_renderer.get(), &area, SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(),
                             area.w * sizeof(Bitmap::Pixel)) != 0) {
        throw std::runtime_error(std::string("cannot read the screen: ") + SDL_GetError());
    }
    for (Bitmap::Pixel& pixel : bitmap.pixels) pixel.a = UINT8_MAX;
    return bitmap;
}

}  // namespace tw
