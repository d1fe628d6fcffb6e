/*
 * Fills the item popup from a bag cell or from a piece a knight wears, and carries out sales of
 * the bag cell. Each opening resets the reused widgets, looks up the item's table row, writes the
 * texts and `sellPrice`, then derives the stars and the layout from what was just written, so
 * these steps must keep their order. The popup's sales and the bag's quick sale meet in `sell`,
 * which changes the store, the cell's count and the coins as one step, under a `CommitGuard` where
 * there is one. Closing redraws the bag if it is still open.
 */
#include "items/bag/eh_bag_item_detail.h"

#include <string>
#include <utility>

#include "battle/stats/basic_property.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "data/table_cells.h"
#include "engine/scene/declare.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "items/bag/bag_rules.h"
#include "items/bag/eh_bag_panel.h"
#include "items/bag/eh_equip_up_times.h"
#include "items/bag/eh_single_bag_item.h"
#include "knights/roster/bx_heroes_select.h"
#include "knights/roster/bx_single_item.h"
#include "platform/log.h"
#include "ui/language/language_helpers.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {

// The optional references used in the methods below are tested for null first. The required ones
// are followed directly, so moving one of them to optional also means adding those tests.
TW_COMPONENT(EHBagItemDetail) {
    TW_FIELD(itemName);
    TW_FIELD(itemType);
    TW_FIELD(itemImg);
    TW_FIELD(itemDes);
    TW_FIELD(levelText);
    TW_FIELD(itemUpTimes);
    TW_FIELD(frameImg);
    TW_FIELD(statusPanel);
    TW_FIELD(itemHp);
    TW_FIELD(itemAtk);
    TW_FIELD(itemMp);
    TW_FIELD(itemMgDamage);
    TW_FIELD(sellOneText);
    TW_FIELD(sellOneTitleText);
    TW_FIELD(sellOnePrice);
    TW_FIELD(sellAllText);
    TW_OPTIONAL(sellOneBtn);
    TW_FIELD(sellAllBtn);
    TW_OPTIONAL(desBox);
    TW_OPTIONAL(window);
    TW_FIELD(suitCareerText);
    TW_FIELD(subText);
    TW_FIELD(star);
    TW_FIELD(Name);
    TW_OPTIONAL(bagPanel);
    TW_OPTIONAL(summonBtn);
    TW_OPTIONAL(resolveBtn);
    TW_OPTIONAL(rareHeroInfoPanel);
    TW_OPTIONAL(getKnightAnim);
    TW_OPTIONAL(useBtn);
    TW_OPTIONAL(heroesSelectPanel);
    TW_OPERATION(useBtnTapped);
    TW_OPERATION(sellOneBtnTapped);
    TW_OPERATION(sellAllBtnTapped);
    TW_OPERATION(closeBtnTapped);
    TW_OPERATION(summonBtnTapped);
    TW_OPERATION(resolveBtnTapped);
    TW_OPERATION(closeSummonPreview);
}

namespace {

using enum BXConstants::BagItemsType;
constexpr int kToastOrder = 901;
constexpr int kStarMarks = 6;
constexpr int kRarities = 5;
constexpr int kSpecialHandheld = 9999;
// Long enough for the popup's fade, so a second tap of a sell button finds nothing to sell.
constexpr float kSaleHoldSeconds = 0.35f;
// Where the description stands under the stats and in their place, and the window's height for each.
constexpr float kDesBelowStats = -730;
constexpr float kDesInPlaceOfStats = -470;
constexpr float kWindowWithStats = 1180;
constexpr float kWindowWithoutStats = 960;
constexpr float kSellOneBesideSellAll = -190;
constexpr float kSellLabelOverPrice = -40;
constexpr float kSellLabelAlone = -66;

// The relic bonus is a whole percentage. A value of 200 at 10 percent shows about 220 with the 200
// in brackets; a value of zero gets no brackets, and below 1 percent the plain value stands alone.
std::string statText(const Number& value, int percent) {
    if (percent < 1) return value.ToString();
    const Number raised = value * (1.0f + static_cast<float>(percent) / 100.0f);
    std::string text = raised.ToString();
    if (value > Number::Zero) text += "(" + value.ToString() + ")";
    return text;
}

// Armor and stones have their own type lists; whatever else comes in is read as a handheld type,
// which is how swords and shields find their careers.
std::string careersOf(BXConstants::BagItemsType kind, const std::string& subType) {
    if (kind == Armor) return dm().getArmorSuitCareerText(static_cast<int>(DataTables::getArmorTypeByString(subType)));
    if (kind == Stone) return dm().getStoneSuitCareerText(static_cast<int>(DataTables::getStoneTypeByString(subType)));
    return dm().getHandheldSuitCareerText(static_cast<int>(DataTables::getHandheldTypeByString(subType)));
}

// These words are lookup keys for `BXGameManager::T`, not finished labels, so their spelling has
// to agree with the language table.
std::string_view kindLabel(BXConstants::BagItemsType kind) {
    switch (kind) {
        case Armor: return "Amor";
        case Handheld: return "Weapon";
        case Sword: return "Sword";
        case Shield: return "Shiled";
        case Stone: return "Ring";
        case Prop: return "Item";
        default: return "Material";
    }
}

}  // namespace

