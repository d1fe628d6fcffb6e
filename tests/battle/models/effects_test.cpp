/*
 * Exercises a pool that hands out reusable effect copies, the manager that spawns battle effects
 * through it, and a camera shake. The pool tests load a scene with one pool object and request
 * copies by template, then compare the references they get back to see which copy was reused. The
 * shake tests build a camera and shaker for each test and read the viewport between time steps.
 * Time is advanced with step and stepSeconds, so the checks depend on the exact spans passed
 * there.
 */
#include <gmock/gmock.h>

#include "battle/effects/camera_shake.h"
#include "battle/effects/wm_effect_manager.h"
#include "battle/effects/wm_game_object_pool.h"
#include "engine/widgets/camera.h"
#include "support/engine_test.h"

namespace tw {
namespace {

class EffectPoolTest : public EngineTest {
protected:
    EffectPoolTest() {
        Object& root = loadScene("<object name='Pool'><WMGameObjectPool/></object>");
        pool = root.find("Pool")->get<WMGameObjectPool>();
    }
    // Copies are children of the pool's own object, idle ones included, so this counts what exists
    // and not what is showing.
    int copiesUnderPool() const { return pool->object().childCount(); }

    Ref<WMGameObjectPool> pool;
    const Template slash{"battle/effects/commonEffectSlash"};
};

TEST_F(EffectPoolTest, AFirstRequestRegistersOneCopyAndASecondRegistrationChangesNothing) {
    // The first request for an unknown template returns an empty reference but still registers one
    // copy. The later registration asks for 4 and is ignored, which is why poolingNumber stays 1.
    EXPECT_FALSE(pool->Instantiate(slash, {1, 2}, 0));
    pool->RegisterPoolingObject(slash, 4);
    EXPECT_EQ(pool->FindPoolingObject(slash)->poolingNumber, 1);
    const Ref<Object> copy = pool->Instantiate(slash, {1, 2}, 30);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->worldPosition(), (Vec2{1, 2}));
    EXPECT_EQ(copy->rotation, 30);
    // The single copy is handed out again although it is still active.
    EXPECT_EQ(pool->Instantiate(slash, Vec2{0, 0}, 0), copy);
}

TEST_F(EffectPoolTest, CopiesComeInTurnAndTheOldestIsTakenBack) {
    pool->RegisterPoolingObject(slash, 3);
    EXPECT_EQ(copiesUnderPool(), 3);
    for (const Ref<Object>& child : pool->object().children()) EXPECT_FALSE(child->activeSelf());
    const Ref<Object> a = pool->Instantiate(slash, Vec2{}, 0);
    const Ref<Object> b = pool->Instantiate(slash, Vec2{}, 0);
    const Ref<Object> c = pool->Instantiate(slash, Vec2{}, 0);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    // With a, b and c all out, the fourth request wraps round to a and the fifth to b.
    EXPECT_EQ(pool->Instantiate(slash, Vec2{}, 0), a);
    EXPECT_EQ(pool->Instantiate(slash, Vec2{}, 0), b);
}

TEST_F(EffectPoolTest, ACopyDestroyedElsewhereIsReplacedInTheSameRequest) {
    pool->RegisterPoolingObject(slash, 1);
    pool->Instantiate(slash, Vec2{}, 0)->destroy();
    // This step runs between the destruction and the next request. The count of 1 below shows that
    // the replacement took the lost copy's place and was not added beside it.
    step();
    const Ref<Object> replacement = pool->Instantiate(slash, Vec2{}, 0);
    EXPECT_TRUE(replacement);
    EXPECT_EQ(copiesUnderPool(), 1);
}

TEST_F(EffectPoolTest, AnEffectHidesItselfAtItsEndAndRestartsOnReuse) {
    pool->RegisterPoolingObject(slash, 1);
    const Ref<Object> copy = pool->Instantiate(slash, Vec2{}, 0);
    // One second outlasts the effect, so the copy must have hidden itself. The next request has to
    // return that same copy, active again.
    stepSeconds(1);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(pool->Instantiate(slash, Vec2{}, 0), copy);
    EXPECT_TRUE(copy->activeSelf());
}

TEST_F(EffectPoolTest, SpawnersDrawFromThePool) {
    WMEffectManager& effects = WMEffectManager::Instance();
    effects.registerBattleEffects();
    EXPECT_EQ(pool->poolingObjects.size(), WMEffectManager::battleEffectCopies().size());

    std::vector<Ref<Object>> sleeps;
    // The calls use x = 0 to 5. The sixth gets the first call's copy back, moved to x = 5.
    for (int call = 0; call < 6; ++call) sleeps.push_back(effects.playCommonEffectSleep({float(call), 0}));
    EXPECT_EQ(sleeps[5], sleeps[0]);
    EXPECT_EQ(sleeps[5]->worldPosition(), (Vec2{5, 0}));

    effects.playCommonEffectAssassin({3, 3});
    const auto& assassin = pool->FindPoolingObject(effects.commonEffectAssassin)->usingList;
    ASSERT_EQ(assassin.size(), 1u);
    // The call passed (3, 3), yet the copy is expected at the origin: this effect does not take
    // its place from the argument.
    EXPECT_EQ(assassin[0]->worldPosition(), (Vec2{0, 0}));

    const int before = static_cast<int>(pool->object().childCount());
    // Indices 5 and -1 lie just outside the five boss effects, so no usingList may gain a copy.
    // The child count also catches a copy made outside those lists.
    effects.playCommonEffectBossAOE({}, 5);
    effects.playCommonEffectBossAOE({}, -1);
    for (const Template* boss : {&effects.bossDarkEffect, &effects.bossFireEffect, &effects.bossIceEffect,
                                 &effects.bossLightEffect, &effects.bossWaterEffect}) {
        EXPECT_TRUE(pool->FindPoolingObject(*boss)->usingList.empty()) << boss->path;
    }
    EXPECT_EQ(static_cast<int>(pool->object().childCount()), before);
    // The index counts from zero: 1 selects fire, the second in the list above.
    effects.playCommonEffectBossAOE({}, 1);
    EXPECT_EQ(pool->FindPoolingObject(effects.bossFireEffect)->usingList.size(), 1u);
}

class CameraShakeTest : public EngineTest {
protected:
    // The step comes before the shaker is handed out, because the tests use its selfCamera at
    // once.
    Ref<CameraShake> makeShake(float seconds) {
        Object& root = loadScene("<object name='Cam'><Camera/><CameraShake shakeLevel='2' setShakeTime='" +
                                 std::to_string(seconds) + "' shakeFps='10'/></object>");
        step();
        return root.find("Cam")->get<CameraShake>();
    }
};

TEST_F(CameraShakeTest, JittersForItsTimeAndPutsBackTheViewportItStartedWith) {
    const Ref<CameraShake> shaker = makeShake(0.5f);
    Camera& camera = *shaker->selfCamera;
    const Rect start = camera.viewport;
    // Moved after start was read, so that the end of the test can tell the viewport from before
    // this change, which must come back, from the one in force when shake was called.
    camera.viewport = {{0.1f, 0.1f}, {0.9f, 0.9f}};
    shaker->shake();
    // At 10 fps the first jitter is due at 0.1 - 0.03 = 0.07 s: 0.05 s falls before it, and the
    // 0.15 s reached next falls after it.
    stepSeconds(0.05f);
    EXPECT_EQ(camera.viewport.min.x, 0.1f);  // the first step comes after 1 / fps - 0.03 s
    stepSeconds(0.1f);
    EXPECT_NE(camera.viewport.min.x, 0.1f);
    // The jitter is centred on zero and not on the 0.1 set above, and the width returns to 1 from
    // 0.8, so a shake replaces the viewport instead of shifting it.
    EXPECT_LE(std::abs(camera.viewport.min.x), 0.005f + 1e-6f);
    EXPECT_FLOAT_EQ(camera.viewport.width(), 1.0f);
    stepSeconds(0.5f);
    EXPECT_FALSE(shaker->isshakeCamera);
    EXPECT_EQ(camera.viewport.min, start.min);
    EXPECT_EQ(camera.viewport.max, start.max);
}

TEST_F(CameraShakeTest, WithoutTimeAShakeOnlyRaisesItsFlag) {
    const Ref<CameraShake> shaker = makeShake(0);
    shaker->shake();
    // With a shake time of 0 nothing lowers the flag again, and the viewport never leaves the
    // origin.
    stepSeconds(0.3f);
    EXPECT_TRUE(shaker->isshakeCamera);
    EXPECT_EQ(shaker->selfCamera->viewport.min, (Vec2{0, 0}));
}

}  // namespace
}  // namespace tw
