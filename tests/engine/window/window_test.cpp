#include "engine/window/window.h"

#include <pthread.h>

#include <atomic>
#include <cstdlib>

#include "support/engine_test.h"

#include <SDL.h>

namespace tw {
namespace {

std::atomic<bool> calledBack{false};
std::atomic<int> forksBefore{0};
std::atomic<int> forksAfter{0};

void countFork() {
    ++(calledBack ? forksAfter : forksBefore);
}

/// A real window on an X display. It needs a display, and a process in which SDL has not started yet, since SDL joins
/// D-Bus only the first time; the WindowInARealDisplay test gives it both. Elsewhere it is skipped.
class WindowTest : public EngineTest {};

TEST_F(WindowTest, ForksNothingOnceItHasCalledBack) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
    if (SDL_WasInit(SDL_INIT_EVERYTHING)) GTEST_SKIP() << "SDL has started in this process already";
    // Without a session bus to join, as in CI, SDL forks to start one.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    static const int counting = pthread_atfork(countFork, nullptr, nullptr);
    ASSERT_EQ(counting, 0);
    {
        Window window("window test", "Sprites/app-icon.png", [] { calledBack = true; });
        ASSERT_TRUE(calledBack);
        // The first frames make the renderer's context and its threads.
        for (int frame = 0; frame < 3; ++frame) window.runFrame(kFrameSeconds);
    }
    EXPECT_EQ(forksAfter, 0) << forksBefore << " before";
}

}  // namespace
}  // namespace tw
