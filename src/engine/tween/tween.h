#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace tw {

class CanvasGroup;
class Graphic;
class Text;
struct TweenState;

/// A handle on a value that changes over time: `tween::fade(group, 0, 0.3f).delay(1).onComplete([this] { hide(); });`
///
/// A tween plays by itself from the value that it finds when its delay ends. It goes on while its target is inactive,
/// and drops out silently when that is destroyed. Once it has ended, or on an empty handle, every call does nothing.
class Tween {
public:
    static constexpr int kForever = -1;

    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : _state(std::move(state)) {}

    /// `OutQuad` unless set; `Linear` for a timeline.
    Tween ease(Ease ease) const;
    Tween delay(float seconds) const;
    /// Plays `count` times in all, each from the beginning.
    Tween loops(int count = kForever) const;
    /// Plays `count` times in all, there and back by turns.
    Tween yoyo(int count = kForever) const;
    /// Ignores the time scale.
    Tween realTime(bool real = true) const;
    /// Also drops out with `owner`: for callbacks that use something which may die before the target.
    Tween ownedBy(const Tracked& owner) const;
    Tween onStart(std::function<void()> action) const;
    Tween onUpdate(std::function<void()> action) const;
    Tween onComplete(std::function<void()> action) const;

    Tween pause() const;
    Tween play() const;
    /// Goes back to the first value and plays.
    void restart() const;
    /// Stops where it is, without its completion.
    void kill() const;
    /// Jumps to the end and runs its completion. An endless tween ends after one pass.
    void complete() const;

    /// Whether it has yet to end, paused or not.
    bool active() const;
    bool playing() const;

protected:
    friend class Timeline;
    std::weak_ptr<TweenState> _state;
};

/// Tweens arranged in time and played as one. A tween that is added follows the timeline's clock, so set its delay and
/// loops first. One whose target dies is skipped.
class Timeline : public Tween {
public:
    using Tween::Tween;

    Timeline append(const Tween& tween) const;
    /// Starts together with what was appended last.
    Timeline join(const Tween& tween) const;
    /// A negative time counts as 0.
    Timeline insert(float atSeconds, const Tween& tween) const;
    Timeline appendInterval(float seconds) const;
    Timeline appendCall(std::function<void()> action) const;
    Timeline insertCall(float atSeconds, std::function<void()> action) const;
};

namespace tween {

/// What a tween belongs to: an object or a component.
struct Target {
    Target(const Object& target) : life(target.lifeline()), object(&target) {}
    Target(const Component& target) : life(target.lifeline()), object(&target.object()), component(&target) {}
    template <class T>
    Target(const Ref<T>& target) {
        if (target) *this = Target(*target);
    }

    Lifeline life;
    const Object* object = nullptr;
    const Component* component = nullptr;
};

/// Sets the value for an eased progress, which runs from 0 to 1.
using Apply = std::function<void(float progress)>;

/// How many tweens are playing or waiting to, for a test that looks for leftovers.
std::size_t playing();

/// The general form: `begin` is called when the delay ends.
Tween custom(const Target& target, float seconds, std::function<Apply()> begin);

/// Any property, through a getter and a setter.
template <class Get, class Set, class T = std::remove_cvref_t<std::invoke_result_t<Get>>>
Tween property(const Target& target, Get get, Set set, std::type_identity_t<T> to, float seconds) {
    return custom(target, seconds, [=]() -> Apply {
        return
            [=, from = T(get())](float progress) { set(progress == 1 ? to : static_cast<T>(mix(from, to, progress))); };
    });
}

/// A member of the target: `tween::field(bar, bar->fillAmount, 1, 0.5f)`.
template <class T>
Tween field(const Target& target, T& member, std::type_identity_t<T> to, float seconds) {
    return property(
        target, [&member] { return member; }, [&member](T value) { member = value; }, to, seconds);
}

/// A number that is handed to `show`: for a counter.
Tween value(const Target& target, float from, float to, float seconds, std::function<void(float)> show);
Timeline timeline(const Target& owner);

/// Which of an object's positions is meant. `World` is in world units, the rest in canvas units.
enum class Space { Local, Anchored, Canvas, World };

Tween move(Ref<Object> object, Space space, Vec2 to, float seconds);
Tween moveX(Ref<Object> object, Space space, float to, float seconds);
Tween moveY(Ref<Object> object, Space space, float to, float seconds);
/// Moves in `hops` arcs, each `height` above the straight line.
Tween jump(Ref<Object> object, Space space, Vec2 to, float height, int hops, float seconds);
/// Moves from where it is through every point, in straight lines, at an even pace but for the ease.
Tween path(Ref<Object> object, Space space, std::vector<Vec2> points, float seconds);

struct Shake {
    /// In canvas units.
    float strength = 20;
    /// Jolts in a second.
    int vibrato = 10;
    /// How many degrees a jolt may stray from straight back.
    float randomness = 90;
    bool fadeOut = true;
};
/// Adds to the position and ends by taking it all back, so shakes may overlap.
Tween shake(Ref<Object> object, float seconds, Shake shake = {});

Tween scale(Ref<Object> object, float to, float seconds);
Tween scale(Ref<Object> object, Vec2 to, float seconds);
Tween scaleX(Ref<Object> object, float to, float seconds);
Tween scaleY(Ref<Object> object, float to, float seconds);
/// To this very angle, so 720 is two whole turns.
Tween rotate(Ref<Object> object, float toDegrees, float seconds);
Tween sizeDelta(Ref<Object> object, Vec2 to, float seconds);

Tween fade(Ref<Graphic> graphic, float to, float seconds);
Tween fade(Ref<CanvasGroup> group, float to, float seconds);
Tween color(Ref<Graphic> graphic, Color to, float seconds);
Tween fontSize(Ref<Text> text, float to, float seconds);
/// Types `words` out at an even pace, keeping colour tags whole.
Tween typewrite(Ref<Text> text, std::string words, float seconds);

/// Kills a component's tweens, or those of an object and all its components.
void kill(const Target& target);
void killAll();
bool isTweening(const Target& target);

}  // namespace tween

}  // namespace tw
