#pragma once

#include <vector>

#include "core/enums.h"
#include "engine/scene/component.h"

namespace tw {

class BXEquipSelect;
class BXSingleItem;
class ScrollView;

/// The picker's grid of cells, here filled with the free pieces of one kind that suit a knight, strongest first. The
/// piece twin of the one the knight wears in the slot is left out: swapping it for itself would change nothing.
class BXPageController : public Component {
public:
    int pageIndex = 0;
    CareerType careerType = CareerType::Soldier;
    bool isSecondStone = false;
    bool isMasterHand = true;
    Ref<BXEquipSelect> equipSelect;
    std::vector<Ref<BXSingleItem>> items;
    Ref<ScrollView> scrollRect;
    int singleEquipHeight = 250;
    int itemsCount = 0;

    void ItemsInit(BXConstants::ItemsType type, bool needShowFirst);
};

}  // namespace tw
