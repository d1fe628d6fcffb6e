#include "engine/window/window.h"

#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "support/engine_test.h"

#include <SDL.h>

namespace tw {
namespace {

std::atomic<bool> connectedYet{false};
std::atomic<int> forksBefore{0};
std::atomic<int> forksAfter{0};

void countFork() {
    ++(connectedYet ? forksAfter : forksBefore);
}

/// A real window on an X display. It needs a display, and a process in which SDL has not connected yet, since SDL
/// starts D-Bus only the first time; the WindowInARealDisplay test gives it both. Elsewhere it is skipped.
class WindowTest : public EngineTest {};

TEST_F(WindowTest, CallsBackOnceConnectedAndForksNothingFromThenOn) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "SDL has connected in this process already";
    // Without a session bus to join, as in CI, SDL's D-Bus forks to start one.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    static const int counting = pthread_atfork(countFork, nullptr, nullptr);
    ASSERT_EQ(counting, 0);
    bool calledConnected = false;
    {
        Window window("window test", "Sprites/app-icon.png", [&] {
            calledConnected = SDL_WasInit(SDL_INIT_VIDEO) != 0 && std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
            connectedYet = true;
        });
        ASSERT_TRUE(connectedYet);
        // The first frames make the renderer, its context and its threads.
        for (int frame = 0; frame < 3; ++frame) window.runFrame(kFrameSeconds);
    }
    EXPECT_TRUE(calledConnected);
    EXPECT_EQ(forksAfter, 0) << forksBefore << " forks before";
}

}  // namespace
}  // namespace tw
