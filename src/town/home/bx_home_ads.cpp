// The home's rewarded-ad buttons, the subscriber's badge and daily reward, and the newbie gift.
#include <algorithm>
#include <array>

#include "core/game_manager.h"
#include "core/time/time_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "platform/log.h"
#include "platform/random.h"
#include "services/ads/eh_ads_init.h"
#include "services/analytics/af_helper.h"
#include "shop/eh_purchase_panel.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "town/home/ad_buttons.h"
#include "town/home/bx_home_scene.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr int kToastOrder = 901;
constexpr int kNoviceCoins = 50000;
constexpr int kNoviceGems = 100;
constexpr int kSubscriberGems = 30;
constexpr int kSubscriberMedals = 5;
constexpr int kFirstDropMaterial = 10001;
constexpr int kLastDropMaterial = 10020;
constexpr int kSubscriberCountFrom = 20;
constexpr int kSubscriberCountTo = 29;
constexpr int kSkipAdsTickets = 50;
// The values of battleTimes minus _adsFail at which showInterstitialAds goes ahead; at other
// values it just raises battleTimes.
constexpr std::array kInterstitialAt{0, 3, 6, 9, 14};
constexpr float kSubscriberGoldRate = 2;

/// Applies a button's state; a capped button keeps its countdown running but cannot be pressed.
bool applyAdState(const home_ads::AdButtonState& state, Button& button, float& remaining) {
    // A capped state arrives with ready false and remaining at -1. The button is therefore
    // disabled, but copying that -1 would stop a countdown still running, so it is skipped.
    button.interactable = state.ready;
    if (!state.capped) remaining = state.remaining;
    return state.ready;
}

}  // namespace

// Rebuilds the gem button from the saved view count and last-view stamp. The result is true when
// it can be pressed; a scene without the button gives false. While a cool-down is left, remainT is
// set here and countDownAdButtons writes the text from the next tick on.
bool BXHomeScene::checkWatchVideoBtn() {
    if (!watchAdsBtn) return false;
    const auto state = home_ads::evaluate(home_ads::kGemButton, BXGameManager::Instance().channelType,
                                          dm().playerData->watchVideoFor5GemLimit(),
                                          dm().settingData->watchVideoFor5Gem(), BXDataManager::getMyCurrTime());
    if (!state.capped) watchAdsCDTimeText->setText("");
    return applyAdState(state, *watchAdsBtn, remainT);
}

bool BXHomeScene::checkWatchVideoCoinBtn() {
    if (!watchAdsCoinBtn) return false;
    const auto state = home_ads::evaluate(home_ads::kCoinButton, BXGameManager::Instance().channelType,
                                          dm().playerData->watchVideoFor5ConicLimit(),
                                          dm().settingData->watchVideoForConinGem10(), BXDataManager::getMyCurrTime());
    watchAdsCoinCDTimeText->setText("");
    // The coin reward is recalculated along with the button, so the label follows DynamicCoin's
    // current value.
    if (!state.capped) refreshCoinAdAmount();
    return applyAdState(state, *watchAdsCoinBtn, remainTCoin);
}

void BXHomeScene::refreshCoinAdAmount() {
    if (watchAdsCoinText) watchAdsCoinText->setText(" " + dm().DynamicCoin(EHPurchasePanel::kCoinAdGems).ToString());
}

// Moves both countdowns on by the given seconds. Each one runs while its remaining time is above
// zero, so a ready button, held at -1, is skipped.
void BXHomeScene::countDownAdButtons(float seconds) {
    // Answers whether this button was counting at this tick. With 0.4 seconds left and a step of
    // 0.5, remaining becomes -0.1, the text is cleared, and the button is enabled unless capped;
    // the next tick then returns false at once.
    const auto step = [seconds](float& remaining, Button* button, Text* text, bool capped) {
        if (remaining <= 0 || !button) return false;
        remaining -= seconds;
        text->setText(home_ads::countdownText(remaining));
        if (remaining <= 0) {
            // The store's own adverts count toward the same cap, which may have been reached meanwhile.
            button->interactable = !capped;
            text->setText("");
        }
        return true;
    };
    const GDEPlayerData& player = *dm().playerData;
    step(remainT, watchAdsBtn.get(), watchAdsCDTimeText.get(),
         player.watchVideoFor5GemLimit() >= home_ads::kGemButton.dailyCap);
    if (step(remainTCoin, watchAdsCoinBtn.get(), watchAdsCoinCDTimeText.get(),
             player.watchVideoFor5ConicLimit() >= home_ads::kCoinButton.dailyCap))
        refreshCoinAdAmount();
}

