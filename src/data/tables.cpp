/*
 * Loads the game's CSV tables and looks things up in them. A kept table has an entry that ties its
 * name to a keeper and to the member field that holds it; keptOrRead fills that field at the first
 * request and hands it out from then on. ReadDataFromCSV and ReadAnimDataFromCSV bypass the fields
 * and read the file at each call. Rows are found by cell text through indexes built on demand, and
 * the remaining functions turn cell text into ints and types or draw a rarity.
 */
#include "data/tables.h"

#include <stdexcept>

#include <fmt/format.h>

#include "core/constants.h"
#include "engine/resources/csv.h"
#include "engine/resources/resources.h"
#include "platform/random.h"

namespace tw {

using BXConstants::ArmorType;
using BXConstants::HandheldType;
using BXConstants::StoneType;

// The first search on a column indexes all its rows, and later ones use that index, so the rows
// must not change afterwards. Rows without the column are left out. The result points into the
// table and is null when nothing matches.
const TableRow* DataTable::find(std::string_view column, std::string_view value) const {
    auto index = _indexes.find(column);
    if (index == _indexes.end()) {
        index = _indexes.emplace(std::string(column), Index()).first;
        for (std::size_t position = 0; position < _rows.size(); ++position) {
            const auto cell = _rows[position].find(column);
            // The earlier of two rows with one key is the one found.
            if (cell != _rows[position].end()) index->second.emplace(cell->second, position);
        }
    }
    const auto found = index->second.find(value);
    return found == index->second.end() ? nullptr : &_rows[found->second];
}

const TableRow* DataTable::findById(int id) const {
    // Ids are matched as text, so 7001 finds the cell "7001" but not "07001".
    return find("id", std::to_string(id));
}

namespace {

constexpr std::string_view kGeneralFolder = "Data/";
constexpr std::string_view kAnimationFolder = "Data/animation/";

}  // namespace

// Each entry needs a field of its own, or two tables would share one slot. Names must be unique
// across keepers as well, because isTableKept and preloadTable search by name alone.
const std::vector<DataTables::Kept>& DataTables::keptTables() {
    // In the order in which the start-up reads them ahead; the last three only their own readers keep.
    static const std::vector<Kept> kept = {
        {"achievement", Keeper::General, &DataTables::dataListResult1},
        {"armor", Keeper::General, &DataTables::dataListResult2},
        {"decoration", Keeper::General, &DataTables::dataListResult3},
        {"enemy", Keeper::General, &DataTables::dataListResult4},
        {"femaleHeadOffset", Keeper::General, &DataTables::dataListResult5},
        {"femaleNames", Keeper::General, &DataTables::dataListResult6},
        {"forgeLvUp", Keeper::General, &DataTables::dataListResult7},
        {"forgeMaterial", Keeper::General, &DataTables::dataListResult8},
        {"handheld", Keeper::General, &DataTables::dataListResult9},
        {"maleHeadOffset", Keeper::General, &DataTables::dataListResult10},
        {"maleNames", Keeper::General, &DataTables::dataListResult11},
        {"material", Keeper::General, &DataTables::dataListResult12},
        {"knightLvUp", Keeper::General, &DataTables::dataListResult13},
        {"potion", Keeper::General, &DataTables::dataListResult14},
        {"relic", Keeper::General, &DataTables::dataListResult15},
        {"stone", Keeper::General, &DataTables::dataListResult16},
        {"target", Keeper::General, &DataTables::dataListResult17},
        {"enemyAnim", Keeper::Animation, &DataTables::dataListResult18},
        {"knightAnim0", Keeper::Animation, &DataTables::dataListResult20},
        {"knightAnim1", Keeper::Animation, &DataTables::dataListResult21},
        {"knightAnim2", Keeper::Animation, &DataTables::dataListResult22},
        {"knightAnim3", Keeper::Animation, &DataTables::dataListResult23},
        {"knightAnim4", Keeper::Animation, &DataTables::dataListResult24},
        {"knightAnim5", Keeper::Animation, &DataTables::dataListResult25},
        {"knightAnim6", Keeper::Animation, &DataTables::dataListResult26},
        {"knightAnim7", Keeper::Animation, &DataTables::dataListResult27},
        {"knightAnim8", Keeper::Animation, &DataTables::dataListResult28},
        {"mainTarget", Keeper::General, &DataTables::dataListResult29},
        {"knightAnim9", Keeper::Animation, &DataTables::dataListResult30},
        {"resource", Keeper::Own, &DataTables::dataListResult31},
        {"charatorImage", Keeper::Own, &DataTables::dataListResult32},
        {"effect", Keeper::Own, &DataTables::dataListResult33},
    };
    return kept;
}

const std::vector<std::string_view>& DataTables::preloadedTables() {
    // Built once. The views refer to string literals in the kept list and so stay valid for the
    // whole run.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const Kept& kept : keptTables())
            if (kept.keeper != Keeper::Own) list.push_back(kept.name);
        return list;
    }();
    return names;
}

// The keeper has to match too: asking the general reader for "enemyAnim" finds no entry, and the
// name is then looked up in the general folder without being kept.
const DataTables::Kept* DataTables::keptTable(std::string_view name, Keeper keeper) {
    for (const Kept& kept : keptTables())
        if (kept.name == name && kept.keeper == keeper) return &kept;
    return nullptr;
}

TableList DataTables::readTable(std::string_view path) {
    const std::string file = fmt::format("{}.csv", path);
    const std::optional<std::string> text = readAsset(file);
    // A missing table is an error for the caller to handle, not an empty list.
    if (!text) throw std::runtime_error(fmt::format("the table {} is missing", file));
    return TableList(std::make_shared<const DataTable>(ZNHelper::ConvertCsvListToDictWithAttributes(readCsv(*text))));
}

