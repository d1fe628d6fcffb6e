/*
 * Serves the three mines through one set of helpers: a public method picks a mine, and a table of
 * member pointers leads to its level, stock and gate. Levels and stocks live in the player's
 * dispatch record and the teams belong to the data manager, so this class holds no state of its
 * own. Stock changes pass through guardedStock. Of the team methods, addToDispatchTeam also keeps
 * the knights' states in step, while the others write the places alone.
 */
#include "data/mines.h"

#include <array>
#include <cstdint>
#include <limits>

#include "core/game_manager.h"
#include "data/area_access.h"

namespace tw {
namespace {

using Mine = BXConstants::MineType;

// One row of the mine table; member pointers let a single helper serve every mine instead of a
// copy for each.
struct MineFields {
    Field<int> GDEDispatchData::*level;
    Field<int> GDEDispatchData::*stock;
    int gate;  // the best passed level from which it yields
};
// Indexed by the value of MineType, so the rows must stay in the order of that enum.
constexpr std::array<MineFields, 3> kMines = {{
    {&GDEDispatchData::WoodMineLv, &GDEDispatchData::WoodNum, 1},
    {&GDEDispatchData::StoneMineLv, &GDEDispatchData::StoneNum, 5},
    {&GDEDispatchData::CopperMineLv, &GDEDispatchData::CopperNum, 10},
}};
// The position here is the index that callers pass, 0 to 2. A place holding 0 is empty.
constexpr std::array<Field<int> MineTeamData::*, 3> kPlaces = {
    &MineTeamData::knight1Hashcode, &MineTeamData::knight2Hashcode, &MineTeamData::knight3Hashcode};
constexpr int kIdle = 0;
constexpr int kDispatched = 2;

GDEDispatchData& dispatch() {
    return *area::player().dispatch();
}

// The index is not tested here, so the value must be one of the three mines; addToDispatchTeam
// tests the on-screen choice itself before using it.
const MineFields& mine(Mine which) {
    return kMines[static_cast<std::size_t>(which)];
}

int stock(Mine which) {
    return (dispatch().*mine(which).stock)();
}

// Stores the guarded result, so a gain that does not fit is lost whole rather than filled up to
// the maximum.
void changeStock(Mine which, int change) {
    Field<int>& field = dispatch().*mine(which).stock;
    field(guardedStock(field(), change));
}

int level(Mine which) {
    return (dispatch().*mine(which).level)();
}

void upgrade(Mine which) {
    (dispatch().*mine(which).level).add(1);
}

// The gate is inclusive: a stone mine of level 3 yields 0 while the best passed level is 4, and 3
// from level 5 on.
int speed(Mine which) {
    if (area::manager().GetMaxPassLevel() < mine(which).gate) return 0;
    return level(which);
}

// The pointer is borrowed, as the manager keeps ownership. It can be null, which placeInTeam and
// removeFromTeam accept by doing nothing.
MineTeamData* team(Mine which) {
    BXDataManager& manager = area::manager();
    switch (which) {
        case Mine::WoodMine: return manager.woodTeam.get();
        case Mine::StoneMine: return manager.stoneTeam.get();
        case Mine::CopperMine: return manager.copperTeam.get();
    }
    return nullptr;
}

void placeInTeam(MineTeamData* team, int index, int hashcode) {
    if (team && index >= 0 && index < static_cast<int>(kPlaces.size())) (team->*kPlaces[index])(hashcode);
}

void removeFromTeam(MineTeamData* team, int hashcode) {
    if (!team) return;
    for (const auto place : kPlaces) {
        if ((team->*place)() == hashcode) {
            (team->*place)(0);
            // Stops at the first match, so a knight entered in two places would keep the second.
            return;
        }
    }
}

}  // namespace

int guardedStock(int stock, int change) {
    // Wide, so that the room left above a stock below 0 does not wrap and lock the stock there.
    const std::int64_t changed = std::int64_t{stock} + change;
    // With a stock of 2147483640, a change of 10 is refused and the stock stays, while a change of
    // 7 just fits.
    if (changed > std::numeric_limits<int>::max()) return stock;
    return static_cast<int>(changed);
}

int offlineSeconds(std::string_view stamp, DateTime now) {
    const std::optional<DateTime> since = DateTime::parseExact(stamp, DateTime::kGeneralPattern);
    if (!since || now < *since) return 0;
    const double seconds = (now - *since).totalSeconds();
    constexpr double kCap = DataMines::kMaxOfflineBonusHours * 3600.0;
    // The cap is applied while the value is still a double, since the seconds from a very old
    // stamp may not fit an int. Ten hours, 36000 seconds, give 28800; fractions are cut off.
    return seconds > kCap ? static_cast<int>(kCap) : static_cast<int>(seconds);
}

int DataMines::getWoodNum() {
    return stock(Mine::WoodMine);
}
int DataMines::getStoneNum() {
    return stock(Mine::StoneMine);
}
int DataMines::getCopperNum() {
    return stock(Mine::CopperMine);
}
void DataMines::changeWoodNum(int val) {
    changeStock(Mine::WoodMine, val);
}
void DataMines::changeStoneNum(int val) {
    changeStock(Mine::StoneMine, val);
}
void DataMines::changeCopperNum(int val) {
    changeStock(Mine::CopperMine, val);
}

int DataMines::getWoodMineLv() {
    return level(Mine::WoodMine);
}
int DataMines::getStoneMineLv() {
    return level(Mine::StoneMine);
}
int DataMines::getCopperMineLv() {
    return level(Mine::CopperMine);
}
void DataMines::upgradeWoodMineLv() {
    upgrade(Mine::WoodMine);
}
void DataMines::upgradeStoneMineLv() {
    upgrade(Mine::StoneMine);
}
void DataMines::upgradeCopperMineLv() {
    upgrade(Mine::CopperMine);
}

int DataMines::getWoodMineSpeed() {
    return speed(Mine::WoodMine);
}
int DataMines::getStoneMineSpeed() {
    return speed(Mine::StoneMine);
}
int DataMines::getCopperMineSpeed() {
    return speed(Mine::CopperMine);
}

int DataMines::getMaxOfflineBonusHours() {
    return kMaxOfflineBonusHours;
}

int DataMines::getOfflineSeconds() {
    // Only reads the stamp, so asking again before it is rewritten counts the same time again.
    return offlineSeconds(area::settings().lastDispatchCalculateTime(), area::manager().getMyCurrTime());
}

void DataMines::addToDispatchTeam(int index, int hashcode) {
    const auto which = BXGameManager::Instance().currentMineType;
    MineTeamData* const chosen = static_cast<unsigned>(which) < kMines.size() ? team(which) : nullptr;
    // A place that no mine has sends nobody: marking the knight dispatched would leave it in no team, yet kept out of
    // the auto team for good.
    if (!chosen || index < 0 || index >= static_cast<int>(kPlaces.size())) return;
    // Read before the place is overwritten; afterwards the knight to be sent home could no longer
    // be found.
    const int replaced = (chosen->*kPlaces[index])();
    placeInTeam(chosen, index, hashcode);
    for (const RecordRef<GDEHeroData>& hero : area::player().heroesOwned()) {
        // Tested first, so a knight put again into the place it already holds stays dispatched
        // instead of being sent home as the replaced one.
        if (hero->hashCode() == hashcode) hero->state(kDispatched);
        // The knight it takes the place of is back at home.
        else if (replaced != 0 && hero->hashCode() == replaced)
            hero->state(kIdle);
    }
}

// Writes the place alone and leaves the knight's state as it is, as do its stone and copper twins;
// a caller that needs the state changed must do so itself.
void DataMines::addHeroToWoodTeam(int index, int hashcode) {
    placeInTeam(team(Mine::WoodMine), index, hashcode);
}
void DataMines::addHeroToStoneTeam(int index, int hashcode) {
    placeInTeam(team(Mine::StoneMine), index, hashcode);
}
void DataMines::addHeroToCopperTeam(int index, int hashcode) {
    placeInTeam(team(Mine::CopperMine), index, hashcode);
}
void DataMines::removeHeroFromWoodTeam(int hashcode) {
    removeFromTeam(team(Mine::WoodMine), hashcode);
}
void DataMines::removeHeroFromStoneTeam(int hashcode) {
    removeFromTeam(team(Mine::StoneMine), hashcode);
}
void DataMines::removeHeroFromCopperTeam(int hashcode) {
    removeFromTeam(team(Mine::CopperMine), hashcode);
}

}  // namespace tw
