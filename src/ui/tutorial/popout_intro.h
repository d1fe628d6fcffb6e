#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/enum.h"
#include "engine/math/geometry.h"
#include "engine/scene/component.h"

namespace tw {

class BXBattleManager;
class Button;
class CanvasGroup;
class Graphic;
class Image;
class Text;

/// One step of a tutorial set: a target to spotlight, a hint, and what happens around the tap.
struct WMPopoutIntroSingleIntroEvent {
    TW_MEMBER_ENUM(TipOrientation, UP, DOWN, NONE);

    /// None for a step without a hole.
    Ref<Object> positionTransform;
    /// The hint's translation key.
    std::string script;
    Event onWillShow;
    Event onTouchedTarget;
    /// The step ends by the continue button rather than by a tap on the target.
    bool hasContinueButton = false;
    /// The target lies in another canvas; the arrow and the floating tip are then placed beside it.
    bool isPositionTransformInOtherCanvas = false;
    bool hasImage = false;
    std::string imagePath;
    /// Extra delay before taps are taken, in units of the engine's ratio.
    float waitingTimeAdd = 0;
    Ref<CanvasGroup> showingCanvas;
    /// When the step ends, the target's own button is pressed too.
    bool invokeMaskedObjectEvent = false;
    /// The hint floats beside the target instead of in the hint box.
    bool isTipOnPoint = false;
    /// A pause with a lighter mask before the step shows.
    float endWaitTime = 0;
    TipOrientation tipOrientation = TipOrientation::NONE;
    TipOrientation arrowOrientation = TipOrientation::NONE;
};

/// A step of a battle set. Its target and tap follow the running battle once the battle can be asked; until then
/// only steps of the kind NONE, which keep their own events, are played.
struct WMPopoutIntroSingleBattleEvent : WMPopoutIntroSingleIntroEvent {
    TW_MEMBER_ENUM(ActionType, ChangeTarget, ChangeSkill, HandleAction, NONE);

    ActionType touchType = ActionType::NONE;
    int skillIndex = 0;
    int targetIndex = 0;

    /// Bound each time the step shows; for the bound kinds they take the place of the scene's events.
    std::function<void()> onWillShowAction;
    std::function<void()> onTouchAction;
};

/// One tutorial set: its interface steps, or else its battle steps.
class WMTutManager : public Component {
public:
    std::vector<WMPopoutIntroSingleIntroEvent> events;
    std::vector<WMPopoutIntroSingleBattleEvent> battleEvents;
};

/// The spotlight overlay: it darkens the screen, opens a hole over each step's target, shows the hint and waits for a
/// tap on the target or on the continue button.
class WMPopoutIntro : public Component {
public:
    using TipOrientation = WMPopoutIntroSingleIntroEvent::TipOrientation;

    Ref<Graphic> maskedBackground;
    Ref<Object> maskObject;
    Ref<Text> hintText;
    Ref<Image> hintImage;
    Ref<CanvasGroup> canvasGroup;
    Ref<Button> continueButton;
    Ref<Button> maskObjectButton;
    Ref<Object> arrow;
    Ref<CanvasGroup> hintBoxParent;
    Ref<Text> float_tip;
    /// A plate behind the floating tip, shown only where the tip must lie over the screen's own words.
    Ref<Image> tipBacking;
    /// The time unit of every fade and wait, in seconds.
    float ratio = 0.2f;
    /// The battle whose turn the battle steps drive: the scene's own unless the layout names one.
    Ref<BXBattleManager> battleManager;

    bool canInteracte = false;
    bool isBattleScene = false;
    int currentEventIndex = 0;
    const std::vector<WMPopoutIntroSingleIntroEvent>& currentEvents() const { return _currentEvents; }
    bool isRunning() const { return _running; }
    /// The step on show, of either list; none between sets.
    const WMPopoutIntroSingleIntroEvent* shownStep() const;

    /// Local offsets of the floating tip from the hole, by orientation.
    static constexpr std::array<Vec2, 2> tipOffsets{Vec2{0, 144}, Vec2{0, -160}};
    static constexpr Vec2 kParked{-999, -999};
    static constexpr float kMaskAlpha = 0.7f;
    static constexpr float kLightMaskAlpha = 0.2f;
    static constexpr float kParkSeconds = 0.33f;
    /// The hole is the target's size and this much more on every side, and never smaller than the default.
    static constexpr float kHoleMargin = 24;
    /// The least room between the tap-here hand and the screen's bottom edge.
    static constexpr float kHandMargin = 16;
    /// How far the hand's fingertip stands off the target's edge, and how far left of the hand's centre it is.
    static constexpr float kHandGap = 4;
    static constexpr float kFingerOffset = 16;
    /// The hand's turn, in degrees, where it points at the target from beside it.
    static constexpr float kQuarterTurn = 90;
    /// How large the hand is drawn where controls stand too close about the target for it at its full size, and where
    /// they and the screen's edge leave even less room.
    static constexpr float kTightHand = 0.75f;
    static constexpr float kTightestHand = 0.5f;
    /// A control at least this share of the screen's width is a bar, whose edge the hand may rest on.
    static constexpr float kBarShare = 0.75f;

