#include "shop/eh_purchase_panel.h"

#include "core/game_manager.h"
#include "core/time/time_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "data/stat_holders.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_hire_ten_dia_knights.h"
#include "knights/hire/eh_special_hire.h"
#include "knights/roster/bx_single_item.h"
#include "services/ads/eh_ads_init.h"
#include "services/analytics/af_helper.h"
#include "shop/purchaser.h"
#include "shop/star5_pack.h"
#include "state/record_store.h"
#include "state/records/knights.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "ui/language/language_helpers.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr int kGemAdCoolDownMinutes = 4;
constexpr int kCoinAdCoolDownMinutes = 2;
/// How long the knight a pack brought holds the store before its card can be closed.
constexpr float kStar5ShowSeconds = 0.6f;

/// The IOS and GP editions space the adverts; the others only cap them.
int coolDown(int minutes) {
    const ChannelType edition = BXGameManager::Instance().channelType;
    return edition == ChannelType::IOS || edition == ChannelType::GP ? minutes : 0;
}

/// A purchase while the device's clock is not trusted would stamp its day from a clock that may be set anywhere.
bool refusedByClock() {
    if (EHTimeManager::Instance().flag) return false;
    EHTimeManager::popMsg();
    return true;
}

/// Only the edition that spaces its adverts by the clock refuses them on an untrusted one.
bool refusedAdByClock() {
    return BXGameManager::Instance().channelType == ChannelType::GP && refusedByClock();
}

std::string leftText(int viewsToday, int cap) {
    return T("StoreAdsLeft", std::max(0, cap - viewsToday), cap);
}

}  // namespace

TW_COMPONENT(EHPurchasePanel) {
    TW_OPTIONAL(purchaser);
    TW_FIELD(pages);
    TW_FIELD(tabs);
    TW_FIELD(tabSps);
    TW_FIELD(subscribePriceText);
    TW_FIELD(subscribeBtn);
    TW_FIELD(subscribedSign);
    TW_FIELD(gemAdBtn);
    TW_FIELD(gemAdLeftText);
    TW_FIELD(coinAdBtn);
    TW_FIELD(coinAdAmountText);
    TW_FIELD(coinAdLeftText);
    TW_FIELD(star5PriceText);
    TW_FIELD(star5Joined);
    TW_FIELD(star5Card);
    TW_OPTIONAL(onPagesFilled);
    TW_OPERATION(initInPurchaseStore);
    TW_OPERATION(storeTab1Tapped);
    TW_OPERATION(storeTab2Tapped);
    TW_OPERATION(storeTab3Tapped);
    TW_OPERATION(closeBtnTapped);
    TW_OPERATION(buySubscribeBtnTapped);
    TW_OPERATION(watchGemAdBtnTapped);
    TW_OPERATION(watchCoinAdBtnTapped);
    TW_OPERATION(buyStar5KnightBtnTapped);
    TW_OPERATION(buyStar5KnightSuccess);
    TW_OPERATION(closeStar5JoinedBtnTapped);
}

bool EHPurchasePanel::adRewardReady(int viewsToday, int cap, const std::string& lastViewStamp, int coolDownMinutes) {
    if (viewsToday >= cap) return false;
    const DateTime last = DateTime::fromStamp(lastViewStamp.empty() ? "19700101000000" : lastViewStamp);
    const TimeSpan elapsed = BXDataManager::getMyCurrTime() - last;
    // A last view in the future (a clock put back) waits too.
    return elapsed.totalHours() >= 1 || elapsed.totalMinutes() >= coolDownMinutes;
}

// Other pages fill and sell through this panel while it is closed, before it ever woke.
Purchaser& EHPurchasePanel::store() {
    if (!purchaser) purchaser = Ref<Purchaser>(&Purchaser::Instance());
    return *purchaser;
}

