#pragma once

#include <vector>

#include "engine/enum.h"
#include "engine/scene/component.h"

// Rows, columns and grids. They place the active children in order and close up over the others, when they are enabled
// and again before each frame is drawn. A child's scale does not count.

namespace tw {

/// `Start` is the left or the top.
TW_ENUM(Place, Start, Center, End);

/// The space kept free inside a rectangle. Layouts give "all", "x y" or "left top right bottom".
struct Padding {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    Vec2 total() const { return {left + right, top + bottom}; }
    Rect inside(const Rect& rect) const { return {rect.min + Vec2{left, bottom}, rect.max - Vec2{right, top}}; }
};
class LayoutValue;
void readField(const LayoutValue& value, Padding& field);

/// A component that sizes its object or places its children.
class Arranger : public Component {
public:
    /// Arranges the object and what is below it at once, for code that reads places just after changing a list.
    static void arrangeNow(Object& object);

protected:
    virtual void arrange() = 0;
    void onEnable() override;
    void onDisable() override;

    /// The children that take a place.
    std::vector<Ref<Object>> members() const;
    /// Centres each member on its point. One whose point has not changed is left alone, so that a tween may move it.
    void place(const std::vector<Ref<Object>>& members, const std::vector<Vec2>& centres);

private:
    std::vector<std::pair<Ref<Object>, Vec2>> _placed;
};

/// What a row and a column share.
class LinearArranger : public Arranger {
public:
    float spacing = 0;
    Padding padding;
    /// Where the children lie along the line, and across it.
    Place justify = Place::Center;
    Place align = Place::Center;
    /// Makes the object as long as its children need.
    bool fit = false;

protected:
    void arrangeAlong(float Vec2::*along, float Vec2::*across);
};

/// From left to right, centred unless `justify` says otherwise.
class Row : public LinearArranger {
    void arrange() override { arrangeAlong(&Vec2::x, &Vec2::y); }
};

/// From the top down.
class Column : public LinearArranger {
public:
    Column() { justify = Place::Start; }

private:
    void arrange() override { arrangeAlong(&Vec2::y, &Vec2::x); }
};

/// Equal cells in rows from the top.
class Grid : public Arranger {
public:
    /// Every child is given this size.
    Vec2 cell{100, 100};
    Vec2 spacing;
    Padding padding;
    /// With 0, as many as there is room for.
    int columns = 0;
    /// Where the block of columns lies across the object.
    Place justify = Place::Center;
    /// Makes the object as high as its rows need.
    bool fit = false;

private:
    void arrange() override;
};

/// Sizes its object to the `Text` on it: the height for the present width, or the width of one line.
class FitText : public Arranger {
public:
    TW_MEMBER_ENUM(Side, Height, Width);

    Side side = Side::Height;
    /// Beyond this the text shrinks instead; 0 sets no limit.
    float limit = 0;

private:
    void arrange() override;
};

/// Keeps its object out of the parent's row, column or grid: for a background or a badge.
class Unarranged : public Component {};

}  // namespace tw
