#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drive/driver.h"
#include "engine/render/display.h"
#include "engine/render/sdl_painter.h"
#include "engine/widgets/draw_order.h"
#include "engine/window/window.h"
#include "platform/memory.h"
#include "platform/services.h"

// Last: X's own header defines names that others use.
#include <SDL.h>
#include <SDL_syswm.h>

namespace tw {
namespace {

/// The sizes that a player gave the window, one after another: wider than tall, taller, square, a pixel off the
/// canvas's proportions, a sliver, and back to where it opened.
const std::vector<Vec2> kSizes = {{900, 700}, {1200, 800}, {700, 1080}, {1000, 1000},
                                  {518, 922}, {600, 1067}, {5000, 3},   {540, 960}};
/// Frames after the window takes its size at which it is looked at: the first, and one after the battle's ground has
/// had time to be painted again.
const std::vector<int> kLookedAt = {0, 1, 45};

/// X's functions, from the library that SDL has loaded: the tests link none of it.
struct X {
    X() {
        void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        sync = reinterpret_cast<decltype(sync)>(dlsym(library, "XSync"));
        moveResize = reinterpret_cast<decltype(moveResize)>(dlsym(library, "XMoveResizeWindow"));
        getImage = reinterpret_cast<decltype(getImage)>(dlsym(library, "XGetImage"));
    }
    int (*sync)(::Display*, int) = nullptr;
    int (*moveResize)(::Display*, ::Window, int, int, unsigned, unsigned) = nullptr;
    XImage* (*getImage)(::Display*, ::Window, int, int, unsigned, unsigned, unsigned long, int) = nullptr;
};

/// The installed game in a real window on an X display, resized from outside as a desktop resizes it. The test needs
/// a display of its own, wide enough for the widest size, which the ResizingARealWindow test gives it; elsewhere it is
/// skipped.
class ResizedWindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
    }

    /// Plays the game in the window through every size, and after each resize holds what X shows of the window
    /// against the same moment drawn afresh at that size, as the driver draws a screenshot: by a painter of its own
    /// that has drawn nothing before, in an unseen window, so that looking leaves the window's painter as it was.
    void expectWholeAtEverySize(const char* where, DriveOptions options, const std::string& script) {
        SCOPED_TRACE(where);
        Driver driver(std::move(options));
        Window window("Tarnwick", "Sprites/app-icon.png");
        ASSERT_NO_FATAL_FAILURE(findInX(window));
        ASSERT_NO_FATAL_FAILURE(resize(window, {540, 960}));
        driver.run(script);
        runFrames(window, 60);
        for (const Vec2 size : kSizes) {
            ASSERT_NO_FATAL_FAILURE(resize(window, size));
            for (int frame = 0; frame <= kLookedAt.back(); ++frame) {
                if (frame > 0) window.runFrame(Driver::kFrameSeconds);
                if (std::ranges::find(kLookedAt, frame) == kLookedAt.end()) continue;
                expectSame(shownIn(_x, _display, _id, size), drawnAfresh(size),
                           fmt::format("{}, {} x {}, frame {}", where, size.x, size.y, frame));
            }
        }
        driver.run("wait 0");
    }

    void findInX(const Window& window) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window.sdlWindow(), &info));
        ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
        ASSERT_TRUE(_x.sync && _x.moveResize && _x.getImage);
        _display = info.info.x11.display;
        _id = info.info.x11.window;
    }

    /// As a desktop resizes it, once the game has been told.
    void resize(Window& window, Vec2 size) {
        _x.moveResize(_display, _id, 0, 0, static_cast<unsigned>(size.x), static_cast<unsigned>(size.y));
        _x.sync(_display, 0);
        for (int frame = 0; frame < 300 && sizeOf(window) != size; ++frame) window.runFrame(Driver::kFrameSeconds);
        ASSERT_EQ(sizeOf(window), size);
    }

    static void runFrames(Window& window, int frames) {
        for (int frame = 0; frame < frames; ++frame) window.runFrame(Driver::kFrameSeconds);
    }

