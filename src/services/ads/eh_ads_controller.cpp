/*
 * Turns the taps on a scene's ad buttons into requests to EHAdsInit, each under its own reward
 * type. Some purposes pass a gate first, and a refused gate returns before any request is made.
 * Nothing is paid here: the reward follows later, when EHAdsInit receives the network's answer.
 * The free coin offer also holds the battle paused, a state that this code and EHAdsInit hand over
 * between them.
 */
#include "services/ads/eh_ads_controller.h"

#include "core/game_manager.h"
#include "core/time/time_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "services/ads/eh_ads_init.h"
#include "state/records/player.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

// Stands for an ad hire that has not happened yet; measured from 1970, the cool-down is long over.
constexpr char kNeverStamp[] = "19700101000000";

}  // namespace

TW_COMPONENT(EHAdsController) {
    TW_OPERATION(watchAdsForDoublebattleCoin);
    TW_OPERATION(watchAdsForRevive);
    TW_OPERATION(watchAdsForKnightsRefresh);
    TW_OPERATION(watchAdsForDiaKnights);
    TW_OPERATION(watchAdsForHire);
    TW_OPERATION(watchAdsForBattleSpeed);
    TW_OPERATION(watchAdsForUpgradeEquip);
}

void EHAdsController::watchAdsForDoublebattleCoin() {
    EHAdsInit::Instance().request(AdsRewardType::DOUBLECOIN);
}

void EHAdsController::watchAdsForRevive() {
    EHAdsInit::Instance().request(AdsRewardType::REVIVE);
}

void EHAdsController::watchAdsForKnightsRefresh() {
    EHAdsInit::Instance().request(AdsRewardType::KnightsRefresh);
}

void EHAdsController::watchAdsForDiaKnights() {
    if (!EHTimeManager::Instance().flag) {
        EHTimeManager::popMsg();
        return;
    }
    EHAdsInit::Instance().request(AdsRewardType::DiaKnights);
}

void EHAdsController::watchAdsForHire() {
    BXDataManager& data = BXDataManager::Instance();
    GDEPlayerData& player = *data.playerData;
    if (!data.checkIfCanHireKnight()) {
        toastKey("GuildFull");
        return;
    }
    if (player.adsHireTimes() >= kAdsHiresADay) {
        toastKey("DAILY_HIRE_DONE");
        return;
    }
    // An empty stamp is replaced before it is parsed below, so a first hire passes the cool-down.
    if (player.adsHireCDTime().empty()) player.adsHireCDTime(kNeverStamp);
    const double elapsed = (data.getMyCurrTime() - DateTime::fromStamp(player.adsHireCDTime())).totalSeconds();
    // Refused without a toast: 299 seconds after the stamp is too early, 300 is enough.
    if (elapsed < kAdsHireCoolDown) return;
    EHAdsInit::Instance().request(AdsRewardType::AdsHire);
}

void EHAdsController::watchAdsForBattleSpeed() {
    EHAdsInit::Instance().request(AdsRewardType::AdsBattleSpeed);
}

void EHAdsController::watchAdsForFreeCoin(Number coins) {
    BXGameManager& game = BXGameManager::Instance();
    game.isGamePaused = true;
    // Every way out unpauses the battle: no, the back key, no advert, or the advert's own end; an overlay still up
    // keeps it paused.
    const Ref<WMPopoutController> offer = WMPopoutController::CreatePopoutAlert(
        T("Tip"), T("FreeCoinOffer", coins.ToString()), WMPopoutController::kDefaultOrder, true,
        PopoutWindowAlertType::ConfrimOrCancel,
        [coins](WMPopoutController& offer, PopoutWindowAlertActionType action) {
            BXGameManager& game = BXGameManager::Instance();
            // The box's own hold goes first, otherwise pausedByOverlay() below could still count
            // the closing box.
            game.releasePause(offer.object());
            // The && keeps a refusal from asking for an advert. Once one is asked for, the pause
            // stays, and EHAdsInit lifts it in freeCoin() or unpaid().
            const bool asked = action == PopoutWindowAlertActionType::OnConfirm &&
                               EHAdsInit::Instance().request(AdsRewardType::FreeCoin, coins);
            if (!asked) game.isGamePaused = game.pausedByOverlay();
        },
        "con");
    if (offer) game.pauseGameFor(Ref<Object>(offer->object()));
}

void EHAdsController::watchAdsForUpgradeEquip() {
    EHAdsInit::Instance().request(AdsRewardType::UpgadeEquip);
}

}  // namespace tw
