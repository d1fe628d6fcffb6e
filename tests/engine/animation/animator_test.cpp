/*
 * Steps one page with three animation states through engine time, and reads the results off the
 * animated objects and the animator. The state idle loops and raises a cue, turn runs once and
 * hands over to rest, and rest holds its last pose. The tests depend on how much time has been
 * stepped so far, so adding or moving a step shifts the later numbers.
 */
#include "engine/animation/animator.h"

#include "support/engine_test.h"

namespace tw {
namespace {

using AnimatorTest = EngineTest;

constexpr char kPage[] = R"xml(
<object name="Page">
  <Animator initial="idle">
    <state name="idle" loop="true">
      <track target="Dot" property="x" keys="0=0, 1=100"/>
      <cue time="0.5" call="Lamp:setActive(true)"/>
      <transition to="turn" trigger="Tap" when="ready"/>
    </state>
    <state name="turn">
      <track target="Dot" property="x" keys="0=500, 1=900 InQuad"/>
      <transition to="rest"/>
    </state>
    <state name="rest"><track property="rotation" keys="0=0, 1=90"/></state>
  </Animator>
  <object name="Dot"/>
  <object name="Lamp" active="false"/>
</object>)xml";

TEST_F(AnimatorTest, LoopsAtItsSpeedAndRaisesCuesInEveryPass) {
    const Ref<Object> page = loadScene(kPage).find("Page");
    const Ref<Animator> animator = page->get<Animator>();
    animator->speed = 2;
    stepSeconds(0.6f);
    EXPECT_TRUE(page->find("Lamp")->activeSelf());
    // At speed 2, 0.6 s advances the state by 1.2 s. That is 0.2 into the second pass, so x is 20.
    EXPECT_NEAR(page->find("Dot")->anchoredPosition.x, 20, 0.1f);

    page->find("Lamp")->setActive(false);
    // Playing the state that already runs does not restart it: its time goes on from 1.2 to 1.4.
    // The second pass has not reached its cue at 0.5 yet, so the lamp stays off until the next 0.1
    // s.
    animator->play("idle");
    stepSeconds(0.1f);
    EXPECT_NEAR(animator->normalizedTime(), 1.4f, 0.01f);
    EXPECT_FALSE(page->find("Lamp")->activeSelf());
    stepSeconds(0.1f);
    EXPECT_TRUE(page->find("Lamp")->activeSelf());
    // The length allows for speed: 1 s of keys at speed 2 lasts 0.5 s.
    EXPECT_EQ(animator->stateLength(), 0.5f);
}

TEST_F(AnimatorTest, TransitionsWaitForTheirConditionsOrTheEnd) {
    const Ref<Object> page = loadScene(kPage).find("Page");
    const Ref<Animator> animator = page->get<Animator>();
    // A trigger whose other condition fails is kept, not dropped: it still fires once ready
    // becomes true.
    animator->setTrigger("Tap");
    step();
    EXPECT_TRUE(animator->isInState("idle"));
    animator->setBool("ready", true);
    step();
    stepSeconds(0.5f);
    // InQuad squares the progress: 500 + 400 * 0.5 * 0.5 = 600.
    EXPECT_NEAR(page->find("Dot")->anchoredPosition.x, 600, 0.1f);
    // Long enough for turn to end, which is all its unconditional transition waits for, and for
    // rest to play to its last key.
    stepSeconds(2);
    EXPECT_TRUE(animator->isInState("rest"));
    EXPECT_EQ(page->rotation, 90);

    animator->crossFade("idle", 1);
    stepSeconds(0.5f);
    EXPECT_TRUE(animator->isInState("idle")) << "the trigger was used up";
    // Halfway through the fade, idle alone would put x at 50. The state rest has no x track, so
    // the other side of the blend is the 900 that turn left behind.
    EXPECT_NEAR(page->find("Dot")->anchoredPosition.x, (900 + 50) / 2.0f, 0.1f);

    animator->play("rest");
    // Switching the object off and on starts the animator again from its initial state.
    page->setActive(false);
    page->setActive(true);
    EXPECT_TRUE(animator->isInState("idle"));
}

TEST_F(AnimatorTest, FaultsInStatesAreLoadErrors) {
    for (const std::string content : {"<transition to='nowhere'/>", "<track property='alpha' keys='0=1'/>",
                                      "<track property='x'/>", "<track property='x' keys='1=0, 0=1'/>"}) {
        EXPECT_ANY_THROW(loadScene("<object><Animator><state name='a'>" + content + "</state></Animator></object>"))
            << content;
    }
}

}  // namespace
}  // namespace tw
