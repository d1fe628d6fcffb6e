#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tw {

class Image;
class Text;

/// A small view of one item (material, potion, equipment piece or stone): its picture, name and count. The caller
/// sets `itemId`, and `itemNum` when the count shows, before an init.
class EHSingleDrop : public Component {
public:
    Ref<Image> itemImg;
    Ref<Text> itemName;
    int itemId = 0;
    Ref<Text> itemNumText;
    int itemNum = 0;

    void InitDropMaterial(bool showNum);
    void InitDropPotion(bool showNum);
    void InitDropEquip(std::string filename, bool showNum);
    void InitDropHandheld(bool showNum);
    void InitDropArmor(bool showNum);
    void InitDropStone(bool showNum);
    void SummonStoneBtnTapped();
    void PotionStoneBtnTapped(int index);

private:
    void finish(const std::string& name, bool showNum);
};

}  // namespace tw
