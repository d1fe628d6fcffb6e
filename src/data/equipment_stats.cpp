/*
 * Turns equipment table rows into fight forces, star counts and stat blocks. Forces and stars are
 * read from a row by id, while the block setters first fetch the knight's slot, look up its row
 * and copy the stats across with the upgrade growth applied. An id without a row gives 0 or leaves
 * the block untouched. `growByUpgrade` is the one growth rule, shared by the public getters and
 * the blocks, so a change to it reaches both.
 */
#include "data/equipment_stats.h"

#include "data/area_access.h"
#include "data/stat_holders.h"
#include "data/table_cells.h"
#include "engine/math/arithmetic.h"

namespace tw {
namespace {

constexpr int kFiveStars = 5;

TableList rowsOf(std::string_view table) {
    return area::manager().ReadFromCSV(table);
}

int rowFightForce(std::string_view table, int id) {
    const TableRow* row = rowsOf(table)->findById(id);
    if (!row) return 0;
    return equipmentFightForce(cellInt(*row, "hp"), cellInt(*row, "str"), cellInt(*row, "mp"),
                               cellInt(*row, "mgDamage"));
}

// A piece held at two upgrade levels lies in two stacks and counts twice, while a single stack of
// 4 counts once.
template <class Stack>
int fiveStarStacks(const SavedList<RecordRef<Stack>>& stacks, std::string_view table) {
    int count = 0;
    const TableList rows = rowsOf(table);
    for (const RecordRef<Stack>& stack : stacks) {
        const TableRow* row = rows->findById(stack->id());
        // The comparison adds 1 or 0. The test of the row comes first, so a stack whose id is not
        // in the table adds nothing and is not read.
        count += row && cellInt(*row, "rarity") == kFiveStars;
    }
    return count;
}

// Says where the block's ID comes from: the "id" cell of the row that was found, or the id kept in
// the slot. Armour uses the first, hands and stones the second.
enum class IdFrom { Row, Slot };

void fillFromSlot(const RecordRef<GDEEquipmentData>& slot, std::string_view table, IdFrom idFrom,
                  BXBasicProperty& block) {
    if (!slot || slot->equipId() == 0) return;
    const TableList rows = rowsOf(table);
    const TableRow* row = rows->findById(slot->equipId());
    // An unknown id leaves the block as it was, just as an empty slot does. A caller that reuses a
    // block must reset it first, or the previous piece's stats remain.
    if (!row) return;
    const int upLv = slot->equipUpLv();
    // LEVEL is the slot's base level, without upgrades. The upgrades show only in HP, STR,
    // MGDamage and MP: an "hp" cell of 50 at upgrade level 2 gives 150, while a "def" cell of 50
    // stays 50.
    block.initData(Stats{
        .LEVEL = slot->equipLv(),
        .HP = growByUpgrade(cellNumber(*row, "hp"), upLv),
        .STR = growByUpgrade(cellNumber(*row, "str"), upLv),
        .DEF = cellInt(*row, "def"),
        .SPEED = cellInt(*row, "speed"),
        .CRI = cellInt(*row, "cri"),
        .CRIDmg = cellInt(*row, "criDamage"),
        .DODGE = cellInt(*row, "dodge"),
        .DmgReduction = cellInt(*row, "dmgReduction"),
        .DmgReflection = cellInt(*row, "dmgReflection"),
        .GoldRate = cellNumber(*row, "goldRate"),
        .MGDamage = growByUpgrade(cellNumber(*row, "mgDamage"), upLv),
        .MGRate = cellInt(*row, "mgRate"),
        .MP = growByUpgrade(cellNumber(*row, "mp"), upLv),
        .HPRegenPerTurn = cellNumber(*row, "hpRegenPerTurn"),
        .ID = idFrom == IdFrom::Row ? cellInt(*row, "id") : slot->equipId(),
        .Name = area::manager().getEquipNameTranslation(cellText(*row, "name")),
    });
}

}  // namespace

// Integer division drops the remainder twice. With hp 100, str 20, mp 30 and mgDamage 15 the sum
// is 100 + 40 + 30 + 7 = 177, and the force is 35. The sum wraps on overflow, so huge stats can
// give a negative force.
int equipmentFightForce(int hp, int str, int mp, int mgDamage) {
    const int sum = wrappingAdd(wrappingAdd(wrappingAdd(hp, wrappingMultiply(2, str)), mp), mgDamage / 2);
    return sum / 5;
}

// Level 0 keeps the row's value and level 3 gives four times as much, so 120 becomes 480. A level
// of -1 or below, or one so high that adding 1 wraps, makes the factor zero or negative and yields
// a default Number.
Number growByUpgrade(const Number& num, int upLv) {
    const int factor = wrappingAdd(upLv, 1);
    if (factor <= 0) return {};
    return num * static_cast<float>(factor);
}

int DataEquipmentStats::getArmorFightForce(int id, int /*upLv*/) {
    return rowFightForce("armor", id);
}
int DataEquipmentStats::getHandheldFightForce(int id, int /*upLv*/) {
    return rowFightForce("handheld", id);
}
int DataEquipmentStats::getStoneFightForce(int id, int /*upLv*/) {
    return rowFightForce("stone", id);
}

Number DataEquipmentStats::getEquipHpByUpLv(const Number& num, int upLv) {
    return growByUpgrade(num, upLv);
}
Number DataEquipmentStats::getEquipMpByUpLv(const Number& num, int upLv) {
    return growByUpgrade(num, upLv);
}
Number DataEquipmentStats::getEquipStrByUpLv(const Number& num, int upLv) {
    return growByUpgrade(num, upLv);
}
Number DataEquipmentStats::getEquipMgDamageByUpLv(const Number& num, int upLv) {
    return growByUpgrade(num, upLv);
}

// The file name is the table's name as `ReadFromCSV` takes it, such as "armor". An id that is not
// in the table gives 0 stars.
int DataEquipmentStats::getEquipStarNum(const std::string& fileName, int id) {
    const TableList rows = rowsOf(fileName);
    const TableRow* row = rows->findById(id);
    return row ? cellInt(*row, "rarity") : 0;
}

int DataEquipmentStats::getStar5EquipmentsNum() {
    GDEPlayerData& player = area::player();
    return fiveStarStacks(player.armors(), "armor") + fiveStarStacks(player.handhelds(), "handheld") +
           fiveStarStacks(player.stones(), "stone");
}

void DataEquipmentStats::setArmor(int heroHashcode, BXArmor& armor) {
    fillFromSlot(area::manager().GetHeroEquipArmor(heroHashcode), "armor", IdFrom::Row, armor);
}

void DataEquipmentStats::setMasterHand(int heroHashcode, BXMasterHand& masterHand) {
    fillFromSlot(area::manager().GetHeroEquipMasterHand(heroHashcode), "handheld", IdFrom::Slot, masterHand);
}

void DataEquipmentStats::setSlaveHand(int heroHashcode, BXSlaveHand& slaveHand) {
    fillFromSlot(area::manager().GetHeroEquipSlaveHand(heroHashcode), "handheld", IdFrom::Slot, slaveHand);
}

// The flag picks the slot: false is the first stone, true the second. Both read the same table.
void DataEquipmentStats::setStone(int heroHashcode, BXStone& stone) {
    fillFromSlot(area::manager().GetHeroEquipStone(heroHashcode, false), "stone", IdFrom::Slot, stone);
}

void DataEquipmentStats::setStone2(int heroHashcode, BXStone& stone) {
    fillFromSlot(area::manager().GetHeroEquipStone(heroHashcode, true), "stone", IdFrom::Slot, stone);
}

}  // namespace tw