private:
    const X _x;
    ::Display* _display = nullptr;
    ::Window _id = 0;

    static Bitmap drawnAfresh(Vec2 size) {
        SDL_Window* unseen = SDL_CreateWindow("", 0, 0, static_cast<int>(size.x), static_cast<int>(size.y),
                                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!unseen) {
            ADD_FAILURE() << SDL_GetError();
            return {};
        }
        Bitmap picture;
        {
            SdlPainter painter(unseen, SdlPainter::Pace::Free);
            painter.beginFrame();
            drawScenes(painter);
            if (painter.makeWantedTextures()) drawScenes(painter);
            picture = painter.readPixels();
        }
        // What the unseen window tells of itself is not the game's window's.
        Uint32 unseenId = SDL_GetWindowID(unseen);
        SDL_DestroyWindow(unseen);
        SDL_PumpEvents();
        SDL_FilterEvents(
            [](void* id, SDL_Event* event) {
                return event->type == SDL_WINDOWEVENT && event->window.windowID == *static_cast<Uint32*>(id) ? 0 : 1;
            },
            &unseenId);
        return picture;
    }

    static Vec2 sizeOf(const Window& window) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window.sdlWindow(), &width, &height);
        return Vec2(width, height);
    }

    /// What X shows of the window, over the canvas.
    static Bitmap shownIn(const X& x, ::Display* display, ::Window id, Vec2 size) {
        const Rect area = canvasAreaIn(size);
        const int left = static_cast<int>(area.min.x);
        const int top = static_cast<int>(area.min.y);
        Bitmap bitmap(static_cast<int>(area.width()), static_cast<int>(area.height()));
        x.sync(display, 0);
        XImage* image = x.getImage(display, id, left, top, bitmap.width, bitmap.height, ~0ul, ZPixmap);
        if (!image || image->bits_per_pixel != 32) {
            ADD_FAILURE() << "cannot read the window's pixels";
            return bitmap;
        }
        for (int y = 0; y < bitmap.height; ++y) {
            const auto* row = reinterpret_cast<const unsigned char*>(image->data + y * image->bytes_per_line);
            for (int at = 0; at < bitmap.width; ++at)
                bitmap.at(at, y) = {row[at * 4 + 2], row[at * 4 + 1], row[at * 4], 255};
        }
        image->f.destroy_image(image);
        return bitmap;
    }

    /// The same to within 1 of 255 in each channel: a picture that lies elsewhere on a texture that small pictures
    /// share is sampled at coordinates rounded otherwise.
    static void expectSame(const Bitmap& shown, const Bitmap& whole, const std::string& what) {
        ASSERT_EQ(shown.width, whole.width) << what;
        ASSERT_EQ(shown.height, whole.height) << what;
        const auto apart = [](std::uint8_t one, std::uint8_t other) { return std::abs(one - other) > 1; };
        long differing = 0;
        for (std::size_t i = 0; i < whole.pixels.size(); ++i) {
            const Bitmap::Pixel& one = shown.pixels[i];
            const Bitmap::Pixel& other = whole.pixels[i];
            if (apart(one.r, other.r) || apart(one.g, other.g) || apart(one.b, other.b)) ++differing;
        }
        EXPECT_EQ(differing, 0) << what << ": pixels that differ, of " << whole.pixels.size();
    }
};

TEST_F(ResizedWindowTest, ShowsTheWholeFrameAfterEachResizeAtHome) {
    expectWholeAtEverySize("home", {.scene = "HomeScene"}, "until visible SettingsButton\nwait 1");
}

/// A battle of six knights, one of each career, fought by itself.
const DriveOptions kBattle{
    .overrides = {"BXGameController.devTeamIds=1201,301201,101201,201201,401201,501201", "BXGameController.devLevel=9"},
    .scene = "GameScene"};
constexpr const char* kIntoAutoBattle = "until visible activeSign\ntap AutoButton\nwait 1";

/// What the process holds in memory, in megabytes.
double residentMegabytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// Once back at its size, the window holds no more than one never resized: what was made for the other size is let go
/// of, and the memory freed with it goes back to the system.
TEST_F(ResizedWindowTest, HoldsNoMoreOnceBackAtItsSize) {
#ifdef __SANITIZE_ADDRESS__
    // The sanitizers' allocator holds what is freed in a quarantine of its own and hands nothing back when asked.
    GTEST_SKIP() << "resident memory under the sanitizers is their allocator's";
#endif
    Driver driver(kBattle);
    Window window("Tarnwick", "Sprites/app-icon.png");
    ASSERT_NO_FATAL_FAILURE(findInX(window));
    ASSERT_NO_FATAL_FAILURE(resize(window, {540, 960}));
    driver.run(kIntoAutoBattle);
    runFrames(window, 60);
    // What the game holds at its size, without what the allocator kept of what was freed on the way there. The same
    // play for as long without the resizes ends a tenth of a megabyte above it.
    returnFreedMemory();
    const double before = residentMegabytes();
    for (const Vec2 size : {Vec2(1080, 1920), Vec2(540, 960)}) {
        ASSERT_NO_FATAL_FAILURE(resize(window, size));
        runFrames(window, 60);
    }
    EXPECT_LE(residentMegabytes(), before + 1);
    driver.run("wait 0");
}

TEST_F(ResizedWindowTest, ShowsTheWholeFrameAfterEachResizeInBattle) {
    expectWholeAtEverySize("battle", kBattle, kIntoAutoBattle);
}

}  // namespace
}  // namespace tw
