/*
 * Sizes objects and sets out their children in lines and grids. Before each draw, `Arrangers`
 * starts from the arrangers that have no enabled one above them, and `arrangeNow` works from the
 * deepest children upwards, so that a parent measures finished sizes. A line or grid collects its
 * `members`, fits its own size if asked, and works out centres counted from the upper left of the
 * padded area. `place` then turns these into anchored positions and remembers them for the next
 * round.
 */
#include "engine/widgets/arrangement.h"

#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/widgets/text.h"

namespace tw {
namespace {

/// Arranges every enabled arranger once a frame, from the outermost ones.
class Arrangers : public System {
public:
    std::vector<Ref<Arranger>> enabled;

    void beforeDraw() override {
        for (const Ref<Arranger>& arranger : enabled) {
            const Ref<Object> parent = arranger->object().parent();
            const Ref<Arranger> outer = parent ? parent->inParents<Arranger>() : Ref<Arranger>();
            // The others are reached from the arranger above them, so starting here as well would
            // repeat their work.
            if (!outer || !outer->enabled()) Arranger::arrangeNow(arranger->object());
        }
    }
};

// The share of the spare room that goes before the content: of 100 units, 0, 50 or 100.
float shareBefore(Place place) {
    return place == Place::Start ? 0 : place == Place::Center ? 0.5f : 1;
}

/// From an offset that is counted rightwards and downwards from the area's upper left corner.
Vec2 fromUpperLeft(const Rect& area, Vec2 offset) {
    return {area.min.x + offset.x, area.max.y - offset.y};
}

// Adds only the difference, so whatever else makes up the size is kept. With a `sizeDelta` of -20
// and a size of 300, asking for 350 gives a `sizeDelta` of 30.
void setSide(Object& object, float Vec2::*side, float length) {
    object.sizeDelta.*side += length - object.size().*side;
}

}  // namespace

TW_COMPONENT(LinearArranger) {
    TW_FIELD(spacing);
    TW_FIELD(padding);
    TW_FIELD(justify);
    TW_FIELD(align);
    TW_FIELD(fit);
}

TW_COMPONENT(Row, LinearArranger) {}

TW_COMPONENT(Column, LinearArranger) {}

TW_COMPONENT(Grid) {
    TW_FIELD(cell);
    TW_FIELD(spacing);
    TW_FIELD(padding);
    TW_FIELD(columns);
    TW_FIELD(justify);
    TW_FIELD(fit);
}

TW_COMPONENT(FitText) {
    TW_FIELD(side);
    TW_FIELD(limit);
}

TW_COMPONENT(Unarranged) {}

void readField(const LayoutValue& value, Padding& field) {
    const std::vector<float> n = value.numbers();
    if (n.size() != 1 && n.size() != 2 && n.size() != 4) value.fail("needs 1, 2 or 4 numbers");
    // The indices wrap round the count, so "10 20" gives 10 left and right, and 20 at the top and
    // bottom.
    field = {n[0], n[1 % n.size()], n[2 % n.size()], n[3 % n.size()]};
}

void Arranger::arrangeNow(Object& object) {
    // Children first, since a parent goes by their sizes.
    for (const auto& child : object.ownedChildren()) {
        if (child->activeSelf()) arrangeNow(*child);
    }
    // Arrangers on the same object run in the order of its components, so a later one sees the
    // size that an earlier one set.
    for (const auto& component : object.ownedComponents()) {
        auto* arranger = dynamic_cast<Arranger*>(component.get());
        if (arranger && arranger->enabled()) arranger->arrange();
    }
}

void Arranger::onEnable() {
    service<Arrangers>().enabled.emplace_back(this);
    arrangeNow(object());
}

void Arranger::onDisable() {
    std::erase(service<Arrangers>().enabled, this);
}

std::vector<Ref<Object>> Arranger::members() const {
    std::vector<Ref<Object>> children = object().children();
    std::erase_if(children, [](const Ref<Object>& child) {
        return !child->activeSelf() || child->isDoomed() || child->get<Unarranged>();
    });
    return children;
}

void Arranger::place(const std::vector<Ref<Object>>& members, const std::vector<Vec2>& centres) {
    const Rect own = object().rect();
    _placed.resize(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        Object& member = *members[i];
        const Vec2 anchor = own.at(member.anchorMin + (member.anchorMax - member.anchorMin) * member.pivot);
        // Takes off the member's own centre and its anchor point. For a centre at 50, a rectangle
        // centred on 20 and an anchor at 0, the position is 30.
        const std::pair placement(members[i], centres[i] - member.rect().centre() - anchor);
        // Compares with the last placement, not with where the member is now. The member is part
        // of it, so a change in the order places it afresh.
        if (std::exchange(_placed[i], placement) != placement) member.anchoredPosition = placement.second;
    }
}

void LinearArranger::arrangeAlong(float Vec2::*along, float Vec2::*across) {
    const std::vector<Ref<Object>> children = members();
    // Starts one spacing short, since the loop adds one for each child: three of 100 with spacing
    // 10 make 320.
    float length = children.empty() ? 0 : -spacing;
    for (const Ref<Object>& child : children) length += child->size().*along + spacing;
    if (fit) setSide(object(), along, length + padding.total().*along);

    // Read after the fit, which may have changed the rectangle.
    const Rect area = padding.inside(object().rect());
    // Negative when the children are too long: 320 in 300, centred, starts at -10 and sticks out
    // equally at both ends.
    float next = (area.size().*along - length) * shareBefore(justify);
    std::vector<Vec2> centres;
    for (const Ref<Object>& child : children) {
        const Vec2 size = child->size();
        Vec2 corner;
        corner.*along = next;
        corner.*across = (area.size().*across - size.*across) * shareBefore(align);
        centres.push_back(fromUpperLeft(area, corner + size / 2));
        next += size.*along + spacing;
    }
    place(children, centres);
}

void Grid::arrange() {
    const std::vector<Ref<Object>> children = members();
    const int count = static_cast<int>(children.size());
    const Vec2 pitch = cell + spacing;
    const float room = object().size().x - padding.total().x;
    // The last column needs no spacing after it, so one is added to the room: 430 with cells of
    // 100 and spacing 10 gives 440 / 110 = 4. There is at least one column, however narrow the
    // object.
    const int across =
        std::max(1, columns > 0 ? columns : static_cast<int>((room + spacing.x) / std::max(pitch.x, 1.0f)));
    const int rows = (count + across - 1) / across;
    // Without children there are 0 rows, and the maximum keeps the spacing from making the height
    // negative.
    if (fit) setSide(object(), &Vec2::y, std::max(0.0f, rows * pitch.y - spacing.y) + padding.total().y);

    const Rect area = padding.inside(object().rect());
    const Vec2 first = cell / 2 + Vec2((room - (across * pitch.x - spacing.x)) * shareBefore(justify), 0);
    std::vector<Vec2> centres;
    for (int i = 0; i < count; ++i) {
        // The size is set first, because `place` reads each member's rectangle.
        children[i]->setSize(cell);
        centres.push_back(fromUpperLeft(area, first + pitch * Vec2(i % across, i / across)));
    }
    place(children, centres);
}

void FitText::arrange() {
    const Ref<Text> text = object().get<Text>();
    if (!text) return;
    // Rounded up before the limit applies: 41.2 becomes 42, or 40 under a limit of 40.
    const float wanted = std::ceil(side == Side::Height ? text->preferredHeight() : text->preferredSize().x);
    setSide(object(), side == Side::Height ? &Vec2::y : &Vec2::x, limit > 0 ? std::min(wanted, limit) : wanted);
}

}  // namespace tw
