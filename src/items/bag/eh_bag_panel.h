#pragma once

#include <vector>

#include "core/enums.h"
#include "engine/scene/component.h"

namespace tw {

class Button;
class EHPageController;
class EHSingleBagItem;
class Image;
class ScrollView;
class Text;

/// The bag: what the player owns and does not wear, one kind a tab, with the room each kind has, a quick-sell mode in
/// which one tap sells a whole stack, and a way to the forge.
class EHBagPanel : public Component {
public:
    BXConstants::BagItemsType itemType = BXConstants::BagItemsType::Handheld;
    Ref<Text> numText;
    Ref<EHPageController> pageController;
    Ref<ScrollView> scrollRect;
    Ref<Object> quickSellSign;
    Ref<Object> sellOne_Btn;
    /// Stands in for the grid when a tab holds nothing; its text says why.
    Ref<Object> emptyEquipPanel;
    Ref<Text> emptyText;
    /// The forge panel's object, when the forge is part of the scene.
    Ref<Object> forgePanel;
    std::vector<Ref<Image>> typeBtnImages;
    std::vector<Ref<Button>> typeBtns;
    Ref<EHSingleBagItem> currentItem;

    /// Opens on the handheld tab, scrolled to the top, with quick sale off: what every opener does.
    void showPanel();
    void initBagPanel();
    void resetScollViewPosition();
    void initQuickSellBtn();
    void setTypeBtnActived(int index);
    void refeshEmptyEquipPanel(bool state);

    void handheldTypeBtnTapped() { switchTo(BXConstants::BagItemsType::Handheld); }
    void armorTypeBtnTapped() { switchTo(BXConstants::BagItemsType::Armor); }
    void stoneTypeBtnTapped() { switchTo(BXConstants::BagItemsType::Stone); }
    void propTypeBtnTapped() { switchTo(BXConstants::BagItemsType::Prop); }
    void materialTypeBtnTapped() { switchTo(BXConstants::BagItemsType::Material); }
    void keyTypeBtnTapped() { switchTo(BXConstants::BagItemsType::Keys); }

    void quickSellBtnTapped();
    void ShowSingleSellBtn(Ref<EHSingleBagItem> item);
    void initSellOneBtn();
    void SellOneBtnTapped();
    void HideSellSingleBtn();
    void RefeshSingleItem();
    void closeBtnTapped();
    void gotoForgeBtnTapped();

private:
    void onLoaded() override;
    void switchTo(BXConstants::BagItemsType type);
    void showCount(int count, int room);
};

}  // namespace tw
