/*
 * Switches between four improvement panels with a fade and keeps the tab bar in step with the
 * panel on show. A tab tap runs in a fixed order: it stops while a commit is held, passes the
 * level gate where the tab has one, starts the fade, fills the panel, offers a first-visit
 * tutorial where there is one, and last marks the button. btns and tabPanels share one index, the
 * tab constants below, so both lists must follow that order. The panels' tags and the buttons'
 * interactable flags carry the switch state from showAnimFadeIn to its completion sequence.
 */
#include "knights/improve/eh_knights_up_panel.h"

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "knights/hire/eh_hire_panel.h"
#include "knights/improve/eh_promote.h"
#include "knights/improve/eh_star_up_panel.h"
#include "knights/improve/eh_train_panel.h"
#include "knights/improve/eh_wake_panel.h"
#include "progression/levels/level_select.h"
#include "services/analytics/af_helper.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "town/home/bx_home_scene.h"
#include "town/home/feature_locks.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/tutorial/eh_tuts_controller.h"

namespace tw {
namespace {

constexpr int kTrainTab = 0;
constexpr int kStarUpTab = 1;
constexpr int kWakeTab = 2;
constexpr int kPromoteTab = 3;
// The home map's "new" marks of the wake and promote tabs.
constexpr int kWakeNewFlag = 4;
constexpr int kPromoteNewFlag = 11;
constexpr int kTabs = 4;
constexpr float kFadeSeconds = 0.2f;
constexpr float kSwitchSeconds = 0.4f;
constexpr float kChosenScale = 1.3f;
constexpr float kOtherAlpha = 0.8f;
constexpr int kWakeLevel = 5;
constexpr int kPromoteLevel = 22;
constexpr char kAnimTag[] = "isAnim";
constexpr char kUntagged[] = "Untagged";

}  // namespace

TW_COMPONENT(EHKnightsUpPanel) {
    TW_FIELD(btns);
    TW_FIELD(tabPanels);
    TW_FIELD(trainPanel);
    TW_FIELD(starUpPanel);
    TW_FIELD(wakePanel);
    TW_FIELD(promotePanel);
    TW_OPTIONAL(wakeLock);
    TW_OPTIONAL(promoteLock);
    TW_OPTIONAL(HirePanel);
    TW_OPERATION(showPanel);
    TW_OPERATION(InitPanel);
    TW_OPERATION(tap1BtnTapped);
    TW_OPERATION(tap2BtnTapped);
    TW_OPERATION(tap3BtnTapped);
    TW_OPERATION(tap4BtnTapped);
    TW_OPERATION(closeBtnTapped);
    TW_OPERATION(HireBtnTapped);
    TW_OPERATION(LevelBtnTapped);
}

bool EHKnightsUpPanel::committing() const {
    const Ref<CommitGuard> guard = object().get<CommitGuard>();
    return guard && guard->holding();
}

void EHKnightsUpPanel::showPanel() {
    UIEffectManager::Instance().showAnimFadeInByScale(object());
    InitPanel();
}

void EHKnightsUpPanel::InitPanel() {
    // Switches all panels off and the buttons on, so the train tab finds no outgoing panel to fade
    // and showAnimFadeIn doesn't turn the tap away.
    ResetPanel();
    tap1BtnTapped();
}

void EHKnightsUpPanel::ResetPanel() {
    // The same sum as in passGate, so padlock and gate agree: at kingdomLv() 3 it is 4 and the
    // wake tab is locked, at 4 it is 5 and the tab opens.
    const int shown = BXDataManager::Instance().playerData->kingdomLv() + 1;
    if (wakeLock) wakeLock->setActive(shown < kWakeLevel);
    if (promoteLock) promoteLock->setActive(shown < kPromoteLevel);
    for (const Ref<Object>& panel : tabPanels) {
        panel->setActive(false);
        panel->tag = kUntagged;
        // A hub closed in the middle of a switch must not reopen on a faded or dead panel.
        if (const Ref<CanvasGroup> group = panel->get<CanvasGroup>()) {
            group->alpha = 1;
            group->interactable = true;
        }
    }
    for (const Ref<Button>& btn : btns) btn->interactable = true;
}

void EHKnightsUpPanel::tap1BtnTapped() {
    if (committing()) return;
    showAnimFadeIn(kTrainTab);
    trainPanel->initTrainPanel();
    emphasise(kTrainTab);
}

void EHKnightsUpPanel::tap2BtnTapped() {
    if (committing()) return;
    showAnimFadeIn(kStarUpTab);
    starUpPanel->initStarUpPanel();
    if (EHTutsController::markFirstVisit(EHTutsController::kStarUpVisit))
        if (const Ref<EHTutsController> tutorial = EHTutsController::Instance()) tutorial->showDiaAltar();
    emphasise(kStarUpTab);
}

void EHKnightsUpPanel::tap3BtnTapped() {
    if (committing() || !passGate(kWakeLevel, kWakeNewFlag)) return;
    showAnimFadeIn(kWakeTab);
    wakePanel->initStarUpPanel();
    if (EHTutsController::markFirstVisit(EHTutsController::kWakeVisit))
        if (const Ref<EHTutsController> tutorial = EHTutsController::Instance()) tutorial->showTutWake();
    emphasise(kWakeTab);
}

void EHKnightsUpPanel::tap4BtnTapped() {
    if (committing() || !passGate(kPromoteLevel, kPromoteNewFlag)) return;
    showAnimFadeIn(kPromoteTab);
    promotePanel->initPromote();
    if (EHTutsController::markFirstVisit(EHTutsController::kPromoteVisit))
        if (const Ref<EHTutsController> tutorial = EHTutsController::Instance()) tutorial->showTutPromote();
    emphasise(kPromoteTab);
}

void EHKnightsUpPanel::showStarUpFor(int heroHashcode) {
    if (committing()) return;
    UIEffectManager::Instance().showAnimFadeInByScale(object());
    // The reset comes before the tap because it re-enables the buttons that showAnimFadeIn checks.
    // The knight is chosen last, since the tap runs initStarUpPanel and sets the tab up first.
    ResetPanel();
    tap2BtnTapped();
    starUpPanel->chooseKnightToTrain(heroHashcode);
}

bool EHKnightsUpPanel::passGate(int gateLevel, int newFlag) {
    if (BXDataManager::Instance().playerData->kingdomLv() + 1 < gateLevel) {
        createUnlockPopMsg(gateLevel);
        return false;
    }
    GDESettingData& settings = *BXDataManager::Instance().settingData;
    SavedList<int>& flags = settings.newFlagState();
    // A list too short to hold this flag is left alone. The first entry finds 0 and writes 1;
    // later entries find 1 and skip the whole block.
    if (static_cast<std::size_t>(newFlag) < flags.size() && flags[newFlag] == 0) {
        flags[newFlag] = 1;
        settings.Set_newFlagState();
        if (const Ref<BXHomeScene> home = BXHomeScene::Instance()) home->refreshAllLockState();
    }
    return true;
}

void EHKnightsUpPanel::showAnimFadeIn(int index) {
    Object& incoming = *tabPanels[index];
    // Turns the call away while this panel is mid-switch or its button is off, so two switches
    // don't overlap and take a half-faded panel as the outgoing one.
    if (incoming.tag == kAnimTag || !btns[index]->interactable) return;
    for (const Ref<Button>& btn : btns) btn->interactable = false;
    Ref<Object> outgoing;
    for (int i = 0; i < kTabs && i < static_cast<int>(tabPanels.size()); ++i) {
        // Finds another panel that is still active. There is none on a fresh opening or when the
        // shown tab is tapped again, and then the panel just fades in by itself.
        if (i != index && tabPanels[i]->activeSelf()) outgoing = tabPanels[i];
    }
    incoming.tag = kAnimTag;
    // Made transparent before it is activated, or it would show at full strength over the outgoing
    // panel for the 0.2 s until its own fade starts.
    CanvasGroup& group = *incoming.getOrAdd<CanvasGroup>();
    group.interactable = false;
    group.alpha = 0;
    incoming.setActive(true);
    if (outgoing) {
        outgoing->tag = kAnimTag;
        tween::fade(outgoing->getOrAdd<CanvasGroup>(), 0, kFadeSeconds);
    }
    after(kFadeSeconds, [in = Ref<CanvasGroup>(group)] {
        if (in) tween::fade(in, 1, kFadeSeconds);
    });
    run(AnimationCompleteCallBack(tabPanels[index], outgoing));
}

Sequence EHKnightsUpPanel::AnimationCompleteCallBack(Ref<Object> trans, Ref<Object> activeTrans) {
    co_await waitSeconds(kSwitchSeconds);
    if (trans) {
        trans->tag = kUntagged;
        trans->getOrAdd<CanvasGroup>()->interactable = true;
        trans->getOrAdd<CanvasGroup>()->alpha = 1;
    }
    if (activeTrans) {
        // The alpha goes back to 1 once the panel is off, which leaves it ready for its next turn
        // without showing it again.
        activeTrans->tag = kUntagged;
        activeTrans->setActive(false);
        activeTrans->getOrAdd<CanvasGroup>()->alpha = 1;
    }
    for (const Ref<Button>& btn : btns) btn->interactable = true;
}

void EHKnightsUpPanel::emphasise(int index) {
    for (int i = 0; i < static_cast<int>(btns.size()); ++i) {
        Object& tab = btns[i]->object();
        tab.setScale(i == index ? kChosenScale : 1.0f);
        if (const Ref<CanvasGroup> group = tab.get<CanvasGroup>()) group->alpha = i == index ? 1 : kOtherAlpha;
    }
}

void EHKnightsUpPanel::closeBtnTapped() {
    if (committing()) return;
    UIEffectManager::Instance().hideAnimFadeOutByScale(object());
    // The filter lives in the game manager and outlasts this panel, so it goes back to All here.
    BXGameManager::Instance().knightSelectType = KnightSelectType::All;
}

void EHKnightsUpPanel::HireBtnTapped() {
    if (committing() || !HirePanel) return;
    AFHelper::trackEvent("ClickEvent", "Hire");
    HirePanel->showPanel();
    closeBtnTapped();
}

void EHKnightsUpPanel::LevelBtnTapped() {
    if (committing()) return;
    const Ref<BXLevelSelect> levels = scenes().findFirst<BXLevelSelect>(Search::All);
    // With no level select in the scenes the hub stays open, as closing it would leave nothing in
    // its place.
    if (!levels) return;
    AFHelper::trackEvent("ClickEvent", "EvilTower");
    levels->openLevelSelect();
    closeBtnTapped();
}

}  // namespace tw
