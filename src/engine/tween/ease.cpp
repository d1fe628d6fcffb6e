/*
 * Turns linear progress into eased progress. The curves are written once in their slow-first form,
 * and out and inOut derive the other forms from them. eased answers both ends itself before it
 * picks a curve, so a tween starts at exactly 0 and finishes at exactly 1 whatever the rounding.
 * In between, the back and elastic curves leave that range.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace tw {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Each curve is written in its "in" form, slow first; the other forms mirror it.
using Curve = float (*)(float);

float sine(float t) {
    return 1 - std::cos(t * kPi / 2);
}

template <int Exponent>
float power(float t) {
    return std::pow(t, static_cast<float>(Exponent));
}

float back(float t) {
    constexpr float kTenPercentOvershoot = 1.70158f;
    // Negative at first, which is the pull backwards: 0.5 gives about -0.088.
    return t * t * (t + kTenPercentOvershoot * (t - 1));
}

float elastic(float t) {
    // The quarter beyond three whole swings puts the sine at its peak of 1 when t is 1, so the
    // curve ends at 1.
    constexpr float kSwings = 3.25f;
    return power<4>(t) * std::sin(t * kSwings * 2 * kPi);
}

/// Arcs that halve in width towards the start, and so quarter in height, as a ball's do.
float bounce(float t) {
    constexpr float kFallTime = 1 / 2.75f;
    float peak = 1;
    float halfWidth = kFallTime;
    // Steps back from the last arc to the one that holds t. For 0.5 one step moves the peak from 1
    // to about 0.455 and the half width to 0.182, giving about 0.23. The second condition stops at
    // the fourth arc, which begins at 0.
    while (t < peak - halfWidth && halfWidth > kFallTime / 8) {
        peak -= halfWidth * 1.5f;
        halfWidth /= 2;
    }
    return (power<2>(halfWidth) - power<2>(t - peak)) / power<2>(kFallTime);
}

float out(Curve curve, float t) {
    // Mirrored in both time and value: the square at 0.25 becomes 1 - 0.75 * 0.75, or 0.4375.
    return 1 - curve(1 - t);
}

float inOut(Curve curve, float t) {
    // Each half runs the curve at double speed and half height, and they meet at 0.5.
    return t < 0.5f ? curve(2 * t) / 2 : 1 - curve(2 - 2 * t) / 2;
}

}  // namespace

float eased(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return sine(t);
        case Ease::OutSine: return out(sine, t);
        case Ease::InOutSine: return inOut(sine, t);
        case Ease::InQuad: return power<2>(t);
        case Ease::OutQuad: return out(power<2>, t);
        case Ease::InOutQuad: return inOut(power<2>, t);
        case Ease::InCubic: return power<3>(t);
        case Ease::OutCubic: return out(power<3>, t);
        case Ease::InOutCubic: return inOut(power<3>, t);
        case Ease::InQuart: return power<4>(t);
        case Ease::OutQuart: return out(power<4>, t);
        case Ease::InOutQuart: return inOut(power<4>, t);
        case Ease::InQuint: return power<5>(t);
        case Ease::OutQuint: return out(power<5>, t);
        case Ease::InOutQuint: return inOut(power<5>, t);
        case Ease::InBack: return back(t);
        case Ease::OutBack: return out(back, t);
        case Ease::InOutBack: return inOut(back, t);
        case Ease::OutElastic: return out(elastic, t);
        case Ease::OutBounce: return out(bounce, t);
        // Holds the start until t reaches 1, which is answered above.
        case Ease::Step: return 0;
    }
    return t;
}

}  // namespace tw
