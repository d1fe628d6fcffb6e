#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "drive/driver.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui/story/story_pages.h"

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

Ref<NewOpTap> page(int index) {
    const Ref<Object> object = named("Page" + std::to_string(index));
    return object ? object->get<NewOpTap>() : Ref<NewOpTap>();
}

bool isCurrent(int index) {
    const Ref<NewOpTap> tap = page(index);
    return tap && tap->isCurrent;
}

// The first page turns on its first tap. Each later page shows its picture with the hint to tap and no words however
// long the player looks; a first tap brings its caption without turning it, a second turns it. On the last page that
// second tap opens the dialog, and the page turns only once the dialog has closed.
TEST(FirstRunStory, TheFirstPageTurnsOnATapAndEachLaterOneOnTwoCaptionFirst) {
    Driver driver;
    driver.run(kToTheStory);
    // Held from the start: a page that has turned for good is no longer found by name.
    const Ref<NewOpTap> last = page(NewOpTap::kLastPage);
    ASSERT_TRUE(last);
    ASSERT_TRUE(isCurrent(0));
    driver.run("tap TapCatcher\nwait 2");
    EXPECT_FALSE(isCurrent(0)) << "the first page turned on one tap";
    for (int index = 1; index <= NewOpTap::kLastPage; ++index) {
        SCOPED_TRACE(index);
        const Ref<Object> caption = named("Text" + std::to_string(index));
        ASSERT_TRUE(isCurrent(index));
        driver.run("wait 3");
        EXPECT_TRUE(isCurrent(index));
        EXPECT_LT(alphaOf(caption), 0.05f) << "the caption waits for a tap";
        EXPECT_TRUE(named("TapHint")->activeInHierarchy()) << "the picture asks for a tap";
        driver.run("tap TapCatcher\nwait 1.2");
        EXPECT_GE(alphaOf(caption), 0.95f) << "the first tap brings the caption";
        EXPECT_TRUE(isCurrent(index)) << "and does not turn the page";
        EXPECT_TRUE(page(index)->pappeIsOver);
        driver.run("tap TapCatcher\nwait 2");
        if (index < NewOpTap::kLastPage) {
            EXPECT_FALSE(isCurrent(index)) << "the second tap turns the page";
        } else {
            EXPECT_TRUE(named("DialogBox")->activeInHierarchy()) << "the last page's second tap opens the dialog";
            EXPECT_TRUE(last->object().activeInHierarchy()) << "before the page turns";
        }
    }
    driver.run(R"(tap TapCatcher
wait 1
tap TapCatcher
wait 1
tap TapCatcher
until hidden DialogBox
wait 2.5
)");
    EXPECT_FALSE(last->object().activeInHierarchy()) << "the last page turned after the dialog";
    const Ref<Object> stone = named("SwordStone");
    ASSERT_TRUE(stone);
    EXPECT_TRUE(stone->get<activeSword>()->isCurrent);
}

// Between the story and the first words at home the lord's eyes open: the screen may be dark for a moment, but the
// town shows well within the eye-blink's two seconds. Before the fix the whole wait was a plain black screen.
TEST(FirstRunStory, TheTownShowsThroughTheWakingEyesWithinASecond) {
    Driver driver;
    driver.run(kToTheStory);
    driver.run(R"(tap TapCatcher
wait 2
tap TapCatcher
wait 1.2
tap TapCatcher
wait 2
tap TapCatcher
wait 1.2
tap TapCatcher
wait 2
tap TapCatcher
wait 1.2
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
