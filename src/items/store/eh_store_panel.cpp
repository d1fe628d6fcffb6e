/*
 * Runs the goods store: draws the goods of the day, shows them on cards and exchanges gems for
 * coins or medals. Opening the panel compares the saved day with today and may raise refreshFlag;
 * update then saves the new day and calls refreshGoods, which draws a kind and an id for each
 * slot, stores them through setGood and has updateGoods fill the cards from those records. A gem
 * refresh and refreshGoodsSuccess do the same without the flag. Coin exchanges pay the amounts
 * that initStorePanel computes, so it must run before CoinItemBtnTapped.
 */
#include "items/store/eh_store_panel.h"

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/time/time_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "data/item_stacks.h"
#include "data/table_cells.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "items/store/bx_single_equip_item.h"
#include "items/store/eh_store_item_detail.h"
#include "items/store/store_rules.h"
#include "platform/log.h"
#include "platform/random.h"
#include "services/ads/eh_ads_init.h"
#include "state/records/items.h"
#include "state/records/settings.h"
#include "ui/language/language_helpers.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/topbar/wm_player_info_controller.h"

namespace tw {

TW_COMPONENT(EHStorePanel) {
    TW_FIELD(storeItems);
    TW_FIELD(cdTimeText);
    TW_FIELD(storeItemDetail);
    TW_OPTIONAL(getRandomEquipBtn);
    TW_OPTIONAL(randomEquipTaken);
    TW_OPTIONAL(randomEquipCard);
    TW_FIELD(CoinStorePanel);
    TW_FIELD(ItemStorePanel);
    TW_FIELD(itemStoreTab);
    TW_FIELD(coinStoreTab);
    TW_FIELD(gem10coinNumText);
    TW_FIELD(gem100coinNumText);
    TW_FIELD(gem1000coinNumText);
    TW_OPERATION(open);
    TW_OPERATION(initStorePanel);
    TW_OPERATION(updateGoods);
    TW_OPERATION(refreshGoods);
    TW_OPERATION(refreshGoodsSuccess);
    TW_OPERATION(refreshByGemBtnTapped);
    TW_OPERATION(refreshByAdsBtnTapped);
    TW_OPERATION(getRandomEquipBtnTapped);
    TW_OPERATION(ToItemStorePanel);
    TW_OPERATION(ToCoinStorePanel);
    TW_OPERATION(CoinItemBtnTapped);
    TW_OPERATION(closeBtnTapped);
}

namespace {

using Kind = BXConstants::ForgeType;
constexpr int kMedalStar = 6;
// Long enough for the toast to show and the card to turn sold, so a quick second tap meets a held panel.
constexpr float kPurchaseHoldSeconds = 0.35f;
constexpr char kTabOn[] = "Sprites/Kit/tab-on";
constexpr char kTabOff[] = "Sprites/Kit/tab-off";

// The goods and the random equipment each save this stamp and compare it for equality, so a stamp
// that differs in either direction counts as another day.
std::string today() {
    return BXDataManager::getMyCurrTime().dayStamp();
}

/// One uniform pick among the rows; the rarity's list, or the slot's whole list should the rarity have none.
int pickId(const Table& rows, const std::vector<int>& candidates, const std::vector<int>& fallback) {
    // Both lists hold row positions, not ids: position 4 means the fifth row, whose id cell is the
    // result.
    const std::vector<int>& from = candidates.empty() ? fallback : candidates;
    // 0 stands for no pick; giveRandomEquip tests for it, and a card with itemId 0 cannot be
    // bought.
    if (from.empty()) return 0;
    return cellInt(rows[static_cast<std::size_t>(from[static_cast<std::size_t>(randomIndex(from.size()))])], "id");
}

bool passesPermanentDraw(std::string_view id) {
    return BXDataManager::showPermanetPotion(id);
}

}  // namespace

void EHStorePanel::open() {
    object().scale = {1, 1};
    UIEffectManager::Instance().showAnimFadeIn(Ref<Object>(object()));
    initStorePanel();
}

void EHStorePanel::initStorePanel() {
    // update waits for this flag, so a refresh asked for below would stay pending while it is
    // false.
    EHTimeManager::Instance().flag = true;
    const int goldPerc = dm().getGoldPerc();
    const int ratio = dm().getDoubleCoinRatio();
    gem10coinNum = store::gem10Coins(goldPerc);
    gem100coinNum = store::gem100Coins(dm().DynamicCoin(), ratio);
    gem1000coinNum = store::gem1000Coins(goldPerc, ratio);
    gem10coinNumText->setText("×" + gem10coinNum.ToString());
    gem100coinNumText->setText("×" + gem100coinNum.ToString());
    gem1000coinNumText->setText("×" + gem1000coinNum.ToString());
    // This may raise the flag but draws nothing. The cards filled next still show the stored
    // goods, and a new day's goods replace them when update runs.
    showGoods();
    updateGoods();
    refeshRandomEquipBtnState();
    const DateTime tomorrow = BXDataManager::getMyCurrTime() + TimeSpan::fromDays(1);
    cdTimeText->setText(tomorrow.format("yyyy-MM-dd") + " 00:00");
    ToItemStorePanel();
}

void EHStorePanel::showGoods() {
    if (dm().settingData->goodsRefreshTime() != today()) refreshFlag = true;
}

void EHStorePanel::update() {
    if (!refreshFlag || !EHTimeManager::Instance().flag) return;
    // Lowered before the work, so one request gives one refresh and not one per update.
    refreshFlag = false;
    saveCurrentRefreshTime();
    refreshGoods();
}

void EHStorePanel::onLoaded() {
    // The goods' names and kinds are written by code.
    onLanguageChange(*this, [this] { updateGoods(); });
}

void EHStorePanel::updateGoods() {
    for (int i = 0; i < static_cast<int>(storeItems.size()) && i < store::kGoodsCount; ++i) {
        const RecordRef<GDEGoodData> good = dm().getGood(i);
        BXSingleEquipItem& card = *storeItems[static_cast<std::size_t>(i)];
        card.itemIndex = i;
        if (!good) continue;
        card.isSold = good->isSold();
        const int id = good->id();
        bool single = true;
        switch (static_cast<Kind>(good->goodType())) {
            case Kind::Armor: card.InitArmor(id, false); break;
            case Kind::Handheld: card.InitHandheld(id, false); break;
            case Kind::Stone: card.InitStone(id, false); break;
            case Kind::Potion: card.InitPotion(id, false); break;
            case Kind::Material:
                card.InitMaterial(id, false);
                single = false;
                break;
            default: continue;
        }
        card.ItemNumText->setText(single ? "×1" : "×" + std::to_string(store::kMaterialPack));
    }
}

void EHStorePanel::refreshGoods() {
    for (int i = 0; i < store::kGoodsCount; ++i) {
        // Seeded from the clock to the second, and left seeded: the goods of a second are always the same.
        service<Random>().seed(store::goodsSeed(i, BXDataManager::getMyCurrTime()));
        // An equipment slot draws the number that settles its kind right after seeding; other
        // slots pass 0 and draw nothing here. The order of draws is part of the result: moving one
        // changes the goods a given second yields.
        const int equipDraw = store::isEquipSlot(i) ? randomRange(0, 3) : 0;
        // goodsType hands the kind to chooseAGoodToSell, which takes just the slot, so it has to
        // be set right before the call.
        goodsType = store::slotKind(i, equipDraw);
        chooseAGoodToSell(i);
    }
    updateGoods();
}

void EHStorePanel::chooseAGoodToSell(int goodIndex) {
    int id = 0;
    switch (goodsType) {
        case Kind::Armor: id = getEquipGoodId("armor"); break;
        case Kind::Handheld: id = getEquipGoodId("handheld"); break;
        case Kind::Stone: id = getEquipGoodId("stone"); break;
        case Kind::Potion: id = getPotionGoodId(); break;
        default: id = getMaterialId(); break;
    }
    // Overwrites the slot with an unsold good, so a refresh also puts slots bought earlier back on
    // sale.
    dm().setGood(goodIndex, id, static_cast<int>(goodsType), false);
}

// Draws a rarity first, then a row within it that the forge level admits. If the drawn rarity has
// no such row, the second lookup passes 0 as the rarity to widen the list, still under the forge
// level; if that is empty too, the id is 0.
int EHStorePanel::getEquipGoodId(const std::string& fileName) {
    const int rarity = store::drawEquipRarity();
    const int forgeLevel = dm().getForgeLevel();
    const TableList table = dm().ReadFromCSV(fileName);
    const std::vector<int> candidates = store::equipCandidates(table->rows(), rarity, forgeLevel);
    if (!candidates.empty()) return pickId(table->rows(), candidates, {});
    return pickId(table->rows(), {}, store::equipCandidates(table->rows(), 0, forgeLevel));
}

int EHStorePanel::getPotionGoodId() {
    const int rarity = store::drawPotionRarity();
    const TableList table = dm().ReadFromCSV("potion");
    // The permanent-potion test goes into both lookups, so widening the rarity does not let in
    // potions it rejects.
    const std::vector<int> candidates = store::potionCandidates(table->rows(), rarity, passesPermanentDraw);
    if (!candidates.empty()) return pickId(table->rows(), candidates, {});
    return pickId(table->rows(), {}, store::potionCandidates(table->rows(), 0, passesPermanentDraw));
}

int EHStorePanel::getMaterialId() {
    const int rarity = store::drawMaterialRarity();
    const TableList table = dm().ReadFromCSV("material");
    const std::vector<int> candidates = store::materialCandidates(table->rows(), rarity);
    if (!candidates.empty()) return pickId(table->rows(), candidates, {});
    return pickId(table->rows(), {}, store::materialCandidates(table->rows(), 0));
}

bool EHStorePanel::checkMaterialCanSell(const std::string& id) {
    return store::materialCanSell(DataTables::getInteger(id));
}

// The daily, gem and refreshGoodsSuccess routes share this stamp, so a refresh paid with gems also
// counts as the day's own and showGoods asks for no other that day.
void EHStorePanel::saveCurrentRefreshTime() {
    dm().settingData->goodsRefreshTime(today());
}

void EHStorePanel::refreshGoodsSuccess() {
    saveCurrentRefreshTime();
    refreshGoods();
}

void EHStorePanel::refreshByGemBtnTapped() {
    if (dm().GetGem() < store::kRefreshGems) {
        goToStore();
        toast(T("DiamondNotEnough"));
        return;
    }
    dm().ChangeGem(-store::kRefreshGems);
    saveCurrentRefreshTime();
    refreshGoods();
}

void EHStorePanel::refreshByAdsBtnTapped() {
    // Requests the ad and names its reward; no goods change and no gems are spent at this point.
    EHAdsInit::Instance().request(AdsRewardType::GoodsRefresh);
}

void EHStorePanel::getRandomEquipBtnTapped() {
    EHAdsInit::Instance().request(AdsRewardType::RandomEquip);
}

void EHStorePanel::giveRandomEquip() {
    std::vector<Kind> open;
    // Collects the kinds whose bag has room. With the armor bag full, the draw is between handheld
    // and stone.
    if (!dm().checkArmorUnequipedUpToMaxNum(false)) open.push_back(Kind::Armor);
    if (!dm().checkHandheldUnequipedUpToMaxNum(false)) open.push_back(Kind::Handheld);
    if (!dm().checkStoneUnequipedUpToMaxNum(false)) open.push_back(Kind::Stone);
    if (open.empty() || !randomEquipCard) {
        toast(T("Inventory_Full_Buy"));
        return;
    }
    const Kind kind = open[randomIndex(open.size())];
    BXSingleEquipItem& card = *randomEquipCard;
    // Shown as sold: the piece is the player's already, and the detail offers no purchase.
    card.isSold = true;
    int id = 0;
    // Filling the card comes before the grant, because it loads itemLevel and itemType for the
    // drawn id.
    switch (kind) {
        case Kind::Armor: card.InitArmor(id = getEquipGoodId("armor"), false); break;
        case Kind::Handheld: card.InitHandheld(id = getEquipGoodId("handheld"), false); break;
        default: card.InitStone(id = getEquipGoodId("stone"), false); break;
    }
    // A fill that found no row does not put the new id on the card; on a mismatch nothing is
    // granted and the day's chance is not used up.
    if (id == 0 || card.itemId != id) return;
    switch (kind) {
        case Kind::Armor: dm().addArmor(id, card.itemLevel, 0, card.itemType, 1); break;
        case Kind::Handheld: dm().addHandheld(id, card.itemLevel, 0, card.itemType, 1); break;
        default: dm().addStone(id, card.itemLevel, 0, card.itemType, 1); break;
    }
    // Written after the grant and before the button state, which reads it to switch the offer to
    // taken.
    dm().settingData->randomGoodsRefreshTime(today());
    refeshRandomEquipBtnState();
    if (!storeItemDetail) return;
    const Ref<Object> popup(storeItemDetail->object());
    popup->scale = {1, 1};
    UIEffectManager::Instance().showAnimFadeIn(popup);
    storeItemDetail->equipItem = randomEquipCard;
    storeItemDetail->initStoreItemDetail();
}

bool EHStorePanel::checkLastGetEquipTime() {
    return dm().settingData->randomGoodsRefreshTime() != today();
}

void EHStorePanel::refeshRandomEquipBtnState() {
    // One bag with room is enough: with armor and handheld full but stone open, the offer stands
    // if today's piece was not taken. The taken mark shows both for full bags and for a used day.
    const bool bagsFull = dm().checkArmorUnequipedUpToMaxNum(false) && dm().checkHandheldUnequipedUpToMaxNum(false) &&
                          dm().checkStoneUnequipedUpToMaxNum(false);
    const bool offered = !bagsFull && checkLastGetEquipTime();
    if (getRandomEquipBtn) getRandomEquipBtn->setActive(offered);
    if (randomEquipTaken) randomEquipTaken->setActive(!offered);
}

void EHStorePanel::selectPage(bool goods) {
    ItemStorePanel->setActive(goods);
    CoinStorePanel->setActive(!goods);
    itemStoreTab->setSprite(goods ? kTabOn : kTabOff);
    coinStoreTab->setSprite(goods ? kTabOff : kTabOn);
}

void EHStorePanel::ToItemStorePanel() {
    selectPage(true);
}

void EHStorePanel::ToCoinStorePanel() {
    selectPage(false);
}

// The tap carries three numbers split by '%': what is spent, what is received and the kind, 1 for
// coins or 2 for medals. '100%0%1' becomes 100, 0 and 1, so it offers gem100coinNum for 100 gems;
// for coins the middle number does not set the amount.
void EHStorePanel::CoinItemBtnTapped(const std::string& info) {
    std::vector<int> parts;
    std::size_t from = 0;
    while (parts.size() < 3) {
        const std::size_t at = info.find('%', from);
        // For a last part without a separator, find returns npos, and the huge count makes substr
        // stop at the end of the text.
        parts.push_back(DataTables::getInteger(std::string_view(info).substr(from, at - from)));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    if (parts.size() < 3) return;
    const int spend = parts[0];
    const int get = parts[1];
    const int kind = parts[2];
    if (spend == 0 && get == 0) return;
    // The answer comes later, so the callbacks test self before using the panel.
    const Ref<EHStorePanel> self(*this);
    std::string message;
    std::function<void()> confirm;
    if (kind == 2) {
        message = T("CoinStoreExchageMedal", spend, get);
        confirm = [self, spend, get] {
            if (self) self->exchangeForMedal(spend, get);
        };
    } else if (kind == 1) {
        const Number* amount = spend == 10     ? &gem10coinNum
                               : spend == 100  ? &gem100coinNum
                               : spend == 1000 ? &gem1000coinNum
                                               : nullptr;
        if (amount) {
            // A copy, so the player gets the amount named in the message even if initStorePanel
            // recomputes the fields while the alert is open.
            const Number coins = *amount;
            message = T("CoinStoreExchageCoinText", spend, coins.ToString());
            confirm = [self, spend, coins] {
                if (self) self->exchangeForCoin(spend, coins);
            };
        } else {
            confirm = [] { logWarning("错误的金币兑换数额"); };
        }
    } else {
        logWarning("兑换类型错误");
        return;
    }
    WMPopoutController::CreatePopoutAlert(
        T("Tip"), message, WMPopoutController::kDefaultOrder, true, PopoutWindowAlertType::ConfrimOrCancel,
        [confirm](WMPopoutController&, PopoutWindowAlertActionType answer) {
            if (answer == PopoutWindowAlertActionType::OnConfirm) confirm();
        },
        "con");
}

void EHStorePanel::exchangeForCoin(int gem, const Number& coin) {
    // Tested on confirmation rather than on the tap, so gems spent while the alert is open are
    // counted.
    if (dm().GetGem() < gem) {
        toast(T("DiamondNotEnough"));
        return;
    }
    dm().ChangeGem(-gem);
    getCoin(coin);
}

// Charges nothing; the caller must have taken the gems before.
void EHStorePanel::getCoin(const Number& num) {
    WMPopoutController::CreateCoinRewardsPopoutAlert(
        T("PurchaseSuccess"), num.ToString(), WMPopoutController::kDefaultOrder, true,
        PopoutWindowAlertType::ConfrimMessage, {}, "Windows/PopoutCoinRewardConfirmCon");
    dm().AddCoin(num);
}

void EHStorePanel::exchangeForMedal(int gem, int medal) {
    // The star rule comes before the gem check: a best hero of 5 stars is refused whatever the
    // balance, and one of 6 passes.
    if (dm().getCurrOwnHeroMaxStarNum() < kMedalStar) {
        toast(T("C7DiaHero1"));
        return;
    }
    if (dm().GetGem() < gem) {
        toast(T("DiamondNotEnough"));
        return;
    }
    dm().ChangeGem(-gem);
    dm().addMedalNum(Number(medal));
    toast(T("C7DiaHero2") + " +" + std::to_string(medal));
}

void EHStorePanel::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOutByScale(Ref<Object>(object()));
}

void EHStorePanel::goToStore() {
    BXGameManager::Instance().goToStore(scenes().findFirst<WMPlayerInfoController>(), true, false);
}

// Just waits 0.35 seconds. The card hands this sequence to the commit guard beside the payment,
// which lives in payAndGrant, so changing the wait does not change what is bought.
Sequence EHStorePanel::IEPurchaseShown() {
    co_await waitSeconds(kPurchaseHoldSeconds);
}

}  // namespace tw
