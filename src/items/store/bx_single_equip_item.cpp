/*
 * Fills a store card from a table row and carries out its purchase. An Init call looks the id up,
 * copies name, level, frame and prices into the card's fields and widgets, then showPrice and
 * showStars finish the display from those fields. A tap on the buy button passes the sold, money
 * and bag checks before payAndGrant charges the player, marks the slot sold and adds the good. The
 * detail popup and the panel's random equipment read the same fields, so what a fill stores is
 * also what gets granted.
 */
#include "items/store/bx_single_equip_item.h"

#include <algorithm>
#include <string>

#include "core/translate.h"
#include "data/data_manager.h"
#include "data/table_cells.h"
#include "data/tables.h"
#include "engine/scene/declare.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "items/bag/bag_rules.h"
#include "items/store/eh_store_item_detail.h"
#include "items/store/eh_store_panel.h"
#include "items/store/store_rules.h"
#include "state/records/player.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {

TW_COMPONENT(BXSingleEquipItem) {
    TW_FIELD(itemImg);
    TW_FIELD(frameImg);
    TW_FIELD(levelText);
    TW_FIELD(itemName);
    TW_OPTIONAL(buyPriceText);
    TW_FIELD(ItemNumText);
    TW_OPTIONAL(Name);
    TW_OPTIONAL(buyButton);
    TW_OPTIONAL(priceIcon);
    TW_OPTIONAL(sellOut);
    TW_OPTIONAL(star);
    TW_OPTIONAL(storePanel);
    TW_FIELD(itemIndex);
    TW_OPERATION(buyBtnTapped);
    TW_OPERATION(StoreItemDetailBtnTapped);
}

namespace {

using Kind = BXConstants::ForgeType;
constexpr int kStars = 5;
constexpr int kRarities = 6;
constexpr char kStoreEquipFrame[] = "Sprites/Frame/store0";
constexpr char kStoreGoodsFrame[] = "Sprites/Frame/store1";

const char* equipTable(Kind kind) {
    switch (kind) {
        case Kind::Handheld: return "handheld";
        case Kind::Stone: return "stone";
        default: return "armor";
    }
}

// The column's text is parsed by a different enum for each kind, so the number means something
// only together with the kind.
int subType(Kind kind, const std::string& text) {
    switch (kind) {
        case Kind::Handheld: return static_cast<int>(DataTables::getHandheldTypeByString(text));
        case Kind::Stone: return static_cast<int>(DataTables::getStoneTypeByString(text));
        default: return static_cast<int>(DataTables::getArmorTypeByString(text));
    }
}

std::string rarityFrame(int rarity) {
    // Ranks outside the six frames use the nearest one: 0 gives card1 and 9 gives card6.
    return "Sprites/Frame/card" + std::to_string(std::clamp(rarity, 1, kRarities));
}

}  // namespace

void BXSingleEquipItem::initEquip(Kind kind, int id, bool isForgeItem) {
    // Set before the fill because showPrice picks the icon and button colour through paysInGems,
    // which reads the type.
    type = kind;
    if (const TableRow* row = dm().ReadFromCSV(equipTable(kind))->findById(id)) {
        // Changes only when the row exists. After a failed lookup the old id stays, and
        // giveRandomEquip compares the two to tell whether the fill worked.
        itemId = id;
        itemType = subType(kind, cellText(*row, "type"));
        itemImg->setSprite("Sprites/EquipImage/" + cellText(*row, "image"));
        itemName->setText(dm().getEquipNameTranslation(cellText(*row, "name")));
        itemLevel = cellInt(*row, "level");
        levelText->setText(T("LV.") + std::to_string(itemLevel));
        itemRarity = cellInt(*row, "rarity");
        frameImg->setSprite(isForgeItem ? rarityFrame(itemRarity) : std::string(kStoreEquipFrame));
        buyPrice = cellNumber(*row, "buyPrice-gold");
        // Equipment has a gold price in its table but is sold for gems, so the gold figure is
        // converted for the label and still serves as the base of the sell price.
        buyGemPrice = store::equipGemPrice(buyPrice);
        showPrice(std::to_string(buyGemPrice));
        sellPrice = store::cardSellPrice(buyPrice);
    }
    showStars(true);
}

