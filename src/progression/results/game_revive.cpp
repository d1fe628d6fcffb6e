/*
 * Offers the team a revival after a lost battle and otherwise leads on to the fail panel. With
 * auto-hang on, a countdown closes the offer by itself. Closing, the countdown's end and the
 * revival share one flag, so the first of them decides and the others do nothing.
 */
#include "progression/results/game_revive.h"

#include "battle/flow/battle_manager.h"
#include "battle/flow/game_controller.h"
#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/text.h"
#include "progression/results/game_success.h"
#include "state/records/settings.h"
#include "ui/panels/ui_effect_manager.h"

namespace tw {
namespace {
constexpr int kFirstRevivableLevel = 6;

// The zero is fixed text, so the seconds must be a single digit: 5 reads 00:05.
std::string countdownText(int seconds) {
    return T("AutoCloseCDTime") + " 00:0" + std::to_string(seconds);
}
}  // namespace

TW_COMPONENT(EHGameRevive) {
    TW_FIELD(gameFailLayer);
    TW_FIELD(reviveTimesText);
    TW_FIELD(autoCloseText);
    TW_OPERATION(initGameRevive);
    TW_OPERATION(closeBtnTapped);
    TW_OPERATION(reviveBtnTapped);
    TW_OPERATION(cancleInvokeReplayClose);
    TW_OPERATION(revive);
}

bool EHGameRevive::offerRevive(int level) {
    const BXGameManager& game = BXGameManager::Instance();
    return BXDataManager::Instance().settingData->tut_start_game() == 1 && level >= kFirstRevivableLevel &&
           game.canRevive && game.gameType == GameType::Normal;
}

void EHGameRevive::initGameRevive() {
    _closed = false;
    // Stops a countdown left from an earlier opening before a new one can start.
    cancleInvokeReplayClose();
    reviveTimesText->setText("");
    // Without auto-hang the panel stays open until the player chooses.
    if (!BXDataManager::Instance().settingData->isAutoHang()) return;
    CDTime = kCloseSeconds;
    autoCloseText->object().setActive(true);
    autoCloseText->setText(countdownText(CDTime));
    _countDown = run(CountDown());
}

Sequence EHGameRevive::CountDown() {
    while (true) {
        autoCloseText->setText(countdownText(CDTime));
        // Tested after the text is written, so zero is still shown before the panel closes. A
        // start of 3 shows 3, 2, 1, 0 and closes after three waits.
        if (CDTime < 1) break;
        co_await waitRealSeconds(1);
        --CDTime;
    }
    // Stops this very sequence through cancleInvokeReplayClose(), so it has to stay the last step.
    closeBtnTapped();
}

void EHGameRevive::closeBtnTapped() {
    // The countdown and the button both end here: the fail panel opens once.
    if (_closed) return;
    _closed = true;
    cancleInvokeReplayClose();
    UIEffectManager::Instance().hideAnimFadeOut(object());
    UIEffectManager::Instance().showAnimFadeIn(gameFailLayer);
    if (const Ref<BXGameSuccess> panel = gameFailLayer->get<BXGameSuccess>())
        panel->initGameSuccessPanel(goldGotInRun());
}

void EHGameRevive::reviveBtnTapped() {
    // Only halts the countdown, so the offer can't close while the revival is pending; the panel
    // stays up until revive() or a close.
    cancleInvokeReplayClose();
}

void EHGameRevive::cancleInvokeReplayClose() {
    _countDown.stop();
    autoCloseText->object().setActive(false);
}

void EHGameRevive::revive() {
    // If the panel has already closed, the fail panel has been opened, and a late revival must not
    // bring the battle back behind it.
    if (_closed) return;
    _closed = true;
    cancleInvokeReplayClose();
    UIEffectManager::Instance().hideAnimFadeOut(object());
    // The team stands again on the same wave; only without a battle to go back to is the level loaded anew.
    if (const Ref<BXGameController> controller = BXGameController::Instance();
        controller && controller->_battleManager) {
        controller->_battleManager->reviveAllKnights();
        return;
    }
    // Cleared before the load, so the level does not start out marked as finished.
    BXGameManager::Instance().isGameFinished = false;
    WMLoadingSceneController::loadingScenePreAnimationName = "";
    WMLoadingSceneController::LoadScene("GameScene");
}

}  // namespace tw
