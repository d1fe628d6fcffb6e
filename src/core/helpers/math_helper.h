#pragma once

#include <array>
#include <cstdint>

#include "engine/math/geometry.h"

namespace tw {

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec3 operator+(Vec3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vec3 operator-(Vec3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vec3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
};

/// An upright box by its centre and half sizes.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    constexpr Vec3 size() const { return extents * 2; }
    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
};

/// Small plane geometry: distances, segments, alignment and facing.
namespace ZNMathHelper {

/// The way an object's picture looks, in degrees.
enum class FacingDirection { UP = 270, DOWN = 90, LEFT = 180, RIGHT = 0 };

float GetSquaredDistance(Vec2 a, Vec2 b);
/// The sum of the absolute differences, which the game has always called this.
float GetEuclideanDistance(Vec2 a, Vec2 b);
/// Segments that share an end intersect; parallel ones never do, even on one line.
bool DoSegmentsIntersect(Vec2 a1, Vec2 b1, Vec2 a2, Vec2 b2);
/// The segment's unit normal on the side of `position`; the right one on a tie.
Vec2 GetSegmentNormalTowardsPos(Vec2 a, Vec2 b, Vec2 position);
Vec2 GetSegmentCenter(Vec2 a, Vec2 b);
/// True for 0 too.
bool IsPowerOfTwo(std::uint64_t x);
bool IsPowerOfTwo(std::int32_t x);
bool ABCAreAligned2D(Vec2 a, Vec2 b, Vec2 c, float epsilon);
bool IsPointCBetweenAB2D(Vec2 a, Vec2 b, Vec2 c, float epsilon);
/// The turn about the forward axis, in degrees, that makes a picture facing `facing` look from `start` to `target`.
float FaceObject(Vec2 start, Vec2 target, FacingDirection facing);

}  // namespace ZNMathHelper

namespace ZNHelper {

constexpr Vec3 Times(Vec3 v, Vec3 o) {
    return {v.x * o.x, v.y * o.y, v.z * o.z};
}
constexpr Vec2 ToVector2(Vec3 v) {
    return {v.x, v.y};
}
/// The ratio is not clamped.
constexpr Vec3 GetRatioPositionBetweenPointAPointB(Vec3 a, Vec3 b, float ratio) {
    return a + (b - a) * ratio;
}
/// The point `length` beyond `b` on the line from `a` through `b`.
Vec2 ExtendPoint1Point2By(Vec2 a, Vec2 b, float length);
constexpr bool FloatsNearValue(float current, float target, float distance) {
    return (current > target ? current - target : target - current) < distance;
}
/// The next angle of a turn toward `to` by `step` degrees, the short way round.
float tweenToRotation(float from, float to, float step);
/// Whether the boxes overlap in x and y; touching is no overlap.
bool Intersets2D(const Bounds& a, const Bounds& b);
/// The box's x-y extent.
Rect ToRect(const Bounds& box);
/// The eight corners, x slowest and z fastest, around the centre or around the origin.
std::array<Vec3, 8> GetCorners(const Bounds& box, bool includePosition);
/// Whether the point is above the box's bottom less `fraction` of its height.
bool PositionIsAboveBoundsPercentage(Vec3 position, const Bounds& box, float fraction);

}  // namespace ZNHelper
}  // namespace tw
