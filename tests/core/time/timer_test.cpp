/*
 * Drives the timers with a clock that is set by hand and checks what fires, in which order and
 * after how much time. Callbacks add one character each to a string, so order and count can be
 * compared at once.
 */
#include "core/time/timer.h"

#include "platform/clock.h"
#include "support/engine_test.h"

namespace tw {

class Timers : public EngineTest {
protected:
    Timers() { service<Clock>().set(DateTime(2030, 1, 1)); }

    std::function<void()> note(char mark) {
        return [this, mark] { _fired += mark; };
    }
    /// What fired in this time, at four updates a second.
    std::string firedIn(double seconds) {
        // 0.25 is exact in binary, so the loop makes exactly four updates a second without drift.
        for (; seconds > 0; seconds -= 0.25) {
            service<Clock>().advanceSeconds(0.25);
            Timer::Update();
        }
        return std::exchange(_fired, "");
    }

    const TimeSpan second = TimeSpan::fromSeconds(1);

private:
    std::string _fired;
};

TEST_F(Timers, FireOnceOrRepeatedlyFromTheirStart) {
    Timer timer;
    timer.Every(second, note('.'));
    timer.After(second + second, note('a'));
    timer.After(second + second, note('b'));
    EXPECT_EQ(firedIn(5), "");
    timer.Start();
    // Counting begins at Start. In the second second the two single events precede the repeating
    // one, which gives ".", "ab." and two more dots.
    EXPECT_EQ(firedIn(4.5), ".ab...");
}

TEST_F(Timers, APauseDelaysEventsByItsLength) {
    Timer timer;
    timer.Start();
    timer.After(second, note('a'));
    firedIn(0.5);
    timer.Stop();
    EXPECT_EQ(firedIn(10), "");
    // The timer's time includes the pause, although its events are moved back by it.
    EXPECT_EQ(timer.Time().totalSeconds(), 10.5);
    timer.Start();
    EXPECT_EQ(firedIn(0.25), "");
    EXPECT_EQ(firedIn(0.25), "a");
}

TEST_F(Timers, ACallbackMayEndItsOwnTimer) {
    Timer disposed;
    auto destroyed = std::make_unique<Timer>();
    Timer bystander;
    // Both events fall due in the same update, so disposing in the first must still stop the
    // second.
    disposed.After(second, [&] { disposed.Dispose(); });
    disposed.After(second, note('x'));
    // Deletes the timer while its own callback runs; the update must not touch it afterwards and
    // must still reach the bystander.
    destroyed->Every(second, [&] { destroyed.reset(); });
    destroyed->Every(second, note('y'));
    bystander.Every(second, note('.'));
    for (Timer* timer : {&disposed, destroyed.get(), &bystander}) timer->Start();
    EXPECT_EQ(firedIn(2), "..");
}

}  // namespace tw
