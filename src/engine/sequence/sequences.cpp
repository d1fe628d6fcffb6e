#include "engine/sequence/sequences.h"

#include <cmath>
#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/engine.h"

namespace tw {

struct SequenceRun {
    Ref<Component> owner;
    Sequences::Lasts lasts;
    Sequence outermost;
    /// The innermost sequence, where the run goes on after its wait.
    Sequence::Frame waiting;
    Wait::Kind waitsFor = Wait::Kind::GameSeconds;
    double due = 0;
    long waitingSinceFrame = 0;
    /// While a fixed step that fell within this frame is being resumed: its time, from which the next one counts.
    std::optional<double> fixedStepNow;
    bool executing = false;
    bool ended = false;

    void end() {
        ended = true;
        // A frame cannot be freed under the code that runs in it; `resume` comes back here afterwards.
        if (!executing) outermost = {};
    }
};

namespace {

constexpr double kFixedStepSeconds = 0.02;
// Frame times add up with rounding; without this a wait of exactly n frames would sometimes take one more.
constexpr double kTimeTolerance = 1e-5;

/// Whether its owner's time is held: it waits on, whatever it waits for.
bool held(const SequenceRun& run) {
    return !run.ended && run.owner && run.owner->object().timeHeld();
}

bool isDue(const SequenceRun& run, const FrameTime& time) {
    if (run.ended || run.waitsFor == Wait::Kind::EndOfFrame || run.waitingSinceFrame == time.frame) return false;
    const double now = run.waitsFor == Wait::Kind::RealSeconds ? time.realNow : time.now;
    return now + kTimeTolerance >= run.due;
}

}  // namespace

void Sequence::WaitAwaiter::await_suspend(Frame waiting) const {
    const FrameTime& time = frameTime();
    SequenceRun& run = *waiting.promise().run;
    run.waiting = waiting;
    run.waitsFor = wait.kind;
    run.waitingSinceFrame = time.frame;
    if (wait.kind == Wait::Kind::FixedStep) {
        const double from = run.fixedStepNow.value_or(time.now);
        run.due = (std::floor((from + kTimeTolerance) / kFixedStepSeconds) + 1) * kFixedStepSeconds;
    } else {
        run.due = (wait.kind == Wait::Kind::RealSeconds ? time.realNow : time.now) + wait.seconds;
    }
}

std::coroutine_handle<> Sequence::NestedAwaiter::await_suspend(Frame outer) const {
    inner.promise().run = outer.promise().run;
    inner.promise().outer = outer;
    return inner;
}

void Sequence::NestedAwaiter::await_resume() const {
    if (inner && inner.promise().failure) std::rethrow_exception(inner.promise().failure);
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Frame finished) const noexcept {
    if (const Frame outer = finished.promise().outer) return outer;
    return std::noop_coroutine();
}

bool SequenceHandle::running() const {
    const auto run = _run.lock();
    return run && !run->ended;
}

void SequenceHandle::stop() {
    if (const auto run = _run.lock()) run->end();
}

SequenceHandle Sequences::start(Component& owner, Sequence sequence, Lasts lasts) {
    const Sequence::Frame frame = sequence._frame;
    if (!frame || owner._retired) return {};
    const auto run = std::make_shared<SequenceRun>(owner, lasts, std::move(sequence), frame);
    frame.promise().run = run.get();
    owner._hasRunSequences = true;
    _runs.push_back(run);
    resume(*run);
    return SequenceHandle(run);
}

void Sequences::resume(SequenceRun& run) {
    run.executing = true;
    run.waiting.resume();
    run.executing = false;
    const Sequence::Frame outermost = run.outermost._frame;
    if (const std::exception_ptr failure = outermost.promise().failure) {
        guarded("sequence", run.owner.get(), [&] { std::rethrow_exception(failure); });
    }
    if (run.ended || outermost.done()) run.end();
}

// The loops below go by index, because resuming or ending a sequence may start others.

void Sequences::stopAll(const Component& owner, Lasts upTo) {
    if (!owner._hasRunSequences) return;
    for (std::size_t i = 0, count = _runs.size(); i < count; ++i) {
        SequenceRun& run = *_runs[i];
        if (run.owner == &owner && run.lasts <= upTo) run.end();
    }
}

void Sequences::resumeDue() {
    const FrameTime& time = frameTime();
    for (std::size_t i = 0; i < _runs.size(); ++i) {
        if (held(*_runs[i])) {
            // Its wait is put off by the frame, so that it ends as much later as it was held.
            SequenceRun& run = *_runs[i];
            run.due += run.waitsFor == Wait::Kind::RealSeconds ? time.realDelta : time.delta;
            continue;
        }
        if (!isDue(*_runs[i], time)) continue;
        SequenceRun& run = *_runs[i];
        if (run.waitsFor != Wait::Kind::FixedStep) {
            resume(run);
            continue;
        }
        // A long or fast frame holds several fixed steps, and a sequence that waits for them hears each one.
        do {
            run.fixedStepNow = run.due;
            resume(run);
            run.fixedStepNow.reset();
        } while (!run.ended && run.waitsFor == Wait::Kind::FixedStep && time.now + kTimeTolerance >= run.due);
    }
}

void Sequences::resumeAtEndOfFrame() {
    for (std::size_t i = 0, count = _runs.size(); i < count; ++i) {
        if (!_runs[i]->ended && _runs[i]->waitsFor == Wait::Kind::EndOfFrame && !held(*_runs[i])) resume(*_runs[i]);
    }
    std::erase_if(_runs, [](const auto& run) { return run->ended; });
}

}  // namespace tw
