/*
 * Turns a slot's kind into a list of pieces and lays one page of it over a fixed set of cells.
 * ItemsInit reads the career, hand, stone and page fields, so they must be set before it is
 * called. The chooser is optional: with it, the worn piece's twin is dropped and its empty panel
 * follows the count.
 */
#include "items/equip/bx_page_controller.h"

#include <algorithm>

#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/scroll_view.h"
#include "items/equip/bx_equip_select.h"
#include "items/equip/equip_slot_ops.h"
#include "knights/roster/bx_single_item.h"
#include "state/records/knights.h"

namespace tw {

TW_COMPONENT(BXPageController) {
    TW_FIELD(equipSelect);
    TW_FIELD(items);
    TW_OPTIONAL(scrollRect);
    TW_FIELD(singleEquipHeight);
}

namespace {
constexpr int kCellsPerPage = 100;
}

void BXPageController::ItemsInit(BXConstants::ItemsType type, bool /*needShowFirst*/) {
    itemsCount = 0;
    using BXConstants::EquipType;
    using BXConstants::ItemsType;
    EquipType kind = EquipType::Armor;
    switch (type) {
        case ItemsType::Armor: kind = EquipType::Armor; break;
        case ItemsType::Sword:
        case ItemsType::Shield: kind = EquipType::Handheld; break;
        case ItemsType::Stone: kind = EquipType::Stone; break;
        // Other kinds stop here with a count of zero, leaving cells and empty panel as they were.
        default: return;
    }
    std::vector<equip::Candidate> list = equip::candidates(kind, careerType, true);
    if (equipSelect) {
        const RecordRef<GDEEquipmentData> worn =
            equip::readSlot(equip::slotOf(kind, isMasterHand, isSecondStone), equipSelect->heroHashcode);
        if (worn && worn->equipId() != 0) {
            // Only the very twin of the worn piece: an upgraded copy of the same id and level is a real choice.
            const auto twin = std::find_if(list.begin(), list.end(), [&](const equip::Candidate& c) {
                return c.id == worn->equipId() && c.lv == worn->equipLv() && c.upLv == worn->equipUpLv();
            });
            if (twin != list.end()) list.erase(twin);
        }
    }
    // Counted after the twin is gone, so a list holding nothing else counts as empty.
    itemsCount = static_cast<int>(list.size());
    if (equipSelect) equipSelect->refeshEmptyEquipPanel(itemsCount < 1);
    for (int i = 0; i < static_cast<int>(items.size()) && i < kCellsPerPage; ++i) {
        BXSingleItem& cell = *items[i];
        // On page 2, cell 5 shows entry 205; with 230 entries, cells 0 to 29 are filled and the
        // rest hidden.
        const int entry = i + kCellsPerPage * pageIndex;
        const bool shown = entry < itemsCount;
        cell.object().setActive(shown);
        if (!shown) continue;
        const equip::Candidate& piece = list[entry];
        // Level and count must be set before the Init call, which writes both into the cell's
        // texts.
        cell.itemLevel = piece.lv + piece.upLv;
        cell.itemNum = piece.num;
        switch (kind) {
            case EquipType::Armor: cell.InitArmor(piece.id, piece.upLv); break;
            case EquipType::Handheld: cell.InitSword(piece.id, piece.upLv); break;
            default: cell.InitStone(piece.id, piece.upLv); break;
        }
    }
}

}  // namespace tw
