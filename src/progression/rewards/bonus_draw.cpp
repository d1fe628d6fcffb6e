/*
 * Decides what a chest holds and later pays it. createRandomBonus picks a kind, fills the reward
 * from the tables, falls back to gold when no row fits, and may at last put gems in its place;
 * addBonus pays by the kind it finds. The id changes its meaning with the type: a table row for
 * equipment and potions, an amount for gold and gems.
 */
#include "progression/rewards/bonus_draw.h"

#include "battle/flow/game_ui_controller.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "platform/random.h"
#include "state/records/settings.h"

namespace tw::rewards {
namespace {

// Weights out of 102, not percent: 40 gold, 16 armor, 16 handheld and 10 stone leave 20 entries
// for potions.
constexpr int kKindEntries = 102;
constexpr int kGoldEntries = 40, kArmorEntries = 16, kHandheldEntries = 16, kStoneEntries = 10;
constexpr int kGemChancePercent = 40;
constexpr float kGoldLow = 0.8f, kGoldHigh = 1.2f;

std::string cellOf(const TableRow& row, const char* column) {
    const auto found = row.find(column);
    return found == row.end() ? std::string() : found->second;
}

int equipTypeOf(std::string_view table, int id) {
    const TableList rows = dm().ReadFromCSV(table);
    int type = 0;
    // The loop does not stop at a match, so the last of several rows with one id decides. No match
    // gives 0.
    for (const TableRow& row : rows) {
        if (DataTables::getInteger(row, "id") != id) continue;
        const std::string text = cellOf(row, "type");
        if (table == "armor") type = static_cast<int>(DataTables::getArmorTypeByString(text));
        if (table == "handheld") type = static_cast<int>(DataTables::getHandheldTypeByString(text));
        if (table == "stone") type = static_cast<int>(DataTables::getStoneTypeByString(text));
    }
    return type;
}

/// An equipment piece of the level's rarity and tier, or no id when the table has none.
bool equipPiece(std::string_view table, int level, Bonus& bonus) {
    const std::array<float, 5> odds = equipRarityOdds(level);
    const int rarity = DataTables::getRandomRarityByProb(odds[0], odds[1], odds[2], odds[3], odds[4]);
    const std::vector<const TableRow*> rows = equipCandidates(*dm().ReadFromCSV(table), rarity, equipTier(level));
    // The rarity is drawn before the table is looked at, so a rarity and tier with no row can come
    // up; createRandomBonus then turns the reward into gold.
    if (rows.empty()) return false;
    const TableRow& row = *rows[static_cast<std::size_t>(randomIndex(rows.size()))];
    bonus.id = DataTables::getInteger(row, "id");
    bonus.lv = DataTables::getInteger(row, "level");
    bonus.equipType = equipTypeOf(table, static_cast<int>(bonus.id));
    return true;
}

bool potion(int level, Bonus& bonus) {
    const std::string tier = std::to_string(potionTier(level));
    std::vector<const TableRow*> rows;
    for (const TableRow& row : dm().ReadFromCSV("potion")) {
        const std::string id = cellOf(row, "id");
        // The level is compared as text, so the cell must be written just as to_string writes the
        // tier: 3, not 03.
        if (cellOf(row, "level") == tier && id != "99999" && DataItemStacks::showPermanetPotion(id)) {
            rows.push_back(&row);
        }
    }
    if (rows.empty()) return false;
    const TableRow& row = *rows[static_cast<std::size_t>(randomIndex(rows.size()))];
    bonus.id = DataTables::getInteger(row, "id");
    bonus.lv = DataTables::getInteger(row, "level");
    return true;
}

void gold(int level, Bonus& bonus) {
    // Set again because this also serves as the fallback, where type still names the kind that
    // could not be drawn.
    bonus.type = BonusType::Gold;
    bonus.id = chestGold(level, randomRange(kGoldLow, kGoldHigh));
    bonus.equipType = 0;
}

}  // namespace

BonusType GetBonusType() {
    const int entry = randomRange(0, kKindEntries);
    BXDataManager& d = dm();
    int bound = kGoldEntries;
    if (entry < bound) return BonusType::Gold;
    // The bound grows as the tests go down: armor takes 40 to 55, handheld 56 to 71, stone 72 to
    // 81, potions 82 to 101. An entry of 60 fails 40 and 56 and passes 72, so it is handheld. A
    // kind already at its maximum gives gold instead.
    if (entry < (bound += kArmorEntries)) {
        return d.checkArmorUnequipedUpToMaxNum(false) ? BonusType::Gold : BonusType::Armor;
    }
    if (entry < (bound += kHandheldEntries)) {
        return d.checkHandheldUnequipedUpToMaxNum(false) ? BonusType::Gold : BonusType::Handheld;
    }
    if (entry < (bound += kStoneEntries)) {
        return d.checkStoneUnequipedUpToMaxNum(false) ? BonusType::Gold : BonusType::Stone;
    }
    return d.checkPotionUpToMaxNum(false) ? BonusType::Gold : BonusType::Potion;
}

Bonus createRandomBonus(int level) {
    Bonus bonus;
    bonus.type = GetBonusType();
    bool drawn = true;
    switch (bonus.type) {
        case BonusType::Armor: drawn = equipPiece("armor", level, bonus); break;
        case BonusType::Handheld: drawn = equipPiece("handheld", level, bonus); break;
        case BonusType::Stone: drawn = equipPiece("stone", level, bonus); break;
        case BonusType::Potion: drawn = potion(level, bonus); break;
        default: gold(level, bonus); break;
    }
    if (!drawn) gold(level, bonus);
    // Rolls of 0 to 39 out of 0 to 99 try for gems, which replace whatever was drawn, gold
    // included, if the rule allows.
    if (randomRange(0, 100) < kGemChancePercent) {
        GDESettingData& settings = *dm().settingData;
        std::string day = settings.lastGetGem10Time();
        int taken = settings.getLevelGemNum();
        const bool allowed = gemAllowed(day, taken, DataCurrencies::getMyCurrTime().dayStamp());
        // Written back on a refusal too. A granted draw does not raise the count; addBonus does
        // that when it pays, so an unopened reward uses nothing up.
        settings.lastGetGem10Time(day);
        settings.getLevelGemNum(taken);
        if (allowed) {
            bonus.type = BonusType::Gem;
            bonus.id = kGemChest;
            bonus.lv = kGemChest;
        }
    }
    return bonus;
}

void addBonus(const Bonus& bonus, bool canUseInGame) {
    BXDataManager& d = dm();
    const int id = static_cast<int>(bonus.id);
    switch (bonus.type) {
        case BonusType::Armor: d.addArmor(id, bonus.lv, 0, bonus.equipType, 1); break;
        case BonusType::Handheld: d.addHandheld(id, bonus.lv, 0, bonus.equipType, 1); break;
        case BonusType::Stone: d.addStone(id, bonus.lv, 0, bonus.equipType, 1); break;
        case BonusType::Gold: d.AddCoin(Number(bonus.id)); break;
        case BonusType::Potion: d.addPotion(id, canUseInGame, 1); break;
        case BonusType::Gem: {
            d.ChangeGem(id);
            GDESettingData& settings = *d.settingData;
            // Counted per payment, so three gem chests opened together add three.
            settings.getLevelGemNum(settings.getLevelGemNum() + 1);
            break;
        }
        case BonusType::SpeedX5:
            if (const Ref<BXGameUIController> controls = BXGameManager::Instance().GameUiController)
                controls->enableSpeed3ModeSuccess();
            break;
    }
}

std::string getImageName(std::string_view table, int id) {
    const TableList rows = dm().ReadFromCSV(table);
    const TableRow* row = rows ? rows->findById(id) : nullptr;
    return row ? cellOf(*row, "image") : std::string();
}

}  // namespace tw::rewards
