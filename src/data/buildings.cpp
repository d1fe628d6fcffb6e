/*
 * Keeps the town's building levels, the castle's exp and the careers' unlock grades, all stored in
 * the open player's records and none in this class. The many named getters, upgrades and setters
 * only pass an enum value on to four private methods, which use it as an index into a table of
 * member pointers. The order of those tables must therefore match the enums. An upgrade also feeds
 * the castle, whose progress is worked out from its total exp when asked for.
 */
#include "data/buildings.h"

#include <array>

#include "data/area_access.h"
#include "data/career_fields.h"
#include "data/table_cells.h"

namespace tw {
namespace {

using BuildingField = Field<int> GDEDecorationData::*;
/// In the order of `BuildingType`, which is also the order the requirements are tested in.
constexpr std::array<BuildingField, 10> kBuildingFields = {
    &GDEDecorationData::WallLv,
    &GDEDecorationData::GardenLv,
    &GDEDecorationData::CongressHallLv,
    &GDEDecorationData::KnightResidenceLv,
    &GDEDecorationData::KnightRestaurantLv,
    &GDEDecorationData::AltarLv,
    &GDEDecorationData::StableLv,
    &GDEDecorationData::UtilityRoomLv,
    &GDEDecorationData::MageHallLv,
    &GDEDecorationData::TheaterLv,
};

using Building = BXConstants::BuildingType;

// Follows the player record anew on each call instead of keeping a reference, so it goes to
// whichever record is open at that moment.
GDEDecorationData& town() {
    return *area::player().decorations();
}

// The record holds only the castle's total exp. The position within a level comes from setting
// that total against the `castleLv` column of the decoration table, so a change to the table
// shifts the progress of existing saves.
LevelProgress castleProgress() {
    return levelProgress(area::manager().ReadFromCSV("decoration")->rows(), "castleLv", town().MainCastleExp());
}

}  // namespace

// `at` throws `std::out_of_range` for a value beyond the ten buildings, where a plain index would
// read past the table.
int DataBuildings::getBuildingLv(Building building) {
    return (town().*kBuildingFields.at(static_cast<std::size_t>(building)))();
}

// The exp paid in is the level just reached, so the level has to rise before it is read. Going
// from 3 to 4 pays 4, and building up from 0 to 4 pays 1 + 2 + 3 + 4 = 10 in all.
void DataBuildings::upgradeBuilding(Building building) {
    Field<int>& level = town().*kBuildingFields.at(static_cast<std::size_t>(building));
    level.add(1);
    addMainCastleExp(level());
}

int DataBuildings::getDecoWallLv() {
    return getBuildingLv(Building::Wall);
}
int DataBuildings::getDecoGardenLv() {
    return getBuildingLv(Building::Garden);
}
int DataBuildings::getDecoCongressHallLv() {
    return getBuildingLv(Building::CongressHall);
}
int DataBuildings::getDecoKnightResidenceLv() {
    return getBuildingLv(Building::KnightResidence);
}
int DataBuildings::getDecoKnightRestaurantLv() {
    return getBuildingLv(Building::KnightRestaurant);
}
int DataBuildings::getDecoAltarLv() {
    return getBuildingLv(Building::Altar);
}
int DataBuildings::getDecoStableLv() {
    return getBuildingLv(Building::Stable);
}
int DataBuildings::getDecoUtilityRoomLv() {
    return getBuildingLv(Building::UtilityRoom);
}
int DataBuildings::getDecoMageHallLv() {
    return getBuildingLv(Building::MageHall);
}
int DataBuildings::getDecoTheaterLv() {
    return getBuildingLv(Building::Theater);
}

void DataBuildings::upgradeDecoWallLv() {
    upgradeBuilding(Building::Wall);
}
void DataBuildings::upgradeDecoGardenLv() {
    upgradeBuilding(Building::Garden);
}
void DataBuildings::upgradeDecoCongressHallLv() {
    upgradeBuilding(Building::CongressHall);
}
void DataBuildings::upgradeDecoKnightResidenceLv() {
    upgradeBuilding(Building::KnightResidence);
}
void DataBuildings::upgradeDecoKnightRestaurantLv() {
    upgradeBuilding(Building::KnightRestaurant);
}
void DataBuildings::upgradeDecoAltarLv() {
    upgradeBuilding(Building::Altar);
}
void DataBuildings::upgradeDecoStableLv() {
    upgradeBuilding(Building::Stable);
}
void DataBuildings::upgradeDecoUtilityRoomLv() {
    upgradeBuilding(Building::UtilityRoom);
}
void DataBuildings::upgradeDecoMageHallLv() {
    upgradeBuilding(Building::MageHall);
}
void DataBuildings::upgradeDecoTheaterLv() {
    upgradeBuilding(Building::Theater);
}

void DataBuildings::addMainCastleExp(int val) {
    town().MainCastleExp.add(val);
}

// This and the required exp each work the progress out afresh. Read both with no exp added in
// between, or the pair may belong to two different levels.
int DataBuildings::getMainCastleNextLevelCurrExp() {
    return castleProgress().currentExp;
}

int DataBuildings::getMainCastleNextLevelReqExp() {
    return castleProgress().requiredExp;
}

// Covers the nine careers from Soldier to Angel. Assassin and Pugilist have no entry in the table
// and keep their levels in the player record, so a value past Angel makes `at` throw.
int DataBuildings::getCareerUnlockLv(CareerType career) {
    return ((*area::player().league()).*kCareerUnlockFields.at(static_cast<std::size_t>(career)))();
}

// Stores the grade as given, without comparing it with the present one: a caller that passes a
// lower grade takes the higher one away.
void DataBuildings::setCareerUnlockLv(CareerType career, int lv) {
    ((*area::player().league()).*kCareerUnlockFields.at(static_cast<std::size_t>(career)))(lv);
}

int DataBuildings::getUnlockedSoldierLv() {
    return getCareerUnlockLv(CareerType::Soldier);
}
int DataBuildings::getUnlockedMageLv() {
    return getCareerUnlockLv(CareerType::Mage);
}
int DataBuildings::getUnlockedPriestLv() {
    return getCareerUnlockLv(CareerType::Priest);
}
int DataBuildings::getUnlockedArcherLv() {
    return getCareerUnlockLv(CareerType::Archer);
}
int DataBuildings::getUnlockedPaladinLv() {
    return getCareerUnlockLv(CareerType::Paladin);
}
int DataBuildings::getUnlockedThiefLv() {
    return getCareerUnlockLv(CareerType::Thief);
}
int DataBuildings::getUnlockedTrampLv() {
    return getCareerUnlockLv(CareerType::Tramp);
}
int DataBuildings::getUnlockedElfLv() {
    return getCareerUnlockLv(CareerType::Elf);
}
int DataBuildings::getUnlockedAngelLv() {
    return getCareerUnlockLv(CareerType::Angel);
}
void DataBuildings::setUnlockedSoldierLv(int lv) {
    setCareerUnlockLv(CareerType::Soldier, lv);
}
void DataBuildings::setUnlockedMageLv(int lv) {
    setCareerUnlockLv(CareerType::Mage, lv);
}
void DataBuildings::setUnlockedPriestLv(int lv) {
    setCareerUnlockLv(CareerType::Priest, lv);
}
void DataBuildings::setUnlockedArcherLv(int lv) {
    setCareerUnlockLv(CareerType::Archer, lv);
}
void DataBuildings::setUnlockedPaladinLv(int lv) {
    setCareerUnlockLv(CareerType::Paladin, lv);
}
void DataBuildings::setUnlockedThiefLv(int lv) {
    setCareerUnlockLv(CareerType::Thief, lv);
}
void DataBuildings::setUnlockedTrampLv(int lv) {
    setCareerUnlockLv(CareerType::Tramp, lv);
}
void DataBuildings::setUnlockedElfLv(int lv) {
    setCareerUnlockLv(CareerType::Elf, lv);
}
void DataBuildings::setUnlockedAngelLv(int lv) {
    setCareerUnlockLv(CareerType::Angel, lv);
}

// Brings two ways of storing an unlock together: a grade in the league record for nine careers,
// and a level in the player record for the other two.
bool DataBuildings::checkCareerUnlocked(CareerType careerType) {
    const int career = static_cast<int>(careerType);
    // The range test comes first because `getCareerUnlockLv` throws outside it. Going through a
    // signed int also catches negative values.
    if (career >= 0 && career < static_cast<int>(kCareerUnlockFields.size())) return getCareerUnlockLv(careerType) != 0;
    // The stored level runs 2 ahead of the class level: 3 is class level 1 and open, 2 is class
    // level 0 and still closed.
    if (careerType == CareerType::Assassin) return area::player().AssassinLv() > kClassOpenAbove;
    if (careerType == CareerType::Pugilist) return area::player().PugilistLv() > kClassOpenAbove;
    // A value that is none of the eleven careers counts as locked.
    return false;
}

bool DataBuildings::checkCareerUnlockLv(int reqWall, int reqGarden, int reqCongressHall, int reqKnightResidence,
                                        int reqKnightRestaurant, int reqAltar, int reqStable, int reqUtilityRoom,
                                        int reqMageHall, int reqTheater) {
    // Must list the requirements in the order of `kBuildingFields`, as the loop pairs the two by
    // position. All are plain ints, so two swapped entries would compile and test the wrong
    // buildings.
    const std::array<int, 10> required = {reqWall,  reqGarden, reqCongressHall, reqKnightResidence, reqKnightRestaurant,
                                          reqAltar, reqStable, reqUtilityRoom,  reqMageHall,        reqTheater};
    for (std::size_t building = 0; building < required.size(); ++building) {
        // Meeting the requirement exactly is enough: with 3 required, level 3 passes and level 2
        // fails. The first building that falls short settles the answer.
        if ((town().*kBuildingFields[building])() < required[building]) return false;
    }
    return true;
}

}  // namespace tw
