#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/track.h"
#include "engine/scene/component.h"

namespace tw {

/// Calls operations, written as a button's are, when its state passes `time`.
struct AnimationCue {
    float time = 0;
    Event call;
};

/// A way out of a state. It is taken when all its conditions hold, or if it has none, when the state has played once.
struct AnimationTransition {
    std::string to;
    /// A trigger that must be set, and is used up.
    std::string trigger;
    /// A bool that must be true.
    std::string when;
    /// Seconds of cross-fade.
    float fade = 0;
};

struct AnimationState {
    std::string name;
    /// In seconds; when left out, the time of the last key or cue.
    float length = 0;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<AnimationCue> cues;
    std::vector<AnimationTransition> transitions;
};

/// Plays named states of keyframes over the objects of its layout, in game time. A property that the present state has
/// no track for stays as it is. Disabling pauses; deactivating the object goes back to the initial state.
class Animator : public Component {
public:
    float speed = 1;
    /// Ignores the time scale.
    bool realTime = false;

    /// Enters a state and shows its first pose at once, unless it is the present one. An unknown name is an error.
    void play(std::string_view name) { crossFade(name, 0); }
    /// The same, blending from the present pose.
    void crossFade(std::string_view name, float seconds);
    /// Enters a state even if it is the present one.
    void restart(std::string_view name);

    /// A trigger stays set until a transition uses it.
    void setTrigger(std::string_view name) { _triggers.emplace(name); }
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const { return _bools.contains(name); }

    bool isInState(std::string_view name) const { return _current && _current->name == name; }
    /// The seconds that one pass of the present state takes at the present speed.
    float stateLength() const;
    /// How many passes of the present state have been played; it runs on past 1, looping or not.
    float normalizedTime() const;

protected:
    void onLoaded() override;
    void onEnable() override { pose(); }
    void onDisable() override;

private:
    friend struct Declared<Animator>;

    void update() override;
    const AnimationState* find(std::string_view name) const;
    void enter(const AnimationState* state, float fadeSeconds);
    void pose();
    void raiseCues(double from, double to);
    const AnimationTransition* dueTransition() const;

    std::vector<AnimationState> _states;
    std::string _initial;

    const AnimationState* _current = nullptr;
    double _time = 0;
    float _fadeSeconds = 0;
    /// What each track's property was when the fade began.
    std::vector<float> _fadeFrom;
    std::set<std::string> _triggers;
    std::set<std::string> _bools;
};

}  // namespace tw
