/*
 * Turns the player's stored upgrade records into levels and bonuses, and writes progress back to
 * them. Temple bonuses combine a stored level with the buff tables of the data manager, and the
 * castle level is worked out from experience each time it is asked for. Job methods share one
 * lookup by key and tolerate a missing job. The class caches nothing, so each call sees the
 * present player data.
 */
#include "data/town_upgrades.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "data/area_access.h"

namespace tw {

using area::manager;
using area::player;

namespace {

/// The two extra classes keep their level raised by this much.
constexpr int kClassLevelOffset = 2;
constexpr int kHighestCastleLevel = 30;
constexpr int kSmallStatueLevelsPerStep = 10;

// Index 0 finds "Jobs1". When no key matches, the null result makes the getters below return zero
// or an empty text, and the setters do nothing.
RecordRef<GDEJobsData> jobAt(int index) {
    const std::string key = fmt::format("Jobs{}", index + 1);
    for (const RecordRef<GDEJobsData>& job : player().jobs())
        if (job->Key() == key) return job;
    return nullptr;
}

}  // namespace

SavedList<int>& DataTownUpgrades::getTempleByCareer(CareerType career) {
    GDEPlayerData& p = player();
    switch (career) {
        case CareerType::Soldier: return p.templeSoldier();
        case CareerType::Mage: return p.templeMage();
        case CareerType::Priest: return p.templePriest();
        case CareerType::Archer: return p.templeArcher();
        case CareerType::Paladin: return p.templePaladin();
        case CareerType::Thief: return p.templeThief();
        case CareerType::Elf: return p.templeElf();
        case CareerType::Angel: return p.templeAngel();
        case CareerType::Assassin: return p.templeAssasin();
        // The Pugilist has no temples of its own.
        default: return p.templeTramp();
    }
}

int DataTownUpgrades::getTempleLevelByType(CareerType career, TempleType type) {
    return getTempleByCareer(career).at(static_cast<std::size_t>(type));
}

void DataTownUpgrades::addTempleLevelByType(CareerType career, TempleType type) {
    // The list is the store's own: a change in place is saved.
    ++getTempleByCareer(career).at(static_cast<std::size_t>(type));
}

int DataTownUpgrades::getSkillBuffByType(CareerType career, TempleType type) {
    const BXDataManager& dm = manager();
    const int level = getTempleLevelByType(career, type);
    // Skill temples start from an origin value even at level 0: an origin of 20 and a step of 5
    // give 35 at level 3. The other temples have no origin, so level 0 gives nothing. The
    // comparison needs the skill types to stay last in the enum.
    if (type >= TempleType::Skill1)
        return dm.skillOriginBuffs.at(career).at(type) + level * dm.skillBuffs.at(career).at(type);
    return dm.propBuffs.at(type) * level;
}

float DataTownUpgrades::getSkillTempleValByType(int skill) {
    constexpr int kSkillsPerCareer = 3;
    // Skill 7 becomes career 2 and the slot after Skill1. This relies on the numeric order of
    // CareerType and on the three skill slots being consecutive.
    const auto career = static_cast<CareerType>(skill / kSkillsPerCareer);
    const auto slot = static_cast<TempleType>(skill % kSkillsPerCareer + static_cast<int>(TempleType::Skill1));
    // The cast comes before the division so that the fraction survives: 35 becomes 0.35, not 0.
    return static_cast<float>(getSkillBuffByType(career, slot)) / 100;
}

// Undoes the offset that setCareerLevelByType adds, so a stored 5 reads as 3. Other careers have
// no level here and give 0.
int DataTownUpgrades::getCareerLevelByType(CareerType career) {
    if (career == CareerType::Pugilist) return player().PugilistLv() - kClassLevelOffset;
    if (career == CareerType::Assassin) return player().AssassinLv() - kClassLevelOffset;
    return 0;
}

// Stores the level with the offset added, so 3 is saved as 5. The two methods must use the same
// offset. Other careers are ignored.
void DataTownUpgrades::setCareerLevelByType(CareerType career, int value) {
    if (career == CareerType::Pugilist) player().PugilistLv(value + kClassLevelOffset);
    if (career == CareerType::Assassin) player().AssassinLv(value + kClassLevelOffset);
}

int DataTownUpgrades::getMainCastleLevel() {
    const RecordRef<GDEDecorationData>& deco = player().decorations();
    const int exp = deco ? deco->MainCastleExp() : 0;
    for (const TableRow& row : manager().ReadFromCSV("decoration"))
        if (DataTables::getInteger(row, "allExp") > exp) return DataTables::getInteger(row, "castleLv");
    return kHighestCastleLevel;
}

RecordRef<GDEStatueData> DataTownUpgrades::getStatueByIndex(int index) {
    const auto& statues = player().statues();
    // The stored index takes precedence over the place in the list, which serves only as a
    // fallback when no statue carries that index.
    for (const RecordRef<GDEStatueData>& statue : statues)
        if (statue->index() == index) return statue;
    return statues.at(static_cast<std::size_t>(index));
}

bool DataTownUpgrades::chekAllSmallStatueMaxLv(int currLv) {
    for (const RecordRef<GDEStatueData>& statue : player().statues())
        if (statue->index() > 0 && statue->upLv() < currLv * kSmallStatueLevelsPerStep) return false;
    return true;
}

int DataTownUpgrades::getJobsUnlockLv(int index) {
    const RecordRef<GDEJobsData> job = jobAt(index);
    return job ? job->jobUnlockLv() : 0;
}

void DataTownUpgrades::addJobsUnlockLv(int index) {
    if (const RecordRef<GDEJobsData> job = jobAt(index)) job->jobUnlockLv.add(1);
}

Number DataTownUpgrades::getJobsCurrGoldNum(int index) {
    const RecordRef<GDEJobsData> job = jobAt(index);
    // The amount is stored as text, and setJobsCurrGoldNum writes the same form that is parsed
    // here.
    return job ? Number(job->n_goldCurrNum()) : Number::Zero;
}

void DataTownUpgrades::setJobsCurrGoldNum(int index, const Number& value) {
    if (const RecordRef<GDEJobsData> job = jobAt(index)) job->n_goldCurrNum(value.ConvertNumberToString());
}

std::string DataTownUpgrades::getJobsStartTime(int index) {
    const RecordRef<GDEJobsData> job = jobAt(index);
    return job ? job->goldAddStartTime() : std::string();
}

void DataTownUpgrades::setJobsStartTime(int index, const std::string& time) {
    if (const RecordRef<GDEJobsData> job = jobAt(index)) job->goldAddStartTime(time);
}

std::string DataTownUpgrades::getFiveRareKnightStoneDes(int materialId) {
    switch (materialId) {
        case 10068: return BXGameManager::T("战士凯斯召唤石说明");
        case 10069: return BXGameManager::T("吸血鬼泰格尔召唤石说明");
        case 10070: return BXGameManager::T("圣骑士格鲁召唤石说明");
        case 10071: return BXGameManager::T("射手艾亚召唤石说明");
        case 10072: return BXGameManager::T("法师贝卡召唤石说明");
        default: return {};
    }
}

}  // namespace tw
