/*
 * Draws frames through the game's display into a real X window, reads the window's pixels back
 * from X, and compares them byte for byte with the same frame painted whole. The fixture opens the
 * window, attaches it to the display and loads a layered scene; each test changes objects, steps,
 * draws, and hands over to the comparison. Some tests also check that a frame was shown in part,
 * so that a full repaint cannot pass for a partial one. The window has to be read before the whole
 * frame is painted, because that painting goes through the same display.
 */
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "engine/render/display.h"
#include "engine/render/sdl_painter.h"
#include "engine/render/sprite_data.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "support/engine_test.h"
#include "support/ring_picture.h"

// Last: X's own header defines names that others use.
#include <SDL.h>
#include <SDL_syswm.h>

namespace tw {
namespace {

// The window is created at this size and read back at it, so a captured frame must have it too for
// the comparison to go ahead.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

/// A real window on an X display, drawn in by the game's display. The test needs a display of its own, which the
/// PaintingInARealWindow test gives it; elsewhere it is skipped.
class WindowPaintingTest : public EngineTest {
protected:
    // A skip or a failed assertion returns from here with _window still null, which is how
    // TearDown knows that nothing was attached.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display to draw on: " << SDL_GetError();
        // A process that drew unseen before keeps the display-less driver.
        if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) GTEST_SKIP() << "not drawing on X";
        _window = SDL_CreateWindow("painting", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        ASSERT_NE(_window, nullptr) << SDL_GetError();
        service<Display>().attach(_window);
        addRingPicture();
        // The layers overlap on purpose: 'dim' is half transparent, so changes to 'low' show
        // through it, while 'lid' is opaque. 'low' starts clear of the lid; at (0, -200) its 200
        // square spans x -100 to 100 and y -300 to -100, wholly inside the lid's 700 by 600 about
        // the same point.
        root = &loadScene(R"(
            <object name='ground' anchor='fill'><Image color='#304050'/></object>
            <object name='low' pos='-300 500' size='200'><Image sprite='Fixture/ring'/></object>
            <object name='dim' anchor='fill'><Image color='#1e143080'/></object>
            <object name='lid' pos='0 -200' size='700 600'><Image color='#f0e0c0'/>
                <object name='count' pos='0 -200' size='600 100'><Text text='Room: 1/12' fontSize='50'/></object>
                <object name='gem' pos='200 100' size='120'><Image sprite='Fixture/ring' color='#80ff80'/></object>
            </object>)");
    }

