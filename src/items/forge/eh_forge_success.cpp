/*
 * Draws forged pieces, puts them in the player's data, and runs the single-piece detail panel and
 * the ten-card grid. The forge type and level must be set on a panel before it draws, because they
 * choose the table and the candidate rows. A piece is stored during the draw itself, so the panels
 * afterwards only show, upgrade or sell what the player already owns. The grid opens its cards in
 * the same detail panel and leaves a link back to itself there; a successful upgrade follows that
 * link to update the card and the quick sale total.
 */
#include <algorithm>

#include "core/number.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "items/forge/eh_forge_panel.h"
#include "knights/hire/eh_knight_star.h"
#include "platform/random.h"
#include "services/ads/eh_common_ads_btn.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

using Kind = BXConstants::ForgeType;

// The result is both the table to read and, through the default, a fallback to handhelds for a
// kind outside the three listed cases.
const char* tableOf(Kind kind) {
    switch (kind) {
        case Kind::Armor: return "armor";
        case Kind::Stone: return "stone";
        case Kind::Potion: return "potion";
        default: return "handheld";
    }
}

// Turns the text of a row's "type" column into the number of the matching enum. Potions have no
// case and would be read as handhelds, so callers use this for equipment only.
int subType(Kind kind, const std::string& text) {
    switch (kind) {
        case Kind::Armor: return static_cast<int>(DataTables::getArmorTypeByString(text));
        case Kind::Stone: return static_cast<int>(DataTables::getStoneTypeByString(text));
        default: return static_cast<int>(DataTables::getHandheldTypeByString(text));
    }
}

// A column that the row lacks reads as empty text, so callers can join the result into a sprite
// path or label without checking for it first.
std::string cell(const TableRow& row, std::string_view column) {
    const auto found = row.find(column);
    return found == row.end() ? std::string() : found->second;
}

// Adds one drawn equipment piece. Handhelds also move a counter kept by weapon type and level, so
// this belongs to forging; upgrade() adds its result with its own calls and leaves that counter
// alone. Potions go through addPotion instead and must not reach the default case.
void storePiece(Kind kind, int id, int level, int type) {
    switch (kind) {
        case Kind::Armor: dm().addArmor(id, level, 0, type, 1); break;
        case Kind::Stone: dm().addStone(id, level, 0, type, 1); break;
        default:
            dm().addHandheld(id, level, 0, type, 1);
            dm().addTargetForgeWeaponNum(static_cast<BXConstants::HandheldType>(type), level, 1);
            break;
    }
}

// Removes one equipment piece, for an upgrade as well as for the quick sale. The quick sale adds
// its coins separately in one sum. There is no potion case, so the caller has to branch first.
void takePiece(Kind kind, int id) {
    switch (kind) {
        case Kind::Armor: dm().sellArmor(id, 0, 1); break;
        case Kind::Stone: dm().sellStone(id, 0, 1); break;
        default: dm().sellHandheld(id, 0, 1); break;
    }
}

// The type must be the number that subType gave for the same kind, since each kind numbers its
// types by its own enum.
std::string careerText(Kind kind, int type) {
    switch (kind) {
        case Kind::Armor: return dm().getArmorSuitCareerText(type);
        case Kind::Stone: return dm().getStoneSuitCareerText(type);
        default: return dm().getHandheldSuitCareerText(type);
    }
}

// The clamp keeps the path within item1 to item6: a rarity of 0 gives item1 and a rarity of 9
// gives item6.
std::string frame(int rarity) {
    return "Sprites/Frame/item" + std::to_string(std::clamp(rarity, 1, 6));
}

}  // namespace

