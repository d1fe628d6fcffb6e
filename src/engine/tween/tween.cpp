/*
 * Advances tweens by the frame's time and carries out the calls made on their handles. The list in
 * `TweenPlayer` owns each new state, while `Tween` and `Timeline` hold weak pointers, so a handle
 * goes dead once neither the list nor a timeline holds the state. `afterUpdate` seeks the running
 * states to their new time and then sweeps out those that are over. Inserting a tween hands it to
 * the timeline's entries, and from then on the timeline seeks it. Killing only sets a flag, which
 * the next sweep acts on.
 */
#include "engine/tween/tween.h"

#include "engine/scene/engine.h"
#include "engine/tween/tween_state.h"

namespace tw {

namespace {

/// Plays every tween that is not part of a timeline.
class TweenPlayer : public System {
public:
    void afterUpdate() override {
        const FrameTime& time = frameTime();
        // A tween that a callback starts waits for the next frame.
        for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
            // Callbacks may grow the list and move its pointers, but the state itself stays put on
            // the heap, so this reference holds.
            TweenState& tween = *tweens[i];
            // `isOver` comes before `timeHeld`, because the object pointer may be followed only
            // while the target lives.
            if (tween.paused || isOver(tween) || (tween.target.object && tween.target.object->timeHeld())) continue;
            tween.elapsed += tween.realTime ? time.realDelta : time.delta;
            try {
                tween.seek(tween.elapsed);
            } catch (...) {
                tween.killed = true;
                reportException("tween");
            }
        }
        // Sweeping waits until the loop is done, so the indices above stay valid. A nested tween
        // leaves here too and lives on in its timeline's entries.
        std::erase_if(tweens, [](const auto& tween) { return isOver(*tween); });
    }

    static bool isOver(const TweenState& tween) { return tween.nested || tween.finished || !tween.alive(); }

    std::vector<std::shared_ptr<TweenState>> tweens;
};

std::shared_ptr<TweenState> start(const tween::Target& target) {
    return service<TweenPlayer>().tweens.emplace_back(std::make_shared<TweenState>(target));
}

// A component matches only its own tweens. An object also matches those of its components, whose
// targets carry the object as well.
bool belongsTo(const TweenState& tween, const tween::Target& target) {
    if (TweenPlayer::isOver(tween)) return false;
    return target.component ? tween.target.component == target.component : tween.target.object == target.object;
}

template <class Member, class Value>
Tween withSetting(const std::weak_ptr<TweenState>& handle, Member TweenState::*member, Value value) {
    if (const auto state = handle.lock()) (*state).*member = std::move(value);
    return Tween(handle);
}

// The tween has no length, so it completes as soon as the timeline reaches it, and that runs
// `action`. It shares the timeline's target and drops out with it.
Tween call(const std::weak_ptr<TweenState>& timeline, std::function<void()> action) {
    const auto state = timeline.lock();
    return state ? Tween(start(state->target)).onComplete(std::move(action)) : Tween();
}

}  // namespace

namespace tween {

std::size_t playing() {
    return service<TweenPlayer>().tweens.size();
}

}  // namespace tween

Tween Tween::ease(Ease ease) const {
    return withSetting(_state, &TweenState::ease, ease);
}

Tween Tween::delay(float seconds) const {
    return withSetting(_state, &TweenState::delay, std::max(seconds, 0.0f));
}

// A count of 0 still plays once, because `length` and `seek` reckon with at least one pass.
Tween Tween::loops(int count) const {
    return withSetting(_state, &TweenState::passes, count < 0 ? kForever : count);
}

// Odd passes run backwards, so an even count ends on the first value: with 2, the last pass has
// index 1 and shows 1 - 1 = 0.
Tween Tween::yoyo(int count) const {
    return withSetting(_state, &TweenState::yoyo, true).loops(count);
}

// Only `TweenPlayer` reads this, so a nested tween goes by the setting of its timeline.
Tween Tween::realTime(bool real) const {
    return withSetting(_state, &TweenState::realTime, real);
}

Tween Tween::ownedBy(const Tracked& owner) const {
    return withSetting(_state, &TweenState::owner, owner.lifeline());
}

