#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "drive/driver.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tw {
namespace {

// A new kingdom named at the title, up to its story's first page.
constexpr const char* kToTheStory = R"(until scene Open
until visible buttonStart
until hidden buttonStartLoading
tap privacyToggle
tap buttonStart
until visible kingdomNamePanel
tap inputField
type Elmsworth
tap ConfirmName
until hidden kingdomNamePanel
until visible buttonStart
until hidden buttonStartLoading
tap buttonStart
until scene new
wait 2
until visible TapHint
)";

Ref<Object> named(const std::string& name) {
    return scenes().findByName(name);
}

float alphaOf(const Ref<Object>& object) {
    if (const Ref<Graphic> graphic = object ? object->get<Graphic>() : Ref<Graphic>()) return graphic->color.a;
    return 0;
}

// The hint to tap on never shows over a page whose caption has not come in: before the fix pages two to four asked
// for a tap with no words on them, and that tap only brought the words.
TEST(FirstRunStory, EveryPageShowsItsCaptionBeforeItAsksForATap) {
    Driver driver;
    driver.run(kToTheStory);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        driver.run("tap TapCatcher");
        const std::string caption = "Text" + std::to_string(page);
        bool asked = false;
        for (int frame = 0; frame < 600 && !asked; ++frame) {
            driver.step();
            const Ref<Object> hint = named("TapHint");
            asked = hint && hint->activeInHierarchy();
            if (asked) {
                EXPECT_GE(alphaOf(named(caption)), 0.95f) << "the hint came before the caption";
            }
        }
        ASSERT_TRUE(asked) << "the page asks for its tap in the end";
    }
}

// Between the story and the first words at home the lord's eyes open: the screen may be dark for a moment, but the
// town shows well within the eye-blink's two seconds. Before the fix the whole wait was a plain black screen.
TEST(FirstRunStory, TheTownShowsThroughTheWakingEyesWithinASecond) {
    Driver driver;
    driver.run(kToTheStory);
    driver.run(R"(tap TapCatcher
until visible TapHint
tap TapCatcher
until visible TapHint
tap TapCatcher
until visible TapHint
tap TapCatcher
until visible DialogBox
wait 1
tap TapCatcher
wait 1
tap TapCatcher
wait 1
tap TapCatcher
until hidden DialogBox
wait 2.5
tap TapCatcher
until visible DialogBox
wait 1
tap TapCatcher
wait 1
tap TapCatcher
wait 1
tap TapCatcher
until visible LongText
tap TapCatcher
until visible ClosingTip
tap TapCatcher
wait 1.5
tap TapCatcher
wait 1.5
tap TapCatcher
until scene HomeScene
until visible eyeBlink
)");
    const Ref<Object> eyes = named("eyeBlink");
    ASSERT_TRUE(eyes);
    const auto covered = [&eyes] {
        if (alphaOf(eyes->find("Black")) >= 0.5f) return true;
        const Ref<Object> top = eyes->find("TopLid");
        const Ref<Object> bottom = eyes->find("BottomLid");
        // Without lids, a faded cover shows all.
        if (!top || !bottom) return false;
        return top->canvasBounds().min.y <= bottom->canvasBounds().max.y;
    };
    int longest = 0;
    int run = 0;
    for (int frame = 0; frame < 300 && eyes->activeInHierarchy(); ++frame) {
        run = covered() ? run + 1 : 0;
        longest = std::max(longest, run);
        driver.step();
    }
    EXPECT_FALSE(eyes->activeInHierarchy()) << "the eyes have opened";
    EXPECT_LT(longest * Driver::kFrameSeconds, 1.0f);
}

}  // namespace
}  // namespace tw
