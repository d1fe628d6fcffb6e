/*
 * Runs the elf stone store: relic and special tool cards, the detail popup they share with rides,
 * and the tabs that also lead to the altar's statues. A card is filled from saved data or prices,
 * and a tap hands it to the popup, which describes it and sends the purchase back to it. The
 * popup's isBuy flags tell which kind of item is open; when none is set it is a relic. Cards hold
 * copies of the saved state, so they must be filled again after a purchase, and relic purchases
 * rely on the old copy until that happens. The tabs remember the chosen inner tab through which
 * button can be tapped.
 */
#include "progression/prestige/eh_elf_store_panel.h"

#include <fmt/format.h>

#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_hire_ten_dia_knights.h"
#include "platform/log.h"
#include "state/records/items.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "town/home/bx_home_scene.h"
#include "town/home/feature_locks.h"
#include "town/rides/eh_single_ride.h"
#include "town/statues/eh_statues.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/tutorial/eh_tuts_controller.h"
#include "ui/tutorial/popout_intro.h"

namespace tw {
namespace {

constexpr int kToastOrder = 901;
constexpr float kCrossTipDelay = 0.8f;
constexpr char kRelicTable[] = "relic";
constexpr char kUpgradeGainColour[] = "<color=#68C26CFF>";
constexpr char kColourEnd[] = "</color>";

// Finds the row by the id written as text. The result can be null, and callers then leave what
// they show as it is.
const TableRow* relicRow(int id) {
    return dm().ReadFromCSV(kRelicTable)->find("id", std::to_string(id));
}

// A missing column reads as an empty string, so a caller cannot tell it from an empty cell.
std::string cell(const TableRow& row, std::string_view column) {
    const auto found = row.find(column);
    return found == row.end() ? std::string() : found->second;
}

/// Marks a first visit in a saved list of flags, growing it when needed; answers whether this was the first.
template <class T>
bool markFirst(ListField<T>& field, int index, T seen) {
    // Works on a copy and writes it back through the setter, so a flag that is already marked
    // causes no write. Index 3 in a list of two grows it to four entries, the new ones zero or
    // false.
    std::vector<T> values = field();
    if (static_cast<int>(values.size()) <= index) values.resize(static_cast<std::size_t>(index) + 1);
    if (values[static_cast<std::size_t>(index)] == seen) return false;
    values[static_cast<std::size_t>(index)] = seen;
    field(std::move(values));
    return true;
}

}  // namespace

// The relic card.

TW_COMPONENT(EHSingleElfStoneItem) {
    TW_OPTIONAL(elfStorePanel);
    TW_FIELD(itemImg);
    TW_FIELD(levelText);
    TW_OPTIONAL(itemName);
    TW_OPTIONAL(buyPriceText);
    TW_OPTIONAL(buyButton);
    TW_OPTIONAL(frameImg);
    TW_OPERATION(BtnTapped);
}

// The panel is looked up among the parents on first use and then remembered. It is null for a card
// that does not sit under a store.
EHElfStorePanel* EHSingleElfStoneItem::store() {
    if (!elfStorePanel) elfStorePanel = object().inParents<EHElfStorePanel>();
    return elfStorePanel ? elfStorePanel.get() : nullptr;
}

// Expects itemId, itemUpLv and isSold to be set by the owner; the rest comes from the relic table.
// Without a row it returns early and does not mark the card as filled, which keeps an unfilled
// card out of forSale.
void EHSingleElfStoneItem::InitElfStoneItem() {
    const TableRow* row = relicRow(itemId);
    if (!row) return;
    _filled = true;
    itemLevel = DataTables::getInteger(*row, "level");
    itemImg->setSprite("Sprites/RelicImage/" + cell(*row, "image"));
    if (itemName) itemName->setText(T("RELIC_NAME_" + std::to_string(itemId)));
    // Upgrades count from zero but levels are shown from one: an owned relic with itemUpLv 0 reads
    // as level 1.
    levelText->setText(isSold ? T("LV.") + std::to_string(itemUpLv + 1) : T("C5_Collect3"));
    itemRarity = DataTables::getInteger(*row, "rarity");
    buyPrice = Number(cell(*row, "buyPrice-gold"));
    specialStr = cell(*row, "special");
    // The clamp applies to the frame picture alone; itemRarity keeps the table's value, which the
    // upgrade price uses.
    if (frameImg) frameImg->setSprite("Sprites/Kit/card-rarity-" + std::to_string(std::clamp(itemRarity, 1, 6)));
    if (!buyPriceText) return;
    // An unowned relic is not at its top whatever its upgrade count, so its button stays usable
    // and shows a price.
    const bool top = isSold && itemUpLv >= maxUpLevel;
    buyPriceText->setText(top ? T("MAX") : nextPrice().ToString());
    if (buyButton) buyButton->interactable = !top;
}

// The first purchase costs the table price. After that the price is the one for the level about to
// be reached: with itemUpLv 2, the price of upgrade 3.
Number EHSingleElfStoneItem::nextPrice() const {
    return isSold ? getUpLvPrice(buyPrice, itemUpLv + 1, itemRarity) : buyPrice;
}

// A relic needs a positive price and an effect that can be parsed. Without the second condition
// stones could be spent on a relic that addRelicEffects then skips.
bool EHSingleElfStoneItem::forSale() const {
    return _filled && buyPrice > Number() && prestige::parseRelicEffect(specialStr).has_value();
}

void EHSingleElfStoneItem::BtnTapped() {
    EHElfStorePanel* panel = store();
    if (!panel) return;
    const Ref<EHElfItemDetail> detail = panel->elfstoneItemDetail;
    UIEffectManager::Instance().showAnimFadeInByScale(detail->object());
    // The popup is shared, so the item and all three flags must be set before it is filled:
    // leftover flags would send the purchase to another kind of item.
    detail->equipItem = this;
    detail->isBuyRide = detail->isBuyTool = detail->isBuyCareer = false;
    detail->initStoreItemDetail();
}

// Buys an unowned relic or raises an owned one by a level, and answers whether stones were spent.
// The checks all come before the first change, so a refusal leaves the saved data alone.
bool EHSingleElfStoneItem::buyBtnTapped() {
    if (!forSale()) return false;
    if (isSold && itemUpLv >= maxUpLevel) return false;
    const Number price = nextPrice();
    if (dm().getElfStoneNum() < price) {
        toastKey("ElfStoneNotEnough");
        return false;
    }
    dm().subElfStoneNum(price);
    dm().setRelicOwned(itemId);
    // isSold is this card's copy from before the purchase and still tells a first purchase from an
    // upgrade. The message and addRelicEffects need that old value, so the store may be refreshed
    // only after them: the refresh overwrites it.
    if (isSold) dm().addRelicOwnedLevel(itemId);
    toastKey(isSold ? "UpgradeSuccess" : "PurchaseSuccess");
    addRelicEffects();
    if (EHElfStorePanel* panel = store()) panel->initElfStorePanel();
    return true;
}

void EHSingleElfStoneItem::addRelicEffects() {
    // The second argument is true for a first purchase and false for an upgrade.
    if (const auto effect = prestige::parseRelicEffect(specialStr)) prestige::addRelicBonus(*effect, !isSold);
}

// The special tool card.

TW_COMPONENT(EHSingleSpecialTool) {
    TW_FIELD(type);
    TW_FIELD(img);
    TW_FIELD(iconSps);
    TW_FIELD(nameText);
    TW_OPTIONAL(buyPriceText);
    TW_FIELD(lockText);
    TW_FIELD(elfstoneItemDetail);
    TW_OPERATION(BtnTapped);
}

// The tool type doubles as the index into the icons; a type beyond the list keeps the picture
// already there. Price and sold state are read anew at each call, so this also serves as the
// refresh after a purchase.
void EHSingleSpecialTool::initTool() {
    const auto index = static_cast<std::size_t>(type);
    if (index < iconSps.size()) img->setSprite(iconSps[index]);
    nameText->setText(T(prestige::toolNameKey(type)));
    buyPrice = Number(prestige::toolPrice(type));
    isSold = prestige::toolSold(type);
    if (!buyPriceText) return;
    lockText->setActive(!isSold);
    buyPriceText->setText(isSold ? T("Sold") : buyPrice.ToString());
}

void EHSingleSpecialTool::BtnTapped() {
    // The popup calls this again after a purchase to refresh itself, so the fade is played only
    // when the popup was hidden.
    if (!elfstoneItemDetail->object().activeSelf())
        UIEffectManager::Instance().showAnimFadeIn(elfstoneItemDetail->object());
    elfstoneItemDetail->toolItem = this;
    elfstoneItemDetail->isBuyTool = true;
    elfstoneItemDetail->isBuyRide = elfstoneItemDetail->isBuyCareer = false;
    elfstoneItemDetail->initToolDetail();
}

bool EHSingleSpecialTool::buyBtnTapped() {
    // Asks the saved state instead of the card's isSold, which may be out of date. A tool that is
    // already sold redraws its card and costs nothing.
    if (prestige::toolSold(type)) {
        initTool();
        return false;
    }
    if (dm().getElfStoneNum() < buyPrice) {
        toastKey("ElfStoneNotEnough");
        return false;
    }
    dm().subElfStoneNum(buyPrice);
    dm().setSpecialToolOwned(type);
    toastKey("PurchaseSuccess");
    initTool();
    return true;
}

// The detail popup.

TW_COMPONENT(EHElfItemDetail) {
    TW_FIELD(levelText);
    TW_FIELD(buyPriceText);
    TW_FIELD(itemName);
    TW_FIELD(itemImg);
    TW_OPTIONAL(frameImg);
    TW_FIELD(itemDes);
    TW_FIELD(buyBtn);
    TW_FIELD(storePanel);
    TW_OPTIONAL(shinyCamera);
    TW_OPTIONAL(UpgradeText);
    TW_OPTIONAL(UpgradeHintText);
    TW_OPERATION(buyBtnTapped);
    TW_OPERATION(closeBtnTapped);
}

// Needs equipItem, which is used without a check. The shiny camera goes off while the popup is
// open, and closeBtnTapped turns it on again.
void EHElfItemDetail::initStoreItemDetail() {
    if (shinyCamera) shinyCamera->setActive(false);
    const EHSingleElfStoneItem& relic = *equipItem;
    levelText->setText(T("LV.") + std::to_string(relic.itemUpLv + 1));
    if (const TableRow* row = relicRow(relic.itemId)) {
        itemImg->setSprite("Sprites/RelicImage/" + cell(*row, "image"));
        if (frameImg)
            frameImg->setSprite("Sprites/Kit/card-rarity-" + std::to_string(std::clamp(relic.itemRarity, 1, 6)));
        itemName->setText(T("RELIC_NAME_" + std::to_string(relic.itemId)));
        itemDes->setText(GetDes(T(cell(*row, "des")), cell(*row, "special")));
    }
    refreshBtnStates();
}

// Fills the description with the relic's total effect and, once upgraded, the part gained by
// upgrades. A base value of 10 grown to 30 reads as 30 followed by a coloured (20). It also sets
// or clears the upgrade hint, so it does more than return text. An effect that cannot be parsed
// counts as 0.
std::string EHElfItemDetail::GetDes(const std::string& des, const std::string& specialStr) const {
    const auto effect = prestige::parseRelicEffect(specialStr);
    const int value = effect ? effect->value : 0;
    const int upLv = equipItem ? equipItem->itemUpLv : 0;
    const int total = prestige::relicTotal(value, upLv);
    const int gain = total - value;
    if (upLv > 0) {
        if (UpgradeHintText) UpgradeHintText->setText(T("C7ElfStore5"));
        return formatText(des,
                          std::to_string(total) + kUpgradeGainColour + "(" + std::to_string(gain) + ")" + kColourEnd);
    }
    if (UpgradeHintText) UpgradeHintText->setText("");
    return formatText(des, total);
}

// Four cases, tested in this order: not for sale, not yet owned, fully upgraded, upgradable. The
// label is cleared first because two of the cases return without setting it, and the popup may
// still carry the last item's text.
void EHElfItemDetail::refreshBtnStates() {
    if (UpgradeText) UpgradeText->setText("");
    const EHSingleElfStoneItem& relic = *equipItem;
    if (!relic.forSale()) {
        buyBtn->setActive(false);
        buyPriceText->setText("");
        return;
    }
    if (!relic.isSold) {
        buyBtn->setActive(true);
        if (UpgradeText) UpgradeText->setText(T("ElfStore_Buy"));
        buyPriceText->setText(relic.buyPrice.ToString());
        return;
    }
    if (relic.itemUpLv >= relic.getMaxUpLevel()) {
        buyBtn->setActive(false);
        buyPriceText->setText(T("MAX"));
        return;
    }
    buyBtn->setActive(true);
    if (UpgradeText) UpgradeText->setText(T("Upgrade"));
    buyPriceText->setText(relic.nextPrice().ToString());
}

// Copies the picture and the name from the card, so initTool must have run on that card before
// this.
void EHElfItemDetail::initToolDetail() {
    using Tool = special_tools::ToolType;
    if (shinyCamera) shinyCamera->setActive(false);
    const EHSingleSpecialTool& tool = *toolItem;
    levelText->setText(T("LV.") + "1");
    itemImg->setSprite(tool.img->sprite());
    if (frameImg) frameImg->setSprite("Sprites/Kit/card-rarity-5");
    itemName->setText(tool.nameText->text());
    switch (tool.type) {
        case Tool::keepJob: itemDes->setText(T("C7ElfStore6", T("Store_Jobs"))); break;
        case Tool::keepForge: itemDes->setText(T("C7ElfStore6", T("Store_Blacksmith"))); break;
        case Tool::keepDeco: itemDes->setText(T("C7ElfStore6", T("Store_Deco"))); break;
        case Tool::keepKnightsLv: itemDes->setText(T("ToolDes_KeepKnightsLv")); break;
        case Tool::keepCoin: itemDes->setText(T("ToolDes_KeepCoin")); break;
        case Tool::upStarKey: itemDes->setText(T("ToolDes_UpStarKey")); break;
        case Tool::addKnightNum:
            itemDes->setText(T("ToolDes_AddKnightNum"));
            // This tool shows the saved count plus one as its level: a count of 2 reads as level
            // 3. The others keep the level 1 set above.
            levelText->setText(T("LV.") + std::to_string(dm().playerData->addKnightNum() + 1));
            break;
    }
    if (UpgradeText) UpgradeText->setText(T("ElfStore_Buy"));
    if (UpgradeHintText) UpgradeHintText->setText("");
    buyPriceText->setText(tool.isSold ? T("Sold") : tool.buyPrice.ToString());
    buyBtn->setActive(!tool.isSold);
}

// Ride levels start at one and are shown as passed in, unlike a relic's upgrade count. The caller
// must set rideItem first, because the base value is read from it and falls back to 0 without it.
void EHElfItemDetail::initRideDetail(int itemUpLv, Sprite sprite, std::string name1, int addPerLv, bool isSold,
                                     int maxLv, Number buyPrice) {
    if (shinyCamera) shinyCamera->setActive(false);
    levelText->setText(T("LV.") + std::to_string(itemUpLv));
    itemImg->setSprite(sprite);
    if (frameImg) frameImg->setSprite("Sprites/Kit/card-rarity-5");
    itemName->setText(name1);
    if (UpgradeText) UpgradeText->setText("");
    buyPriceText->setText(buyPrice.ToString());
    const int basicLv = rideItem ? rideItem->basicLv : 0;
    // Level 1 has no gain. With a base of 100, 20 per level and level 4, the gain is 60 and the
    // text reads 160 followed by a coloured (60).
    const int gain = addPerLv * (itemUpLv - 1);
    if (isSold) {
        buyBtn->setActive(itemUpLv < maxLv);
        if (itemUpLv < maxLv && UpgradeText) UpgradeText->setText(T("Upgrade"));
        // Replaces the price written above, since an owned ride at its top level has nothing left
        // to buy.
        if (itemUpLv >= maxLv) buyPriceText->setText(T("MAX"));
    } else {
        buyBtn->setActive(true);
        if (UpgradeText) UpgradeText->setText(T("ElfStore_Buy"));
    }
    if (itemUpLv <= 1) {
        itemDes->setText(T("C7ElfStore4", basicLv + gain, addPerLv));
        if (UpgradeHintText) UpgradeHintText->setText("");
    } else {
        itemDes->setText(
            T("C7ElfStore4",
              std::to_string(basicLv + gain) + kUpgradeGainColour + "(" + std::to_string(gain) + ")" + kColourEnd,
              addPerLv));
        if (UpgradeHintText) UpgradeHintText->setText(T("C7ElfStore5"));
    }
}

// Here itemUpLv is the level on offer, not the one already reached.
void EHElfItemDetail::initElfCareerDetail(int itemUpLv, Sprite sprite, std::string careerName, bool /*isSold*/,
                                          int maxLv, Number buyPrice) {
    if (shinyCamera) shinyCamera->setActive(false);
    levelText->setText(T("LV.") + std::to_string(itemUpLv));
    itemImg->setSprite(sprite);
    itemName->setText(careerName);
    itemDes->setText(T("UnlockNewClass", careerName));
    if (UpgradeText) UpgradeText->setText("");
    buyPriceText->setText(buyPrice.ToString());
    // The offered level lies past the last one, so nothing is left to buy: with maxLv 5 and
    // itemUpLv 6 the popup shows level 5 and hides the button.
    if (maxLv < itemUpLv) {
        levelText->setText(T("LV.") + std::to_string(maxLv));
        buyBtn->setActive(false);
    } else {
        buyBtn->setActive(true);
        if (UpgradeText) UpgradeText->setText(T(itemUpLv == 1 ? "Unlock" : "Upgrade"));
    }
    if (itemUpLv == 1) {
        if (UpgradeHintText) UpgradeHintText->setText("");
    } else {
        // Replaces the unlock text set above, because from level 2 on the class is upgraded.
        itemDes->setText(T("UpgradeNewClass", careerName));
        if (UpgradeHintText) UpgradeHintText->setText(T("C7ElfStore5"));
    }
}

void EHElfItemDetail::buyBtnTapped() {
    // The whole purchase sits in one callable, so it can run directly or be handed to the guard.
    // The flags are tested as tool, ride, class, and a relic is what remains.
    const auto purchase = [this] {
        if (isBuyTool) {
            if (!toolItem) return;
            if (dm().getElfStoneNum() < toolItem->buyPrice) {
                toastKey("ElfStoneNotEnough");
                return;
            }
            // The card does the buying and repeats the price check itself. Calling BtnTapped
            // afterwards fills this popup again, so a sold tool loses its buy button at once.
            toolItem->buyBtnTapped();
            toolItem->BtnTapped();
            return;
        }
        if (isBuyRide) {
            if (!rideItem) return;
            if (dm().getElfStoneNum() < rideItem->buyPrice) {
                toastKey("ElfStoneNotEnough");
                return;
            }
            rideItem->buyBtnTapped();
            rideItem->BtnTapped();
            return;
        }
        // Classes are not sold here; only relics are left.
        if (isBuyCareer || !equipItem) return;
        // A first check against the base price; the card's own buyBtnTapped then checks the price
        // of the next level.
        if (dm().getElfStoneNum() < equipItem->buyPrice) {
            toastKey("ElfStoneNotEnough");
            return;
        }
        equipItem->buyBtnTapped();
        // The card's purchase has already refreshed the store and with it the card's level, so the
        // popup now shows the new level and the next price.
        initStoreItemDetail();
    };
    // The guard is optional. Without one the purchase runs at once; with one it is passed on
    // together with the IEBought wait.
    const Ref<CommitGuard> guard = object().get<CommitGuard>();
    if (!guard) {
        purchase();
        return;
    }
    Sequence shown = IEBought();
    guard->commit(purchase, std::move(shown));
}

// Holds nothing but the wait; the purchase itself happens in the callable passed beside it.
Sequence EHElfItemDetail::IEBought() {
    co_await waitSeconds(kBoughtSeconds);
}

// The store is filled again on closing, so its cards and effect totals match what was bought in
// the popup.
void EHElfItemDetail::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOutByScale(object());
    storePanel->initElfStorePanel();
    if (shinyCamera) shinyCamera->setActive(true);
}

