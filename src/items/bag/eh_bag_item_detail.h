#pragma once

#include "core/enums.h"
#include "core/number.h"
#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"

namespace tw {

class EHBagPanel;
class EHEquipUpTimes;
class EHSingleBagItem;
class Image;
class Text;

/// One bag stack in full over the bag: picture, stars, kind, level, stats with the relic bonus, careers that may wear
/// it, and its price; sells one piece or the whole stack. The bag's quick sale comes through here too.
class EHBagItemDetail : public Component {
public:
    BXConstants::BagItemsType type = BXConstants::BagItemsType::Handheld;
    Ref<EHSingleBagItem> bagItem;

    Ref<Text> itemName;
    Ref<Text> itemType;
    Ref<Image> itemImg;
    Ref<Text> itemDes;
    Ref<Text> levelText;
    Ref<EHEquipUpTimes> itemUpTimes;
    Ref<Image> frameImg;
    Ref<Object> statusPanel;
    Ref<Text> itemHp;
    Ref<Text> itemAtk;
    Ref<Text> itemMp;
    Ref<Text> itemMgDamage;
    Ref<Text> sellOneText;
    Ref<Text> sellOneTitleText;
    Ref<Object> sellOnePrice;
    Ref<Text> sellAllText;
    Ref<Object> sellAllBtn;
    Ref<Text> suitCareerText;
    Ref<Object> subText;
    Ref<Object> star;
    Ref<Text> Name;
    Ref<EHBagPanel> bagPanel;

    Number sellPrice;

    void initBagItemDetail();
    static Number getSellPriceBySellPrice(const Number& buyPri);
    void refreshBtnStates();
    void sellOneBtnTapped();
    void sellAllBtnTapped();
    void quickSellAllBtnTapped();
    void closeBtnTapped();
    void closeWithNoAnim();

private:
    void fillEquipment(BXConstants::BagItemsType kind, int id, int level, int upLv);
    void fillConsumable(BXConstants::BagItemsType kind, int id, int level);
    void noSaleCheck();
    void removeFromStore(int count);
    bool sellable() const;
    Sequence IEHoldAfterSale();
};

}  // namespace tw
