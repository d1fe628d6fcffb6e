/*
 * Keeps the currency labels current and opens the panels behind the bar's buttons. On start it
 * subscribes to both currency notices, fills the labels once and looks up the list panels that the
 * layout did not give. The buttons for the lists, the settings and the store go through open,
 * which ignores an absent panel, and fill the panel after it is shown.
 */
#include "ui/topbar/wm_player_info_controller.h"

#include "core/game_manager.h"
#include "core/notification_center.h"
#include "core/number.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/text.h"
#include "goals/eh_achievement_panel.h"
#include "goals/eh_target_panel.h"
#include "services/analytics/af_helper.h"
#include "shop/eh_purchase_panel.h"
#include "shop/purchaser.h"
#include "ui/language/language_helpers.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/settings/eh_setting_panel.h"

namespace tw {

TW_COMPONENT(WMPlayerInfoController) {
    TW_OPTIONAL(coinText);
    TW_OPTIONAL(gemText);
    TW_OPTIONAL(achievePanel);
    TW_OPTIONAL(targetPanel);
    TW_FIELD(settingPanelGP);
    TW_OPTIONAL(inPurchaseStorePanelGP);
    TW_OPTIONAL(tutPanel);
    TW_OPTIONAL(tutBtn);
    TW_OPERATION(CoinsNumberChanged);
    TW_OPERATION(GemsNumberChanged);
    TW_OPERATION(achieveBtnTapped);
    TW_OPERATION(targetBtnTapped);
    TW_OPERATION(settingBtnTapped);
    TW_OPERATION(tutBtnTapped);
    TW_OPERATION(StoreBtnTapped);
}

void WMPlayerInfoController::start() {
    NotificationCenter& notices = NotificationCenter::DefaultCenter();
    notices.AddObserver(this, notices::CoinsNumberChanged);
    notices.AddObserver(this, notices::GemsNumberChanged);
    // Purchasing is set up only where the bar has a store to open.
    if (inPurchaseStorePanelGP) Purchaser::Instance().InitializePurchasing();
    // The labels are filled here without waiting for a first notice.
    CoinsNumberChanged();
    GemsNumberChanged();
    // The short forms of large amounts differ by language.
    onLanguageChange(*this, [this] {
        CoinsNumberChanged();
        GemsNumberChanged();
    });
    // The lists live in the home scene, which opens them through the bar; the battle has neither.
    if (!achievePanel) {
        if (const Ref<EHAchievementPanel> found = scenes().findFirst<EHAchievementPanel>(Search::All))
            achievePanel = Ref<Object>(found->object());
    }
    if (!targetPanel) {
        if (const Ref<EHTargetPanel> found = scenes().findFirst<EHTargetPanel>(Search::All))
            targetPanel = Ref<Object>(found->object());
    }
    if (tutBtn) {
        // Both conditions must hold: with a chapter unlocked, level 500 still hides the button and
        // 501 shows it.
        const bool chapters = BXDataManager::Instance().getUnlockedChapter() >= 1;
        tutBtn->setActive(chapters && BXGameManager::Instance().currentLevel > kHelpFromLevel);
    }
}

void WMPlayerInfoController::CoinsNumberChanged() {
    if (coinText) coinText->setText(BXDataManager::Instance().GetCoin().ToString());
}

void WMPlayerInfoController::GemsNumberChanged() {
    if (gemText) gemText->setText(Number(BXDataManager::Instance().GetGem()).ToString());
}

// A missing panel is ignored here, so callers test it again only for what they do afterwards.
void WMPlayerInfoController::open(const Ref<Object>& panel) {
    if (!panel) return;
    panel->setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(panel);
}

void WMPlayerInfoController::achieveBtnTapped() {
    AFHelper::trackEvent("ClickEvent", "Achieve");
    open(achievePanel);
    if (!achievePanel) return;
    if (const Ref<EHAchievementPanel> list = achievePanel->get<EHAchievementPanel>()) {
        // The list is built first and then scrolled back, so the reset works on the new content.
        list->initAchievePanel();
        list->resetScollViewPosition();
    }
}

void WMPlayerInfoController::targetBtnTapped() {
    AFHelper::trackEvent("ClickEvent", "Target");
    open(targetPanel);
    if (!targetPanel) return;
    if (const Ref<EHTargetPanel> list = targetPanel->get<EHTargetPanel>()) {
        list->initTargetPanel();
        list->resetScollViewPosition();
    }
}

void WMPlayerInfoController::settingBtnTapped() {
    AFHelper::trackEvent("ClickEvent", "Setting");
    // Unlike the store, the settings ask for the pause without looking at isGaming. settingPanelGP
    // is used without a null test, so a layout with this button must supply it.
    BXGameManager::Instance().pauseGameFor(Ref<Object>(settingPanelGP->object()));
    open(Ref<Object>(settingPanelGP->object()));
    settingPanelGP->initSettingPanel();
}

void WMPlayerInfoController::tutBtnTapped() {
    if (!tutPanel) return;
    UIEffectManager& effects = UIEffectManager::Instance();
    // One button both opens and closes the help, going by the panel's own active flag.
    if (tutPanel->activeSelf()) {
        effects.hideAnimFadeOutByScale(tutPanel);
    } else {
        effects.showAnimFadeInByScale(tutPanel);
    }
}

// No tab is asked for, so the store stays on the one that its init leaves open.
void WMPlayerInfoController::StoreBtnTapped() {
    inPurchaseStoreBtnTapped(false, false);
}

void WMPlayerInfoController::inPurchaseStoreBtnTapped(bool showTab2, bool showTab3) {
    if (!inPurchaseStorePanelGP) return;
    // In a battle the store pauses the fight, as the settings do.
    BXGameManager& game = BXGameManager::Instance();
    if (game.isGaming) game.pauseGameFor(inPurchaseStorePanelGP);
    open(inPurchaseStorePanelGP);
    const Ref<EHPurchasePanel> store = inPurchaseStorePanelGP->get<EHPurchasePanel>();
    if (!store) return;
    // The store is initialised before a tab is tapped, so the init cannot undo the choice. If both
    // flags are true, tab 3 wins.
    store->initInPurchaseStore();
    if (showTab3) {
        store->storeTab3Tapped();
    } else if (showTab2) {
        store->storeTab2Tapped();
    }
}

}  // namespace tw
