/*
 * Turns the player's stored battle choices and boost time into the frame time scale and the look
 * of the speed and auto buttons. Taps and rewards write the settings and player records;
 * refreshSpeedBtn then lowers a speed the player may not use, and applySpeed puts the result on
 * screen. The update step first holds or frees the fight's time and then, unless the game is
 * paused, counts the boost down. The instance registers with the game manager in start and
 * withdraws in onDestroy.
 */
#include "battle/flow/game_ui_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "battle/flow/battle_manager.h"
#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "services/ads/eh_ads_controller.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "ui/language/language_helpers.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {

// imgSpeed and speed3ModeLeftTimeText come in under TW_FIELD and are used without a null check,
// while the references under TW_OPTIONAL are tested before use. A reference moved from the first
// kind to the second needs a test at its uses.
TW_COMPONENT(BXGameUIController) {
    TW_OPTIONAL(autoBattleText);
    TW_OPTIONAL(autoLock);
    TW_OPTIONAL(autoLockLevel);
    TW_OPTIONAL(speedLock);
    TW_OPTIONAL(speedLockLabel);
    TW_OPTIONAL(speedLockLevel);
    TW_FIELD(imgSpeed);
    TW_FIELD(spsSpeed);
    TW_FIELD(spsSpeedNoVip);
    TW_OPTIONAL(speedText);
    TW_FIELD(speed3ModeLeftTimeText);
    TW_OPTIONAL(speed3ModeLeftTime);
    TW_OPTIONAL(autoBattleHint);
    TW_OPTIONAL(autoOnSign);
    TW_OPTIONAL(adsPage);
    TW_OPTIONAL(VIPInfoPage);
    TW_OPTIONAL(heldWhilePaused);
    TW_OPTIONAL(resultPanels);
    TW_OPTIONAL(_battleManager);
    TW_OPTIONAL(debugPanel);
    TW_OPTIONAL(debugObjs);
    TW_OPERATION(speedBtnTapped);
    TW_OPERATION(autoBattleBtnTapped);
    TW_OPERATION(CloseVipPage);
    TW_OPERATION(AdsBtnTapped);
    TW_OPERATION(BuyVipBtnTapped);
    TW_OPERATION(CloseVipInfoPage);
    TW_OPERATION(homeBtnTapped);
    TW_OPERATION(debugBtnTapped);
    TW_OPERATION(quickPass1LvBtnTapped);
    TW_OPERATION(quickPass3LvBtnTapped);
    TW_OPERATION(quickPass10LvBtnTapped);
    TW_OPERATION(quickPass9LvBtnTapped);
}

namespace {

constexpr int kAutoBattleUnLockLv = 10;
constexpr int kSpeedBattleUnLockLv = 50;
// The index is the stored speed, so the order has to match kTimeScales.
constexpr const char* kSpeedLabels[BXGameUIController::kSpeeds] = {"×1.2", "×2", "×3"};

auto& settings() {
    return BXDataManager::Instance().settingData;
}

/// The best level a battle control asks for, as its padlock shows it: the level and the language's floor mark.
std::string floorText(int level) {
    return T("LevelCaption", level);
}
auto& player() {
    return BXDataManager::Instance().playerData;
}

}  // namespace

// 3725.9 seconds floors to 3725, which gives 1 hour, 125 / 60 = 2 minutes and 5 seconds:
// "01:02:05". Only values below 10 are padded, so 100 hours show three digits.
std::string BXGameUIController::boostText(float seconds) {
    const long whole = static_cast<long>(std::floor(std::max(seconds, 0.0f)));
    const auto part = [](long value) { return value < 10 ? fmt::format("0{}", value) : fmt::format("{}", value); };
    return part(whole / 3600) + ":" + part(whole % 3600 / 60) + ":" + part(whole % 60);
}

bool BXGameUIController::isAutoBattleUnlocked() {
    const BXDataManager& data = BXDataManager::Instance();
    return data.GetNewBestLevel() >= kAutoBattleUnLockLv || data.GetDimension() > 0;
}

bool BXGameUIController::isAdvanced() {
    const BXDataManager& data = BXDataManager::Instance();
    return data.GetNewBestLevel() >= kSpeedBattleUnLockLv || data.GetDimension() > 0;
}