Number EHBagItemDetail::getSellPriceBySellPrice(const Number& buyPri) {
    return popupSellPrice(buyPri);
}

// The popup is reused, so whatever an earlier item may have hidden, greyed or relabelled is put
// back before the new one is filled in. The caller sets `type` and `bagItem` first; `type` chooses
// the table, and without a cell only the reset happens.
void EHBagItemDetail::initBagItemDetail() {
    statusPanel->setActive(false);
    if (summonBtn) summonBtn->setActive(false);
    if (resolveBtn) resolveBtn->setActive(false);
    if (useBtn) useBtn->setActive(false);
    suitCareerText->setText("");
    sellOneTitleText->setText(BXGameManager::T("Sell1"));
    sellOnePrice->setActive(true);
    if (sellOneBtn) sellOneBtn->setActive(true);
    setSellOneOffered(true);
    if (!bagItem) return;
    const EHSingleBagItem& cell = *bagItem;
    switch (type) {
        case Armor:
        case Handheld:
        case Sword:
        case Shield:
        case Stone: fillEquipment(type, cell.itemId, cell.itemLevel, cell.itemUpLv); break;
        case Prop:
        case Material: fillConsumable(type, cell.itemId, cell.itemLevel); break;
        default: break;
    }
    // One relic bonus above zero is enough to show the note. `fitToContent` may still hide it, so
    // it has to run after this line.
    subText->setActive(dm().getHpPerc() > 0 || dm().getStrPerc() > 0 || dm().getMpPerc() > 0 ||
                       dm().getMgDmgPerc() > 0);
    // Reads the name back from `itemName`, so it can only follow the fill.
    showNameAndStars();
    fitToContent();
}

void EHBagItemDetail::initEquipItemDetail() {
    statusPanel->setActive(false);
    suitCareerText->setText("");
    // The bag stack of an earlier opening is not on show, so nothing may act on it.
    bagItem = {};
    if (equipItem) {
        const BXSingleItem& cell = *equipItem;
        switch (equipType) {
            // Worn swords and shields are filled as `Handheld`: they share that table, and the
            // kind reads "Weapon" here.
            case BXConstants::ItemsType::Sword:
            case BXConstants::ItemsType::Shield:
                fillEquipment(Handheld, cell.itemId, cell.itemLevel, cell.itemUpLv);
                break;
            case BXConstants::ItemsType::Stone: fillEquipment(Stone, cell.itemId, cell.itemLevel, cell.itemUpLv); break;
            case BXConstants::ItemsType::Armor: fillEquipment(Armor, cell.itemId, cell.itemLevel, cell.itemUpLv); break;
            default: break;
        }
    }
    // A worn piece is neither sold nor used from here.
    for (const Ref<Object>& button : {sellOneBtn, sellAllBtn, useBtn, summonBtn, resolveBtn})
        if (button) button->setActive(false);
    subText->setActive(dm().getHpPerc() > 0 || dm().getStrPerc() > 0 || dm().getMpPerc() > 0 ||
                       dm().getMgDmgPerc() > 0);
    // The name of an earlier opening would otherwise stay over this piece.
    showNameAndStars();
    fitToContent();
}

void EHBagItemDetail::onLoaded() {
    onLanguageChange(*this, [this] {
        if (!object().activeInHierarchy()) return;
        // The bag cell is asked first. Opening a worn piece clears `bagItem`, but opening a bag
        // stack leaves `equipItem` as it was, so the other order could redraw a piece that is no
        // longer on show.
        if (bagItem) {
            initBagItemDetail();
        } else if (equipItem) {
            initEquipItemDetail();
        }
    });
}

