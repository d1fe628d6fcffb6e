/*
 * Keeps the player's bag: it adds, sells and counts stacks of equipment, potions and materials,
 * and checks whether more would fit. The three equipment kinds run through shared templates, and a
 * small type for each kind names its saved list, its sub-kind field and the knight slots it can
 * sit in. Adding merges into a matching stack or makes a record under a fresh index, while selling
 * shrinks a stack or erases it. Free pieces are not stored but worked out each time from the
 * stacks and from what the owned knights wear.
 */
#include "data/item_stacks.h"

#include <array>

#include <fmt/format.h>

#include "data/area_access.h"
#include "platform/log.h"
#include "platform/random.h"

namespace tw {

using area::manager;
using area::player;

namespace {

using Slot = Field<RecordRef<GDEEquipmentData>> GDEHeroData::*;

/// What sets the three kinds of equipment apart; everything else they share.
template <class Stack>
struct Kind;

// Armour has one slot per knight. The counts of worn pieces loop over this array, so a further
// slot would need only another entry here.
template <>
struct Kind<GDEArmorData> {
    static constexpr std::string_view key = "armor";
    static constexpr auto list = &GDEPlayerData::armors;
    static constexpr auto type = &GDEArmorData::armorType;
    static constexpr auto room = &GDEPlayerData::armorUnlockedNum;
    static constexpr std::array<Slot, 1> slots = {&GDEHeroData::equipedArmor};
};

// Each hand is counted by itself, so a knight with the same piece in both hands takes two off its
// free count.
template <>
struct Kind<GDEHandheldData> {
    static constexpr std::string_view key = "handheld";
    static constexpr auto list = &GDEPlayerData::handhelds;
    static constexpr auto type = &GDEHandheldData::handheldType;
    static constexpr auto room = &GDEPlayerData::handheldUnlockedNum;
    static constexpr std::array<Slot, 2> slots = {&GDEHeroData::equipedMasterHand, &GDEHeroData::equipedSlaveHand};
};

template <>
struct Kind<GDEStoneData> {
    static constexpr std::string_view key = "stone";
    static constexpr auto list = &GDEPlayerData::stones;
    static constexpr auto type = &GDEStoneData::stoneType;
    static constexpr auto room = &GDEPlayerData::stoneUnlockedNum;
    static constexpr std::array<Slot, 2> slots = {&GDEHeroData::equipedStone1, &GDEHeroData::equipedStone2};
};

// Limits the search in newIndex, not the length of a list; freshIndex can go beyond it.
constexpr int kMostRecords = 199;

// Tries the numbers upwards, so an index that a sold stack gave up is used again: with 1, 2 and 4
// held the answer is 3. Nothing is reserved; the number counts as held only once a record with it
// is in the list.
template <class Record>
int newIndex(const SavedList<RecordRef<Record>>& records) {
    for (int candidate = 1; candidate <= kMostRecords; ++candidate) {
        const bool held = std::ranges::any_of(records, [candidate](const auto& r) { return r->index() == candidate; });
        if (!held) return candidate;
    }
    return 0;
}

/// The index of a new record. The rule gives 0 once 1 to 199 are all held; should 0 be held too, the record takes the
/// first free number above 199, so that no two records share a key and so write over each other.
template <class Record>
int freshIndex(const SavedList<RecordRef<Record>>& records) {
    int index = newIndex(records);
    const auto held = [&records](int candidate) {
        return std::ranges::any_of(records, [candidate](const auto& r) { return r->index() == candidate; });
    };
    if (index != 0 || !held(0)) return index;
    // This ends because a list is finite, so some number above 199 is free. With 0 to 201 held it
    // stops at 202.
    for (index = kMostRecords + 1; held(index); ++index) {
    }
    return index;
}

// Gives a reference, so callers change the saved list itself and not a copy.
template <class Stack>
auto& stacksOf() {
    return (player().*Kind<Stack>::list)();
}

// Called when the list gains or loses a record. A mere change of count goes through the record's
// own field and returns without it.
template <class Stack>
void storeStacks() {
    (player().*Kind<Stack>::list).store();
}

// A stack matches only if id, level and upgrade count all agree. The sub-kind is not compared, and
// a merge leaves the one that the stack already has.
template <class Stack>
void addEquipment(int id, int lv, int upLv, int type, int num) {
    // Comes before the search, so pieces that merge and pieces that start a new stack count alike.
    manager().addAchievementDataByType("ownEquip", num);
    auto& stacks = stacksOf<Stack>();
    for (const RecordRef<Stack>& stack : stacks) {
        if (stack->id() == id && stack->lv() == lv && stack->upLv() == upLv) {
            stack->num.add(num);
            return;
        }
    }
    // The index must be known before the record is made, because it is part of the key: index 7 of
    // the armour list gives "armor7".
    const int index = freshIndex(stacks);
    RecordRef<Stack> stack = makeRecord<Stack>(fmt::format("{}{}", Kind<Stack>::key, index));
    stack->id(id);
    stack->lv(lv);
    stack->upLv(upLv);
    stack->num(num);
    stack->index(index);
    ((*stack).*Kind<Stack>::type)(type);
    // The record joins the list only once its fields are filled, so the list is not stored with a
    // half-filled stack.
    stacks.push_back(stack);
    storeStacks<Stack>();
}

// The level is not compared here, so of two stacks that differ only in level, the one earlier in
// the list gives the pieces.
template <class Stack>
void takeEquipment(int id, int upLv, int num) {
    auto& stacks = stacksOf<Stack>();
    const auto stack =
        std::ranges::find_if(stacks, [&](const RecordRef<Stack>& s) { return s->id() == id && s->upLv() == upLv; });
    if (stack == stacks.end()) return;
    // Taking the full count or more falls through to the erase below: from a stack of 5, taking 3
    // leaves 2, while taking 5 or 8 removes the stack. So no stack is left with a count of 0 or
    // less by a sale.
    if (num < (*stack)->num()) {
        (*stack)->num.add(-num);
        return;
    }
    stacks.erase(stack);
    storeStacks<Stack>();
}

// Takes the count of the first matching stack and subtracts one for each knight slot that names
// the same id and upgrade count; the level plays no part. A stack of 5 with two pieces worn gives
// 3, and no stack with one piece worn gives -1.
template <class Stack>
int freePieces(int equipId, int upLv) {
    int pieces = 0;
    for (const RecordRef<Stack>& stack : stacksOf<Stack>()) {
        if (stack->id() == equipId && stack->upLv() == upLv) {
            pieces = stack->num();
            break;
        }
    }
    for (const RecordRef<GDEHeroData>& hero : player().heroesOwned()) {
        for (const Slot slot : Kind<Stack>::slots) {
            const RecordRef<GDEEquipmentData>& worn = ((*hero).*slot)();
            if (worn && worn->equipId() == equipId && worn->equipUpLv() == upLv) --pieces;
        }
    }
    return pieces;
}

/// The stacks with at least one piece that nobody wears. A worn piece is taken from the first stack of its id, level
/// and upgrade count, as the bag's own view takes it.
template <class Stack>
int stacksWithFreePieces() {
    // Worn pieces are struck off these copies while the slots are walked, so the saved counts stay
    // as they are.
    struct Copy {
        int id, lv, upLv, num;
    };
    std::vector<Copy> copies;
    for (const RecordRef<Stack>& stack : stacksOf<Stack>())
        copies.push_back({stack->id(), stack->lv(), stack->upLv(), stack->num()});
    for (const RecordRef<GDEHeroData>& hero : player().heroesOwned()) {
        for (const Slot slot : Kind<Stack>::slots) {
            const RecordRef<GDEEquipmentData>& worn = ((*hero).*slot)();
            // A slot record with id 0 is passed over like an empty slot.
            if (!worn || worn->equipId() == 0) continue;
            const auto copy = std::ranges::find_if(copies, [&](const Copy& c) {
                return c.id == worn->equipId() && c.lv == worn->equipLv() && c.upLv == worn->equipUpLv();
            });
            // A worn piece without a stack lowers nothing here, whereas in freePieces it pushes
            // the result below 0.
            if (copy == copies.end()) continue;
            // A count below 2 means that the last free piece is worn, so the copy goes. A stack of
            // 3 worn by three knights falls to 2, then to 1, and is then erased and no longer
            // counted.
            if (copy->num < 2) {
                copies.erase(copy);
            } else {
                --copy->num;
            }
        }
    }
    return static_cast<int>(copies.size());
}

// A table level of 20 with 3 upgrades gives 26. An id that the table lacks gives the bare upgrade
// count, not 0.
int levelFromTable(std::string_view table, int equipId, int upLv) {
    for (const TableRow& row : manager().ReadFromCSV(table))
        if (DataTables::getInteger(row, "id") == equipId) return DataTables::getInteger(row, "level") + 2 * upLv;
    return upLv;
}

// The number of places that the fit checks below must find free.
int tenOrOne(bool isTen) {
    return isTen ? 10 : 1;
}

}  // namespace

void DataItemStacks::addArmor(int id, int lv, int upLv, int type, int num) {
    addEquipment<GDEArmorData>(id, lv, upLv, type, num);
}
void DataItemStacks::addHandheld(int id, int lv, int upLv, int type, int num) {
    addEquipment<GDEHandheldData>(id, lv, upLv, type, num);
}
void DataItemStacks::addStone(int id, int lv, int upLv, int type, int num) {
    addEquipment<GDEStoneData>(id, lv, upLv, type, num);
}

// Potions match on id alone. Both paths store the list, and a new stack gets a fresh index for its
// key, such as "Potion4".
void DataItemStacks::addPotion(int potionId, bool canUseInGame, int num) {
    GDEPlayerData& p = player();
    for (const RecordRef<GDEPotionData>& potion : p.potions()) {
        if (potion->id() != potionId) continue;
        potion->num.add(num);
        potion->canUseInGame(canUseInGame);
        p.Set_potions();
        return;
    }
    const int index = freshIndex(p.potions());
    RecordRef<GDEPotionData> potion = makeRecord<GDEPotionData>(fmt::format("Potion{}", index));
    potion->id(potionId);
    potion->num(num);
    potion->index(index);
    potion->canUseInGame(canUseInGame);
    p.potions().push_back(potion);
    p.Set_potions();
}

// The key comes from the material id and not from an index: 10003 gives "Material10003". The
// search must therefore come first, because a second record for the same id would have the same
// key.
void DataItemStacks::addMaterial(int materialId, int num) {
    GDEPlayerData& p = player();
    for (const RecordRef<GDEEHMaterialData>& material : p.materials()) {
        if (material->id() != materialId) continue;
        material->num.add(num);
        p.Set_materials();
        return;
    }
    RecordRef<GDEEHMaterialData> material = makeRecord<GDEEHMaterialData>(fmt::format("Material{}", materialId));
    material->id(materialId);
    material->num(num);
    p.materials().push_back(material);
    p.Set_materials();
}

void DataItemStacks::addEquip(BXConstants::EquipType type, int id, int lv, int equipType, int num) {
    // Callers pass the upgrade count fourth and the sub-kind fifth, and mean one piece.
    switch (type) {
        // The names shift by one place here: equipType lands in upLv, and num in type. A call with
        // id 5, level 10, then 2 and 3, adds one piece with upgrade count 2 and sub-kind 3.
        case BXConstants::EquipType::Armor: addArmor(id, lv, equipType, num, 1); break;
        case BXConstants::EquipType::Handheld: addHandheld(id, lv, equipType, num, 1); break;
        case BXConstants::EquipType::Stone: addStone(id, lv, equipType, num, 1); break;
        default: break;
    }
}

// Returns the bare rule with its 0 for a full range, while the add methods use freshIndex. Two
// calls with no add between them give the same number.
int DataItemStacks::GetNewArmorIndex() {
    return newIndex(player().armors());
}
int DataItemStacks::GetNewHandheldIndex() {
    return newIndex(player().handhelds());
}
int DataItemStacks::GetNewStoneIndex() {
    return newIndex(player().stones());
}
int DataItemStacks::GetNewPotionIndex() {
    return newIndex(player().potions());
}

// Takes the pieces without paying for them and without looking at what knights wear. A caller that
// must spare worn pieces has to ask getUnequipedArmorNumById first.
void DataItemStacks::sellArmor(int id, int upLv, int num) {
    takeEquipment<GDEArmorData>(id, upLv, num);
}
void DataItemStacks::sellHandheld(int id, int upLv, int num) {
    takeEquipment<GDEHandheldData>(id, upLv, num);
}
void DataItemStacks::sellStone(int id, int upLv, int num) {
    takeEquipment<GDEStoneData>(id, upLv, num);
}

int DataItemStacks::getUnequipedArmorNumById(int equipId, int upLv) {
    return freePieces<GDEArmorData>(equipId, upLv);
}
int DataItemStacks::getUnequipedHandheldNumById(int equipId, int upLv) {
    return freePieces<GDEHandheldData>(equipId, upLv);
}
int DataItemStacks::getUnequipedStoneNumById(int equipId, int upLv) {
    return freePieces<GDEStoneData>(equipId, upLv);
}

// Any type other than these three gives 0.
int DataItemStacks::getEquipLevelById(BXConstants::EquipType type, int equipId, int upLv) {
    switch (type) {
        case BXConstants::EquipType::Armor: return getArmorLevelById(equipId, upLv);
        case BXConstants::EquipType::Handheld: return getHandheldLevelById(equipId, upLv);
        case BXConstants::EquipType::Stone: return getStoneLevelById(equipId, upLv);
        default: return 0;
    }
}
int DataItemStacks::getArmorLevelById(int equipId, int upLv) {
    return levelFromTable("armor", equipId, upLv);
}
int DataItemStacks::getHandheldLevelById(int equipId, int upLv) {
    return levelFromTable("handheld", equipId, upLv);
}
int DataItemStacks::getStoneLevelById(int equipId, int upLv) {
    return levelFromTable("stone", equipId, upLv);
}

int DataItemStacks::getArmorUnlockedNum() {
    return player().armorUnlockedNum();
}
int DataItemStacks::getHandheldUnlockedNum() {
    return player().handheldUnlockedNum();
}
int DataItemStacks::getStoneUnlockedNum() {
    return player().stoneUnlockedNum();
}
int DataItemStacks::getPotionUnlockedNum() {
    return player().potionUnlockedNum();
}
int DataItemStacks::getMaterialUnlockedNum() {
    return player().materialUnlockedNum();
}
// Each call adds one fixed step, with no upper limit checked here. checkArmorUnequipedUpToMaxNum
// reads the same field, so the new room counts from its next call.
void DataItemStacks::addArmorUnlockedNum() {
    player().armorUnlockedNum.add(BXConstants::bagItemUnlockedNumPerTime);
}
void DataItemStacks::addHandheldUnlockedNum() {
    player().handheldUnlockedNum.add(BXConstants::bagItemUnlockedNumPerTime);
}
void DataItemStacks::addStoneUnlockedNum() {
    player().stoneUnlockedNum.add(BXConstants::bagItemUnlockedNumPerTime);
}
void DataItemStacks::addPotionUnlockedNum() {
    player().potionUnlockedNum.add(BXConstants::bagItemUnlockedNumPerTime);
}
void DataItemStacks::addMaterialUnlockedNum() {
    player().materialUnlockedNum.add(BXConstants::bagItemUnlockedNumPerTime);
}

// Counts stacks, not pieces, and a stack whose pieces are all worn takes no room. With 50 places,
// one more fits up to a count of 49, and ten more fit up to 40.
bool DataItemStacks::checkArmorUnequipedUpToMaxNum(bool isTen) {
    const int count = stacksWithFreePieces<GDEArmorData>();
    const int room = player().armorUnlockedNum();
    logInfo("Count{}/{}", count, room);
    return count > room - tenOrOne(isTen);
}

bool DataItemStacks::checkHandheldUnequipedUpToMaxNum(bool isTen) {
    const int count = stacksWithFreePieces<GDEHandheldData>();
    const int room = player().handheldUnlockedNum();
    logInfo("Count{}/{}", count, room);
    return count > room - tenOrOne(isTen);
}

bool DataItemStacks::checkStoneUnequipedUpToMaxNum(bool isTen) {
    return stacksWithFreePieces<GDEStoneData>() > player().stoneUnlockedNum() - tenOrOne(isTen);
}

// Potions have no knight slots to subtract, so every record takes one place, whatever its count.
bool DataItemStacks::checkPotionUpToMaxNum(bool isTen) {
    const int count = player().potions().count();
    const int room = player().potionUnlockedNum();
    logInfo("Count{}/{}", count, room);
    return count > room - tenOrOne(isTen);
}

// The answer is drawn anew on each call, so the same permanent id can pass once and fail the next
// time; ask once per pick.
bool DataItemStacks::showPermanetPotion(std::string_view id) {
    constexpr int kFirstPermanent = 10078;
    constexpr int kLastPermanent = 10089;
    constexpr float kKeptFrom = 0.7f;
    const int potion = DataTables::getInteger(id);
    if (potion < kFirstPermanent || potion > kLastPermanent) return true;
    return randomRange(0.0f, 1.0f) >= kKeptFrom;
}

// Fills only an empty list, so a repeated call adds nothing. It gives 19 materials of 1000 each.
void DataItemStacks::testMaterials() {
    if (!player().materials().empty()) return;
    for (int id = 10001; id <= 10019; ++id) addMaterial(id, 1000);
}

// The ids split by the in-game flag: the 7 up to 10077 get it, and the 15 from 10078 on do not.
void DataItemStacks::testPotions() {
    if (!player().potions().empty()) return;
    for (int id = 10071; id <= 10077; ++id) addPotion(id, true, 500);
    for (int id = 10078; id <= 10092; ++id) addPotion(id, false, 500);
}

}  // namespace tw
