/*
 * Shows the bag one kind at a time, as tabs over a grid. `itemType` is the state the rest follows:
 * `initBagPanel` derives the count, the empty note, the grid and the lit tab from it, so a change
 * of kind or of selling mode ends in that call. The quick-sell switch lives in `BXGameManager`,
 * outside the panel, and must be kept in step with the sign shown here. A single sale works on the
 * cell remembered in `currentItem`.
 */
#include "items/bag/eh_bag_panel.h"

#include <string>

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "items/bag/bag_rules.h"
#include "items/bag/eh_page_controller.h"
#include "items/bag/eh_single_bag_item.h"
#include "platform/log.h"
#include "state/records/player.h"
#include "ui/language/language_helpers.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {

TW_COMPONENT(EHBagPanel) {
    TW_FIELD(numText);
    TW_FIELD(pageController);
    TW_FIELD(scrollRect);
    TW_FIELD(quickSellSign);
    TW_FIELD(sellOne_Btn);
    TW_FIELD(emptyEquipPanel);
    TW_FIELD(emptyText);
    TW_OPTIONAL(forgePanel);
    // Both lists run in the order given by `tabOf`, so a reordered layout needs the same change
    // there.
    TW_FIELD(typeBtnImages);
    TW_FIELD(typeBtns);
    TW_OPERATION(showPanel);
    TW_OPERATION(handheldTypeBtnTapped);
    TW_OPERATION(armorTypeBtnTapped);
    TW_OPERATION(stoneTypeBtnTapped);
    TW_OPERATION(propTypeBtnTapped);
    TW_OPERATION(materialTypeBtnTapped);
    TW_OPERATION(keyTypeBtnTapped);
    TW_OPERATION(quickSellBtnTapped);
    TW_OPERATION(SellOneBtnTapped);
    TW_OPERATION(closeBtnTapped);
    TW_OPERATION(gotoForgeBtnTapped);
}

namespace {

using enum BXConstants::BagItemsType;
constexpr int kToastOrder = 901;
constexpr int kForgeOrder = 210;
constexpr int kBagOrder = 200;

// The index picks the tab's picture and button and also the text for an empty kind: `Stone` gives
// 2 and so "BagEmpty_2". Swords and shields have no tab of their own, and -1 makes `initBagPanel`
// return without drawing.
int tabOf(BXConstants::BagItemsType type) {
    switch (type) {
        case Handheld: return 0;
        case Armor: return 1;
        case Stone: return 2;
        case Prop: return 3;
        case Material: return 4;
        case Keys: return 5;
        default: return -1;
    }
}

}  // namespace

// Each opening starts on the handhelds with quick selling off and no cell chosen. These resets
// come before `initBagPanel`, so the grid is drawn once, for the final state.
void EHBagPanel::showPanel() {
    itemType = Handheld;
    resetScollViewPosition();
    initQuickSellBtn();
    HideSellSingleBtn();
    object().setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(object());
    initBagPanel();
}

void EHBagPanel::showCount(int count, int room) {
    numText->setText(BXGameManager::T("容量:") + std::to_string(count) + "/" + std::to_string(room));
}

void EHBagPanel::onLoaded() {
    // The cells' names are written by code.
    onLanguageChange(*this, [this] {
        if (object().activeInHierarchy()) initBagPanel();
    });
}

void EHBagPanel::initBagPanel() {
    const int tab = tabOf(itemType);
    if (tab < 0) return;
    BXDataManager& dm = BXDataManager::Instance();
    int count = 0;
    switch (itemType) {
        case Handheld:
            // Counts the entries of the list, not the pieces: a stack of three takes one place.
            count = static_cast<int>(dm.GetAllUnequipHandheld(false).size());
            showCount(count, dm.getHandheldUnlockedNum());
            break;
        case Armor:
            count = static_cast<int>(dm.GetAllUnequipArmors(false).size());
            showCount(count, dm.getArmorUnlockedNum());
            break;
        case Stone:
            count = static_cast<int>(dm.GetAllUnequipStones(false).size());
            showCount(count, dm.getStoneUnlockedNum());
            break;
        case Prop:
            count = static_cast<int>(dm.getPotions().size());
            showCount(count, dm.getPotionUnlockedNum());
            break;
        case Material: showCount(static_cast<int>(dm.getMaterials().size()), dm.getMaterialUnlockedNum()); break;
        default:
            // The keys leave the count of the tab before.
            break;
    }
    // Materials and keys always show their places: a kind that is only empty for now needs no excuse.
    const bool hinted = itemType != Material && itemType != Keys;
    // For keys `count` is still 0 here, and `hinted` is what keeps their grid on show.
    refeshEmptyEquipPanel(hinted && count == 0);
    // The kind has to be handed over before `ItemsInit` fills the pages.
    pageController->type = itemType;
    pageController->ItemsInit();
    setTypeBtnActived(tab);
}

