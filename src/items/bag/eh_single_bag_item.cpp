/*
 * Draws one stack, or an empty place, into a grid cell and answers taps on it. The table-based
 * Init calls go through initFromTable and drawRow, which turn a kind and an id into picture, name,
 * level and frame, and end in refreshQuickSellPanel for name, stars and price. The owner sets
 * itemNum, itemLevel and itemUpLv before such a call, because the drawing reads them. A tap hands
 * this cell to the detail popup, which does the showing or the selling.
 */
#include "items/bag/eh_single_bag_item.h"

#include <algorithm>

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "items/bag/bag_rules.h"
#include "items/bag/eh_bag_item_detail.h"
#include "items/bag/eh_equip_up_times.h"
#include "items/bag/eh_page_controller.h"
#include "items/potions/eh_potion_panel.h"
#include "ui/panels/ui_effect_manager.h"

namespace tw {

// The optional references are tested before each use, so a cell may lack them; the plain fields
// are used untested and must be set on every cell.
TW_COMPONENT(EHSingleBagItem) {
    TW_FIELD(type);
    TW_FIELD(itemId);
    TW_FIELD(itemNum);
    TW_FIELD(itemLevel);
    TW_FIELD(itemUpLv);
    TW_FIELD(borderImg);
    TW_FIELD(bgImg);
    TW_FIELD(itemImg);
    TW_OPTIONAL(itemUpTimes);
    TW_FIELD(levelText);
    TW_FIELD(numText);
    TW_OPTIONAL(quickSellPanel);
    TW_OPTIONAL(quickSellPriceText);
    TW_OPTIONAL(Name);
    TW_OPTIONAL(star);
    TW_OPERATION(BtnTapped);
    TW_OPERATION(quickSellBtnTapped);
}

namespace {

using enum BXConstants::BagItemsType;
constexpr int kStarMarks = 6;
constexpr int kRarities = 5;
// The keepsake handheld of a new game: never sold, shows no name.
constexpr int kSpecialHandheld = 9999;

// A missing column reads as an empty string.
std::string cell(const TableRow& row, std::string_view column) {
    const auto found = row.find(column);
    return found == row.end() ? std::string() : found->second;
}

// These kinds take their picture from EquipImage, their name from the equipment translation and
// their level from the owner; the others read the level from their table.
bool isEquipment(BXConstants::BagItemsType kind) {
    return kind == Armor || kind == Handheld || kind == Sword || kind == Shield || kind == Stone;
}

}  // namespace

void EHSingleBagItem::setButton(bool enabled) {
    if (const Ref<Button> button = object().get<Button>()) button->interactable = enabled;
}

// Returns false for an id the table does not have, before anything in the cell changes. On success
// itemId is set, and for materials and potions itemLevel is overwritten by the table, while
// equipment keeps the level the owner set.
bool EHSingleBagItem::drawRow(BXConstants::BagItemsType kind, int id) {
    BXDataManager& dm = BXDataManager::Instance();
    const TableList table = dm.ReadFromCSV(bagItemTable(kind));
    const TableRow* row = table->findById(id);
    if (!row) return false;
    itemId = id;
    if (isEquipment(kind)) {
        itemImg->setSprite("Sprites/EquipImage/" + cell(*row, "image"));
        _itemName = dm.getEquipNameTranslation(cell(*row, "name"));
    } else if (kind == Material) {
        itemImg->setSprite("Sprites/Material_assets/material" + std::to_string(id));
        _itemName = BXGameManager::T(cell(*row, "name"));
        itemLevel = DataTables::getInteger(*row, "level");
    } else {
        itemImg->setSprite("Sprites/PotionImage/" + cell(*row, "image"));
        _itemName = BXGameManager::T("POTION_NAME_" + std::to_string(id));
        itemLevel = DataTables::getInteger(*row, "level");
    }
    levelText->setText(BXGameManager::T("LV.") + std::to_string(itemLevel));
    if (itemUpTimes) itemUpTimes->initequipUpNum(itemUpLv);
    // A rarity outside the five frames keeps the plain frame rather than an out-of-range sprite.
    const int rarity = DataTables::getInteger(*row, "rarity");
    if (rarity >= 1 && rarity <= kRarities) {
        borderImg->setSprite("Sprites/Frame/item" + std::to_string(rarity));
        bgImg->setSprite("Sprites/Frame/back" + std::to_string(rarity));
    }
    _isInitialize = true;
    return true;
}

// The order matters: type is set first because the sale price looks up its table by it, the plain
// border goes on before drawRow so that a rarity frame can replace it, and the quick-sell refresh
// comes last because it needs the new id, name and count.
void EHSingleBagItem::initFromTable(BXConstants::BagItemsType kind, int id) {
    type = kind;
    numText->object().parent()->setActive(true);
    setButton(true);
    borderImg->setSprite("Sprites/Frame/bag");
    if (drawRow(kind, id)) setNumText();
    refreshQuickSellPanel();
}

void EHSingleBagItem::InitKey(int keyIndex, int count) {
    type = Keys;
    // Ids start at 1 because an itemId of 0 marks an empty cell; key 0 becomes id 1.
    itemId = keyIndex + 1;
    itemNum = count;
    itemLevel = 0;
    itemUpLv = 0;
    setButton(false);
    itemImg->setSprite("Sprites/Icon/key");
    borderImg->setSprite("Sprites/Frame/bag");
    // There are five backgrounds, so key indexes 4 and 5 both use back5.
    bgImg->setSprite("Sprites/Frame/back" + std::to_string(std::min(keyIndex + 1, kRarities)));
    _itemName = BXGameManager::T("BagKey" + std::to_string(keyIndex + 1));
    levelText->setText("");
    if (itemUpTimes) itemUpTimes->initequipUpNum(0);
    numText->object().parent()->setActive(true);
    setNumText();
    refreshQuickSellPanel();
    // This has to follow refreshQuickSellPanel, which clears the name and returns early for keys.
    if (Name) Name->setText("<color=#7aeffa>" + _itemName + "</color>");
    _isInitialize = true;
}

// The dropped amount goes only into the text; itemNum keeps its earlier value. setNumText is not
// used because it leaves a count of one blank.
void EHSingleBagItem::InitDropMaterial(int id, int num) {
    type = Material;
    numText->object().parent()->setActive(true);
    borderImg->setSprite("Sprites/Frame/bag");
    const int held = itemNum;
    if (!drawRow(Material, id)) return;
    itemNum = held;
    numText->setText("×" + std::to_string(num));
}

void EHSingleBagItem::InitEmpty() {
    // Clearing the id first sends refreshQuickSellPanel down its early return, which leaves price,
    // name, stars and backing hidden. The id alone marks the cell as empty: type and itemNum keep
    // their old values.
    itemId = 0;
    itemImg->setSprite("Sprites/empty");
    setButton(false);
    refreshQuickSellPanel();
    itemLevel = 0;
    levelText->setText("");
    if (itemUpTimes) itemUpTimes->initequipUpNum(0);
    numText->setText("");
    bgImg->setSprite("Sprites/propsFrameEmpty");
    borderImg->setSprite("Sprites/empty");
    _itemName.clear();
    _isInitialize = true;
}

void EHSingleBagItem::setNumText() {
    numText->setText(itemNum < 2 ? std::string() : "×" + std::to_string(itemNum));
}

// Looks up the buying price of one piece by table and id, then lets quickSellValue turn it into
// the value of itemNum pieces. A kind without a table starts from a default Number.
Number EHSingleBagItem::getSellPrice() const {
    const std::string_view table = bagItemTable(type);
    const Number buy = table.empty() ? Number() : BXDataManager::Instance().getItemBuyPrice(std::string(table), itemId);
    return quickSellValue(buy, itemNum);
}

// Everything is switched off first, so the early return for empty cells, the keepsake and keys
// leaves nothing of the former item on show.
void EHSingleBagItem::refreshQuickSellPanel() {
    if (Name) Name->setText("");
    if (star) star->setActive(false);
    const Ref<Object> bg = object().find("bg");
    if (bg) bg->setActive(false);
    if (itemId == 0 || itemId == kSpecialHandheld || type == Keys) {
        if (quickSellPanel) quickSellPanel->setActive(false);
        return;
    }
    if (quickSellPanel) {
        const bool selling = BXGameManager::Instance().isQuickSellItems;
        quickSellPanel->setActive(selling);
        if (selling && quickSellPriceText) quickSellPriceText->setText(getSellPrice().ToString());
    }
    // The stars come from marks inside the name: three marks light children 0 to 2 and turn the
    // rest off, and the marks are then cut from the visible name. Potions keep the star row
    // hidden.
    const int count = starMarkCount(_itemName);
    if (star) {
        for (int i = 0; i < kStarMarks && i < star->childCount(); ++i) star->child(i)->setActive(i < count);
    }
    if (Name) Name->setText("<color=#7aeffa>" + withoutStarMarks(_itemName) + "</color>");
    if (bg) bg->setActive(true);
    if (star) star->setActive(type != Prop);
}

// Found through the parent grid at the first tap and kept; while none is found, each call looks
// again.
Ref<EHBagItemDetail> EHSingleBagItem::detail() {
    if (!_bagItemDetail) {
        if (const Ref<EHPageController> grid = object().inParents<EHPageController>()) {
            _bagItemDetail = grid->itemDetailPanel;
        }
    }
    return _bagItemDetail;
}

void EHSingleBagItem::BtnTapped() {
    BXGameManager& game = BXGameManager::Instance();
    // Quick-sell taps belong to quickSellBtnTapped, which tests the same flag the other way round,
    // so one tap never does both.
    if (game.isQuickSellItems || itemId == 0) return;
    // In a battle the potion list shows its own detail; the bag's popup is not part of the battle.
    if (game.isGaming) {
        const Ref<EHPotionPanel> list = object().inParents<EHPotionPanel>();
        if (type != BXConstants::BagItemsType::Prop || !list || !list->potionDetail) return;
        list->potionDetail->currPotion = Ref<EHSingleBagItem>(this);
        list->potionDetail->initPotionDetail();
        return;
    }
    const Ref<EHBagItemDetail> popup = detail();
    if (!popup) return;
    popup->type = type;
    popup->bagItem = Ref<EHSingleBagItem>(this);
    popup->initBagItemDetail();
    popup->object().setScale(1);
    UIEffectManager::Instance().showAnimFadeInByScale(popup->object());
}

// Sells through the detail popup without fading it in: the popup is given this cell and its kind
// first, since its sale works on them.
void EHSingleBagItem::quickSellBtnTapped() {
    if (!BXGameManager::Instance().isQuickSellItems) return;
    const Ref<EHBagItemDetail> popup = detail();
    if (!popup) return;
    popup->type = type;
    popup->bagItem = Ref<EHSingleBagItem>(this);
    popup->quickSellAllBtnTapped();
}

}  // namespace tw
