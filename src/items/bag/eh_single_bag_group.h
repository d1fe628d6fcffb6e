#pragma once

#include <vector>

#include "core/enums.h"
#include "engine/scene/component.h"
#include "items/bag/bag_rules.h"

namespace tw {

class Image;
class Text;

/// A row of four bag cells. The first row beyond a kind's room carries the unlock button and its price; buying it
/// adds four places to that kind.
class EHSingleBagGroup : public Component {
public:
    Ref<Object> unlockBgImage;
    Ref<Object> unlockBtn;
    Ref<Text> priceText;
    Ref<Image> priceImage;
    std::vector<Ref<Image>> bgImages;

    BagUnlockPrice unlockPrice;
    BXConstants::UnlockItemType type = BXConstants::UnlockItemType::Handheld;

    static BagUnlockPrice getUnlockPrice(int num) { return bagUnlockPrice(num); }
    void showUnlockItems(int num);
    void hideUnlockItems();
    void hideBgImage();
    /// Gives a row that is inside the room its slot backgrounds back.
    void showBgImage();
    void unlockBtnTapped();
};

}  // namespace tw
