#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/painter.h"
#include "engine/render/texture_cache.h"

struct SDL_Rect;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace tw {

/// Paints in a window with SDL's OpenGL renderer. Triangles that share a texture and a clip go out as one batch, and a
/// frame's batches go out together when it is shown or read. Until then a texture can be written to without waiting
/// for the renderer: a glyph made halfway through a frame would otherwise stall it until all drawn before was filled
/// in.
///
/// Only what changed is painted again. Each frame is kept, as a list of drawings (one a `drawTriangles` call, with its
/// texture, clip and vertices), beside a copy of its pixels in a texture of the window's size. The next frame is held
/// against it: the drawings that are the same at its start and at its end are taken to be the same, and between them
/// those that differ one for one, or all when they are more or fewer, are the damage, with every drawing from a texture
/// written to since. The window is given the kept pixels, and within the damage the whole frame is painted over them,
/// clipped to it, straight into the window as a whole frame would be, so that every pixel comes out the same; what was
/// painted is then copied into the kept pixels. A frame with no damage is not shown at all: the window keeps the
/// picture it has. When most of the window changes, the frame is painted whole.
class SdlPainter final : public Painter {
public:
    enum class Pace { Free, WithScreen };

    SdlPainter(SDL_Window* window, Pace pace);
    ~SdlPainter() override;

    /// Fits the canvas into the window as it is now, and starts a frame.
    void beginFrame();
    /// Makes at once the textures that the frame drawn since `beginFrame` went without, and starts it again. Answers
    /// whether there were any: the frame is then to be drawn again, and textures are made as they are met.
    bool makeWantedTextures();
    /// Shows the frame drawn since `beginFrame`, unless the window shows the same already. Answers whether it did.
    bool present();
    /// The next frame is shown even if it is the same: what the window showed may have been lost (uncovered,
    /// restored).
    void showAgain() { _windowShowsKept = false; }
    /// The next frame is painted whole, as though nothing had been painted before.
    void repaintWhole();
    /// Releases the textures that the frame drawn so far did not use, but pictures read ahead.
    void releaseUnseen() { _textures.releaseUnseen(); }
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
        /// What its drawings may cover, in the window's pixels.
        Rect bounds;
    };
    /// What one call drew.
    struct Drawing {
        const SDL_Texture* texture;
        Rect clip;
        std::size_t verticesStart;
        std::size_t verticesEnd;
        std::size_t indicesStart;
        std::size_t indicesEnd;
        /// Its indices count from this vertex of its batch.
        int firstIndex;
        /// What it may cover, in the window's pixels.
        Rect bounds;
        /// Whole pixels where it hides everything drawn before it, when known; else empty.
        Rect opaque;
    };
    struct Frame {
        std::vector<Batch> batches;
        /// Of all the batches; each batch's indices count from its own first vertex.
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<Drawing> drawings;
        /// The canvas in the window's pixels, y down.
        Rect area;

        void clear();
    };

    /// `opaqueUv` is where the picture is known to be opaque, as fractions of it; empty where it is not known.
    void append(const TextureCache::Place& place, const Affine& toWindow, std::span<const Vertex> vertices,
                std::span<const int> indices, bool asFlash, const Rect& opaqueUv);
    /// Appends a picture that is clear in great part as its parts that are not, each clipped to where it may paint,
    /// when it is drawn upright; answers false, having appended nothing, when it is to be drawn whole.
    bool appendShownParts(const Sprite& sprite, const TextureCache::Place& place, const Affine& toWindow,
                          std::span<const Vertex> vertices, std::span<const int> indices, bool asFlash,
                          const Rect& opaqueUv);
    /// Where a drawing just appended hides all beneath it, if anywhere: an upright rectangle of two triangles, drawn
    /// opaque from where its picture is.
    Rect opaquePixels(const Drawing& drawing, const TextureCache::Place& place, std::span<const Vertex> vertices,
                      std::span<const int> indices, const Rect& opaqueUv) const;
    /// Whether a change there, in the frame's drawing `index`, is hidden by an opaque drawing after it.
    static bool hiddenLater(const std::vector<Drawing>& drawings, std::size_t index);
    void endBatch();
    bool sameDrawing(const Drawing& one, const Drawing& kept) const;
    /// What differs between this frame and the kept one, in the window's pixels; none if nothing does. A change that
    /// an opaque drawing after it hides wholly, in its own frame, is none.
    std::vector<SDL_Rect> damage() const;
    static void addDamage(std::vector<Rect>& damaged, Rect rect);
    /// What of `clip` is left to paint once what the large opaque drawings from `from` on cover is taken out: those
    /// paint every pixel they cover, whatever lies beneath.
    static std::vector<SDL_Rect> uncovered(const SDL_Rect& clip,
                                           const std::vector<std::pair<std::size_t, SDL_Rect>>& covers,
                                           std::size_t from);
    /// Paints the frame within `within`, or all of it, into the render target set now.
    void paintFrame(const SDL_Rect* within);
    /// Paints this frame into the window: over a copy of the kept picture where little changed, else whole.
    void paintWindow();
    bool makePicture(Vec2 size);
    /// Copies the window's pixels there into the kept picture; on failure, there is none.
    void keepPixels(const SDL_Rect& rect);
    /// Makes this frame the one kept.
    void keep(bool inPicture);

    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> _renderer;
    TextureCache _textures;
    /// The canvas in the window's pixels, y down.
    Rect _area;
    Affine _canvasToWindow;

    SDL_Texture* _batchTexture = nullptr;
    Rect _batchClip;
    Rect _batchBounds;
    Frame _frame;

    /// The last frame painted, and whether the picture and the window hold it.
    Frame _kept;
    std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> _picture;
    Vec2 _pictureSize;
    bool _pictureHoldsKept = false;
    std::vector<std::uint32_t> _pixels;
    bool _windowShowsKept = false;
};

}  // namespace tw
