#pragma once

#include <string>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"

namespace tw {

class CanvasGroup;
class ParticleSystem;
class Text;

/// The motions a battle unit shows on screen, apart from the unit that runs them: the fade-out walk up to a target and
/// back, a projectile's flight and the floating text of a damage reduction. All run in game time.
struct UnitMotion {
    /// The model holder, which fades through its canvas group.
    Ref<Object> unit_model;
    Ref<CanvasGroup> group;
    float moveTime = 0.2f;
    float moveDistance = 1;
    float bulletTime = 0.3f;
    float bulletOffsetX = 0;
    float bulletOffsetY = 0;
    bool isFacingRight = true;
    Vec2 modelOriginLocalPos;

    /// Vanishes and reappears `moveDistance` world units short of the target's world position.
    static Sequence IEplayMoveTowardAnimation(UnitMotion motion, Vec2 targetPos);
    static Sequence IEplayMoveBackAnimation(UnitMotion motion);
    /// Flies `bullet`, an effect the skill supplies, from the launch point to the target's height, growing to full
    /// size; its own canvas group fades it. Takes twice `bulletTime`.
    static Sequence IEplayBulletCastAnimation(UnitMotion motion, Ref<Object> bullet, Vec2 startPos, Vec2 targetPos);
    /// Shows a reduction for 0.7 s: light blue for a physical one, green for a magic one.
    static Sequence IEShowReduceTextAnimation(Ref<Text> ReduceText, std::string textContent, bool isPhysReduce);
    /// Degrees from a to b by the slope alone, so straight up or down is 90 or -90 and a target behind is not turned.
    static float getRotationBetweenAAndB(Vec2 a, Vec2 b);
};

/// Starts ambient particle effects as though they had run for half a minute.
class ParticleSystemManager : public Component {
public:
    std::vector<Ref<ParticleSystem>> particleSystems;
    void createParticleAhead();

private:
    friend struct Declared<ParticleSystemManager>;
    void start() override { createParticleAhead(); }
};

/// Keeps the scale that a scene gives its particles.
class ParticleSystemScaler : public Component {
public:
    float particlesScale = 1;
    float oldScale = 1;

private:
    friend struct Declared<ParticleSystemScaler>;
    void start() override { oldScale = particlesScale; }
};

}  // namespace tw
