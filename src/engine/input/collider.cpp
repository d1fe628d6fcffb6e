/*
 * Keeps a list of enabled colliders, reports when two begin to overlap, and answers which lie
 * under a point. Colliders add and remove themselves as they are enabled and disabled. After each
 * update the overlapping pairs are worked out afresh and compared with those of the update before,
 * so a lasting contact is reported once. Overlap and point tests both use bounds in canvas units.
 */
#include "engine/input/collider.h"

#include "engine/scene/declare.h"
#include "engine/scene/engine.h"

namespace tw {
namespace {

// Asked again before each pair is reported, because the handlers of an earlier pair may have
// disabled or doomed a collider.
bool isPresent(const Ref<Collider>& collider) {
    return collider && collider->isActiveAndEnabled() && !collider->object().isDoomed();
}

/// The enabled colliders, and which of them touch.
class Contacts : public System {
public:
    std::vector<Ref<Collider>> colliders;

    void afterUpdate() override {
        // The new pairs are complete and stored before any handler runs, so handlers that enable
        // or disable colliders do not disturb the loop.
        const std::vector<Pair> before = std::exchange(_touching, overlappingPairs());
        for (const Pair& pair : _touching) {
            const auto& [first, second] = pair;
            if (std::ranges::count(before, pair) > 0 || !isPresent(first) || !isPresent(second)) continue;
            first->onTriggerEnter(second);
            second->onTriggerEnter(first);
        }
    }

private:
    using Pair = std::pair<Ref<Collider>, Ref<Collider>>;

    std::vector<Pair> overlappingPairs() const {
        std::vector<Rect> bounds;
        // Worked out once for each collider, at the same index as in `colliders`, rather than once
        // for each pair.
        for (const Ref<Collider>& collider : colliders) bounds.push_back(collider->bounds());
        std::vector<Pair> pairs;
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            for (std::size_t j = i + 1; j < colliders.size(); ++j) {
                const Collider& first = *colliders[i];
                const Collider& second = *colliders[j];
                // A pair counts only if one side is a trigger and one side has a handler. A
                // handler added during an overlap therefore makes the pair new at the next update,
                // and it is reported then.
                const bool matters = (first.isTrigger || second.isTrigger) &&
                                     !(first.onTriggerEnter.empty() && second.onTriggerEnter.empty());
                if (matters && bounds[i].overlaps(bounds[j])) pairs.emplace_back(colliders[i], colliders[j]);
            }
        }
        return pairs;
    }

    std::vector<Pair> _touching;
};

}  // namespace

TW_COMPONENT(Collider) {
    TW_FIELD(offset);
    TW_FIELD(extent);
    TW_FIELD(isTrigger);
    TW_FIELD(onTriggerEnter);
}

void Collider::onEnable() {
    service<Contacts>().colliders.emplace_back(this);
}

void Collider::onDisable() {
    std::erase(service<Contacts>().colliders, this);
}

Rect Collider::bounds() const {
    const Rect own = object().rect();
    // Without an extent the object's own rect is moved by the offset: (0, 0) to (10, 4) with
    // offset (2, 1) becomes (2, 1) to (12, 5). With one, the rect is ignored and the box lies
    // around the offset.
    const Rect box = extent == Vec2() ? Rect{own.min + offset, own.max + offset} : Rect::around(offset, extent);
    return object().toCanvas().bounds(box);
}

Rect Collider::worldBounds() const {
    const Rect box = bounds();
    return {box.min / kCanvasUnitsPerWorldUnit, box.max / kCanvasUnitsPerWorldUnit};
}

std::vector<Ref<Collider>> Collider::allAt(Vec2 canvasPoint, int layerMask) {
    std::vector<Ref<Collider>> found;
    for (const Ref<Collider>& collider : service<Contacts>().colliders) {
        if ((layerMask & maskOf(collider->object().layer)) && collider->bounds().contains(canvasPoint)) {
            found.push_back(collider);
        }
    }
    // Nearest centre first, which is the one `at` returns; at equal distances the collider enabled
    // earlier stays ahead.
    std::ranges::stable_sort(
        found, {}, [&](const Ref<Collider>& collider) { return (collider->bounds().centre() - canvasPoint).length(); });
    return found;
}

Ref<Collider> Collider::at(Vec2 canvasPoint, int layerMask) {
    const std::vector<Ref<Collider>> found = allAt(canvasPoint, layerMask);
    return found.empty() ? Ref<Collider>() : found.front();
}

}  // namespace tw