// The store.

TW_COMPONENT(EHElfStorePanel) {
    TW_FIELD(elfstoneItems);
    TW_FIELD(elfstoneItemDetail);
    TW_FIELD(currElfStoneEffectText);
    TW_FIELD(effectHintText);
    TW_FIELD(scrollRect);
    TW_FIELD(sps1);
    TW_FIELD(sps2);
    TW_FIELD(LeftText);
    TW_FIELD(RightText);
    TW_FIELD(HideColor);
    TW_FIELD(tab1);
    TW_FIELD(tab2);
    TW_FIELD(tab3);
    TW_FIELD(tab4);
    TW_FIELD(tab1Panel);
    TW_FIELD(tab2Panel);
    TW_FIELD(tab3Panel);
    TW_FIELD(btn1);
    TW_FIELD(btn2);
    TW_FIELD(btn3);
    TW_FIELD(btn4);
    TW_FIELD(toolItems);
    TW_OPTIONAL(rideItems);
    TW_OPTIONAL(statueItems);
    TW_FIELD(titleText);
    TW_OPERATION(initElfStorePanel);
    TW_OPERATION(refreshCurrEffect);
    TW_OPERATION(tap1BtnTapped);
    TW_OPERATION(tab2BtnTapped);
    TW_OPERATION(tab3BtnTapped);
    TW_OPERATION(tab4BtnTapped);
    TW_OPERATION(infoBtn1Tapped);
    TW_OPERATION(infoBtn2Tapped);
    TW_OPERATION(closeBtnTapped);
}

