#include "engine/window/window.h"

#include <SDL.h>

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <thread>

#include "engine/input/input.h"
#include "engine/render/bitmap.h"
#include "engine/render/display.h"
#include "engine/resources/resources.h"
#include "platform/end_requests.h"
#include "platform/open_files.h"

namespace tw {
namespace {

using Stopwatch = std::chrono::steady_clock;

// A little under a sixtieth of a second, so that a screen's own pace is never missed.
constexpr std::chrono::milliseconds kShortestFrame{15};
constexpr std::chrono::milliseconds kShortestUnseenFrame{33};
constexpr std::chrono::microseconds kStillFrame{16'667};
constexpr float kShareOfDesktop = 0.9f;
constexpr Vec2 kSmallestSize{270, 480};
constexpr Vec2 kFallbackSize{540, 960};
/// What a window takes at once: the display's socket, its authority file, and the graphics library and its driver.
constexpr int kFilesToReachADisplay = 4;

Vec2 openingSize() {
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return kFallbackSize;
    return canvasAreaIn(Vec2(desktop.w, desktop.h) * kShareOfDesktop).size();
}

Key keyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_TAB: return Key::Tab;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return Key::Other;
    }
}

std::optional<WindowChange> changeOf(Uint8 windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_MINIMIZED: return WindowChange::Minimised;
        case SDL_WINDOWEVENT_HIDDEN: return WindowChange::Hidden;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return WindowChange::Restored;
        case SDL_WINDOWEVENT_SHOWN: return WindowChange::Shown;
        case SDL_WINDOWEVENT_EXPOSED: return WindowChange::Exposed;
        default: return std::nullopt;
    }
}

/// Whether the window may have lost the picture that it showed, or shows it at another size or on another display.
bool losesPicture(Uint8 windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: return true;
        default: return false;
    }
}

/// Takes over a text that SDL allocated.
std::string takeText(char* text) {
    const std::unique_ptr<char, void (*)(void*)> owned(text, SDL_free);
    return text ? text : "";
}

}  // namespace

Window::Video::Video() {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    errno = 0;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        // Without a display SDL falls back on drivers that show nothing.
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        if (SDL_getenv("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy" && driver != "evdev")) return;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    const int failure = errno;
    // A display named and not reached (gone, refused, or out of files to open) is told by its name. SDL's own text is
    // left out: it is often that of an earlier call.
    for (const char* named : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        const char* display = SDL_getenv(named);
        if (display && *display) {
            const std::string what = fmt::format("cannot open a window on the display {}", display);
            if (openFilesRanShort(failure, kFilesToReachADisplay)) throwOpenFilesLimit(failure, what);
            throw std::runtime_error(what);
        }
    }
    throw std::runtime_error("there is no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)");
}

Window::Video::~Video() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::Window(const std::string& title, const std::string& icon, const std::function<void()>& connected)
    : _window(nullptr, SDL_DestroyWindow) {
    if (connected) connected();
    const Vec2 opening = openingSize();
    // SDL's renderer tests no depth and no stencil, and OpenGL would keep a buffer of each the window's size (2 MB at
    // 540 x 960 with the software renderer).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    errno = 0;
    _window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opening.x, opening.y,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!_window) {
        const int failure = errno;
        // SDL's text would name the system's refusal a second time.
        if (openFilesRanShort(failure, kFilesToReachADisplay)) throwOpenFilesLimit(failure, "cannot open a window");
        throw std::runtime_error(fmt::format("cannot open a window: {}", SDL_GetError()));
    }
    SDL_SetWindowMinimumSize(_window.get(), kSmallestSize.x, kSmallestSize.y);
    if (const std::optional<Bitmap> picture = Bitmap::decodePlain(readAsset(icon).value_or(""))) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<Bitmap::Pixel*>(picture->pixels.data()), picture->width, picture->height, 32,
            picture->width * static_cast<int>(sizeof(Bitmap::Pixel)), SDL_PIXELFORMAT_RGBA32);
        if (surface) SDL_SetWindowIcon(_window.get(), surface);
        SDL_FreeSurface(surface);
    }
    service<Display>().attach(_window.get());
}

Window::~Window() {
    service<Display>().attach(nullptr);
}