// Works from which objects are active, not from the item, so it has to come after the fill and the
// button changes. Without stats the description moves up from -730 to -470 and the window shrinks
// from 1180 to 960.
void EHBagItemDetail::fitToContent() {
    const bool stats = statusPanel->activeSelf();
    // The note on relic bonuses speaks of the stats.
    if (!stats) subText->setActive(false);
    if (desBox) desBox->anchoredPosition.y = stats ? kDesBelowStats : kDesInPlaceOfStats;
    if (window) window->setSize({window->size().x, stats ? kWindowWithStats : kWindowWithoutStats});
    // A lone sell button stands in the middle.
    if (sellOneBtn) sellOneBtn->anchoredPosition.x = sellAllBtn->activeSelf() ? kSellOneBesideSellAll : 0;
    // Without a price, its label takes the middle of the button.
    sellOneTitleText->object().anchoredPosition.y = sellOnePrice->activeSelf() ? kSellLabelOverPrice : kSellLabelAlone;
}

// The marks stay in `itemName` and only `Name` gets the cleaned text, so a second call on the same
// item counts the same stars.
void EHBagItemDetail::showNameAndStars() {
    const std::string full = itemName->text();
    const int count = starMarkCount(full);
    logInfo("星星的数量为：{}", count);
    // Three marks light children 0 to 2 and darken the rest. The loop stops at six or at the last
    // child, whichever comes first, so extra marks light nothing more.
    for (int i = 0; i < kStarMarks && i < star->childCount(); ++i) star->child(i)->setActive(i < count);
    Name->setText(withoutStarMarks(full));
}

void EHBagItemDetail::fillEquipment(BXConstants::BagItemsType kind, int id, int level, int upLv) {
    const TableList table = dm().ReadFromCSV(bagItemTable(kind));
    const TableRow* row = table->findById(id);
    if (!row) return;
    statusPanel->setActive(true);
    itemImg->setSprite("Sprites/EquipImage/" + cellText(*row, "image"));
    itemName->setText(dm().getEquipNameTranslation(cellText(*row, "name")));
    const int rarity = cellInt(*row, "rarity");
    // Frames exist here for rarities 1 to 5; with another value the frame keeps its present
    // picture.
    if (rarity >= 1 && rarity <= kRarities) frameImg->setSprite("Sprites/Frame/back" + std::to_string(rarity));
    levelText->setText(T("LV.") + std::to_string(level));
    itemUpTimes->initequipUpNum(upLv);
    // The price of one piece. It must be set before `refreshBtnStates` and `noSaleCheck`, which
    // both decide from it what to offer.
    sellPrice = getSellPriceBySellPrice(cellNumber(*row, "buyPrice-gold"));
    itemType->setText(BXGameManager::T(kindLabel(kind)));
    // The upgrade is applied first and the relic percentage on top of it, so the number in
    // brackets is the upgraded stat without relics, not the bare table value.
    itemHp->setText(statText(dm().getEquipHpByUpLv(cellNumber(*row, "hp"), upLv), dm().getHpPerc()));
    itemAtk->setText(statText(dm().getEquipStrByUpLv(cellNumber(*row, "str"), upLv), dm().getStrPerc()));
    itemMp->setText(statText(dm().getEquipMpByUpLv(cellNumber(*row, "mp"), upLv), dm().getMpPerc()));
    itemMgDamage->setText(
        statText(dm().getEquipMgDamageByUpLv(cellNumber(*row, "mgDamage"), upLv), dm().getMgDmgPerc()));
    const std::string des = dm().GetEquipDes(cellInt(*row, "cri"), cellInt(*row, "criDamage"), cellInt(*row, "dodge"),
                                             cellInt(*row, "dmgReduction"), cellInt(*row, "dmgReflection"),
                                             cellInt(*row, "mgRate"), cellNumber(*row, "hpRegenPerTurn"));
    // A piece without special effects yields an empty description and gets the general text
    // instead.
    itemDes->setText(des.empty() ? BXGameManager::T("EquipDesText") : des);
    suitCareerText->setText(careersOf(kind, cellText(*row, "type")));
    refreshBtnStates();
    if (kind == Handheld || kind == Sword || kind == Shield) noSaleCheck();
    // Comes last because it overrides what the lines above wrote. Hiding the stats panel also
    // makes `fitToContent` pick the shorter window.
    if (kind == Handheld && id == kSpecialHandheld) {
        statusPanel->setActive(false);
        suitCareerText->setText("");
        itemDes->setText(BXGameManager::T("SpecialItem"));
    }
}

