/*
 * Works out a knight's full force from stats, relics and worn pieces, adds these up for the team,
 * and reads the forces stored in the slots. The full calculation fills the shared `_hero` block
 * afresh for each knight, then adds the table values of the worn pieces. The stored forces skip
 * all of that and return what was written when the piece was put on. Working out a full force also
 * feeds an achievement counter, so it is more than a read.
 */
#include "data/fight_force.h"

#include "data/area_access.h"

namespace tw {

using area::manager;
using area::player;

namespace {

/// Forces above it would not fit the counter's int.
constexpr int kCountedForceUpTo = 1'000'000'000;

using Slot = Field<RecordRef<GDEEquipmentData>> GDEHeroData::*;

// Gives 0 for an unknown knight, a slot without a record and an empty slot alike. The slot is read
// as it stands, without checking that the bag still holds the piece.
int storedForce(int heroHashcode, Slot slot) {
    const RecordRef<GDEHeroData> hero = manager().GetHeroOwnedByHashcode(heroHashcode);
    if (!hero) return 0;
    const RecordRef<GDEEquipmentData>& worn = ((*hero).*slot)();
    return worn && worn->equipId() != 0 ? worn->equipFightForce() : 0;
}

// The percentage is a bonus on top of the cell: 50 at 20 percent gives 50 x 120 / 100 = 60.
Number scaled(const TableRow& row, std::string_view column, int percent) {
    const auto cell = row.find(column);
    const Number value(cell == row.end() ? std::string_view() : std::string_view(cell->second));
    return value * static_cast<float>(percent + 100) / 100.0f;
}

}  // namespace

// The division by 10 comes before the level, and the order matters because each step is whole. HP
// 100, STR 20, MGDamage 10 and MP 29 sum to 174, which gives 17, and 85 at level 5; multiplying
// first would give 87.
Number DataFightForce::getKnightPower(const Number& HP, const Number& STR, const Number& MGDamage, const Number& MP,
                                      int Lv) {
    const Number strength = STR * 2.0f;
    const Number sum = HP + strength + MGDamage / 2.0f + MP;
    return sum / 10.0f * static_cast<float>(Lv);
}

// There is no division by 10 here, so the result is not on the scale of `getKnightPower`: the same
// stats at level 5 give 870.
int DataFightForce::getEquipPower(int HP, int STR, int MGDamage, int MP, int Lv) {
    return Lv * (HP + 2 * STR + MGDamage / 2 + MP);
}

Number DataFightForce::getHeroWithEquipFightForce(int heroHashcode) {
    BXDataManager& dm = manager();
    // Added to the manager's object on first use and kept, so later calls do not pile up
    // components.
    if (!_hero) _hero = static_cast<Component&>(dm).object().add<BXBasicProperty>();
    const RecordRef<GDEHeroData> hero = dm.GetHeroOwnedByHashcode(heroHashcode);
    if (!hero) return Number::Zero;
    const int id = hero->id();
    const DataKnightStats::ZNHeroData t = dm.GetHeroDataByID(id, hero->starNumUpgradeTimes());
    const int level = dm.getLevelByExp(Number(hero->n_exp()));

    // Potion gains go into the base stats before the block is set up, so they are part of what
    // level and waking are applied to.
    const Stats base = t.withGains(Number(hero->n_hpPotionAdd()), Number(hero->n_mpPotionAdd()),
                                   Number(hero->n_strPotionAdd()), Number(hero->n_mgDamagePotionAdd()));
    // This must run before the relics are added, because the block still holds the knight of the
    // previous call.
    _hero->initHeroData(DataKnights::careerOfKnight(id), level, base, hero->wakeNum());
    _hero->addRelicEffect();

    // Worn pieces count by their table values alone, not their level or upgrades.
    Number hp, str, mp, mgDamage;
    const std::array<std::pair<Slot, std::string_view>, 5> slots = {{
        {&GDEHeroData::equipedArmor, "armor"},
        {&GDEHeroData::equipedMasterHand, "handheld"},
        {&GDEHeroData::equipedSlaveHand, "handheld"},
        {&GDEHeroData::equipedStone1, "stone"},
        {&GDEHeroData::equipedStone2, "stone"},
    }};
    for (const auto& [slot, table] : slots) {
        const RecordRef<GDEEquipmentData>& worn = ((*hero).*slot)();
        if (!worn || worn->equipId() == 0) continue;
        const TableRow* row = dm.ReadFromCSV(table)->findById(worn->equipId());
        if (!row) continue;
        hp += scaled(*row, "hp", dm.getHpPerc());
        str += scaled(*row, "str", dm.getStrPerc());
        mp += scaled(*row, "mp", dm.getMpPerc());
        mgDamage += scaled(*row, "mgDamage", dm.getMgDmgPerc());
    }
    const Number knight = getKnightPower(_hero->HP, _hero->STR, _hero->MGDamage, _hero->MP, level);
    // Equipment uses the same weights and the same division by 10, but is not multiplied by the
    // knight's level.
    const Number equipment = (str * 2.0f + hp + mgDamage / 2.0f + mp) / 10.0f;
    const Number force = knight + equipment;
    // The limit is tested on the Number, before the conversion to int. A larger force is still
    // returned in full and only the counter is skipped.
    if (force <= Number(kCountedForceUpTo))
        dm.addAchievementDataByType("ownKnightFightForce", force.ConvertNumberToInt());
    return force;
}

Number DataFightForce::GetHeroTeamFightForce() {
    Number total;
    // A hash code of 0 in the team list is skipped. Each member goes through the full calculation,
    // so asking for the team's force feeds the counter once per knight found.
    for (const int hashCode : player().heroesTeam())
        if (hashCode != 0) total += getHeroWithEquipFightForce(hashCode);
    return total;
}

int DataFightForce::getHeroEquipedArmorFightForce(int heroHashcode) {
    return storedForce(heroHashcode, &GDEHeroData::equipedArmor);
}
int DataFightForce::getHeroEquipedMasterHandFightForce(int heroHashcode) {
    return storedForce(heroHashcode, &GDEHeroData::equipedMasterHand);
}
int DataFightForce::getHeroEquipedSlaveHandFightForce(int heroHashcode) {
    return storedForce(heroHashcode, &GDEHeroData::equipedSlaveHand);
}
int DataFightForce::getHeroEquipedStone1FightForce(int heroHashcode) {
    return storedForce(heroHashcode, &GDEHeroData::equipedStone1);
}
int DataFightForce::getHeroEquipedStone2FightForce(int heroHashcode) {
    return storedForce(heroHashcode, &GDEHeroData::equipedStone2);
}

}  // namespace tw
