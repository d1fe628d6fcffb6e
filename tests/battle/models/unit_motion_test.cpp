/*
 * Plays a unit's walk, projectile and reduction text animations on simulated time and compares
 * position, scale, colour and alpha at chosen moments. Static UnitMotion functions build the
 * animations, the movement ones from the fixture's shared motion settings, and a component's run
 * then drives them as time is stepped. The slope helper is tested by itself, without a scene.
 */
#include <gmock/gmock.h>

#include "battle/effects/unit_motion.h"
#include "core/constants.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"
#include "support/engine_test.h"

namespace tw {
namespace {

class UnitMotionTest : public EngineTest {
protected:
    UnitMotionTest() {
        Object& root = loadScene(
            "<object name='Unit'><ParticleSystemScaler/><object name='model'/><object name='Bullet'/>"
            "<text name='ReduceText' active='false'/></object>");
        unit = root.find("Unit");
        // The scaler is here for its run, which drives the animations; its scaling plays no part
        // in these tests.
        runner = unit->get<ParticleSystemScaler>();
        motion.unit_model = unit->find("model");
        motion.group = motion.unit_model->add<CanvasGroup>();
        motion.moveTime = 0.4f;
        motion.moveDistance = 1;
        motion.bulletTime = 0.4f;
        motion.bulletOffsetX = 0.5f;
        motion.bulletOffsetY = 0.25f;
        // Read before any walk, since this is where the way back has to end.
        motion.modelOriginLocalPos = motion.unit_model->localPosition();
    }

    Ref<Object> unit;
    Ref<ParticleSystemScaler> runner;
    UnitMotion motion;
};

TEST(UnitMotionAngles, FollowTheSlopeAlone) {
    const struct {
        Vec2 to;
        // The angle comes from the slope, so (-1, 1) gives -45 and not 135. With equal x the sign
        // of y chooses between 90 and -90.
        float degrees;
    } cases[] = {{{1, 0}, 0}, {{1, 1}, 45}, {{-1, 1}, -45}, {{0, 2}, 90}, {{0, -2}, -90}};
    for (const auto& c : cases) EXPECT_NEAR(UnitMotion::getRotationBetweenAAndB({0, 0}, c.to), c.degrees, 1e-4f);
}

TEST_F(UnitMotionTest, AWalkEndsBesideTheTargetAndTheWayBackAtHome) {
    auto toward = UnitMotion::IEplayMoveTowardAnimation(motion, {4, 1});
    runner->run(std::move(toward));
    stepSeconds(0.25f);
    // Facing right, the model stops moveDistance short of the target: 4 - 1 = 3. Facing left,
    // below, it stops on the other side, at 4 + 1 = 5.
    EXPECT_EQ(motion.unit_model->worldPosition(), (Vec2{3, 1}));
    stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(motion.group->alpha, 1);

    motion.isFacingRight = false;
    auto fromLeft = UnitMotion::IEplayMoveTowardAnimation(motion, {4, 1});
    runner->run(std::move(fromLeft));
    stepSeconds(0.5f);
    EXPECT_EQ(motion.unit_model->worldPosition(), (Vec2{5, 1}));

    auto back = UnitMotion::IEplayMoveBackAnimation(motion);
    runner->run(std::move(back));
    stepSeconds(0.5f);
    EXPECT_EQ(motion.unit_model->localPosition(), motion.modelOriginLocalPos);
}

TEST_F(UnitMotionTest, AProjectileFliesFromTheLaunchPointToTheTargetsHeight) {
    const Ref<Object> bullet = unit->find("Bullet");
    auto flight = UnitMotion::IEplayBulletCastAnimation(motion, bullet, {0, 0}, {3, 0});
    runner->run(std::move(flight));
    // Checked before any time step, so run must already have placed the bullet: x is 0 + 0.5 and y
    // is 0 - 0.25, at half scale.
    EXPECT_EQ(bullet->worldPosition(), (Vec2{0.5f, -0.25f}));
    EXPECT_EQ(bullet->scale, (Vec2{0.5f, 0.5f}));
    stepSeconds(0.65f);
    // The x offset applies to the launch only, while the y offset also lowers the end point to 0 -
    // 0.25.
    EXPECT_NEAR(bullet->worldPosition().x, 3, 1e-3f);
    EXPECT_NEAR(bullet->worldPosition().y, -0.25f, 1e-3f);
    EXPECT_NEAR(bullet->scale.x, 1, 1e-3f);
    stepSeconds(0.25f);
    // The scene gives Bullet no CanvasGroup; the flight supplies the one that fades it.
    EXPECT_FLOAT_EQ(bullet->get<CanvasGroup>()->alpha, 0);
}

TEST_F(UnitMotionTest, AReductionShowsInItsColourForSevenTenthsOfASecond) {
    const Ref<Text> text = unit->find("ReduceText")->get<Text>();
    auto physical = UnitMotion::IEShowReduceTextAnimation(text, "-35%", true);
    runner->run(std::move(physical));
    // At 0.3 s the text is still opaque; the next step reaches 0.75 s, just past the 0.7 s it may
    // stay.
    stepSeconds(0.3f);
    EXPECT_TRUE(text->object().activeSelf());
    EXPECT_EQ(text->text(), "-35%");
    EXPECT_FLOAT_EQ(text->color.g, BXConstants::color_blue_light.g);
    EXPECT_FLOAT_EQ(text->color.a, 1);
    stepSeconds(0.45f);
    EXPECT_FALSE(text->object().activeSelf());

    auto magic = UnitMotion::IEShowReduceTextAnimation(text, "-10%", false);
    runner->run(std::move(magic));
    // The last argument picks the colour: light blue for true, green for false. It is set as soon
    // as the animation runs, without a step.
    EXPECT_FLOAT_EQ(text->color.r, BXConstants::color_green.r);
}

}  // namespace
}  // namespace tw
