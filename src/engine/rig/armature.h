#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rig/rig_data.h"
#include "engine/scene/component.h"

namespace tw {

class CanvasGroup;
class Image;

/// One slot of an armature: an object below it that shows the slot's sprite, or any object laid in as its display.
class ArmatureSlot : public Component {
public:
    const std::string& name() const { return object().name; }

    /// Shows this sprite whatever the animations key, until `resetSprite`.
    void setSprite(const Sprite& sprite);
    void setSprite(std::string_view path) { setSprite(Sprite::load(path)); }
    void resetSprite();
    /// What the slot shows now, when it shows a sprite.
    const Sprite& sprite() const;

    /// Lays an object in place of the slot's sprite: it becomes the slot object's child at the slot's pivot, and
    /// moves, turns and fades with the slot. A display laid in before is hidden. None brings the sprite back.
    void setDisplay(Ref<Object> display);
    Ref<Object> display() const { return _display; }

private:
    friend class Armature;

    void show(const Sprite& keyed, float alpha);

    Ref<Image> _image;
    Ref<CanvasGroup> _group;
    Ref<Object> _display;
    Sprite _override;
};

/// Draws a rig (docs/engine/rigs.md) at its object's pivot and plays its named animations in game time.
///
/// Each slot is a child object, in drawing order, so the figure sorts and fades with the canvas that holds it.
class Armature : public Component {
public:
    /// Play counts: the animation's own (looping or once), or without end.
    static constexpr int kOwnCount = -1;
    static constexpr int kForever = 0;

    /// Multiplies the speed of every animation; a new animation keeps it.
    float timeScale = 1;
    /// Whether a finished animation keeps its last pose; otherwise the figure goes back to rest.
    bool holdLastPose = true;
    /// Raised with the animation's name when a counted play ends.
    EventOf<std::string> onComplete;
    /// Raised with the event's name when an animation passes it.
    EventOf<std::string> onEvent;

    /// Shows a rig by its path ("rigs/knight/Paladin") and plays its default animation. Throws for a missing or faulty
    /// rig, naming the file and line.
    void setRig(std::string_view path);
    const RigData* rig() const { return _rig.get(); }

    /// Replaces the present animation with the named one from its start, `times` passes long. An unknown name throws.
    void play(std::string_view name, int times = kOwnCount);
    /// Keeps the present pose.
    void stop() { _playing = false; }
    /// Shows the pose at `progress` of one pass (1 is its end) and stops there.
    void gotoAndStop(std::string_view name, float progress);
    void jumpToEnd(std::string_view name) { gotoAndStop(name, 1); }
    /// Stops and shows the rest pose.
    void showRestPose();

    /// The animation played or shown last; empty at rest.
    std::string_view currentAnimation() const;
    bool isPlaying() const { return _playing; }
    /// Whether a counted play has run to its end.
    bool isComplete() const { return _complete; }
    bool hasAnimation(std::string_view name) const { return _rig && _rig->animation(name); }

    /// None when the rig has no slot of that name.
    Ref<ArmatureSlot> slot(std::string_view name) const;
    /// The canvas position of a bone's pivot; the armature's own for an unknown bone.
    Vec2 bonePosition(std::string_view name) const;

protected:
    void onLoaded() override;

private:
    friend struct Declared<Armature>;
    friend class ArmatureSlot;

    void update() override;
    void build();
    void pose();
    const RigAnimation& animationNamed(std::string_view name) const;
    float passTime() const;
    void raiseEvents(double from, double to);
    std::vector<Affine> boneAffines(const RigAnimation* animation, float time) const;

    std::string _path;
    std::string _initial;
    std::shared_ptr<const RigData> _rig;
    std::vector<Ref<ArmatureSlot>> _slots;

    const RigAnimation* _current = nullptr;
    int _times = 1;
    double _time = 0;
    bool _playing = false;
    bool _complete = false;
    bool _eventsFromStart = false;
};

}  // namespace tw