void EHElfStorePanel::initElfStorePanel() {
    SavedList<RecordRef<GDERelicData>>& relics = dm().getRelics();
    // Cards and saved relics are paired by position, and the loop stops at the shorter list. The
    // saved values must be copied in before InitElfStoneItem, which derives the texts and the
    // price from them.
    for (std::size_t i = 0; i < elfstoneItems.size() && static_cast<int>(i) < relics.count(); ++i) {
        EHSingleElfStoneItem& card = *elfstoneItems[i];
        const GDERelicData& relic = *relics[static_cast<int>(i)];
        card.itemId = relic.id();
        card.itemUpLv = relic.upLv();
        card.isSold = relic.isOwned();
        card.InitElfStoneItem();
    }
    refreshCurrEffect();
    GDESettingData& settings = *dm().settingData;
    if (settings.IsShowCrossTip()) {
        if (!object().activeSelf()) UIEffectManager::Instance().showAnimFadeIn(object());
        // Cleared before the tip is scheduled. This method runs again after purchases and on
        // closing the popup, and a flag left set would schedule the tip each time.
        settings.IsShowCrossTip(false);
        // The lesson that led here may still be folding away; the tip follows once it has.
        after(kCrossTipDelay, [] {
            // Both objects are looked up when the delay ends rather than captured, so if either is
            // gone by then the tip is simply skipped.
            const Ref<WMTutsManager> sets = WMTutsManager::Instance;
            const Ref<WMPopoutIntro> intro = scenes().findFirst<WMPopoutIntro>(Search::All);
            if (sets && sets->tut_cross_tip && intro) intro->StartTut(sets->tut_cross_tip);
        });
    }
}

