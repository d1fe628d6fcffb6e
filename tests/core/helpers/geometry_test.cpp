/*
 * Checks the plane geometry, box, text and screen helpers by feeding each one small fixed inputs
 * and comparing exact results, mostly at borders such as touching boxes or parallel segments.
 * These tests are plain functions without shared state. The sound test at the end is different: it
 * runs on the engine fixture, because its audio objects live and die as engine time is stepped.
 */
#include <gmock/gmock.h>

#include "core/helpers/general.h"
#include "core/helpers/math_helper.h"
#include "support/engine_test.h"

namespace tw {
namespace {

using namespace ZNMathHelper;
using ZNHelper::tweenToRotation;

TEST(GeometryHelpers, DistancesSegmentsAndPowers) {
    // The distance is the sum of both axis distances, 3 + 4 = 7, and not the straight line of 5.
    EXPECT_EQ(GetEuclideanDistance({0, 0}, {3, 4}), 7);
    EXPECT_EQ(GetSquaredDistance({0, 0}, {3, 4}), 25);
    // The argument's type picks the answer for zero: the unsigned 64-bit form accepts it, the int
    // form refuses it.
    EXPECT_TRUE(IsPowerOfTwo(std::uint64_t{0}));
    EXPECT_FALSE(IsPowerOfTwo(0));
    EXPECT_TRUE(IsPowerOfTwo(1) && IsPowerOfTwo(64));
    EXPECT_FALSE(IsPowerOfTwo(6) || IsPowerOfTwo(-8));

    EXPECT_TRUE(DoSegmentsIntersect({0, 0}, {2, 2}, {0, 2}, {2, 0}));
    EXPECT_TRUE(DoSegmentsIntersect({0, 0}, {1, 0}, {1, 0}, {1, 1})) << "a shared end";
    EXPECT_FALSE(DoSegmentsIntersect({0, 0}, {2, 0}, {1, 0}, {3, 0})) << "parallel, even on one line";
    EXPECT_FALSE(DoSegmentsIntersect({0, 0}, {1, 0}, {2, -1}, {2, 1}));

    EXPECT_EQ(GetSegmentNormalTowardsPos({0, 0}, {1, 0}, {0, 5}), Vec2(0, 1));
    EXPECT_EQ(GetSegmentNormalTowardsPos({0, 0}, {1, 0}, {0, -5}), Vec2(0, -1));
    // A point on the segment's own line has no side, so the result falls to the same normal as for
    // a point below.
    EXPECT_EQ(GetSegmentNormalTowardsPos({0, 0}, {1, 0}, {3, 0}), Vec2(0, -1));
    EXPECT_TRUE(IsPointCBetweenAB2D({0, 0}, {2, 2}, {1, 1}, 0.01f));
    EXPECT_FALSE(IsPointCBetweenAB2D({0, 0}, {2, 2}, {3, 3}, 0.01f));
}

TEST(GeometryHelpers, TurnsAndFacing) {
    // The turn takes the short way across 0: 350 counts as -10, and a step of 5 towards 10 gives
    // -5. The result is not wrapped back into 0 to 360, as 365 below shows too.
    EXPECT_EQ(tweenToRotation(350, 10, 5), -5);
    EXPECT_EQ(tweenToRotation(10, 350, 5), 365);
    EXPECT_EQ(tweenToRotation(0, 3, 5), 3);
    EXPECT_FLOAT_EQ(FaceObject({0, 0}, {0, 1}, FacingDirection::RIGHT), 90);
    EXPECT_FLOAT_EQ(FaceObject({0, 0}, {0, 1}, FacingDirection::UP), -180);
    // The tolerance is exclusive: a difference of exactly 0.5 is not near.
    EXPECT_FALSE(ZNHelper::FloatsNearValue(1, 1.5f, 0.5f));
    EXPECT_TRUE(ZNHelper::FloatsNearValue(1, 1.4f, 0.5f));
    EXPECT_EQ(ZNHelper::ExtendPoint1Point2By({0, 0}, {3, 4}, 5), Vec2(6, 8));
}

TEST(GeometryHelpers, Boxes) {
    // Bounds take a centre and half sizes, so this box runs from -0.5 to 0.5 and a neighbour
    // centred at 1 starts exactly at its edge.
    const Bounds unit{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    EXPECT_FALSE(ZNHelper::Intersets2D(unit, {{1, 0, 0}, {0.5f, 0.5f, 0.5f}})) << "touching";
    EXPECT_TRUE(ZNHelper::Intersets2D(unit, {{0.9f, 0, 0}, {0.5f, 0.5f, 0.5f}}));
    const auto corners = ZNHelper::GetCorners({{10, 0, 0}, {1, 2, 3}}, true);
    EXPECT_EQ(corners.front(), (Vec3{9, -2, -3}));
    // Callers that index corners rely on this order: z changes first, from -3 to 3, while x and y
    // stay at their low ends.
    EXPECT_EQ(corners[1], (Vec3{9, -2, 3}));
    EXPECT_EQ(corners.back(), (Vec3{11, 2, 3}));
    EXPECT_EQ(ZNHelper::GetCorners({{10, 0, 0}, {1, 2, 3}}, false).back(), (Vec3{1, 2, 3}));
}

TEST(GeneralHelpers, TextsMasksAndScreenRatios) {
    EXPECT_EQ(ZNHelper::ConvertTimeToStrMS(0), "00m00s");
    EXPECT_EQ(ZNHelper::ConvertTimeToStrMS(125), "02m05s");
    EXPECT_EQ(ZNHelper::ConvertTimeToStrMS(6000), "100m00s");
    EXPECT_TRUE(ZNHelper::IsLayerInLayerMask(3, 8));
    EXPECT_FALSE(ZNHelper::IsLayerInLayerMask(3, 4));
    // The expected figures equal 0.56 divided by width over height: 1080 / 1920 is 0.5625, which
    // gives 0.99556.
    EXPECT_NEAR(ZNHelper::ScreenRatioFactor({1080, 1920}), 0.99556f, 1e-5);
    EXPECT_NEAR(ZNHelper::ScreenRatioFactor({1536, 2048}), 0.74667f, 1e-5);
    EXPECT_EQ(ZNHelper::GetScaleByScreenRatio({2, 2, 2}, {1080, 2160}), (Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

using SoundHelpers = EngineTest;

TEST_F(SoundHelpers, EachClipPlayedAtAPointHasAnObjectOfItsOwnUntilItEnds) {
    const AudioClip shorter = AudioClip::load("Sound/effect_battl_addBuff");
    const AudioClip longer = AudioClip::load("Sound/bossMusic");
    // The steps below only prove separate lifetimes if the first clip ends before the second.
    ASSERT_LT(shorter.length, longer.length);
    const Ref<AudioSource> first = ZNHelper::PlayClipAtPoint(shorter, {1, 2});
    const Ref<AudioSource> second = ZNHelper::PlayClipAtPoint(longer, {0, 0}, 0.5f);
    EXPECT_EQ(first->object().name, "TempAudio");
    EXPECT_EQ(second->volume, 0.5f);
    stepSeconds(shorter.length + 0.1f);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    stepSeconds(longer.length - shorter.length);
    EXPECT_FALSE(second);
}

}  // namespace
}  // namespace tw
