/*
 * Reads and raises the lasting percents, and supplies the constant temple values. The percents
 * live in the open player record, so every `DataBuffs` object sees the same ones, while the object
 * itself holds just the constant maps. The `Origin` getters give the stored percent as it is; of
 * the five, only gold has a scaled getter here, and a user of the others has to apply
 * `scaledPercent`.
 */
#include "data/buffs.h"

#include "data/area_access.h"
#include "engine/math/arithmetic.h"

namespace tw {
namespace {

using Temple = DataBuffs::TempleType;
using C = CareerType;

// Start values and steps share a row, so both maps cover the same careers. For Soldier, Skill1 is
// 60 at level 0 and 55 at level 1, as its step is negative.
std::map<C, std::map<Temple, int>> skillTable(bool perLevel) {
    struct Row {
        C career;
        int base[3];
        int step[3];
    };
    static constexpr Row kRows[] = {
        {C::Soldier, {60, 30, 150}, {-5, 5, 20}},   {C::Mage, {100, 75, 250}, {10, 10, 15}},
        {C::Priest, {100, 80, 80}, {10, 5, 10}},    {C::Archer, {50, 200, 100}, {10, 20, 15}},
        {C::Paladin, {180, 30, 50}, {10, 3, 5}},    {C::Thief, {150, 60, 100}, {10, 3, 10}},
        {C::Tramp, {100, 300, 120}, {10, 20, 7}},   {C::Elf, {40, 150, 60}, {2, 10, 3}},
        {C::Angel, {200, 50, 50}, {20, 5, 5}},      {C::Assassin, {200, 300, 200}, {15, 20, 10}},
        {C::Pugilist, {250, 30, 200}, {10, 5, 15}},
    };
    std::map<C, std::map<Temple, int>> table;
    for (const Row& row : kRows) {
        const int* values = perLevel ? row.step : row.base;
        table[row.career] = {{Temple::Skill1, values[0]}, {Temple::Skill2, values[1]}, {Temple::Skill3, values[2]}};
    }
    return table;
}

}  // namespace

// Multiplies before dividing, or the all-buff percent would be lost: 15 with 10 gives 15 × 110 =
// 1650, then 16, whereas 110 / 100 first would give 1. The division drops the fraction, and the
// wrapping helpers keep an overflow defined.
int scaledPercent(int percent, int allBuffPercent) {
    return wrappingMultiply(percent, wrappingAdd(100, allBuffPercent)) / 100;
}

// The maps are const, so readers have to use `at` or `find`; `operator[]` does not compile on
// them.
DataBuffs::DataBuffs()
    : propBuffs{{Temple::Dodge, 1}, {Temple::CriDmg, 10}, {Temple::Cri, 2},
                {Temple::Hp, 30},   {Temple::Str, 20},    {Temple::MgDmg, 20}},
      skillOriginBuffs(skillTable(false)),
      skillBuffs(skillTable(true)) {}

// Hands out the saved list itself, not a copy, so changes made through it are changes to the
// player's relics.
SavedList<RecordRef<GDERelicData>>& DataBuffs::getRelics() {
    return area::player().relics();
}

int DataBuffs::getAllBuffPerc() {
    return area::player().allBuffPerc();
}
void DataBuffs::addAllBuffPerc(int val) {
    area::player().allBuffPerc.add(val);
}
int DataBuffs::getHpPercOrigin() {
    return area::player().addHpPerc();
}
void DataBuffs::addHpPerc(int val) {
    area::player().addHpPerc.add(val);
}
int DataBuffs::getStrPercOrigin() {
    return area::player().addStrPerc();
}
void DataBuffs::addStrPerc(int val) {
    area::player().addStrPerc.add(val);
}
int DataBuffs::getMpPercOrigin() {
    return area::player().addMpPerc();
}
void DataBuffs::addMpPerc(int val) {
    area::player().addMpPerc.add(val);
}
int DataBuffs::getMgDmgPercOrigin() {
    return area::player().addMgDmgPerc();
}
void DataBuffs::addMgDmgPerc(int val) {
    area::player().addMgDmgPerc.add(val);
}
int DataBuffs::getGoldPercOrigin() {
    return area::player().addGoldPerc();
}
void DataBuffs::addGoldPerc(int val) {
    area::player().addGoldPerc.add(val);
}

int DataBuffs::getGoldPerc() {
    return scaledPercent(getGoldPercOrigin(), getAllBuffPerc());
}

}  // namespace tw
