/*
 * Checks the cool-down that dims a button after use, from the text it shows to the moment the
 * button works again. Each test writes or omits a saved time stamp, calls initState as an opening
 * page would, and reads remainT and the button. Time comes from the test clock, so waits are
 * stepped or advanced rather than slept.
 */
#include "core/flow/countdown.h"

#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "platform/clock.h"
#include "platform/preferences.h"
#include "support/engine_test.h"

namespace tw {
namespace {

TEST(CountdownText, ShowsHoursMinutesAndSeconds) {
    // 3725 is 1 x 3600 + 2 x 60 + 5, hence 01:02:05.
    for (const auto& [seconds, text] : {std::pair{899, "00:14:59"}, {3725, "01:02:05"}, {40000, "11:06:40"}}) {
        EXPECT_EQ(countdownText(seconds), text);
    }
}

class CountdownTest : public EngineTest {
protected:
    CountdownTest() {
        service<Clock>().set(DateTime(2026, 5, 1, 12, 0, 0));
        loadScene(R"(
            <image name="Upload" size="200 80"><Button/><EHCountDown TAG="upload" cdBtn="Upload"/></image>
            <image name="Bare" size="200 80"><Button/><EHCountDown TAG="bare" cdBtn="Bare"/></image>
            <text name="Label" size="200 50"/>)");
        counted = scenes().findByName("Upload")->get<EHCountDown>();
        counted->cdTimeText = scenes().findByName("Label")->get<Text>();
        bare = scenes().findByName("Bare")->get<EHCountDown>();
    }
    // The key must be the component's TAG, since the preference is named after it: "upload" gives
    // "uploadRefreshTime".
    static void stamp(const std::string& key, TimeSpan ago) {
        service<PlayerPrefs>().SetString(key + "RefreshTime", (localNow() - ago).stamp());
    }
    Ref<EHCountDown> counted;
    Ref<EHCountDown> bare;
};

TEST_F(CountdownTest, AStampFromBeforeDimsTheButtonAndCountsDown) {
    counted->initState();
    EXPECT_TRUE(counted->cdBtn->interactable) << "no stamp: long ago";
    EXPECT_EQ(counted->remainT, -1);

    stamp("upload", TimeSpan::fromSeconds(300));
    counted->initState();
    EXPECT_FALSE(counted->cdBtn->interactable);
    // The full cool-down is 1200 s here, so a use 300 s ago leaves 900.
    EXPECT_EQ(counted->remainT, 900);
    step();
    EXPECT_EQ(counted->cdTimeText->text(), "00:14:59");
    stepSeconds(901);
    EXPECT_TRUE(counted->cdBtn->interactable);
    EXPECT_EQ(counted->cdTimeText->text(), "");
}

TEST_F(CountdownTest, WithoutALabelOrADurationTheButtonIsLeftAlone) {
    stamp("bare", TimeSpan::fromSeconds(10));
    bare->initState();
    EXPECT_TRUE(bare->cdBtn->interactable);
    // This one has a label and a fresh stamp, so only the zero duration can keep its button
    // usable.
    counted->refreshDuration = 0;
    stamp("upload", TimeSpan::fromSeconds(10));
    counted->initState();
    EXPECT_TRUE(counted->cdBtn->interactable);
}

TEST_F(CountdownTest, SavingTheTimeStartsTheFullCoolDown) {
    counted->saveRefreshTime();
    counted->initState();
    EXPECT_EQ(counted->remainT, 1200);
}

/// A use stamped in the future is a clock that was set wrong: the button waits one cool-down at most, however often
/// its page opens meanwhile.
TEST_F(CountdownTest, AStampInTheFutureWaitsOneCoolDownAtMost) {
    for (const std::string& future : {std::string("99991231235959"), (localNow() + TimeSpan::fromHours(5)).stamp()}) {
        SCOPED_TRACE(future);
        service<PlayerPrefs>().SetString("uploadRefreshTime", future);
        counted->initState();
        EXPECT_FALSE(counted->cdBtn->interactable);
        EXPECT_EQ(counted->remainT, counted->refreshDuration);
        service<Clock>().advanceSeconds(counted->refreshDuration / 2);
        counted->initState();
        // The five-hour stamp would still lie ahead after 600 s. Were it judged afresh at each
        // opening, the wait would return to 1200 instead of falling to 600.
        EXPECT_EQ(counted->remainT, counted->refreshDuration / 2) << "opened again, the wait goes on";
        service<Clock>().advanceSeconds(counted->refreshDuration / 2);
        counted->initState();
        EXPECT_TRUE(counted->cdBtn->interactable);
    }
}

}  // namespace
}  // namespace tw
