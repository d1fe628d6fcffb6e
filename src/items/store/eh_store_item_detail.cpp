/*
 * Shows the good of one store card in a popup and passes the purchase back to that card. The
 * opener sets equipItem and calls initStoreItemDetail, which picks the fill for the card's type,
 * then lays out description, window and stars from what the fill left behind. Texts and stats are
 * read again from the item's table row, while price, sold state, level and rarity come from the
 * card, so the card has to be filled first. refreshBtnStates ends each fill and decides which buy
 * button remains.
 */
#include "items/store/eh_store_item_detail.h"

#include <algorithm>
#include <string>

#include "core/translate.h"
#include "data/data_manager.h"
#include "data/table_cells.h"
#include "data/tables.h"
#include "engine/scene/declare.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "items/bag/bag_rules.h"
#include "items/store/bx_single_equip_item.h"
#include "items/store/eh_store_panel.h"
#include "ui/language/language_helpers.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {

TW_COMPONENT(EHStoreItemDetail) {
    TW_FIELD(levelText);
    TW_FIELD(buyPriceText);
    TW_FIELD(buyGemPriceText);
    TW_FIELD(itemName);
    TW_FIELD(itemType);
    TW_FIELD(itemDes);
    TW_FIELD(itemHp);
    TW_FIELD(itemAtk);
    TW_FIELD(itemMp);
    TW_FIELD(itemMgDamage);
    TW_FIELD(suitCareerText);
    TW_FIELD(Name);
    TW_FIELD(itemImg);
    TW_FIELD(frameImg);
    TW_FIELD(buyBtn);
    TW_FIELD(buyGemBtn);
    TW_FIELD(soldMark);
    TW_FIELD(statusPanel);
    TW_OPTIONAL(desBox);
    TW_FIELD(star);
    TW_OPTIONAL(storePanel);
    TW_OPTIONAL(window);
    TW_OPERATION(buyBtnTapped);
    TW_OPERATION(closeBtnTapped);
}

namespace {

using Kind = BXConstants::ForgeType;
constexpr int kStarChildren = 6;
constexpr int kRarities = 6;
constexpr float kDesBelowStats = -720;
constexpr float kDesInPlaceOfStats = -480;
// Heights of the window with the stats, and without them: the description then sits just above the price.
constexpr float kWindowWithStats = 1100;
constexpr float kWindowWithoutStats = 840;

std::string careersOf(Kind kind, const std::string& subType) {
    switch (kind) {
        case Kind::Handheld:
            return dm().getHandheldSuitCareerText(static_cast<int>(DataTables::getHandheldTypeByString(subType)));
        case Kind::Stone:
            return dm().getStoneSuitCareerText(static_cast<int>(DataTables::getStoneTypeByString(subType)));
        default: return dm().getArmorSuitCareerText(static_cast<int>(DataTables::getArmorTypeByString(subType)));
    }
}

}  // namespace

void EHStoreItemDetail::onLoaded() {
    onLanguageChange(*this, [this] {
        // A hidden popup can skip the new language, as opening it fills the texts again.
        if (object().activeInHierarchy()) initStoreItemDetail();
    });
}

void EHStoreItemDetail::showFrame() {
    // Read from the card rather than the table, so the frame and level do not depend on the
    // popup's own row lookup. Rarity 0 shows detail1 and rarity 8 shows detail6.
    frameImg->setSprite("Sprites/Frame/detail" + std::to_string(std::clamp(equipItem->itemRarity, 1, kRarities)));
    levelText->setText(T("LV.") + std::to_string(equipItem->itemLevel));
}

void EHStoreItemDetail::initStoreItemDetail() {
    if (!equipItem) return;
    // Equipment is the starting state. The popup is reused, so the panel hidden by an earlier
    // potion and the careers of an earlier piece have to be reset here.
    statusPanel->setActive(true);
    suitCareerText->setText("");
    showFrame();
    // A provisional choice; the fill's refreshBtnStates sets both buttons again from the sold flag
    // and the currency.
    buyBtn->setActive(false);
    buyGemBtn->setActive(true);
    switch (equipItem->type) {
        case Kind::Armor: initArmorDetail(); break;
        case Kind::Handheld: initHandheldDetail(); break;
        case Kind::Stone: initStoneDetail(); break;
        case Kind::Potion:
        case Kind::Material:
            statusPanel->setActive(false);
            buyBtn->setActive(true);
            buyGemBtn->setActive(false);
            if (equipItem->type == Kind::Potion)
                initPotionDetail();
            else
                initMaterialDetail();
            break;
        default: break;
    }
    // The panel's own state, set by the switch, drives the layout: for a potion it is off, so the
    // description moves from -720 to -480 and the window shrinks from 1100 to 840 with its width
    // kept.
    const bool stats = statusPanel->activeSelf();
    if (desBox) desBox->anchoredPosition.y = stats ? kDesBelowStats : kDesInPlaceOfStats;
    if (window) window->setSize({window->size().x, stats ? kWindowWithStats : kWindowWithoutStats});
    // The fill has just written the name with its star marks, and ClearEquipName at the end
    // rewrites it, so the marks are counted before that.
    const std::string full = itemName->text();
    const int count = starMarkCount(full);
    star->setActive(count > 0);
    // Two marks light children 0 and 1 and hide the remaining ones up to 5.
    for (int i = 0; i < kStarChildren && i < star->childCount(); ++i) star->child(i)->setActive(i < count);
    Name->setText(withoutStarMarks(full));
    ClearEquipName();
}