void BXGameUIController::start() {
    const bool debug = settings()->IsDebug();
    for (const Ref<Object>& shown : debugObjs)
        if (shown) shown->setActive(debug);
    if (debugPanel) debugPanel->setActive(debug);
    BXGameManager::Instance().GameUiController = Ref<BXGameUIController>(this);
    labelAutoButton();
    clearCountdown(false);
    currentSpeed = settings()->battleSpeed();
    refreshSpeedBtn();
    onLanguageChange(*this, [this] {
        labelAutoButton();
        applySpeed(currentSpeed);
    });
}

// Frees what holdTimeUnderPanels held, so that the parts are not left standing once this component
// is off. Clearing _holding also lets a later update hold them again.
void BXGameUIController::onDisable() {
    if (!_holding) return;
    _holding = false;
    for (const Ref<Object>& part : heldWhilePaused)
        if (part) part->holdTime(false);
}

void BXGameUIController::onDestroy() {
    BXGameManager& game = BXGameManager::Instance();
    // Clears the entry only if it still points here, so a controller that has registered since
    // keeps its place.
    if (game.GameUiController == this) game.GameUiController = nullptr;
    // Other scenes run at the plain pace.
    frameTime().scale = 1;
}

void BXGameUIController::update() {
    // Comes before the pause test because a pause is one of the things that start a hold; placed
    // after it, a paused frame would return without holding the fight.
    holdTimeUnderPanels();
    if (BXGameManager::Instance().isGamePaused) return;
    const float left = player()->speedBattleTime();
    if (left > 0) {
        if (speed3ModeLeftTime) speed3ModeLeftTime->setActive(true);
        // The stored value may go below zero on the last frame; the refresh that follows relies on it.
        const float now = left - frameTime().realDelta;
        // With 0.01 seconds left and a frame of 0.016, -0.006 is stored. boostText shows that as
        // 00:00:00, and the next unpaused frame skips the countdown and calls refreshSpeedBtn.
        player()->speedBattleTime(now);
        speed3ModeLeftTimeText->setText(boostText(now));
        return;
    }
    speed3ModeLeftTimeText->setText("");
    refreshSpeedBtn();
    // The tag behind the countdown shows only while there is time to count.
    if (speed3ModeLeftTime && speed3ModeLeftTime != &speed3ModeLeftTimeText->object())
        speed3ModeLeftTime->setActive(false);
}

void BXGameUIController::holdTimeUnderPanels() {
    const auto open = [](const Ref<Object>& panel) { return panel && panel->activeInHierarchy(); };
    // A panel takes taps from the end of its entrance to the start of its leaving.
    const auto standing = [&](const Ref<Object>& panel) {
        const Ref<CanvasGroup> group = open(panel) ? panel->get<CanvasGroup>() : nullptr;
        return group && group->interactable;
    };
    // Between waves nothing is left to decide, and the chests, the powers and the doors that pause the run there
    // come in over the last fall as it plays.
    const bool fought = _battleManager && !_battleManager->remainingEnermyUnits.empty();
    const bool hold = (BXBattleManager::isPausedInPlay() && fought) || std::ranges::any_of(resultPanels, standing);
    // Acts only when the answer changes, so a part gets one holdTime(true) and later one
    // holdTime(false), however many frames lie between.
    if (hold == _holding) return;
    _holding = hold;
    for (const Ref<Object>& part : heldWhilePaused)
        if (part) part->holdTime(hold);
}

void BXGameUIController::clearCountdown(bool shown) {
    speed3ModeLeftTimeText->setText("");
    if (speed3ModeLeftTime) speed3ModeLeftTime->setActive(shown);
}

// Brings the stored speed down to what the player may use, then applies it. With the x3 mode on,
// boost time is wiped. Below the speed level, running boost time allows x2 at most and no time
// allows only x1.2: a stored 2 becomes 1 with 400 seconds left, and 0 with none. Callers must
// therefore store both speed and time before calling.
void BXGameUIController::refreshSpeedBtn() {
    auto& setting = settings();
    if (setting->isSpeed3ModeEnabled()) {
        player()->speedBattleTime(0);
        clearCountdown(false);
    } else if (!isAdvanced()) {
        if (player()->speedBattleTime() > 0) {
            if (setting->battleSpeed() == 2) setting->battleSpeed(1);
            speed3ModeLeftTimeText->setText("");
        } else if (setting->battleSpeed() > 0) {
            setting->battleSpeed(0);
        }
        // The tag shows only with time to count; a paused battle, as under the revive, does not hide it meanwhile.
        if (speed3ModeLeftTime) speed3ModeLeftTime->setActive(player()->speedBattleTime() > 0);
    } else if (player()->speedBattleTime() < 0) {
        if (setting->battleSpeed() == 2) setting->battleSpeed(1);
        speed3ModeLeftTimeText->setText("");
    }
    currentSpeed = setting->battleSpeed();
    applySpeed(currentSpeed);
}

