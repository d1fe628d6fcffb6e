/*
 * Draws a sprite or a plain rectangle in one of four ways: swept, tiled, sliced or stretched
 * whole. Image::draw works out the area, the visible part and the magnification, then hands them
 * to a short-lived Pieces, whose quads are cut to the visible part. Other methods let the object's
 * size follow its sprite, and opaqueArea tells the draw order how much the image surely covers.
 */
#include "engine/widgets/image.h"

#include "engine/render/painter.h"
#include "engine/scene/declare.h"

namespace tw {
namespace {

/// Draws the pieces of one image, leaving out what lies beyond `shown`.
struct Pieces {
    Painter& painter;
    const Sprite& sprite;
    Color color;
    Rect shown;

    // Cuts the sprite's part in the same proportion as the rectangle: if x runs from 0 to 100, is
    // shown up to 60 and maps to 0 to 0.5, the part ends at 0.3.
    void draw(const Rect& rect, const Rect& part, float magnification) const {
        const Rect cut = rect.intersection(shown);
        if (cut.empty()) return;
        const Affine toFractions = Affine::of(rect.min, 0, rect.size()).inverse();
        const Rect cutPart{part.at(toFractions.apply(cut.min)), part.at(toFractions.apply(cut.max))};
        painter.drawQuad(sprite, cut, color, cutPart, magnification);
    }

    void drawSliced(const Rect& rect, float scale) const {
        const Slices slices = sprite.slices();
        // Corners that do not fit shrink both ways, and so stay round.
        if (slices.left + slices.right > 0) scale = std::min(scale, rect.width() / (slices.left + slices.right));
        if (slices.top + slices.bottom > 0) scale = std::min(scale, rect.height() / (slices.top + slices.bottom));
        const Vec2 low{slices.left, slices.bottom};
        const Vec2 high{slices.right, slices.top};
        const Vec2 perUnit{1 / sprite.size().x, 1 / sprite.size().y};
        // Corners take the scaled slice size while the middle row and column stretch. A sprite 100
        // wide with a left slice of 20 is cut at 0.2.
        const Vec2 edges[] = {rect.min, rect.min + low * scale, rect.max - high * scale, rect.max};
        const Vec2 cuts[] = {{0, 0}, low * perUnit, Vec2{1, 1} - high * perUnit, {1, 1}};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                draw({{edges[column].x, edges[row].y}, {edges[column + 1].x, edges[row + 1].y}},
                     {{cuts[column].x, cuts[row].y}, {cuts[column + 1].x, cuts[row + 1].y}}, scale);
            }
        }
    }

    void drawTiled(const Rect& rect, float scale) const {
        const Vec2 tile = sprite.size() * scale;
        // Tiles below one unit would mean a flood of tiny quads, and a size of 0 would never
        // advance the loops.
        if (tile.x < 1 || tile.y < 1) return;
        // Overhanging tiles in the last row and column are cut by draw.
        for (float top = rect.max.y; top > rect.min.y; top -= tile.y) {
            for (float left = rect.min.x; left < rect.max.x; left += tile.x) {
                draw({{left, top - tile.y}, {left + tile.x, top}}, kUnitRect, scale);
            }
        }
    }

    void drawSweep(const Rect& rect, float amount, float magnification) const {
        // Eighths of a turn end on the corners and the middles of the sides.
        constexpr int kSectors = 8;
        constexpr float kDegreesPerSector = 360.0f / kSectors;
        const auto onEdge = [&](float sector) {
            const float angle = sector * kDegreesPerSector * kRadiansPerDegree;
            const Vec2 direction{std::sin(angle), std::cos(angle)};
            // Dividing by the larger component pushes the direction out to the unit square's edge:
            // 45 degrees lands on the corner (1, 1).
            const Vec2 uv =
                kUnitRect.centre() + direction / (2 * std::max(std::abs(direction.x), std::abs(direction.y)));
            return Vertex{rect.at(uv), uv, color};
        };
        static constexpr int kTriangle[] = {0, 1, 2};
        const float end = amount * kSectors;
        // An amount of 0.3 gives an end of 2.4: two whole sectors and one of 0.4.
        for (float sector = 0; sector < end; ++sector) {
            const Vertex corners[] = {
                {rect.centre(), kUnitRect.centre(), color}, onEdge(sector), onEdge(std::min(sector + 1, end))};
            painter.drawTriangles(sprite, corners, kTriangle, magnification);
        }
    }
};

