#pragma once

#include <functional>
#include <vector>

#include "engine/scene/ref.h"
#include "platform/date_time.h"

namespace tw {

enum class TimerStatus { Stop, Run, Pending };
enum class TimerEventType { After, Every };

struct TimerEvent {
    TimerEventType Type;
    /// The timer's time when the event was registered or last fired.
    TimeSpan StartTime;
    /// The interval.
    TimeSpan Time;
    std::function<void()> CallBack;
};

/// A stopwatch that can be paused and that runs callbacks after, or at, an interval. It counts by the device's clock,
/// whatever the game's time scale. Events fire only in `Update`, which whoever uses a timer calls in every frame.
///
/// A callback may dispose of or destroy any timer, its own included.
class Timer : public Tracked {
public:
    Timer();

    /// Fires the due events of every running timer.
    static void Update();

    void Start();
    /// Does nothing to a timer that is not running.
    void Stop();
    /// Drops the events for good. Destroying a timer does the same.
    void Dispose();

    TimerEvent After(TimeSpan interval, std::function<void()> callback);
    TimerEvent Every(TimeSpan interval, std::function<void()> callback);

    TimerStatus Status() const { return _status; }
    /// The time since the first start. A pause is taken off only when it ends, so this grows while the timer is
    /// stopped.
    TimeSpan Time() const;

private:
    static void fireDueEvents(const Ref<Timer>& timer);
    bool isDue(const TimerEvent& event) const { return Time() - event.StartTime >= event.Time; }

    std::vector<TimerEvent> _afterList;
    std::vector<TimerEvent> _everyList;
    TimerStatus _status = TimerStatus::Pending;
    DateTime _startTimePoint;
    DateTime _stopTimePoint;
    TimeSpan _stopTime;
};

}  // namespace tw
