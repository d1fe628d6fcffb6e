/*
 * Draws one kind of the player's items into a fixed set of cells, for the bag and for a run's
 * drops. ItemsInit picks the fill by type; a bag fill first writes the stacks into the cells and
 * then calls showUnlockItem, which reads those cells back to decide which rows stay visible, so
 * the order matters. The drop fills leave the unlock rows alone and work from the game manager's
 * run data, and showDropProps also adds the potions it draws to the player's data.
 */
#include "items/bag/eh_page_controller.h"

#include <algorithm>
#include <array>

#include "core/constants.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "items/bag/eh_bag_item_detail.h"
#include "items/bag/eh_single_bag_group.h"
#include "items/bag/eh_single_bag_item.h"
#include "platform/log.h"
#include "platform/random.h"
#include "state/records/items.h"
#include "state/records/player.h"

namespace tw {

TW_COMPONENT(EHPageController) {
    TW_FIELD(type);
    TW_FIELD(items);
    TW_OPTIONAL(itemDetailPanel);
}

namespace {

constexpr int kCells = BXConstants::bagMaxNumPerPage;
constexpr int kCellsPerRow = 4;
// Rooms at this value have no unlock row at all (materials, keys).
constexpr int kNoUnlockRow = 999;
constexpr int kFirstMaterialId = 10001;
constexpr int kBossKeys = 6;
constexpr int kLevelsPerMountainPotion = 10;
constexpr int kFirstMountainPotion = 10078;
// Entry i is the weight of potion kFirstMountainPotion + i. The weights add up to 36, so a 5 means
// 5 chances in 36 and a 1 means 1 in 36.
constexpr std::array kMountainPotionWeights = {5, 3, 1, 5, 3, 1, 5, 3, 1, 5, 3, 1};

}  // namespace

// A kind without a case leaves the grid as it was.
void EHPageController::ItemsInit() {
    using enum BXConstants::BagItemsType;
    switch (type) {
        case Armor: showArmorsUnequiped(); break;
        case Handheld: showHandheldsUnequiped(); break;
        case Stone: showStonesUnequiped(); break;
        case Prop: showProps(); break;
        case Material: showMaterials(); break;
        case Keys: showKeys(); break;
        default: break;
    }
}

// Level, upgrades and count go into the cell before init runs, because init draws its texts and
// the sale price from them. Stacks beyond the last cell are not drawn; a null entry, or a cell
// past the end of the list, becomes an empty cell.
template <class List, class Init>
void EHPageController::showStacks(const List& list, Init init) {
    const int count = std::min(static_cast<int>(items.size()), kCells);
    for (int p = 0; p < count; ++p) {
        EHSingleBagItem& cell = *items[p];
        cell.object().setActive(true);
        if (p < static_cast<int>(list.size()) && list[p]) {
            const auto& e = *list[p];
            // Records with an upgrade level have it added in: level 3 with 2 upgrades shows 5 and
            // a badge of 2. The others get 1 here, which the cell replaces with the table's level
            // for materials and potions.
            if constexpr (requires { e.upLv(); }) {
                cell.itemLevel = e.lv() + e.upLv();
                cell.itemUpLv = e.upLv();
            } else {
                cell.itemLevel = 1;
                cell.itemUpLv = 0;
            }
            cell.itemNum = e.num();
            (cell.*init)(e.id());
        } else {
            cell.InitEmpty();
        }
    }
}

void EHPageController::showArmorsUnequiped() {
    BXDataManager& dm = BXDataManager::Instance();
    showStacks(dm.GetAllUnequipArmors(true), &EHSingleBagItem::InitArmor);
    showUnlockItem(dm.getArmorUnlockedNum(), BXConstants::UnlockItemType::Armor);
}

void EHPageController::showHandheldsUnequiped() {
    BXDataManager& dm = BXDataManager::Instance();
    const auto list = dm.GetAllUnequipHandheld(true);
    logInfo("handheldListCount{}", list.size());
    showStacks(list, &EHSingleBagItem::InitHandheld);
    showUnlockItem(dm.getHandheldUnlockedNum(), BXConstants::UnlockItemType::Handheld);
}

void EHPageController::showStonesUnequiped() {
    BXDataManager& dm = BXDataManager::Instance();
    showStacks(dm.GetAllUnequipStones(true), &EHSingleBagItem::InitStone);
    showUnlockItem(dm.getStoneUnlockedNum(), BXConstants::UnlockItemType::Stone);
}

void EHPageController::showProps() {
    BXDataManager& dm = BXDataManager::Instance();
    if (BXGameManager::Instance().isGaming) {
        showStacks(dm.getPotionsCanUseInGame(), &EHSingleBagItem::InitProps);
    } else {
        showStacks(dm.getPotions(), &EHSingleBagItem::InitProps);
    }
    showUnlockItem(dm.getPotionUnlockedNum(), BXConstants::UnlockItemType::Potion);
}

void EHPageController::showMaterials() {
    showStacks(BXDataManager::Instance().getMaterials(), &EHSingleBagItem::InitMaterial);
    showUnlockItem(kNoUnlockRow, BXConstants::UnlockItemType::Material);
}

void EHPageController::showKeys() {
    const auto& keys = BXDataManager::Instance().playerData->bossKeys();
    const int count = std::min(static_cast<int>(items.size()), kCells);
    // Held keys fill the first cells, so a player with one key does not look for it among empty places.
    int p = 0;
    // keys[k] is the count held of key k. Counts of 0, 2, 0, 1 put key 1 in the first cell with ×2
    // and key 3 in the second.
    for (int k = 0; k < kBossKeys && k < static_cast<int>(keys.size()); ++k) {
        if (keys[k] == 0 || p >= count) continue;
        items[p]->object().setActive(true);
        items[p++]->InitKey(k, keys[k]);
    }
    for (; p < count; ++p) {
        items[p]->object().setActive(true);
        items[p]->InitEmpty();
    }
    // The type passed for keys is never acted on, since no row starts at kNoUnlockRow and so none
    // shows the button.
    showUnlockItem(kNoUnlockRow, BXConstants::UnlockItemType::Material);
}

// num is the index of the first cell beyond the room, and the row starting there carries the
// button, so it has to be a multiple of four to match a row. With num 12 the rows at 0, 4 and 8
// show with backgrounds, the row at 12 shows the price, and rows from 16 on are hidden unless they
// hold a stack. Call it after the cells are filled, as it reads their itemId.
void EHPageController::showUnlockItem(int num, BXConstants::UnlockItemType unlockType) {
    const int count = std::min(static_cast<int>(items.size()), kCells);
    for (int p = 0; p < count; p += kCellsPerRow) {
        const Ref<EHSingleBagGroup> row = items[p]->object().inParents<EHSingleBagGroup>();
        if (!row) continue;
        // unlockBtnTapped uses this to choose which kind's room to enlarge.
        row->type = unlockType;
        // Rows past the unlock row are left out unless they hold a stack; a kind without unlocks shows its room of
        // twelve or as many rows as its stacks need.
        bool filled = false;
        for (int c = p; c < p + kCellsPerRow && c < count; ++c) filled = filled || items[c]->itemId != 0;
        const bool inRoom = num == kNoUnlockRow ? p < BXConstants::bagItemsStartNum || filled : p <= num;
        row->object().setActive(inRoom || filled);
        if (p == num) {
            row->showUnlockItems(num);
            row->hideBgImage();
        } else if (p < num) {
            // A row inside the room gets its backgrounds back: it may have been locked on the last tab drawn.
            row->hideUnlockItems();
            row->showBgImage();
        } else {
            row->hideUnlockItems();
            row->hideBgImage();
        }
    }
}

// Entry i of dropMaterials is the count for material kFirstMaterialId + i, drawn in cell i: counts
// 0 and 3 hide cell 0 and draw material 10002 with ×3 in cell 1. Without drops the grid's parent
// is hidden, not just the grid.
bool EHPageController::showDropMaterials() {
    const std::vector<int>& drops = BXGameManager::Instance().dropMaterials;
    bool result = false;
    const int count = std::min(static_cast<int>(items.size()), BXConstants::materialTypeNum);
    for (int i = 0; i < count; ++i) {
        items[i]->object().setActive(true);
        const int n = i < static_cast<int>(drops.size()) ? drops[i] : 0;
        if (n < 1) {
            items[i]->object().setActive(false);
        } else {
            items[i]->InitDropMaterial(kFirstMaterialId + i, n);
            result = true;
        }
    }
    if (!result) {
        if (const Ref<Object> page = object().parent()) page->setActive(false);
    }
    return result;
}

void EHPageController::showDropProps() {
    // Levels 1 to 10 earn nothing, level 11 earns the first potion and level 35 gives three.
    const int k = std::max(0, (BXGameManager::Instance().currentLevel - 1) / kLevelsPerMountainPotion);
    const int cells = std::min(static_cast<int>(items.size()), kCells);
    // Every potion is granted; a run long enough to earn more than the page holds shows only the last ones.
    const int first = cells - std::min(k, cells);
    for (int i = 0; i < k; ++i) {
        const int id = getMountainDropItemId();
        // The grant sits in the drawing loop, so each call of showDropProps adds potions to the
        // player's data again.
        BXDataManager::Instance().addPotion(id, false, 1);
        // With 100 cells, 3 potions go to cells 97 to 99. With 105 potions first is 0 and p starts
        // at -5, so the first five are granted but not drawn.
        const int p = first + i - (k - std::min(k, cells));
        if (p < first) continue;
        items[p]->object().setActive(true);
        items[p]->itemNum = 1;
        items[p]->InitProps(id);
    }
}

// Puts each id into the pool as often as its weight says, then draws one place at random.
int EHPageController::getMountainDropItemId() {
    std::vector<int> pool;
    for (int i = 0; i < static_cast<int>(kMountainPotionWeights.size()); ++i) {
        pool.insert(pool.end(), kMountainPotionWeights[i], kFirstMountainPotion + i);
    }
    return pool[randomRange(0, static_cast<int>(pool.size()))];
}

}  // namespace tw
