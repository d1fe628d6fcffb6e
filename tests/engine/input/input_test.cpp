#include "engine/input/input.h"

#include "support/engine_test.h"

namespace tw {
namespace {

using InputTest = EngineTest;

// A quick key stroke can reach the game within one frame, yet what closes a popup on the way down and what goes back on
// the way up must not both act on it.
TEST_F(InputTest, AKeyLetGoInTheFrameItWentDownGoesUpInTheNext) {
    input().sendKeyDown(Key::Escape);
    input().sendKeyUp(Key::Escape);
    input().sendKeyDown(Key::Escape);
    step();
    EXPECT_TRUE(input().keyDown(Key::Escape));
    EXPECT_FALSE(input().keyUp(Key::Escape));
    EXPECT_TRUE(input().keyHeld(Key::Escape));
    step();
    EXPECT_TRUE(input().keyUp(Key::Escape));
    EXPECT_TRUE(input().keyDown(Key::Escape));
    step();
    EXPECT_FALSE(input().keyDown(Key::Escape) || input().keyUp(Key::Escape));
    EXPECT_TRUE(input().keyHeld(Key::Escape));

    input().sendKeyDown(Key::Tab);
    step();
    input().sendKeyUp(Key::Tab);
    input().sendKeyDown(Key::Space);
    step();
    EXPECT_TRUE(input().keyUp(Key::Tab) && input().keyDown(Key::Space));
}

}  // namespace
}  // namespace tw