void BXSingleEquipItem::InitPotion(int id, bool isForgeItem) {
    type = Kind::Potion;
    if (const TableRow* row = dm().ReadFromCSV("potion")->findById(id)) {
        itemId = id;
        itemLevel = cellInt(*row, "level");
        itemImg->setSprite("Sprites/PotionImage/" + cellText(*row, "image"));
        itemName->setText(T("POTION_NAME_" + std::to_string(id)));
        levelText->setText(T("LV.") + std::to_string(itemLevel));
        itemRarity = cellInt(*row, "rarity");
        frameImg->setSprite(isForgeItem ? rarityFrame(itemRarity) : std::string(kStoreGoodsFrame));
        buyPrice = cellNumber(*row, "buyPrice-gold");
        buyGemPrice = store::equipGemPrice(buyPrice);
        // Potions cost coins, so the label takes buyPrice; canAfford and payAndGrant ignore
        // buyGemPrice for this kind.
        showPrice(buyPrice.ToString());
        sellPrice = store::cardSellPrice(buyPrice);
        canUseInGame = cellInt(*row, "canUseInGame") == 1;
    }
    showStars(false);
}

void BXSingleEquipItem::InitMaterial(int id, bool isForgeItem) {
    type = Kind::Material;
    if (const TableRow* row = dm().ReadFromCSV("material")->findById(id)) {
        itemId = id;
        itemLevel = cellInt(*row, "level");
        itemImg->setSprite("Sprites/Material_assets/material" + std::to_string(id));
        itemName->setText(T(cellText(*row, "name")));
        levelText->setText(T("LV.") + std::to_string(itemLevel));
        itemRarity = cellInt(*row, "rarity");
        frameImg->setSprite(isForgeItem ? rarityFrame(itemRarity) : std::string(kStoreGoodsFrame));
        const Number gold = cellNumber(*row, "buyPrice-gold");
        // The buy price covers a whole pack, while the sell price below is worked out from the
        // table's gold figure directly.
        buyPrice = store::materialPackPrice(gold);
        buyGemPrice = cellInt(*row, "buyPrice-diamond");
        showPrice(buyPrice.ToString());
        sellPrice = store::cardSellPrice(gold);
        canUseInGame = cellInt(*row, "canUseInGame") == 1;
    }
    showStars(false);
}

void BXSingleEquipItem::showPrice(const std::string& price) {
    if (!buyPriceText) return;
    if (sellOut) sellOut->setActive(isSold);
    if (buyButton) {
        buyButton->interactable = !isSold;
        buyButton->object().setActive(!isSold);
    }
    if (priceIcon) priceIcon->setSprite(paysInGems() ? "Sprites/Icon/gem" : "Sprites/Icon/coin");
    if (buyButton)
        buyButton->object().get<Image>()->setSprite(paysInGems() ? "Sprites/Kit/button-blue"
                                                                 : "Sprites/Kit/button-green");
    if (!isSold) buyPriceText->setText(price);
}

void BXSingleEquipItem::showStars(bool shown) {
    // Read first because Name must be made from the text as the fill wrote it; itemName is
    // overwritten at the end.
    const std::string full = itemName->text();
    if (star) {
        star->setActive(shown);
        // The first itemRarity children light up: rarity 3 shows children 0 to 2 and hides 3 and
        // 4.
        for (int i = 0; i < kStars && i < star->childCount(); ++i) star->child(i)->setActive(i < itemRarity);
    }
    if (Name) {
        Name->setText(shown ? withoutStarMarks(full) : full);
        // A good without stars lifts its name halfway into their row, so that no empty band parts it from its
        // picture; the card is reused for every kind, so the layout's place is kept.
        if (!_nameY) _nameY = Name->object().anchoredPosition.y;
        const float starY = star ? star->anchoredPosition.y : *_nameY;
        // With the layout's name at 40 and the stars at 80, a potion's name moves to 60; without a
        // star row it stays at 40.
        Name->object().anchoredPosition.y = shown ? *_nameY : (starY + *_nameY) / 2;
    }
    itemName->setText(dm().ClearEquipName(full));
}

