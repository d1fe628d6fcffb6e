/*
 * Shows a countdown in the place of a rewarded advert and tells the local ad service whether it
 * was watched to the end. `begin` stores the ticket and starts `CountDown`, which reveals the
 * finish button at zero. Finishing, abandoning, the Escape key and destruction all lead to
 * `reply`, which answers the ticket once. The back-key setting saved in `begin` is put back in
 * `onDestroy`.
 */
#include "services/ads/eh_ad_stand_in.h"

#include "core/number.h"
#include "core/translate.h"
#include "engine/input/input.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "platform/rewarded_ads.h"
#include "platform/services.h"
#include "ui/panels/eh_android_back_controller.h"

namespace tw {

TW_COMPONENT(EHAdStandIn) {
    TW_FIELD(purposeText);
    TW_FIELD(countText);
    TW_FIELD(progressFill);
    TW_FIELD(finishBtn);
    TW_FIELD(waitHint);
    TW_OPERATION(finishBtnTapped);
    TW_OPERATION(abandonBtnTapped);
}

// Only the gem advert puts the amount into its line; kinds without a case get the general one.
std::string EHAdStandIn::purposeLine(AdsRewardType type, const Number& reward) {
    switch (type) {
        case AdsRewardType::REVIVE: return T("AdFor_Revive");
        case AdsRewardType::DOUBLECOIN: return T("AdFor_DoubleCoin");
        case AdsRewardType::KnightsRefresh: return T("AdFor_KnightsRefresh");
        case AdsRewardType::AdsBattleSpeed: return T("AdFor_BattleSpeed");
        case AdsRewardType::FreeCoin:
        case AdsRewardType::CoinGem10: return T("AdFor_FreeCoin");
        case AdsRewardType::Gem5: return T("AdFor_Gems", reward.ToString());
        case AdsRewardType::UpgadeEquip: return T("AdFor_UpgradeEquip");
        default: return T("AdFor_Reward");
    }
}

void EHAdStandIn::begin(int ticket, AdsRewardType type, const Number& reward) {
    _ticket = ticket;
    _left = kSeconds;
    // The back key leaves the advert, and closes nothing under it.
    EHAndroidBackController& back = EHAndroidBackController::Instance();
    // The earlier setting is kept rather than assumed to be on, so a back key that was already
    // disabled stays so afterwards.
    _backWasEnabled = back.enableBackBtn;
    back.enableBackBtn = false;
    purposeText->setText(purposeLine(type, reward));
    finishBtn->setActive(false);
    waitHint->setActive(true);
    run(CountDown());
}

Sequence EHAdStandIn::CountDown() {
    while (_left > 0) {
        countText->setText(std::to_string(_left));
        // The cast comes before the division, which would otherwise be between integers and stay
        // at 0 until the end.
        progressFill->fillAmount = static_cast<float>(kSeconds - _left) / kSeconds;
        // Real seconds: the battle's speed must not shorten it.
        co_await waitRealSeconds(1);
        --_left;
    }
    countText->setText("0");
    progressFill->fillAmount = 1;
    waitHint->setActive(false);
    finishBtn->setActive(true);
}

void EHAdStandIn::finishBtnTapped() {
    // The count decides, not the button's visibility, so an early call has no effect.
    if (_left > 0) return;
    answer(true);
}

void EHAdStandIn::abandonBtnTapped() {
    answer(false);
}

void EHAdStandIn::answer(bool finished) {
    if (_ticket == 0) return;
    // The answer must go out before the object is destroyed, because `onDestroy` reports an
    // abandoned advert for a ticket that is still open.
    reply(finished);
    object().destroy();
}

void EHAdStandIn::reply(bool finished) {
    if (_ticket == 0) return;
    const int ticket = _ticket;
    // Cleared before the service is called, so that a callback which closes this panel or comes
    // back here finds the ticket already answered.
    _ticket = 0;
    // Only the local service takes answers by ticket; with another one in place nothing is sent.
    if (auto* local = dynamic_cast<LocalRewardedAds*>(&service<RewardedAds>())) {
        if (finished) {
            local->finish(ticket);
        } else {
            local->abandon(ticket);
        }
    }
}

void EHAdStandIn::update() {
    // The key is read here because `begin` has switched off the shared back handling.
    if (input().keyUp(Key::Escape)) abandonBtnTapped();
}

void EHAdStandIn::onDestroy() {
    // Taken away by a scene change: the advert was not watched to the end.
    reply(false);
    // `Existing` may return null, as the controller can be gone already when a scene is torn down.
    if (const Ref<EHAndroidBackController> back = EHAndroidBackController::Existing())
        back->enableBackBtn = _backWasEnabled;
}

}  // namespace tw