namespace {

/// SDL shows its box from a process of its own, which would outlive a game ended meanwhile, holding the kingdom's
/// lock: the next game would find the kingdom open elsewhere. Only for the box: a link handed to the desktop opens a
/// program that outlives the game.
void boxesEndWithTheGame() {
    static const pid_t game = getpid();
    static const bool once = [] {
        pthread_atfork(nullptr, nullptr, [] {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != game) _exit(EXIT_FAILURE);
        });
        return true;
    }();
    (void)once;
}

}  // namespace

void Window::showError(const std::string& message) const {
    boxesEndWithTheGame();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, SDL_GetWindowTitle(_window.get()), message.c_str(), _window.get());
}

void Window::showErrorWithoutWindow(const std::string& message) {
    boxesEndWithTheGame();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tarnwick", message.c_str(), nullptr);
}

Vec2 Window::size() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window.get(), &width, &height);
    return Vec2(width, height);
}

void Window::run(const std::function<void()>& afterFirstFrame) {
    Stopwatch::time_point frameStart = Stopwatch::now();
    for (bool first = true;; first = false) {
        const Stopwatch::time_point previous = std::exchange(frameStart, Stopwatch::now());
        const Display& display = service<Display>();
        const long shownBefore = display.framesShown();
        const long inPartBefore = display.framesShownInPart();
        answered();
        if (!runFrame(std::chrono::duration<float>(frameStart - previous).count())) return;
        if (first && afterFirstFrame) afterFirstFrame();
        // A frame that was not shown, or shown only where it changed, did not wait for the screen's turn, so it waits a
        // whole frame of its own.
        const bool shown = display.framesShown() != shownBefore && display.framesShownInPart() == inPartBefore;
        std::this_thread::sleep_until(frameStart + (!seen() ? kShortestUnseenFrame
                                                    : shown ? kShortestFrame
                                                            : kStillFrame));
    }
}

bool Window::runFrame(float realSeconds) {
    for (SDL_Event event; SDL_PollEvent(&event);) handle(event);
    if (takeEndRequest()) engine().requestClose();
    if (engine().isQuitting()) return false;
    engine().step(realSeconds);
    followTextFocus();
    if (seen()) service<Display>().drawFrame();
    return true;
}

void Window::handle(const SDL_Event& event) {
    const auto onCanvas = [this](int x, int y) { return windowToCanvas(Vec2(x, y), size()); };
    switch (event.type) {
        case SDL_QUIT: engine().requestClose(); break;
        case SDL_MOUSEMOTION: input().sendMove(onCanvas(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) input().sendPress(onCanvas(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) input().sendRelease(onCanvas(event.button.x, event.button.y));
            break;
        case SDL_MOUSEWHEEL: input().sendWheel({event.wheel.preciseX, event.wheel.preciseY}); break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_v && (event.key.keysym.mod & KMOD_CTRL)) {
                input().sendText(takeText(SDL_GetClipboardText()));
            } else {
                input().sendKeyDown(keyOf(event.key.keysym.sym));
            }
            break;
        case SDL_KEYUP: input().sendKeyUp(keyOf(event.key.keysym.sym)); break;
        case SDL_TEXTINPUT: input().sendText(event.text.text); break;
        case SDL_TEXTEDITING: input().sendComposition(event.edit.text); break;
        case SDL_TEXTEDITING_EXT: input().sendComposition(takeText(event.editExt.text)); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine().setFocused(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input().sendCancel();
                engine().setFocused(false);
            }
            if (const std::optional<WindowChange> change = changeOf(event.window.event)) _sight.follow(*change);
            if (losesPicture(event.window.event)) service<Display>().showAgain();
            break;
        default: break;
    }
}

void Window::followTextFocus() {
    const Ref<Object> field = input().textFocus;
    if (!field) {
        // An input method that stayed on would swallow the keys.
        if (SDL_IsTextInputActive()) SDL_StopTextInput();
        return;
    }
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
    const Rect bounds = field->canvasBounds();
    const Vec2 corner = canvasToWindow(bounds.at({0, 1}), size());
    const Vec2 extent = canvasToWindow(bounds.at({1, 0}), size()) - corner;
    const SDL_Rect area{static_cast<int>(corner.x), static_cast<int>(corner.y), static_cast<int>(extent.x),
                        static_cast<int>(extent.y)};
    SDL_SetTextInputRect(&area);
}

}  // namespace tw