// The note and the grid are switched as opposites, so one of them is on show. The text is looked
// up only when needed, and `initBagPanel` has already turned away kinds without a tab.
void EHBagPanel::refeshEmptyEquipPanel(bool state) {
    emptyEquipPanel->setActive(state);
    // An empty kind shows why in place of a grid of blank places.
    scrollRect->object().setActive(!state);
    if (state) emptyText->setText(BXGameManager::T("BagEmpty_" + std::to_string(tabOf(itemType))));
}

void EHBagPanel::resetScollViewPosition() {
    UIEffectManager::Instance().ScrollToTop(scrollRect);
}

// Clears the switch and its sign together; one without the other would leave the screen and the
// taps in disagreement.
void EHBagPanel::initQuickSellBtn() {
    BXGameManager::Instance().isQuickSellItems = false;
    quickSellSign->setActive(false);
}

void EHBagPanel::setTypeBtnActived(int index) {
    for (int i = 0; i < static_cast<int>(typeBtnImages.size()); ++i) {
        // The current tab cannot be tapped again. Pictures and buttons are separate lists, so the
        // button is touched only if the list reaches that far.
        const bool current = i == index;
        typeBtnImages[i]->setSprite(current ? "Sprites/Kit/tab-on" : "Sprites/Kit/tab-off");
        if (i < static_cast<int>(typeBtns.size())) typeBtns[i]->interactable = !current;
    }
}

void EHBagPanel::switchTo(BXConstants::BagItemsType type) {
    // The same kind again changes nothing, not even the scroll position. Another kind is drawn
    // first and then scrolled to its top; quick selling stays as it was.
    if (itemType == type) return;
    itemType = type;
    initBagPanel();
    resetScollViewPosition();
}

void EHBagPanel::quickSellBtnTapped() {
    BXGameManager& game = BXGameManager::Instance();
    if (game.isQuickSellItems) {
        game.isQuickSellItems = false;
        quickSellSign->setActive(false);
        // Leaving the mode also forgets the chosen cell, so the single sale cannot act on it
        // later.
        HideSellSingleBtn();
    } else {
        game.isQuickSellItems = true;
        quickSellSign->setActive(true);
    }
    // Redrawn both ways, so the cells are set up afresh under the new mode.
    initBagPanel();
}

void EHBagPanel::ShowSingleSellBtn(Ref<EHSingleBagItem> item) {
    if (!item) {
        logWarning("current item error");
        return;
    }
    // Only remembers the cell, and only for a stack of at least two. `initSellOneBtn` shows the
    // button and reads the price from this cell, so the cell must be chosen first.
    if (item->itemNum > 1) currentItem = item;
}

void EHBagPanel::initSellOneBtn() {
    sellOne_Btn->setActive(true);
    if (!currentItem) return;
    if (const Ref<Object> num = sellOne_Btn->find("num")) {
        if (const Ref<Text> text = num->get<Text>()) text->setText(currentItem->getSellPrice().ToString());
    }
}

