#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"

struct SDL_Window;

namespace tw {

class SdlPainter;

/// Where the canvas lies in a window of this size: centred, in proportion, on whole pixels.
Rect canvasAreaIn(Vec2 windowSize);
/// From a window's points, counted from its upper left corner, to the canvas; and back.
Vec2 windowToCanvas(Vec2 point, Vec2 windowSize);
Vec2 canvasToWindow(Vec2 point, Vec2 windowSize);

/// Where the game's picture goes, as a service: a window once one is attached, else an unseen surface that is made
/// only when something is first drawn. Functions throw when OpenGL cannot be had.
class Display {
public:
    Display();
    ~Display();

    /// Draws in this window from now on, until it is given null. The window must last until then, or outlive the game.
    void attach(SDL_Window* window);
    /// The unseen surface's size in pixels. Set it before the first drawing.
    Vec2 offscreenSize{540, 960};
    /// The size in pixels of the window drawn in, or else of the unseen surface: what a screen's shape is judged by.
    Vec2 screenSize() const;

    /// Starts reading a picture that a screen still to come will show, beside the frames drawn meanwhile, so that the
    /// frame that first shows it need not wait for it. For large pictures: small ones are read together as they are
    /// met.
    void prepare(const Sprite& sprite) { prepare(sprite, 1, false); }
    /// The same for a picture that will be drawn `magnified` times its size on the canvas; `steady` when it is first
    /// drawn at that size rather than growing to it, so that only the textures that such a frame makes are made.
    void prepare(const Sprite& sprite, float magnified, bool steady);
    /// The pictures asked for by `prepare` since the last frame was drawn.
    const std::vector<Sprite>& preparing() const { return _prepared; }
    /// Lets go of a picture read ahead, once it is read, if nothing draws it meanwhile: the screen that it was read for
    /// is no longer the next, and its memory is wanted by the one that is. The later of this and `prepare` holds.
    void letGo(const Sprite& sprite);
    /// A mark of the frames drawn so far, for `releaseDrawnOnlySince`.
    long frameMark() const;
    /// Once the next frame is drawn, lets go of the pictures drawn since the mark that it does not draw: what a panel
    /// that has closed alone showed, whose memory the screen beneath wants back. Those drawn before the mark, and not
    /// since, stay for as long as they would have.
    void releaseDrawnOnlySince(long mark) { _releasedSince = std::min(_releasedSince.value_or(mark), mark); }
    /// Draws the loaded scenes and shows them, unless the window shows the same picture already: a screen where
    /// nothing moves costs only the walk through what it draws.
    void drawFrame();
    /// The next `drawFrame` shows its picture even if it is the same, since what the window showed may have been lost
    /// (uncovered, restored, resized).
    void showAgain();
    /// The next frame is painted whole, as though nothing had been painted before: for measuring what painting costs.
    void repaintWhole();
    /// How many frames `drawFrame` has shown, and how many of them by copying only what changed into the window, which
    /// does not wait for the screen's turn as a whole frame does.
    long framesShown() const { return _framesShown; }
    long framesShownInPart() const { return _framesShownInPart; }
    /// The pixels painted again in frames painted only where they changed, shown or read, and those frames: what a
    /// screen still changes, for measuring.
    double pixelsPaintedInPart() const;
    long framesPaintedInPart() const;
    /// Draws the loaded scenes and gives the canvas's pixels.
    Bitmap capture();
    /// The same into a bitmap that may hold an earlier capture, whose memory is used again if it is the same size.
    void capture(Bitmap& into);
    /// The same as a PNG file; throws when that cannot be written.
    void saveScreenshot(const std::filesystem::path& file);
    /// What draws, once something has been drawn; for measuring it.
    SdlPainter* painter() const { return _painter.get(); }

private:
    class Offscreen;

    SdlPainter& paint();
    void forgetOtherSizes();

    std::unique_ptr<Offscreen> _offscreen;
    std::unique_ptr<SdlPainter> _painter;
    SDL_Window* _window = nullptr;
    long _framesShown = 0;
    long _framesShownInPart = 0;
    std::vector<Sprite> _prepared;
    /// For each of `_prepared`: how much it is magnified, and whether it stands at that size.
    std::vector<std::pair<float, bool>> _preparedAs;
    std::vector<Sprite> _lettingGo;
    std::optional<long> _releasedSince;
    /// The size of the screen that the last frame was drawn for, how many frames in a row it has kept it, and whether
    /// what was made for the sizes before is still to be let go of.
    Vec2 _drawnSize;
    int _framesAtSize = 0;
    bool _forgetting = false;
    /// Frames until the memory freed since the last letting go is given back; none if 0.
    int _framesToReturnFreed = 0;
    /// The scenes that the last frame drew.
    std::vector<const void*> _scenes;
};

}  // namespace tw
