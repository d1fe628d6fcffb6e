#pragma once

#include <array>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class Button;
class Image;
class Purchaser;
class Text;

/// The in-app store. Its first tab sells the subscription through the platform store; the second and third give a
/// few gems or a purse of gold a day for an advert. In this build the store is a stand-in that takes no money, and
/// the panel says so.
class EHPurchasePanel : public Component {
public:
    /// Gem and gold adverts a day, and the minutes between two in the editions that space them.
    static constexpr int kGemAdsADay = 20;
    static constexpr int kCoinAdsADay = 30;
    static constexpr int kGemAdGems = 5;
    static constexpr int kCoinAdGems = 5;

    Ref<Purchaser> purchaser;
    std::vector<Ref<Object>> pages;
    std::vector<Ref<Image>> tabs;
    /// Off and on.
    std::array<Sprite, 2> tabSps;
    Ref<Text> subscribePriceText;
    Ref<Object> subscribeBtn;
    Ref<Object> subscribedSign;
    Ref<Button> gemAdBtn;
    Ref<Text> gemAdLeftText;
    Ref<Button> coinAdBtn;
    Ref<Text> coinAdAmountText;
    Ref<Text> coinAdLeftText;

    /// Opens on the first tab, with the prices and today's adverts.
    void initInPurchaseStore();
    void storeTab1Tapped();
    void storeTab2Tapped();
    void storeTab3Tapped();
    void closeBtnTapped();
    void buySubscribeBtnTapped();
    void watchGemAdBtnTapped();
    void watchCoinAdBtnTapped();
    /// Redraws what a purchase or an advert changed.
    void refreshPages();

    /// Whether an advert of a daily cap may be shown: under the cap, and the edition's wait since the last one over.
    static bool adRewardReady(int viewsToday, int cap, const std::string& lastViewStamp, int coolDownMinutes);

private:
    void wake() override;
    void showTab(int index);
};

}  // namespace tw
