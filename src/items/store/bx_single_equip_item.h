#pragma once

#include <optional>

#include "core/enums.h"
#include "core/number.h"
#include "engine/scene/component.h"

namespace tw {

class Button;
class Image;
class Text;
class EHStorePanel;

/// One good of the goods store: its picture, name, level, stars and price, buying it and opening its detail. The
/// store sets the slot and the sold flag before it fills the card, because the fill shows or hides the sold mark.
class BXSingleEquipItem : public Component {
public:
    Ref<Image> itemImg;
    Ref<Image> frameImg;
    Ref<Text> levelText;
    Ref<Text> itemName;
    Ref<Text> buyPriceText;
    Ref<Text> ItemNumText;
    Ref<Text> Name;
    Ref<Button> buyButton;
    Ref<Image> priceIcon;
    Ref<Object> sellOut;
    Ref<Object> star;
    Ref<EHStorePanel> storePanel;

    int itemIndex = 0;
    BXConstants::ForgeType type = BXConstants::ForgeType::Armor;
    int itemId = 0;
    int itemLevel = 0;
    int itemRarity = 1;
    int itemType = 0;
    Number buyPrice;
    int buyGemPrice = 0;
    Number sellPrice;
    bool canUseInGame = false;
    bool isSold = false;

    void InitArmor(int id, bool isForgeItem) { initEquip(BXConstants::ForgeType::Armor, id, isForgeItem); }
    void InitHandheld(int id, bool isForgeItem) { initEquip(BXConstants::ForgeType::Handheld, id, isForgeItem); }
    void InitStone(int id, bool isForgeItem) { initEquip(BXConstants::ForgeType::Stone, id, isForgeItem); }
    void InitPotion(int id, bool isForgeItem);
    void InitMaterial(int id, bool isForgeItem);

    /// Buys the good once: a refusal says why and changes nothing.
    void buyBtnTapped();
    bool checkBagUpToMaxNum(bool isTen) const;
    void StoreItemDetailBtnTapped();

    /// Whether the player can pay for the good now; the detail asks it before it hands the purchase on.
    bool canAfford() const;
    bool paysInGems() const;

private:
    std::optional<float> _nameY;

    void initEquip(BXConstants::ForgeType kind, int id, bool isForgeItem);
    void showPrice(const std::string& price);
    void showStars(bool shown);
    void payAndGrant();
};

}  // namespace tw