Rect filledPart(const Rect& rect, Image::FillFrom from, float amount) {
    switch (from) {
        case Image::FillFrom::Left: return {rect.min, rect.at({amount, 1})};
        case Image::FillFrom::Right: return {rect.at({1 - amount, 0}), rect.max};
        case Image::FillFrom::Bottom: return {rect.min, rect.at({1, amount})};
        case Image::FillFrom::Top: return {rect.at({0, 1 - amount}), rect.max};
        case Image::FillFrom::Around: break;
    }
    return rect;
}

}  // namespace

TW_COMPONENT(Image, Graphic) {
    TW_FIELD_AS(sprite, _sprite);
    TW_FIELD(keepAspect);
    TW_FIELD(tiled);
    TW_FIELD(detailScale);
    TW_FIELD(fillAmount);
    TW_FIELD(fillFrom);
    TW_FIELD(mask);
}

void Image::onLoaded() {
    if (hasNoSize()) sizeToSprite();
}

// Anchors that lie apart give the object a size from its parent, so a zero sizeDelta is then no
// lack of size.
bool Image::hasNoSize() const {
    return object().sizeDelta == Vec2() && object().anchorMin == object().anchorMax;
}

void Image::setSprite(const Sprite& sprite) {
    // Must be judged before the sprite is replaced: an object resized since then no longer matches
    // the old sprite and keeps its size.
    const bool follows = hasNoSize() || (_sizedBySprite && object().size() == _sprite.size());
    _sprite = sprite;
    // Stays false until a sprite is set, so an image never given one draws plain colour.
    _blank = !sprite;
    if (follows) sizeToSprite();
}

void Image::sizeToSprite() {
    object().setSize(_sprite.size());
    _sizedBySprite = true;
}

// Must not claim more than draw paints, or drawScenes would mark visible items as hidden. The
// negated comparisons also turn away a fill or opacity that is not a number.
Rect Image::opaqueArea(const Rect& rect) const {
    // A sweep, tiles or a mask may leave gaps; a picture is opaque only once it has been read and found so.
    if (_blank || rect.empty() || !(fillAmount >= 1) || tiled || mask || !(color.a >= 1)) return {};
    if (_sprite && !_sprite.opaque()) return {};
    if (!keepAspect || !_sprite) return rect;
    const Vec2 natural = _sprite.size();
    // Matches the fit in draw: a 50 by 50 sprite in a 200 by 100 rectangle scales by 2 to 100 by
    // 100.
    return Rect::around(rect.centre(), natural * std::min(rect.width() / natural.x, rect.height() / natural.y));
}

void Image::draw(Painter& painter, const Rect& rect) {
    // Written so that a fill of 0 / 0 shows nothing.
    if (_blank || rect.empty() || !(fillAmount > 0)) return;
    const float amount = std::min(fillAmount, 1.0f);
    const Sprite picture = _sprite.maskedBy(mask);
    // Without a picture the stretch is 1 both ways, so keepAspect changes nothing.
    const Vec2 natural = picture ? picture.size() : rect.size();
    const Vec2 stretch{rect.width() / natural.x, rect.height() / natural.y};
    const float fit = std::min(stretch.x, stretch.y);
    const Rect area = keepAspect ? Rect::around(rect.centre(), natural * fit) : rect;
    // Uneven stretches are summed up by their geometric mean: 4 and 1 give 2.
    const float magnification = keepAspect ? fit : std::sqrt(stretch.x * stretch.y);

    const Pieces pieces{painter, picture, color, filledPart(area, fillFrom, amount)};
    // A partial sweep comes first, so tiles and slices are ignored until the fill is complete.
    if (fillFrom == FillFrom::Around && amount < 1) {
        pieces.drawSweep(area, amount, magnification);
    } else if (tiled && picture) {
        pieces.drawTiled(area, detailScale);
    } else if (picture.slices().any() && !keepAspect) {
        pieces.drawSliced(area, detailScale);
    } else {
        pieces.draw(area, kUnitRect, magnification);
    }
}

}  // namespace tw