// Builds the summary of the five bonuses in three lines: two, two and one, split by each row's
// trailing text. When the overall bonus is at least 1, the original value follows in brackets, so
// 60 with an original of 50 reads 60(50), and the hint below is filled.
void EHElfStorePanel::refreshCurrEffect() {
    BXDataManager& data = dm();
    const int all = data.getAllBuffPerc();
    struct Row {
        const char* key;
        int value;
        int origin;
        const char* colour;
        const char* after;
    };
    const Row rows[] = {
        {"Relic_DES_1", data.getHpPerc(), data.getHpPercOrigin(), "<color=#bc0e0e>", " "},
        {"Relic_DES_2", data.getStrPerc(), data.getStrPercOrigin(), "<color=#c11ebb>", "\n"},
        {"Relic_DES_3", data.getMpPerc(), data.getMpPercOrigin(), "<color=#223fd4>", ""},
        {"Relic_DES_4", data.getMgDmgPerc(), data.getMgDmgPercOrigin(), "<color=#18cd43>", "\n"},
        {"Relic_DES_5", data.getGoldPerc(), data.getGoldPercOrigin(), "<color=#ecae3d>", ""},
    };
    std::string text;
    for (const Row& row : rows) {
        std::string value = std::to_string(row.value);
        if (all >= 1) value += "(" + std::to_string(row.origin) + ")";
        text += T(row.key, std::string(row.colour) + value + kColourEnd) + row.after;
    }
    currElfStoneEffectText->setText(text);
    effectHintText->setText(all >= 1 ? T("C7DiaHero3") : "");
}

