#include "core/time/timer.h"

#include "platform/clock.h"
#include "platform/log.h"

namespace tw {
namespace {

/// The game's timers, in the order of construction.
struct Timers {
    std::vector<Ref<Timer>> list;
};

}  // namespace

Timer::Timer() {
    service<Timers>().list.emplace_back(this);
}

void Timer::Update() {
    std::vector<Ref<Timer>>& timers = service<Timers>().list;
    std::erase_if(timers, [](const Ref<Timer>& timer) { return !timer; });
    // A copy: a timer that a callback makes waits for the next update.
    for (const Ref<Timer>& timer : std::vector(timers)) {
        if (timer && timer->_status == TimerStatus::Run) fireDueEvents(timer);
    }
}

// Each callback is taken out of its list before it runs, and the timer is tested after, because it may end them both.
void Timer::fireDueEvents(const Ref<Timer>& timer) {
    for (std::size_t i = 0; timer && i < timer->_afterList.size();) {
        std::vector<TimerEvent>& events = timer->_afterList;
        if (!timer->isDue(events[i])) {
            ++i;
            continue;
        }
        const std::function<void()> callback = std::move(events[i].CallBack);
        events.erase(events.begin() + i);
        logInfo("timer event due: {}", callback.target_type().name());
        callback();
    }
    for (std::size_t i = 0; timer && i < timer->_everyList.size(); ++i) {
        if (!timer->isDue(timer->_everyList[i])) continue;
        const std::function<void()> callback = timer->_everyList[i].CallBack;
        callback();
        if (timer && i < timer->_everyList.size()) timer->_everyList[i].StartTime = timer->Time();
    }
}

void Timer::Start() {
    if (_status == TimerStatus::Stop) _stopTime += localNow() - _stopTimePoint;
    if (_status == TimerStatus::Pending) _startTimePoint = localNow();
    _status = TimerStatus::Run;
}

void Timer::Stop() {
    if (_status != TimerStatus::Run) return;
    _stopTimePoint = localNow();
    _status = TimerStatus::Stop;
}

void Timer::Dispose() {
    Stop();
    _afterList.clear();
    _everyList.clear();
    std::erase(service<Timers>().list, this);
}

TimerEvent Timer::After(TimeSpan interval, std::function<void()> callback) {
    _afterList.push_back({TimerEventType::After, Time(), interval, std::move(callback)});
    return _afterList.back();
}

TimerEvent Timer::Every(TimeSpan interval, std::function<void()> callback) {
    _everyList.push_back({TimerEventType::Every, Time(), interval, std::move(callback)});
    return _everyList.back();
}

TimeSpan Timer::Time() const {
    return _status == TimerStatus::Pending ? TimeSpan{} : localNow() - _startTimePoint - _stopTime;
}

}  // namespace tw