TableList DataTables::keptOrRead(std::string_view name, Keeper keeper) {
    // Tables with the keeper Own lie in the general folder too; only Animation has a folder of its
    // own.
    const std::string_view folder = keeper == Keeper::Animation ? kAnimationFolder : kGeneralFolder;
    const Kept* kept = keptTable(name, keeper);
    if (!kept) return readTable(fmt::format("{}{}", folder, name));
    TableList& field = this->*kept->field;
    // When the read throws, the field stays empty and the next request tries again.
    if (!field) field = readTable(fmt::format("{}{}", folder, name));
    return field;
}

TableList DataTables::ReadFromCSV(std::string_view filename) {
    return keptOrRead(filename, Keeper::General);
}

TableList DataTables::ReadDataFromCSV(std::string_view filename) {
    return readTable(fmt::format("{}{}", kGeneralFolder, filename));
}

TableList DataTables::ReadAnimFromCSV(std::string_view filename) {
    return keptOrRead(filename, Keeper::Animation);
}

TableList DataTables::ReadAnimDataFromCSV(std::string_view filename) {
    return readTable(fmt::format("{}{}", kAnimationFolder, filename));
}

bool DataTables::isTableKept(std::string_view filename) const {
    for (const Kept& kept : keptTables())
        if (kept.name == filename) return static_cast<bool>(this->*kept.field);
    return false;
}

bool DataTables::preloadTable(std::string_view filename) {
    for (const Kept& kept : keptTables()) {
        // The entry supplies the keeper, so one call serves general and animation tables alike.
        // True means that the name is a kept table, even if it was in memory before; an unknown
        // name returns false and reads nothing.
        if (kept.name != filename) continue;
        keptOrRead(filename, kept.keeper);
        return true;
    }
    return false;
}

const TableRow* DataTables::ReadResourceCsv(int id) {
    // The row may be handed out as a pointer because the member field keeps the table alive after
    // this call. It is null for an unknown id.
    return keptOrRead("resource", Keeper::Own)->findById(id);
}

const TableRow* DataTables::ReadEffectCsv(int id) {
    return keptOrRead("effect", Keeper::Own)->findById(id);
}

TableList DataTables::ReadCharatorImageCsv() {
    return keptOrRead("charatorImage", Keeper::Own);
}

const TableRow* DataTables::ReadCharatorImageItem(int id) {
    return ReadCharatorImageCsv()->findById(id);
}

int DataTables::getInteger(std::string_view s) {
    return ZNHelper::ParseInt(s);
}

// An absent column reads as 0, which checkCareerUnlocked relies on for buildings that a row does
// not ask for.
int DataTables::getInteger(const TableRow& row, std::string_view column) {
    const auto cell = row.find(column);
    return cell == row.end() ? 0 : getInteger(cell->second);
}

// Takes the result of a find as it comes: a null row reads as 0.
int DataTables::getInteger(const TableRow* row, std::string_view column) {
    return row ? getInteger(*row, column) : 0;
}

// Fills a pool with copies of each rarity in proportion to its weight and draws one evenly. The
// weights need not add up to 1: 0.5 and 0.3 with three zeros give 50 + 31 = 81 entries, so rarity
// 1 has 50 chances in 81. A weight of zero or less adds no copies, and an empty pool gives rarity
// 1.
int DataTables::getRandomRarityByProb(float prob1, float prob2, float prob3, float prob4, float prob5) {
    std::vector<int> pool;
    const float weights[] = {prob1, prob2, prob3, prob4, prob5};
    for (int rarity = 1; rarity <= 5; ++rarity) {
        // Single precision on purpose: 0.3 gives 31 copies, and the odds players know depend on it.
        const float copies = weights[rarity - 1] * 100.0f;
        for (int copy = 0; static_cast<float>(copy) < copies; ++copy) pool.push_back(rarity);
    }
    if (pool.empty()) return 1;
    return pool[static_cast<std::size_t>(randomIndex(pool.size()))];
}

// Any text other than the two names, the empty one included, counts as light armor.
ArmorType DataTables::getArmorTypeByString(std::string_view s) {
    if (s == "重甲") return ArmorType::HeavyArmor;
    if (s == "皮甲") return ArmorType::LeatherArmor;
    return ArmorType::LightArmor;
}

HandheldType DataTables::getHandheldTypeByString(std::string_view s) {
    static const std::map<std::string_view, HandheldType> kinds = {
        {"剑", HandheldType::Sword},         {"斧", HandheldType::Axe},      {"法杖", HandheldType::Wand},
        {"弓", HandheldType::Bow},           {"弩", HandheldType::CrossBow}, {"盾", HandheldType::Shield},
        {"魔法球", HandheldType::MagicBall}, {"镰刀", HandheldType::Scythe}, {"锤", HandheldType::Hammer},
        {"石中剑", HandheldType::UnEquiped},
    };
    const auto kind = kinds.find(s);
    // An unknown or empty name becomes a sword, so a misspelled cell in a table shows up as a
    // wrong type and not as an error.
    return kind == kinds.end() ? HandheldType::Sword : kind->second;
}

// Unknown text falls back to Stone1, so "Stone1" itself needs no test.
StoneType DataTables::getStoneTypeByString(std::string_view s) {
    if (s == "Stone2") return StoneType::Stone2;
    if (s == "Stone3") return StoneType::Stone3;
    return StoneType::Stone1;
}

std::string DataTables::getCurrVersion() {
    return BXConstants::CURR_VERSION_CODE;
}

}  // namespace tw