// The chosen tab's button cannot be tapped, and that is also the only record of the choice:
// tab4BtnTapped reads btn1 to decide which inner panel to bring back. Changing interactable
// elsewhere would change that answer.
void EHElfStorePanel::selectInner(const Ref<Button>& on, const Ref<Button>& off) {
    on->interactable = false;
    on->object().get<Image>()->setSprite(sps1[1]);
    off->interactable = true;
    off->object().get<Image>()->setSprite(sps1[0]);
}

void EHElfStorePanel::tap1BtnTapped() {
    selectInner(btn1, btn2);
    tab2Panel->setActive(false);
    resetScollViewPosition();
    tab1Panel->setActive(true);
}

void EHElfStorePanel::tab2BtnTapped() {
    // Below the required kingdom level the method returns before any mark is saved, so the first
    // visit still counts once the level is reached.
    if (shownKingdomLevel() < kSpecialItemsLevel) {
        createUnlockPopMsg(kSpecialItemsLevel);
        return;
    }
    GDESettingData& settings = *dm().settingData;
    // Two separate saved marks: this one makes the home redraw its locks, the next one starts the
    // lesson. Each takes effect on the first permitted visit and is skipped afterwards.
    if (markFirst<int>(settings.newFlagState, kSpecialItemsFlag, 1)) {
        if (const Ref<BXHomeScene> home = BXHomeScene::Instance()) home->refreshAllLockState();
    }
    if (markFirst<bool>(settings.newTuts, kSpecialItemsTut, true)) {
        if (const Ref<EHTutsController> tutorial = EHTutsController::Instance()) tutorial->showTutSpecialItem();
    }
    selectInner(btn2, btn1);
    tab2Panel->setActive(true);
    // initElfStorePanel fills the relic cards only, so rides and tools are brought up to date here
    // each time the tab opens. Empty slots are passed over.
    for (const Ref<EHSingleRide>& ride : rideItems)
        if (ride) ride->initRide();
    for (const Ref<EHSingleSpecialTool>& tool : toolItems)
        if (tool) tool->initTool();
    tab1Panel->setActive(false);
}