// Needs `bagItem`, since the upgrade mark is read from the cell directly. The stats panel stays
// hidden from the reset in `initBagItemDetail`, so consumables get the short layout.
void EHBagItemDetail::fillConsumable(BXConstants::BagItemsType kind, int id, int level) {
    const TableList table = dm().ReadFromCSV(bagItemTable(kind));
    const TableRow* row = table->findById(id);
    if (!row) return;
    if (kind == Prop) {
        itemImg->setSprite("Sprites/PotionImage/" + cellText(*row, "image"));
        itemName->setText(BXGameManager::T("POTION_NAME_" + std::to_string(id)));
        itemDes->setText(dm().GetPotionDes(BXGameManager::T(cellText(*row, "des")), cellText(*row, "special"), true));
        specialStr = cellText(*row, "special");
        // Stored before `noSaleCheck` below, which for a potion with a price goes on to
        // `refreshhUseBtnState`.
        canUseInGame = cellInt(*row, "canUseInGame") == 1;
        parseSpecialStr();
    } else {
        itemImg->setSprite("Sprites/Material_assets/material" + std::to_string(id));
        itemName->setText(BXGameManager::T(cellText(*row, "name")));
        // A badge's text takes its rarity as an argument; other materials share one general text.
        itemDes->setText(cellText(*row, "materialType") == "badge" ? T("MaterialBadgeDesText", cellInt(*row, "rarity"))
                                                                   : BXGameManager::T("MaterialDesText"));
    }
    const int rarity = cellInt(*row, "rarity");
    if (rarity >= 1 && rarity <= kRarities) frameImg->setSprite("Sprites/Frame/back" + std::to_string(rarity));
    levelText->setText(BXGameManager::T("LV.") + std::to_string(level));
    itemUpTimes->initequipUpNum(bagItem->itemUpLv);
    sellPrice = getSellPriceBySellPrice(cellNumber(*row, "buyPrice-gold"));
    itemType->setText(BXGameManager::T(kindLabel(kind)));
    refreshBtnStates();
    if (kind == Prop) noSaleCheck();
    // Runs after `refreshBtnStates`, so whatever it decides about the buttons is not overwritten.
    if (kind == Material) fillStoneActions(id);
}

void EHBagItemDetail::setSellOneOffered(bool offered) {
    // A piece that cannot be sold keeps the button's place but greys it, so it never reads as an offer.
    if (!sellOneBtn) return;
    if (const Ref<Button> button = sellOneBtn->get<Button>()) button->interactable = offered;
}

// Turns a price of zero into a refusal: the label changes, the price and the sale of the stack
// disappear, and the use button goes too. The other branch sets everything again rather than
// trusting the widgets' present state, as they may still show an item that could not be sold.
void EHBagItemDetail::noSaleCheck() {
    setSellOneOffered(sellPrice != Number::Zero);
    if (sellPrice == Number::Zero) {
        sellOneTitleText->setText(BXGameManager::T("NoSold"));
        sellOnePrice->setActive(false);
        sellAllBtn->setActive(false);
        if (useBtn) useBtn->setActive(false);
    } else {
        sellOneTitleText->setText(BXGameManager::T("Sell1"));
        refreshBtnStates();
        sellOnePrice->setActive(true);
        refreshhUseBtnState();
    }
}

// Called after each fill and after a single sale. A stack of 5 at 200 each offers 1000 for all;
// once one piece is left the second button goes, as it would repeat the first. For a worn piece
// there is no stack and nothing changes.
void EHBagItemDetail::refreshBtnStates() {
    if (!bagItem) return;
    sellOneText->setText(sellPrice.ToString());
    // A stack worth nothing offers no sale of all of it: it would throw the stack away for no coins.
    const bool all = bagItem->itemNum > 1 && sellPrice > Number::Zero;
    if (all) sellAllText->setText((sellPrice * static_cast<float>(bagItem->itemNum)).ToString());
    sellAllBtn->setActive(all);
}