void EHPurchasePanel::wake() {
    store();
    EHTimeManager::Instance().checkRealNetTime(true);
    BXGameManager::Instance().inPurchaseStorePanelGP = Ref<EHPurchasePanel>(this);
    onLanguageChange(*this, [this] {
        if (object().activeInHierarchy()) refreshPages();
    });
}

void EHPurchasePanel::initInPurchaseStore() {
    store().InitializePurchasing();
    showTab(0);
    star5Joined->setActive(false);
    for (const Ref<EHSpecialHire>& offer : scenes().findAll<EHSpecialHire>(Search::All)) offer->refreshState();
    onPagesFilled();
}

void EHPurchasePanel::storeTab1Tapped() {
    showTab(0);
}

void EHPurchasePanel::storeTab2Tapped() {
    showTab(1);
}

void EHPurchasePanel::storeTab3Tapped() {
    showTab(2);
}

void EHPurchasePanel::showTab(int index) {
    for (std::size_t i = 0; i < pages.size(); ++i) pages[i]->setActive(static_cast<int>(i) == index);
    for (std::size_t i = 0; i < tabs.size(); ++i) tabs[i]->setSprite(tabSps[static_cast<int>(i) == index ? 1 : 0]);
    refreshPages();
}

void EHPurchasePanel::refreshPages() {
    BXDataManager& data = BXDataManager::Instance();
    const std::string price = purchaser ? purchaser->GetProductPrice(Purchaser::subscriptionId()) : std::string();
    const bool subscribed = data.GetSubscibeState();
    subscribePriceText->setText(price);
    subscribeBtn->setActive(!subscribed && !price.empty());
    subscribedSign->setActive(subscribed);
    star5PriceText->setText(purchaser ? purchaser->GetProductPrice(Purchaser::star5Id()) : std::string());

    const GDEPlayerData& player = *data.playerData;
    const GDESettingData& settings = *data.settingData;
    gemAdBtn->interactable = adRewardReady(player.watchVideoFor5GemLimit(), kGemAdsADay, settings.watchVideoFor5Gem(),
                                           coolDown(kGemAdCoolDownMinutes));
    gemAdLeftText->setText(leftText(player.watchVideoFor5GemLimit(), kGemAdsADay));
    coinAdBtn->interactable = adRewardReady(player.watchVideoFor5ConicLimit(), kCoinAdsADay,
                                            settings.watchVideoForConinGem10(), coolDown(kCoinAdCoolDownMinutes));
    coinAdAmountText->setText(data.DynamicCoin(kCoinAdGems).ToString());
    coinAdLeftText->setText(leftText(player.watchVideoFor5ConicLimit(), kCoinAdsADay));
}

void EHPurchasePanel::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
    // A fight paused by the store goes on, unless it has already ended or another overlay still pauses it.
    BXGameManager& game = BXGameManager::Instance();
    if (game.isGaming) {
        game.releasePause(object());
        game.isGamePaused = game.isGameFinished || game.pausedByOverlay();
    }
    // Medals bought here show at once on the diamond knights' panel.
    if (const Ref<EHHireTenDiaKnights> dia = scenes().findFirst<EHHireTenDiaKnights>(Search::All))
        dia->refreshMedalNum();
}

void EHPurchasePanel::buySubscribeBtnTapped() {
    store().InitializePurchasing();
    if (BXDataManager::Instance().GetSubscibeState() || purchaser->waiting()) return;
    if (refusedByClock()) return;
    AFHelper::trackEvent("ClickEvent", "Subscribe");
    const Ref<EHPurchasePanel> self(this);
    WMPopoutController::CreatePopoutAlert(
        T("StoreStandInTitle"), T("StoreStandInConfirm"), WMPopoutController::kDefaultOrder, true,
        PopoutWindowAlertType::ConfrimOrCancel,
        [self](WMPopoutController&, PopoutWindowAlertActionType action) {
            if (action != PopoutWindowAlertActionType::OnConfirm || !self) return;
            self->purchaser->BuyProductID(Purchaser::subscriptionId());
        },
        "con");
}

