/*
 * Checks that holding the time of an object stops the waits and tweens on it and below it, on the
 * game clock and the real one, while its neighbours go on. Everything runs for half a second, is
 * held for two, and must then need only the other half.
 */
#include "engine/tween/tween.h"
#include "support/engine_test.h"

namespace tw {
namespace {

using tween::Space;

class Marker : public Component {
public:
    std::string trace;

    // mark is a copy because it is read after the wait, when the caller's argument may be gone.
    Sequence IEMark(Wait wait, std::string mark) {
        co_await wait;
        trace += mark;
    }
};

class TimeHoldTest : public EngineTest {
protected:
    TimeHoldTest() {
        loadScene("");
        field = Object::create("Field");
        unit = Object::create("Unit", field);
        panel = Object::create("Panel");
    }

    Ref<Object> field;
    Ref<Object> unit;
    Ref<Object> panel;
};

TEST_F(TimeHoldTest, WhatIsBelowAHeldObjectWaitsAndGoesOnFromWhereItStood) {
    const Ref<Marker> below = unit->add<Marker>();
    const Ref<Marker> beside = panel->add<Marker>();
    below->run(below->IEMark(waitSeconds(1), "game"));
    below->run(below->IEMark(waitRealSeconds(1), " real"));
    below->run(below->IEMark(endOfFrame(), "end "));
    beside->run(beside->IEMark(waitSeconds(1), "panel"));
    tween::moveX(unit, Space::Anchored, 100, 1).ease(Ease::Linear);
    // On the real clock, to show that the hold stops that one too.
    tween::moveX(field, Space::Anchored, 100, 1).ease(Ease::Linear).realTime();
    tween::moveX(panel, Space::Anchored, 100, 1).ease(Ease::Linear);
    stepSeconds(0.5f);
    EXPECT_EQ(below->trace, "end ");

    field->holdTime(true);
    EXPECT_TRUE(unit->timeHeld());
    EXPECT_FALSE(panel->timeHeld());
    below->run(below->IEMark(endOfFrame(), "held "));
    stepSeconds(2);
    // The panel beside goes on; the field and all below it stand at half way, on either clock.
    EXPECT_EQ(beside->trace, "panel");
    EXPECT_EQ(panel->anchoredPosition.x, 100);
    EXPECT_EQ(below->trace, "end ");
    EXPECT_NEAR(unit->anchoredPosition.x, 50, 0.1f);
    EXPECT_NEAR(field->anchoredPosition.x, 50, 0.1f);

    field->holdTime(false);
    // The end-of-frame wait begun during the hold comes through in the first free frame.
    step();
    EXPECT_EQ(below->trace, "end held ");
    stepSeconds(0.4f);
    EXPECT_EQ(below->trace, "end held ");
    EXPECT_NEAR(unit->anchoredPosition.x, 90, 2);
    // Together with the half second before the hold, this passes the full second.
    stepSeconds(0.2f);
    EXPECT_EQ(below->trace, "end held game real");
    EXPECT_EQ(unit->anchoredPosition.x, 100);
}

}  // namespace
}  // namespace tw
