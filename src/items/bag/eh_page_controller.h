#pragma once

#include <vector>

#include "core/enums.h"
#include "engine/scene/component.h"

namespace tw {

class EHBagItemDetail;
class EHSingleBagItem;

/// Fills a fixed grid of 100 item cells from the player's items of one kind, and places the bag's unlock row. It keeps
/// no items of its own: every fill reads them again.
class EHPageController : public Component {
public:
    BXConstants::BagItemsType type = BXConstants::BagItemsType::Handheld;
    std::vector<Ref<EHSingleBagItem>> items;
    Ref<EHBagItemDetail> itemDetailPanel;

    void ItemsInit();
    void showArmorsUnequiped();
    void showHandheldsUnequiped();
    void showStonesUnequiped();
    void showProps();
    void showMaterials();
    void showKeys();
    void showUnlockItem(int num, BXConstants::UnlockItemType unlockType);
    /// True when the run dropped at least one material; otherwise the drop page is hidden.
    bool showDropMaterials();
    /// Grants one potion per ten levels of a mountain run and shows as many as the page holds at its end.
    void showDropProps();
    static int getMountainDropItemId();

private:
    template <class List, class Init>
    void showStacks(const List& list, Init init);
};

}  // namespace tw
