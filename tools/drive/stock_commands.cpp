// `stock KIND COUNT` puts one piece of each of the first COUNT rows of a kind's table into the bag, a stack each, as a
// forge or a battle's chest would: a quick way for a script to fill a bag kind to its room.
#include "data/data_manager.h"
#include "drive/driver.h"

namespace tw {
namespace {

struct StockKind {
    std::string_view name;
    std::string_view table;
};

constexpr StockKind kKinds[] = {
    {"armour", "armor"}, {"handheld", "handheld"}, {"stone", "stone"}, {"potion", "potion"}, {"material", "material"},
};

std::string cell(const TableRow& row, std::string_view column) {
    const auto found = row.find(column);
    return found == row.end() ? std::string() : found->second;
}

void stockRow(std::string_view kind, const TableRow& row) {
    BXDataManager& dm = BXDataManager::Instance();
    const int id = DataTables::getInteger(row, "id");
    const int level = std::max(1, DataTables::getInteger(row, "level"));
    if (kind == "armour") {
        dm.addArmor(id, level, 0, static_cast<int>(DataTables::getArmorTypeByString(cell(row, "type"))), 1);
    } else if (kind == "handheld") {
        dm.addHandheld(id, level, 0, static_cast<int>(DataTables::getHandheldTypeByString(cell(row, "type"))), 1);
    } else if (kind == "stone") {
        dm.addStone(id, level, 0, static_cast<int>(DataTables::getStoneTypeByString(cell(row, "type"))), 1);
    } else if (kind == "potion") {
        dm.addPotion(id, DataTables::getInteger(row, "canUseInGame") == 1, 1);
    } else {
        dm.addMaterial(id, 1);
    }
}

const bool stockAdded = Driver::addCommand("stock", [](Driver& driver, ScriptLine& line) {
    const std::string kind = line.word("KIND");
    const int count = static_cast<int>(line.number("COUNT"));
    line.end();
    const auto found = std::ranges::find(kKinds, kind, &StockKind::name);
    if (found == std::end(kKinds)) throw DriveError("KIND is armour, handheld, stone, potion or material");
    const TableList table = BXDataManager::Instance().ReadFromCSV(found->table);
    if (count < 1 || count > table.count()) {
        throw DriveError(fmt::format("COUNT is 1 to {}, the rows of the {} table", table.count(), found->table));
    }
    for (int row = 0; row < count; ++row) stockRow(kind, table[static_cast<std::size_t>(row)]);
    driver.step();
});

}  // namespace
}  // namespace tw
