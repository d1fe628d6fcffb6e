#pragma once

#include "core/helpers/table_rows.h"
#include "engine/scene/component.h"

namespace tw {

class Image;
class Text;
class BXSingleEquipItem;
class EHStorePanel;

/// One good of the store in full: picture, name, stars, level, and for equipment its stats and the careers that can
/// wear it, for a potion or material its description; buying goes through the good's own card.
class EHStoreItemDetail : public Component {
public:
    Ref<BXSingleEquipItem> equipItem;
    Ref<Text> levelText;
    Ref<Text> buyPriceText;
    Ref<Text> buyGemPriceText;
    Ref<Text> itemName;
    Ref<Text> itemType;
    Ref<Text> itemDes;
    Ref<Text> itemHp;
    Ref<Text> itemAtk;
    Ref<Text> itemMp;
    Ref<Text> itemMgDamage;
    Ref<Text> suitCareerText;
    Ref<Text> Name;
    Ref<Image> itemImg;
    Ref<Image> frameImg;
    Ref<Object> buyBtn;
    Ref<Object> buyGemBtn;
    Ref<Object> soldMark;
    Ref<Object> statusPanel;
    /// The description's box: under the stats for equipment, in their place for the rest.
    Ref<Object> desBox;
    Ref<Object> star;
    Ref<EHStorePanel> storePanel;
    /// Shorter for a potion or a material, which have no stats to show.
    Ref<Object> window;

    void initStoreItemDetail();
    void initArmorDetail() { initEquipDetail("armor", "Amor"); }
    void initHandheldDetail() { initEquipDetail("handheld", "Weapon"); }
    void initStoneDetail() { initEquipDetail("stone", "Ring"); }
    void initPotionDetail();
    void initMaterialDetail();
    void setStatus(const TableRow& row);
    void refreshBtnStates();
    void buyBtnTapped();
    void closeBtnTapped();
    void ClearEquipName();

private:
    void onLoaded() override;
    void initEquipDetail(const char* table, const char* typeKey);
    void showFrame();
};

}  // namespace tw
