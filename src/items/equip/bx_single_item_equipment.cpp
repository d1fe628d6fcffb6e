// The equipment face of the knight picker's cell: one stack of free armour, handhelds or stones.

#include <string>

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/table_cells.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "items/bag/bag_rules.h"
#include "items/bag/eh_bag_item_detail.h"
#include "items/bag/eh_equip_up_times.h"
#include "items/equip/bx_equip_select.h"
#include "items/equip/equip_rules.h"
#include "items/upgrade/eh_equip_up_panel.h"
#include "knights/roster/bx_single_item.h"
#include "ui/panels/ui_effect_manager.h"

namespace tw {

void BXSingleItem::InitArmor(int id, int upLv) {
    initEquipment(BXConstants::ItemsType::Armor, id, upLv);
}
void BXSingleItem::InitSword(int id, int upLv) {
    initEquipment(BXConstants::ItemsType::Sword, id, upLv);
}
void BXSingleItem::InitShield(int id, int upLv) {
    initEquipment(BXConstants::ItemsType::Shield, id, upLv);
}
void BXSingleItem::InitStone(int id, int upLv) {
    initEquipment(BXConstants::ItemsType::Stone, id, upLv);
}

void BXSingleItem::initEquipment(BXConstants::ItemsType kind, int id, int upLv) {
    type = kind;
    BXDataManager& dm = BXDataManager::Instance();
    const TableList rows = dm.ReadFromCSV(equip::tableOf(kind));
    const TableRow* row = rows->find("id", std::to_string(id));
    // A piece without a row keeps what the cell showed; only its kind changed.
    if (!row) return;
    itemId = id;
    if (itemImg) {
        itemImg->setSprite(std::string(equip::kEquipImagePath) + cellText(*row, "image"));
        itemImg->object().setActive(true);
    }
    itemUpLv = upLv;
    if (equipUpTimes) equipUpTimes->initequipUpNum(upLv);
    if (nameText) nameText->setText(withoutStarMarks(dm.getEquipNameTranslation(cellText(*row, "name"))));
    levelText->object().setActive(true);
    levelText->setText(BXGameManager::T("LV.") + std::to_string(itemLevel));
    const int rarity = DataTables::getInteger(*row, "rarity");
    frameImg->setSprite(equip::rarityFrame(rarity));
    frameBgImg->setSprite(equip::rarityBack(rarity));
    if (numText) numText->setText(equip::countText(itemNum));
}

void BXSingleItem::equipDetailBtnTapped() {
    // A knight's cell holds no piece; the popup would show the last piece it held.
    if (type == BXConstants::ItemsType::Hero) return;
    // The popup lives in the home's panels beside the bag; a layout that places both may wire it.
    if (!bagItemDetail) bagItemDetail = scenes().findFirst<EHBagItemDetail>(Search::All);
    if (!bagItemDetail) return;
    EHBagItemDetail& detail = *bagItemDetail;
    detail.equipType = type;
    detail.equipItem = Ref<BXSingleItem>(*this);
    detail.initEquipItemDetail();
    detail.object().setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(detail.object());
}

void BXSingleItem::equipmentTapped() {
    // The upgrade's own list takes the tap while its mode is on; every other cell is the equipment choice's.
    if (BXGameManager::Instance().isStrengthenEquip) {
        if (const Ref<EquipUpSelect> list = object().inParents<EquipUpSelect>()) {
            if (list->equipUpPanel)
                list->equipUpPanel->chooseAnEquip(itemId, itemLevel, itemUpLv, static_cast<int>(type));
            return;
        }
    }
    if (const Ref<BXEquipSelect> chooser = object().inParents<BXEquipSelect>())
        chooser->initEquipDetailPanel(itemId, itemLevel, itemUpLv, static_cast<int>(type), false);
}

}  // namespace tw
