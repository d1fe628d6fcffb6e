/*
 * Runs a snapping carousel, a folding bar and a few small scene helpers. In the carousel, points
 * holds the content position that belongs to each child; DragEnd picks one of them as targetH, and
 * update glides the content there while LerpH is set. isMovingByButton settles who decides
 * tarIndex: while it is set the index given to MoveTo stands, otherwise update takes the nearest
 * point afresh. The bar keeps its state in showState and changes it through fold alone.
 */
#include "ui/widgets/layout_widgets.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "goals/red_dots.h"
#include "platform/random.h"

namespace tw {
namespace {

constexpr float kFocusScale = 1;
constexpr float kOtherScale = 0.7f;
constexpr float kFocusAlpha = 1;
constexpr float kOtherAlpha = 0.2f;
// Within this distance the scale jumps to its goal, since steps in proportion to the gap would
// only creep toward it.
constexpr float kScaleSnap = 0.03f;
constexpr float kScaleRate = 8;
constexpr float kGlideRate = 20;
constexpr float kAlphaSmoothTime = 0.3f;
constexpr float kAlphaStartVelocity = 0.3f;

constexpr float kFoldSeconds = 0.15f;
constexpr Vec2 kClosedViewport{0, -125};
constexpr Vec2 kOpenViewport{0, 100};
constexpr float kClosedButtonY = 30;
constexpr float kOpenButtonY = -80;

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

/// A critically damped step toward `goal`, as a spring that settles in about `smoothTime`.
float smoothDamp(float current, float goal, float velocity, float smoothTime, float seconds) {
    const float omega = 2 / smoothTime;
    const float x = omega * seconds;
    // The polynomial stands in for exp(x), which keeps decay between 0 and 1 however long the
    // frame is. With a smoothTime of 0.3 and 0.03 seconds, omega is 6.67, x is 0.2 and decay about
    // 0.82; with 0 seconds decay is 1 and the result is current.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - goal;
    const float temp = (velocity + omega * change) * seconds;
    return goal + (change + temp) * decay;
}

}  // namespace

TW_COMPONENT(ScrollRectSnap) {
    TW_OPTIONAL(scroll);
    TW_OPTIONAL(target);
    TW_OPERATION(DragEnd);
    TW_OPERATION(OnDrag);
    TW_OPERATION(MoveNext);
    TW_OPERATION(MovePrevious);
    TW_OPERATION(MoveTo);
    TW_OPERATION(RefreshPoints);
    TW_OPERATION(EndLerp);
}

TW_COMPONENT(EHShowTopDownAnim) {
    TW_FIELD(viewport);
    TW_FIELD(showState);
    TW_FIELD(button);
    TW_OPTIONAL(redDotController);
    TW_OPERATION(TopDownBtnTapped);
}

TW_COMPONENT(EHMoveByContent) {
    TW_FIELD(offset);
    TW_FIELD(content);
    TW_OPERATION(OnValueChanged);
}

TW_COMPONENT(EHClickManager) {
    TW_FIELD(clicker);
}

TW_COMPONENT(RandomSprite) {
    TW_FIELD(sps);
}

TW_STRUCT(SingleUnderline) {
    TW_FIELD(Pos);
    TW_FIELD(Size);
}

TW_COMPONENT(changeColor4) {}

// The carousel

int ScrollRectSnap::nearestPoint(const std::vector<float>& points, float x) {
    // For points 0, -300 and -600 and x = -170 the distances are 170, 130 and 430, so the result
    // is 1. An empty list gives 0, which is no valid index, so callers test for that first.
    int nearest = 0;
    for (int index = 1; index < std::ssize(points); ++index) {
        if (std::abs(points[static_cast<std::size_t>(index)] - x) <
            std::abs(points[static_cast<std::size_t>(nearest)] - x)) {
            nearest = index;
        }
    }
    return nearest;
}

void ScrollRectSnap::start() {
    if (!scroll) scroll = object().get<ScrollView>();
    // The view's own inertia would go on moving the content against the glide.
    scroll->inertia = false;
    RefreshPoints();
    styleChildren(true);
}

void ScrollRectSnap::RefreshPoints() {
    points.clear();
    // Content moves opposite to the child it brings into place: a child at x = 300 needs the
    // content at -300. The list is a snapshot, so it has to be refreshed when children are added,
    // removed or moved.
    for (const Ref<Object>& child : scroll->content->children()) points.push_back(-child->localPosition().x);
}

void ScrollRectSnap::update() {
    Object& content = *scroll->content;
    if (LerpH) {
        // The factor is the share of the remaining way covered in this frame: an elasticity of 0.1
        // and 0.016 seconds give 0.032. The clamp keeps a long frame from overshooting the target.
        const float factor = clamp01(scroll->elasticity * kGlideRate * frameTime().realDelta);
        Vec2 position = content.anchoredPosition;
        position.x += (targetH - position.x) * factor;
        content.anchoredPosition = position;
        // The glide only approaches its target, so it ends within a small tolerance that grows
        // with the distance, about 0.0007 for a target of -600.
        if (std::abs(position.x - targetH) <= std::abs(targetH) * 1e-6f + 1e-4f) {
            content.anchoredPosition.x = targetH;
            LerpH = false;
        }
    }
    // lastIndex starts at -1, so the first update reports the starting index too. An index found
    // from the position further down is reported in the next update.
    if (tarIndex != lastIndex) {
        const Ref<Object> receiver = target ? target : Ref<Object>(object());
        if (target) {
            receiver->send(kFocusMessage, tarIndex);
        } else {
            receiver->sendUp(kFocusMessage, tarIndex);
        }
        lastIndex = tarIndex;
    }
    // During a button move the children passed on the way must not take the focus, so the position
    // is ignored until the next drag.
    if (!isMovingByButton && !points.empty()) tarIndex = nearestPoint(points, content.anchoredPosition.x);
    styleChildren(false);
}

void ScrollRectSnap::styleChildren(bool instant) {
    const std::vector<Ref<Object>> children = scroll->content->children();
    for (int index = 0; index < std::ssize(children); ++index) {
        Object& child = *children[static_cast<std::size_t>(index)];
        const bool focused = index == tarIndex;
        const float goal = focused ? kFocusScale : kOtherScale;
        const float current = child.scale.x;
        if (instant || std::abs(current - goal) < kScaleSnap) {
            child.scale = {goal, goal};
        } else {
            const float s = current + (goal - current) * clamp01(frameTime().realDelta * kScaleRate);
            child.scale = {s, s};
        }
        if (const Ref<Image> image = child.inChildren<Image>()) {
            const float alpha = smoothDamp(image->color.a, focused ? kFocusAlpha : kOtherAlpha, kAlphaStartVelocity,
                                           kAlphaSmoothTime, frameTime().delta);
            // The start velocity pushes upward even when the image is already at full alpha, so
            // the result is capped at 1.
            image->color.a = std::min(1.0f, alpha);
        }
    }
}

void ScrollRectSnap::DragEnd() {
    if (!scroll->horizontal || points.empty()) return;
    // After MoveTo the chosen index is kept; after a drag the point nearest to where the content
    // was let go wins.
    const int focus = isMovingByButton ? tarIndex : nearestPoint(points, scroll->content->anchoredPosition.x);
    tarIndex = focus;
    targetH = points[static_cast<std::size_t>(focus)];
    LerpH = true;
}

void ScrollRectSnap::OnDrag() {
    // A drag takes over from a button move and stops the glide, which would otherwise pull against
    // the finger.
    isMovingByButton = false;
    LerpH = false;
}

void ScrollRectSnap::MoveTo(int index) {
    tarIndex = index;
    // The flag must be set before DragEnd, which would otherwise replace the index with the
    // nearest point. The index has to be within points, as DragEnd looks it up there.
    isMovingByButton = true;
    DragEnd();
}

void ScrollRectSnap::MoveNext() {
    // At the last child nothing happens; the carousel does not wrap round.
    if (tarIndex + 1 < std::ssize(points)) MoveTo(tarIndex + 1);
}

void ScrollRectSnap::MovePrevious() {
    if (tarIndex - 1 >= 0) MoveTo(tarIndex - 1);
}

void ScrollRectSnap::EndLerp() {
    LerpH = false;
}

// The fold-out bar

void EHShowTopDownAnim::start() {
    // A bar marked as open in the scene folds itself shut when it starts.
    if (showState) fold(false);
}

void EHShowTopDownAnim::TopDownBtnTapped() {
    fold(!showState);
}

void EHShowTopDownAnim::fold(bool open) {
    // The state changes at once and not when the tweens end, so a tap during the folding turns it
    // back.
    showState = open;
    tween::sizeDelta(viewport, open ? kOpenViewport : kClosedViewport, kFoldSeconds)
        .ease(open ? Ease::OutBack : Ease::InBack);
    tween::moveY(button, tween::Space::Local, open ? kOpenButtonY : kClosedButtonY, kFoldSeconds);
    if (button->childCount() > 0) tween::rotate(button->child(0), open ? 180.0f : 0.0f, kFoldSeconds);
    if (!redDotController) return;
    // The badge goes after 0.15 seconds on opening and 0.075 on closing; it is held by its own
    // reference and tested, as it may be gone by then.
    after(open ? kFoldSeconds : kFoldSeconds / 2, [badge = redDotController] {
        if (badge) badge->hideRedDot();
    });
}

// Small helpers

void EHMoveByContent::OnValueChanged() {
    // With an offset of -20 and a content 500 high, y becomes -520.
    object().anchoredPosition.y = offset - content->size().y;
}

void EHClickManager::update() {
    if (!input().pointerDown()) return;
    clicker->setActive(false);
    // The marker is moved while inactive, so it is not seen jumping from its old place.
    clicker->setWorldPosition(input().pointerWorldPosition());
    clicker->setActive(true);
}

void RandomSprite::start() {
    // With no sprites there is nothing to draw from, and the image keeps the one it has.
    if (sps.empty()) return;
    if (const Ref<Image> image = object().get<Image>()) {
        image->setSprite(sps[static_cast<std::size_t>(randomIndex(sps.size()))]);
    }
}

}  // namespace tw
