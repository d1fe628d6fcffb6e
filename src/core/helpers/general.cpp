/*
 * Helpers that game code calls for time, layout on wide screens, sprites, particles, boxes, camera
 * views and short-lived objects. Nothing is stored between calls: sizes, cameras and the time are
 * asked for on each one. Lengths cross between world units and canvas units by
 * kCanvasUnitsPerWorldUnit, so each conversion has to happen exactly once on the way in or out.
 * The box functions share one corner-mapping routine, and the view functions share one lookup that
 * picks the camera. Objects made for a debug outline or a sound remove themselves through a timed
 * callback.
 */
#include "core/helpers/general.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/animation/particle_system.h"
#include "engine/input/collider.h"
#include "engine/render/display.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_data.h"
#include "engine/resources/resources.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "engine/widgets/camera.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "platform/clock.h"

namespace tw {

int ZNHelper::MyTime() {
    const TimeSpan since = service<Clock>().utcNow() - DateTime::unixEpoch();
    return static_cast<int>(since.ticks / TimeSpan::kTicksPerSecond);
}

int ZNHelper::MyTimeWithoutTodaySeconds() {
    const DateTime now = service<Clock>().utcNow();
    // Takes off the seconds gone since midnight: at 01:02:03 that is 3600 + 120 + 3 = 3723.
    return MyTime() - (now.hour() * 3600 + now.minute() * 60 + now.second());
}

std::string ZNHelper::ConvertTimeToStrMS(int seconds) {
    // The 2 is a least width, so long times simply grow: 6000 seconds give "100m00s".
    return fmt::format("{:02}m{:02}s", seconds / 60, seconds % 60);
}

float ZNHelper::ScreenRatioFactor(Vec2 screenSize) {
    const float ratio = screenSize.x / screenSize.y;
    // A 1080 by 1920 screen has ratio 0.5625, just over the reference, and gets about 0.996; 1536
    // by 2048 has 0.75 and gets about 0.747.
    return ratio > kReferenceScreenRatio ? kReferenceScreenRatio / ratio : 1.0f;
}

Vec3 ZNHelper::GetScaleByScreenRatio(Vec3 scale, Vec2 screenSize) {
    const float factor = ScreenRatioFactor(screenSize);
    return factor < 1 ? scale * factor : Vec3{1, 1, 1};
}

namespace {

/// Above every panel, the way a debug line is drawn over the game.
constexpr int kDebugSortingOrder = 32000;
/// Canvas units: a line that reads at any window size.
constexpr float kDebugLineWidth = 3;

Vec2 drawnScreenSize() {
    return service<Display>().screenSize();
}

/// The camera that a scene is seen through when none is named: its root "Main Camera".
const Camera* mainCamera() {
    // Null when either the object or its Camera component is missing. The plain pointer keeps
    // nothing alive, so it is meant for use at once, not for storing.
    const Ref<Object> holder = scenes().active().root().find(Camera::kMainName);
    const Ref<Camera> camera = holder ? holder->get<Camera>() : Ref<Camera>();
    return camera ? &*camera : nullptr;
}

/// Without any camera the world is shown whole, the canvas filling the screen.
Vec2 viewportToWorld(Vec2 viewport, const Camera* camera) {
    // The named camera comes first, then the scene's main one; only with neither does the canvas
    // rectangle stand in, divided down from canvas units to world units.
    if (!camera) camera = mainCamera();
    if (camera) return camera->viewportToWorld(viewport);
    return kCanvasRect.at(viewport) / kCanvasUnitsPerWorldUnit;
}

/// Maps a box corner by corner and gives the upright box that holds them all and the mapped centre.
template <class Map>
Bounds enclose(const Bounds& box, const Map& map) {
    // The map may turn the box, so two opposite corners would not be enough: a square with half
    // sizes of 1, turned by 45 degrees, needs half sizes of about 1.414. Taking the least and
    // greatest of all mapped points also makes the resulting x and y half sizes non-negative.
    // Depth is not mapped.
    const Vec2 centre = map(Vec2{box.center.x, box.center.y});
    Vec2 low = centre;
    Vec2 high = centre;
    // The eight corners give each x-y point twice, once for each depth, which does not change the
    // result.
    for (const Vec3& corner : ZNHelper::GetCorners(box, true)) {
        const Vec2 mapped = map(Vec2{corner.x, corner.y});
        low = {std::min(low.x, mapped.x), std::min(low.y, mapped.y)};
        high = {std::max(high.x, mapped.x), std::max(high.y, mapped.y)};
    }
    const Vec2 middle = (low + high) / 2;
    const Vec2 half = (high - low) / 2;
    return {{middle.x, middle.y, box.center.z}, {half.x, half.y, box.extents.z}};
}

}  // namespace

Vec3 ZNHelper::GetScaleByScreenRatio(const Object& element) {
    // Depth goes in as 1, so on a wide screen the z that comes back is the factor itself.
    return GetScaleByScreenRatio({element.scale.x, element.scale.y, 1}, drawnScreenSize());
}

void ZNHelper::PlaceByScreenRatio(Object& element, Vec2 screenSize) {
    // Multiplies the height that is there now, so on a wide screen a second call shrinks it again.
    // Call it once for each fresh layout.
    element.anchoredPosition.y *= ScreenRatioFactor(screenSize);
}

void ZNHelper::PlaceByScreenRatio(Object& element) {
    PlaceByScreenRatio(element, drawnScreenSize());
}

void ZNHelper::ScaleByScreenRatio(Object& element, Vec2 screenSize) {
    // Builds on the present scale, as the placing does on the height: with a factor of 0.75, two
    // calls leave 0.5625 of the scale.
    element.scale = element.scale * ScreenRatioFactor(screenSize);
}

void ZNHelper::ScaleByScreenRatio(Object& element) {
    ScaleByScreenRatio(element, drawnScreenSize());
}

Sprite ZNHelper::CreateSpriteAt(const Sprite& texture, float pixelsPerUnit) {
    if (!texture) return {};
    // Works on a copy of the sprite's data, so that the new size and the cleared slices do not
    // reach the sprite passed in.
    auto data = std::make_shared<SpriteData>(*texture.data());
    // Pixels to world units to canvas units: 256 pixels at 128 to a unit are 2 world units, then
    // multiplied by the canvas units in each.
    data->size = texture.size() / pixelsPerUnit * kCanvasUnitsPerWorldUnit;
    data->slices = {};
    return Sprite(std::move(data));
}

Sprite ZNHelper::LoadPNG(std::string_view path) {
    const std::optional<std::string> bytes = readAsset(path);
    return bytes ? Sprite::fromBytes(*bytes, std::string(path)) : Sprite();
}

void ZNHelper::ReplayAll(ParticleSystem& system) {
    // The system is listed by hand, so it restarts even if the search for active ones passes it
    // by. The list is complete before anything is cleared or replayed.
    std::vector<Ref<ParticleSystem>> all{Ref<ParticleSystem>(&system)};
    for (Ref<ParticleSystem>& below : system.object().allInChildren<ParticleSystem>(Search::ActiveOnly))
        all.push_back(below);
    for (const Ref<ParticleSystem>& each : all) {
        each->clear();
        each->replay();
    }
}

void ZNHelper::SetAlpha(Image& image, float alpha) {
    image.color.a = alpha;
}

void ZNHelper::FadeAllTK2DTextMeshesChildren(Object& object, float alpha, float seconds) {
    // Each text gets its own tween. One that is inactive at the time of the call gets none and
    // keeps its alpha when it is shown later.
    for (const Ref<Text>& text : object.allInChildren<Text>(Search::ActiveOnly)) tween::fade(text, alpha, seconds);
}

void ZNHelper::SetPositionX(Object& object, float x) {
    // The position is set as a whole, so the other axis is read back and passed on unchanged.
    object.setWorldPosition({x, object.worldPosition().y});
}

void ZNHelper::SetPositionY(Object& object, float y) {
    object.setWorldPosition({object.worldPosition().x, y});
}

Bounds ZNHelper::TransformBounds(const Object& object, const Bounds& local) {
    const Affine toCanvas = object.toCanvas();
    // The object's transform yields canvas units, so the division comes after it; the inverse
    // function below multiplies before its transform for the same reason.
    return enclose(local, [&](Vec2 point) { return toCanvas.apply(point) / kCanvasUnitsPerWorldUnit; });
}

Bounds ZNHelper::InverseTransformBounds(const Object& object, const Bounds& world) {
    // Needs a transform that can be inverted, which a scale of 0 rules out. On a turned object
    // this does not undo TransformBounds exactly, since each way encloses anew: at 45 degrees a
    // square with half sizes of 1 comes back with 2.
    const Affine fromCanvas = object.toCanvas().inverse();
    return enclose(world, [&](Vec2 point) { return fromCanvas.apply(point * kCanvasUnitsPerWorldUnit); });
}

Ref<Object> ZNHelper::DebugDrawRect(const Rect& world, Color color, float seconds) {
    const Ref<Object> holder = Object::create("DebugRect");
    holder->add<Canvas>()->sortingOrder = kDebugSortingOrder;
    // The lines are placed in canvas units, while the caller's rectangle is in world units.
    const Rect shown{world.min * kCanvasUnitsPerWorldUnit, world.max * kCanvasUnitsPerWorldUnit};
    const float width = shown.width();
    const float height = shown.height();
    // Each line is centred on the border it marks, so half its width, 1.5 canvas units, lies
    // outside the rectangle.
    const struct {
        const char* name;
        Vec2 centre;
        Vec2 size;
    } edges[] = {
        {"Bottom", {shown.centre().x, shown.min.y}, {width, kDebugLineWidth}},
        {"Top", {shown.centre().x, shown.max.y}, {width, kDebugLineWidth}},
        {"Left", {shown.min.x, shown.centre().y}, {kDebugLineWidth, height}},
        {"Right", {shown.max.x, shown.centre().y}, {kDebugLineWidth, height}},
    };
    for (const auto& edge : edges) {
        const Ref<Object> line = Object::create(edge.name, holder);
        line->setSize(edge.size);
        line->setCanvasPosition(edge.centre);
        const Ref<Image> image = line->add<Image>();
        image->color = color;
        // Keeps the outline from catching taps meant for what lies beneath it.
        image->takesTaps = false;
    }
    // The timer belongs to the holder's own canvas, and the lines are created under the holder, so
    // destroying it ends the whole outline. The holder is tested first because it may have been
    // destroyed before the time is up.
    holder->get<Canvas>()->after(seconds, [holder] {
        if (holder) holder->destroy();
    });
    return holder;
}

Vec2 ZNHelper::ViewPortToWorldPosInCam(Vec2 viewport, const Camera* camera) {
    return viewportToWorld(viewport, camera);
}

Bounds ZNHelper::ViewPortInCamWorldBounds(const Camera* camera) {
    const Vec2 centre = viewportToWorld({0.5f, 0.5f}, camera);
    // Reads the size off two opposite corners, which takes the view to be upright in the world.
    // The box is flat, with depth and its half size both 0.
    const Vec2 size = viewportToWorld({1, 1}, camera) - viewportToWorld({0, 0}, camera);
    return {{centre.x, centre.y, 0}, {size.x / 2, size.y / 2, 0}};
}

Rect ZNHelper::ViewPortInCamWorldRect(const Camera* camera) {
    // Two corners are enough: the lower right gives the greatest x and least y, the upper left the
    // least x and greatest y.
    const Vec2 lowerRight = viewportToWorld({1, 0}, camera);
    const Vec2 upperLeft = viewportToWorld({0, 1}, camera);
    return {{upperLeft.x, lowerRight.y}, {lowerRight.x, upperLeft.y}};
}

void ZNHelper::Set2DWorldPositionByCollider2DWithAnchor(Collider& collider, Vec2 position, Vec2 anchor) {
    Object& object = collider.object();
    const Vec2 anchored = collider.worldBounds().at(anchor);
    // Moves by the gap instead of setting the position outright, because the box need not be
    // centred on the object's pivot. With the anchor point at (2, 1), a target of (5, 1) and the
    // object at (1, 1), the object goes to (4, 1).
    object.setWorldPosition(object.worldPosition() + (position - anchored));
}

Ref<AudioSource> ZNHelper::PlayClipAtPoint(const AudioClip& clip, Vec2 position, float volume) {
    const Ref<Object> host = Object::create("TempAudio");
    host->setWorldPosition(position);
    const Ref<AudioSource> source = host->add<AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->sharesTwins = true;
    source->play();
    // The host lives for the clip's length from this call, and the returned source goes with it,
    // so a caller that keeps the source has to test it before later use.
    source->after(clip.length, [host] {
        if (host) host->destroy();
    });
    return source;
}

}  // namespace tw
