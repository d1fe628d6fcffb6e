/*
 * Adds one of each listed potion on the first update, then empties the list so later updates add
 * nothing.
 */
#include "items/potions/potion_dev_stock.h"

#include "data/data_manager.h"
#include "engine/scene/declare.h"

namespace tw {

TW_COMPONENT(PotionDevStock) {
    TW_FIELD(potionIds);
}

void PotionDevStock::update() {
    if (potionIds.empty()) return;
    for (const int id : potionIds) BXDataManager::Instance().addPotion(id, true, 1);
    potionIds.clear();
}

}  // namespace tw
