#pragma once

#include <string>
#include <string_view>

#include "core/helpers/math_helper.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/widgets/graphic.h"

namespace tw {
class Camera;
class Collider;
class Image;
class ParticleSystem;
}  // namespace tw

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
/// The same for an element's own scale, on the screen that the game is drawn on.
Vec3 GetScaleByScreenRatio(const Object& element);
/// On a wide screen, brings the element's anchored height toward 0 by the screen's factor; a narrow one changes
/// nothing.
void PlaceByScreenRatio(Object& element, Vec2 screenSize);
void PlaceByScreenRatio(Object& element);
/// On a wide screen, shrinks the element's scale by the screen's factor.
void ScaleByScreenRatio(Object& element, Vec2 screenSize);
void ScaleByScreenRatio(Object& element);

/// A picture of the whole texture, centred, sized at this many of its pixels to a world unit.
Sprite CreateSpriteAt(const Sprite& texture, float pixelsPerUnit);
/// At 100 pixels to a world unit.
inline Sprite MCreateSprite(const Sprite& texture) {
    return CreateSpriteAt(texture, 100);
}
/// At 128 pixels to a world unit.
inline Sprite CreateSprite(const Sprite& texture) {
    return CreateSpriteAt(texture, 128);
}
/// The PNG or JPEG picture that a built asset holds, at a canvas unit to a pixel and named by its path; empty when the
/// asset is missing or holds no picture.
Sprite LoadPNG(std::string_view path);
inline Sprite LoadImageFromStreamingAssets(std::string_view path) {
    return LoadPNG(path);
}

/// Clears and starts again the system and every one on the active part of its tree, the system itself twice.
void ReplayAll(ParticleSystem& system);

/// Keeps red, green and blue.
void SetAlpha(Image& image, float alpha);
/// Fades every active text on the object and below it to `alpha` over `seconds`, and returns at once.
void FadeAllTK2DTextMeshesChildren(Object& object, float alpha, float seconds);

/// The rectangle that places the component: every object of the scene is one.
inline Ref<Object> GetRectTransform(Component& component) {
    return component.object();
}

// World positions, one axis at a time.
void SetPositionX(Object& object, float x);
void SetPositionY(Object& object, float y);
inline void SetTransformPositionX(Object& object, float x) {
    SetPositionX(object, x);
}
inline void SetTransformPositionY(Object& object, float y) {
    SetPositionY(object, y);
}
inline float GetTransformPositionXAndAddValue(const Object& object, float value) {
    return object.worldPosition().x + value;
}
inline float GetTransformPositionYAndAddValue(const Object& object, float value) {
    return object.worldPosition().y + value;
}

/// The world box, in world units, that holds a box given in the object's own space, which is counted in canvas
/// units from its pivot; depth passes through. And the box in the object's own space that holds a world box.
Bounds TransformBounds(const Object& object, const Bounds& local);
Bounds InverseTransformBounds(const Object& object, const Bounds& world);

/// Outlines a world rectangle in `color` for `seconds`, on top of everything the scene draws: bottom, top, left and
/// right edges, each an object of the root "DebugRect" that goes when the time is up.
Ref<Object> DebugDrawRect(const Rect& world, Color color, float seconds);

/// Where a point of the camera's view lies in the world, from (0, 0) at its lower left to (1, 1) at its upper right.
/// Without a camera, the scene's main camera; without one either, the whole screen.
Vec2 ViewPortToWorldPosInCam(Vec2 viewport, const Camera* camera = nullptr);
inline Vec2 ViewPortToCanvasPos(float x, float y, const Camera* camera = nullptr) {
    return ViewPortToWorldPosInCam({x, y}, camera);
}
/// What the camera's view covers in the world.
Bounds ViewPortInCamWorldBounds(const Camera* camera = nullptr);
Rect ViewPortInCamWorldRect(const Camera* camera = nullptr);

/// Moves the collider's object so that the point of its box at `anchor` (0, 0 its lower left, 1, 1 its upper right)
/// lies on the world point `position`.
void Set2DWorldPositionByCollider2DWithAnchor(Collider& collider, Vec2 position, Vec2 anchor);
inline void Set2DWorldPositionByCollider2D(Collider& collider, Vec2 position) {
    Set2DWorldPositionByCollider2DWithAnchor(collider, position, {0.5f, 0.5f});
}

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
