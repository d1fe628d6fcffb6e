#pragma once

#include <vector>

#include "engine/animation/track.h"
#include "engine/render/sprite.h"
#include "engine/widgets/graphic.h"

namespace tw {

/// Throws out small sprites from within its object's rectangle (a point, without a size), in game time. Distances are
/// in the object's own space. Each `Vec2` that is not a vector is a range, "least most", drawn from for each particle.
///
/// The controls act on the systems below this one too, so that an effect of several layers is handled as one.
class ParticleSystem : public Graphic {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float life = 0;
        float size = 0;
        float rotation = 0;
        float spin = 0;
        /// Where it is in its sway, in degrees.
        float phase = 0;
        std::size_t sprite = 0;
    };

    /// Each particle takes one; with none it is a square.
    std::vector<Sprite> sprites;
    /// Particles a second, and particles at once at the start of each `duration`.
    float rate = 0;
    int burst = 0;
    float delay = 0;
    float duration = 1;
    bool loop = false;
    bool playOnEnable = true;
    /// Seconds that have already passed when it starts by itself.
    float prewarm = 0;
    int maxParticles = 300;

    Vec2 life{1, 1};
    /// The width; the height keeps the sprite's proportions.
    Vec2 particleSize{30, 30};
    Vec2 speed;
    /// Degrees, anticlockwise from the right.
    Vec2 direction{0, 360};
    /// How far out along its direction a particle is born. With a negative speed it then flies inwards.
    Vec2 radius;
    Vec2 particleRotation;
    /// Degrees a second.
    Vec2 spin;
    /// Turns the sprite's right side the way that it flies.
    bool alignToMotion = false;
    /// An acceleration.
    Vec2 gravity;
    /// How fast speed dies away, per second.
    float drag = 0;
    /// How far it drifts to and fro sideways, as a leaf does.
    float sway = 0;

    /// Over a particle's life, from 0 to 1.
    Keyframes sizeOverLife{{{0, 1}}};
    Keyframes alphaOverLife{{{0, 1}, {0.6f, 1}, {1, 0}}};
    /// The tint that it has reached, from white, at the end of its life.
    Color endTint;

    /// Starts emitting from the beginning, unless it is emitting already.
    void play();
    /// Stops emitting; the particles live on.
    void stop();
    void clear();
    /// Clears and emits from the beginning.
    void replay();
    /// Replays and skips ahead.
    void simulate(float seconds);

    /// Whether this system is emitting or has particles left.
    bool isPlaying() const { return _emitting || !_particles.empty(); }
    const std::vector<Particle>& particles() const { return _particles; }

    void draw(Painter& painter, const Rect& rect) override;

protected:
    void onLoaded() override;
    void onEnable() override;
    void onDisable() override;

private:
    void update() override;
    std::vector<Ref<ParticleSystem>> layers() const { return object().allInChildren<ParticleSystem>(); }
    void startEmitting();
    void skip(float seconds);
    void advance(float seconds);
    int takeDueParticles(float seconds);
    void emit();

    std::vector<Particle> _particles;
    bool _emitting = false;
    /// Within the present `duration`; negative during the delay.
    float _time = 0;
    /// The fraction of a particle that `rate` has earned so far.
    float _owed = 0;
    bool _burstDue = false;
};

}  // namespace tw
