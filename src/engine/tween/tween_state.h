#pragma once

#include <optional>

#include "engine/tween/tween.h"

namespace tw {

/// What a `Tween` stands for: one changing value, or a timeline of others. It can be put at any time, in either
/// direction.
struct TweenState {
    struct Entry {
        double at;
        std::shared_ptr<TweenState> tween;
    };

    explicit TweenState(tween::Target target) : target(std::move(target)) {}

    bool alive() const { return !killed && target.life.alive() && (!owner || owner->alive()); }
    /// With its delay and loops; an endless tween counts one pass.
    double length() const;
    /// Shows the state at `time`, counted from before the delay, and runs the callbacks that fall due.
    void seek(double time);
    /// Puts back the first values.
    void rewind();

    tween::Target target;
    std::optional<Lifeline> owner;
    double passSeconds = 0;
    double delay = 0;
    Ease ease = Ease::OutQuad;
    int passes = 1;
    bool yoyo = false;
    bool realTime = false;
    std::function<tween::Apply()> begin;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    /// A timeline's tweens, in the order of their times.
    std::vector<Entry> entries;
    double lastAppendedAt = 0;

    double elapsed = 0;
    bool paused = false;
    bool killed = false;
    bool finished = false;
    /// A timeline plays it.
    bool nested = false;

private:
    void show(float fraction);
    void rewindEntries();
    void notify(std::function<void()> action) const;

    tween::Apply _apply;
    bool _started = false;
    long _pass = 0;
    float _progress = 0;
};

}  // namespace tw
