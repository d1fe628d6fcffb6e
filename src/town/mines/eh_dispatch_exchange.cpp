/*
 * Trades the player's wood, stone and copper for the materials listed in the "material" table. The
 * panel turns a tab into a material type, gives each matching row to the next free cell and hides
 * the cells left over; a cell takes its price from its row and carries out the trade when tapped.
 * Panel and cells share the panel's ratio, which multiplies price and goods alike, so a change of
 * ratio has to redraw the cells. The stocks themselves live in the data manager, and a timer in
 * the panel brings the shown amounts up to date after a trade.
 */
#include "town/mines/eh_dispatch_exchange.h"

#include "battle/effects/wm_effect_manager.h"
#include "core/number.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "data/table_cells.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "state/records/settings.h"
#include "town/mines/mine_rules.h"
#include "ui/language/language_helpers.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

using Mine = BXConstants::MineType;

constexpr float kStockRedrawSeconds = 1;

int stockOf(int type) {
    switch (static_cast<Mine>(type)) {
        case Mine::WoodMine: return dm().getWoodNum();
        case Mine::StoneMine: return dm().getStoneNum();
        case Mine::CopperMine: return dm().getCopperNum();
    }
    return 0;
}

// A trade passes a negative change. The amount is not compared with the stock here, so the caller
// does that first through stockOf.
void changeStock(int type, int change) {
    switch (static_cast<Mine>(type)) {
        case Mine::WoodMine: dm().changeWoodNum(change); break;
        case Mine::StoneMine: dm().changeStoneNum(change); break;
        case Mine::CopperMine: dm().changeCopperNum(change); break;
    }
}

// Accepts 0 to 2, the same values for which setMaterialImg has a picture and a name.
bool isRawType(int type) {
    return type >= 0 && type < mines::kMineCount;
}

}  // namespace

TW_COMPONENT(EHSingleExchangeItem) {
    TW_OPTIONAL(dispatchExchange);
    TW_FIELD(materialImg);
    TW_FIELD(materialNameText);
    TW_FIELD(materialNumText);
    TW_FIELD(exchangeImg);
    TW_FIELD(echangeNumText);
    TW_FIELD(echangeOwnNumText);
    TW_FIELD(echangeNameText);
    TW_OPERATION(exchangeBtnTapped);
}

void EHSingleExchangeItem::onLoaded() {
    // The texts are translated at the moment they are set, so a new language needs the cell filled
    // again. An id of 0 means the cell has not been filled yet.
    onLanguageChange(*this, [this] {
        if (exchangeId != 0) initExchangeItem(exchangeId);
    });
}

void EHSingleExchangeItem::initExchangeItem(int id) {
    if (!dispatchExchange) dispatchExchange = object().inParents<EHDispatchExchange>();
    const TableList table = dm().ReadFromCSV("material");
    const TableRow* row = table->findById(id);
    if (!row) return;
    // Stored only once the row is found, so an unknown id leaves the former offer in place, and
    // before refreshNumOwned, which looks up the owned count by it.
    exchangeId = id;
    refreshNumOwned();
    type = cellInt(*row, "exchangeType");
    // The column exchangeNum is the price in raw material, while the member of that name counts
    // the goods received and is not read from the table. With a price of 100, a ratio of 10 and
    // the default of 1 good, the cell shows ×1000 and ×10.
    materialNum = cellInt(*row, "exchangeNum");
    setMaterialImg();
    const int ratio = dispatchExchange ? dispatchExchange->ratio : 1;
    materialNumText->setText("×" + std::to_string(materialNum * ratio));
    setExchangeImg();
    echangeNameText->setText(T(cellText(*row, "name")));
    echangeNumText->setText("×" + std::to_string(exchangeNum * ratio));
}

void EHSingleExchangeItem::refreshNumOwned() {
    echangeOwnNumText->setText(T("MaterialNumOwned", dm().getMaterialNum(exchangeId)));
}

void EHSingleExchangeItem::setMaterialImg() {
    switch (type) {
        case 0:
            materialImg->setSprite("Sprites/MaterialImage/wood");
            materialNameText->setText(T("Wood"));
            break;
        case 1:
            materialImg->setSprite("Sprites/MaterialImage/stone");
            materialNameText->setText(T("Stone"));
            break;
        case 2:
            materialImg->setSprite("Sprites/MaterialImage/copper");
            materialNameText->setText(T("Copper"));
            break;
        default: break;
    }
}

void EHSingleExchangeItem::setExchangeImg() {
    exchangeImg->setSprite("Sprites/Material_assets/material" + std::to_string(exchangeId));
}

