#pragma once

#include <string>
#include <string_view>

#include "core/enums.h"
#include "core/number.h"
#include "engine/scene/component.h"

namespace tw {

class EHBagItemDetail;
class EHEquipUpTimes;
class Image;
class Text;

/// One cell of an item grid: a stack's picture, name with its stars, level, upgrade badge, count and rarity frame. In
/// the bag's quick-sell mode it shows the stack's value and sells it on one tap; otherwise a tap opens the item detail.
class EHSingleBagItem : public Component {
public:
    Ref<Image> borderImg;
    Ref<Image> bgImg;
    Ref<Image> itemImg;
    Ref<EHEquipUpTimes> itemUpTimes;
    Ref<Text> levelText;
    Ref<Text> numText;
    Ref<Object> quickSellPanel;
    Ref<Text> quickSellPriceText;
    Ref<Text> Name;
    Ref<Object> star;

    BXConstants::BagItemsType type = BXConstants::BagItemsType::Equip;
    int itemId = 0;
    int itemNum = 0;
    int itemLevel = 0;
    int itemUpLv = 0;

    void InitArmor(int id) { initFromTable(BXConstants::BagItemsType::Armor, id); }
    void InitHandheld(int id) { initFromTable(BXConstants::BagItemsType::Handheld, id); }
    void InitSword(int id) { initFromTable(BXConstants::BagItemsType::Sword, id); }
    void InitShield(int id) { initFromTable(BXConstants::BagItemsType::Shield, id); }
    void InitStone(int id) { initFromTable(BXConstants::BagItemsType::Stone, id); }
    void InitMaterial(int id) { initFromTable(BXConstants::BagItemsType::Material, id); }
    void InitProps(int id) { initFromTable(BXConstants::BagItemsType::Prop, id); }
    /// A boss key's cell: the key's own picture and its count.
    void InitKey(int keyIndex, int count);
    /// A material on a run's drop page: always "X" and the count, even for one.
    void InitDropMaterial(int id, int num);
    void InitEmpty();

    void refreshQuickSellPanel();
    /// The whole stack's quick-sale value, which is also what the quick sale pays.
    Number getSellPrice() const;
    void setNumText();
    /// The full display name, star marks included.
    const std::string& itemName() const { return _itemName; }
    bool IsInitialize() const { return _isInitialize; }
    void SetDefault() { _isInitialize = false; }

    void BtnTapped();
    void quickSellBtnTapped();

private:
    void initFromTable(BXConstants::BagItemsType kind, int id);
    bool drawRow(BXConstants::BagItemsType kind, int id);
    void setButton(bool enabled);
    Ref<EHBagItemDetail> detail();

    std::string _itemName;
    bool _isInitialize = false;
    Ref<EHBagItemDetail> _bagItemDetail;
};

}  // namespace tw