void BXHomeScene::watchAdsForGemBtnTapped() {
    if (!watchAdsBtn || !watchAdsBtn->interactable) return;
    // The view is counted after this test, so a request that was not accepted uses up none of the
    // day's views.
    if (!EHAdsInit::Instance().request(AdsRewardType::Gem5, Number(EHPurchasePanel::kGemAdGems))) return;
    // Only this edition counts a view when it is asked for.
    GDEPlayerData& player = *dm().playerData;
    if (BXGameManager::Instance().channelType == ChannelType::GP)
        player.watchVideoFor5GemLimit(player.watchVideoFor5GemLimit() + 1);
}

void BXHomeScene::watchAdsForCoinBtnTapped() {
    if (!watchAdsCoinBtn || !watchAdsCoinBtn->interactable) return;
    // The coin amount is fixed when the advert is requested, by the same DynamicCoin call that
    // fills the label.
    if (!EHAdsInit::Instance().request(AdsRewardType::CoinGem10, dm().DynamicCoin(EHPurchasePanel::kCoinAdGems)))
        return;
    GDEPlayerData& player = *dm().playerData;
    if (BXGameManager::Instance().channelType == ChannelType::GP)
        player.watchVideoFor5ConicLimit(player.watchVideoFor5ConicLimit() + 1);
}

// Hides the badge first, so it stays hidden while the time manager's flag is down.
// refreshUserSubscribeState shows it again for a subscriber.
void BXHomeScene::checkUserSubscribeState() {
    if (VIP_FLAG) VIP_FLAG->setActive(false);
    if (!EHTimeManager::Instance().flag) return;
    const int days = dm().GetDaysSinceLastSubStateCheck();
    logInfo("Tamsel days since last check:{}", days);
    // One day since the last check is not enough; from two days on, a subscriber's check time is
    // saved and the subscription resumed before the perks are refreshed.
    if (days > 1 && dm().GetSubscibeState()) {
        dm().SaveSubscribedCheckTime();
        dm().resumeSubscirbe();
    }
    refreshUserSubscribeState();
}

void BXHomeScene::refreshUserSubscribeState() {
    BXGameManager& game = BXGameManager::Instance();
    GDESettingData& settings = *dm().settingData;
    // This branch comes before the time flag test, so the perks of a lapsed subscription are taken
    // away without waiting for it: no badge, no triple speed setting, gold rate back to 1.
    if (!dm().GetSubscibeState()) {
        if (VIP_FLAG) VIP_FLAG->setActive(false);
        settings.isSpeed3ModeEnabled(false);
        game.goldRate = 1;
        return;
    }
    if (!EHTimeManager::Instance().flag) return;
    if (VIP_FLAG) VIP_FLAG->setActive(true);
    settings.isSpeed3ModeEnabled(true);
    game.goldRate = kSubscriberGoldRate;
    // Zero days since the last daily reward ends the method here, with the perks set but nothing
    // paid.
    if (!dm().GetDaysSinceLastDailyReward()) return;

    game.showPopoutHome = true;
    // The two materials are drawn independently, so both can be the same one, and its two counts
    // then add up.
    const int first = randomRange(kFirstDropMaterial, kLastDropMaterial + 1);
    const int firstCount = randomRange(kSubscriberCountFrom, kSubscriberCountTo + 1);
    const int second = randomRange(kFirstDropMaterial, kLastDropMaterial + 1);
    const int secondCount = randomRange(kSubscriberCountFrom, kSubscriberCountTo + 1);
    dm().ChangeGem(kSubscriberGems);
    dm().addMaterial(first, firstCount);
    dm().addMaterial(second, secondCount);
    dm().addMedalNum(Number(kSubscriberMedals));
    // The medals are announced by this toast, since the reward alert below lists just the gems and
    // the two materials.
    WMPopoutController::CreatePopoutMessage(T("C7DiaHero2") + std::to_string(kSubscriberMedals), kToastOrder);
    WMPopoutController::CreateDailySubRewardPopoutAlert(
        "material" + std::to_string(first), dm().getMaterialNameById(first), "material" + std::to_string(second),
        dm().getMaterialNameById(second), "×" + std::to_string(kSubscriberGems), "×" + std::to_string(firstCount),
        "×" + std::to_string(secondCount), "", "", kToastOrder, true, PopoutWindowAlertType::ConfrimOrCancel, {},
        "Windows/PopoutDailyReward");
}

bool BXHomeScene::noviceGiftClaimable() {
    return !dm().playerData->FreeNoviceGiftGet() && dm().GetMaxPassLevel() >= kNoviceGiftLevel;
}

// The result is true when the gift has already been taken, the opposite of the button's
// visibility.
bool BXHomeScene::RefreshNoviceBtn() {
    const bool taken = dm().playerData->FreeNoviceGiftGet();
    if (freeNoviceBtn) freeNoviceBtn->setActive(!taken);
    return taken;
}

