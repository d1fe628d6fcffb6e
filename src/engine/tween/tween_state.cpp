#include "engine/tween/tween_state.h"

#include <ranges>

namespace tw {

double TweenState::length() const {
    return delay + passSeconds * std::max(passes, 1);
}

void TweenState::seek(double time) {
    if (time < delay) return rewind();
    const bool ends = passes != Tween::kForever && time >= length();
    if (!alive() || (ends && finished)) return;
    if (!std::exchange(_started, true)) {
        notify(onStart);
        if (!alive()) return;
        if (begin && !_apply) _apply = begin();
    }

    const double passesDone = ends || passSeconds <= 0 ? std::max(passes, 1) : (time - delay) / passSeconds;
    const long pass = static_cast<long>(passesDone) - (ends || passSeconds <= 0 ? 1 : 0);
    const auto isReturn = [this](long index) { return yoyo && index % 2 == 1; };
    if (pass > _pass && !entries.empty()) {
        // Whatever was left of the last pass still has to happen.
        show(isReturn(_pass) ? 0 : 1);
        if (!yoyo) rewindEntries();
    }
    _pass = pass;
    const float fraction = static_cast<float>(passesDone - static_cast<double>(pass));
    show(isReturn(pass) ? 1 - fraction : fraction);

    notify(onUpdate);
    finished = ends;
    if (ends) notify(onComplete);
}

void TweenState::show(float fraction) {
    if (!alive()) return;
    const float progress = eased(ease, fraction);
    const bool backwards = progress < std::exchange(_progress, progress);
    if (_apply) _apply(progress);
    // By index, because a callback may add entries. Going backwards, the earliest tween of a value has the last word.
    for (std::size_t i = 0; i < entries.size() && alive(); ++i) {
        const Entry entry = entries[backwards ? entries.size() - 1 - i : i];
        entry.tween->seek(fraction == 1 ? entry.tween->length() : progress * passSeconds - entry.at);
    }
}

void TweenState::rewind() {
    if (!std::exchange(_started, false) || !alive()) return;
    finished = false;
    _pass = 0;
    if (_apply) _apply(0);
    rewindEntries();
}

void TweenState::rewindEntries() {
    _progress = 0;
    for (const Entry& entry : std::views::reverse(entries)) entry.tween->rewind();
}

// The action is a copy, since it may replace itself.
void TweenState::notify(std::function<void()> action) const {
    if (action && alive()) guarded("tween callback", target.component, action);
}

}  // namespace tw
