/*
 * Plays named keyframe states by advancing a clock and writing each track's value to its target.
 * Loading fills in defaults and checks state names, so that playback can rely on them. Each update
 * then moves the clock, poses, raises the cues that were passed and takes at most one transition.
 * Every change of state after loading goes through enter, which resets the clock and records the
 * values to fade from. `_current` points into `_states`, so that list must not be altered once
 * loaded.
 */
#include "engine/animation/animator.h"

#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "platform/log.h"

namespace tw {

TW_STRUCT(AnimationCue) {
    TW_FIELD(time);
    TW_FIELD(call);
}

TW_STRUCT(AnimationTransition) {
    TW_FIELD(to);
    TW_FIELD(trigger);
    TW_FIELD(when);
    TW_FIELD(fade);
}

TW_STRUCT(AnimationState) {
    TW_FIELD(name);
    TW_FIELD(length);
    TW_FIELD(loop);
    TW_FIELD_AS(track, tracks);
    TW_FIELD_AS(cue, cues);
    TW_FIELD_AS(transition, transitions);
}

TW_COMPONENT(Animator) {
    TW_FIELD_AS(state, _states);
    TW_FIELD_AS(initial, _initial);
    TW_FIELD(speed);
    TW_FIELD(realTime);
    TW_OPERATION(play);
    TW_OPERATION(restart);
    TW_OPERATION(setTrigger);
}

namespace {

/// A state with nothing in it still takes time, so that its progress is a number.
constexpr float kShortestStateSeconds = 0.001f;

void check(const Track& track) {
    if (track.keys.keys.empty()) throw std::runtime_error("a track needs keys");
    if (track.property == Track::Property::frame && track.sprites.empty()) {
        throw std::runtime_error("a frame track needs sprites");
    }
    // The value is dropped: this is a trial read at load, ahead of the reads that enter makes
    // during play.
    track.read();
}

}  // namespace

void Animator::onLoaded() {
    const auto requireState = [this](const std::string& name) {
        if (!find(name)) throw std::runtime_error(fmt::format("there is no state \"{}\"", name));
    };
    for (AnimationState& state : _states) {
        float end = kShortestStateSeconds;
        for (Track& track : state.tracks) {
            if (!track.target) track.target = object();
            check(track);
            // Only the last key is looked at, so a track's keys must be in order of time.
            end = std::max(end, track.keys.keys.back().time);
        }
        for (const AnimationCue& cue : state.cues) end = std::max(end, cue.time);
        // A given length is kept. Otherwise tracks ending at 0.4 and 0.7 with a cue at 0.9 make
        // the state 0.9 seconds long. The result is above zero, which the divisions by length
        // need.
        if (state.length <= 0) state.length = end;
        for (const AnimationTransition& transition : state.transitions) requireState(transition.to);
    }
    if (!_initial.empty()) requireState(_initial);
    _current = find(_initial);
}

void Animator::onDisable() {
    // Still active means that only the component was disabled: state, time and triggers are kept,
    // and play resumes from there.
    if (object().activeInHierarchy()) return;
    enter(find(_initial), 0);
    _triggers.clear();
    _bools.clear();
}

const AnimationState* Animator::find(std::string_view name) const {
    const auto found = std::ranges::find(_states, name, &AnimationState::name);
    return found == _states.end() ? nullptr : &*found;
}

void Animator::crossFade(std::string_view name, float seconds) {
    if (isInState(name)) return;
    const AnimationState* state = find(name);
    if (!state) return logError("the animator of {} has no state \"{}\"", object().path(), name);
    enter(state, seconds);
}

void Animator::restart(std::string_view name) {
    isInState(name) ? enter(_current, 0) : play(name);
}

void Animator::setBool(const std::string& name, bool value) {
    if (value) {
        _bools.insert(name);
    } else {
        _bools.erase(name);
    }
}

float Animator::stateLength() const {
    // A state of 2 seconds at speed 0.5 takes 4. A speed of zero or less counts as 1 here, which
    // avoids dividing by it.
    return _current ? _current->length / (speed > 0 ? speed : 1) : 0;
}

float Animator::normalizedTime() const {
    return _current ? static_cast<float>(_time / _current->length) : 0;
}

void Animator::enter(const AnimationState* state, float fadeSeconds) {
    _current = state;
    _time = 0;
    _fadeSeconds = fadeSeconds;
    _fadeFrom.clear();
    if (!state) return;
    // Must come before pose, which overwrites these values. A track without a target still adds an
    // entry, so that `_fadeFrom` and `tracks` share their indices.
    for (const Track& track : state->tracks) _fadeFrom.push_back(track.target ? track.read() : 0);
    pose();
}

void Animator::pose() {
    const AnimationState* state = _current;
    if (!state) return;
    const float time =
        static_cast<float>(state->loop ? std::fmod(_time, state->length) : std::min<double>(_time, state->length));
    // Activating an object runs its code, which may change the state.
    for (std::size_t i = 0; i < state->tracks.size() && _current == state && isActiveAndEnabled(); ++i) {
        const Track& track = state->tracks[i];
        if (!track.target) continue;
        const float value = track.keys.at(time);
        // With a fade of 0.4 seconds, a time of 0.1 is a quarter of the way to the track's value.
        // Without a fade this is false, so nothing is divided by zero. Frame tracks switch at
        // once.
        const bool blends = _time < _fadeSeconds && track.property != Track::Property::frame;
        track.write(blends ? mix(_fadeFrom[i], value, static_cast<float>(_time / _fadeSeconds)) : value);
    }
}

void Animator::update() {
    if (!_current || object().timeHeld()) return;
    const double before = _time;
    _time += std::max(speed, 0.0f) * (realTime ? frameTime().realDelta : frameTime().delta);
    pose();
    raiseCues(before, _time);
    if (const AnimationTransition* transition = dueTransition()) {
        // Used up before enter, whose pose may run code that sets the same trigger again; that new
        // one must survive.
        _triggers.erase(transition->trigger);
        enter(find(transition->to), transition->fade);
    }
}

void Animator::raiseCues(double from, double to) {
    const AnimationState* state = _current;
    if (!state) return;
    for (const AnimationCue& cue : state->cues) {
        // Finds the first pass in which the cue is not yet behind `from`. In a loop of 2 seconds,
        // a cue at 0.5 and a step from 4.4 to 4.6 give 2 passes, so it is due at 4.5.
        const double passes = state->loop ? std::max(0.0, std::ceil((from - cue.time) / state->length)) : 0;
        const double due = cue.time + passes * state->length;
        // The start counts and the end does not, so a cue on the border of two updates is raised
        // once. A cue that changes the state silences those after it.
        if (from <= due && due < to && _current == state) cue.call();
    }
}

const AnimationTransition* Animator::dueTransition() const {
    if (!_current) return nullptr;
    for (const AnimationTransition& transition : _current->transitions) {
        const bool waitsForEnd = transition.trigger.empty() && transition.when.empty();
        // Strictly past the end, so that a cue placed exactly at the length is raised before the
        // state is left.
        if (waitsForEnd && _time <= _current->length) continue;
        if (!transition.trigger.empty() && !_triggers.contains(transition.trigger)) continue;
        // The first match in the listed order wins, so the order of transitions is their priority.
        if (transition.when.empty() || getBool(transition.when)) return &transition;
    }
    return nullptr;
}

}  // namespace tw
