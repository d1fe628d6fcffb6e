#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace tw {

struct SequenceRun;

/// What a sequence can wait for: `co_await waitSeconds(0.5f);`. To wait for a condition, loop over `nextFrame()`.
struct Wait {
    enum class Kind { GameSeconds, RealSeconds, EndOfFrame, FixedStep };
    Kind kind = Kind::GameSeconds;
    float seconds = 0;
};

/// Seconds of game time, which follows the time scale; at least one frame.
constexpr Wait waitSeconds(float seconds) {
    return {Wait::Kind::GameSeconds, seconds};
}
/// Seconds regardless of the time scale; no wait at all for 0 or less.
constexpr Wait waitRealSeconds(float seconds) {
    return {Wait::Kind::RealSeconds, seconds};
}
constexpr Wait nextFrame() {
    return waitSeconds(0);
}
constexpr Wait endOfFrame() {
    return {Wait::Kind::EndOfFrame};
}
/// The next fiftieth of a second of game time.
constexpr Wait nextFixedStep() {
    return {Wait::Kind::FixedStep};
}

/// A timed sequence: a coroutine that does nothing until `Component::run` starts it or another sequence awaits it.
///
/// Take parameters by value, and never make a capturing lambda a coroutine. g++ 12 miscompiles temporaries in the
/// operand of `co_await`, so a nested sequence must be named first: `auto hit = IEHit(target); co_await hit;`.
class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        Wait wait;
        bool await_ready() const { return wait.kind == Wait::Kind::RealSeconds && wait.seconds <= 0; }
        void await_suspend(Frame waiting) const;
        void await_resume() const {}
    };
    struct NestedAwaiter {
        Frame inner;
        bool await_ready() const { return !inner || inner.done(); }
        std::coroutine_handle<> await_suspend(Frame outer) const;
        void await_resume() const;
    };
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Frame finished) const noexcept;
        void await_resume() const noexcept {}
    };
    struct promise_type {
        Sequence get_return_object() { return Sequence(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() const { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { failure = std::current_exception(); }
        WaitAwaiter await_transform(Wait wait) const { return {wait}; }
        NestedAwaiter await_transform(Sequence& nested) const { return {nested._frame}; }
        void await_transform(Sequence&&) = delete;

        SequenceRun* run = nullptr;
        Frame outer;
        std::exception_ptr failure;
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
    Sequence& operator=(Sequence other) noexcept {
        std::swap(_frame, other._frame);
        return *this;
    }
    ~Sequence() {
        if (_frame) _frame.destroy();
    }

private:
    friend class Sequences;
    explicit Sequence(Frame frame) : _frame(frame) {}

    Frame _frame;
};

/// Names one started sequence. Dropping the handle does not stop it.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceRun> run) : _run(std::move(run)) {}

    bool running() const;
    /// A sequence that stops itself goes on to its next wait.
    void stop();

private:
    std::weak_ptr<SequenceRun> _run;
};

}  // namespace tw
