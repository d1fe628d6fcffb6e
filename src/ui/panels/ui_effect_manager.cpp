/*
 * Moves panels in and out with tweens and keeps the back key's stack in step. The slides and the
 * scale pop swap the panel's tag for isAnim while it moves and turn further calls away until its
 * own tag is back; the drop and the lift leave the tag alone. An opening pushes the panel as it
 * starts, bands excepted, and a closing pops it through closed() as it starts. The cleanup comes
 * later, from a timer or a sequence, and tests the panel first, since it may be gone by then.
 */
#include "ui/panels/ui_effect_manager.h"

#include "core/notification_center.h"
#include "engine/scene/declare.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "platform/log.h"
#include "ui/language/wm_font_manager.h"
#include "ui/panels/eh_android_back_controller.h"

namespace tw {
namespace {

constexpr float kDimAlpha = 0.8f;
// The game's dark, in place of pure black.
constexpr Color kDim = Color::rgb(0x1e1430);
constexpr char kBlackChild[] = "black";

constexpr float kSlideDimIn = 0.5f;
constexpr float kSideDimIn = 0.3f;
constexpr float kSlideSeconds = 0.3f;
constexpr float kAppearSeconds = 0.2f;
constexpr float kSlideOutDelay = 0.1f;
constexpr float kDimOutSeconds = 0.2f;
// A slide's cleanup waits for the whole closing: 0.1 s of delay and 0.3 s of movement make 0.4 s.
// If either grows, this must grow with it.
constexpr float kSettleSeconds = 0.4f;

constexpr float kSmallestScale = 0.2f;
constexpr float kPopSeconds = 0.3f;
// The vertical stretch runs from 0.04 to 0.24 s, inside the uniform pop, which ends at 0.3 s.
constexpr float kStretchDelay = 0.04f;
constexpr float kStretchSeconds = 0.2f;
constexpr float kShrinkSeconds = 0.3f;

constexpr float kDropSeconds = 0.5f;
constexpr float kDropFadeSeconds = 0.1f;
constexpr float kLiftSeconds = 0.4f;
// The fade fills the last part of the lift: it begins at 0.3 s and takes 0.1 s, so it ends with
// the 0.4 s movement.
constexpr float kLiftFadeDelay = 0.3f;
constexpr float kLiftFadeSeconds = 0.1f;

constexpr float kFlashAlpha = 0.5f;
constexpr float kFlashInSeconds = 0.15f;
constexpr float kFlashOutSeconds = 0.25f;
constexpr float kFlashScale = 1.3f;
constexpr float kScrollSeconds = 0.1f;

Ref<CanvasGroup> groupOf(Object& panel) {
    return panel.getOrAdd<CanvasGroup>();
}

// Gives an empty ref when the panel has no child of that name or the child has no image; the
// slides then run without darkening.
Ref<Image> blackOf(const Object& panel) {
    const Ref<Object> black = panel.find(kBlackChild);
    return black ? black->get<Image>() : Ref<Image>();
}

EHAndroidBackController& backStack() {
    return EHAndroidBackController::Instance();
}

}  // namespace

TW_COMPONENT(UIEffectManager) {
    TW_FIELD(offsetY);
}

void UIEffectManager::CheckWindowFont(Object& panel) {
    if (panel.tag != tags::FontChecked) WMFontManager::Ensure().CheckPrefabFont(panel);
}

// Every closing, by a button or by the back key, comes through here: the home redraws whatever the panel changed.
void UIEffectManager::closed() {
    // The stack is not told which panel closes: it drops its topmost entry. The pop comes before
    // the notice, so that observers find the stack already shortened.
    backStack().removeFromStack();
    NotificationCenter::DefaultCenter().PostNotification(Ref<Component>(this), notices::RefreshState);
}

void UIEffectManager::showAnimFadeIn(Ref<Object> panel) {
    slideIn(panel, Axis::Y);
}

void UIEffectManager::hideAnimFadeOut(Ref<Object> panel) {
    slideOut(panel, Axis::Y);
}

void UIEffectManager::showAnimFadeInByXaxis(Ref<Object> panel) {
    slideIn(panel, Axis::X);
}

void UIEffectManager::showBandByXaxis(Ref<Object> panel) {
    slideIn(panel, Axis::X, false);
}

void UIEffectManager::hideAnimFadeOutByXaxis(Ref<Object> panel) {
    slideOut(panel, Axis::X);
}

// Puts the panel at the canvas's height, or at minus its width, and slides it back to the position
// it had on entry, which therefore counts as its home. Position and alpha are set before
// activation, so that the panel does not flash up in place.
void UIEffectManager::slideIn(const Ref<Object>& panel, Axis axis, bool stacked) {
    if (panel->tag == tags::isAnim) return;
    // The check reads the tag, so it runs while the panel still carries its own.
    CheckWindowFont(*panel);
    const std::string ownTag = panel->tag;
    panel->tag = tags::isAnim;
    const Timeline slide = tween::timeline(*panel);
    if (const Ref<Image> black = blackOf(*panel)) {
        black->color = kDim.withAlpha(0);
        slide.insert(0, tween::fade(black, kDimAlpha, axis == Axis::Y ? kSlideDimIn : kSideDimIn));
    }
    const Vec2 home = panel->anchoredPosition;
    if (axis == Axis::Y) {
        logInfo("ShowAnimFadeIn:{}:(x,y):{},{}", panel->name, home.x, home.y);
        panel->anchoredPosition.y = kCanvasSize.y;
        slide.insert(0, tween::moveY(panel, tween::Space::Anchored, home.y, kSlideSeconds).ease(Ease::OutQuart));
    } else {
        const Vec2 local = panel->localPosition();
        logInfo("showAnimFadeInByXaxis:{}:(x,y):{},{}", panel->name, local.x, local.y);
        panel->anchoredPosition.x = -kCanvasSize.x;
        slide.insert(0, tween::moveX(panel, tween::Space::Anchored, home.x, kSlideSeconds).ease(Ease::OutQuart));
    }
    const Ref<CanvasGroup> group = groupOf(*panel);
    group->interactable = false;
    group->alpha = 0;
    panel->setActive(true);
    slide.insert(0, tween::fade(group, 1, kAppearSeconds));
    // At 0.4 s the movement, which takes 0.3 s, is over, and the panel accepts input and calls
    // again. The darkening of a vertical slide goes on until 0.5 s.
    after(kSettleSeconds, [panel, ownTag, group] {
        if (!panel) return;
        // The panel may have been switched off in the meantime; an opening ends with it on.
        if (!panel->activeSelf()) panel->setActive(true);
        panel->tag = ownTag;
        if (group) group->interactable = true;
    });
    if (stacked) backStack().addToStack(panel);
}

void UIEffectManager::slideOut(const Ref<Object>& panel, Axis axis) {
    if (panel->tag == tags::isAnim) return;
    const std::string ownTag = panel->tag;
    panel->tag = tags::isAnim;
    const Ref<CanvasGroup> group = groupOf(*panel);
    group->interactable = false;
    const Timeline slide = tween::timeline(*panel);
    if (const Ref<Image> black = blackOf(*panel)) {
        slide.insert(0, tween::fade(black, 0, kDimOutSeconds));
        // Ready for the next opening, which fades it in from nothing.
        slide.onComplete([black] {
            if (black) black->color = kDim.withAlpha(kDimAlpha);
        });
    }
    // Kept because the next slideIn takes its target from the panel's position: left off the
    // canvas, the panel would open there.
    const Vec2 home = panel->anchoredPosition;
    if (axis == Axis::Y) {
        slide.insert(kSlideOutDelay,
                     tween::moveY(panel, tween::Space::Anchored, kCanvasSize.y, kSlideSeconds).ease(Ease::InQuart));
    } else {
        slide.insert(kSlideOutDelay,
                     tween::moveX(panel, tween::Space::Anchored, -kCanvasSize.x, kSlideSeconds).ease(Ease::InQuart));
    }
    after(kSettleSeconds, [panel, ownTag, group, home, slide] {
        if (!panel) return;
        // The slide ends on the same frame; it must not move the panel after it is put back.
        slide.complete();
        panel->anchoredPosition = home;
        panel->setActive(false);
        panel->tag = ownTag;
        if (group) group->interactable = true;
    });
    // Runs as the slide starts, not after it, so that what lies behind is told to redraw while the
    // panel is still leaving.
    closed();
}

void UIEffectManager::showAnimFadeInByScale(Ref<Object> panel) {
    if (panel->tag == tags::isAnim) return;
    const std::string ownTag = panel->tag;
    panel->tag = tags::isAnim;
    CheckWindowFont(*panel);
    logInfo("ShowAnimFadeIn:{}:(x,y):{},{}", panel->name, panel->scale.x, panel->scale.y);
    // A panel left at a scale near zero opens at full size instead: an x of 0.1 gives 1, while 0.8
    // stays 0.8.
    const float target = panel->scale.x < kSmallestScale ? 1 : panel->scale.x;
    panel->setActive(true);
    panel->scale = {0, 0};
    tween::scale(panel, target, kPopSeconds).ease(Ease::OutBack).realTime().onComplete([panel, ownTag] {
        if (panel) panel->tag = ownTag;
    });
    tween::scaleY(panel, 1, kStretchSeconds).delay(kStretchDelay).ease(Ease::OutBack);
    const Ref<CanvasGroup> group = groupOf(*panel);
    group->alpha = 0;
    tween::fade(group, 1, kAppearSeconds);
    backStack().addToStack(panel);
}

void UIEffectManager::hideAnimFadeOutByScale(Ref<Object> panel) {
    if (panel->tag == tags::isAnim) return;
    const std::string ownTag = panel->tag;
    panel->tag = tags::isAnim;
    // Taken before the shrink so that settleShrunk can give it back; the next opening reads it as
    // its target.
    const Vec2 scale = panel->scale;
    const Ref<CanvasGroup> group = groupOf(*panel);
    group->alpha = 1;
    tween::fade(group, 0, kAppearSeconds);
    const Tween shrink =
        tween::scale(panel, 0.0f, kShrinkSeconds).ease(Ease::InBack).realTime().onComplete([panel, ownTag] {
            if (panel) panel->tag = ownTag;
        });
    run(settleShrunk(panel, scale, shrink));
    closed();
}

// Waits as long as the shrink takes, then restores the panel. The arguments are taken by value
// because the sequence outlives the call that started it.
Sequence UIEffectManager::settleShrunk(Ref<Object> panel, Vec2 scale, Tween shrink) {
    co_await waitRealSeconds(kShrinkSeconds);
    if (!panel) co_return;
    // The shrink ends on the same frame; it must not undo the scale given back.
    shrink.complete();
    panel->setActive(false);
    panel->scale = scale;
}

// The drop takes local (0, 0) at scale 1 as the resting place, unlike the slides, which return to
// wherever the panel stood. With the default offsetY it starts 1500 units above that.
void UIEffectManager::showAnimFromTop(Ref<Object> panel) {
    CheckWindowFont(*panel);
    panel->setActive(true);
    panel->setScale(1);
    panel->setLocalPosition({0, offsetY});
    tween::move(panel, tween::Space::Local, {0, 0}, kDropSeconds).ease(Ease::OutBack).realTime();
    const Ref<CanvasGroup> group = groupOf(*panel);
    group->alpha = 0;
    tween::fade(group, 1, kDropFadeSeconds);
    backStack().addToStack(panel);
}

void UIEffectManager::hideAnimToTop(Ref<Object> panel) {
    tween::move(panel, tween::Space::Local, {0, offsetY}, kLiftSeconds).ease(Ease::InBack).realTime();
    run(settleLifted(panel));
    closed();
}

Sequence UIEffectManager::settleLifted(Ref<Object> panel) {
    co_await waitRealSeconds(kLiftFadeDelay);
    if (!panel) co_return;
    const Ref<CanvasGroup> group = groupOf(*panel);
    group->alpha = 1;
    tween::fade(group, 0, kLiftFadeSeconds);
    co_await waitRealSeconds(kLiftFadeSeconds);
    if (!panel) co_return;
    // The panel stays at offsetY once it is off; showAnimFromTop sets the position itself.
    panel->setActive(false);
    panel->setScale(1);
}

// A flash in two steps: the image reaches half alpha at 0.15 s, then grows to 1.3 times its size
// while fading out until 0.4 s. It stays active but transparent and enlarged, which is why a call
// begins by resetting alpha and scale.
void UIEffectManager::showUpgradeEffect(Ref<Image> image) {
    image->color = Color{}.withAlpha(0);
    image->object().setScale(1);
    tween::fade(image, kFlashAlpha, kFlashInSeconds);
    const Ref<Object> flash(image->object());
    tween::scale(flash, kFlashScale, kFlashOutSeconds).delay(kFlashInSeconds);
    tween::fade(image, 0, kFlashOutSeconds).delay(kFlashInSeconds);
}

// Brings the content to local (0, 0), x included, over 0.1 s, whereas ScrollToTopNoDelay sets y at
// once and keeps x.
void UIEffectManager::ScrollToTop(Ref<ScrollView> scroll) {
    tween::move(scroll->content, tween::Space::Local, {0, 0}, kScrollSeconds);
}

void UIEffectManager::ScrollToTopNoDelay(Ref<ScrollView> scroll) {
    scroll->content->setLocalPosition({scroll->content->localPosition().x, 0});
}

}  // namespace tw
