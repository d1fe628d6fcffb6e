/*
 * Sells room in the bag one row at a time. showUnlockItems works out the row's price and keeps it
 * in unlockPrice; unlockBtnTapped later checks that stored price against the balance, raises the
 * room of the kind in type, charges, and has the bag redrawn. Both type and the price must
 * therefore be set before the button can be tapped.
 */
#include "items/bag/eh_single_bag_group.h"

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "items/bag/eh_bag_panel.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {

TW_COMPONENT(EHSingleBagGroup) {
    TW_FIELD(unlockBgImage);
    TW_FIELD(unlockBtn);
    TW_FIELD(priceText);
    TW_FIELD(priceImage);
    TW_FIELD(bgImages);
    TW_OPERATION(unlockBtnTapped);
}

namespace {
constexpr int kToastOrder = 901;
}

void EHSingleBagGroup::showUnlockItems(int num) {
    unlockBgImage->setActive(true);
    unlockBtn->setActive(true);
    unlockPrice = getUnlockPrice(num);
    priceImage->setSprite(unlockPrice.IsGem ? "Sprites/Icon/gem" : "Sprites/Icon/coin");
    priceText->setText(Number(unlockPrice.Num).ToString());
}

void EHSingleBagGroup::hideUnlockItems() {
    unlockBgImage->setActive(false);
    unlockBtn->setActive(false);
}

// The images stay active and take an empty sprite, so showBgImage only has to set the sprite
// again.
void EHSingleBagGroup::hideBgImage() {
    for (const Ref<Image>& image : bgImages) image->setSprite("Sprites/empty");
}

void EHSingleBagGroup::showBgImage() {
    for (const Ref<Image>& image : bgImages) image->setSprite("Sprites/propsFrameEmpty");
}

void EHSingleBagGroup::unlockBtnTapped() {
    BXDataManager& dm = BXDataManager::Instance();
    // The balance is checked before anything changes; one equal to the price is enough.
    if (unlockPrice.IsGem ? dm.GetGem() < unlockPrice.Num : dm.GetCoin() < Number(unlockPrice.Num)) {
        WMPopoutController::CreatePopoutMessage(
            BXGameManager::T(unlockPrice.IsGem ? "DiamondNotEnough" : "CoinsNotEnough"), kToastOrder);
        return;
    }
    using enum BXConstants::UnlockItemType;
    switch (type) {
        case Handheld: dm.addHandheldUnlockedNum(); break;
        case Armor: dm.addArmorUnlockedNum(); break;
        case Stone: dm.addStoneUnlockedNum(); break;
        case Potion: dm.addPotionUnlockedNum(); break;
        case Material: dm.addMaterialUnlockedNum(); break;
    }
    if (unlockPrice.IsGem) {
        dm.ChangeGem(-unlockPrice.Num);
    } else {
        dm.SubCoin(unlockPrice.Num);
    }
    // The redraw comes after room and balance are updated, so it can read the new values. A row
    // outside a bag panel skips it.
    if (const Ref<EHBagPanel> bag = object().inParents<EHBagPanel>()) bag->initBagPanel();
    WMPopoutController::CreatePopoutMessage(BXGameManager::T("UnlockSuccess"), kToastOrder);
}

}  // namespace tw