void EHStoreItemDetail::initEquipDetail(const char* table, const char* typeKey) {
    // The card keeps no hp, attack or other stats, so they are looked up by its itemId.
    if (const TableRow* row = dm().ReadFromCSV(table)->findById(equipItem->itemId)) {
        itemImg->setSprite("Sprites/EquipImage/" + cellText(*row, "image"));
        itemName->setText(dm().getEquipNameTranslation(cellText(*row, "name")));
        itemType->setText(T(typeKey));
        itemHp->setText(cellNumber(*row, "hp").ToString());
        itemAtk->setText(cellNumber(*row, "str").ToString());
        itemMp->setText(cellNumber(*row, "mp").ToString());
        itemMgDamage->setText(cellNumber(*row, "mgDamage").ToString());
        showFrame();
        setStatus(*row);
        suitCareerText->setText(careersOf(equipItem->type, cellText(*row, "type")));
    }
    // Outside the row check, so the buttons follow the card even when the lookup fails.
    refreshBtnStates();
}

void EHStoreItemDetail::setStatus(const TableRow& row) {
    const std::string des = dm().GetEquipDes(cellInt(row, "cri"), cellInt(row, "criDamage"), cellInt(row, "dodge"),
                                             cellInt(row, "dmgReduction"), cellInt(row, "dmgReflection"),
                                             cellInt(row, "mgRate"), cellNumber(row, "hpRegenPerTurn"));
    itemDes->setText(des.empty() ? T("EquipDesText") : des);
}

void EHStoreItemDetail::initPotionDetail() {
    if (const TableRow* row = dm().ReadFromCSV("potion")->findById(equipItem->itemId)) {
        itemImg->setSprite("Sprites/PotionImage/" + cellText(*row, "image"));
        itemName->setText(T("POTION_NAME_" + std::to_string(equipItem->itemId)));
        itemType->setText(T("Store_Potion"));
        showFrame();
        itemDes->setText(dm().GetPotionDes(T(cellText(*row, "des")), cellText(*row, "special"), false));
    }
    refreshBtnStates();
}

void EHStoreItemDetail::initMaterialDetail() {
    if (const TableRow* row = dm().ReadFromCSV("material")->findById(equipItem->itemId)) {
        itemImg->setSprite("Sprites/Material_assets/material" + std::to_string(equipItem->itemId));
        itemName->setText(T(cellText(*row, "name")));
        // A material is labelled as one, not as a potion.
        itemType->setText(T("Material"));
        // A badge's text takes its rarity as an argument; other materials share one text.
        itemDes->setText(cellText(*row, "materialType") == "badge" ? T("MaterialBadgeDesText", cellInt(*row, "rarity"))
                                                                   : T("MaterialDesText"));
        showFrame();
    }
    refreshBtnStates();
}

// At most one buy button stays visible, and a sold good shows the mark and neither button.
// giveRandomEquip marks its card sold to get this view.
void EHStoreItemDetail::refreshBtnStates() {
    const bool sold = equipItem->isSold;
    soldMark->setActive(sold);
    if (equipItem->paysInGems()) {
        buyGemBtn->setActive(!sold);
        buyBtn->setActive(false);
        if (!sold) buyGemPriceText->setText(std::to_string(equipItem->buyGemPrice));
    } else {
        buyBtn->setActive(!sold);
        buyGemBtn->setActive(false);
        if (!sold) buyPriceText->setText(equipItem->buyPrice.ToString());
    }
}

void EHStoreItemDetail::buyBtnTapped() {
    if (!equipItem || equipItem->isSold) return;
    // Checked here as well as in the card so that a player short of money keeps the popup open;
    // past this point it closes, even if the card then refuses because the bag is full.
    if (!equipItem->canAfford()) {
        if (equipItem->paysInGems()) EHStorePanel::goToStore();
        WMPopoutController::CreatePopoutMessage(T(equipItem->paysInGems() ? "DiamondNotEnough" : "CoinsNotEnough"));
        return;
    }
    equipItem->buyBtnTapped();
    closeBtnTapped();
}

void EHStoreItemDetail::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
    if (storePanel) storePanel->updateGoods();
}

void EHStoreItemDetail::ClearEquipName() {
    itemName->setText(dm().ClearEquipName(itemName->text()));
    Name->setText(dm().ClearEquipName(Name->text()));
}

}  // namespace tw
