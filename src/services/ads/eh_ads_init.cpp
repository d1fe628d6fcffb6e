/*
 * Carries a rewarded advert from request to payment. request() records a watch under the ticket
 * that the network returns, update() matches the network's replies to those watches, and pay() or
 * unpaid() finishes each one. Since request() refuses while a watch is open, the list holds at
 * most one entry. Most rewards are handed to a panel that is looked up when the reply arrives, and
 * if that panel is gone the reward does nothing.
 */
#include "services/ads/eh_ads_init.h"

#include <algorithm>

#include "battle/divine/ability_layer.h"
#include "battle/flow/game_ui_controller.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/layout/template.h"
#include "engine/scene/scenes.h"
#include "items/forge/eh_forge_panel.h"
#include "items/store/eh_store_panel.h"
#include "knights/hire/eh_hire_panel.h"
#include "knights/hire/eh_hire_ten_dia_knights.h"
#include "platform/log.h"
#include "platform/rewarded_ads.h"
#include "progression/dimension/eh_dimension_boss.h"
#include "progression/results/game_revive.h"
#include "progression/results/game_success.h"
#include "services/ads/eh_ad_stand_in.h"
#include "services/analytics/af_helper.h"
#include "shop/eh_purchase_panel.h"
#include "state/records/settings.h"
#include "town/home/bx_home_scene.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {

RewardedAds& EHAdsInit::network() {
    return service<RewardedAds>();
}

bool EHAdsInit::rewardedReady() {
    const BXGameManager& game = BXGameManager::Instance();
    // Tested before the debug switch, so on this channel the switch cannot bring adverts back.
    if (game.channelType == ChannelType::ORLISK) return false;
    return game.DEBUG_SKIP_ADS_AND_PAY || service<RewardedAds>().isReady();
}

// Returns true once the advert is asked for, not once it is paid; callers that hold state, such as
// the free coin's pause, must wait for the reply.
bool EHAdsInit::request(AdsRewardType type, Number reward) {
    RewardedAds& ads = network();
    if (waiting() || !rewardedReady()) return false;
    // Published for other code to read; pay() works from the watch's own copy instead.
    BXGameManager::Instance().type = type;
    BXGameManager::Instance().rewardNum = reward;
    const int ticket = ads.show();
    // The watch must exist before the next update(), since a reply whose ticket is not listed is
    // dropped.
    _watches.push_back({ticket, type, reward});
    AFHelper::trackEvent("intlall", "adsClick");
    if (dynamic_cast<LocalRewardedAds*>(&ads) && templateExists(kStandInTemplate)) {
        instantiate(kStandInTemplate)->get<EHAdStandIn>()->begin(ticket, type, reward);
    }
    return true;
}

// Empties the network's reply queue once a frame, so rewards run from the frame update and not
// from inside a network callback.
void EHAdsInit::update() {
    for (const AdReply& reply : network().takeReplies()) {
        const auto found = std::find_if(_watches.begin(), _watches.end(),
                                        [&reply](const Watch& watch) { return watch.ticket == reply.ticket; });
        // A second answer for one advert, or one that was never asked for, pays nothing.
        if (found == _watches.end()) continue;
        // Copied because erase() invalidates the iterator. Erasing before paying means that a
        // reward may ask for another advert without being refused by waiting(), and that the
        // ticket cannot be paid again.
        const Watch watch = *found;
        _watches.erase(found);
        if (reply.outcome == AdOutcome::Completed) {
            guarded("ad reward", this, [&] { pay(watch); });
        } else {
            // Only a Failed outcome brings the message; a player who left the advert early is told
            // nothing.
            unpaid(watch, reply.outcome == AdOutcome::Failed);
        }
    }
}

// Only the free coin and the two store adverts use the watch's amount; the other rewards settle
// theirs elsewhere.
void EHAdsInit::pay(const Watch& watch) {
    switch (watch.type) {
        case AdsRewardType::DOUBLECOIN: doubleCoin(); break;
        case AdsRewardType::REVIVE: revive(); break;
        case AdsRewardType::KnightsRefresh: refreshKnights(); break;
        case AdsRewardType::AdsHire: hireKnight(); break;
        case AdsRewardType::DiaKnights: diamondEnergy(); break;
        case AdsRewardType::AdsBattleSpeed: battleSpeed(); break;
        case AdsRewardType::FreeCoin: freeCoin(watch.reward); break;
        case AdsRewardType::UpgadeEquip: upgradeEquip(); break;
        case AdsRewardType::GoodsRefresh: refreshGoods(); break;
        case AdsRewardType::RandomEquip: randomEquip(); break;
        case AdsRewardType::Gem5: storeGems(watch.reward); break;
        case AdsRewardType::CoinGem10: storeCoins(watch.reward); break;
        // Listed without a reward so that it does not fall through to the warning below.
        case AdsRewardType::Gem1000: break;
        case AdsRewardType::DoubleAbility:
            if (const Ref<EhTowerAbilityLayer> layer = EhTowerAbilityLayer::showing()) layer->FreeDoubleRewarded();
            break;
        default: logWarning("an advert for {} has no reward here", enumName(watch.type)); break;
    }
}

