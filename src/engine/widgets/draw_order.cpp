/*
 * Flattens the shown scenes into one sorted list of items, then reads it from the top for taps and
 * from the bottom for drawing. The walk down each tree hands a DrawState by value from parent to
 * child, so a change reaches an object's descendants but not its siblings. The list is rebuilt on
 * each call.
 */
#include "engine/widgets/draw_order.h"

#include <limits>

#include "engine/scene/scenes.h"
#include "engine/widgets/camera.h"
#include "engine/widgets/draw_modifier.h"
#include "engine/widgets/graphic.h"

namespace tw {
namespace {

template <class T>
T* ifEnabled(const std::unique_ptr<Component>& component) {
    return component->enabled() ? dynamic_cast<T*>(component.get()) : nullptr;
}

// Replaces the transform and clip instead of combining them, so cuts made further up are dropped,
// while opacity and sorting order stay.
void lookThrough(const Camera& camera, const Affine& toCanvas, DrawState& state) {
    state.camera = &camera;
    state.paint.transform = camera.view() * toCanvas;
    state.paint.clip = kCanvasRect.intersection(camera.area());
}

// The smallest order puts the background beneath the camera's other items once the list is sorted.
DrawItem backgroundOf(const Camera& camera) {
    return {nullptr, camera.area(), {.camera = &camera, .sortingOrder = std::numeric_limits<int>::min()}};
}

// Modifiers run in a first pass, so they affect graphics on the same object whatever the order of
// its components. Among themselves the order counts: a camera discards the clip of a mask listed
// before it.
void collect(const Object& object, const Rect& parentRect, DrawState state, std::vector<DrawItem>& items) {
    const Rect rect = object.rectWithin(parentRect);
    state.paint.transform = state.paint.transform * object.toParent(parentRect);
    for (const auto& component : object.ownedComponents()) {
        if (const Camera* camera = ifEnabled<Camera>(component)) {
            lookThrough(*camera, object.toCanvas(), state);
            if (camera->clear == Camera::Clear::Color) items.push_back(backgroundOf(*camera));
        } else if (const DrawModifier* modifier = ifEnabled<DrawModifier>(component)) {
            modifier->modify(state, rect);
        }
    }
    // What is flattened to nothing cannot be seen, and graphicAt needs a transform that can be
    // inverted.
    if (state.paint.transform.determinant() == 0) return;

    for (const auto& component : object.ownedComponents()) {
        if (Graphic* graphic = ifEnabled<Graphic>(component)) items.push_back({graphic, rect, state});
    }
    for (const auto& child : object.ownedChildren()) {
        if (child->activeInHierarchy()) collect(*child, rect, state, items);
    }
}

// Lets the main camera view the whole scene, not just what lies below it; its background is added
// when collect reaches its object.
DrawState rootState(const Scene& scene) {
    DrawState state;
    const Ref<Object> holder = scene.root().find(Camera::kMainName);
    const Ref<Camera> camera = holder ? holder->get<Camera>() : Ref<Camera>();
    if (camera && camera->isActiveAndEnabled()) lookThrough(*camera, {}, state);
    return state;
}

}  // namespace

std::vector<DrawItem> drawOrder() {
    std::vector<DrawItem> items;
    for (const auto& scene : scenes().all()) {
        if (!scene->shown) continue;
        const DrawState state = rootState(*scene);
        for (const auto& root : scene->root().ownedChildren()) {
            if (root->activeInHierarchy()) collect(*root, kCanvasRect, state, items);
        }
    }
    // Depth decides first, so depth 1 with order 0 lies above depth 0 with order 100. The sort
    // must be stable to keep tree order among equals.
    std::ranges::stable_sort(items, {}, [](const DrawItem& item) {
        return std::pair(item.state.camera ? item.state.camera->depth : 0, item.state.sortingOrder);
    });
    return items;
}

Ref<Graphic> graphicAt(Vec2 canvasPoint) {
    const std::vector<DrawItem> items = drawOrder();
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (!item->graphic || !item->graphic->takesTaps || !item->state.blocksTaps) continue;
        const PaintState& paint = item->state.paint;
        // The clip is in canvas space, while covers expects a point in the object's own space.
        if (!paint.clip.contains(canvasPoint)) continue;
        if (item->graphic->covers(paint.transform.inverse().apply(canvasPoint), item->rect)) return item->graphic;
    }
    return {};
}

namespace {

/// Whether the item certainly paints every pixel of the canvas opaquely, so that nothing below it can be seen.
bool hidesCanvas(const DrawItem& item) {
    const PaintState& paint = item.state.paint;
    if (paint.alpha < 1 || paint.additive || paint.clip.intersection(kCanvasRect) != kCanvasRect) return false;
    Rect area;
    if (!item.graphic) {
        if (item.state.camera->background.a >= 1) area = item.rect;
    } else if (!item.graphic->additive && item.graphic->color.a > 0) {
        area = item.graphic->opaqueArea(item.rect);
    }
    // Only upright: a turned rectangle's bounds would overstate what it covers.
    const Affine& transform = paint.transform;
    if (area.empty() || transform.xAxis.y != 0 || transform.yAxis.x != 0) return false;
    return transform.bounds(area).intersection(kCanvasRect) == kCanvasRect;
}

}  // namespace

void drawScenes(Painter& painter) {
    const std::vector<DrawItem> items = drawOrder();
    const auto top = std::find_if(items.rbegin(), items.rend(), hidesCanvas);
    // Turns the reverse iterator into an index: with five items and the topmost hider at 3, rend -
    // top is 4, and less 1 is 3.
    const std::size_t firstSeen = top == items.rend() ? 0 : static_cast<std::size_t>(items.rend() - top) - 1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (item.state.paint.alpha <= 0 || item.state.paint.clip.empty()) continue;
        // Items beneath the hider still run their draw; the flag lets a costly one such as Glitch
        // skip its work.
        painter.hidden = i < firstSeen;
        painter.state = item.state.paint;
        if (!item.graphic) {
            painter.fill(item.rect, item.state.camera->background);
        } else if (item.graphic->color.a > 0) {
            painter.state.additive = item.graphic->additive;
            guarded("draw", item.graphic, [&] { item.graphic->draw(painter, item.rect); });
        }
    }
    painter.state = {};
    painter.hidden = false;
}

}  // namespace tw