// The alert can be opened below the required level; the level is tested on confirmation. If it is
// too low, the alert opens again with a toast that names the level, and nothing is paid.
void BXHomeScene::OpenNovicePackGift() {
    const Ref<BXHomeScene> self(this);
    WMPopoutController::CreateNoviceGiftConfirmAlert(
        kNoviceCoins, kNoviceGems, T("FreeNovicePack"), BXGameManager::TRuler("NoviceFreeGiftInfo"), kToastOrder, true,
        PopoutWindowAlertType::ConfrimOrCancel,
        [self](WMPopoutController&, PopoutWindowAlertActionType answer) {
            if (answer != PopoutWindowAlertActionType::OnConfirm || !self) return;
            if (dm().GetMaxPassLevel() < kNoviceGiftLevel) {
                self->OpenNovicePackGift();
                WMPopoutController::CreatePopoutMessage(T("Low_maxpasslevel", kNoviceGiftLevel), kToastOrder);
                return;
            }
            GDEPlayerData& player = *dm().playerData;
            // The claim is tested again at the answer and marked before the payment, so a second
            // confirmed alert pays nothing.
            if (player.FreeNoviceGiftGet()) return;
            player.FreeNoviceGiftGet(true);
            dm().AddCoin(kNoviceCoins);
            dm().ChangeGem(kNoviceGems);
            self->RefreshNoviceBtn();
        },
        "Windows/PopoutNoviceGift");
}

// Decides whether an interstitial is due. Subscribers and players whose tut_deco is still 0 leave
// first, before the ticket count is touched. Then the skip setting, 50 or more tickets, the game's
// switch or the TAPTAP edition each end it.
void BXHomeScene::checkInteAds() {
    BXGameManager& game = BXGameManager::Instance();
    GDESettingData& settings = *dm().settingData;
    if (dm().GetSubscibeState() || settings.tut_deco() == 0) return;
    dm().changeAdsTicketsNum(0);
    if (settings.SkipAllAds() != 0 || dm().getAdsTicketsNum() >= kSkipAdsTickets || !game.isShowInteAds ||
        game.channelType == ChannelType::TAPTAP)
        return;
    // Once the explanation has been shown, or with the debug switch on, the interstitial step runs
    // directly, without an alert.
    if (game.DEBUG_HIDE_ADS || settings.FirstTimeShowAdsExplain() != 0) {
        showInterstitialAds();
        return;
    }
    // Marked before the alert opens, so the explanation comes up once even if the player does not
    // confirm it. In that case no interstitial step follows this time.
    settings.FirstTimeShowAdsExplain(1);
    if (game.channelType == ChannelType::ORLISK) return;
    const Ref<BXHomeScene> self(this);
    WMPopoutController::CreateFirstAdsExplainPopoutAlert(
        "", BXGameManager::TRuler("ADS_EXPLAIN"), kToastOrder, true, PopoutWindowAlertType::ConfrimMessage,
        [self](WMPopoutController&, PopoutWindowAlertActionType answer) {
            if (answer == PopoutWindowAlertActionType::OnConfirm && self) self->run(self->IEShowInterstitial());
        },
        "Windows/PopoutConfirmAdsExplain");
}

// Waits one second after the explanation is confirmed before going on to the interstitial step.
Sequence BXHomeScene::IEShowInterstitial() {
    co_await waitSeconds(1);
    showInterstitialAds();
}

void BXHomeScene::showInterstitialAds() {
    BXGameManager& game = BXGameManager::Instance();
    if (game.channelType == ChannelType::ORLISK || game.DEBUG_HIDE_ADS) return;
    // With battleTimes at 5 and _adsFail at 2, n is 3, which is in the list. A negative difference
    // becomes 0, which is in the list too.
    const int n = std::max(game.battleTimes - _adsFail, 0);
    if (std::find(kInterstitialAt.begin(), kInterstitialAt.end(), n) == kInterstitialAt.end()) {
        ++game.battleTimes;
        return;
    }
    AFHelper::trackEvent("intlall", "adsClick");
    AFHelper::trackRichEvent("intlallclick");
    logInfo("battleTimes:{}", game.battleTimes);
    // The interstitial's purpose pays nothing when it comes back.
    game.type = AdsRewardType::Gem1000;
}

// Hides the other three double-coin offers, then shows and initialises the GP one. Without a GP
// object all of them stay hidden.
void BXHomeScene::refreshDoubleCoin() {
    for (const Ref<Object>& other : {doubleCoinIOS, doubleCoinOfficial, doubleCoinAdsOnly})
        if (other) other->setActive(false);
    if (!doubleCoinGP) return;
    doubleCoinGP->setActive(true);
    doubleCoinGP->send("initDoubleCoinPanel");
}

void BXHomeScene::popOutMsg(std::string msg) {
    WMPopoutController::CreatePopoutAlert(T("Tip"), msg, kToastOrder, true, PopoutWindowAlertType::ConfrimMessage, {},
                                          "");
}

}  // namespace tw
