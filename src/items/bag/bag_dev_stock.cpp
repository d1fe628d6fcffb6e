#include "items/bag/bag_dev_stock.h"

#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "state/records/player.h"

namespace tw {

TW_COMPONENT(BagDevStock) {
    TW_FIELD(stock);
}

void BagDevStock::update() {
    if (!stock) return;
    stock = false;
    BXDataManager& dm = BXDataManager::Instance();
    // Handhelds of three strengths, one stack of three and an upgraded piece, so order, counts and badges show.
    dm.addHandheld(10001, 1, 0, 0, 3);
    dm.addHandheld(10005, 1, 2, 0, 1);
    dm.addHandheld(10012, 2, 0, 0, 2);
    dm.addArmor(10001, 1, 0, 0, 2);
    dm.addPotion(10001, true, 4);
    dm.addPotion(10078, false, 1);
    dm.addMaterial(10001, 7);
    dm.addMaterial(10002, 1);
}

}  // namespace tw
