/*
 * Keeps the player's roster of knights. An id gives the career, a hash code finds one owned
 * knight, and an index from 1 to 199 names its record and its slot records. Adding a knight fills
 * a record, puts it in heroesOwned, stores the list and then tells the rest of the game. Firing
 * first takes the knight out of its team, while its hash code and state can still be looked up,
 * then drops it from the list and blanks the record, whose index a later knight may get.
 */
#include "data/knights.h"

#include <fmt/format.h>

#include "data/area_access.h"
#include "engine/strings.h"
#include "platform/log.h"

namespace tw {

using area::manager;
using area::player;

namespace {

using Slot = Field<RecordRef<GDEEquipmentData>> GDEHeroData::*;

// The highest index that GetNewHeroIndex hands out.
constexpr int kMostKnights = 199;
constexpr int kCareerBlock = 100000;
/// Regular Assassins and Pugilists have the blocks 23 and 24.
constexpr int kExtraClassBlocks = 2300000;
// Takes 23 to 9 and 24 to 10.
constexpr int kExtraClassShift = 14;
/// Larger forces would not fit the counter's int.
constexpr int kCountedForceBelow = 1'000'000'000;
constexpr int kFireAllGems = 2000;

// Records hold these numbers as plain ints, so a value must keep its meaning once knights are
// saved with it. removeFromTeam reads the state to learn which team holds the knight.
enum class KnightState { Idle = 0, Battle = 1, Dispatched = 2, Mission = 3, Employee = 4 };

// A prefix and the knight's index form the key of a slot record, as in "heroEquipedArmor7" for
// index 7. fixEquipmentsBug builds keys from the same prefixes, so the two tables must agree.
const std::array<std::pair<std::string_view, Slot>, 5> kSlots = {{
    {"heroEquipedArmor", &GDEHeroData::equipedArmor},
    {"heroEquipedMasterHandheld", &GDEHeroData::equipedMasterHand},
    {"heroEquipedSlaveHandheld", &GDEHeroData::equipedSlaveHand},
    {"heroEquipedStone1", &GDEHeroData::equipedStone1},
    {"heroEquipedStone2", &GDEHeroData::equipedStone2},
}};

// Does not stop at the first match: records that share a hash code all change state.
void setStateOfAll(int hashcode, KnightState state) {
    for (const RecordRef<GDEHeroData>& hero : player().heroesOwned())
        if (hero->hashCode() == hashcode) hero->state(static_cast<int>(state));
}

// The place in the array picks the stat, so this order has to match the parts of potionAdd in
// setHeroRebornOwned.
void setPotionGains(GDEHeroData& hero, const std::array<std::string, 5>& gains) {
    hero.n_hpPotionAdd(gains[0]);
    hero.n_strPotionAdd(gains[1]);
    hero.n_defPotionAdd(gains[2]);
    hero.n_mpPotionAdd(gains[3]);
    hero.n_mgDamagePotionAdd(gains[4]);
}

}  // namespace

// The named ids must be caught before the division, which would give 10000001 / 100000 = 100. For
// a regular id such as 345000 it gives 3.
int DataKnights::getHeroCareerById(int id) {
    switch (id) {
        case 10000001: return static_cast<int>(CareerType::Soldier);
        case 10000002: return static_cast<int>(CareerType::Thief);
        case 10000003: return static_cast<int>(CareerType::Paladin);
        case 10000004: return static_cast<int>(CareerType::Archer);
        case 10000005: return static_cast<int>(CareerType::Mage);
        case 10000006: return static_cast<int>(CareerType::Assassin);
        case 10000007: return static_cast<int>(CareerType::Pugilist);
        default: return id / kCareerBlock;
    }
}

// Named ids also lie above 2300000, but getHeroCareerById has already given their proper career,
// so the shift must leave them out.
CareerType DataKnights::careerOfKnight(int id) {
    const int code = getHeroCareerById(id);
    return static_cast<CareerType>(!isNamedKnight(id) && id >= kExtraClassBlocks ? code - kExtraClassShift : code);
}

// Takes the lowest free index: with 1, 2 and 4 held it returns 3. The result is 0 when all 199 are
// taken.
int DataKnights::GetNewHeroIndex() {
    const auto& heroes = player().heroesOwned();
    for (int candidate = 1; candidate <= kMostKnights; ++candidate) {
        const bool held = std::ranges::any_of(heroes, [candidate](const auto& h) { return h->index() == candidate; });
        if (!held) return candidate;
    }
    return 0;
}

// Fills the record but does not add it to heroesOwned. The caller must do so before the next
// knight is made, because GetNewHeroIndex looks only at that list and would give out the same
// index twice.
RecordRef<GDEHeroData> DataKnights::addKnightRecord(int id, int lv, const Number& exp, int hashCode,
                                                    const std::string& name, const Number& fightForce,
                                                    int starNumUpgradeTimes) {
    const int index = GetNewHeroIndex();
    RecordRef<GDEHeroData> hero = makeRecord<GDEHeroData>(fmt::format("hero{}", index));
    hero->id(id);
    hero->index(index);
    hero->n_exp(exp.ConvertNumberToString());
    hero->lv(lv);
    hero->name(name);
    hero->n_fightForce(fightForce.ConvertNumberToString());
    hero->state(static_cast<int>(KnightState::Idle));
    hero->hashCode(hashCode);
    setPotionGains(*hero, {"0", "0", "0", "0", "0"});
    hero->starNumUpgradeTimes(starNumUpgradeTimes);
    // The record may be a fired knight's: its wakes must not pass to the newcomer.
    hero->wakeNum(0);
    return hero;
}

// Called once the knight is in the stored list, so that listeners to the event find it there.
void DataKnights::knightAdded(const Number& fightForce) {
    // Compared as a Number before the conversion to int. A force of 1000000000 or more skips the
    // achievement, but the event is still sent.
    if (fightForce < Number(kCountedForceBelow))
        manager().addAchievementDataByType("ownKnightFightForce", fightForce.ConvertNumberToInt());
    area::post("KnightsNumberChanged");
}

// Adds a new knight with five empty slots. The slots are linked before the knight joins
// heroesOwned, so the stored list holds a complete record.
void DataKnights::setHeroOwned(int id, int lv, const Number& exp, int hashCode, const std::string& name,
                               const Number& fightForce, int starNumUpgradeTimes) {
    GDEPlayerData& p = player();
    RecordRef<GDEHeroData> hero = addKnightRecord(id, lv, exp, hashCode, name, fightForce, starNumUpgradeTimes);
    for (const auto& [prefix, slot] : kSlots) {
        RecordRef<GDEEquipmentData> record = makeRecord<GDEEquipmentData>(fmt::format("{}{}", prefix, hero->index()));
        record->equipId(0);
        record->equipLv(0);
        record->equipUpLv(0);
        record->equipType(0);
        record->equipFightForce(0);
        p.equipments().push_back(record);
        p.Set_equipments();
        ((*hero).*slot)(record);
    }
    p.heroesOwned().push_back(hero);
    p.Set_heroesOwned();
    // These flags record that a named knight was once owned: firing it does not take the flag
    // back.
    switch (id) {
        case 10000001: p.rareKnight1Owned(true); break;
        case 10000002: p.rareKnight2Owned(true); break;
        case 10000003: p.rareKnight3Owned(true); break;
        case 10000004: p.rareKnight4Owned(true); break;
        // The last three named knights share one flag.
        case 10000005:
        case 10000006:
        case 10000007: p.rareKnight5Owned(true); break;
        default: break;
    }
    knightAdded(fightForce);
}

// Brings a knight back with its potion gains. Unlike setHeroOwned it makes no slot records and
// sets no rare-knight flag; it only empties the slot records that the knight's record already has.
void DataKnights::setHeroRebornOwned(int id, int lv, const Number& exp, int hashCode, const std::string& potionAdd,
                                     const std::string& name, const Number& fightForce, int starNumUpgradeTimes) {
    GDEPlayerData& p = player();
    RecordRef<GDEHeroData> hero = addKnightRecord(id, lv, exp, hashCode, name, fightForce, starNumUpgradeTimes);
    for (const auto& entry : kSlots)
        if (const RecordRef<GDEEquipmentData>& record = ((*hero).*entry.second)()) record->equipId(0);
    // Missing parts count as 0 and parts past the fifth are ignored: "5|3" gives 5 HP, 3 strength
    // and 0 for the rest.
    const std::vector<std::string> parts = split(potionAdd, '|');
    std::array<std::string, 5> gains;
    for (std::size_t i = 0; i < gains.size(); ++i)
        gains[i] = Number(i < parts.size() ? parts[i] : "0").ConvertNumberToString();
    setPotionGains(*hero, gains);
    p.heroesOwned().push_back(hero);
    p.Set_heroesOwned();
    knightAdded(fightForce);
}

// Returns 0 for a hash code that nobody on the roster has.
int DataKnights::getHeroIdByHashCode(int hashCode) {
    const RecordRef<GDEHeroData> hero = GetHeroOwnedByHashcode(hashCode);
    return hero ? hero->id() : 0;
}

// The first match wins. The result is null when there is none, so callers have to test it.
RecordRef<GDEHeroData> DataKnights::GetHeroOwnedByHashcode(int hashcode) {
    for (const RecordRef<GDEHeroData>& hero : player().heroesOwned())
        if (hero->hashCode() == hashcode) return hero;
    return nullptr;
}

bool DataKnights::checkHeroOwned(int heroId) {
    return std::ranges::any_of(player().heroesOwned(), [heroId](const auto& hero) { return hero->id() == heroId; });
}

// An unknown hash code changes nothing. Hash code 0 is refused because blanked records and empty
// seats use it, so it stands for no knight.
void DataKnights::fireHeroOwned(int hashCode) {
    if (hashCode == 0) {
        logInfo("Tamsel FireHeroOwned :{} return null.", hashCode);
        return;
    }
    GDEPlayerData& p = player();
    auto& heroes = p.heroesOwned();
    const auto found = std::ranges::find_if(heroes, [hashCode](const auto& h) { return h->hashCode() == hashCode; });
    if (found == heroes.end()) return;
    // Holds the record itself, so it can still be blanked after the list has let go of it.
    const RecordRef<GDEHeroData> hero = *found;
    // Must come before the erase and the blanking: it finds the knight through the list and reads
    // its state. Later it would find nothing, and the seat would keep the old hash code.
    removeFromTeam(hashCode);
    heroes.erase(std::ranges::find(heroes, hero));

    hero->id(0);
    hero->index(0);
    hero->n_exp("0");
    hero->lv(0);
    hero->name("");
    hero->n_fightForce("0");
    hero->state(static_cast<int>(KnightState::Idle));
    hero->hashCode(0);
    hero->starNumUpgradeTimes(0);
    hero->wakeNum(0);
    setPotionGains(*hero, {"0", "0", "0", "0", "0"});
    for (const auto& entry : kSlots)
        if (const RecordRef<GDEEquipmentData>& record = ((*hero).*entry.second)()) record->equipId(0);

    area::post("KnightsNumberChanged");
    p.Set_heroesOwned();
}

void DataKnights::fireAllKnights() {
    manager().ChangeGem(kFireAllGems);
    // The hash codes are copied first because fireHeroOwned erases from heroesOwned, which must
    // not shrink under a loop that walks it.
    std::vector<int> hashCodes;
    for (const RecordRef<GDEHeroData>& hero : player().heroesOwned()) hashCodes.push_back(hero->hashCode());
    for (const int hashCode : hashCodes) fireHeroOwned(hashCode);
}

// The stored state alone decides which team is searched. Idle and Mission change nothing.
void DataKnights::removeFromTeam(int hashCode) {
    const RecordRef<GDEHeroData> hero = GetHeroOwnedByHashcode(hashCode);
    if (!hero) return;
    switch (static_cast<KnightState>(hero->state())) {
        case KnightState::Battle: removeHeroFromBattleTeam(hashCode); break;
        case KnightState::Dispatched: removeHeroFromDispatchTeam(hashCode); break;
        case KnightState::Employee: removeHeroFromEmployeeTeam(hashCode); break;
        default: break;
    }
}

// The seat is set to 0 and not erased, so the others keep their places: 7, 9, 4 without 9 becomes
// 7, 0, 4. The state turns Idle even if no seat held the knight.
void DataKnights::removeHeroFromBattleTeam(int hashcode) {
    auto& seats = player().heroesTeam();
    if (const auto seat = std::ranges::find(seats, hashcode); seat != seats.end()) {
        *seat = 0;
        player().Set_heroesTeam();
    }
    setStateOfAll(hashcode, KnightState::Idle);
}

void DataKnights::removeHeroFromDispatchTeam(int hashcode) {
    BXDataManager& dm = manager();
    for (MineTeamData* team :
         {static_cast<MineTeamData*>(dm.woodTeam.get()), static_cast<MineTeamData*>(dm.stoneTeam.get()),
          static_cast<MineTeamData*>(dm.copperTeam.get())}) {
        // A team may be unset, and the other teams must still be searched.
        if (!team) continue;
        for (Field<int>* member : {&team->knight1Hashcode, &team->knight2Hashcode, &team->knight3Hashcode}) {
            if ((*member)() != hashcode) continue;
            (*member)(0);
            // Leaves the loop over the members only, so the search goes on with the next team.
            break;
        }
    }
    setStateOfAll(hashcode, KnightState::Idle);
}

void DataKnights::removeHeroFromMissionTeam(int) {}

// Without an employee team there is no seat to clear, but the knight still becomes Idle.
void DataKnights::removeHeroFromEmployeeTeam(int hashcode) {
    if (const RecordRef<GDEEmployeeTeamData>& team = player().employeeTeam()) {
        for (Field<int>* member : {&team->employee1Hashcode, &team->employee2Hashcode, &team->employee3Hashcode}) {
            if ((*member)() != hashcode) continue;
            (*member)(0);
            break;
        }
    }
    setStateOfAll(hashcode, KnightState::Idle);
}

}  // namespace tw