// Sets the pace and the button's look without storing the choice. The clamp comes before the
// arrays are read, so a 5 acts as 2 and a negative speed as 0.
void BXGameUIController::applySpeed(int speed) {
    speed = std::clamp(speed, 0, kSpeeds - 1);
    frameTime().scale = kTimeScales[speed];
    const bool topLocked = !settings()->isSpeed3ModeEnabled() && !isAdvanced();
    // The locked faces serve speeds 0 and 1 only, so speed 2 takes its face from spsSpeed even
    // while the top is locked. A list too short for the speed leaves the picture as it was.
    const std::vector<Sprite>& faces = topLocked && speed < 2 ? spsSpeedNoVip : spsSpeed;
    if (static_cast<std::size_t>(speed) < faces.size()) imgSpeed->setSprite(faces[speed]);
    if (speedText) speedText->setText(kSpeedLabels[speed]);
    if (speedLock) speedLock->setActive(topLocked);
    if (speedLockLabel) speedLockLabel->setText(kSpeedLabels[speed]);
    if (speedLockLevel) speedLockLevel->setText(floorText(kSpeedBattleUnLockLv));
}

void BXGameUIController::normalSpeedBtnTapped() {
    applySpeed(0);
}
void BXGameUIController::twoSpeedBtnTapped() {
    applySpeed(1);
}
void BXGameUIController::threeSpeedBtnTapped() {
    applySpeed(2);
}

// Steps on from currentSpeed and stores the result, which the closing refresh checks and applies.
// With the x3 mode on, the cycle is 0, 1, 2, 0. Without it, an advanced player needs boost time
// for the step from 1 to 2, and a player below the speed level switches between 0 and 1 while
// boost time lasts.
void BXGameUIController::speedBtnTapped() {
    auto& setting = settings();
    const float left = player()->speedBattleTime();
    if (setting->isSpeed3ModeEnabled()) {
        setting->battleSpeed((currentSpeed + 1) % kSpeeds);
    } else {
        if (isAdvanced()) {
            if (currentSpeed == 2) {
                setting->battleSpeed(0);
            } else if (currentSpeed == 1) {
                if (left > 0) {
                    setting->battleSpeed(2);
                } else {
                    // x3 without boost time is sold by an ad on the offer page.
                    setting->battleSpeed(1);
                    if (adsPage) {
                        // Auto battle is on here, so the tap handler turns it off, unless a potion
                        // in use or the lock makes it return early.
                        if (setting->isAutoBattle()) autoBattleBtnTapped();
                        // The pause is tied to this page, so closing has to hand the same page to
                        // resumeAfter to release it.
                        BXGameManager::Instance().pauseGameFor(adsPage);
                        UIEffectManager::Instance().showAnimFadeIn(adsPage);
                    }
                }
            } else {
                setting->battleSpeed(1);
            }
        } else if (left > 0) {
            setting->battleSpeed(currentSpeed == 1 ? 0 : 1);
        } else {
            // Without boost time below level 50, x2 is sold by an ad; the speed stays until it pays.
            const Ref<BXGameUIController> self(this);
            WMPopoutController::CreatePopoutAlert(
                T("Tip"), T("Ad2xSpeed"), WMPopoutController::kDefaultOrder, true,
                PopoutWindowAlertType::ConfrimOrCancel,
                [self](WMPopoutController&, PopoutWindowAlertActionType action) {
                    if (action == PopoutWindowAlertActionType::OnConfirm && self) self->watchSpeedAd();
                },
                "con");
        }
        currentSpeed = setting->battleSpeed();
    }
    refreshSpeedBtn();
}

void BXGameUIController::labelAutoButton() {
    const bool on = settings()->isAutoBattle();
    if (autoBattleText) autoBattleText->setText(T(on ? "Auto" : "manual"));
    if (autoOnSign) autoOnSign->setActive(on);
    if (autoLock) autoLock->setActive(!isAutoBattleUnlocked());
    if (autoLockLevel) autoLockLevel->setText(floorText(kAutoBattleUnLockLv));
}

void BXGameUIController::autoBattleBtnTapped() {
    if (BXGameManager::Instance().isUsingPotion) return;
    if (!isAutoBattleUnlocked()) {
        WMPopoutController::CreatePopoutMessage(T("PassLevelToUnlock", kAutoBattleUnLockLv), 901);
        return;
    }
    auto& setting = settings();
    if (setting->autoBattleHint() == 0) {
        setting->autoBattleHint(1);
        if (autoBattleHint) autoBattleHint->setActive(false);
    }
    setting->isAutoBattle(!setting->isAutoBattle());
    labelAutoButton();
}

