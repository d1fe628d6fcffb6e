#pragma once

#include <array>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace tw {

class BXSingleItem;
class Button;
class Image;
class Purchaser;
class Text;

/// The in-app store. Its first tab sells the subscription and the daily five-star knight pack through the platform
/// store; the second and third give a few gems or a purse of gold a day for an advert. In this build the store is a
/// stand-in that takes no money, and the panel says so.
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
    Ref<Text> star5PriceText;
    /// Shows the knight a pack brought, on its card.
    Ref<Object> star5Joined;
    Ref<BXSingleItem> star5Card;
    /// Run each time the store has filled its pages, after every pack button has hidden itself: the scene shows the
    /// buttons it offers here.
    Event onPagesFilled;

    /// Opens on the first tab, with the prices and today's adverts.
    void initInPurchaseStore();
    void storeTab1Tapped();
    void storeTab2Tapped();
    void storeTab3Tapped();
    void closeBtnTapped();
    void buySubscribeBtnTapped();
    void watchGemAdBtnTapped();
    void watchCoinAdBtnTapped();
    /// Asks the store for today's five-star pack: once a day, and only with a free roster place.
    void buyStar5KnightBtnTapped();
    /// The store took the payment: stores the day, adds the pack's knight and shows it.
    void buyStar5KnightSuccess();
    void closeStar5JoinedBtnTapped();
    /// Redraws what a purchase or an advert changed.
    void refreshPages();

    /// Whether an advert of a daily cap may be shown: under the cap, and the edition's wait since the last one over.
    static bool adRewardReady(int viewsToday, int cap, const std::string& lastViewStamp, int coolDownMinutes);

private:
    void wake() override;
    /// The purchaser, taken on first use.
    Purchaser& store();
    void showTab(int index);
    Sequence IEShowStar5Joined();

    /// The hash code of the knight the last pack brought.
    int _star5Knight = 0;
};

}  // namespace tw