bool BXSingleEquipItem::paysInGems() const {
    return type == Kind::Armor || type == Kind::Handheld || type == Kind::Stone;
}

bool BXSingleEquipItem::canAfford() const {
    return paysInGems() ? dm().GetGem() >= buyGemPrice : dm().GetCoin() >= buyPrice;
}

bool BXSingleEquipItem::checkBagUpToMaxNum(bool isTen) const {
    switch (type) {
        case Kind::Armor: return dm().checkArmorUnequipedUpToMaxNum(isTen);
        case Kind::Handheld: return dm().checkHandheldUnequipedUpToMaxNum(isTen);
        case Kind::Stone: return dm().checkStoneUnequipedUpToMaxNum(isTen);
        case Kind::Potion: return dm().checkPotionUpToMaxNum(isTen);
        // Materials are not checked against a limit, so this never refuses them.
        default: return false;
    }
}

void BXSingleEquipItem::buyBtnTapped() {
    // The card is shown sold from the purchase on; a tap that still reaches it buys nothing.
    if (isSold || itemId == 0) return;
    if (!canAfford()) {
        // Lacking gems also takes the player to the store; lacking coins brings just the message.
        if (paysInGems()) EHStorePanel::goToStore();
        WMPopoutController::CreatePopoutMessage(T(paysInGems() ? "DiamondNotEnough" : "CoinsNotEnough"));
        return;
    }
    if (checkBagUpToMaxNum(false)) {
        WMPopoutController::CreatePopoutMessage(T("Inventory_Full_Buy"));
        return;
    }
    // The guard sits on the panel's object and receives the payment together with the sequence
    // that holds the panel. A card without a panel, or a panel without a guard, pays at once.
    const Ref<CommitGuard> guard = storePanel ? storePanel->object().get<CommitGuard>() : Ref<CommitGuard>();
    const Ref<BXSingleEquipItem> self(*this);
    if (guard) {
        Sequence shown = storePanel->IEPurchaseShown();
        guard->commit([self] { self->payAndGrant(); }, std::move(shown));
    } else {
        payAndGrant();
    }
}

// Repeats none of the checks, so it must be reached through buyBtnTapped.
void BXSingleEquipItem::payAndGrant() {
    GDEPlayerData& player = *dm().playerData;
    player.Pugilist2_4(store::pugilistBuyCount(player.PugilistLv(), player.Pugilist2_4()));
    if (paysInGems())
        dm().ChangeGem(-buyGemPrice);
    else
        dm().SubCoin(buyPrice);
    // The slot's record is marked besides the card, because updateGoods below reloads isSold from
    // the record; with the card alone marked, the good would come back for sale.
    dm().setGoodSold(itemIndex);
    isSold = true;
    switch (type) {
        case Kind::Armor: dm().addArmor(itemId, itemLevel, 0, itemType, 1); break;
        case Kind::Handheld: dm().addHandheld(itemId, itemLevel, 0, itemType, 1); break;
        case Kind::Stone: dm().addStone(itemId, itemLevel, 0, itemType, 1); break;
        case Kind::Potion: dm().addPotion(itemId, canUseInGame, 1); break;
        // Grants the same pack size that updateGoods prints on the card.
        default: dm().addMaterial(itemId, store::kMaterialPack); break;
    }
    WMPopoutController::CreatePopoutMessage(T("PurchaseSuccess"));
    if (storePanel) storePanel->updateGoods();
    dm().addTargetBuyNum();
}

void BXSingleEquipItem::StoreItemDetailBtnTapped() {
    if (!storePanel || !storePanel->storeItemDetail) return;
    const Ref<EHStoreItemDetail> detail = storePanel->storeItemDetail;
    const Ref<Object> popup(detail->object());
    popup->scale = {1, 1};
    UIEffectManager::Instance().showAnimFadeIn(popup);
    // The popup must know its card before it is filled, since initStoreItemDetail returns at once
    // without one.
    detail->equipItem = Ref<BXSingleEquipItem>(*this);
    detail->initStoreItemDetail();
}

}  // namespace tw