void EHElfStorePanel::tab3BtnTapped() {
    if (shownKingdomLevel() < kAltarLevel) {
        createUnlockPopMsg(kAltarLevel);
        return;
    }
    GDESettingData& settings = *dm().settingData;
    if (markFirst<int>(settings.newFlagState, kAltarFlag, 1)) {
        if (const Ref<BXHomeScene> home = BXHomeScene::Instance()) home->refreshAllLockState();
    }
    // The altar is opened before the lesson starts, so the lesson finds its panel already on
    // screen.
    openTab3();
    if (markFirst<bool>(settings.newTuts, kAltarTut, true)) {
        if (const Ref<EHTutsController> tutorial = EHTutsController::Instance()) tutorial->showTutDimensionAltar();
    }
}

// Switches the outer view to the altar and hides both inner panels. The inner buttons keep their
// interactable state, from which tab4BtnTapped later restores the tab.
void EHElfStorePanel::openTab3() {
    LeftText->color = HideColor;
    RightText->color = Color{1, 1, 1, 1};
    tab1->object().setActive(false);
    tab2->object().setActive(false);
    titleText->setText(T("C7DimensionAltar"));
    btn3->interactable = false;
    tab3->setSprite(sps2[0]);
    btn4->interactable = true;
    tab4->setSprite(sps2[1]);
    tab1Panel->setActive(false);
    tab2Panel->setActive(false);
    tab3Panel->setActive(true);
    for (std::size_t i = 0; i < statueItems.size(); ++i) {
        if (!statueItems[i]) continue;
        // The statue's index is its place in the list, counting empty slots, and has to be set
        // before initStatue draws it.
        statueItems[i]->index = static_cast<int>(i);
        statueItems[i]->initStatue();
    }
}

