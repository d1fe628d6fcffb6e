/*
 * Runs the guild hub and the home's dialog layer. The hub's button handlers record an analytics
 * event, fade a panel in and then have that panel fill itself, while closing puts the guild tab
 * back to its normal look. The dialog layer is reached through a static instance that is set when
 * its controller starts, and it fades through a CanvasGroup when it has one.
 */
#include "town/home/eh_league.h"

#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas_group.h"
#include "goals/red_dots.h"
#include "knights/hire/eh_hire_panel.h"
#include "platform/random.h"
#include "services/analytics/af_helper.h"
#include "state/records/settings.h"
#include "town/castle/eh_decoration_panel.h"
#include "town/council/eh_congress_panel.h"
#include "ui/panels/ui_effect_manager.h"

namespace tw {
namespace {

constexpr float kCloseButtonDelay = 0.5f;
constexpr int kHintLastPassLevel = 60;
constexpr int kSecondHintBelow = 40;
constexpr int kThirdHintBelow = 10;
constexpr int kHintDraws = 100;
constexpr float kLayerShowSeconds = 0.5f;
constexpr float kLayerHideSeconds = 0.3f;

}  // namespace

TW_COMPONENT(EHLeague) {
    TW_FIELD(hirePanel);
    TW_FIELD(decorationPanel);
    TW_OPTIONAL(congressPanel);
    TW_FIELD(redDotController);
    TW_OPTIONAL(redDotAchieve);
    TW_OPTIONAL(redDotCongress);
    TW_OPTIONAL(redDotHire);
    TW_FIELD(closeBtn);
    TW_FIELD(HintParent);
    TW_FIELD(HintText1);
    TW_FIELD(HintText2);
    TW_FIELD(HintText3);
    TW_OPERATION(showEmployers);
    TW_OPERATION(checkShowHint);
    TW_OPERATION(showCloseBtn);
    TW_OPERATION(hireBtnTapped);
    TW_OPERATION(upgradeBtnTapped);
    TW_OPERATION(targetBtnTapped);
    TW_OPERATION(congressBtnTapped);
    TW_OPERATION(closeBtnTapped);
}

void EHLeague::showEmployers() {
    // The tab's own badge is simply cleared, while the achievement and council badges work out
    // afresh whether to show.
    if (const Ref<EHBasicRedDotController> league = redDotController->get<EHBasicRedDotController>())
        league->hideRedDot();
    if (redDotAchieve) redDotAchieve->CheckRedDot();
    if (redDotCongress) redDotCongress->CheckRedDot();
}

void EHLeague::checkShowHint() {
    // Hidden before the test, so an early return also takes down a hint left from an earlier call.
    HintParent->setActive(false);
    const BXDataManager& data = BXDataManager::Instance();
    if (data.settingData->tut_deco() != 1 || data.GetDimension() != 0 || data.GetMaxPassLevel() > kHintLastPassLevel)
        return;
    const auto only = [this](const Ref<Object>& shown) {
        for (const Ref<Object>& hint : {HintText1, HintText2, HintText3}) hint->setActive(hint == shown);
    };
    // The first hint is the default and each later draw may replace it. With 100 equally likely
    // draws the third shows about 10% of the time, the second about 36% (40% of the remaining 90%)
    // and the first about 54%.
    only(HintText1);
    if (randomRange(0, kHintDraws) < kSecondHintBelow) only(HintText2);
    if (randomRange(0, kHintDraws) < kThirdHintBelow) only(HintText3);
    HintParent->setActive(true);
}

void EHLeague::showCloseBtn() {
    run(IEShowCloseBtn());
}

// Only turns the button on after the wait; nothing here hides it beforehand.
Sequence EHLeague::IEShowCloseBtn() {
    co_await waitSeconds(kCloseButtonDelay);
    closeBtn->setActive(true);
}

void EHLeague::hireBtnTapped() {
    AFHelper::trackEvent("ClickEvent", "Hire");
    // Opening the tavern is seeing its badge.
    if (redDotHire) redDotHire->hideRedDot();
    const Ref<Object> panel(hirePanel->object());
    // Full scale is restored before the fade, so the panel does not keep a scale it was left with.
    panel->scale = {1, 1};
    UIEffectManager::Instance().showAnimFadeIn(panel);
    hirePanel->initHirePanel();
}

void EHLeague::upgradeBtnTapped() {
    AFHelper::trackEvent("ClickEvent", "Decoration");
    decorationPanel->scale = {1, 1};
    UIEffectManager::Instance().showAnimFadeIn(decorationPanel);
    // The field holds a plain object, so the panel component is looked up on it; the object must
    // carry an EHDecorationPanel.
    const Ref<EHDecorationPanel> panel = decorationPanel->get<EHDecorationPanel>();
    panel->initDecoration();
    panel->resetScollViewPosition();
}

void EHLeague::congressBtnTapped() {
    AFHelper::trackEvent("ClickEvent", "Coucil");
    // The council hall is optional. The tap has already been recorded by now, so it counts even
    // when there is no hall to open.
    if (!congressPanel) return;
    congressPanel->setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(congressPanel);
    const Ref<EHCongressPanel> council = congressPanel->get<EHCongressPanel>();
    council->initCongressPanel();
    council->checkFirstTimeReborn();
}

void EHLeague::closeBtnTapped() {
    // The tab's two looks are found by child name, so renaming either child stops its switch
    // without an error.
    if (const Ref<Object> normal = redDotController->find("Image")) normal->setActive(true);
    if (const Ref<Object> pressed = redDotController->find("Image1")) pressed->setActive(false);
    UIEffectManager::Instance().hideAnimFadeOutByScale(Ref<Object>(object()));
}

TW_COMPONENT(EHHomeUIController) {
    TW_FIELD(dialogLayer);
    TW_OPERATION(ShowDialogLayer);
    TW_OPERATION(HideDialogLayer);
}

void EHHomeUIController::start() {
    // Instance() is null until this has run, and a controller that starts later takes the place of
    // the earlier one.
    s_instance = Ref<EHHomeUIController>(this);
}

void EHHomeUIController::ShowDialogLayer() {
    if (!dialogLayer) return;
    dialogLayer->setActive(true);
    const Ref<CanvasGroup> group = dialogLayer->get<CanvasGroup>();
    // Without a CanvasGroup the layer just appears at once, with no fade.
    if (!group) return;
    // Starting from 0 makes the fade run in full even if the last one left another alpha. Taps are
    // accepted from the first frame, not from the end of the fade.
    group->alpha = 0;
    group->interactable = true;
    group->blocksTaps = true;
    tween::fade(group, 1, kLayerShowSeconds);
}

void EHHomeUIController::HideDialogLayer() {
    if (!dialogLayer) return;
    const Ref<CanvasGroup> group = dialogLayer->get<CanvasGroup>();
    if (!group) {
        dialogLayer->setActive(false);
        return;
    }
    // Taps are cut off before the fade, so the layer cannot be used during the 0.3 seconds in
    // which it is still visible.
    group->blocksTaps = false;
    group->interactable = false;
    // The callback holds its own Ref to the layer instead of this controller, and tests it again
    // because the layer may be gone when the fade ends.
    const Ref<Object> layer = dialogLayer;
    tween::fade(group, 0, kLayerHideSeconds).onComplete([layer] {
        if (layer) layer->setActive(false);
    });
}

}  // namespace tw
