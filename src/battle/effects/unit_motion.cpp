/*
 * Provides the timed motions of a battle: a model fading out and in at a new place, a bullet's
 * flight and a brief floating text, along with a helper that starts particles partway through. The
 * motions are coroutines that take UnitMotion by value, so each keeps its own copy of the settings
 * across its waits.
 */
#include "battle/effects/unit_motion.h"

#include <cmath>
#include <numbers>

#include "core/constants.h"
#include "engine/animation/particle_system.h"
#include "engine/scene/declare.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"

namespace tw {

TW_COMPONENT(ParticleSystemManager) {
    TW_OPTIONAL(particleSystems);
}

TW_COMPONENT(ParticleSystemScaler) {
    TW_FIELD(particlesScale);
}

namespace {

constexpr float kAheadSeconds = 30;
constexpr float kReduceFade = 0.15f;
constexpr float kReduceHold = 0.2f;
constexpr float kBulletLaunchScale = 0.5f;

Ref<CanvasGroup> groupOf(const Ref<Object>& object) {
    return object ? object->getOrAdd<CanvasGroup>() : Ref<CanvasGroup>();
}

}  // namespace

// Gives the slope of the line in degrees, from -90 to 90, so opposite directions share an angle:
// offsets (1, 1) and (-1, -1) both give 45. A vertical line is handled apart to avoid dividing by
// zero, and two equal points give 0.
float UnitMotion::getRotationBetweenAAndB(Vec2 a, Vec2 b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    if (dx == 0) return dy > 0 ? 90.0f : dy < 0 ? -90.0f : 0.0f;
    return std::atan(dy / dx) * 180.0f / std::numbers::pi_v<float>;
}

Sequence UnitMotion::IEplayMoveTowardAnimation(UnitMotion motion, Vec2 targetPos) {
    const float half = motion.moveTime * 0.5f;
    if (motion.group) tween::fade(motion.group, 0, half);
    co_await waitSeconds(half);
    if (motion.unit_model) {
        const Vec2 gap{motion.moveDistance, 0};
        // The jump happens while the model is faded out. It lands short of the target: for a
        // target at x 500 and a distance of 100, a unit facing right stands at 400 and one facing
        // left at 600.
        motion.unit_model->setWorldPosition(motion.isFacingRight ? targetPos - gap : targetPos + gap);
    }
    if (motion.group) tween::fade(motion.group, 1, half);
    co_await waitSeconds(half);
}

Sequence UnitMotion::IEplayMoveBackAnimation(UnitMotion motion) {
    const float half = motion.moveTime * 0.5f;
    if (motion.group) tween::fade(motion.group, 0, half);
    co_await waitSeconds(half);
    if (motion.unit_model) motion.unit_model->setLocalPosition(motion.modelOriginLocalPos);
    if (motion.group) tween::fade(motion.group, 1, half);
    co_await waitSeconds(half);
}

// Takes twice bulletTime in all: half to fade in at the start, a full one to fly and grow to
// normal size, and half to fade out. The bullet stays active at zero alpha afterwards, so putting
// it away is left to the caller.
Sequence UnitMotion::IEplayBulletCastAnimation(UnitMotion motion, Ref<Object> bullet, Vec2 startPos, Vec2 targetPos) {
    if (!bullet) co_return;
    const float time = motion.bulletTime;
    const Ref<CanvasGroup> group = groupOf(bullet);
    bullet->setWorldPosition(startPos + Vec2{motion.bulletOffsetX, -motion.bulletOffsetY});
    bullet->rotation = getRotationBetweenAAndB(startPos, targetPos);
    group->alpha = 0;
    tween::fade(group, 1, time * 0.5f);
    bullet->setScale(kBulletLaunchScale);
    co_await waitSeconds(time * 0.5f);
    tween::move(bullet, tween::Space::World, targetPos + Vec2{0, -motion.bulletOffsetY}, time);
    tween::scale(bullet, 1, time);
    co_await waitSeconds(time);
    tween::fade(group, 0, time * 0.5f);
    co_await waitSeconds(time * 0.5f);
}

Sequence UnitMotion::IEShowReduceTextAnimation(Ref<Text> ReduceText, std::string textContent, bool isPhysReduce) {
    if (!ReduceText) co_return;
    ReduceText->setText(std::move(textContent));
    Color colour = isPhysReduce ? BXConstants::color_blue_light : BXConstants::color_green;
    // Alpha is cleared before the object is activated, so the text does not flash at full strength
    // ahead of its fade. The whole display lasts 0.15 + 0.2 + 0.2 + 0.15 = 0.7 seconds.
    colour.a = 0;
    ReduceText->color = colour;
    ReduceText->object().setActive(true);
    tween::fade(Ref<Graphic>(ReduceText.get()), 1, kReduceFade);
    co_await waitSeconds(kReduceFade);
    co_await waitSeconds(kReduceHold);
    co_await waitSeconds(kReduceHold);
    tween::fade(Ref<Graphic>(ReduceText.get()), 0, kReduceFade);
    co_await waitSeconds(kReduceFade);
    ReduceText->object().setActive(false);
}

void ParticleSystemManager::createParticleAhead() {
    for (const Ref<ParticleSystem>& system : particleSystems) {
        if (!system) continue;
        // Running the system forward first makes the effect appear already developed instead of
        // building up from empty.
        system->simulate(kAheadSeconds);
        system->play();
    }
}

}  // namespace tw
