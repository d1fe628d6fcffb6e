#include "engine/render/display.h"

#include <SDL.h>

#include <fstream>

#include <malloc.h>

#include "engine/render/sdl_painter.h"
#include "engine/scene/scenes.h"
#include "engine/text/glyph_cache.h"
#include "engine/widgets/draw_order.h"
#include "platform/memory.h"
#include "platform/services.h"

namespace tw {
namespace {

Affine canvasToWindowMap(Vec2 windowSize) {
    const Rect area = canvasAreaIn(windowSize);
    return Affine::of(area.centre(), 0, {area.width() / kCanvasSize.x, -area.height() / kCanvasSize.y});
}

// Pictures are read on helper threads (see TextureCache). Each thread would get a pool of memory of its own, and the
// pools keep what the pictures freed, so the game's memory would grow with every new screen; one pool for all stays
// flat. It is set as the program starts, since the allocator fixes the number of pools when a second thread first asks.
[[maybe_unused]] const int kOneMemoryPool = mallopt(M_ARENA_MAX, 1);
// Pictures and textures are mapped each on its own, and given back to the system as soon as they are freed. By default
// the allocator raises this bound to the largest block freed, after which they are carved from the pool, which keeps
// what they leave behind.
constexpr int kLeastMappedBytes = 256 << 10;
[[maybe_unused]] const int kLargeBlocksMapped = mallopt(M_MMAP_THRESHOLD, kLeastMappedBytes);

/// Half a second at one size.
constexpr int kFramesToSettle = 30;

}  // namespace

Rect canvasAreaIn(Vec2 windowSize) {
    const float scale = std::min(windowSize.x / kCanvasSize.x, windowSize.y / kCanvasSize.y);
    const Vec2 size{std::round(kCanvasSize.x * scale), std::round(kCanvasSize.y * scale)};
    const Vec2 corner{std::floor((windowSize.x - size.x) / 2), std::floor((windowSize.y - size.y) / 2)};
    return {corner, corner + size};
}

Vec2 windowToCanvas(Vec2 point, Vec2 windowSize) {
    return canvasToWindowMap(windowSize).inverse().apply(point);
}

Vec2 canvasToWindow(Vec2 point, Vec2 windowSize) {
    return canvasToWindowMap(windowSize).apply(point);
}

/// A window of SDL's "offscreen" driver, which needs no display.
class Display::Offscreen {
public:
    explicit Offscreen(Vec2 size) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // SDL would turn Ctrl+C into an event that nobody reads.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_NO_SIGNAL_HANDLERS);
        if (started) keepDriverLoaded();
        if (started) {
            // As a window's: the renderer needs neither a depth nor a stencil buffer.
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
            SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
            window = SDL_CreateWindow("", 0, 0, size.x, size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        }
        if (window) return;
        const std::string reason = SDL_GetError();
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot draw without a display (is libegl-mesa0 installed?): " + reason);
    }
    ~Offscreen() {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Window* window = nullptr;

private:
    /// Tests and the driver make and drop many games in one process. Loading the GL driver again for each costs time,
    /// and the driver leaves allocations behind whenever it is unloaded, so the first offscreen window keeps it loaded
    /// until the process ends.
    static void keepDriverLoaded() {
        static const bool kept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
        (void)kept;
    }
};

Display::Display() = default;
Display::~Display() = default;

void Display::attach(SDL_Window* window) {
    _painter.reset();
    _window = window;
    if (window) _painter = std::make_unique<SdlPainter>(window, SdlPainter::Pace::WithScreen);
}

Vec2 Display::screenSize() const {
    if (!_window) return offscreenSize;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void Display::prepare(const Sprite& sprite, float magnified, bool steady) {
    std::erase(_lettingGo, sprite);
    _prepared.push_back(sprite);
    _preparedAs.push_back({magnified, steady});
}

void Display::letGo(const Sprite& sprite) {
    for (std::size_t i = _prepared.size(); i-- > 0;) {
        if (_prepared[i] != sprite) continue;
        _prepared.erase(_prepared.begin() + static_cast<std::ptrdiff_t>(i));
        _preparedAs.erase(_preparedAs.begin() + static_cast<std::ptrdiff_t>(i));
    }
    _lettingGo.push_back(sprite);
}

long Display::frameMark() const {
    // The frame drawn next, which the frames ended so far lead to.
    return _painter ? _painter->texturesFrame() + 1 : 0;
}

SdlPainter& Display::paint() {
    if (!_painter) {
        if (!_offscreen) _offscreen = std::make_unique<Offscreen>(offscreenSize);
        _painter = std::make_unique<SdlPainter>(_offscreen->window, SdlPainter::Pace::Free);
    }
    _painter->beginFrame();
    forgetOtherSizes();
    for (const Sprite& sprite : std::exchange(_lettingGo, {})) _painter->letGo(sprite);
    const std::vector<std::pair<float, bool>> preparedAs = std::exchange(_preparedAs, {});
    const std::vector<Sprite> prepared = std::exchange(_prepared, {});
    for (std::size_t i = 0; i < prepared.size(); ++i)
        _painter->prepare(prepared[i], preparedAs[i].first, preparedAs[i].second);
    drawScenes(*_painter);
    // The first frame of new scenes lets go of every texture that it did not use, before it makes its own: the
    // pictures of the scenes before are no longer needed, and the two sets are never held at once.
    std::vector<const void*> drawn;
    for (const std::unique_ptr<Scene>& scene : scenes().all()) {
        if (scene->shown) drawn.push_back(scene.get());
    }
    if (drawn != std::exchange(_scenes, drawn)) _painter->releaseUnseen();
    if (_releasedSince) _painter->releaseDrawnOnlySince(*std::exchange(_releasedSince, std::nullopt));
    // The pictures that this frame is the first to show are read together, and then it is drawn with them.
    if (_painter->makeWantedTextures()) drawScenes(*_painter);
    return *_painter;
}

void Display::forgetOtherSizes() {
    // Each size of the window has textures and glyphs of its own, made as it is first drawn. Those of the size before
    // are let go of as the size changes, before the new ones are made; but while the window is dragged through many
    // sizes, only once it has kept one for a while, so that its pictures are not read again at every step.
    // The memory that this and the new size's first frames free is given back to the system half a second later: the
    // new size's pictures, read side by side, leave their copies' memory free between what stays, and the renderer
    // frees 3 to 6 MB that it held for the frames swapped in whole only once a frame is shown in part. The allocator
    // would keep all of it, 5 to 7 MB.
    if (_framesToReturnFreed > 0 && --_framesToReturnFreed == 0) returnFreedMemory();
    const Vec2 size = screenSize();
    const Vec2 before = std::exchange(_drawnSize, size);
    const bool settled = _framesAtSize >= kFramesToSettle;
    if (before != size) {
        _framesAtSize = 0;
        if (before == Vec2()) return;
        _forgetting = !settled;
        if (_forgetting) return;
    } else {
        ++_framesAtSize;
        if (!_forgetting || _framesAtSize < kFramesToSettle) return;
        _forgetting = false;
    }
    _painter->releaseTextures();
    service<GlyphCache>().clear();
    _framesToReturnFreed = kFramesToSettle;
}

void Display::drawFrame() {
    SdlPainter& painter = paint();
    if (!painter.present()) return;
    ++_framesShown;
    if (!painter.waitedForScreen()) ++_framesShownInPart;
}

double Display::pixelsPaintedInPart() const {
    return _painter ? _painter->pixelsPaintedInPart() : 0;
}

long Display::framesPaintedInPart() const {
    return _painter ? _painter->framesPaintedInPart() : 0;
}

void Display::showAgain() {
    if (_painter) _painter->showAgain();
}

void Display::repaintWhole() {
    if (_painter) _painter->repaintWhole();
}

Bitmap Display::capture() {
    return paint().readPixels();
}

void Display::capture(Bitmap& into) {
    paint().readPixels(into);
}

void Display::saveScreenshot(const std::filesystem::path& file) {
    const std::string png = capture().encodePng();
    if (!(std::ofstream(file, std::ios::binary) << png << std::flush)) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace tw
