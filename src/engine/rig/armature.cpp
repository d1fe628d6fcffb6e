/*
 * Builds a child object for each slot of a rig and poses those children from the curves of the
 * current animation. Setting a rig loads it, builds the slots, and starts an animation or shows
 * the rest pose. The entry points set the shared clock and current animation, then call pose,
 * which works out the bones first and lays the slots on them. An update moves the clock, raises
 * events and poses last, because a listener may change the animation in between.
 */
#include "engine/rig/armature.h"

#include <cmath>
#include <optional>

#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"

namespace tw {

TW_COMPONENT(ArmatureSlot) {}

TW_COMPONENT(Armature) {
    TW_FIELD_AS(rig, _path);
    TW_FIELD_AS(animation, _initial);
    TW_FIELD(timeScale);
    TW_FIELD(holdLastPose);
    TW_FIELD(onComplete);
    TW_FIELD(onEvent);
    TW_OPERATION(stop);
    TW_OPERATION(showRestPose);
    TW_OPERATION(jumpToEnd);
}

namespace {

constexpr float kDegreesPerRadian = 180 / 3.14159265f;

/// What the curves of one animation add to a bone or slot at one moment.
struct Offsets {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    // Unset means that no curve keys the alpha, so the slot's own alpha stays; a keyed value
    // replaces it.
    std::optional<float> alpha;

