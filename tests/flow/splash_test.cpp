/*
 * Steps a scene of two linked panels through time and taps to check when the first gives way to
 * the second.
 */
#include "core/flow/splash.h"

#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"

namespace tw {
namespace {

class SplashTest : public EngineTest {
protected:
    SplashTest() {
        root = &loadScene(R"(
            <object name="First" anchor="fill"><SplashStartAnimation nextSplash="Second"/></object>
            <object name="Second" anchor="fill"/>)");
    }
    bool firstShown() const { return root->find("First")->activeSelf(); }
    bool secondShown() const { return root->find("Second")->activeSelf(); }
    static void tapScreen() {
        input().sendPress({0, 0});
        input().sendRelease({0, 0});
    }
    Object* root = nullptr;
};

TEST_F(SplashTest, APanelShowsForFourSecondsThenHandsToTheNext) {
    step();
    EXPECT_FALSE(secondShown());
    // 3.9 and then 4.1 seconds bracket the four-second limit.
    stepSeconds(3.9f);
    EXPECT_TRUE(firstShown());
    stepSeconds(0.2f);
    EXPECT_FALSE(firstShown());
    EXPECT_TRUE(secondShown());
}

TEST_F(SplashTest, ATapFadesOutAtOnceAndAnotherRestartsTheFade) {
    step();
    stepSeconds(0.2f);
    tapScreen();
    stepSeconds(0.3f);
    tapScreen();
    // This is 0.7 seconds after the first tap but 0.4 after the second. The panel is gone at 0.6,
    // so the fade is timed from the latest tap.
    stepSeconds(0.4f);
    EXPECT_TRUE(firstShown()) << "the second tap restarted the fade";
    stepSeconds(0.2f);
    EXPECT_FALSE(firstShown());
    EXPECT_TRUE(secondShown());
}

}  // namespace
}  // namespace tw
