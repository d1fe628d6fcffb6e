#pragma once

#include <memory>
#include <vector>

#include "engine/render/painter.h"
#include "engine/render/texture_cache.h"

struct SDL_Vertex;
struct SDL_Window;

namespace tw {

/// Paints in a window with SDL's OpenGL renderer. Triangles that share a texture and a clip go out as one batch, and a
/// frame's batches go out together when it is shown or read. Until then a texture can be written to without waiting
/// for the renderer: a glyph made halfway through a frame would otherwise stall it until all drawn before was filled
/// in.
class SdlPainter final : public Painter {
public:
    enum class Pace { Free, WithScreen };

    SdlPainter(SDL_Window* window, Pace pace);
    ~SdlPainter() override;

    /// Fits the canvas into the window as it is now, and clears it.
    void beginFrame();
    /// Makes at once the textures that the frame drawn since `beginFrame` went without, and clears it again. Answers
    /// whether there were any: the frame is then to be drawn again, and textures are made as they are met.
    bool makeWantedTextures();
    void present();
    /// Reads a picture ahead, for the size at which the canvas is shown now. Call after `beginFrame`.
    void prepare(const Sprite& sprite) { _textures.prepare(sprite, _canvasToWindow.xAxis.x); }

    void drawTriangles(const Sprite& sprite, std::span<const Vertex> vertices, std::span<const int> indices,
                       float magnification) override;
    Vec2 pixelSize() const override { return _area.size(); }
    Bitmap readPixels() override;

private:
    struct Batch {
        SDL_Texture* texture;
        Rect clip;
        /// Where its vertices and indices end; each starts where the one before ends.
        std::size_t verticesEnd;
        std::size_t indicesEnd;
    };

    void append(const TextureCache::Place& place, const Affine& toWindow, std::span<const Vertex> vertices,
                std::span<const int> indices, bool asFlash);
    void endBatch();
    /// Hands the frame's batches to the renderer.
    void flush();
    void clear();

    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> _renderer;
    TextureCache _textures;
    /// The canvas in the window's pixels, y down.
    Rect _area;
    Affine _canvasToWindow;

    SDL_Texture* _batchTexture = nullptr;
    Rect _batchClip;
    std::vector<Batch> _batches;
    /// Of all the batches; each batch's indices count from its own first vertex.
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace tw
