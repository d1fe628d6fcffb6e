#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/track.h"
#include "engine/render/sprite.h"

namespace tw {

/// A placement relative to a parent: moved, turned anticlockwise in degrees, scaled.
struct RigPose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};

    Affine affine() const { return Affine::of(position, rotation, scale); }
};

struct RigBone {
    std::string name;
    /// An earlier bone, or -1 for a root.
    int parent = -1;
    RigPose rest;
};

struct RigSlot {
    std::string name;
    int bone = 0;
    Sprite sprite;
    /// The sprite's centre relative to the bone's pivot.
    RigPose rest;
    float alpha = 1;
};

/// What one curve of an animation moves. Positions are added to the rest pose, rotations added, scales multiplied.
enum class RigChannel { X, Y, Rotation, ScaleX, ScaleY, Alpha };

struct RigCurve {
    /// A bone's index, or a slot's when `onSlot`.
    int target = 0;
    bool onSlot = false;
    RigChannel channel = RigChannel::X;
    Keyframes keys;
};

/// The sprite of a slot, changing in steps.
struct RigSpriteKeys {
    int slot = 0;
    std::vector<std::pair<float, Sprite>> keys;

    const Sprite& at(float time) const;
};

struct RigEvent {
    float time = 0;
    std::string name;
};

struct RigAnimation {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<RigCurve> curves;
    std::vector<RigSpriteKeys> sprites;
    /// In order of time.
    std::vector<RigEvent> events;
};

/// A figure as its file describes it (docs/engine/rigs.md): shared by every armature that shows it.
struct RigData {
    std::string name;
    /// The file, for messages.
    std::string file;
    std::vector<RigBone> bones;
    /// In drawing order: by `z`, then as written.
    std::vector<RigSlot> slots;
    std::vector<RigAnimation> animations;
    /// Played when an armature loads the rig: the rig's `default`, or else its first animation.
    std::string defaultAnimation;

    /// By a resource path such as "rigs/knight/Paladin". Kept while an armature uses it. Throws, naming the file and
    /// line, for a fault in the file, and for a missing file.
    static std::shared_ptr<const RigData> load(std::string_view path);
    /// Reads the text of a rig file; `file` names it in messages.
    static std::shared_ptr<const RigData> parse(std::string file, std::string_view xml);

    const RigAnimation* animation(std::string_view name) const;
    /// The pictures that the figure shows as it stands, its slots' own, each once; its animations may change them.
    std::vector<Sprite> standingPictures() const;
    int boneIndex(std::string_view name) const;
    int slotIndex(std::string_view name) const;
};

}  // namespace tw
