#pragma once

#include "core/number.h"
#include "engine/scene/component.h"

namespace tw {

class Text;

/// The shared reward button: what it gives is the scene's `onSuccess`, paid for by an ad ticket when the player holds
/// one, else by an advert when one may be offered, else by gems; gold is offered beside them. Paying and the success
/// go in one step of the panel's guard, so a second tap can never pay twice.
class EHCommonAdsBtn : public Component {
public:
    static constexpr int kGemPrice = 20;
    static constexpr int kGoldBasePrice = 2000;
    static constexpr int kGoldRarityFactor = 5;

    Ref<Object> ticketBtn;
    Ref<Text> ticketText;
    Ref<Object> adsBtn;
    Ref<Object> gemBtn;
    Ref<Text> gemPriceText;
    Ref<Object> goldBtn;
    Ref<Text> goldPriceText;
    Event onSuccess;

    Number goldPrice{kGoldBasePrice};

    /// 2000 × 5 to the power rarity − 1.
    static Number goldUpgradePrice(int itemRarity);

    void initAdsBtn();
    void refreshGoldUpgradePrice(int itemRarity);
    void ticketBtnTapped();
    void adsBtnTapped();
    void gemBtnTapped();
    void goldBtnTapped();

private:
    /// Pays and succeeds together, unless the panel is still showing an earlier success.
    void payAndSucceed(const std::function<void()>& pay);
};

}  // namespace tw
