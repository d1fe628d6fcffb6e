/*
 * Lets particle systems run for known times and counts the particles in the air. The first test
 * follows a burst and a delayed child layer through a full run and a replay, and the second checks
 * the steady state of a loop and how it drains.
 */
#include "engine/animation/particle_system.h"

#include "support/engine_test.h"

namespace tw {
namespace {

using ParticleSystemTest = EngineTest;

TEST_F(ParticleSystemTest, ABurstFliesDiesAndReplaysWithItsLayers) {
    const Ref<Object> hit = loadScene(R"(
        <object name="Hit">
          <ParticleSystem burst="5" duration="0.1" speed="100" direction="90"/>
          <object name="Smoke"><ParticleSystem burst="2" delay="0.7" duration="0.1"/></object>
        </object>)")
                                .find("Hit");
    const Ref<ParticleSystem> sparks = hit->get<ParticleSystem>();
    const Ref<ParticleSystem> smoke = hit->find("Smoke")->get<ParticleSystem>();
    stepSeconds(0.5f);
    ASSERT_EQ(sparks->particles().size(), 5u);
    // Direction 90 points up, so 0.5 s at speed 100 gives y = 50.
    EXPECT_NEAR(sparks->particles()[0].position.y, 50, 0.1f);
    EXPECT_TRUE(smoke->particles().empty());
    // 1.1 s have now passed: the sparks have died, while the smoke, delayed by 0.7 s, is 0.4 s
    // into its run.
    stepSeconds(0.6f);
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_EQ(smoke->particles().size(), 2u);

    // Replaying the parent also restarts the child layer, which loses its particles and waits out
    // its delay again.
    sparks->replay();
    step();
    EXPECT_EQ(sparks->particles().size(), 5u);
    EXPECT_TRUE(smoke->particles().empty());
}

TEST_F(ParticleSystemTest, SimulatingAheadFillsTheAirAndStoppingLetsItEmpty) {
    const Ref<ParticleSystem> snow =
        loadScene(R"(<object><ParticleSystem rate="10" life="4" loop="true"/></object>)").inChildren<ParticleSystem>();
    // Any time well beyond the life of 4 s will do: births and deaths then balance at 10 * 4 = 40
    // particles.
    snow->simulate(30);
    snow->play();
    EXPECT_NEAR(snow->particles().size(), 40, 1);
    snow->stop();
    // Nothing new is emitted after the stop, so half a lifetime later the older half is gone and
    // about 20 remain.
    stepSeconds(2);
    EXPECT_NEAR(snow->particles().size(), 20, 1);
}

}  // namespace
}  // namespace tw