// Takes one piece from the store, pays for it, then lowers the cell's own count to match. The kind
// comes from `itemType`, so the chosen cell must belong to the tab on show.
void EHBagPanel::SellOneBtnTapped() {
    if (!currentItem || currentItem->itemNum <= 0) return;
    BXDataManager& dm = BXDataManager::Instance();
    EHSingleBagItem& cell = *currentItem;
    switch (itemType) {
        case Armor: dm.sellArmor(cell.itemId, cell.itemUpLv, 1); break;
        case Handheld:
        case Sword:
        case Shield: dm.sellHandheld(cell.itemId, cell.itemUpLv, 1); break;
        case Stone: dm.sellStone(cell.itemId, cell.itemUpLv, 1); break;
        case Prop: dm.consumePotion(cell.itemId, 1); break;
        case Material: dm.consumeMaterial(cell.itemId, 1); break;
        default: break;
    }
    const std::string_view table = bagItemTable(itemType);
    // A kind without a table has no price to look up and gets a default `Number`.
    const Number pay = table.empty() ? Number()
                                     : dm.getItemBuyPrice(std::string(table), cell.itemId) /
                                           static_cast<float>(BXConstants::sellPriceRatio);
    dm.AddCoin(pay);
    WMPopoutController::CreatePopoutMessage(BXGameManager::T("GetCoins") + " " + pay.ToString(), kToastOrder);
    --cell.itemNum;
    // When the last piece is gone the choice is dropped, quick selling ends and the grid is
    // rebuilt. Otherwise only this cell is drawn again, which keeps the choice for the next tap.
    if (cell.itemNum < 1) {
        HideSellSingleBtn();
        initQuickSellBtn();
        initBagPanel();
    } else {
        RefeshSingleItem();
    }
}

void EHBagPanel::HideSellSingleBtn() {
    sellOne_Btn->setActive(false);
    currentItem = {};
}

// Fills the same cell again with its own id and leaves the rest of the grid alone.
void EHBagPanel::RefeshSingleItem() {
    if (!currentItem) return;
    EHSingleBagItem& cell = *currentItem;
    switch (itemType) {
        case Armor: cell.InitArmor(cell.itemId); break;
        case Handheld: cell.InitHandheld(cell.itemId); break;
        case Sword: cell.InitSword(cell.itemId); break;
        case Shield: cell.InitShield(cell.itemId); break;
        case Stone: cell.InitStone(cell.itemId); break;
        case Prop: cell.InitProps(cell.itemId); break;
        case Material: cell.InitMaterial(cell.itemId); break;
        default: break;
    }
}

void EHBagPanel::closeBtnTapped() {
    // While a quick sale is being held the bag stays open.
    if (const Ref<CommitGuard> guard = object().get<CommitGuard>(); guard && guard->holding()) return;
    // Only the visible signs go here; `showPanel` resets the switch and the chosen cell at the
    // next opening.
    sellOne_Btn->setActive(false);
    quickSellSign->setActive(false);
    UIEffectManager::Instance().hideAnimFadeOut(object());
}

void EHBagPanel::gotoForgeBtnTapped() {
    BXDataManager& dm = BXDataManager::Instance();
    // Holds from a `kingdomLv` of 1 upwards: 0 gives 1 > 1, which fails and leads to the notice
    // below, as does a layout without a forge.
    if (dm.playerData->kingdomLv() + 1 > 1 && forgePanel) {
        const Ref<Canvas> forgeCanvas = forgePanel->get<Canvas>();
        const Ref<Canvas> bagCanvas = object().get<Canvas>();
        // Sorting orders only help if both panels have a canvas; 210 then puts the forge over the
        // bag at 200.
        if (forgeCanvas && bagCanvas) {
            forgeCanvas->sortingOrder = kForgeOrder;
            bagCanvas->sortingOrder = kBagOrder;
        } else if (forgePanel->parent() == object().parent()) {
            // Panels without canvases draw in sibling order: the forge goes above the bag.
            forgePanel->setAsLastSibling();
        }
        forgePanel->setScale(1);
        UIEffectManager::Instance().showAnimFadeIn(forgePanel);
        // The forge is set up first and then switched to its handheld tab. Both calls go by name,
        // so renaming those methods means changing these strings too.
        forgePanel->send("initForgePanel");
        forgePanel->send("forgeHandheldBtnTapped");
        return;
    }
    WMPopoutController::CreatePopoutAlert(BXGameManager::T("Tip"), BXGameManager::T("NOT_BUILD_YET_MSG"), kToastOrder,
                                          true, PopoutWindowAlertType::ConfrimMessage, {});
}

}  // namespace tw
