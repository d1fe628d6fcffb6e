/*
 * Shows one way to pay for a reward and carries out the payment. initAdsBtn() picks the button
 * from the ticket count and the advert's readiness; tickets, gems and gold then go through
 * payAndSucceed(), which runs the payment, fires onSuccess and picks the button again. The advert
 * takes another path: its reward comes later from EHAdsInit, not through onSuccess.
 */
#include "services/ads/eh_common_ads_btn.h"

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/text.h"
#include "services/ads/eh_ads_init.h"
#include "ui/panels/commit_guard.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/topbar/wm_player_info_controller.h"

namespace tw {
namespace {

Ref<WMPlayerInfoController> topBar() {
    return scenes().findFirst<WMPlayerInfoController>();
}

}  // namespace

TW_COMPONENT(EHCommonAdsBtn) {
    TW_FIELD(ticketBtn);
    TW_FIELD(ticketText);
    TW_FIELD(adsBtn);
    TW_FIELD(gemBtn);
    TW_FIELD(gemPriceText);
    TW_FIELD(goldBtn);
    TW_FIELD(goldPriceText);
    TW_FIELD(onSuccess);
    TW_OPERATION(initAdsBtn);
    TW_OPERATION(refreshGoldUpgradePrice);
    TW_OPERATION(ticketBtnTapped);
    TW_OPERATION(adsBtnTapped);
    TW_OPERATION(gemBtnTapped);
    TW_OPERATION(goldBtnTapped);
}

// Rarity 1 or lower skips the loop and costs 2000; rarity 3 multiplies twice, 2000 to 10000 to
// 50000.
Number EHCommonAdsBtn::goldUpgradePrice(int itemRarity) {
    Number price(kGoldBasePrice);
    for (int step = 1; step < itemRarity; ++step) price = price * kGoldRarityFactor;
    return price;
}

void EHCommonAdsBtn::initAdsBtn() {
    const int tickets = dm().getAdsTicketsNum();
    // Exactly one of the three buttons ends up active: with 2 tickets the ticket button, with none
    // the advert if ready, else gems. The gold button is not touched here.
    const bool ad = tickets <= 0 && EHAdsInit::rewardedReady();
    ticketBtn->setActive(tickets > 0);
    if (tickets > 0) ticketText->setText(T("LEFT") + std::to_string(tickets));
    adsBtn->setActive(ad);
    gemBtn->setActive(tickets <= 0 && !ad);
    gemPriceText->setText(std::to_string(kGemPrice));
}

void EHCommonAdsBtn::refreshGoldUpgradePrice(int itemRarity) {
    goldPrice = goldUpgradePrice(itemRarity);
    goldPriceText->setText(" " + goldPrice.ToString());
}

void EHCommonAdsBtn::payAndSucceed(const std::function<void()>& pay) {
    // Holds `pay` by reference, so the guard has to run it before commit() returns and must not
    // keep it.
    const auto payThenSucceed = [this, &pay] {
        pay();
        onSuccess();
    };
    if (const Ref<CommitGuard> guard = object().inParents<CommitGuard>()) {
        // A refused commit charges nothing and leaves the buttons as they are.
        if (!guard->commit(payThenSucceed)) return;
    } else {
        payThenSucceed();
    }
    initAdsBtn();
}

void EHCommonAdsBtn::ticketBtnTapped() {
    // Tested again at the tap, since the count may have changed after the button was drawn.
    if (dm().getAdsTicketsNum() <= 0) return;
    payAndSucceed([] { dm().changeAdsTicketsNum(-1); });
}

void EHCommonAdsBtn::adsBtnTapped() {
    EHAdsInit::Instance().request(AdsRewardType::UpgadeEquip);
}

void EHCommonAdsBtn::gemBtnTapped() {
    if (dm().GetGem() < kGemPrice) {
        WMPopoutController::CreatePopoutMessage(T("DiamondNotEnough"));
        BXGameManager::Instance().goToStore(topBar(), true, false);
        return;
    }
    payAndSucceed([] { dm().ChangeGem(-kGemPrice); });
}

void EHCommonAdsBtn::goldBtnTapped() {
    if (dm().GetCoin() < goldPrice) {
        WMPopoutController::CreatePopoutMessage(T("CoinsNotEnough"));
        BXGameManager::Instance().goToStoreWithoutPopoutWindow(topBar(), false, true);
        return;
    }
    // Copied so that the amount charged is the one just compared with the purse.
    const Number price = goldPrice;
    payAndSucceed([price] { dm().SubCoin(price); });
}

}  // namespace tw
