/*
 * Runs tweens on one box and compares where it stands after a given time with positions worked out
 * by hand. A test starts its tweens, lets time pass with stepSeconds, then reads the box and the
 * letters that callbacks left in calls. The curves are checked first, without a scene.
 */
#include "engine/tween/tween.h"

#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"
#include "support/engine_test.h"

namespace tw {
namespace {

using tween::Space;

class TweenTest : public EngineTest {
protected:
    TweenTest() {
        loadScene("");
        box = Object::create("Box");
    }
    Tween slide(float to, float seconds) { return tween::moveX(box, Space::Anchored, to, seconds).ease(Ease::Linear); }
    float x() const { return box->anchoredPosition.x; }

    Ref<Object> box;
    std::string calls;
};

TEST(EaseTest, CurvesJoinTheirEndsWithoutJumps) {
    for (const Ease ease : enumValues<Ease>()) {
        // Step jumps by nature, so the bound of 0.03 cannot hold for it.
        if (ease == Ease::Step) continue;
        for (int i = 0; i < 1000; ++i) {
            ASSERT_NEAR(eased(ease, i / 1000.0f), eased(ease, (i + 1) / 1000.0f), 0.03f) << enumName(ease) << " " << i;
        }
    }
    EXPECT_GT(eased(Ease::OutBack, 0.6f), 1);
    EXPECT_FLOAT_EQ(eased(Ease::InQuart, 0.5f), 0.0625f);
}

TEST_F(TweenTest, StartsFromTheValueAfterItsDelayAndCompletesOnceEvenWhileInactive) {
    slide(200, 1).delay(0.5f).onStart([&] { calls += "s"; }).onComplete([&] { calls += "c"; });
    box->setActive(false);
    stepSeconds(0.25f);
    // Still within the delay: the tween must start from 100, not from the 0 it was made at. Half a
    // second into its run it stands at 100 + (200 - 100) / 2 = 150.
    box->anchoredPosition.x = 100;
    stepSeconds(0.75f);
    EXPECT_NEAR(x(), 150, 0.1f);
    stepSeconds(1);
    EXPECT_EQ(x(), 200);
    EXPECT_EQ(calls, "sc");
}

TEST_F(TweenTest, FollowsTheTimeScaleUnlessRealAndHoldsWhilePaused) {
    frameTime().scale = 0;
    slide(100, 1);
    const Tween turn = tween::rotate(box, 720, 1).ease(Ease::Linear).realTime();
    stepSeconds(0.5f);
    turn.pause();
    stepSeconds(0.25f);
    EXPECT_EQ(x(), 0);
    EXPECT_NEAR(box->rotation, 360, 0.1f);
    turn.play();
    stepSeconds(0.6f);
    EXPECT_EQ(box->rotation, 720);
    EXPECT_FALSE(turn.active());
}

TEST_F(TweenTest, DropsOutSilentlyWhenKilledOrOrphaned) {
    const auto complete = [&] { calls += "c"; };
    const Ref<CanvasGroup> group = box->add<CanvasGroup>();
    tween::fade(group, 0, 1).onComplete(complete);
    slide(100, 1).onComplete(complete);
    tween::kill(group);
    EXPECT_TRUE(tween::isTweening(box));
    tween::fade(group, 0, 1).onComplete(complete);
    // Killing an object also ends tweens on its components, here the fade of the group.
    tween::kill(box);

    const Ref<Object> doomed = Object::create("Doomed");
    tween::scale(doomed, 2, 1).onComplete(complete);
    tween::scale(box, 2, 1).ownedBy(*doomed).onComplete(complete);
    doomed->destroy();
    step();
    tween::scale(doomed, 2, 1).onComplete(complete);
    slide(1, 1).onStart([&] { tween::kill(box); }).onComplete(complete);
    stepSeconds(2);
    EXPECT_EQ(calls, "");
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(x(), 0);
}

TEST_F(TweenTest, YoyoComesBackAndRestartBeginsAgain) {
    // Two legs of a second each: 1.25 is a quarter into the way back, so 75. complete() goes to
    // the end of the last leg, which is 0, not 100.
    const Tween swing = slide(100, 1).yoyo(2);
    stepSeconds(1.25f);
    EXPECT_NEAR(x(), 75, 0.1f);
    swing.restart();
    EXPECT_EQ(x(), 0);
    stepSeconds(1);
    EXPECT_NEAR(x(), 100, 0.1f);
    swing.complete();
    EXPECT_EQ(x(), 0);
}

TEST_F(TweenTest, TimelinePlaysInOrderAndMissesNothingBetweenPasses) {
    // One pass lasts 2 seconds: a slide with the scaling beside it, a gap until 1.5, then the
    // second slide. So 1.75 is halfway from 100 to 300, and 2.25 is a quarter into the second
    // pass, which starts from 0 again. The call inserted at -1 comes first in both passes.
    tween::timeline(box)
        .append(slide(100, 1))
        .join(tween::scale(box, 2, 0.5f).onComplete([&] { calls += "j"; }))
        .appendInterval(0.5f)
        .append(slide(300, 0.5f))
        .appendCall([&] { calls += "e"; })
        .insertCall(-1, [&] { calls += "b"; })
        .loops(2)
        .onComplete([&] { calls += "!"; });
    stepSeconds(1.75f);
    EXPECT_NEAR(x(), 200, 0.1f);
    stepSeconds(0.5f);
    EXPECT_NEAR(x(), 25, 0.1f);
    stepSeconds(2);
    EXPECT_EQ(x(), 300);
    EXPECT_EQ(calls, "bjebje!");
}

TEST_F(TweenTest, JumpsArcPathsKeepPaceAndShakesEndWhereTheyBegan) {
    tween::jump(box, Space::World, {2, 0}, 1, 1, 1);
    stepSeconds(0.5f);
    EXPECT_NEAR((box->worldPosition() - Vec2{1, 1}).length(), 0, 0.01f);
    tween::kill(box);

    box->anchoredPosition = {};
    // The path is 100 + 300 = 400 long, so half the time is 200 along it, at {100, 100}; equal
    // time for each leg would give {100, 0}.
    tween::path(box, Space::Local, {{100, 0}, {100, 300}}, 1).ease(Ease::Linear);
    stepSeconds(0.5f);
    EXPECT_NEAR((box->anchoredPosition - Vec2{100, 100}).length(), 0, 0.1f);
    stepSeconds(1);

    tween::shake(box, 0.3f);
    step(4);
    EXPECT_NE(box->anchoredPosition, Vec2(100, 300));
    // Begun while the first shake has the box off its place, yet it must end where the box stood
    // before both.
    tween::shake(box, 0.3f, {.fadeOut = false});
    stepSeconds(0.5f);
    EXPECT_EQ(box->anchoredPosition, Vec2(100, 300));
}

TEST_F(TweenTest, TypewriterKeepsTagsAndCharactersWhole) {
    const Ref<Text> text = box->add<Text>();
    // Four characters in one second, tags not counted: 0.6 gives 2.4, so two are shown.
    tween::typewrite(text, "a<color=green>骑士</color>b", 1);
    stepSeconds(0.6f);
    EXPECT_EQ(text->text(), "a<color=green>骑</color>");
    stepSeconds(0.5f);
    EXPECT_EQ(text->text(), "a<color=green>骑士</color>b");
}

}  // namespace
}  // namespace tw
