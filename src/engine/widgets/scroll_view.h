#pragma once

#include "engine/enum.h"
#include "engine/input/pointer_handler.h"
#include "engine/widgets/draw_modifier.h"

namespace tw {

/// Lets the player move `content` about within that object's parent, by drag and by wheel, and cuts off what lies
/// outside its own rectangle. It goes by real time. Code may move the content too.
///
/// Content that is smaller than the view rests where its pivot says: at the top for a pivot at the top.
class ScrollView : public DrawModifier, public PointerHandler {
public:
    /// What happens at the content's ends: it springs back, it stops, or it has none.
    TW_MEMBER_ENUM(Ends, Elastic, Clamped, Free);

    Ref<Object> content;
    bool horizontal = false;
    bool vertical = true;
    Ends ends = Ends::Elastic;
    /// About how many seconds springing back takes.
    float elasticity = 0.1f;
    bool inertia = true;
    bool clips = true;
    /// Stretched over the part of its parent that stands for what is in view; hidden when everything is.
    Ref<Object> scrollThumb;
    /// Canvas units a second.
    Vec2 velocity;

    /// A turn of the wheel counts as a drag, which ends when its glide does.
    Event onDragBegin;
    Event onDrag;
    Event onDragEnd;
    /// With the normalised position, whenever the content has moved or changed size.
    EventOf<Vec2> onValueChanged;

    /// From 0 at the left and the bottom to 1 at the right and the top. Setting it stops the content.
    Vec2 normalizedPosition() const;
    void setHorizontalPosition(float fraction) { setPosition(&Vec2::x, fraction); }
    void setVerticalPosition(float fraction) { setPosition(&Vec2::y, fraction); }
    void scrollToTop() { setVerticalPosition(1); }
    /// Brings something inside the content as near to the middle of the view as the ends allow.
    void scrollTo(const Object& target);
    void stopMovement();
    bool isDragging() const { return _dragging; }

    void modify(DrawState& state, const Rect& rect) const override;
    bool takesDrag(Vec2 direction) const override;
    bool takesWheel() const override { return !_dragging; }
    void pressed(const Pointer&) override { velocity = {}; }
    void dragBegan(const Pointer& pointer) override;
    void dragged(const Pointer& pointer) override;
    void dragEnded(const Pointer&) override;
    void wheelTurned(Vec2 notches) override;

protected:
    void onLoaded() override;
    void wake() override;
    void onDisable() override;

private:
    using Axis = float Vec2::*;

    void lateUpdate() override;
    void coast(Axis axis, float seconds);
    void glideByWheel(float seconds);
    void showThumb();
    void setPosition(Axis axis, float fraction);

    std::vector<Axis> axes() const;
    Object& viewport() const { return *content->parent(); }
    /// The lowest and the highest anchored position at which the content rests.
    Rect travel() const;
    Vec2 withinEnds(Vec2 position) const;

    bool _dragging = false;
    /// Where the content would be with the pointer at the viewport's origin.
    Vec2 _grip;
    Vec2 _wheelLeft;
    Vec2 _lastPosition;
    Vec2 _lastSize;
};

}  // namespace tw
