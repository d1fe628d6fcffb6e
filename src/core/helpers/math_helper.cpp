/*
 * Plane geometry and box arithmetic on plain values, with no state and no order of calls. The
 * larger tests rest on the smaller ones: lying between two points starts with alignment, the
 * choice of a normal compares squared distances, and box overlap goes through the conversion to a
 * rectangle. Boxes carry half sizes, and angles are in degrees.
 */
#include "core/helpers/math_helper.h"

#include <cmath>

namespace tw {

// Leaves out the square root, which is enough for comparing distances.
float ZNMathHelper::GetSquaredDistance(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

float ZNMathHelper::GetEuclideanDistance(Vec2 a, Vec2 b) {
    // From (0, 0) to (3, 4) this gives 7, where the straight line is 5.
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

bool ZNMathHelper::DoSegmentsIntersect(Vec2 a1, Vec2 b1, Vec2 a2, Vec2 b2) {
    const Vec2 a = b1 - a1;
    const Vec2 b = a2 - b2;
    const Vec2 c = a1 - a2;
    // Solves for where the two lines cross: alpha / d is the share of the way along the first
    // segment, beta / d along the second. For (0, 0)-(2, 2) and (0, 2)-(2, 0), d is -8 and both
    // others are -4, so they cross halfway.
    const float d = a.y * b.x - a.x * b.y;
    // Zero for parallel segments, and also when either one has no length.
    if (d == 0) return false;
    const float alpha = b.y * c.x - b.x * c.y;
    const float beta = a.x * c.y - a.y * c.x;
    // Checks that both shares lie from 0 to 1 without dividing; a negative d turns the comparisons
    // round.
    if (d > 0) return alpha >= 0 && alpha <= d && beta >= 0 && beta <= d;
    return alpha <= 0 && alpha >= d && beta <= 0 && beta >= d;
}

Vec2 ZNMathHelper::GetSegmentNormalTowardsPos(Vec2 a, Vec2 b, Vec2 position) {
    const Vec2 left{-(b.y - a.y), b.x - a.x};
    const Vec2 right{b.y - a.y, -(b.x - a.x)};
    // Both candidates are as long as the segment. Measuring from `a` is enough, because only the
    // side of the line decides which is nearer.
    const Vec2 chosen = GetSquaredDistance(position, a + left) < GetSquaredDistance(position, a + right) ? left : right;
    const float length = chosen.length();
    // When `a` and `b` coincide there is no normal, and the zero vector comes back undivided.
    return length > 0 ? chosen / length : chosen;
}

Vec2 ZNMathHelper::GetSegmentCenter(Vec2 a, Vec2 b) {
    return a + (b - a) / 2;
}

bool ZNMathHelper::IsPowerOfTwo(std::uint64_t x) {
    // Clears the lowest set bit, so only a single bit leaves nothing: 8 & 7 is 0, but 12 & 11 is
    // 8.
    return (x & (x - 1)) == 0;
}

bool ZNMathHelper::IsPowerOfTwo(std::int32_t x) {
    // The range test comes first, so that x - 1 cannot overflow at the lowest int.
    return x >= 1 && (x & (x - 1)) == 0;
}

bool ZNMathHelper::ABCAreAligned2D(Vec2 a, Vec2 b, Vec2 c, float epsilon) {
    // The value is twice the triangle's area, not a distance: with `b` 100 away, a `c` just 0.01
    // off the line already gives 1. An epsilon of 0 accepts nothing.
    return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) < epsilon;
}

bool ZNMathHelper::IsPointCBetweenAB2D(Vec2 a, Vec2 b, Vec2 c, float epsilon) {
    if (!ABCAreAligned2D(a, b, c, epsilon)) return false;
    const Vec2 ab = b - a;
    const Vec2 ac = c - a;
    // Compares the projection with the squared length, ends included: for (0, 0), (4, 0) and a `c`
    // at (3, 0), 12 lies within 0 to 16.
    const float along = ab.x * ac.x + ab.y * ac.y;
    return along >= 0 && along <= ab.x * ab.x + ab.y * ab.y;
}

float ZNMathHelper::FaceObject(Vec2 start, Vec2 target, FacingDirection facing) {
    constexpr float kDegreesPerRadian = 57.29578f;
    const Vec2 d = target - start;
    // Not brought back into one turn: with LEFT and a target straight below, -90 - 180 gives -270,
    // the same turn as 90.
    return std::atan2(d.y, d.x) * kDegreesPerRadian - static_cast<float>(facing);
}

Vec2 ZNHelper::ExtendPoint1Point2By(Vec2 a, Vec2 b, float length) {
    const Vec2 d = b - a;
    // The points must differ, since their distance is the divisor. From (0, 0) through (3, 4) by 5
    // gives (6, 8).
    return b + d / d.length() * length;
}

float ZNHelper::tweenToRotation(float from, float to, float step) {
    // Shifts `from` by one turn so that the short way is a plain difference: 350 toward 10 becomes
    // -10 toward 10, and a step of 5 gives -5. The result may thus lie outside 0 to 360.
    if (to - from > 180) {
        from += 360;
    } else if (to - from < -180) {
        from -= 360;
    }
    // Lands exactly on the target instead of stepping past it.
    if (step >= std::abs(from - to)) return to;
    return from < to ? from + step : from - step;
}

bool ZNHelper::Intersets2D(const Bounds& a, const Bounds& b) {
    // The conversion turns negative half sizes round, which the comparisons below depend on.
    const Rect one = ToRect(a);
    const Rect two = ToRect(b);
    return two.max.x > one.min.x && one.max.x > two.min.x && two.max.y > one.min.y && one.max.y > two.min.y;
}

Rect ZNHelper::ToRect(const Bounds& box) {
    // A negative extent is turned round, so that the rectangle's size is positive.
    const Vec2 half{std::abs(box.extents.x), std::abs(box.extents.y)};
    const Vec2 centre{box.center.x, box.center.y};
    return {centre - half, centre + half};
}

std::array<Vec3, 8> ZNHelper::GetCorners(const Bounds& box, bool includePosition) {
    std::array<Vec3, 8> corners;
    const Vec3 base = includePosition ? box.center : Vec3();
    std::size_t next = 0;
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            for (const float sz : {-1.0f, 1.0f}) {
                // The index reads as 4, 2 and 1 for the positive side of x, y and z: corner 5 is
                // +x, -y, +z.
                corners[next++] = base + Vec3{box.extents.x * sx, box.extents.y * sy, box.extents.z * sz};
            }
        }
    }
    return corners;
}

bool ZNHelper::PositionIsAboveBoundsPercentage(Vec3 position, const Bounds& box, float fraction) {
    // A positive fraction lowers the line: for a bottom at 0, a height of 10 and 0.2, any y over
    // -2 passes.
    return position.y > box.min().y - box.size().y * fraction;
}

}  // namespace tw