void EHSingleExchangeItem::showMaterialNotEnought() {
    toast(T("ResourcesNotEnough"));
}

void EHSingleExchangeItem::exchangeBtnTapped() {
    const int ratio = dispatchExchange ? dispatchExchange->ratio : 1;
    // For any other type stockOf gives 0, which would pass the comparison below if the price were
    // 0 as well, so such an offer ends before it.
    if (!isRawType(type)) {
        refreshNumOwned();
        return;
    }
    const int cost = materialNum * ratio;
    // A stock equal to the cost is enough: 1000 wood pays a cost of 1000 and leaves 0.
    if (stockOf(type) < cost) {
        showMaterialNotEnought();
        refreshNumOwned();
        return;
    }
    changeStock(type, -cost);
    dm().addMaterial(exchangeId, exchangeNum * ratio);
    toast(T("PurchaseSuccess"));
    dm().settingData->ExchangeMaterialState(1);
    refreshNumOwned();
}

TW_COMPONENT(EHDispatchExchange) {
    TW_FIELD(exchangeItems);
    TW_FIELD(ratioText);
    TW_FIELD(woodNumText);
    TW_FIELD(stoneNumText);
    TW_FIELD(copperNumText);
    TW_FIELD(typeBtnImages);
    TW_FIELD(typeBtns);
    TW_OPERATION(initDispatchExchange);
    TW_OPERATION(materialTypeSelectBtnTapped);
    TW_OPERATION(ratioBtnTapped);
    TW_OPERATION(closeBtnTapped);
}

void EHDispatchExchange::initDispatchExchange() {
    ratioText->setText("×" + std::to_string(ratio));
    initMaterialByType(currentTypeIndex);
}

// Also serves as a full redraw of the current tab, which is how initDispatchExchange applies a new
// ratio to the cells.
void EHDispatchExchange::initMaterialByType(int tab) {
    currentTypeIndex = tab;
    setTypeBtnActived(tab);
    refreshMaterialNum();
    const std::string_view kind = mines::materialTypeOfTab(tab);
    std::size_t filled = 0;
    if (!kind.empty()) {
        for (const TableRow& row : dm().ReadFromCSV("material")) {
            // Cells fill in table order; matching rows beyond the last cell are not shown.
            if (filled >= exchangeItems.size()) break;
            if (cellText(row, "materialType") != kind) continue;
            const Ref<EHSingleExchangeItem>& cell = exchangeItems[filled++];
            cell->object().setActive(true);
            cell->initExchangeItem(cellInt(row, "id"));
        }
    }
    // A cell that this tab does not fill would otherwise offer another tab's goods at a stale price.
    for (std::size_t i = filled; i < exchangeItems.size(); ++i) exchangeItems[i]->object().setActive(false);
}

void EHDispatchExchange::materialTypeSelectBtnTapped(int tab) {
    if (tab != currentTypeIndex) initMaterialByType(tab);
}

void EHDispatchExchange::setTypeBtnActived(int tab) {
    const std::vector<Sprite>& backs = WMEffectManager::Instance().forgeTypeBtnBgSps;
    for (std::size_t i = 0; i < typeBtnImages.size(); ++i) {
        const bool chosen = static_cast<int>(i) == tab;
        // Index 1 is the chosen look and index 0 the plain one, so both must be present before
        // either is used; otherwise the kit's own pictures stand in.
        if (backs.size() >= 2)
            typeBtnImages[i]->setSprite(backs[chosen ? 1 : 0]);
        else
            typeBtnImages[i]->setSprite(chosen ? "Sprites/Kit/chip-on" : "Sprites/Kit/chip-off");
        if (i < typeBtns.size()) typeBtns[i]->interactable = !chosen;
    }
}

void EHDispatchExchange::refreshMaterialNum() {
    woodNumText->setText(Number(dm().getWoodNum()).ToString());
    stoneNumText->setText(Number(dm().getStoneNum()).ToString());
    copperNumText->setText(Number(dm().getCopperNum()).ToString());
}

void EHDispatchExchange::ratioBtnTapped() {
    if (ratio == 1)
        ratio = 10;
    else if (ratio == 10)
        ratio = 1;
    // The cells multiply by the ratio when filled and again when tapped, so redrawing at once
    // keeps the shown price equal to the one charged.
    initDispatchExchange();
}

// With t starting at 0 the first frame redraws at once, then about once a second. A trade in a
// cell does not touch these texts, so its cost appears here at the next redraw.
void EHDispatchExchange::update() {
    t -= frameTime().delta;
    if (t > 0) return;
    t = kStockRedrawSeconds;
    refreshMaterialNum();
}

void EHDispatchExchange::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

}  // namespace tw
