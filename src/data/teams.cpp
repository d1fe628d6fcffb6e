/*
 * Manages where knights are placed, how the roster is ordered and limited, and which careers can
 * be hired. All of it is stored in the player, league and settings records, so the methods work on
 * live data and keep nothing between calls. A hash code links a seat to its knight, and the
 * knight's own state is updated when it is seated, so seat and state have to change together.
 * Ordered roster queries return separate lists, which lets the seating code change teams while it
 * walks one. New hash codes are hashed from text and then stepped past those in use.
 */
#include "data/teams.h"

#include <cstdint>

#include "core/constants.h"
#include "core/game_manager.h"
#include "data/area_access.h"
#include "data/career_fields.h"
#include "data/table_cells.h"
#include "engine/math/arithmetic.h"
#include "platform/log.h"

namespace tw {
namespace {

// Both ends are included, which makes seven ids.
constexpr int kFirstNamedKnight = 10000001;
constexpr int kLastNamedKnight = 10000007;
constexpr int kHashSeed = 5381;
constexpr std::uint32_t kHashMix = 1566083941;

/// Hire grades of the two unlockable classes by their stored level; outside these, the stored `AssassinLevel`.
struct ClassGradeBand {
    int from;
    int to;
    int grade;
};
// The bands adjoin without overlapping and cover 7 to 32, so at most one can match; the last is
// six levels wide, the others five.
constexpr ClassGradeBand kClassGradeBands[] = {{7, 11, 1}, {12, 16, 2}, {17, 21, 3}, {22, 26, 4}, {27, 32, 5}};

// The position is the career number, so the order must not change and a new career's key goes at
// its own index.
constexpr const char* kCareerNameKeys[] = {"Warrior", "Magician", "Priest", "Archer",   "Paladin",  "Death",
                                           "Human",   "Elf",      "Angel",  "Assassin", "Pugilist", "Shield"};

// Decodes UTF-8 by hand, because the hash is defined over UTF-16 units and would give other codes
// if it ran over bytes.
std::u16string utf16(std::string_view text) {
    std::u16string units;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three and
        // 0x07 for four.
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // The size test stops a sequence cut off by the end of the text from reading past it.
        for (int more = 1; more < length && at + more < text.size(); ++more) {
            code = (code << 6) | (static_cast<unsigned char>(text[at + more]) & 0x3F);
        }
        at += length;
        if (code >= 0x10000) {
            // Code points above 0xFFFF become a surrogate pair: 0x1F600 less 0x10000 is 0xF600,
            // which gives 0xD83D and 0xDE00.
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
    }
    return units;
}

bool isNamedKnight(int id) {
    return id >= kFirstNamedKnight && id <= kLastNamedKnight;
}

}  // namespace

// Unsigned arithmetic lets the products wrap at 32 bits without undefined behaviour, and the
// result may be negative as an int. Units at even positions feed the first accumulator and those
// at odd positions the second. A zero unit ends the text.
int knightTextHash(std::string_view text) {
    std::uint32_t a = kHashSeed;
    std::uint32_t b = kHashSeed;
    const std::u16string units = utf16(text);
    for (std::size_t at = 0; at < units.size() && units[at] != 0; at += 2) {
        // For a first unit of 'a' (97), 5381 * 33 is 177573, and the exclusive or makes it 177604.
        a = (a * 33) ^ units[at];
        // With an odd number of units the last one has no partner, and the second accumulator
        // stays as it was.
        if (at + 1 >= units.size() || units[at + 1] == 0) break;
        b = (b * 33) ^ units[at + 1];
    }
    return static_cast<int>(a + b * kHashMix);
}

int heroStar(const GDEHeroData& hero) {
    return wrappingAdd(hero.lv(), hero.starNumUpgradeTimes());
}

// The reference is to the player's own list, so a write through it changes the team.
SavedList<int>& DataTeams::GetHeroTeam() {
    return area::player().heroesTeam();
}

int DataTeams::GetHeroInBattleTeamNum() {
    int seated = 0;
    for (const int hashcode : GetHeroTeam()) seated += hashcode != kNoKnight ? 1 : 0;
    return seated;
}

int DataTeams::getCurrKnightBattleNum() {
    // A damaged save may hold fewer flags than seats: the missing ones are locked.
    const SavedList<int>& unlocked = area::settings().seatUnlocked();
    // Flags 0, 1, 1, 0, 0, 0 give 3: one for seat 0, whose flag is not read, and two for the set
    // flags.
    int seats = 1;
    for (int seat = 1; seat < std::min(BXConstants::maxKnightBattleNum, unlocked.count()); ++seat) {
        seats += unlocked[seat] == 1 ? 1 : 0;
    }
    return seats;
}

// An index outside the seats is ignored, and the knight's state is then left alone too.
void DataTeams::SetHeroTeam(int index, int hashcode) {
    if (index < 0 || index >= BXConstants::maxKnightBattleNum) return;
    GDEPlayerData& player = area::player();
    // A damaged save's team may be short; it grows to every seat before one is filled.
    if (player.heroesTeam().count() < BXConstants::maxKnightBattleNum) {
        player.heroesTeam().resize(BXConstants::maxKnightBattleNum, kNoKnight);
    }
    player.heroesTeam()[index] = hashcode;
    if (const RecordRef<GDEHeroData> hero = area::manager().GetHeroOwnedByHashcode(hashcode)) hero->state(1);
    player.Set_heroesTeam();
}

// Any index outside the stored list reads as an empty seat, which also covers a team list that is
// too short.
int DataTeams::GetHeroHashcodeByTeamIndex(int index) {
    const SavedList<int>& team = GetHeroTeam();
    return index >= 0 && index < team.count() ? team[index] : kNoKnight;
}

int DataTeams::GetHeroIdByTeamIndex(int index) {
    return area::manager().getHeroIdByHashCode(GetHeroHashcodeByTeamIndex(index));
}

bool DataTeams::checkHeroInTeam(int heroHashcode) {
    for (const int hashcode : GetHeroTeam()) {
        if (hashcode == heroHashcode) return true;
    }
    return false;
}

bool DataTeams::checkIFHeroTeamEmpty() {
    for (const int hashcode : GetHeroTeam()) {
        if (hashcode != kNoKnight) return false;
    }
    return true;
}

// Walks the separate list from the ordering, not the live team, so removals cannot disturb the
// loop.
void DataTeams::RemoveAllKnightFBT() {
    for (const RecordRef<GDEHeroData>& hero : GetHeroOwnedByFightForce()) {
        if (hero->state() == 1) area::manager().removeFromTeam(hero->hashCode());
    }
}

// The order is fixed before anyone is moved. With three seats and the strongest knight in a mine,
// the second, third and fourth strongest take seats 0, 1 and 2.
void DataTeams::autoChooseKnightToBattle() {
    const int seats = getCurrKnightBattleNum();
    const HeroList strongest = GetHeroOwnedByFightForce();
    // The whole old team leaves first; otherwise a knight no longer among the strongest could stay
    // seated.
    for (const RecordRef<GDEHeroData>& hero : strongest) {
        if (hero->state() == 1) area::manager().removeFromTeam(hero->hashCode());
    }
    int index = 0;
    for (const RecordRef<GDEHeroData>& hero : strongest) {
        if (index == seats) break;
        // A knight in a mine is passed over without using up a seat, since the index only advances
        // after a seating.
        if (hero->state() == 2) continue;
        // Seating does not clear a former place, such as one in the employee team, so the knight
        // is taken out before its new seat is written.
        area::manager().removeFromTeam(hero->hashCode());
        SetHeroTeam(index, hero->hashCode());
        ++index;
    }
}

const RecordRef<GDEEmployeeTeamData>& DataTeams::getEmployeeTeam() {
    return area::player().employeeTeam();
}

void DataTeams::addToEmployeeTeam(int index, int hashcode) {
    // Pointers to members let an index from 0 to 2 choose among three separately named fields.
    static constexpr Field<int> GDEEmployeeTeamData::*slots[] = {&GDEEmployeeTeamData::employee1Hashcode,
                                                                 &GDEEmployeeTeamData::employee2Hashcode,
                                                                 &GDEEmployeeTeamData::employee3Hashcode};
    if (index >= 0 && index < 3) (*getEmployeeTeam().*slots[index])(hashcode);
    if (const RecordRef<GDEHeroData> hero = area::manager().GetHeroOwnedByHashcode(hashcode)) hero->state(4);
}

SavedList<RecordRef<GDEHeroData>>& DataTeams::GetHeroOwned() {
    return area::player().heroesOwned();
}

int DataTeams::getCurrentHireNum() {
    return GetHeroOwned().count();
}

HeroList DataTeams::GetHeroOwnedByLevel() {
    const SavedList<RecordRef<GDEHeroData>>& roster = GetHeroOwned();
    // One value is added per knight in roster order, so position i in the values belongs to knight
    // i when the order is applied to the roster.
    std::vector<int> stars;
    for (const RecordRef<GDEHeroData>& hero : roster) stars.push_back(heroStar(*hero));
    return pickInOrder(roster, exchangeOrder(std::move(stars)));
}

HeroList DataTeams::GetHeroOwnedByFightForce() {
    const SavedList<RecordRef<GDEHeroData>>& roster = GetHeroOwned();
    std::vector<Number> forces;
    for (const RecordRef<GDEHeroData>& hero : roster) forces.push_back(getFightForceByHashcode(hero->hashCode()));
    return pickInOrder(roster, exchangeOrder(std::move(forces)));
}

// The limit applies to rarity and star-ups together: a knight of rarity 3 with one star-up counts
// as 4 and is left out at level 3.
HeroList DataTeams::GetLevelHeroOwnedIdle(int level) {
    HeroList idle;
    for (const RecordRef<GDEHeroData>& hero : GetHeroOwned()) {
        if (hero->state() == 0 && heroStar(*hero) <= level && !isNamedKnight(hero->id())) idle.push_back(hero);
    }
    return idle;
}

int DataTeams::getHeroLevelByHashcode(int hashcode) {
    const RecordRef<GDEHeroData> hero = area::manager().GetHeroOwnedByHashcode(hashcode);
    return hero ? heroStar(*hero) : 0;
}

// A code that matches no knight also gives 0, the value for idle, so this cannot tell whether a
// knight exists.
int DataTeams::GetHeroState(int hashcode) {
    const RecordRef<GDEHeroData> hero = area::manager().GetHeroOwnedByHashcode(hashcode);
    return hero ? hero->state() : 0;
}

Number DataTeams::getFightForceByHashcode(int hashCode) {
    return area::manager().getHeroWithEquipFightForce(hashCode);
}

// Starts from 1, which is therefore the answer for an empty roster.
int DataTeams::getCurrOwnHeroMaxStarNum() {
    int highest = 1;
    for (const RecordRef<GDEHeroData>& hero : GetHeroOwned()) highest = std::max(highest, heroStar(*hero));
    return highest;
}

// The code is not reserved: the new knight must join the roster before the next code is requested,
// or the same text yields the same code again. If -1 is taken, the search steps over 0 and tries
// 1.
int DataTeams::getKnightUniqHashcode(std::string_view uniqueHashStr) {
    int hashcode = knightTextHash(uniqueHashStr);
    // Three knights of one id hired in the same second hash alike, so step on until the code is free; 0 means none.
    while (hashcode == kNoKnight || area::manager().GetHeroOwnedByHashcode(hashcode)) {
        if (hashcode != kNoKnight) logInfo("=====Hashcode exist!=====");
        hashcode = wrappingAdd(hashcode, 1);
    }
    return hashcode;
}

// The limit is applied on reading only, and the stored number may exceed it: 48 raised by 5 is
// stored as 53 and read as 50.
int DataTeams::getMaxKnightHireNum() {
    return std::min(area::player().league()->maxKnightNum(), BXConstants::emberhallHeroesNumPerPage);
}

void DataTeams::setMaxKnightHireNum(int num) {
    area::player().league()->maxKnightNum(num);
}

void DataTeams::changeMaxKnightHireNum(int num) {
    area::player().league()->maxKnightNum.add(num);
}

int DataTeams::getMaxKnightLevel() {
    return area::player().league()->maxKnightHireLevel();
}

// League careers take their number from their position in the field table, and the two classes
// kept on the player follow, so the order of that table matters.
std::vector<int> DataTeams::getUnlockedCareers() {
    GDEPlayerData& player = area::player();
    const GDELeagueData& league = *player.league();
    std::vector<int> careers;
    for (std::size_t career = 0; career < kCareerUnlockFields.size(); ++career) {
        if ((league.*kCareerUnlockFields[career])() != 0) careers.push_back(static_cast<int>(career));
    }
    if (player.AssassinLv() > kClassOpenAbove) careers.push_back(static_cast<int>(CareerType::Assassin));
    if (player.PugilistLv() > kClassOpenAbove) careers.push_back(static_cast<int>(CareerType::Pugilist));
    return careers;
}

// For a league career the unlock field is also the grade, with 0 meaning locked. The two player
// classes store a level that is translated through the bands: 14 lies in 12 to 16 and gives grade
// 2. Any other index gives 0.
int DataTeams::getMaxCareerLv(int careerIndex) {
    GDEPlayerData& player = area::player();
    if (careerIndex >= 0 && careerIndex < static_cast<int>(kCareerUnlockFields.size())) {
        return ((*player.league()).*kCareerUnlockFields[careerIndex])();
    }
    int stored = 0;
    if (careerIndex == static_cast<int>(CareerType::Assassin)) {
        stored = player.AssassinLv();
    } else if (careerIndex == static_cast<int>(CareerType::Pugilist)) {
        stored = player.PugilistLv();
    } else {
        return 0;
    }
    for (const ClassGradeBand& band : kClassGradeBands) {
        if (stored >= band.from && stored <= band.to) return band.grade;
    }
    return player.AssassinLevel();
}

std::string DataTeams::getCareerStr(int careerIndex) {
    // The range test protects the array access; an unknown career yields an empty name.
    if (careerIndex < 0 || careerIndex >= static_cast<int>(std::size(kCareerNameKeys))) return {};
    return BXGameManager::T(kCareerNameKeys[careerIndex]);
}

}  // namespace tw
