/*
 * Emits, moves and draws short-lived sprites. Each update passes its time to advance, which asks
 * takeDueParticles how many are due, creates them, moves them all and removes the expired.
 * Prewarming and simulate run the same steps without waiting, so skipped time behaves like played
 * time. The public controls loop over the layers, while emission time, owed fractions and
 * particles belong to each system alone.
 */
#include "engine/animation/particle_system.h"

#include "engine/render/painter.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/tween/scatter.h"

namespace tw {

TW_COMPONENT(ParticleSystem, Graphic) {
    TW_FIELD(sprites);
    TW_FIELD(rate);
    TW_FIELD(burst);
    TW_FIELD(delay);
    TW_FIELD(duration);
    TW_FIELD(loop);
    TW_FIELD(playOnEnable);
    TW_FIELD(prewarm);
    TW_FIELD(maxParticles);
    TW_FIELD(life);
    TW_FIELD(particleSize);
    TW_FIELD(speed);
    TW_FIELD(direction);
    TW_FIELD(radius);
    TW_FIELD(particleRotation);
    TW_FIELD(spin);
    TW_FIELD(alignToMotion);
    TW_FIELD(gravity);
    TW_FIELD(drag);
    TW_FIELD(sway);
    TW_FIELD(sizeOverLife);
    TW_FIELD(alphaOverLife);
    TW_FIELD(endTint);
    TW_OPERATION(play);
    TW_OPERATION(stop);
    TW_OPERATION(replay);
}

namespace {

constexpr float kSkipStepSeconds = 0.05f;
constexpr float kSwayDegreesPerSecond = 110;

}  // namespace

void ParticleSystem::onLoaded() {
    // The duration is a divisor in takeDueParticles, and draw reads both curves for each particle.
    if (duration <= 0) throw std::runtime_error("duration must be above 0");
    if (sizeOverLife.keys.empty() || alphaOverLife.keys.empty()) throw std::runtime_error("a curve needs keys");
}

void ParticleSystem::onEnable() {
    if (!playOnEnable || isPlaying()) return;
    startEmitting();
    // The delay is part of the skipped time: a prewarm of 3 seconds with a delay of 1 leaves 2
    // seconds of emission.
    skip(prewarm);
}

void ParticleSystem::onDisable() {
    _emitting = false;
    _particles.clear();
}

void ParticleSystem::play() {
    for (const auto& layer : layers()) {
        // Layers already emitting keep their clock; a restarted one keeps its living particles,
        // unlike in replay.
        if (!layer->_emitting) layer->startEmitting();
    }
}

void ParticleSystem::stop() {
    for (const auto& layer : layers()) layer->_emitting = false;
}

void ParticleSystem::clear() {
    for (const auto& layer : layers()) layer->_particles.clear();
}

void ParticleSystem::replay() {
    clear();
    for (const auto& layer : layers()) layer->startEmitting();
}

void ParticleSystem::simulate(float seconds) {
    replay();
    for (const auto& layer : layers()) layer->skip(seconds);
}

void ParticleSystem::startEmitting() {
    _emitting = true;
    _burstDue = true;
    // The clock starts below zero, and nothing is emitted until it gets there.
    _time = -delay;
    _owed = 0;
}

void ParticleSystem::skip(float seconds) {
    // Small steps spread the births out over the skipped time. Skipping 0.12 seconds takes steps
    // of about 0.05, 0.05 and 0.02, and ends early once nothing is playing.
    for (float left = seconds; left > 0 && isPlaying(); left -= kSkipStepSeconds)
        advance(std::min(left, kSkipStepSeconds));
}

void ParticleSystem::update() {
    if (!object().timeHeld()) advance(frameTime().delta);
}

void ParticleSystem::advance(float seconds) {
    // Particles over the limit are dropped, not postponed, since they have already been taken off
    // `_owed`.
    for (int due = takeDueParticles(seconds); due > 0 && std::ssize(_particles) < maxParticles; --due) emit();
    // An exponential makes the loss of speed over a second the same however the second is divided
    // into steps.
    const float slowing = std::exp(-drag * seconds);
    for (Particle& particle : _particles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + gravity * seconds) * slowing;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    // Runs after the births, so a particle with a life of 0 goes in the step that made it, and
    // draw can divide by life.
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.life; });
}

int ParticleSystem::takeDueParticles(float seconds) {
    if (!_emitting) return 0;
    _time += seconds;
    if (_time < 0) return 0;
    // In the step that ends the delay, only the part after zero counts: from -0.01, a step of 0.05
    // earns 0.04 seconds.
    _owed += rate * std::min(seconds, _time);
    const int steady = static_cast<int>(_owed);
    // At a rate of 30, a step of 0.05 earns 1.5: one particle now, and the half is carried to the
    // next step.
    _owed -= static_cast<float>(steady);
    const int due = steady + (std::exchange(_burstDue, false) ? burst : 0);
    if (_time >= duration) {
        // The overshoot is kept, so a loop stays in time: 1.03 with a duration of 1 continues at
        // 0.03. Without `loop`, emission ends here.
        _time = std::fmod(_time, duration);
        _emitting = _burstDue = loop;
    }
    return due;
}

void ParticleSystem::emit() {
    Scatter& scatter = service<Scatter>();
    const auto within = [&](Vec2 range) { return scatter.between(range.x, range.y); };
    // One direction serves both position and velocity, so a particle flies along the line on which
    // it was born.
    const Vec2 way = heading(within(direction));
    Vec2 fraction;
    fraction.x = within({0, 1});
    fraction.y = within({0, 1});
    _particles.push_back({.position = object().rect().at(fraction) + way * within(radius),
                          .velocity = way * within(speed),
                          .life = within(life),
                          .size = within(particleSize),
                          .rotation = within(particleRotation),
                          .spin = within(spin),
                          .phase = within({0, 360}),
                          .sprite = static_cast<std::size_t>(within({0, static_cast<float>(sprites.size())}))});
}

void ParticleSystem::draw(Painter& painter, const Rect&) {
    const Sprite square;
    for (const Particle& particle : _particles) {
        // The remainder keeps the index within the list, even if the draw in emit landed on its
        // upper end.
        const Sprite& sprite = sprites.empty() ? square : sprites[particle.sprite % sprites.size()];
        const Vec2 natural = sprite ? sprite.size() : Vec2{1, 1};
        const float spent = particle.age / particle.life;
        // A sprite of 40 by 20 with size 30 is scaled by 0.75, to 30 by 15.
        const float magnification = particle.size * sizeOverLife.at(spent) / natural.x;
        // The sway is added only when drawing and never stored in the position, so it cannot build
        // up. The random phase keeps particles from swaying in step.
        const Vec2 drift{sway * heading(particle.phase + particle.age * kSwayDegreesPerSecond).y, 0};
        const float course =
            alignToMotion ? std::atan2(particle.velocity.y, particle.velocity.x) / kRadiansPerDegree : 0;
        Color tint = color * mix(Color(), endTint, spent);
        tint.a *= alphaOverLife.at(spent);
        painter.draw(sprite, Affine::of(particle.position + drift, particle.rotation + course, {1, 1}),
                     Rect::around({}, natural * magnification), tint);
    }
}

}  // namespace tw
