/*
 * Tests coroutines run by a component: which clock their waits follow, the order in which they
 * resume, how nesting passes on an end or a failure, and what hiding or destroying the object
 * stops. They leave marks in a trace, so its text gives both what ran and in which order.
 */
#include <gmock/gmock.h>

#include "support/engine_test.h"

namespace tw {
namespace {

class Runner : public Component {
public:
    std::string trace;

    Sequence IEMark(Wait wait, std::string mark) {
        trace += "(";
        co_await wait;
        trace += mark;
    }
    Sequence IENested(bool fails) {
        // Named first, since a temporary sequence cannot be awaited.
        auto inner = fails ? IEFail() : IEMark(waitSeconds(1), "inner");
        co_await inner;
        trace += " outer";
    }
    Sequence IEFail() {
        co_await nextFrame();
        throw std::runtime_error("broken");
    }
    Sequence IECountFixedSteps(int* steps) {
        while (true) {
            co_await nextFixedStep();
            ++*steps;
        }
    }
    Sequence IEHideSelf() {
        object().setActive(false);
        trace += "goes on";
        co_await nextFrame();
        trace += " too far";
    }
};

// Awaiting a temporary sequence is what g++ 12 miscompiles, so it must not compile.
template <class Awaited>
concept Awaitable = requires(Sequence::promise_type promise, Awaited awaited) {
    promise.await_transform(std::forward<Awaited>(awaited));
};
static_assert(Awaitable<Sequence&> && !Awaitable<Sequence&&> && !Awaitable<Sequence>);

class SequenceTest : public EngineTest {
protected:
    Ref<Runner> runner = Object::create("runner")->add<Runner>();
};

TEST_F(SequenceTest, WaitsFollowTheirOwnClockAndResumeInStartOrder) {
    frameTime().scale = 2;
    runner->run(runner->IEMark(waitRealSeconds(1), "r"));
    runner->run(runner->IEMark(waitSeconds(1), "a"));
    runner->run(runner->IEMark(waitSeconds(0.99f), "b"));
    runner->run(runner->IEMark(waitRealSeconds(0), "0"));
    // Each sequence runs at once up to its wait, and a wait of zero does not pause.
    EXPECT_EQ(runner->trace, "((((0");
    // At double speed, 29 frames of 1/60 s make 0.967 s of game time, short of both waits. The
    // next frame completes both, and a comes first as it started first.
    step(29);
    EXPECT_EQ(runner->trace, "((((0");
    step();
    EXPECT_EQ(runner->trace, "((((0ab");
    frameTime().scale = 0;
    step(30);
    EXPECT_EQ(runner->trace, "((((0abr");
}

TEST_F(SequenceTest, AFixedStepWaitHearsEveryStepOfGameTime) {
    int steps = 0;
    runner->run(runner->IECountFixedSteps(&steps));
    stepSeconds(1);
    EXPECT_EQ(steps, 50);
    frameTime().scale = 2;
    stepSeconds(1);
    // Fifty steps to a second of game time: 50, then 100 more at double speed.
    EXPECT_EQ(steps, 150);
}

TEST_F(SequenceTest, ANestedSequenceHandsBackItsEndOrItsFailure) {
    const SequenceHandle handle = runner->run(runner->IENested(false));
    runner->run(runner->IENested(true));
    EXPECT_TRUE(handle.running());
    stepSeconds(1);
    EXPECT_FALSE(handle.running());
    // The failing one leaves no mark, as its error skips the outer rest.
    EXPECT_EQ(runner->trace, "(inner outer");
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("broken")));
}

TEST_F(SequenceTest, HidingStopsSequencesForGoodButNotDelayedCalls) {
    runner->run(runner->IENested(false));
    runner->after(0.5f, [this] { runner->trace += ", delayed"; });
    // The running sequence still gets to its next wait; showing the object again revives nothing.
    runner->run(runner->IEHideSelf());
    runner->object().setActive(true);
    stepSeconds(2);
    EXPECT_EQ(runner->trace, "(goes on, delayed");

    runner->after(0.5f, [] { FAIL() << "ran after its object was destroyed"; });
    runner->object().destroy();
    stepSeconds(1);
}

}  // namespace
}  // namespace tw