    void TearDown() override {
        if (!_window) return;
        // Detached first, so that the display does not hold a window that has been destroyed.
        service<Display>().attach(nullptr);
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    /// What the window shows is, to the byte, the frame painted whole (which then stands in the back buffer).
    void expectShownIsWhole(const char* what) {
        const Bitmap onScreen = shown();
        Display& display = service<Display>();
        display.repaintWhole();
        const Bitmap whole = display.capture();
        // Ends this helper before the memcmp could run past the shorter buffer; the calling test
        // goes on.
        ASSERT_EQ(onScreen.pixels.size(), whole.pixels.size()) << what;
        EXPECT_EQ(std::memcmp(onScreen.pixels.data(), whole.pixels.data(), whole.pixels.size() * sizeof(Bitmap::Pixel)),
                  0)
            << what;
    }

    /// What the window shows, as X has it.
    Bitmap shown() const {
        SDL_SysWMinfo info;
        // SDL reads the version from the struct to know which layout the caller was built with, so
        // it is filled in before the call.
        SDL_VERSION(&info.version);
        EXPECT_TRUE(SDL_GetWindowWMInfo(_window, &info));
        // X's library is loaded by SDL; the tests link none of it.
        void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        // The leading :: picks X's Display; inside this namespace the plain name is the game's.
        const auto sync = reinterpret_cast<int (*)(::Display*, int)>(dlsym(x11, "XSync"));
        const auto getImage =
            reinterpret_cast<XImage* (*)(::Display*, ::Window, int, int, unsigned, unsigned, unsigned long, int)>(
                dlsym(x11, "XGetImage"));
        Bitmap bitmap(kWidth, kHeight);
        if (!sync || !getImage) {
            ADD_FAILURE() << "cannot read the window";
            return bitmap;
        }
        // Waits until X has handled the requests sent on this connection, so the image is not
        // taken ahead of them; 0 keeps queued events.
        sync(info.info.x11.display, 0);
        XImage* image = getImage(info.info.x11.display, info.info.x11.window, 0, 0, kWidth, kHeight, ~0ul, ZPixmap);
        // The loop below steps four bytes a pixel, so any other depth would be misread.
        if (!image || image->bits_per_pixel != 32) {
            ADD_FAILURE() << "cannot read the window's pixels";
            return bitmap;
        }
        for (int y = 0; y < kHeight; ++y) {
            // Rows are found by the image's own stride, which may be wider than the pixels in it.
            const auto* row = reinterpret_cast<const unsigned char*>(image->data + y * image->bytes_per_line);
            // The bytes are taken as blue, green, red: pixel 2 has its red at byte 10 and its blue
            // at byte 8. Alpha is set to 255, so the captured frame must be opaque to match.
            for (int x = 0; x < kWidth; ++x) bitmap.at(x, y) = {row[x * 4 + 2], row[x * 4 + 1], row[x * 4], 255};
        }
        image->f.destroy_image(image);
        return bitmap;
    }

    Object* root = nullptr;

private:
    SDL_Window* _window = nullptr;
};

// The changes build on each other: 'low' goes from x -300 to -262.7, then under the lid, then back
// in the same frame in which 'gem' moves, so two separate places change at once.
TEST_F(WindowPaintingTest, WhatTheWindowIsShownOfAChangeIsTheWholeFrame) {
    Display& display = service<Display>();
    const struct {
        const char* what;
        std::function<void(Object&)> change;
    } changes[] = {
        {"moved beneath the dim layer", [](Object& root) { root.find("low")->anchoredPosition.x += 37.3f; }},
        {"moved on the cover", [](Object& root) { root.find("lid/gem")->anchoredPosition += Vec2(-12.6f, 8); }},
        {"a text of the same length", [](Object& root) { root.find("lid/count")->get<Text>()->setText("Room: 2/12"); }},
        {"moved under the cover", [](Object& root) { root.find("low")->anchoredPosition = Vec2(0, -200); }},
        {"both at once",
         [](Object& root) {
             root.find("low")->anchoredPosition = Vec2(-300, 500);
             root.find("lid/gem")->anchoredPosition.x -= 100;
         }},
    };
    // Gives the window a first frame for the changes to be painted over.
    display.drawFrame();
    for (const auto& [what, change] : changes) {
        change(*root);
        step();
        const long inPart = display.framesShownInPart();
        display.drawFrame();
        // Shown by copying only what changed into the window.
        EXPECT_EQ(display.framesShownInPart(), inPart + 1) << what;
        expectShownIsWhole(what);
        // Shown again, and the next change is painted over it.
        display.drawFrame();
    }
}

TEST_F(WindowPaintingTest, AChangeThatAScreenshotPaintedFirstIsStillShown) {
    Display& display = service<Display>();
    display.drawFrame();
    root->find("lid/gem")->anchoredPosition.x -= 150;
    step();
    // Painted for the screenshot, but not shown; the next frame changes nothing since.
    display.capture();
    // With nothing changed in this step, the frame can only be right if the display still knows
    // that the window lacks what the capture painted.
    step();
    display.drawFrame();
    expectShownIsWhole("after a screenshot");
}

TEST_F(WindowPaintingTest, WhatTheWindowIsShownOverTheKeptGroundIsTheWholeFrame) {
    // Hides the fixture's own scene, leaving only the field's objects to be drawn.
    root->setActive(false);
    Object& field = loadScene(R"(
        <object name='land' anchor='fill'><Image color='#304050'/></object>
        <object name='hills' anchor='fill'><Image sprite='Fixture/ring' color='#a0c0a0'/></object>
        <object name='sign' pos='-300 800' size='200 100'><Image color='#a0a0a0'/></object>
        <object name='figure' size='700 900'><Image sprite='Fixture/ring' color='#f0e0c0c0'/></object>)");
    Display& display = service<Display>();
    const struct {
        const char* what;
        std::function<void(Object&)> change;
    } changes[] = {
        {"moved over the ground", [](Object& field) { field.find("figure")->anchoredPosition.y += 200; }},
        // The ground is painted again in the window first.
        {"the ground's last drawing moved", [](Object& field) { field.find("sign")->anchoredPosition.x += 37.3f; }},
    };
    for (const auto& [what, change] : changes) {
        // Only 'figure' moves, between x 0 and -31, while the rest holds still long enough to be
        // kept as ground. The even count brings it back to where it began.
        for (int frame = 0; frame < 40; ++frame) {
            field.find("figure")->anchoredPosition.x += frame % 2 ? 31 : -31;
            step();
            display.drawFrame();
        }
        // Without a kept ground the comparison would say nothing about painting over one, so the
        // test stops here.
        ASSERT_TRUE(display.painter()->holdsGround()) << what;
        change(field);
        step();
        const long inPart = display.framesShownInPart();
        display.drawFrame();
        EXPECT_EQ(display.framesShownInPart(), inPart + 1) << what;
        expectShownIsWhole(what);
        display.drawFrame();
    }
}

}  // namespace
}  // namespace tw