    /// Where a target shows on the canvas: its own rectangle, or for a point as a battle unit, its figure's.
    static Rect shownBounds(const Object& target);

    /// Where a hint of this size goes, in canvas units: the first of the candidate centres at which it overlaps none
    /// of the rectangles to keep clear and stays inside the screen; none when no candidate is clear.
    static std::optional<Vec2> clearPlace(Vec2 size, const std::vector<Vec2>& candidates,
                                          const std::vector<Rect>& keepClear, const Rect& screen);

    void StartTut(Ref<WMTutManager> set);
    void MaskedButtonTapped();
    void ContinueButtonTapped();
    /// A one-off spotlight at a local position, without a set.
    void Show(Vec2 maskUIPos, std::string hintStr);
    /// Points a step of the running set at another target, for a target that only exists once an earlier step ran.
    void retarget(std::size_t index, Ref<Object> target);

private:
    friend struct Declared<WMPopoutIntro>;

    void onDestroy() override;
    void acceptTap();
    std::size_t stepCount() const;
    WMPopoutIntroSingleIntroEvent& step(int index);
    void place(const WMPopoutIntroSingleIntroEvent& current);
    /// Binds a battle step to the battle's present turn: what the hole shows and what the tap does.
    void initBattleStep(WMPopoutIntroSingleBattleEvent& current);
    bool battleAwaitsPlayer() const;
    void keepOnScreen(Object& tip) const;
    /// What the hints of the step at this index must leave uncovered: its target and the next step's.
    std::vector<Rect> keepClearOf(int index) const;
    /// Every other control on show in the target's panel: a hint had best not lie over any of them either.
    std::vector<Rect> liveControls(const Object& target) const;
    /// What shows beneath the overlay with the target, as far as it shows: where words are inked, as a tip over them
    /// is hard to read, and the controls outside the target's panel. For the hand: every other control as far as it
    /// shows, those drawn over the target's panel too, and apart from them the pictures of the map's buildings.
    struct OnShow {
        std::vector<Rect> words;
        std::vector<Rect> controls;
        std::vector<Rect> nearHand;
        std::vector<Rect> pictures;
    };
    OnShow onShow(const Object& target) const;
    /// Puts the plate behind the floating tip when its words lie over any of these, and takes it away otherwise.
    void backTip(const std::vector<Rect>& words);
    /// Moves the floating tip and the continue button off what the player must see or tap.
    void clearHints(const WMPopoutIntroSingleIntroEvent& current);
    /// Puts a continue button shown without the hint box clear of the rest, beside the floating tip if it must.
    void placeContinue(const Rect& target, const Rect& screen, const std::vector<Rect>& targets,
                       const std::vector<Rect>& everything, const std::vector<Rect>& words,
                       const std::optional<Rect>& tipBox);
    /// Moves the tap-here hand to another corner or side of the target where it would lie over another control.
    void turnHandOffControls(const Rect& target, const std::vector<Rect>& controls, const std::vector<Rect>& pictures,
                             const std::vector<Rect>& words);
    /// Moves the hand off what has come or gone about the target since the step was placed, as it shows.
    void settleHand(const WMPopoutIntroSingleIntroEvent& current);
    /// Raises the hint box with the continue button under it until the button lies over no other control.
    void raiseOffControls(float lift, const std::vector<Rect>& targets, const std::vector<Rect>& controls,
                          const Rect& screen);
    /// Tucks a continue button under the hint box up against the box where its place would lie over words.
    void tuckContinue(const WMPopoutIntroSingleIntroEvent& current, const std::vector<Rect>& everything,
                      const std::vector<Rect>& words);
    void park();
    Sequence IEShowTut(int index);
    Sequence IEEndCurrentTut();
    Sequence IEEndAllTut();
    Sequence IEDismiss();
    Sequence IEShow(Vec2 maskUIPos, std::string hintStr);

    std::vector<WMPopoutIntroSingleIntroEvent> _currentEvents;
    std::vector<WMPopoutIntroSingleBattleEvent> _currentBattleEvents;
    bool _running = false;
    Vec2 _defaultHoleSize;
    std::optional<Vec2> _continueRest;
    std::optional<Vec2> _tipSize;
    std::optional<Vec2> _hintRest;
};

/// The named tutorial sets of a scene.
class WMTutsManager : public Component {
public:
    static inline Ref<WMTutsManager> Instance;

    Ref<WMTutManager> tut_hire_part1, tut_hire_part2, tut_hire_part3, tut_start_game, tut_deco_part1, tut_deco_part2,
        tut_target, tut_forge, tut_jobs, tut_reborn, tut_relic_store, tut_cross_tip, tut_house_part1, tut_house_part2,
        tut_house_part3, tut_altar_part1, tut_altar_part2, tut_altar_part3, tut_train_part1, tut_train_part2,
        tut_train_part3, tut_share, tut_refine, tut_promote, tut_dimension_altar, tut_dimension_boss, tut_selectChapter,
        tut_fight;

private:
    void wake() override { Instance = this; }
};

}  // namespace tw
