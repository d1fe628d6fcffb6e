#pragma once

#include <string>

#include "core/helpers/math_helper.h"
#include "engine/scene/object.h"

namespace tw::ZNHelper {

/// Whole seconds since the start of 1970, UTC, by the game's clock.
int MyTime();
/// The same at the start of the present UTC day.
int MyTimeWithoutTodaySeconds();
/// "02m05s" for 125; the minutes are not split into hours.
std::string ConvertTimeToStrMS(int seconds);
constexpr bool IsLayerInLayerMask(int layer, int mask) {
    return (mask | static_cast<int>(1u << (layer & 31))) == mask;
}

/// Screens wider than this, as width over height, shrink what is placed by the screen's ratio.
inline constexpr float kReferenceScreenRatio = 0.56f;
/// 1 on a screen as narrow as the reference or narrower, else less.
float ScreenRatioFactor(Vec2 screenSize);
/// The scale that a wide screen gives; (1, 1, 1) on a narrow one, whatever the scale was.
Vec3 GetScaleByScreenRatio(Vec3 scale, Vec2 screenSize);

/// The object's component of this type, added first if it has none.
template <class T>
Ref<T> AddOrGetComponent(Object& object) {
    return object.getOrAdd<T>();
}

}  // namespace tw::ZNHelper
