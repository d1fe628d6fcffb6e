/*
 * Holds effects of two kinds. The modifiers set values in the paint state that pass to everything
 * below, while the graphics paint over what is already there, so their place in the drawing order
 * decides what they affect. Vignette and Spotlight share a routine that joins rings into
 * triangles. The graphics reset the transform to work on the whole screen, but leave the inherited
 * opacity and clip in force.
 */
#include "engine/widgets/effects.h"

#include <numbers>
#include <random>

#include "engine/render/bitmap.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/widgets/draw_order.h"

namespace tw {
namespace {

constexpr int kStepsPerQuarter = 12;
// Each quarter keeps both its end points, since neighbouring quarters round different corners and
// the gap between them forms the straight side. That makes 4 * 13 = 52 points.
constexpr int kRingPoints = 4 * (kStepsPerQuarter + 1);

/// A closed line at `radius` around a rectangle, and the colour along it.
struct Ring {
    Rect core;
    Vec2 radius;
    Color color;
};

/// Shades the space from each ring to the next.
void drawRings(Painter& painter, std::span<const Ring> rings) {
    static constexpr Vec2 kCorners[] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    std::vector<Vertex> vertices;
    for (const Ring& ring : rings) {
        for (int quarter = 0; quarter < 4; ++quarter) {
            for (int step = 0; step <= kStepsPerQuarter; ++step) {
                const float angle = (quarter + static_cast<float>(step) / kStepsPerQuarter) * 90 * kRadiansPerDegree;
                const Vec2 outwards = Vec2{std::cos(angle), std::sin(angle)} * ring.radius;
                vertices.push_back({ring.core.at(kCorners[quarter]) + outwards, {}, ring.color});
            }
        }
    }
    std::vector<int> indices;
    for (int inner = 0; inner + kRingPoints < std::ssize(vertices); ++inner) {
        // Wraps within the ring: after point 51 comes 0, and after 103 comes 52. The last ring has
        // no outer neighbour, so the loop stops one ring early.
        const int next = inner - inner % kRingPoints + (inner + 1) % kRingPoints;
        indices.insert(indices.end(),
                       {inner, next, next + kRingPoints, inner, next + kRingPoints, inner + kRingPoints});
    }
    painter.drawTriangles({}, vertices, indices);
}

}  // namespace

TW_COMPONENT(GreyScale) {}

TW_COMPONENT(Flash) {
    TW_FIELD(strength);
    TW_FIELD(period);
}

TW_COMPONENT(Vignette, Graphic) {
    TW_FIELD(clearRadius);
}

TW_COMPONENT(Spotlight, Graphic) {
    TW_OPTIONAL(hole);
    TW_FIELD(cornerRadius);
    TW_FIELD(feather);
}

TW_COMPONENT(Glitch, Graphic) {
    TW_FIELD(displacement);
}

void GreyScale::modify(DrawState& state, const Rect&) const {
    state.paint.grey = true;
}

void Flash::modify(DrawState& state, const Rect&) const {
    // Rises from 0 to 1 and back in each period: with 1.2 seconds it is 0.5 at 0.3 and 1 at 0.6.
    const double pulse = period > 0 ? (1 - std::cos(2 * std::numbers::pi * frameTime().realNow / period)) / 2 : 1;
    // Nested flashes do not add up; the stronger one wins.
    state.paint.flash = std::max(state.paint.flash, strength * static_cast<float>(pulse));
}

void Vignette::draw(Painter& painter, const Rect&) {
    constexpr int kBands = 6;
    // A little beyond the corners, because a ring is a polygon.
    constexpr Vec2 kOuterRadius = kCanvasSize * 0.72f;
    std::vector<Ring> rings;
    for (int band = 0; band <= kBands; ++band) {
        const float t = static_cast<float>(band) / kBands;
        // The opacity starts and ends its rise gently, so no edge shows: t of 0 gives none, t of
        // 0.5 half of color.a.
        rings.push_back({{}, kOuterRadius * mix(clearRadius, 1.0f, t), color.withAlpha(color.a * t * t * (3 - 2 * t))});
    }
    painter.state.transform = {};
    drawRings(painter, rings);
}

Spotlight::Spotlight() {
    color = Color::rgb(0x1e1430, 0.7f);
    takesTaps = true;
}

void Spotlight::draw(Painter& painter, const Rect&) {
    // Taking the object's own placement back out leaves the camera's view, which is needed to find
    // the hole on the screen. This must precede the reset of the transform.
    const Affine cameraView = painter.state.transform * object().toCanvas().inverse();
    painter.state.transform = {};
    const Rect opening = hole && hole->activeInHierarchy() ? cameraView.bounds(hole->canvasBounds()) : Rect();
    if (!opening.overlaps(kCanvasRect)) {
        painter.fill(kCanvasRect, color);
        return;
    }
    const Vec2 both{1, 1};
    const float radius = std::min({cornerRadius, opening.width() / 2, opening.height() / 2});
    const Rect core{opening.min + both * radius, opening.max - both * radius};
    // Opacity rises from none at the hole's edge to full at the feather's end, then stays full to
    // beyond the canvas. Inside the first ring nothing is painted.
    const Ring rings[] = {{core, both * radius, color.withAlpha(0)},
                          {core, both * (radius + feather), color},
                          {core, both * (radius + feather + kCanvasSize.x + kCanvasSize.y), color}};
    drawRings(painter, rings);
}

void Glitch::draw(Painter& painter, const Rect&) {
    // It copies what is drawn so far, which is all painted over while it is hidden.
    if (painter.hidden) return;
    constexpr int kBands = 14;
    constexpr float kJumpsPerSecond = 14;
    constexpr float kTallestBand = 0.06f;
    static constexpr Color kGhosts[] = {{1, 0, 0.3f, 0.45f}, {0, 0.8f, 1, 0.45f}};
    // Its own generator: whether a frame is drawn must not change the game's luck.
    std::mt19937 generator(static_cast<unsigned>(frameTime().realNow * kJumpsPerSecond));
    const auto fraction = [&] { return static_cast<float>(generator()) / static_cast<float>(generator.max()); };

    const Sprite screen = Sprite::fromBitmap(painter.readPixels());
    painter.state.transform = {};
    for (int band = 0; band < kBands; ++band) {
        const float bottom = fraction() * (1 - kTallestBand);
        const Rect part{{0, bottom}, {1, bottom + fraction() * kTallestBand}};
        // A fraction of 0.75 with a displacement of 90 moves the band by 45 and its ghost by
        // -22.5.
        const Vec2 jump{(2 * fraction() - 1) * displacement, 0};
        const Rect place{kCanvasRect.at(part.min), kCanvasRect.at(part.max)};
        painter.state.additive = false;
        painter.draw(screen, {place.min + jump, place.max + jump}, color, part);
        painter.state.additive = true;
        painter.draw(screen, {place.min - jump / 2, place.max - jump / 2}, kGhosts[band % 2] * color, part);
    }
}

}  // namespace tw