void EHPurchasePanel::buyStar5KnightBtnTapped() {
    store().InitializePurchasing();
    if (star5pack::boughtToday() || purchaser->waiting()) return;
    if (refusedByClock()) return;
    // The hires' rule: a knight needs a free place in the roster.
    if (!BXDataManager::Instance().checkIfCanHireKnight()) {
        WMPopoutController::CreatePopoutMessage(T("GuildFull"));
        return;
    }
    AFHelper::trackEvent("ClickEvent", "Star5Knight");
    const Ref<EHPurchasePanel> self(this);
    WMPopoutController::CreatePopoutAlert(
        T("StoreStandInTitle"), T("StoreStar5Confirm"), WMPopoutController::kDefaultOrder, true,
        PopoutWindowAlertType::ConfrimOrCancel,
        [self](WMPopoutController&, PopoutWindowAlertActionType action) {
            if (action != PopoutWindowAlertActionType::OnConfirm || !self) return;
            // A second box confirmed after the first purchase went through buys nothing more.
            if (star5pack::boughtToday()) return;
            self->purchaser->BuyProductID(Purchaser::star5Id());
        },
        "con");
}

void EHPurchasePanel::buyStar5KnightSuccess() {
    // The store has taken the payment, so the knight and the day reach the disk together, before anything shows: the
    // one save that waits for its write.
    const auto grantAndSave = [this] {
        _star5Knight = star5pack::grant(*object().getOrAdd<BXHero>());
        GDEDataManager::Save();
        GDEDataManager::WaitForWrites();
    };
    const Ref<CommitGuard> guard = object().get<CommitGuard>();
    if (guard) {
        // A purchase ends once; a showing that still holds the panel only delays the card.
        if (!guard->commit(grantAndSave, IEShowStar5Joined())) {
            grantAndSave();
        }
    } else {
        grantAndSave();
    }
    for (const Ref<EHSpecialHire>& offer : scenes().findAll<EHSpecialHire>(Search::All)) offer->refreshState();
    onPagesFilled();
    // A store closed while the payment went through still says what came.
    if (!object().activeInHierarchy()) WMPopoutController::CreatePopoutMessage(star5pack::joinedText(_star5Knight));
}

Sequence EHPurchasePanel::IEShowStar5Joined() {
    if (const RecordRef<GDEHeroData> knight = BXDataManager::Instance().GetHeroOwnedByHashcode(_star5Knight)) {
        star5Card->InitBattleHero(*knight);
        UIEffectManager::Instance().showAnimFadeIn(star5Joined);
    }
    co_await waitSeconds(kStar5ShowSeconds);
}

void EHPurchasePanel::closeStar5JoinedBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(star5Joined);
}

void EHPurchasePanel::watchGemAdBtnTapped() {
    if (!gemAdBtn->interactable || refusedAdByClock()) return;
    if (!EHAdsInit::Instance().request(AdsRewardType::Gem5, Number(kGemAdGems))) return;
    // Only this edition counts a view when it is asked for.
    GDEPlayerData& player = *BXDataManager::Instance().playerData;
    if (BXGameManager::Instance().channelType == ChannelType::GP)
        player.watchVideoFor5GemLimit(player.watchVideoFor5GemLimit() + 1);
}

void EHPurchasePanel::watchCoinAdBtnTapped() {
    if (!coinAdBtn->interactable || refusedAdByClock()) return;
    BXDataManager& data = BXDataManager::Instance();
    if (!EHAdsInit::Instance().request(AdsRewardType::CoinGem10, data.DynamicCoin(kCoinAdGems))) return;
    GDEPlayerData& player = *data.playerData;
    if (BXGameManager::Instance().channelType == ChannelType::GP)
        player.watchVideoFor5ConicLimit(player.watchVideoFor5ConicLimit() + 1);
}

}  // namespace tw