// Mirrors openTab3: the two outer buttons swap pictures and usability, and the inner tab buttons
// come back.
void EHElfStorePanel::tab4BtnTapped() {
    RightText->color = HideColor;
    LeftText->color = Color{1, 1, 1, 1};
    tab1->object().setActive(true);
    tab2->object().setActive(true);
    titleText->setText(T("RebornStore"));
    btn4->interactable = false;
    tab4->setSprite(sps2[0]);
    btn3->interactable = true;
    tab3->setSprite(sps2[1]);
    tab3Panel->setActive(false);
    // Back in the store, the tab that was chosen shows again.
    if (btn1->interactable) {
        // btn1 can be tapped again once selectInner has chosen btn2, so the special items tab was
        // the last one open.
        tab2Panel->setActive(true);
    } else {
        tab1Panel->setActive(true);
    }
}

void EHElfStorePanel::infoBtn1Tapped() {
    std::string text = T("C7ElfStore1");
    // The translated text marks its line breaks with #. Each is swapped for one newline character,
    // so the length stays the same and the search can go on from the next position.
    for (std::size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1)) text[at] = '\n';
    WMPopoutController::CreatePopoutAlert(T("Tip"), text, kToastOrder, true, PopoutWindowAlertType::ConfrimMessage, {},
                                          "Elf");
}

void EHElfStorePanel::infoBtn2Tapped() {
    WMPopoutController::CreatePopoutAlert(T("Tip"), T("C7ElfStore2"), kToastOrder, true,
                                          PopoutWindowAlertType::ConfrimMessage, {}, "Elf");
}

void EHElfStorePanel::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(object());
    // Leaving the store has the home redraw its knight count and the diamond hire panel set its
    // state again. Either may be absent and is then skipped.
    if (const Ref<BXHomeScene> home = BXHomeScene::Instance()) home->refreshKnightsNum();
    if (const Ref<EHHireTenDiaKnights> diamond = scenes().findFirst<EHHireTenDiaKnights>(Search::All))
        diamond->initState();
}

void EHElfStorePanel::resetScollViewPosition() {
    UIEffectManager::Instance().ScrollToTopNoDelay(scrollRect);
}

}  // namespace tw
