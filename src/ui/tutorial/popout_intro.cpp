#include "ui/tutorial/popout_intro.h"

#include <algorithm>

#include "battle/bar/action_panel.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "battle/units/skill_controller.h"
#include "core/game_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/draw_order.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "platform/log.h"
#include "ui/widgets/screen_adapters.h"

namespace tw {

#define TW_INTRO_EVENT_FIELDS                   \
    TW_OPTIONAL(positionTransform);             \
    TW_FIELD(script);                           \
    TW_FIELD(onWillShow);                       \
    TW_FIELD(onTouchedTarget);                  \
    TW_FIELD(hasContinueButton);                \
    TW_FIELD(isPositionTransformInOtherCanvas); \
    TW_FIELD(hasImage);                         \
    TW_FIELD(imagePath);                        \
    TW_FIELD(waitingTimeAdd);                   \
    TW_OPTIONAL(showingCanvas);                 \
    TW_FIELD(invokeMaskedObjectEvent);          \
    TW_FIELD(isTipOnPoint);                     \
    TW_FIELD(endWaitTime);                      \
    TW_FIELD(tipOrientation);                   \
    TW_FIELD(arrowOrientation)

TW_STRUCT(WMPopoutIntroSingleIntroEvent) {
    TW_INTRO_EVENT_FIELDS;
}

TW_STRUCT(WMPopoutIntroSingleBattleEvent) {
    TW_INTRO_EVENT_FIELDS;
    TW_FIELD(touchType);
    TW_FIELD(skillIndex);
    TW_FIELD(targetIndex);
}

TW_COMPONENT(WMTutManager) {
    TW_FIELD_AS(step, events);
    TW_FIELD_AS(battleStep, battleEvents);
}

TW_COMPONENT(WMPopoutIntro) {
    TW_FIELD(maskedBackground);
    TW_FIELD(maskObject);
    TW_FIELD(hintText);
    TW_FIELD(hintImage);
    TW_FIELD(canvasGroup);
    TW_FIELD(continueButton);
    TW_FIELD(maskObjectButton);
    TW_FIELD(arrow);
    TW_FIELD(hintBoxParent);
    TW_FIELD(float_tip);
    TW_OPTIONAL(tipBacking);
    TW_FIELD(ratio);
    TW_OPTIONAL(battleManager);
    TW_OPERATION(MaskedButtonTapped);
    TW_OPERATION(ContinueButtonTapped);
    TW_OPERATION(StartTut);
}

TW_COMPONENT(WMTutsManager) {
    TW_OPTIONAL(tut_hire_part1);
    TW_OPTIONAL(tut_hire_part2);
    TW_OPTIONAL(tut_hire_part3);
    TW_OPTIONAL(tut_start_game);
    TW_OPTIONAL(tut_deco_part1);
    TW_OPTIONAL(tut_deco_part2);
    TW_OPTIONAL(tut_target);
    TW_OPTIONAL(tut_forge);
    TW_OPTIONAL(tut_jobs);
    TW_OPTIONAL(tut_reborn);
    TW_OPTIONAL(tut_relic_store);
    TW_OPTIONAL(tut_cross_tip);
    TW_OPTIONAL(tut_house_part1);
    TW_OPTIONAL(tut_house_part2);
    TW_OPTIONAL(tut_house_part3);
    TW_OPTIONAL(tut_altar_part1);
    TW_OPTIONAL(tut_altar_part2);
    TW_OPTIONAL(tut_altar_part3);
    TW_OPTIONAL(tut_train_part1);
    TW_OPTIONAL(tut_train_part2);
    TW_OPTIONAL(tut_train_part3);
    TW_OPTIONAL(tut_share);
    TW_OPTIONAL(tut_refine);
    TW_OPTIONAL(tut_promote);
    TW_OPTIONAL(tut_dimension_altar);
    TW_OPTIONAL(tut_dimension_boss);
    TW_OPTIONAL(tut_selectChapter);
    TW_OPTIONAL(tut_fight);
}

namespace {

constexpr Vec2 kArrowAbove{0, 30};
constexpr Vec2 kArrowBelowTip{0, -30};
constexpr Vec2 kArrowFurtherDown{0, -80};
constexpr Vec2 kArrowFurtherUp{0, 30};
constexpr float kEndPause = 0.01f;
// A panel that stays half seen is not waited for longer than this.
constexpr float kLongestArrival = 1;
constexpr float kContinueFade = 0.3f;
// The look's screen margin, in canvas units.
constexpr float kScreenMargin = 24;
// A hint key shorter than this leaves the hint box hidden.
constexpr std::size_t kShortestHint = 2;
// A tip that finds no room at its width tries this share of it, taller by this much for the extra lines.
constexpr float kNarrowTipShare = 0.55f;
constexpr float kNarrowTipGrowth = 1.6f;
// A picture at least this opaque over the whole screen hides the words beneath it; words less opaque are faint.
constexpr float kCoveringOpacity = 0.5f;
// How far the plate behind a tip reaches past its words, across and up and down.
constexpr Vec2 kTipBackingPadding{28, 14};
// A continue button tucked up against the hint box moves by these steps and keeps this far below the box's words.
constexpr float kTuckStep = 4;
// The steps by which the screen is looked over for room for a tip where none is found around its target, and the
// room its words then keep about them.
constexpr Vec2 kTipRoom{12, 6};
constexpr float kScanStep = 8;
constexpr float kTuckGap = 16;

// Whether the target's panel is still fading in, its words too faint yet to be told from the rest.
bool arriving(const Object& target) {
    for (Ref<Object> at(const_cast<Object&>(target)); at; at = at->parent()) {
        const Ref<CanvasGroup> group = at->get<CanvasGroup>();
        if (group && group->alpha < 1) return true;
    }
    return false;
}

bool overlapsAny(const Rect& box, const std::vector<Rect>& others) {
    return std::ranges::any_of(others, [&box](const Rect& other) { return box.overlaps(other); });
}

// Where a text's words are inked on the canvas, from its layout in a box of this size centred there.
Rect inkAt(Text& text, Vec2 centre, Vec2 size) {
    Object& holder = text.object();
    const Vec2 kept = holder.size();
    holder.setSize(size);
    const Rect ink = text.layout().bounds;
    holder.setSize(kept);
    const Vec2 corner = centre - size / 2;
    return {corner + ink.min, corner + ink.max};
}

// By key, so that a step on screen follows a change of language.
void showTerm(Text& text, const std::string& key) {
    if (key.empty()) {
        text.setText({});
    } else {
        text.setKey(key);
    }
}

// Where a text's words would be inked on the canvas once it shows this key; what it shows now is left as it was.
Rect inkOf(Text& text, const std::string& key) {
    const std::string keptKey = text.key();
    const std::string kept = text.text();
    showTerm(text, key);
    const Rect at = text.object().canvasBounds();
    const Rect ink = text.layout().bounds;
    if (keptKey.empty()) {
        text.setText(kept);
    } else {
        text.setKey(keptKey);
    }
    return {at.min + ink.min, at.min + ink.max};
}

}  // namespace

Rect WMPopoutIntro::shownBounds(const Object& target) {
    const Rect own = target.canvasBounds();
    if (!own.empty()) return own;
    // A battle unit is a point at its feet; its first child with a size is the figure.
    for (const Ref<Object>& child : target.children()) {
        if (!child->activeSelf()) continue;
        const Rect shown = child->canvasBounds();
        if (!shown.empty()) return shown;
    }
    return own;
}

std::size_t WMPopoutIntro::stepCount() const {
    return isBattleScene ? _currentBattleEvents.size() : _currentEvents.size();
}

const WMPopoutIntroSingleIntroEvent* WMPopoutIntro::shownStep() const {
    if (!_running || currentEventIndex < 0 || static_cast<std::size_t>(currentEventIndex) >= stepCount())
        return nullptr;
    const auto at = static_cast<std::size_t>(currentEventIndex);
    if (isBattleScene) return &_currentBattleEvents[at];
    return &_currentEvents[at];
}

WMPopoutIntroSingleIntroEvent& WMPopoutIntro::step(int index) {
    const auto at = static_cast<std::size_t>(index);
    if (isBattleScene) return _currentBattleEvents.at(at);
    return _currentEvents.at(at);
}

void WMPopoutIntro::StartTut(Ref<WMTutManager> set) {
    if (!set || (set->events.empty() && set->battleEvents.empty())) {
        logWarning("a tutorial set without steps is not played");
        return;
    }
    BXGameManager::Instance().isIntroProgess = true;
    _running = true;
    if (_defaultHoleSize == Vec2{}) _defaultHoleSize = maskObject->size();
    // The battle scene's own battle, when the layout names none.
    if (!battleManager) battleManager = scenes().findFirst<BXBattleManager>(Search::All);
    if (!object().get<IPadPrefabHleper>()) object().add<IPadPrefabHleper>()->Check();
    continueButton->object().setActive(false);
    object().setActive(true);
    _currentEvents = set->events;
    isBattleScene = _currentEvents.empty();
    if (isBattleScene) _currentBattleEvents = set->battleEvents;
    currentEventIndex = 0;
    maskedBackground->color = Color::rgb(0x000000, 0);
    canvasGroup->alpha = 0;
    hintBoxParent->alpha = 0;
    canvasGroup->blocksTaps = true;
    hintText->setText({});
    float_tip->setText({});
    float_tip->object().setActive(false);
    if (tipBacking) tipBacking->object().setActive(false);
    run(IEShowTut(0));
}

void WMPopoutIntro::park() {
    maskObject->setLocalPosition(kParked);
    arrow->setLocalPosition(kParked);
    arrow->rotation = 0;
    float_tip->object().setLocalPosition(kParked);
    if (tipBacking) tipBacking->object().setActive(false);
}

void WMPopoutIntro::place(const WMPopoutIntroSingleIntroEvent& current) {
    // The tip comes back to its laid-out size, which the last step may have changed, before it is kept on screen.
    if (_tipSize) float_tip->object().setSize(*_tipSize);
    if (!current.positionTransform) {
        maskObject->setLocalPosition(kParked);
        arrow->setLocalPosition(kParked);
        return;
    }
    // One canvas holds every scene, so a target's place on it is the hole's, whichever panel it belongs to.
    const Rect bounds = shownBounds(*current.positionTransform);
    const Vec2 target = bounds.centre();
    maskObject->setSize({std::max(_defaultHoleSize.x, bounds.width() + 2 * kHoleMargin),
                         std::max(_defaultHoleSize.y, bounds.height() + 2 * kHoleMargin)});
    maskObject->setCanvasPosition(target);
    // The tap-here hand points at the target from just outside it, so that it hides none of the target's own words:
    // from below with the finger up, or, where the screen's bottom edge leaves no room, from above with the finger
    // down. It comes in from the left of a target at the screen's right edge.
    Object& hand = hintImage->object();
    const Rect screen = object().canvasBounds();
    const Vec2 handSize = hand.size();
    const float tipX = bounds.width() / 4;
    const bool roomOnRight = target.x + tipX + kFingerOffset + handSize.x / 2 < screen.max.x;
    const float side = roomOnRight ? 1.0f : -1.0f;
    hand.rotation = 0;
    hand.anchoredPosition.x = side * (tipX + kFingerOffset);
    hand.scale.x = side;
    const float away = bounds.height() / 2 + kHandGap + handSize.y / 2;
    const bool roomBelow = target.y - away - handSize.y / 2 >= screen.min.y + kHandMargin;
    hand.anchoredPosition.y = roomBelow ? -away : away;
    hand.scale.y = roomBelow ? 1.0f : -1.0f;
    if (!current.isPositionTransformInOtherCanvas) return;
    arrow->setCanvasPosition(target);
    const Vec2 local = maskObject->localPosition();
    const bool down = current.tipOrientation == TipOrientation::DOWN;
    if (current.isTipOnPoint) {
        if (current.tipOrientation != TipOrientation::NONE) {
            // The offsets hold from the edge of a default hole; a larger hole pushes the tip out by as much.
            const float grown = std::max(0.0f, (maskObject->size().y - _defaultHoleSize.y) / 2);
            const Vec2 offset = tipOffsets[static_cast<std::size_t>(current.tipOrientation)];
            Vec2 at = local + offset + Vec2{0, down ? -grown : grown};
            // Below the target the tap-here hand rests too: the tip goes under it, so that the words stay readable.
            if (down && !current.hasContinueButton) {
                const float handBottom = local.y + hand.anchoredPosition.y - hand.size().y / 2;
                at.y = std::min(at.y, handBottom - float_tip->object().size().y / 2);
            }
            float_tip->object().setLocalPosition(at);
            keepOnScreen(float_tip->object());
        }
        if (down) arrow->setLocalPosition(local + kArrowBelowTip);
    } else {
        arrow->setLocalPosition(local + kArrowAbove);
    }
    if (current.tipOrientation != TipOrientation::NONE && current.tipOrientation == current.arrowOrientation) {
        arrow->setLocalPosition(arrow->localPosition() + (down ? kArrowFurtherDown : kArrowFurtherUp));
    }
    if (current.arrowOrientation == TipOrientation::UP) arrow->rotation = 180;
}

Sequence WMPopoutIntro::IEShowTut(int index) {
    const float r = ratio;
    park();
    co_await waitSeconds(kParkSeconds);
    if (isBattleScene) {
        WMPopoutIntroSingleBattleEvent& battleStep = _currentBattleEvents.at(static_cast<std::size_t>(index));
        // A step bound to the battle waits for the knight's turn that it is to drive.
        if (battleStep.touchType != WMPopoutIntroSingleBattleEvent::ActionType::NONE && !battleAwaitsPlayer()) {
            // Unseen until then, the overlay lets the battle's own buttons be used meanwhile.
            canvasGroup->blocksTaps = false;
            while (!battleAwaitsPlayer()) co_await nextFrame();
            canvasGroup->blocksTaps = true;
        }
        initBattleStep(battleStep);
    }
    WMPopoutIntroSingleIntroEvent& current = step(index);
    if (current.endWaitTime > 0) {
        tween::fade(maskedBackground, kLightMaskAlpha, 0.1f);
        co_await waitSeconds(current.endWaitTime + 0.1f);
        tween::fade(maskedBackground, kMaskAlpha, 0.1f);
    }
    canInteracte = false;
    tween::fade(maskedBackground, kMaskAlpha, 2 * r);
    tween::fade(canvasGroup, 1, 2 * r);
    if (const Ref<CanvasGroup> shown = current.showingCanvas) {
        tween::fade(shown, 0, r / 2);
        co_await waitSeconds(r / 2);
        shown->object().setActive(true);
        shown->alpha = 0;
        tween::fade(shown, 1, r / 2);
    }
    if (isBattleScene && _currentBattleEvents.at(static_cast<std::size_t>(index)).onWillShowAction)
        _currentBattleEvents.at(static_cast<std::size_t>(index)).onWillShowAction();
    else
        current.onWillShow();
    // A target whose panel is still coming in is placed once the panel stands: where it is, and what lies around it
    // and how plainly, are known only then.
    for (float waited = 0;
         current.positionTransform && arriving(*current.positionTransform) && waited < kLongestArrival;
         waited += frameTime().delta)
        co_await nextFrame();
    place(current);
    // The tip's words first: where they may go depends on where they are inked.
    if (current.isTipOnPoint) showTerm(*float_tip, current.script);
    clearHints(current);
    tween::fade(hintBoxParent, 0, r);
    if (current.isTipOnPoint) float_tip->object().setActive(true);
    co_await waitSeconds(r);
    if (!current.isTipOnPoint) {
        showTerm(*hintText, current.script);
        if (current.script.size() >= kShortestHint) tween::fade(hintBoxParent, 1, r);
    }
    continueButton->object().setActive(false);
    maskObjectButton->object().setActive(false);
    hintImage->object().setActive(false);
    co_await waitSeconds(r + current.waitingTimeAdd * r);
    if (current.hasContinueButton) {
        continueButton->object().setActive(true);
        if (const Ref<Image> image = continueButton->object().get<Image>()) {
            image->color = Color::rgb(0xffffff, 0);
            tween::fade(image, 1, r);
        }
    } else {
        maskObjectButton->object().setActive(true);
        settleHand(current);
        hintImage->object().setActive(true);
    }
    canInteracte = true;
    co_await waitSeconds(r);
}

void WMPopoutIntro::acceptTap() {
    if (!canInteracte) return;
    // Taken at once, so a second tap during the fade cannot end the next step unseen.
    canInteracte = false;
    run(IEEndCurrentTut());
}

void WMPopoutIntro::MaskedButtonTapped() {
    acceptTap();
}

void WMPopoutIntro::ContinueButtonTapped() {
    acceptTap();
}

Sequence WMPopoutIntro::IEEndCurrentTut() {
    if (continueButton->object().activeSelf()) {
        if (const Ref<Image> image = continueButton->object().get<Image>()) {
            tween::fade(image, 0, kContinueFade * ratio).onComplete([button = continueButton] {
                if (button) button->object().setActive(false);
            });
        } else {
            continueButton->object().setActive(false);
        }
    }
    maskObjectButton->object().setActive(false);
    hintImage->object().setActive(false);
    const int count = static_cast<int>(stepCount());
    if (currentEventIndex >= count) co_return;
    // Copied: the step's events may start another set, which replaces the lists.
    const WMPopoutIntroSingleIntroEvent finished = step(currentEventIndex);
    const std::function<void()> touchAction =
        isBattleScene ? _currentBattleEvents.at(static_cast<std::size_t>(currentEventIndex)).onTouchAction
                      : std::function<void()>();
    if (touchAction) {
        logInfo("touch 调用");
        touchAction();
    } else if (!finished.onTouchedTarget.empty()) {
        logInfo("touch 调用");
        finished.onTouchedTarget();
    }
    ++currentEventIndex;
    const Ref<Button> targetButton = finished.invokeMaskedObjectEvent && finished.positionTransform
                                         ? finished.positionTransform->get<Button>()
                                         : Ref<Button>();
    if (currentEventIndex < count) {
        if (targetButton) targetButton->tap();
        run(IEShowTut(currentEventIndex));
    } else {
        run(IEEndAllTut());
        if (targetButton) targetButton->tap();
    }
    co_await waitSeconds(kEndPause);
}

Sequence WMPopoutIntro::IEEndAllTut() {
    run(IEDismiss());
    co_await waitSeconds(kEndPause);
    BXGameManager::Instance().isIntroProgess = false;
    _running = false;
}

Sequence WMPopoutIntro::IEDismiss() {
    tween::fade(maskedBackground, 0, ratio / 2);
    tween::fade(canvasGroup, 0, ratio);
    maskObject->setLocalPosition(kParked);
    arrow->setLocalPosition(kParked);
    co_await waitSeconds(ratio / 2);
    object().setActive(false);
}

std::optional<Vec2> WMPopoutIntro::clearPlace(Vec2 size, const std::vector<Vec2>& candidates,
                                              const std::vector<Rect>& keepClear, const Rect& screen) {
    for (const Vec2 centre : candidates) {
        const Rect box{centre - size / 2, centre + size / 2};
        if (box.min.x < screen.min.x || box.max.x > screen.max.x || box.min.y < screen.min.y ||
            box.max.y > screen.max.y)
            continue;
        const bool clear = std::ranges::none_of(keepClear, [&box](const Rect& other) {
            return box.min.x < other.max.x && other.min.x < box.max.x && box.min.y < other.max.y &&
                   other.min.y < box.max.y;
        });
        if (clear) return centre;
    }
    return std::nullopt;
}

namespace {

// The panel that holds an object: on the way down to it, the child of its scene's top object (as the guild panel
// is of "HomeScene"). Panels under another one are out of sight.
Ref<Object> panelOf(const Object& object) {
    const Ref<Scene> scene = object.scene();
    const Object* root = scene ? &scene->root() : nullptr;
    Ref<Object> panel(const_cast<Object&>(object));
    while (panel->parent() && panel->parent()->parent() && panel->parent()->parent().get() != root)
        panel = panel->parent();
    return panel;
}

}  // namespace

std::vector<Rect> WMPopoutIntro::keepClearOf(int index) const {
    std::vector<Rect> rects;
    const auto count = static_cast<int>(stepCount());
    const auto targetOf = [this](int at) -> Ref<Object> {
        const auto i = static_cast<std::size_t>(at);
        return isBattleScene ? _currentBattleEvents[i].positionTransform : _currentEvents[i].positionTransform;
    };
    if (index < 0 || index >= count) return rects;
    const Ref<Object> target = targetOf(index);
    if (!target || !target->activeInHierarchy()) return rects;
    rects.push_back(shownBounds(*target));
    // The next step's target, when it is in sight now: on the same panel; and the last step's, which this one follows
    // on from, as a recipe's materials before the button that forges it.
    for (const int other : {index + 1, index - 1}) {
        if (other < 0 || other >= count) continue;
        const Ref<Object> near = targetOf(other);
        if (near && near != target && near->activeInHierarchy() && near->isWithin(*panelOf(*target)))
            rects.push_back(shownBounds(*near));
    }
    return rects;
}

WMPopoutIntro::OnShow WMPopoutIntro::onShow(const Object& target) const {
    OnShow found;
    // By the drawing order, which knows what is drawn, how faintly, and where a list or a mask cuts it off: from the
    // last picture that covers the whole screen, as a panel's dimmed backdrop or the map, which hides all before it,
    // to the end of the target's panel. What comes after that is a panel on its way out, since the target shows, or
    // what stands over the panel, as the home's bottom tabs over its battle call: the hand keeps off its controls.
    const Ref<Object> panel = panelOf(target);
    const Rect whole = object().canvasBounds();
    const float largest = whole.width() * whole.height() / 4;
    bool panelDrawn = false;
    for (const DrawItem& item : drawOrder()) {
        if (!item.graphic) continue;
        const Object& holder = item.graphic->object();
        if (holder.isWithin(object())) continue;
        const bool inPanel = holder.isWithin(*panel);
        // Faint things, as those of a panel fading in or out, are no hindrance.
        const bool faint = item.graphic->color.a * item.state.paint.alpha < kCoveringOpacity;
        if (inPanel) {
            panelDrawn = true;
        } else if (panelDrawn && !dynamic_cast<const Text*>(item.graphic)) {
            // A panel on its way out comes in over its dimmed backdrop, however faint by now.
            const Rect drawn = item.state.paint.transform.bounds(item.rect);
            if (drawn.contains(whole.min) && drawn.contains(whole.max) && item.state.paint.clip.contains(whole.min) &&
                item.state.paint.clip.contains(whole.max))
                break;
        }
        // What the hand keeps off: the controls as far as they show, apart from the target and what holds it or lies
        // in it.
        if (!faint && holder.get<Button>() && !holder.isWithin(target) && !target.isWithin(holder)) {
            const Rect drawn = item.state.paint.transform.bounds(item.rect).intersection(item.state.paint.clip);
            const bool small = !drawn.empty() && drawn.width() * drawn.height() < largest && drawn.overlaps(whole);
            // A building on the map is a picture that fills much of it, and its plate, a control in it, names it.
            const bool picture = !inPanel && holder.inParents<ScrollView>() &&
                                 !(holder.parent() && holder.parent()->inParents<Button>());
            if (small) (picture ? found.pictures : found.nearHand).push_back(drawn);
        }
        if (!inPanel && panelDrawn) continue;
        const auto* text = dynamic_cast<const Text*>(item.graphic);
        if (!text) {
            const Rect drawn = item.state.paint.transform.bounds(item.rect);
            const bool covers = drawn.contains(whole.min) && drawn.contains(whole.max) &&
                                item.state.paint.clip.contains(whole.min) && item.state.paint.clip.contains(whole.max);
            if (covers && !faint) {
                found = {};
                continue;
            }
            // The target's panel's own controls are known already; these are the others that stand in sight beside it,
            // as the home's side buttons. What scrolls, as the buildings on the map, is scenery a tip may lie over, and
            // a backdrop that closes a panel is not a control to read.
            const Rect shown = drawn.intersection(item.state.paint.clip);
            if (!inPanel && !faint && holder.get<Button>() && !holder.inParents<ScrollView>() && !shown.empty() &&
                shown.width() * shown.height() < largest)
                found.controls.push_back(shown);
            continue;
        }
        if (text->text().empty() || faint) continue;
        const TextLayout& set = text->layout();
        if (set.glyphs.empty()) continue;
        const Rect ink =
            item.state.paint.transform.bounds({item.rect.min + set.bounds.min, item.rect.min + set.bounds.max});
        const Rect shown = ink.intersection(item.state.paint.clip);
        if (!shown.empty()) found.words.push_back(shown);
    }
    return found;
}

void WMPopoutIntro::backTip(const std::vector<Rect>& words) {
    if (!tipBacking) return;
    Object& tip = float_tip->object();
    const Rect ink = inkAt(*float_tip, tip.canvasPosition(), tip.size());
    Object& plate = tipBacking->object();
    plate.setActive(!float_tip->text().empty() && overlapsAny(ink, words));
    if (!plate.activeSelf()) return;
    plate.setSize(ink.size() + kTipBackingPadding * 2);
    plate.setCanvasPosition(ink.centre());
}

std::vector<Rect> WMPopoutIntro::liveControls(const Object& target) const {
    std::vector<Rect> rects;
    const Ref<Object> panel = panelOf(target);
    const Rect whole = object().canvasBounds();
    // A button as large as a quarter of the screen is a backdrop that closes a panel, not a control to read.
    const float largest = whole.width() * whole.height() / 4;
    for (const Ref<Button>& button : scenes().findAll<Button>()) {
        Object& control = button->object();
        if (!control.activeInHierarchy() || control.isWithin(object()) || !control.isWithin(*panel)) continue;
        Rect bounds = control.canvasBounds();
        // A list shows its rows only within its view; those scrolled out of it are not in sight.
        if (const Ref<ScrollView> list = control.inParents<ScrollView>())
            bounds = bounds.intersection(list->object().canvasBounds());
        if (bounds.width() * bounds.height() >= largest || bounds.width() <= 0 || bounds.height() <= 0) continue;
        rects.push_back(bounds);
    }
    return rects;
}

void WMPopoutIntro::clearHints(const WMPopoutIntroSingleIntroEvent& current) {
    // Each step starts from the laid-out places; only a step with a target moves its hints.
    Object& box = hintBoxParent->object();
    Object& button = continueButton->object();
    if (!_hintRest) _hintRest = box.canvasPosition();
    if (!_continueRest) _continueRest = button.canvasPosition();
    box.setCanvasPosition(*_hintRest);
    button.setCanvasPosition(*_continueRest);
    if (_tipSize) float_tip->object().setSize(*_tipSize);
    if (!current.positionTransform) return;
    const Rect whole = object().canvasBounds();
    const Rect screen{whole.min + Vec2{kScreenMargin, kScreenMargin}, whole.max - Vec2{kScreenMargin, kScreenMargin}};
    std::vector<Rect> targets = keepClearOf(currentEventIndex);
    const OnShow shown = onShow(*current.positionTransform);
    std::vector<Rect> controls = liveControls(*current.positionTransform);
    controls.insert(controls.end(), shown.controls.begin(), shown.controls.end());
    // The hand that points at the target is read with it.
    if (!current.hasContinueButton) {
        turnHandOffControls(shownBounds(*current.positionTransform), shown.nearHand, shown.pictures, shown.words);
        targets.push_back(hintImage->object().canvasBounds());
    }
    std::vector<Rect> everything = targets;
    everything.insert(everything.end(), controls.begin(), controls.end());
    const std::vector<Rect>& words = shown.words;
    const Rect target = shownBounds(*current.positionTransform);
    const float gap = kScreenMargin;
    std::optional<Rect> tipBox;
    if (current.isTipOnPoint && current.tipOrientation != TipOrientation::NONE) {
        Object& tip = float_tip->object();
        if (!_tipSize) _tipSize = tip.size();
        const Vec2 at = tip.canvasPosition();
        const bool down = current.tipOrientation == TipOrientation::DOWN;
        // Around the target: as placed, then nearby on the same side, then on the other side, then beside it; and
        // the same again as a narrower, taller tip, which fits beside a wide target.
        const auto around = [&](Vec2 size) {
            std::vector<Vec2> candidates;
            const float sideY[] = {down ? target.min.y - gap - size.y / 2 : target.max.y + gap + size.y / 2,
                                   down ? target.max.y + gap + size.y / 2 : target.min.y - gap - size.y / 2};
            for (const float y : sideY)
                for (const float lift : {0.0f, 1.0f, 2.0f})
                    for (const float dx : {0.0f, -size.x / 2, size.x / 2}) {
                        const float away = (y < target.min.y ? -1.0f : 1.0f) * lift * (size.y / 2 + gap);
                        candidates.push_back({target.centre().x + dx, y + away});
                    }
            candidates.push_back({target.min.x - gap - size.x / 2, target.centre().y});
            candidates.push_back({target.max.x + gap + size.x / 2, target.centre().y});
            return candidates;
        };
        const Vec2 wide = *_tipSize;
        const Vec2 narrow{wide.x * kNarrowTipShare, wide.y * kNarrowTipGrowth};
        std::vector<Vec2> wideCandidates = around(wide);
        wideCandidates.insert(wideCandidates.begin(), at);
        const std::vector<Vec2> narrowCandidates = around(narrow);
        // The places where the tip's own words would lie over none of the screen's.
        const auto clearOfWords = [&](Vec2 size, std::vector<Vec2> candidates) {
            std::erase_if(candidates, [&](Vec2 centre) { return overlapsAny(inkAt(*float_tip, centre, size), words); });
            return candidates;
        };
        Vec2 size = wide;
        std::optional<Vec2> chosen = clearPlace(wide, clearOfWords(wide, wideCandidates), everything, screen);
        // Words on one line need no more than their own width, which fits beside a target where the whole box does
        // not: the tip then stays as near as the wide one would.
        const bool oneLine = float_tip->layout().lineCount == 1;
        const Vec2 fitted{std::min(wide.x, inkAt(*float_tip, at, wide).width() + 2 * kTipBackingPadding.x), wide.y};
        if (!chosen && oneLine) {
            // So near the target, its words keep off the tap-here hand too, when the hand shows.
            std::vector<Vec2> candidates = clearOfWords(fitted, around(fitted));
            if (!current.hasContinueButton) {
                const std::vector<Rect> hand{hintImage->object().canvasBounds()};
                std::erase_if(candidates,
                              [&](Vec2 centre) { return overlapsAny(inkAt(*float_tip, centre, fitted), hand); });
            }
            chosen = clearPlace(fitted, candidates, everything, screen);
            if (chosen) size = fitted;
        }
        if (!chosen) {
            chosen = clearPlace(narrow, clearOfWords(narrow, narrowCandidates), everything, screen);
            if (chosen) size = narrow;
        }
        // Then by its words alone, which need less room than the box they are laid out in, with the plate's margin.
        const auto wordsClear = [&](Vec2 of, const std::vector<Vec2>& candidates) -> std::optional<Vec2> {
            for (const Vec2 centre : candidates) {
                const Rect ink = inkAt(*float_tip, centre, of);
                const Rect plate{ink.min - kTipBackingPadding, ink.max + kTipBackingPadding};
                const Rect box = Rect::around(centre, of);
                const bool onScreen = box.min.x >= screen.min.x && box.max.x <= screen.max.x &&
                                      plate.min.y >= screen.min.y && plate.max.y <= screen.max.y;
                if (onScreen && !overlapsAny(plate, everything) && !overlapsAny(plate, words)) return centre;
            }
            return std::nullopt;
        };
        if (!chosen) chosen = wordsClear(wide, wideCandidates);
        if (!chosen) {
            chosen = wordsClear(narrow, narrowCandidates);
            if (chosen) size = narrow;
        }
        // Then the nearest place anywhere on the screen where the words, on one line where they fit on one and with
        // a little room about them, lie clear of everything: a panel full of controls may leave room only along an
        // edge or between its rows.
        if (!chosen) {
            const std::vector<Vec2> shapes{{screen.width(), wide.y}, wide};
            std::optional<std::pair<float, Vec2>> best;
            for (const Vec2 shape : shapes) {
                const Rect ink = inkAt(*float_tip, {0, 0}, shape);
                for (float y = screen.min.y; y <= screen.max.y; y += kScanStep)
                    for (float x = screen.min.x; x <= screen.max.x; x += kScanStep) {
                        const Vec2 centre{x, y};
                        const Rect plate{centre + ink.min - kTipRoom, centre + ink.max + kTipRoom};
                        if (plate.min.x < screen.min.x || plate.max.x > screen.max.x || plate.min.y < screen.min.y ||
                            plate.max.y > screen.max.y || overlapsAny(plate, everything) || overlapsAny(plate, words))
                            continue;
                        const float distance = (plate.centre() - target.centre()).length();
                        if (!best || distance < best->first) best = {{distance, centre}};
                    }
                if (best) {
                    chosen = best->second;
                    size = shape;
                    break;
                }
            }
        }
        // Failing that, clear of the controls alone: the plate behind the tip then keeps it readable.
        if (!chosen) chosen = clearPlace(wide, wideCandidates, everything, screen);
        if (!chosen) {
            chosen = clearPlace(narrow, narrowCandidates, everything, screen);
            if (chosen) size = narrow;
        }
        if (!chosen) chosen = clearPlace(wide, wideCandidates, targets, screen);
        if (chosen) {
            tip.setSize(size);
            tip.setCanvasPosition(*chosen);
            tipBox = Rect{*chosen - size / 2, *chosen + size / 2};
        }
        backTip(words);
    }
    // The hint box and the continue button under it stand at the bottom; when that hides the target, both go up
    // together until it shows, the box's words still read before the button.
    const bool boxShown = !current.isTipOnPoint && current.script.size() >= kShortestHint;
    const auto covers = [&target](const Rect& r) {
        return r.min.x < target.max.x && target.min.x < r.max.x && r.min.y < target.max.y && target.min.y < r.max.y;
    };
    float lift = 0;
    if (current.hasContinueButton && covers(button.canvasBounds()))
        lift = std::max(lift, target.max.y + gap - button.canvasBounds().min.y);
    if (boxShown && covers(box.canvasBounds())) lift = std::max(lift, target.max.y + gap - box.canvasBounds().min.y);
    if (lift > 0) {
        box.setCanvasPosition(*_hintRest + Vec2{0, lift});
        button.setCanvasPosition(*_continueRest + Vec2{0, lift});
    }
    if (current.hasContinueButton && boxShown) {
        raiseOffControls(lift, targets, controls, screen);
        tuckContinue(current, everything, words);
    }
    // A continue button alone, without the box, may still lie over a control or words: then it goes beside the
    // target.
    if (current.hasContinueButton && !boxShown) placeContinue(target, screen, targets, everything, words, tipBox);
}

void WMPopoutIntro::turnHandOffControls(const Rect& target, const std::vector<Rect>& controls,
                                        const std::vector<Rect>& pictures, const std::vector<Rect>& words) {
    // The hand keeps the place it was given where that lies over no other control and no words. Else it takes the
    // first place around the target that stays on the screen: its finger further along the same edge, then along the
    // other, then beside the target turned towards it, and the same again smaller and smaller, where controls stand
    // close. It keeps clear of every control, the map's pictures too, and of words if it can be; then of all but the
    // map's pictures; then of words and all controls but a bar's edge; then of the controls alone.
    Object& hand = hintImage->object();
    const Rect whole = object().canvasBounds();
    const Vec2 size = hand.size();
    const float below = hand.anchoredPosition.y < 0 ? -1.0f : 1.0f;
    struct Place {
        Vec2 offset;
        Vec2 scale;
        float rotation = 0;
    };
    std::vector<Place> places{{hand.anchoredPosition, hand.scale}};
    const float w = target.width(), h = target.height();
    for (const float grow : {1.0f, kTightHand, kTightestHand}) {
        const float reach = size.y * grow / 2;
        const float finger = kFingerOffset * grow;
        // Finger up from below, or down from above; unflipped, the fingertip is left of the hand's centre.
        for (const float vertical : {below, -below})
            for (const float along : {0.25f, -0.25f, 0.0f, 0.125f, -0.125f, 0.375f, -0.375f})
                for (const float flip : {along < 0 ? -1.0f : 1.0f, along < 0 ? 1.0f : -1.0f})
                    places.push_back({{along * w + flip * finger, vertical * (h / 2 + kHandGap + reach)},
                                      {flip * grow, -vertical * grow}});
        // Turned a quarter anticlockwise the finger points left, its tip the finger's offset below the centre; a
        // quarter clockwise, it points right with its tip above.
        for (const float side : {1.0f, -1.0f})
            for (const float along : {0.0f, 0.125f, -0.125f, 0.25f, -0.25f, 0.375f, -0.375f})
                places.push_back({{side * (w / 2 + kHandGap + reach), along * h + side * finger},
                                  {grow, grow},
                                  side * kQuarterTurn});
    }
    const auto at = [&](const Place& place) {
        return Rect::around(target.centre() + place.offset,
                            {size.x * std::abs(place.scale.x), size.y * std::abs(place.scale.y)});
    };
    const auto onScreen = [&](const Rect& r) {
        return r.min.x >= whole.min.x && r.max.x <= whole.max.x && r.min.y >= whole.min.y + kHandMargin &&
               r.max.y <= whole.max.y - kHandMargin;
    };
    // A bar across most of the screen, as the kingdom's banner, is not taken for the target by a hand on its edge.
    std::vector<Rect> small = controls;
    std::erase_if(small, [&whole](const Rect& r) { return r.width() >= whole.width() * kBarShare; });
    // On a bar, the place that lies over the least of it.
    const auto onBars = [&](const Rect& r) {
        float area = 0;
        for (const Rect& bar : controls) {
            const Rect both = r.intersection(bar);
            if (!both.empty()) area += both.width() * both.height();
        }
        return area;
    };
    const auto choose = [&](bool offPictures, bool offWords, bool offBars = true) -> const Place* {
        const Place* best = nullptr;
        float least = 0;
        for (const Place& place : places) {
            const Rect r = at(place);
            if (overlapsAny(r, offBars ? controls : small) || (offPictures && overlapsAny(r, pictures))) continue;
            // The place it was given may stand past the screen's margin, but hides no words either.
            if (offWords && overlapsAny(r, words)) continue;
            if (&place != &places.front() && !onScreen(r)) continue;
            if (offBars) return &place;
            if (const float area = onBars(r); !best || area < least) {
                best = &place;
                least = area;
            }
        }
        return best;
    };
    const Place* chosen = choose(true, true);
    if (!chosen) chosen = choose(false, true);
    if (!chosen) chosen = choose(false, true, false);
    if (!chosen) chosen = choose(false, false);
    if (!chosen) return;
    hand.anchoredPosition = chosen->offset;
    hand.scale = chosen->scale;
    hand.rotation = chosen->rotation;
}

void WMPopoutIntro::settleHand(const WMPopoutIntroSingleIntroEvent& current) {
    // A panel that was on its way out when the step was placed has gone by now, and one coming in stands: the hand
    // looks again at what it would lie over, keeping off the hints shown already.
    if (!current.positionTransform) return;
    const OnShow shown = onShow(*current.positionTransform);
    std::vector<Rect> avoid = shown.nearHand;
    if (float_tip->object().activeInHierarchy() && !float_tip->text().empty())
        avoid.push_back(float_tip->object().canvasBounds());
    if (hintBoxParent->object().activeInHierarchy() && hintBoxParent->alpha > 0)
        avoid.push_back(hintBoxParent->object().canvasBounds());
    turnHandOffControls(shownBounds(*current.positionTransform), avoid, shown.pictures, shown.words);
}

void WMPopoutIntro::raiseOffControls(float lift, const std::vector<Rect>& targets, const std::vector<Rect>& controls,
                                     const Rect& screen) {
    // A continue button under the hint box that lies over another control, as a panel's own button at its foot, goes
    // up with the box until it is clear of it, so long as the box then hides nothing the step points at.
    Object& box = hintBoxParent->object();
    Object& button = continueButton->object();
    const auto buttonAt = [&](float by) { return Rect::around(*_continueRest + Vec2{0, by}, button.size()); };
    const auto boxAt = [&](float by) { return Rect::around(*_hintRest + Vec2{0, by}, box.size()); };
    if (!overlapsAny(buttonAt(lift), controls)) return;
    for (float by = lift + kTuckStep; boxAt(by).max.y <= screen.max.y; by += kTuckStep) {
        if (overlapsAny(boxAt(by), targets)) return;
        if (overlapsAny(buttonAt(by), controls)) continue;
        box.setCanvasPosition(*_hintRest + Vec2{0, by});
        button.setCanvasPosition(*_continueRest + Vec2{0, by});
        return;
    }
}

void WMPopoutIntro::tuckContinue(const WMPopoutIntroSingleIntroEvent& current, const std::vector<Rect>& everything,
                                 const std::vector<Rect>& words) {
    Object& box = hintBoxParent->object();
    Object& button = continueButton->object();
    const Rect boxAt = box.canvasBounds();
    // What the box lies over is hidden by it; the rest must show past the button.
    std::vector<Rect> shown = words;
    std::erase_if(shown, [&boxAt](const Rect& r) { return r.overlaps(boxAt); });
    const auto clear = [&](const Rect& at) { return !overlapsAny(at, everything) && !overlapsAny(at, shown); };
    const Vec2 size = button.size();
    const Vec2 rest = button.canvasPosition();
    if (clear(Rect::around(rest, size))) return;
    // Up against the box, then onto its lower frame, as far as half the button's height, its words kept clear.
    const Rect ink = inkOf(*hintText, current.script);
    const Rect said{ink.min - Vec2{0, kTuckGap}, ink.max};
    for (float y = rest.y + kTuckStep; y <= boxAt.min.y; y += kTuckStep) {
        const Rect at = Rect::around({rest.x, y}, size);
        if (at.overlaps(said)) break;
        // Only its part below the box can lie over anything: the box hides the rest.
        if (clear({at.min, {at.max.x, std::min(at.max.y, boxAt.min.y)}})) {
            button.setCanvasPosition(at.centre());
            return;
        }
    }
}

void WMPopoutIntro::placeContinue(const Rect& target, const Rect& screen, const std::vector<Rect>& targets,
                                  const std::vector<Rect>& everything, const std::vector<Rect>& words,
                                  const std::optional<Rect>& tipBox) {
    Object& button = continueButton->object();
    const Vec2 size = button.size();
    const Vec2 rest = button.canvasPosition();
    const float gap = kScreenMargin;
    std::vector<Vec2> candidates{rest};
    for (const float step : {0.0f, 1.0f, 2.0f}) {
        candidates.push_back({rest.x, target.max.y + gap + size.y / 2 + step * (size.y + gap)});
        candidates.push_back({rest.x, target.min.y - gap - size.y / 2 - step * (size.y + gap)});
    }
    // The words that a tip on its plate lies over are given up to the lesson already: the button may join it there.
    std::vector<Rect> kept = words;
    if (tipBox && tipBacking && tipBacking->object().activeSelf()) {
        const std::vector<Rect> plate{tipBacking->object().canvasBounds()};
        std::erase_if(kept, [&plate](const Rect& r) { return overlapsAny(r, plate); });
    }
    std::vector<Rect> clear = everything;
    clear.insert(clear.end(), kept.begin(), kept.end());
    const auto clearOfTip = [&tipBox](std::vector<Rect> rects) {
        if (tipBox) rects.push_back(*tipBox);
        return rects;
    };
    if (const auto best = clearPlace(size, {rest}, clearOfTip(clear), screen)) {
        button.setCanvasPosition(*best);
        return;
    }
    // Else by the tip's words, so that the two read together: under them, over them, then beside them.
    if (tipBox) {
        const Vec2 pad = kTipBackingPadding;
        const Rect ink = inkAt(*float_tip, tipBox->centre(), tipBox->size());
        const Rect said{ink.min - pad, ink.max + pad};
        const std::vector<Vec2> near{{ink.centre().x, said.min.y - gap - size.y / 2},
                                     {ink.centre().x, said.max.y + gap + size.y / 2},
                                     {said.max.x + gap + size.x / 2, ink.centre().y},
                                     {said.min.x - gap - size.x / 2, ink.centre().y}};
        std::vector<Rect> keep = clear;
        keep.push_back(said);
        if (const auto best = clearPlace(size, near, keep, screen)) {
            button.setCanvasPosition(*best);
            return;
        }
    }
    if (const auto best = clearPlace(size, candidates, clearOfTip(clear), screen)) {
        button.setCanvasPosition(*best);
        return;
    }
    // Else on the tip's row, where the tip's place leaves room for neither: the tip's words at one end and the button
    // at the other, the tip narrowed by as much as the button takes. Where the tip lies over words, its plate reaches
    // under the button too, so that none of them peeks out between the two.
    if (tipBox) {
        Object& tip = float_tip->object();
        const Vec2 pad = kTipBackingPadding;
        const float room = screen.width() - size.x - gap - pad.x - pad.y;
        const Vec2 tipSize{std::min(tipBox->width(), room), tipBox->height()};
        const float y = tipBox->centre().y;
        for (const float side : {1.0f, -1.0f}) {
            const float edge = side > 0 ? screen.min.x : screen.max.x;
            const Vec2 tipAt{edge + side * (pad.x + tipSize.x / 2), y};
            const Vec2 buttonAt{tipAt.x + side * (tipSize.x / 2 + gap + size.x / 2), y};
            const Rect ink = inkAt(*float_tip, tipAt, tipSize);
            const Rect buttonBox = Rect::around(buttonAt, size);
            const Rect row{{std::min(ink.min.x - pad.x, buttonBox.min.x - pad.y),
                            std::min(ink.min.y - pad.y, buttonBox.min.y - pad.y)},
                           {std::max(ink.max.x + pad.x, buttonBox.max.x + pad.y),
                            std::max(ink.max.y + pad.y, buttonBox.max.y + pad.y)}};
            const bool onScreen = row.min.x >= screen.min.x && row.max.x <= screen.max.x && row.min.y >= screen.min.y &&
                                  row.max.y <= screen.max.y;
            if (!onScreen || overlapsAny(row, everything) || overlapsAny(row, kept)) continue;
            tip.setSize(tipSize);
            tip.setCanvasPosition(tipAt);
            button.setCanvasPosition(buttonAt);
            backTip(words);
            if (tipBacking && tipBacking->object().activeSelf()) {
                tipBacking->object().setSize(row.size());
                tipBacking->object().setCanvasPosition(row.centre());
            }
            return;
        }
    }
    // Failing that, clear of every control if it can be, else of what the step points at and what comes next.
    if (const auto best = clearPlace(size, candidates, clearOfTip(everything), screen)) {
        button.setCanvasPosition(*best);
        return;
    }
    button.setCanvasPosition(clearPlace(size, candidates, clearOfTip(targets), screen).value_or(rest));
}

void WMPopoutIntro::keepOnScreen(Object& tip) const {
    // A tip beside a control at the screen's edge is moved in until the whole text shows, the screen's margin clear.
    const Rect whole = object().canvasBounds();
    const Rect screen{whole.min + Vec2{kScreenMargin, kScreenMargin}, whole.max - Vec2{kScreenMargin, kScreenMargin}};
    const Rect bounds = tip.canvasBounds();
    Vec2 shift{};
    if (bounds.min.x < screen.min.x) shift.x = screen.min.x - bounds.min.x;
    if (bounds.max.x > screen.max.x) shift.x = screen.max.x - bounds.max.x;
    if (bounds.max.y > screen.max.y) shift.y = screen.max.y - bounds.max.y;
    if (bounds.min.y < screen.min.y) shift.y = screen.min.y - bounds.min.y;
    tip.setLocalPosition(tip.localPosition() + shift);
}

void WMPopoutIntro::retarget(std::size_t index, Ref<Object> target) {
    if (index < _currentEvents.size()) _currentEvents[index].positionTransform = std::move(target);
}

bool WMPopoutIntro::battleAwaitsPlayer() const {
    return battleManager && battleManager->isWaitingPlayerAction && battleManager->currentActionPanel &&
           battleManager->currentActionUnit && battleManager->currentActionUnit->isHero();
}

void WMPopoutIntro::initBattleStep(WMPopoutIntroSingleBattleEvent& current) {
    using ActionType = WMPopoutIntroSingleBattleEvent::ActionType;
    current.onWillShowAction = {};
    current.onTouchAction = {};
    const Ref<BXBattleManager> battle = battleManager;
    if (!battle || current.touchType == ActionType::NONE) return;
    // The hole follows the battle as it is when the step shows, so the actions find their objects afresh. The step is
    // found again by its index: another set may have replaced the list meanwhile.
    const Ref<WMPopoutIntro> self(*this);
    const std::size_t stepIndex = static_cast<std::size_t>(&current - _currentBattleEvents.data());
    const auto aim = [self, stepIndex](const Ref<Object>& target) {
        if (self && stepIndex < self->_currentBattleEvents.size())
            self->_currentBattleEvents[stepIndex].positionTransform = target;
    };
    switch (current.touchType) {
        case ActionType::ChangeTarget: {
            const int index = current.targetIndex;
            current.onWillShowAction = [battle, aim, index] {
                if (!battle) return;
                if (const Ref<BXBattleUnit> unit = battle->FindOrderBattleTarget(index))
                    aim(Ref<Object>(unit->object()));
            };
            current.onTouchAction = [battle, index] {
                if (battle) battle->chooseOrderBattleTarget(index);
            };
            break;
        }
        case ActionType::ChangeSkill: {
            const int index = current.skillIndex;
            current.onWillShowAction = [battle, aim, index] {
                if (!battle || !battle->currentActionPanel) return;
                if (const Ref<BXBasicSkillController> skill =
                        battle->currentActionPanel->FindOrderASkillFromSkillGroup(index))
                    aim(Ref<Object>(skill->object()));
            };
            current.onTouchAction = [battle, index] {
                if (!battle || !battle->currentActionPanel) return;
                if (const Ref<BXBasicSkillController> skill =
                        battle->currentActionPanel->FindOrderASkillFromSkillGroup(index))
                    skill->BtnTapped();
            };
            break;
        }
        case ActionType::HandleAction:
            current.onWillShowAction = [battle, aim] {
                if (!battle) return;
                battle->chooseAutoBattleTarget();
                if (battle->targetUnit) aim(Ref<Object>(battle->targetUnit->object()));
            };
            current.onTouchAction = [battle] {
                if (!battle) return;
                battle->isWaitingPlayerAction = false;
                battle->HandleAction();
            };
            break;
        case ActionType::NONE: break;
    }
}

void WMPopoutIntro::Show(Vec2 maskUIPos, std::string hintStr) {
    run(IEShow(maskUIPos, std::move(hintStr)));
}

Sequence WMPopoutIntro::IEShow(Vec2 maskUIPos, std::string hintStr) {
    maskedBackground->color = Color::rgb(0x000000, 0);
    tween::fade(maskedBackground, kMaskAlpha, ratio);
    canvasGroup->alpha = 0;
    tween::fade(canvasGroup, 1, ratio);
    maskObject->setLocalPosition(maskUIPos);
    hintText->setText({});
    co_await waitSeconds(ratio / 2);
    tween::typewrite(hintText, std::move(hintStr), ratio / 2);
    canInteracte = true;
}

void WMPopoutIntro::onDestroy() {
    // A set cut off with its scene (the back key in the middle of one) must not leave the battle ignoring taps.
    if (_running) BXGameManager::Instance().isIntroProgess = false;
}

}  // namespace tw