// Looks at the stack only, not at its price. The popup's two sell buttons test `sellPrice`
// themselves, while the quick sale takes its total from the cell.
bool EHBagItemDetail::sellable() const {
    return bagItem && bagItem->itemNum > 0 && bagItem->itemId != 0;
}

// Equipment is found by id and upgrade level together, since pieces with the same id but different
// upgrades are separate stacks. Potions and materials are found by id alone. The caller must have
// checked `bagItem`.
void EHBagItemDetail::removeFromStore(int count) {
    const EHSingleBagItem& cell = *bagItem;
    switch (type) {
        case Armor: dm().sellArmor(cell.itemId, cell.itemUpLv, count); break;
        case Handheld:
        case Sword:
        case Shield: dm().sellHandheld(cell.itemId, cell.itemUpLv, count); break;
        case Stone: dm().sellStone(cell.itemId, cell.itemUpLv, count); break;
        case Prop: dm().consumePotion(cell.itemId, count); break;
        case Material: dm().consumeMaterial(cell.itemId, count); break;
        default: break;
    }
}

// The callers read `bagItem->itemNum` straight after this returns, so the sale has to be carried
// out within the call and not at the end of the hold. `count` and `total` are captured by value,
// which keeps them fixed while the sale lowers the cell's own count.
void EHBagItemDetail::sell(const Ref<CommitGuard>& guard, int count, const Number& total) {
    const auto sale = [this, count, total] {
        removeFromStore(count);
        // The cell holds its own count beside the store's, so both must go down by the same
        // amount.
        bagItem->itemNum -= count;
        dm().AddCoin(total);
    };
    if (guard) {
        Sequence hold = CommitGuard::IEPause(kSaleHoldSeconds);
        guard->commit(sale, std::move(hold));
    } else {
        sale();
    }
    WMPopoutController::CreatePopoutMessage(BXGameManager::T("GetCoins") + " " + total.ToString(), kToastOrder);
}

void EHBagItemDetail::sellOneBtnTapped() {
    if (sellPrice == Number::Zero || !sellable()) return;
    const Ref<CommitGuard> guard = object().get<CommitGuard>();
    // A tap during the hold after the last sale is dropped, or a quick double tap would sell two
    // pieces.
    if (guard && guard->holding()) return;
    sell(guard, 1, sellPrice);
    // Selling the last piece takes the count from 1 to 0, and the popup closes because nothing is
    // left to show.
    if (bagItem->itemNum < 1) {
        closeBtnTapped();
    } else {
        // The cell under the popup shows the new count at once; the back key closes without a redraw.
        bagItem->setNumText();
        refreshBtnStates();
    }
}

void EHBagItemDetail::sellAllBtnTapped() {
    if (sellPrice == Number::Zero || !sellable()) return;
    const Ref<CommitGuard> guard = object().get<CommitGuard>();
    if (guard && guard->holding()) return;
    // Taken before the sale, which brings `itemNum` down to 0; the price for the whole stack is
    // worked out from it as well.
    const int count = bagItem->itemNum;
    sell(guard, count, sellPrice * static_cast<float>(count));
    closeBtnTapped();
}

// Sells without opening the popup, so `sellPrice` is not used: it may belong to the item shown
// last.
void EHBagItemDetail::quickSellAllBtnTapped() {
    if (!sellable()) return;
    // The bag's own guard: its grid redraws at once, so a second tap would land on the next stack.
    const Ref<CommitGuard> guard = bagPanel ? bagPanel->object().get<CommitGuard>() : Ref<CommitGuard>();
    if (guard && guard->holding()) return;
    // The sale pays what the cell's overlay shows.
    sell(guard, bagItem->itemNum, bagItem->getSellPrice());
    closeWithNoAnim();
}

void EHBagItemDetail::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(object());
    // The redraw drops a stack that was sold out and updates the counts. It is skipped when the
    // popup was opened without the bag on screen.
    if (bagPanel && bagPanel->object().activeSelf()) bagPanel->initBagPanel();
}

// The quick sale ends here: the popup is switched off at once, with no fade, and the grid is
// redrawn in the same call.
void EHBagItemDetail::closeWithNoAnim() {
    object().setActive(false);
    if (bagPanel && bagPanel->object().activeSelf()) bagPanel->initBagPanel();
}

}  // namespace tw