// tenResult and tenCell are not listed here because itemTapped sets them when it opens a card.
TW_COMPONENT(EHForgeSuccess) {
    TW_FIELD(forgeNameText);
    TW_FIELD(forgeImg);
    TW_FIELD(frameImg);
    TW_FIELD(forgeHp);
    TW_FIELD(forgeAtk);
    TW_FIELD(forgeMp);
    TW_FIELD(forgeMgDamage);
    TW_FIELD(levelText);
    TW_FIELD(forgeDesText);
    TW_FIELD(suitCareerText);
    TW_FIELD(statusPanel);
    TW_FIELD(repeatForgeBtn);
    TW_FIELD(repeatForgeText);
    TW_FIELD(upgradeBtn);
    TW_FIELD(upgradePriceText);
    TW_FIELD(star);
    TW_FIELD(forgeMaterial);
    TW_OPERATION(repeatForgeBtnTapped);
    TW_OPERATION(upgradeBtnTapped);
    TW_OPERATION(closeBtnTapped);
}

// Both branches return false before anything is stored or counted, so a false result leaves only
// forgeItemId reset to 0. The candidate lists hold row indexes, so the random pick chooses a place
// in the list and that entry then chooses the table row.
bool EHForgeSuccess::forgeAPiece() {
    forgeItemId = 0;
    const TableList table = dm().ReadFromCSV(tableOf(forgeType));
    if (forgeType == Kind::Potion) {
        const std::vector<int> rows = forge::potionCandidates(
            table->rows(), forgeLevel, [](std::string_view id) { return BXDataManager::showPermanetPotion(id); });
        if (rows.empty()) return false;
        const TableRow& row = table[static_cast<std::size_t>(rows[randomIndex(rows.size())])];
        const int id = DataTables::getInteger(row, "id");
        initPotionPanel(id);
        dm().addPotion(id, DataTables::getInteger(row, "canUseInGame") == 1, 1);
        dm().addAchievementDataByType("forgePotion", 1);
        dm().addTargetForgeNum("potionAll", 1);
        return true;
    }
    // The rarity is rolled once and the candidates must match it exactly. If the level has no
    // piece of that rarity, the draw fails; there is no second roll and no move to a neighbouring
    // rarity.
    const int rarity = dm().getForgeEquipRarityByProb();
    const std::vector<int> rows = forge::equipCandidates(table->rows(), forgeLevel, rarity, forgeType);
    if (rows.empty()) return false;
    const TableRow& row = table[static_cast<std::size_t>(rows[randomIndex(rows.size())])];
    // This has to come before storePiece, which reads the forgeItemId and forgeItemType that are
    // set here.
    initEquipPanel(forgeType, DataTables::getInteger(row, "id"));
    storePiece(forgeType, forgeItemId, forgeLevel, forgeItemType);
    dm().addAchievementDataByType("forgeEquip", 1);
    dm().addTargetForgeNum(forgeType == Kind::Armor   ? "armorAll"
                           : forgeType == Kind::Stone ? "stoneAll"
                                                      : "handheldAll",
                           1);
    return true;
}

// Fills the panel from the table row and remembers the piece for a later upgrade. An unknown id
// returns before the first write, so the previous piece stays on show. forgeLevel is not touched:
// the caller must have set it, because upgrade() stores the new piece with it.
void EHForgeSuccess::initEquipPanel(Kind kind, int equipId) {
    const TableRow* row = dm().ReadFromCSV(tableOf(kind))->findById(equipId);
    if (!row) return;
    forgeType = kind;
    statusPanel->setActive(true);
    forgeItemId = equipId;
    forgeItemType = subType(kind, cell(*row, "type"));
    itemRarity = DataTables::getInteger(*row, "rarity");
    forgeImg->setSprite("Sprites/EquipImage/" + cell(*row, "image"));
    forgeNameText->setText(dm().ClearEquipName(dm().getEquipNameTranslation(cell(*row, "name"))));
    frameImg->setSprite(frame(itemRarity));
    levelText->setText(T("LV.") + cell(*row, "level"));
    forgeHp->setText(std::to_string(DataTables::getInteger(*row, "hp")));
    forgeAtk->setText(std::to_string(DataTables::getInteger(*row, "str")));
    forgeMp->setText(std::to_string(DataTables::getInteger(*row, "mp")));
    forgeMgDamage->setText(std::to_string(DataTables::getInteger(*row, "mgDamage")));
    // An empty hpRegenPerTurn cell is replaced by "0" before it is made into a Number, and a piece
    // with no description gets the general text below.
    const std::string des = dm().GetEquipDes(
        DataTables::getInteger(*row, "cri"), DataTables::getInteger(*row, "criDamage"),
        DataTables::getInteger(*row, "dodge"), DataTables::getInteger(*row, "dmgReduction"),
        DataTables::getInteger(*row, "dmgReflection"), DataTables::getInteger(*row, "mgRate"),
        Number(cell(*row, "hpRegenPerTurn").empty() ? std::string("0") : cell(*row, "hpRegenPerTurn")));
    forgeDesText->setText(des.empty() ? T("EquipDesText") : des);
    nextUpgradeId = DataTables::getInteger(*row, "nextUpgradeId");
    star->initStarByStarNum(itemRarity);
    // A nextUpgradeId of 0 marks the end of the upgrade chain and hides the button; upgrade()
    // tests the same value again.
    refreshUpgradeBtnState(nextUpgradeId != 0, itemRarity);
    suitCareerText->setText(careerText(kind, forgeItemType));
}