    void apply(RigChannel channel, float value) {
        switch (channel) {
            case RigChannel::X: position.x = value; break;
            case RigChannel::Y: position.y = value; break;
            case RigChannel::Rotation: rotation = value; break;
            case RigChannel::ScaleX: scale.x = value; break;
            case RigChannel::ScaleY: scale.y = value; break;
            case RigChannel::Alpha: alpha = value; break;
        }
    }
    // Position and rotation are added to the rest pose and scale multiplies it, so untouched
    // offsets leave it as it is. A rest rotation of 30 keyed with 15 gives 45.
    Affine on(const RigPose& rest) const {
        return Affine::of(rest.position + position, rest.rotation + rotation, rest.scale * scale);
    }
};

/// Objects turn and scale but do not shear, so a slot under a bone scaled unevenly and turned keeps only its turn
/// and the lengths of its axes.
void place(Object& object, const Affine& affine) {
    const float width = affine.xAxis.length();
    object.setLocalPosition(affine.origin);
    object.rotation = width > 0 ? std::atan2(affine.xAxis.y, affine.xAxis.x) * kDegreesPerRadian : 0;
    // The determinant over the width is the height with its sign, so a mirrored slot stays
    // mirrored: axes (-2, 0) and (0, 3) give width 2, a turn of 180 and height -3.
    object.scale = {width, width > 0 ? affine.determinant() / width : affine.yAxis.length()};
}

}  // namespace

void ArmatureSlot::setSprite(const Sprite& sprite) {
    _override = sprite;
    if (!_display && _image) _image->setSprite(sprite);
}

void ArmatureSlot::resetSprite() {
    _override = {};
    // The keyed sprite is known to the armature, not to the slot, so a new pose is needed to bring
    // it back, even while nothing plays.
    if (const Ref<Object> parent = object().parent()) {
        if (const Ref<Armature> armature = parent->get<Armature>()) armature->pose();
    }
}

const Sprite& ArmatureSlot::sprite() const {
    static const Sprite kNone;
    return _image ? _image->sprite() : kNone;
}

void ArmatureSlot::setDisplay(Ref<Object> display) {
    if (_display && _display != display && !_display->isDoomed()) _display->setActive(false);
    _display = display;
    if (display) {
        display->setParent(object());
        display->setLocalPosition({});
        display->rotation = 0;
        display->setActive(true);
    }
    _image->setEnabled(!display);
}

void ArmatureSlot::show(const Sprite& keyed, float alpha) {
    _group->alpha = alpha;
    const bool ownSprite = !_display;
    if (_image->enabled() != ownSprite) _image->setEnabled(ownSprite);
    const Sprite& wanted = _override ? _override : keyed;
    if (ownSprite && _image->sprite() != wanted) _image->setSprite(wanted);
}

void Armature::onLoaded() {
    if (!_path.empty()) setRig(_path);
}

void Armature::setRig(std::string_view path) {
    // A failed load throws before anything changes, so the earlier rig and its slots stay.
    _rig = RigData::load(path);
    _path = path;
    build();
    const std::string& first = _initial.empty() ? _rig->defaultAnimation : _initial;
    if (!first.empty()) {
        play(first);
    } else {
        showRestPose();
    }
}

void Armature::build() {
    for (const Ref<ArmatureSlot>& slot : _slots) {
        if (slot) slot->object().destroy();
    }
    _slots.clear();
    // The slots are made in the rig's order, so one index serves both _slots and _rig->slots; pose
    // and slot rely on it.
    for (const RigSlot& data : _rig->slots) {
        const Ref<Object> holder = Object::create(data.name, object());
        const Ref<Image> image = holder->add<Image>();
        image->takesTaps = false;
        const Ref<CanvasGroup> group = holder->add<CanvasGroup>();
        group->blocksTaps = false;
        const Ref<ArmatureSlot> slot = holder->add<ArmatureSlot>();
        slot->_image = image;
        slot->_group = group;
        _slots.push_back(slot);
    }
}

const RigAnimation& Armature::animationNamed(std::string_view name) const {
    if (!_rig) throw std::runtime_error(fmt::format("\"{}\" has no rig to play \"{}\" with", object().name, name));
    const RigAnimation* animation = _rig->animation(name);
    if (!animation) throw std::runtime_error(fmt::format("{} has no animation \"{}\"", _rig->file, name));
    return *animation;
}

void Armature::play(std::string_view name, int times) {
    // An unknown name throws here, before the present play is touched. The pointer leads into _rig
    // and holds as long as that rig does.
    _current = &animationNamed(name);
    _times = times == kOwnCount ? (_current->loop ? kForever : 1) : std::max(times, 0);
    _time = 0;
    _playing = true;
    _complete = false;
    // Lets the first update raise events at time 0, which its interval would otherwise leave out.
    _eventsFromStart = true;
    pose();
}

void Armature::gotoAndStop(std::string_view name, float progress) {
    _current = &animationNamed(name);
    // One pass, so that progress 1 shows the end: in an endless play passTime would wrap the full
    // length to 0.
    _times = 1;
    _time = std::clamp(progress, 0.0f, 1.0f) * _current->length;
    _playing = false;
    _complete = false;
    pose();
}

void Armature::showRestPose() {
    _current = nullptr;
    _playing = false;
    _complete = false;
    pose();
}

std::string_view Armature::currentAnimation() const {
    return _current ? std::string_view(_current->name) : std::string_view();
}

Ref<ArmatureSlot> Armature::slot(std::string_view name) const {
    const int index = _rig ? _rig->slotIndex(name) : -1;
    return index < 0 ? Ref<ArmatureSlot>() : _slots[index];
}

float Armature::passTime() const {
    const float length = _current->length;
    if (length <= 0) return 0;
    // With length 2 and three passes, time 5 gives 1 and time 6 gives 2, the end, where the
    // remainder alone would jump back to 0.
    if (_times != kForever && _time >= _times * static_cast<double>(length)) return length;
    return static_cast<float>(std::fmod(_time, static_cast<double>(length)));
}

std::vector<Affine> Armature::boneAffines(const RigAnimation* animation, float time) const {
    std::vector<Offsets> offsets(_rig->bones.size());
    if (animation) {
        for (const RigCurve& curve : animation->curves) {
            if (!curve.onSlot) offsets[curve.target].apply(curve.channel, curve.keys.at(time));
        }
    }
    std::vector<Affine> affines(_rig->bones.size());
    // Parents stand before their children in the rig, so one forward pass finds each parent's
    // affine ready.
    for (std::size_t index = 0; index < _rig->bones.size(); ++index) {
        const RigBone& bone = _rig->bones[index];
        const Affine local = offsets[index].on(bone.rest);
        affines[index] = bone.parent < 0 ? local : affines[bone.parent] * local;
    }
    return affines;
}

void Armature::pose() {
    if (!_rig) return;
    const float time = _current ? passTime() : 0;
    const std::vector<Affine> bones = boneAffines(_current, time);
    std::vector<Offsets> offsets(_rig->slots.size());
    std::vector<const Sprite*> sprites(_rig->slots.size());
    for (std::size_t index = 0; index < sprites.size(); ++index) sprites[index] = &_rig->slots[index].sprite;
    if (_current) {
        for (const RigCurve& curve : _current->curves) {
            if (curve.onSlot) offsets[curve.target].apply(curve.channel, curve.keys.at(time));
        }
        for (const RigSpriteKeys& keys : _current->sprites) sprites[keys.slot] = &keys.at(time);
    }
    for (std::size_t index = 0; index < _slots.size(); ++index) {
        ArmatureSlot* slot = _slots[index].get();
        if (!slot) continue;
        const RigSlot& data = _rig->slots[index];
        place(slot->object(), bones[data.bone] * offsets[index].on(data.rest));
        slot->show(*sprites[index], offsets[index].alpha.value_or(data.alpha));
    }
}

Vec2 Armature::bonePosition(std::string_view name) const {
    const int index = _rig ? _rig->boneIndex(name) : -1;
    if (index < 0) return object().canvasPosition();
    const Affine bone = boneAffines(_current, _current ? passTime() : 0)[index];
    return object().toCanvas().apply(bone.origin);
}

// Raises the events that lie after `from` and up to `to`, pass by pass. With length 2 and an event
// at 0.5, a step from 1.9 to 2.7 looks at passes 0 and 1 and raises the one at 2.5.
void Armature::raiseEvents(double from, double to) {
    const RigAnimation* animation = _current;
    const double length = animation->length;
    const double end = _times == kForever ? to : std::min(to, _times * length);
    // Taken before the early return, so the first step spends the flag even when the animation has
    // no events.
    const bool fromStart = std::exchange(_eventsFromStart, false);
    if (animation->events.empty()) return;
    const auto firstPass = static_cast<long>(length > 0 ? std::floor(from / length) : 0);
    const auto lastPass = static_cast<long>(length > 0 ? std::floor(end / length) : 0);
    for (long pass = firstPass; pass <= lastPass; ++pass) {
        for (const RigEvent& event : animation->events) {
            const double at = pass * length + event.time;
            const bool due = (at > from || (fromStart && at == from)) && at <= end;
            if (!due) continue;
            onEvent(event.name);
            // A listener that plays something else ends this animation's events.
            if (_current != animation || _time != to) return;
        }
    }
}

void Armature::update() {
    if (!_playing || !_current || object().timeHeld()) return;
    const RigAnimation* animation = _current;
    const double from = _time;
    _time += static_cast<double>(frameTime().delta) * timeScale;
    const double to = _time;
    raiseEvents(from, to);
    // A listener may have stopped the play, or started one, which has posed already; this step
    // must not pose or end it. Comparing the clock catches the same animation started again.
    if (_current != animation || _time != to || !_playing) return;
    const bool ended = _times != kForever && _time >= _times * static_cast<double>(animation->length);
    if (!ended) return pose();
    _playing = false;
    _complete = true;
    if (holdLastPose) {
        pose();
    } else {
        showRestPose();
        // showRestPose clears the flag, so it is set again.
        _complete = true;
    }
    // Raised last, so an animation that a listener starts is not overwritten.
    onComplete(animation->name);
}

}  // namespace tw