Tween Tween::onStart(std::function<void()> action) const {
    return withSetting(_state, &TweenState::onStart, std::move(action));
}

Tween Tween::onUpdate(std::function<void()> action) const {
    return withSetting(_state, &TweenState::onUpdate, std::move(action));
}

Tween Tween::onComplete(std::function<void()> action) const {
    return withSetting(_state, &TweenState::onComplete, std::move(action));
}

Tween Tween::pause() const {
    return withSetting(_state, &TweenState::paused, true);
}

Tween Tween::play() const {
    return withSetting(_state, &TweenState::paused, false);
}

void Tween::restart() const {
    const auto state = _state.lock();
    if (!state) return;
    // This also clears `finished`, so a tween restarted from its own `onComplete` survives the
    // sweep. The first value found is kept, not read again, and the delay runs anew.
    state->rewind();
    state->elapsed = 0;
    state->paused = false;
}

void Tween::kill() const {
    withSetting(_state, &TweenState::killed, true);
}

void Tween::complete() const {
    const auto state = _state.lock();
    if (!state) return;
    // `seek` never ends an endless tween, so its -1 becomes 1 first.
    state->passes = std::max(state->passes, 1);
    state->seek(state->length());
}

bool Tween::active() const {
    const auto state = _state.lock();
    return state && state->alive() && !state->finished;
}

bool Tween::playing() const {
    return active() && !_state.lock()->paused;
}

Timeline Timeline::insert(float atSeconds, const Tween& tween) const {
    const auto state = _state.lock();
    const auto added = tween._state.lock();
    if (!state || !added) return *this;
    const double at = std::max(atSeconds, 0.0f);
    added->nested = true;
    added->passes = std::max(added->passes, 1);
    // Inserting behind equal times keeps tweens of the same time in the order they were added.
    state->entries.insert(std::ranges::upper_bound(state->entries, at, {}, &TweenState::Entry::at), {at, added});
    // The length is read once, here, so a later change of delay or loops does not stretch the
    // timeline.
    state->passSeconds = std::max(state->passSeconds, at + added->length());
    return *this;
}

Timeline Timeline::append(const Tween& tween) const {
    // The mark moves to the present end before `join` reads it. After appending 0.3 s and joining
    // 0.5 s, the next append starts at 0.5.
    if (const auto state = _state.lock()) state->lastAppendedAt = state->passSeconds;
    return join(tween);
}

Timeline Timeline::join(const Tween& tween) const {
    const auto state = _state.lock();
    return state ? insert(static_cast<float>(state->lastAppendedAt), tween) : *this;
}

Timeline Timeline::appendInterval(float seconds) const {
    // The mark stays where it is, so a `join` after an interval still starts with the last
    // appended tween.
    if (const auto state = _state.lock()) state->passSeconds += std::max(seconds, 0.0f);
    return *this;
}

Timeline Timeline::appendCall(std::function<void()> action) const {
    return append(call(_state, std::move(action)));
}

Timeline Timeline::insertCall(float atSeconds, std::function<void()> action) const {
    return insert(atSeconds, call(_state, std::move(action)));
}

namespace tween {

Tween custom(const Target& target, float seconds, std::function<Apply()> begin) {
    const auto state = start(target);
    state->passSeconds = std::max(seconds, 0.0f);
    state->begin = std::move(begin);
    return Tween(state);
}

Timeline timeline(const Target& owner) {
    const auto state = start(owner);
    // The progress of a timeline is the clock of its entries, so any other ease would bend the
    // timing of them all.
    state->ease = Ease::Linear;
    return Timeline(state);
}

void kill(const Target& target) {
    for (const auto& tween : service<TweenPlayer>().tweens) tween->killed |= belongsTo(*tween, target);
}

void killAll() {
    for (const auto& tween : service<TweenPlayer>().tweens) tween->killed = true;
}

bool isTweening(const Target& target) {
    return std::ranges::any_of(service<TweenPlayer>().tweens,
                               [&](const auto& tween) { return belongsTo(*tween, target); });
}

}  // namespace tween

}  // namespace tw
