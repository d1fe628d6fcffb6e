#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <SDL_render.h>

#include "engine/render/painter.h"
#include "engine/render/part_presenter.h"
#include "engine/render/texture_cache.h"

namespace tw {

/// Paints in a window with SDL's OpenGL renderer. Triangles that share a texture and a clip go out as one batch, and a
/// frame's batches go out together when it is shown or read. Until then a texture can be written to without waiting
/// for the renderer: a glyph made halfway through a frame would otherwise stall it until all drawn before was filled
/// in.
///
/// Only what changed is painted again. Each frame is kept as a list of drawings (one a `drawTriangles` call, with its
/// texture, clip and vertices), and the next is held against it: the drawings that are the same at its start and at
/// its end are taken to be the same, and between them those that differ one for one, or all when they are more or
/// fewer, are the damage, with every drawing from a texture written to since; what of it an opaque drawing later in
/// its own frame hides is none. Within the damage the frame is painted over the last one, clipped to it, as a whole
/// frame would be, so that every pixel comes out the same: only the drawings that reach it, from the last that hides
/// all of it on. The last frame is there to paint over while the window's back buffer holds it: from painting until the
/// buffers are swapped, or for as long as the window is shown its changed parts by copying them out of that buffer
/// (`PartPresenter`), which leaves it as it was. Where neither holds, a copy of its pixels in a texture of the window's
/// size is put in first. A frame with no damage is not shown at all: the window keeps the picture it has. When most of
/// the window changes, the frame is painted whole and the buffers are swapped.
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
    /// Whether the last frame shown waited for the screen's turn, as a swap of the window's buffers does; one that was
    /// shown by copying what changed into the window did not.
    bool waitedForScreen() const { return _swapped; }
    /// The next frame is shown even if it is the same, painted whole and swapped in whole: what the window showed may
    /// have been lost (uncovered, restored, resized, moved to another display), and so may its back buffer, and all
    /// that was kept of the frames before (the ground too) is dropped.
    void showAgain() { repaintWhole(); }
    /// The next frame is painted whole, as though nothing had been painted before.
    void repaintWhole();
    /// Releases the textures that the frame drawn so far did not use, but pictures read ahead.
    void releaseUnseen() { _textures.releaseUnseen(); }
    long texturesFrame() const { return _textures.frame(); }
    void releaseDrawnOnlySince(long frame) { _textures.releaseDrawnOnlySince(frame); }
    /// Releases every texture, for a window of another size, and paints the next frame whole with textures made anew.
    void releaseTextures() {
        _textures.releaseAll();
        repaintWhole();
    }
    /// Reads a picture ahead, for the size at which the canvas is shown now, drawn `magnified` times its size on it.
    /// Call after `beginFrame`.
    void prepare(const Sprite& sprite, float magnified = 1, bool steady = false) {
        _textures.prepare(sprite, _canvasToWindow.xAxis.x * magnified, steady);
    }
    void letGo(const Sprite& sprite) { _textures.letGo(sprite); }
    /// The pictures that the last frame read itself, since they were not read ahead.
    const std::vector<std::string>& picturesReadByFrame() const { return _textures.readByFrame(); }

    void drawTriangles(const Sprite& sprite, std::span<const Vertex> vertices, std::span<const int> indices,
                       float magnification) override;
    Vec2 pixelSize() const override { return _area.size(); }
    Bitmap readPixels() override;
    /// The same into a bitmap that may be one read before: no new memory for a picture of the same size.
    void readPixels(Bitmap& into);
    /// What the window's back buffer holds of the canvas now, painted by the painter or not, read as `readPixels` reads
    /// it: for measuring others' drawing the same way.
    void readBack(Bitmap& into);

