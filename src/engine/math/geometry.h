#pragma once

#include <algorithm>
#include <cmath>

namespace tw {

/// A point or a size. Y is up.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    float length() const { return std::hypot(x, y); }
    constexpr bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator*(Vec2 other) const { return {x * other.x, y * other.y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
};

/// The canvas has its origin at the centre.
inline constexpr Vec2 kCanvasSize{1080, 1920};
inline constexpr float kCanvasUnitsPerWorldUnit = 192;
inline constexpr float kRadiansPerDegree = 3.14159265f / 180;

/// The value that lies `t` of the way from `from` to `to`; `t` is not clamped.
template <class T>
constexpr T mix(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

/// An upright rectangle from its lower left corner to its upper right.
struct Rect {
    Vec2 min;
    Vec2 max;

    static constexpr Rect around(Vec2 centre, Vec2 size) { return {centre - size / 2, centre + size / 2}; }

    constexpr Vec2 size() const { return max - min; }
    constexpr float width() const { return max.x - min.x; }
    constexpr float height() const { return max.y - min.y; }
    constexpr Vec2 centre() const { return (min + max) / 2; }
    /// The point at the given fractions of width and height.
    constexpr Vec2 at(Vec2 fraction) const { return min + size() * fraction; }
    constexpr bool empty() const { return max.x <= min.x || max.y <= min.y; }
    constexpr bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    constexpr Rect intersection(const Rect& other) const {
        return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
                {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
    }
    constexpr bool overlaps(const Rect& other) const { return !intersection(other).empty(); }
    constexpr bool operator==(const Rect&) const = default;
};

/// Maps one plane onto another: a point (x, y) goes to xAxis * x + yAxis * y + origin.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    /// Scales, then turns anticlockwise, then moves.
    static Affine of(Vec2 position, float degrees, Vec2 scale) {
        if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
        const float cosine = std::cos(degrees * kRadiansPerDegree);
        const float sine = std::sin(degrees * kRadiansPerDegree);
        return {Vec2{cosine, sine} * scale.x, Vec2{-sine, cosine} * scale.y, position};
    }

    constexpr Vec2 applyToDirection(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
    constexpr Vec2 apply(Vec2 point) const { return applyToDirection(point) + origin; }
    /// The smallest upright rectangle that holds the mapped one.
    Rect bounds(const Rect& rect) const {
        const Vec2 size = rect.size();
        return Rect::around(apply(rect.centre()), {std::abs(xAxis.x * size.x) + std::abs(yAxis.x * size.y),
                                                   std::abs(xAxis.y * size.x) + std::abs(yAxis.y * size.y)});
    }
    /// `inner` first, then this.
    constexpr Affine operator*(const Affine& inner) const {
        return {applyToDirection(inner.xAxis), applyToDirection(inner.yAxis), apply(inner.origin)};
    }
    constexpr float determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
    /// A map that collapses the plane (scale 0) has no inverse; it answers with one that sends everything to zero.
    constexpr Affine inverse() const {
        const float det = determinant();
        if (det == 0) return {{}, {}, {}};
        Affine result{Vec2{yAxis.y, -xAxis.y} / det, Vec2{-yAxis.x, xAxis.x} / det, {}};
        result.origin = -result.applyToDirection(origin);
        return result;
    }
};

}  // namespace tw