// Hides the stats and the upgrade button, which potions do not use. nextUpgradeId and
// forgeItemType keep the values of the equipment shown before, so upgrade() has to check the kind
// and cannot rely on nextUpgradeId alone.
void EHForgeSuccess::initPotionPanel(int id) {
    const TableRow* row = dm().ReadFromCSV("potion")->findById(id);
    if (!row) return;
    forgeType = Kind::Potion;
    forgeItemId = id;
    suitCareerText->setText("");
    statusPanel->setActive(false);
    itemRarity = DataTables::getInteger(*row, "rarity");
    forgeImg->setSprite("Sprites/PotionImage/" + cell(*row, "image"));
    forgeNameText->setText(dm().ClearEquipName(T("POTION_NAME_" + std::to_string(id))));
    frameImg->setSprite(frame(itemRarity));
    levelText->setText(T("LV.") + cell(*row, "level"));
    forgeDesText->setText(dm().GetPotionDes(T(cell(*row, "des")), cell(*row, "special"), false));
    star->initStarByStarNum(itemRarity);
    refreshUpgradeBtnState(false, 1);
}

// The rarity matters only when the button is shown, since it is passed on for the gold price. A
// hidden button returns early, which is why the potion panel can pass any rarity.
void EHForgeSuccess::refreshUpgradeBtnState(bool state, int rarity) {
    upgradeBtn->setActive(state);
    if (!state) return;
    if (const Ref<EHCommonAdsBtn> payment = upgradeBtn->get<EHCommonAdsBtn>()) {
        payment->initAdsBtn();
        payment->refreshGoldUpgradePrice(rarity);
    }
}

void EHForgeSuccess::showRepeatForgeBtn(bool state, int num) {
    repeatForgeText->setText(T("YouCanForge") + std::to_string(num));
    repeatForgeBtn->setActive(state);
}

// The repeat goes back through the material panel and not straight to forgeAPiece, which draws and
// stores without taking any materials.
void EHForgeSuccess::repeatForgeBtnTapped() {
    object().setActive(false);
    forgeMaterial->produceBtnTapped();
}

void EHForgeSuccess::upgradeBtnTapped() {
    // Paid already: by the reward button in the same step as this call, or by an advert watched to the end.
    upgrade();
}

// A roll below 70 succeeds, so 69 upgrades and 70 does not. The message appears either way, and
// after a failure the old piece stays as it was.
void EHForgeSuccess::upgrade() {
    const bool success = randomRange(0, 100) < forge::kUpgradeSuccessBelow;
    WMPopoutController::CreatePopoutAlert(T("Tip"), T(success ? "C7Knight1" : "Upgrade_Equip_Fail_Retry"),
                                          WMPopoutController::kDefaultOrder, true,
                                          PopoutWindowAlertType::ConfrimMessage, {}, "con");
    if (!success || forgeType == Kind::Potion || nextUpgradeId == 0) return;
    takePiece(forgeType, forgeItemId);
    // Kept aside because initEquipPanel overwrites nextUpgradeId with the new piece's own next
    // step, while replaceCard still needs this id afterwards.
    const int next = nextUpgradeId;
    const int type = forgeItemType;
    switch (forgeType) {
        case Kind::Armor: dm().addArmor(next, forgeLevel, 0, type, 1); break;
        case Kind::Stone: dm().addStone(next, forgeLevel, 0, type, 1); break;
        default: dm().addHandheld(next, forgeLevel, 0, type, 1); break;
    }
    initEquipPanel(forgeType, next);
    // Passes the new piece to the grid, so that the card shows it and the quick sale no longer
    // counts the old one.
    if (tenResult && tenCell >= 0) tenResult->replaceCard(tenCell, next);
}