    /// The last frame painted, as SDL was given it: each batch's texture, clip in the window's pixels, vertices and
    /// indices. For measuring the painter against SDL drawing the same.
    struct SdlBatch {
        SDL_Texture* texture;
        SDL_Rect clip;
        std::span<const SDL_Vertex> vertices;
        std::span<const int> indices;
    };
    std::vector<SdlBatch> lastFrame() const;
    SDL_Renderer* renderer() const { return _renderer.get(); }

    /// The pixels painted again in frames painted in part since the painter was made, and those frames: for measuring.
    double pixelsPaintedInPart() const { return _pixelsPaintedInPart; }
    long framesPaintedInPart() const { return _framesPaintedInPart; }
    /// The frames painted over the kept ground, and the grounds painted: for measuring, and for telling that the way is
    /// taken.
    long framesOverGround() const { return _framesOverGround; }
    long groundsPainted() const { return _groundsPainted; }
    bool holdsGround() const { return _ground != nullptr; }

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
        /// Where it is known to be opaque, in the window's pixels, with the pieces just before it that it goes on from;
        /// else empty.
        Rect opaqueArea;
        /// Whole pixels there where it hides everything drawn before drawing `opaqueFrom`, the first of those pieces.
        Rect opaque;
        std::size_t opaqueFrom = 0;
    };
    struct Frame {
        std::vector<Batch> batches;
        /// Of all the batches; each batch's indices count from its own first vertex.
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<Drawing> drawings;
        /// The drawings that hide something of those before them, in order: only they cut what is seen of another.
        std::vector<std::size_t> opaques;
        /// What each drawing drew, where damage is told of.
        std::vector<std::string> names;
        /// The canvas in the window's pixels, y down.
        Rect area;

        void clear();
    };

    /// What of a drawing of a picture lies where the picture shows anything, with the reach of smoothing around it:
    /// the same triangles cut to that (in `_cutVertices` and `_cutIndices`), all of them, or none.
    enum class Cut { None, Whole, Part };
    Cut cutToShown(const Sprite& sprite, const TextureCache::Place& place, std::span<const Vertex> vertices,
                   std::span<const int> indices);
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
    Rect opaqueArea(const Drawing& drawing, const TextureCache::Place& place, std::span<const Vertex> vertices,
                    std::span<const int> indices, const Rect& opaqueUv) const;
    /// The whole pixels where a change in the frame's drawing `index` may be seen: its bounds, less what opaque
    /// drawings after it hide; empty if they hide all.
    static Rect seenOf(const Frame& frame, std::size_t index);
    void endBatch();
    bool sameDrawing(const Drawing& one, const Drawing& kept) const { return sameIn(_frame, one, _kept, kept); }
    bool sameIn(const Frame& frame, const Drawing& one, const Frame& other, const Drawing& kept) const;
    /// What differs between this frame and the kept one, in the window's pixels; none if nothing does. What of a change
    /// an opaque drawing after it hides, in its own frame, is none. `sameAtStart` is given how many drawings at the
    /// start are the same in both.
    std::vector<SDL_Rect> damage(std::size_t* sameAtStart = nullptr) const;
    /// Lets go of the ground once this frame starts otherwise, and marks it to be painted once the frames have started
    /// with the same drawings for long enough while much else changed.
    void watchGround(std::size_t sameAtStart, const std::vector<SDL_Rect>& damaged);
    /// How many of the ground's drawings start this frame as they did.
    std::size_t groundHeld() const;
    /// Paints the frame's first `_groundEnd` drawings into the ground, through the window's back buffer; answers
    /// whether that buffer was painted, so that the frame is then to be painted whole.
    bool paintGround(Vec2 size);
    void dropGround();
    static void addDamage(std::vector<Rect>& damaged, Rect rect);
    /// What of `clip` is left to paint, for drawings before `from`, once what the large opaque drawings `covers` from
    /// there on hide is taken out: those paint every pixel they cover, whatever lies beneath.
    std::vector<SDL_Rect> uncovered(const SDL_Rect& clip, const std::vector<std::size_t>& covers,
                                    std::size_t from) const;
    /// Paints the frame within `within`, or all of it, into the render target set now: over the ground where it holds
    /// the frame's start and `overGround`, else from the backdrop; its first `end` drawings, or all.
    void paintFrame(const SDL_Rect* within, bool overGround = true, std::size_t end = SIZE_MAX);
    /// Whether the damage is most of the window, so that the frame is better painted whole.
    bool mostChanged(const std::vector<SDL_Rect>& damaged) const;
    /// Paints this frame into the window's back buffer: `inPart`, within the damage over the kept frame where that is
    /// at hand, else whole.
    void paintWindow(const std::vector<SDL_Rect>& damaged, bool inPart);
    bool makePicture(Vec2 size);
    /// Copies the window's pixels there into the kept picture; on failure, there is none.
    void keepPixels(const SDL_Rect& rect);
    bool copyWindow(const SDL_Rect& rect, SDL_Texture* into);
    /// Reads the window's pixels there with OpenGL's own call, in its order of channels (blue, green, red, opacity)
    /// and with the bottom row first, when the renderer draws with desktop OpenGL. SDL's own
    /// reading goes through new memory, flips it and copies it again: three passes and a page fault for each 4 KB.
    enum class WindowRead { Done, Unsupported, Failed };
    WindowRead readWindow(const SDL_Rect& rect, void* into);
    /// Makes this frame the one kept.
    void keep(bool inPicture);

    /// OpenGL's own functions for reading the screen, when the renderer draws with desktop OpenGL.
    struct GlRead {
        void(SDLCALL* pixelStore)(unsigned, int) = nullptr;
        void(SDLCALL* readPixels)(int, int, int, int, unsigned, unsigned, void*) = nullptr;
        unsigned(SDLCALL* getError)() = nullptr;
    };

    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> _renderer;
    GlRead _glRead;
    TextureCache _textures;
    /// The canvas in the window's pixels, y down.
    Rect _area;
    Affine _canvasToWindow;

    SDL_Texture* _batchTexture = nullptr;
    Rect _batchClip;
    Rect _batchBounds;
    Frame _frame;
    std::string _name;
    std::vector<Vertex> _cutVertices;
    std::vector<Vertex> _heldVertices;
    std::vector<int> _cutIndices;
    /// The opaque drawings that reach the part being painted, last first.
    std::vector<std::size_t> _covers;

    /// The last frame painted, and whether the window's back buffer, the picture and the window hold it.
    Frame _kept;
    bool _backHoldsKept = false;
    Vec2 _backSize;
    /// Only where the window cannot be shown parts of its back buffer, which each swap leaves undefined.
    std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> _picture;
    Vec2 _pictureSize;
    bool _pictureHoldsKept = false;
    std::vector<std::uint32_t> _pixels;
    bool _windowShowsKept = false;
    PartPresenter _parts;
    bool _swapped = false;

    /// The ground: the first drawings of the frame, painted from the backdrop in the window and read back into a
    /// picture of the window's size, once frames have started with them unchanged for a while and changed much beyond
    /// them, as a battle's land under its fighters. A frame that starts with them copies it in instead, pixel for pixel
    /// and without blending, which costs the renderer less than painting them again under each change.
    std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> _ground;
    Vec2 _groundSize;
    /// Those drawings, as they were painted.
    Frame _groundKept;
    std::size_t _groundEnd = 0;
    bool _paintGround = false;
    bool _paintedOverGround = false;
    /// The frames in a row that started with the same drawings, at least `_groundCandidate` of them.
    int _groundStreak = 0;
    /// The frames in a row since that changed too little to need it.
    int _groundIdle = 0;
    std::size_t _groundCandidate = 0;
    long _framesOverGround = 0;
    long _groundsPainted = 0;

    double _pixelsPaintedInPart = 0;
    long _framesPaintedInPart = 0;
};

}  // namespace tw