void BXGameUIController::SwitchAuto(bool /*t*/) {
    if (BXGameManager::Instance().isUsingPotion) return;
    if (!isAutoBattleUnlocked()) {
        WMPopoutController::CreatePopoutMessage(T("PassLevelToUnlock", kAutoBattleUnLockLv), 901);
        return;
    }
    settings()->isAutoBattle(false);
    labelAutoButton();
}

// Speed and time are both stored before the refresh: without the time, a player below the speed
// level would fall straight back to x1.2. The time is set, not added, so an ad watched with 100
// seconds left gives 600, not 700.
void BXGameUIController::WatchBattleSpeedSuccess() {
    settings()->battleSpeed(isAdvanced() ? 2 : 1);
    player()->speedBattleTime(kBoostSeconds);
    refreshSpeedBtn();
}

void BXGameUIController::enableSpeed3ModeSuccess() {
    player()->speedBattleTime(kBoostSeconds);
    currentSpeed = 2;
    settings()->battleSpeed(2);
    refreshSpeedBtn();
}

// The mode is switched on first, so the refresh takes its first branch, which clears the boost
// time and lets the new speed stand. From x2 the step is (1 + 1) % 3 = 2, which is x3.
void BXGameUIController::purchaseVipSuccess() {
    settings()->isSpeed3ModeEnabled(true);
    currentSpeed = (currentSpeed + 1) % kSpeeds;
    settings()->battleSpeed(currentSpeed);
    refreshSpeedBtn();
    WMPopoutController::CreatePopoutMessage(T("PurchaseSuccess", 20), 901);
}

void BXGameUIController::CloseVipPage() {
    if (adsPage) UIEffectManager::Instance().hideAnimFadeOut(adsPage);
    resumeAfter(adsPage);
}

void BXGameUIController::AdsBtnTapped() {
    resumeAfter(adsPage);
    if (adsPage) UIEffectManager::Instance().hideAnimFadeOut(adsPage);
    watchSpeedAd();
}

void BXGameUIController::BuyVipBtnTapped() {
    if (VIPInfoPage) UIEffectManager::Instance().showAnimFadeIn(VIPInfoPage);
}

void BXGameUIController::CloseVipInfoPage() {
    if (VIPInfoPage) UIEffectManager::Instance().hideAnimFadeOut(VIPInfoPage);
    resumeAfter(VIPInfoPage);
}

// The release comes before the flag is read back, or the closing page could still count among the
// overlays. An empty page releases nothing, but the flag is still worked out anew.
void BXGameUIController::resumeAfter(const Ref<Object>& page) {
    BXGameManager& game = BXGameManager::Instance();
    if (page) game.releasePause(*page);
    game.isGamePaused = game.pausedByOverlay();
}

void BXGameUIController::watchSpeedAd() {
    if (const Ref<EHAdsController> ads = object().get<EHAdsController>()) ads->watchAdsForBattleSpeed();
}

void BXGameUIController::homeBtnTapped() {
    BXGameManager& game = BXGameManager::Instance();
    // Comes first, while isGamePaused and isGaming still describe the battle being left.
    game.countBattleLeftUnfinished();
    // A pause or a run left open here would hold the home scene.
    game.isGamePaused = false;
    game.isGaming = false;
    WMLoadingSceneController::loadingScenePreAnimationName = "";
    WMLoadingSceneController::LoadScene("HomeScene");
    game.isShowInteAds = true;
}

void BXGameUIController::debugBtnTapped() {
    if (debugPanel) debugPanel->setActive(!debugPanel->activeSelf());
}

// The extra levels go in before NextBattle is called, so from level 20 a tap worth 9 extra calls
// it at 29. Without a battle manager the level stays untouched.
void BXGameUIController::quickPass(int extraLevels) {
    if (!_battleManager) return;
    BXGameManager::Instance().currentLevel += extraLevels;
    _battleManager->NextBattle();
}

void BXGameUIController::quickPass1LvBtnTapped() {
    quickPass(0);
}
void BXGameUIController::quickPass3LvBtnTapped() {
    quickPass(2);
}
void BXGameUIController::quickPass10LvBtnTapped() {
    quickPass(9);
}
void BXGameUIController::quickPass9LvBtnTapped() {
    quickPass(99);
}

}  // namespace tw
