#pragma once

#include "engine/enum.h"
#include "engine/render/sprite.h"
#include "engine/widgets/graphic.h"

namespace tw {

/// A sprite stretched over its object's rectangle and tinted by `color`, or without one a rectangle of plain colour.
/// A sprite that has slices keeps its corners. An object that was given no size takes that of each sprite it shows.
class Image : public Graphic {
public:
    /// `Around` sweeps clockwise from the top.
    TW_MEMBER_ENUM(FillFrom, Left, Right, Bottom, Top, Around);

    Image() { takesTaps = true; }

    const Sprite& sprite() const { return _sprite; }
    /// An empty sprite, or an unknown path, shows nothing rather than a box of plain colour.
    void setSprite(const Sprite& sprite);
    void setSprite(std::string_view path) { setSprite(Sprite::load(path)); }
    void sizeToSprite();

    /// Fits the sprite into the rectangle with its proportions.
    bool keepAspect = false;
    /// Repeats the sprite from the upper left corner.
    bool tiled = false;
    /// The size of slices and tiles against their natural size.
    float detailScale = 1;
    /// How much of the image shows, from 0 to 1.
    float fillAmount = 1;
    FillFrom fillFrom = FillFrom::Left;
    /// When set, the sprite shows only where this one is opaque.
    Sprite mask;

    void draw(Painter& painter, const Rect& rect) override;
    Rect opaqueArea(const Rect& rect) const override;

protected:
    void onLoaded() override;

private:
    friend struct Declared<Image>;

    bool hasNoSize() const;

    Sprite _sprite;
    bool _blank = false;
    bool _sizedBySprite = false;
};

}  // namespace tw
