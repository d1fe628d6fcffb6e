#pragma once

#include <random>

#include "engine/math/geometry.h"

namespace tw {

/// Chance for what is only seen, such as shakes and particles, as a service. It is apart from the game's generator, so
/// that changing an effect never changes a play.
class Scatter {
public:
    float between(float low, float high) {
        return mix(low, high, static_cast<float>(_source()) / static_cast<float>(std::minstd_rand::max()));
    }

private:
    std::minstd_rand _source;
};

/// The vector of length 1 at this angle, anticlockwise from the right.
inline Vec2 heading(float degrees) {
    return Affine::of({}, degrees, {1, 1}).xAxis;
}

}  // namespace tw
