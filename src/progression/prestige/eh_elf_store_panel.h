#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/number.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "progression/prestige/prestige_rules.h"

namespace tw {

class Button;
class Image;
class ScrollView;
class Text;
class EHElfItemDetail;
class EHElfStorePanel;
class EHSingleRide;
class EHSingleStatue;

/// A relic card of the store: its picture, level and the price of its next level. Bought once, then upgraded one level
/// a purchase to level 30.
class EHSingleElfStoneItem : public Component {
public:
    int itemId = 0;
    int itemUpLv = 0;
    int itemRarity = 0;
    int itemLevel = 0;
    Number buyPrice;
    bool isSold = false;
    Ref<EHElfStorePanel> elfStorePanel;
    Ref<Image> itemImg;
    Ref<Text> levelText;
    Ref<Text> itemName;
    Ref<Text> buyPriceText;
    Ref<Button> buyButton;
    Ref<Image> frameImg;
    std::string specialStr;
    int maxUpLevel = prestige::kMaxRelicUpLevel;

    void InitElfStoneItem();
    int getMaxUpLevel() const { return maxUpLevel; }
    static Number getUpLvPrice(const Number& price, int Lv, int r) { return prestige::upgradePrice(price, Lv, r); }
    /// What the next purchase costs: the base price, or the upgrade to the next level.
    Number nextPrice() const;
    /// Whether the card can be bought at all: a relic without a table row or a readable effect is not for sale.
    bool forSale() const;
    void BtnTapped();
    /// Charges and grants together; answers whether it did.
    bool buyBtnTapped();
    void addRelicEffects();

private:
    EHElfStorePanel* store();
    bool _filled = false;
};

/// A special tool's card: a one-time purchase that a rebirth reads, or the knight slots.
class EHSingleSpecialTool : public Component {
public:
    using ToolType = special_tools::ToolType;

    ToolType type = ToolType::keepJob;
    Ref<Image> img;
    std::vector<Sprite> iconSps;
    Ref<Text> nameText;
    Ref<Text> buyPriceText;
    Number buyPrice;
    bool isSold = false;
    Ref<Object> lockText;
    Ref<EHElfItemDetail> elfstoneItemDetail;

    void initTool();
    void BtnTapped();
    /// Charges and grants together; answers whether it did.
    bool buyBtnTapped();
};

/// The shared detail popup of a relic, tool or class: its level, description, price and the buy button, whose
/// purchases go through the popup's commit guard.
class EHElfItemDetail : public Component {
public:
    static constexpr float kBoughtSeconds = 0.4f;

    Ref<EHSingleElfStoneItem> equipItem;
    Ref<EHSingleSpecialTool> toolItem;
    Ref<EHSingleRide> rideItem;
    Ref<Text> levelText;
    Ref<Text> buyPriceText;
    Ref<Text> itemName;
    Ref<Image> itemImg;
    Ref<Image> frameImg;
    Ref<Text> itemDes;
    Ref<Object> buyBtn;
    Ref<EHElfStorePanel> storePanel;
    Ref<Object> shinyCamera;
    Ref<Text> UpgradeText;
    Ref<Text> UpgradeHintText;
    bool isBuyRide = false;
    bool isBuyTool = false;
    bool isBuyCareer = false;

    void initStoreItemDetail();
    std::string GetDes(const std::string& des, const std::string& specialStr) const;
    void refreshBtnStates();
    void initToolDetail();
    void initRideDetail(int itemUpLv, Sprite sprite, std::string name1, int addPerLv, bool isSold, int maxLv,
                        Number buyPrice);
    void initElfCareerDetail(int itemUpLv, Sprite sprite, std::string careerName, bool isSold, int maxLv,
                             Number buyPrice);
    void buyBtnTapped();
    void closeBtnTapped();

private:
    Sequence IEBought();
};

/// The elf-stone store: the relic cards, the special items and the dimension altar, with the relic bonuses above.
class EHElfStorePanel : public Component {
public:
    static constexpr int kSpecialItemsLevel = 12;
    static constexpr int kAltarLevel = 32;
    static constexpr int kSpecialItemsFlag = 8;
    static constexpr int kAltarFlag = 12;
    static constexpr int kSpecialItemsTut = 5;
    static constexpr int kAltarTut = 8;

    std::vector<Ref<EHSingleElfStoneItem>> elfstoneItems;
    Ref<EHElfItemDetail> elfstoneItemDetail;
    Ref<Text> currElfStoneEffectText;
    Ref<Text> effectHintText;
    Ref<ScrollView> scrollRect;
    std::array<Sprite, 2> sps1;
    std::array<Sprite, 2> sps2;
    Ref<Text> LeftText;
    Ref<Text> RightText;
    Color HideColor{0.7f, 0.65f, 0.6f, 1};
    Ref<Image> tab1;
    Ref<Image> tab2;
    Ref<Image> tab3;
    Ref<Image> tab4;
    Ref<Object> tab1Panel;
    Ref<Object> tab2Panel;
    Ref<Object> tab3Panel;
    Ref<Button> btn1;
    Ref<Button> btn2;
    Ref<Button> btn3;
    Ref<Button> btn4;
    std::vector<Ref<EHSingleSpecialTool>> toolItems;
    std::vector<Ref<EHSingleRide>> rideItems;
    std::vector<Ref<EHSingleStatue>> statueItems;
    Ref<Text> titleText;

    void initElfStorePanel();
    void refreshCurrEffect();
    void tap1BtnTapped();
    void tab2BtnTapped();
    void tab3BtnTapped();
    void openTab3();
    void tab4BtnTapped();
    void infoBtn1Tapped();
    void infoBtn2Tapped();
    void closeBtnTapped();
    void resetScollViewPosition();

private:
    void selectInner(const Ref<Button>& on, const Ref<Button>& off);
};

}  // namespace tw