void EHForgeSuccess::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

TW_COMPONENT(EHForgeTenSuccess) {
    TW_FIELD(items);
    TW_FIELD(forgeSuccess);
    TW_FIELD(quickSellBtn);
    TW_FIELD(quickSellPrice);
    TW_OPERATION(itemTapped);
    TW_OPERATION(quickSellRarity1Items);
    TW_OPERATION(closeBtnTapped);
}

// Builds the list once and draws from it ten times without removing anything, so the same piece
// can come up repeatedly. Equipment rarity is not rolled here: it follows from how often each row
// is entered in the list. For potions the filter runs once for the whole batch, so all ten draws
// share its outcome. An empty list returns false with the old cards already cleared.
bool EHForgeTenSuccess::forgeTenPieces() {
    _cards.clear();
    const TableList table = dm().ReadFromCSV(tableOf(forgeType));
    const bool potions = forgeType == Kind::Potion;
    const std::vector<int> entries =
        potions ? forge::potionCandidates(table->rows(), forgeLevel,
                                          [](std::string_view id) { return BXDataManager::showPermanetPotion(id); })
                : forge::tenForgeEntries(table->rows(), forgeLevel, forgeType);
    if (entries.empty()) return false;
    for (int i = 0; i < forge::kTenForges; ++i) {
        const TableRow& row = table[static_cast<std::size_t>(entries[randomIndex(entries.size())])];
        Card card;
        card.kind = forgeType;
        card.itemId = DataTables::getInteger(row, "id");
        card.itemRarity = DataTables::getInteger(row, "rarity");
        card.sellPrice = forge::sellPrice(row);
        if (potions) {
            dm().addPotion(card.itemId, DataTables::getInteger(row, "canUseInGame") == 1, 1);
        } else {
            storePiece(forgeType, card.itemId, forgeLevel, subType(forgeType, cell(row, "type")));
        }
        _cards.push_back(card);
    }
    // Achievements and targets are raised once by ten, whereas the weapon counter in storePiece
    // has already moved by one for each handheld.
    dm().addAchievementDataByType(potions ? "forgePotion" : "forgeEquip", forge::kTenForges);
    dm().addTargetForgeNum(potions                    ? "potionAll"
                           : forgeType == Kind::Armor ? "armorAll"
                           : forgeType == Kind::Stone ? "stoneAll"
                                                      : "handheldAll",
                           forge::kTenForges);
    return true;
}

// Turns on every cell that has a card without looking at its sold flag, so it suits a fresh draw,
// where no card is sold yet. Cells beyond the cards are hidden.
void EHForgeTenSuccess::showCards() {
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]->setActive(i < _cards.size());
        if (i < _cards.size()) fillCard(static_cast<int>(i));
    }
    // A quick sale hides this button, so it must be shown again for the next batch.
    quickSellBtn->setActive(true);
    quickSellPrice->setText(Number(quickSellTotal()).ToString());
}

// The index must be valid in both _cards and items. Each cell needs children named "Frame",
// "Frame/Icon" and "Stars", as they are looked up by these names.
void EHForgeTenSuccess::fillCard(int index) {
    const Card& card = _cards[static_cast<std::size_t>(index)];
    const Ref<Object>& item = items[static_cast<std::size_t>(index)];
    const TableRow* row = dm().ReadFromCSV(tableOf(card.kind))->findById(card.itemId);
    if (!row) return;
    item->find("Frame")->get<Image>()->setSprite(frame(card.itemRarity));
    item->find("Frame/Icon")
        ->get<Image>()
        ->setSprite((card.kind == Kind::Potion ? "Sprites/PotionImage/" : "Sprites/EquipImage/") + cell(*row, "image"));
    item->find("Stars")->get<EHKnightStar>()->initStarByStarNum(card.itemRarity);
}