void EHAdsInit::unpaid(const Watch& watch, bool failed) {
    // The free coin paused the battle for its advert.
    if (watch.type == AdsRewardType::FreeCoin) {
        BXGameManager& game = BXGameManager::Instance();
        // Recomputed rather than set to false, so an overlay that is still open keeps the battle
        // paused.
        game.isGamePaused = game.pausedByOverlay();
    }
    if (failed) WMPopoutController::CreatePopoutMessage(T("AdNotShown"));
}

// The normal result panel is tried first, then the boss one. With neither showing, the early
// return also leaves the counter below untouched.
void EHAdsInit::doubleCoin() {
    const Ref<BXGameSuccess> panel = BXGameSuccess::showing();
    const Ref<EHBossGameSuccess> boss = scenes().findFirst<EHBossGameSuccess>();
    if (panel) {
        panel->doubleCoin();
    } else if (boss) {
        boss->doubleCoin();
    } else {
        return;
    }
    GDESettingData& settings = *BXDataManager::Instance().settingData;
    settings.doubleCoinTimes(settings.doubleCoinTimes() + 1);
}

void EHAdsInit::revive() {
    // A reply that comes after the battle was left has no team to raise.
    const Ref<EHGameRevive> offer = scenes().findFirst<EHGameRevive>(Search::All);
    if (!offer) return;
    GDESettingData& settings = *BXDataManager::Instance().settingData;
    settings.reviveTimes(settings.reviveTimes() + 1);
    // Cleared before the team is raised, so whatever revive() sets off already sees the chance as
    // used.
    BXGameManager::Instance().canRevive = false;
    offer->revive();
}

void EHAdsInit::refreshKnights() {
    if (const Ref<EHHirePanel> tavern = scenes().findFirst<EHHirePanel>(Search::All)) tavern->refreshKnights();
}

void EHAdsInit::hireKnight() {
    if (const Ref<EHHirePanel> tavern = scenes().findFirst<EHHirePanel>(Search::All)) tavern->AdsRare3StarKnight();
}

void EHAdsInit::diamondEnergy() {
    if (const Ref<EHHireTenDiaKnights> dia = scenes().findFirst<EHHireTenDiaKnights>(Search::All)) dia->inputEnergy();
}

void EHAdsInit::battleSpeed() {
    if (const Ref<BXGameUIController> controls = BXGameManager::Instance().GameUiController)
        controls->WatchBattleSpeedSuccess();
}

// The paid counterpart of unpaid(): both have to settle the pause that the offer left behind, or
// the battle would stay frozen.
void EHAdsInit::freeCoin(const Number& coins) {
    BXDataManager::Instance().AddCoin(coins);
    BXGameManager& game = BXGameManager::Instance();
    game.isGamePaused = game.pausedByOverlay();
    WMPopoutController::CreatePopoutMessage(T("AdFreeCoinGot", coins.ToString()));
}

// Credits the gems, stamps the time and only then refreshes the store and the home button, so both
// redraw with the new balance and stamp.
void EHAdsInit::storeGems(const Number& gems) {
    BXDataManager& data = BXDataManager::Instance();
    // The cast drops any fraction: 5.9 would pay 5 gems.
    data.ChangeGem(static_cast<int>(gems.ConvertNumberToDouble()));
    data.settingData->watchVideoFor5Gem(data.getMyCurrTime().stamp());
    WMPopoutController::CreatePopoutMessage(T("AdGemsGot", gems.ToString()));
    refreshStore();
    if (const Ref<BXHomeScene> home = BXHomeScene::Instance()) home->checkWatchVideoBtn();
}

// Same order as storeGems(), with its own stamp and home button, so the two daily adverts are
// tracked apart.
void EHAdsInit::storeCoins(const Number& coins) {
    BXDataManager& data = BXDataManager::Instance();
    data.AddCoin(coins);
    data.settingData->watchVideoForConinGem10(data.getMyCurrTime().stamp());
    WMPopoutController::CreatePopoutMessage(T("AdFreeCoinGot", coins.ToString()));
    refreshStore();
    if (const Ref<BXHomeScene> home = BXHomeScene::Instance()) home->checkWatchVideoCoinBtn();
}

// Does nothing when no store panel is registered with the game manager, as the advert may be
// answered after it closed.
void EHAdsInit::refreshStore() {
    if (const Ref<EHPurchasePanel> store = BXGameManager::Instance().inPurchaseStorePanelGP) store->refreshPages();
}

void EHAdsInit::refreshGoods() {
    if (const Ref<EHStorePanel> goods = scenes().findFirst<EHStorePanel>(Search::All)) goods->refreshGoodsSuccess();
}

void EHAdsInit::randomEquip() {
    if (const Ref<EHStorePanel> goods = scenes().findFirst<EHStorePanel>(Search::All)) goods->giveRandomEquip();
}

// Ends in the forge result's own upgrade handler. Both EHAdsController and EHCommonAdsBtn request
// this type, so their adverts arrive here alike.
void EHAdsInit::upgradeEquip() {
    if (const Ref<EHForgeSuccess> result = scenes().findFirst<EHForgeSuccess>()) result->upgradeBtnTapped();
}

}  // namespace tw
