/*
 * Drives a quest of several steps, each completed in turn for a price and three gifts. The stage
 * is the step the quest stands at: tabs up to it can be viewed, later ones are locked, and only
 * the stage itself can be completed. Completing a step pays, grants and advances inside one
 * commit, then redraws, and the last step ends with an alert that leads back to the selection
 * panel.
 */
#include "town/quests/class_quest_panel.h"

#include <algorithm>

#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "knights/hire/new_class_unlock_panel.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr int kToastOrder = 901;

// Does nothing for an empty reference, so optional pictures and panels can be passed without a
// check.
void show(const Ref<Object>& object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

TW_COMPONENT(FightingTavernItem) {
    TW_FIELD(progressText);
    TW_FIELD(progressImage);
    TW_OPTIONAL(finishImage);
}

void FightingTavernItem::InitWidth(int have, int need, const std::string& format) {
    progressText->setText(labelled(T("PROGRESS"), formatTexts(format, {std::to_string(have), std::to_string(need)})));
    // A need of 0 or less counts as done and fills the bar. With 3 of 4 the bar stands at 0.75;
    // with 5 of 4 it stops at 1 while the text still says 5.
    const float share = need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 1.0f;
    progressImage->fillAmount = std::min(share, 1.0f);
    show(finishImage, have >= need);
}

TW_COMPONENT(ClassQuestPanel) {
    TW_OPTIONAL(hereSelectPanel);
    TW_FIELD(selectImage);
    TW_FIELD(defaultImage);
    TW_FIELD(tabs);
    TW_FIELD(tabBtn);
    TW_FIELD(tabBtnLockImage);
    TW_FIELD(enterBtn);
    TW_FIELD(enterLabel);
    TW_FIELD(infoPanel);
    TW_FIELD(progressImage);
    TW_FIELD(progressText);
    TW_FIELD(finishImage);
    TW_FIELD(addButton);
    TW_FIELD(giftTexts);
    TW_OPERATION(Refresh);
    TW_OPERATION(SelectBtnTapped);
    TW_OPERATION(EnterBtnTapped);
    TW_OPERATION(ReturnBtnTapped);
    TW_OPERATION(CloseBtnTapped);
    TW_OPERATION(InfoBtn);
    TW_OPERATION(CloseInfoPanelBtnTapped);
}

void ClassQuestPanel::onEnable() {
    // Opens at the step in progress. Once the stage has passed the last step there is no such tab,
    // so the selection stays as it was.
    if (stage() <= kSteps - 1) selectIndex = stage();
    Refresh();
}

void ClassQuestPanel::Refresh() {
    // At stage 1, tabs 0 and 1 are open and the locks show from tab 2 on.
    for (std::size_t i = 0; i < tabBtnLockImage.size(); ++i) show(tabBtnLockImage[i], static_cast<int>(i) > stage());
    SelectBtnTapped(selectIndex);
}

void ClassQuestPanel::SelectBtnTapped(int tab) {
    // A locked tab returns before anything is redrawn, so the tab in view stays.
    if (tab > stage()) {
        WMPopoutController::CreatePopoutMessage(T("finishLastTask"), kToastOrder);
        return;
    }
    for (std::size_t i = 0; i < tabBtn.size(); ++i)
        tabBtn[i]->setSprite(static_cast<int>(i) == tab ? selectImage : defaultImage);
    for (std::size_t i = 0; i < tabs.size(); ++i) show(tabs[i], static_cast<int>(i) == tab);
    redrawTab(tab);
}

void ClassQuestPanel::EnterBtnTapped() {
    // Only the step the quest stands at can be completed, so a step shown again is never paid twice.
    const int step = selectIndex;
    if (step != stage() || step < 0 || step >= kSteps) return;
    if (!stepMet(step)) {
        WMPopoutController::CreatePopoutMessage(T("taskNotFinish"), kToastOrder);
        return;
    }
    // The step is captured by value, because selectIndex changes inside the commit while the step
    // is still needed after it.
    commit([this, step] {
        payStep(step);
        const Gifts& gifts = stepGifts[static_cast<std::size_t>(step)];
        BXDataManager& data = BXDataManager::Instance();
        data.addMaterial(rewardMaterial, gifts[0]);
        data.ChangeGem(gifts[1]);
        grantThirdGift(step, gifts[2]);
        advanceStage();
        // After the last step the selection stays put, so the redraw below does not ask for a tab
        // past the end.
        if (step < kSteps - 1) selectIndex = step + 1;
    });
    Refresh();
    if (step == kSteps - 1) showFinished(finishedKey());
}

void ClassQuestPanel::showGifts(int tab) {
    const Gifts& gifts = stepGifts[static_cast<std::size_t>(tab)];
    for (std::size_t k = 0; k < gifts.size(); ++k) {
        // The texts of all tabs lie in one flat list, tab after tab: with three gifts a step, the
        // second gift of tab 2 is at 2 × 3 + 1 = 7. Places past the end of the list are skipped.
        const std::size_t at = static_cast<std::size_t>(tab) * gifts.size() + k;
        if (at < giftTexts.size()) giftTexts[at]->setText("×" + std::to_string(gifts[k]));
    }
}

void ClassQuestPanel::showEnter(bool shown, const std::string& labelKey) {
    show(enterBtn, shown);
    // The label is left alone when the button is hidden, so the key does not matter in that case.
    if (shown) enterLabel->setText(T(labelKey));
}

void ClassQuestPanel::showFinished(const std::string& messageKey) {
    const Ref<ClassQuestPanel> self(this);
    WMPopoutController::CreatePopoutAlert(
        T("Tip"), T(messageKey), kToastOrder, true, PopoutWindowAlertType::ConfrimMessage,
        [self](WMPopoutController&, PopoutWindowAlertActionType) {
            // The callback runs when the player answers the alert, by which time the panel may be
            // gone.
            if (!self) return;
            self->ReturnBtnTapped();
            // ReturnBtnTapped refreshes the class panel only through the optional hereSelectPanel;
            // this search also reaches one that is not wired there.
            if (const Ref<NewClassUnlockPanel> classes = scenes().findFirst<NewClassUnlockPanel>(Search::All))
                classes->Refresh();
        });
}

void ClassQuestPanel::commit(const std::function<void()>& payAndGrant) {
    CommitGuard::commitOn(object(), payAndGrant);
}

void ClassQuestPanel::ReturnBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
    if (hereSelectPanel) {
        UIEffectManager::Instance().showAnimFadeIn(hereSelectPanel);
        if (const Ref<NewClassUnlockPanel> classes = hereSelectPanel->get<NewClassUnlockPanel>()) classes->Refresh();
    }
}

// Unlike ReturnBtnTapped, this does not bring the selection panel back.
void ClassQuestPanel::CloseBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

void ClassQuestPanel::InfoBtn() {
    UIEffectManager::Instance().showAnimFadeIn(infoPanel);
}

void ClassQuestPanel::CloseInfoPanelBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(infoPanel);
}

}  // namespace tw