// Splits the cards into parallel lists, because the rule of the same name in tw::forge knows
// nothing of Card.
int EHForgeTenSuccess::quickSellTotal() const {
    std::vector<int> rarities;
    std::vector<int> prices;
    std::vector<bool> sold;
    for (const Card& card : _cards) {
        rarities.push_back(card.itemRarity);
        prices.push_back(card.sellPrice);
        sold.push_back(card.sold);
    }
    return forge::quickSellTotal(rarities, prices, sold);
}

// Rarity and price change with the id, so the total follows: when a card of rarity 1 priced at 40
// becomes rarity 2, the quick sale offers 40 less. The card is updated before fillCard, which
// draws from it.
void EHForgeTenSuccess::replaceCard(int index, int itemId) {
    if (index < 0 || index >= static_cast<int>(_cards.size())) return;
    Card& card = _cards[static_cast<std::size_t>(index)];
    const TableRow* row = dm().ReadFromCSV(tableOf(card.kind))->findById(itemId);
    if (!row) return;
    card.itemId = itemId;
    card.itemRarity = DataTables::getInteger(*row, "rarity");
    card.sellPrice = forge::sellPrice(*row);
    fillCard(index);
    quickSellPrice->setText(Number(quickSellTotal()).ToString());
}

// A sold card no longer has a piece behind it, so a tap on it does nothing.
void EHForgeTenSuccess::itemTapped(int index) {
    if (index < 0 || index >= static_cast<int>(_cards.size()) || _cards[static_cast<std::size_t>(index)].sold) return;
    const Card& card = _cards[static_cast<std::size_t>(index)];
    // The detail panel may still hold another forge's level, and an upgrade made there stores the
    // new piece with this value.
    forgeSuccess->forgeLevel = forgeLevel;
    if (card.kind == Kind::Potion)
        forgeSuccess->initPotionPanel(card.itemId);
    else
        forgeSuccess->initEquipPanel(card.kind, card.itemId);
    forgeSuccess->tenResult = Ref<EHForgeTenSuccess>(*this);
    forgeSuccess->tenCell = index;
    forgeSuccess->showRepeatForgeBtn(false, 0);
    const Ref<Object> detail(forgeSuccess->object());
    detail->scale = {1, 1};
    UIEffectManager::Instance().showAnimFadeInByScale(detail);
}

void EHForgeTenSuccess::quickSellRarity1Items() {
    const Ref<CommitGuard> guard = forgeSuccess->forgeMaterial->forgePanel->object().get<CommitGuard>();
    // The cards of rarity 1 now, not at the draw: a card upgraded in its detail is kept and not paid for.
    guard->commit([this] {
        // Taken before the loop, because the total skips sold cards and would come out as 0 once
        // the loop has marked them. Cards at 12, 12 and 30 pay 54.
        const int total = quickSellTotal();
        for (std::size_t i = 0; i < _cards.size(); ++i) {
            Card& card = _cards[i];
            // This must stay the same test as in forge::quickSellTotal, or the pieces removed
            // would differ from the pieces paid for.
            if (card.itemRarity != 1 || card.sold) continue;
            card.sold = true;
            if (i < items.size()) items[i]->setActive(false);
            if (card.kind == Kind::Potion)
                dm().consumePotion(card.itemId, 1);
            else
                takePiece(card.kind, card.itemId);
        }
        dm().AddCoin(total);
        quickSellBtn->setActive(false);
        WMPopoutController::CreatePopoutMessage(T("GetCoins") + " " + Number(total).ToString());
    });
}

// The cards remain in _cards until the next ten-forge clears them, and the pieces were stored at
// the draw, so closing loses nothing.
void EHForgeTenSuccess::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

}  // namespace tw
