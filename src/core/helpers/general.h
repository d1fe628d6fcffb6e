#pragma once

#include <string>

#include "core/helpers/math_helper.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "engine/widgets/graphic.h"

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

/// Its own component first, then every one on it and below it, its own again among them.
template <class T>
std::vector<Ref<T>> GetComponentInSelfAndChildren(const Object& object, bool includeInactive) {
    std::vector<Ref<T>> found;
    if (Ref<T> own = object.get<T>()) found.push_back(own);
    for (Ref<T>& more : object.allInChildren<T>(includeInactive ? Search::All : Search::ActiveOnly))
        found.push_back(more);
    return found;
}

/// Keeps red, green and blue.
inline void SetGraphicAlpha(Graphic& graphic, float alpha) {
    graphic.color.a = alpha;
}

/// Plays a clip once on an object of its own at a point of the world, which goes when the clip ends.
Ref<AudioSource> PlayClipAtPoint(const AudioClip& clip, Vec2 position, float volume = 1);

}  // namespace tw::ZNHelper
