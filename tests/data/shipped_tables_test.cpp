// Holds the shipped tables to the rules that the game relies on. Every problem names its table, the line of the file
// and the column, so that a bad edit says where it is.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <regex>
#include <set>

#include "data_test.h"
#include "engine/resources/csv.h"
#include "engine/strings.h"

namespace tw {
namespace {

using testing::IsEmpty;

/// A table's rows with the file lines they come from.
struct Shipped {
    // File name without folder or extension; every problem about the table starts with it.
    std::string name;
    // The cells of the file's first line in file order, duplicates included. Empty when the file
    // is missing or has no lines.
    std::vector<std::string> header;
    Table rows;

    /// The line of a row in the file: the header is line 1.
    static int line(std::size_t row) { return static_cast<int>(row) + 2; }
};

// Fixture that collects problems instead of stopping at the first one. The helpers below append to
// problems and carry on with whatever value they read, and the tests that use them end by
// expecting the list to be empty, so one run shows all the bad cells it met. GoogleTest builds a
// new fixture for each test, so no problem carries over from one test to the next.
class ShippedTables : public DataTest {
protected:
    // Gathers the keys that translated() looks up, from the CSV files under "text". A key is kept
    // when cells 1 to 3 of its row are all filled; a row with fewer than four cells or a gap in
    // one language is left out, and the fault appears later at the table cell that uses the key.
    ShippedTables() {
        for (const std::string& path : listAssets("text", ".csv")) {
            const std::vector<CsvRow> rows = readCsv(readAsset(path).value_or(""));
            // Starts at 1 to pass over the header line.
            for (std::size_t line = 1; line < rows.size(); ++line) {
                const CsvRow& row = rows[line];
                if (row.size() >= 4 && !row[1].empty() && !row[2].empty() && !row[3].empty()) texts.insert(row[0]);
            }
        }
    }

    /// Reads a table and checks what every table must be: no blank lines, a cell for each column, no quoted empty
    /// cells, and no column twice.
    Shipped table(const std::string& name, const std::string& folder = "Data/") {
        // A missing file gives one problem and an empty table, not an abort. The caller goes on,
        // so its column and coverage checks then add their own problems for the same table.
        const std::optional<std::string> text = readAsset(folder + name + ".csv");
        if (!text) {
            problems.push_back(name + ": the table is missing");
            return {name, {}, {}};
        }
        const std::vector<CsvRow> raw = readCsv(*text);
        // The header is kept apart from the rows because a map by column name can show neither the
        // column order nor a repeated name. Line numbers in problems hold only while the
        // conversion yields one row for each line after the header, in file order.
        Shipped shipped{name, raw.empty() ? CsvRow{} : raw[0], ZNHelper::ConvertCsvListToDictWithAttributes(raw)};
        // A set drops repeats, so a header of 22 cells with one name used twice gives 21 entries
        // and the sizes differ.
        const std::set<std::string> columns(shipped.header.begin(), shipped.header.end());
        if (columns.size() != shipped.header.size()) problems.push_back(name + ": a column name is used twice");
        for (std::size_t line = 1; line < raw.size(); ++line) {
            if (raw[line].size() != shipped.header.size())
                problems.push_back(fmt::format("{} line {}: {} cells for {} columns", name, line + 1, raw[line].size(),
                                               shipped.header.size()));
            // Bounded by both sizes, because a line with the wrong number of cells still gets here
            // and the message reads the header at the same index.
            for (std::size_t cell = 0; cell < raw[line].size() && cell < shipped.header.size(); ++cell)
                if (raw[line][cell] == "\"")
                    problems.push_back(fmt::format("{} line {} column {}: a quoted empty cell reads as a quote", name,
                                                   line + 1, shipped.header[cell]));
        }
        return shipped;
    }

    void fault(const Shipped& t, std::size_t row, std::string_view column, std::string_view what) {
        problems.push_back(fmt::format("{} line {} column {}: {}", t.name, Shipped::line(row), column, what));
    }
    // For faults of the table as a whole, such as a missing row, where there is no line to point
    // at.
    void fault(const Shipped& t, std::string_view what) { problems.push_back(fmt::format("{}: {}", t.name, what)); }

    // Names a missing column outright. Without this, cell() would read it as empty and the cause
    // would be hidden behind a fault on each row. Additional columns and a different order are
    // accepted.
    void requireColumns(const Shipped& t, const std::vector<std::string>& columns) {
        for (const std::string& column : columns)
            if (std::ranges::find(t.header, column) == t.header.end()) fault(t, "no column " + column);
    }

    // An absent column and an empty cell look the same to the caller. The result refers into the
    // row, so it must not outlive the table.
    static const std::string& cell(const TableRow& row, std::string_view column) {
        // Static, so that the reference returned for an absent column stays valid after the call.
        static const std::string none;
        const auto found = row.find(column);
        return found == row.end() ? none : found->second;
    }

    /// An int cell: digits with an optional minus, no padding.
    int integer(const Shipped& t, std::size_t row, std::string_view column, bool mayBeEmpty = false) {
        const std::string& text = cell(t.rows[row], column);
        // Accepts 0, 7 and -12; refuses 07, +7, 1.5 and text with spaces around it.
        static const std::regex plain("-?(0|[1-9][0-9]*)");
        // For optional cells such as nextUpgradeId: an empty one counts as 0 without a problem,
        // and the caller treats 0 as nothing there.
        if (text.empty() && mayBeEmpty) return 0;
        // The second half catches text that fits the pattern but that the game's own reader turns
        // into 0 although it is not written as 0; "-0" is such a case.
        if (!std::regex_match(text, plain) || (DataTables::getInteger(text) == 0 && text != "0"))
            fault(t, row, column, fmt::format("\"{}\" is not a plain int", text));
        // Read with the game's own function, so the tests judge the value the game would see. It
        // is returned even after a fault, to let the remaining checks run.
        return DataTables::getInteger(text);
    }
    /// A big-number cell: plain digits.
    Number number(const Shipped& t, std::size_t row, std::string_view column) {
        const std::string& text = cell(t.rows[row], column);
        // Unlike integer(), this takes no minus and sets no upper limit on the digits, and an
        // empty cell is a fault.
        static const std::regex digits("0|[1-9][0-9]*");
        if (!std::regex_match(text, digits)) fault(t, row, column, fmt::format("\"{}\" is not plain digits", text));
        return Number(text);
    }
    // Both ends belong to the range. The value comes back as read, not clamped, and a cell that is
    // no plain int can be reported twice: once by integer() and once for its range.
    int within(const Shipped& t, std::size_t row, std::string_view column, int low, int high) {
        const int value = integer(t, row, column);
        if (value < low || value > high)
            fault(t, row, column, fmt::format("{} is not within {}..{}", value, low, high));
        return value;
    }
    // The key need not be the cell's own text. Potions pass "POTION_NAME_" plus the id with column
    // "id", so the column here only says where to look.
    void translated(const Shipped& t, std::size_t row, std::string_view column, const std::string& key) {
        if (!texts.contains(key)) fault(t, row, column, fmt::format("\"{}\" has no text in all three languages", key));
    }
    /// Unique plain ids, by id.
    std::map<int, std::size_t> ids(const Shipped& t, std::string_view column = "id") {
        // Maps an id to its row index. emplace keeps the first row when an id repeats, and the
        // later row is the one reported.
        std::map<int, std::size_t> found;
        for (std::size_t row = 0; row < t.rows.size(); ++row) {
            const int id = integer(t, row, column);
            if (id == 0) fault(t, row, column, "0 is an empty slot, not an id");
            if (!found.emplace(id, row).second) fault(t, row, column, fmt::format("{} is used twice", id));
        }
        return found;
    }

    // Keys that have text in all three languages; filled by the constructor and only read
    // afterwards.
    std::set<std::string> texts;
    // Problems in the order they were found, each a full sentence part with table name and, where
    // there is one, line and column.
    std::vector<std::string> problems;
};

// Who may wear a kind decides nothing here; that every kind is one the game knows does.
const std::map<std::string, std::set<std::string>> kEquipmentKinds = {
    {"armor", {"轻甲", "重甲", "皮甲"}},
    {"handheld", {"剑", "斧", "法杖", "弓", "弩", "盾", "魔法球", "镰刀", "锤", "石中剑"}},
    {"stone", {"戒指", "Stone2", "Stone3"}},
};
// Shared by the armor, handheld and stone tables, which are held to the same columns.
const std::vector<std::string> kEquipmentColumns = {"id",
                                                    "name",
                                                    "image",
                                                    "level",
                                                    "rarity",
                                                    "type",
                                                    "hp",
                                                    "str",
                                                    "mp",
                                                    "mgDamage",
                                                    "def",
                                                    "speed",
                                                    "cri",
                                                    "criDamage",
                                                    "dodge",
                                                    "dmgReduction",
                                                    "dmgReflection",
                                                    "mgRate",
                                                    "goldRate",
                                                    "hpRegenPerTurn",
                                                    "buyPrice-gold",
                                                    "nextUpgradeId"};
// Id of the one handheld that is exempt from the price, upgrade and coverage rules.
constexpr int kKeepsake = 9999;

// Knows the five ids 10068 to 10072 alone. at() throws std::out_of_range for another id, so
// callers must stay within that range.
std::string_view stoneDescriptionKey(int id) {
    static const std::map<int, std::string_view> keys = {{10068, "战士凯斯召唤石说明"},
                                                         {10069, "吸血鬼泰格尔召唤石说明"},
                                                         {10070, "圣骑士格鲁召唤石说明"},
                                                         {10071, "射手艾亚召唤石说明"},
                                                         {10072, "法师贝卡召唤石说明"}};
    return keys.at(id);
}

// Walks each equipment table once, noting the level and rarity pairs it meets, then demands all 50
// pairs of 10 levels and 5 rarities in each table.
TEST_F(ShippedTables, EquipmentCoversEveryLevelAndRarityInEachTable) {
    for (const auto& [name, kinds] : kEquipmentKinds) {
        const Shipped t = table(name);
        requireColumns(t, kEquipmentColumns);
        const std::map<int, std::size_t> byId = ids(t);
        // Pairs of level and rarity held by ordinary pieces. The keepsake is left out.
        std::set<std::pair<int, int>> covered;
        for (std::size_t row = 0; row < t.rows.size(); ++row) {
            const int id = integer(t, row, "id");
            const int level = within(t, row, "level", 1, 10);
            const int rarity = within(t, row, "rarity", 1, 5);
            const std::string& kind = cell(t.rows[row], "type");
            if (!kinds.contains(kind)) fault(t, row, "type", "\"" + kind + "\" is no kind of this table");
            // The values are not needed here; integer() is called for the problem it records when
            // a cell is malformed.
            for (const char* stat : {"hp", "str", "mp", "mgDamage", "def", "speed", "cri", "criDamage", "dodge",
                                     "dmgReduction", "dmgReflection", "mgRate"})
                integer(t, row, stat);
            number(t, row, "goldRate");
            number(t, row, "hpRegenPerTurn");
            const Number price = number(t, row, "buyPrice-gold");
            if (cell(t.rows[row], "image").empty()) fault(t, row, "image", "no picture");

            // The bag counts the star marks of a name.
            std::string key = cell(t.rows[row], "name");
            // Counts the marks at the end of the name while cutting them off. The mark is several
            // bytes long in UTF-8, so the cut uses the size of the whole mark; taking one byte
            // would leave a broken character. What remains is the translation key.
            int marks = 0;
            while (key.ends_with("⑩")) key.resize(key.size() - std::string_view("⑩").size()), ++marks;
            // Rarity 1 has no mark and each further rarity adds one, so a rarity 3 piece ends in
            // exactly two.
            if (marks != rarity - 1) fault(t, row, "name", fmt::format("{} star marks for rarity {}", marks, rarity));
            translated(t, row, "name", key);

            // The keepsake leaves the loop here, before its price of 0 would count as a fault and
            // before it enters covered. The handheld table therefore needs another piece of level
            // 5 and rarity 5.
            if (id == kKeepsake) {
                if (name != "handheld") fault(t, row, "id", "9999 is the handheld keepsake alone");
                if (kind != "石中剑" || level != 5 || rarity != 5 || price != Number(0))
                    fault(t, row, "id", "the keepsake is a level 5, rarity 5 石中剑 that cannot be sold");
                continue;
            }
            // The kind list of handheld contains 石中剑 for the keepsake's sake, so the check above
            // lets it through and other rows must be refused here.
            if (kind == "石中剑") fault(t, row, "type", "only the keepsake is a 石中剑");
            if (price == Number(0)) fault(t, row, "buyPrice-gold", "a piece priced 0 cannot be sold");
            covered.emplace(level, rarity);

            // Empty or 0 ends the upgrade chain.
            const int next = integer(t, row, "nextUpgradeId", true);
            if (next == 0) continue;
            // Looked up among this table's ids alone, so an armor cannot upgrade into a handheld.
            const auto upgrade = byId.find(next);
            if (upgrade == byId.end()) {
                fault(t, row, "nextUpgradeId", fmt::format("{} is no row of this table", next));
                continue;
            }
            const TableRow& to = t.rows[upgrade->second];
            // A level 4 piece of rarity 2 must lead to a level 4 piece of the same kind with
            // rarity 3. Levels can be compared as text because integer() refuses padded numbers. A
            // rarity 5 piece cannot have a valid upgrade, since rarity 6 is out of range.
            if (cell(to, "level") != cell(t.rows[row], "level") || cell(to, "type") != kind ||
                DataTables::getInteger(cell(to, "rarity")) != rarity + 1)
                fault(t, row, "nextUpgradeId", "the upgrade keeps level and kind and adds one rarity");
        }
        // Starts after all rows are read, as one pair may be supplied by any row of the table.
        for (int level = 1; level <= 10; ++level)
            for (int rarity = 1; rarity <= 5; ++rarity)
                if (!covered.contains({level, rarity}))
                    fault(t, fmt::format("no piece of level {} and rarity {}", level, rarity));
        if (name == "handheld" && !byId.contains(kKeepsake)) fault(t, "no keepsake 9999");
    }
    EXPECT_THAT(problems, IsEmpty());
}

// Spreads each enemy over the levels of its range into one of two pools, then checks levels 1 to
// 100 against them. A second pass over the rows looks at the first fight.
TEST_F(ShippedTables, EveryLevelHasEnemiesAndEveryTenthABoss) {
    const Shipped t = table("enemy");
    requireColumns(t, {"id",
                       "name",
                       "class",
                       "minAppearLevel",
                       "maxAppearLevel",
                       "appearWeight",
                       "hp",
                       "str",
                       "def",
                       "speed",
                       "cri",
                       "criDamage",
                       "dodge",
                       "dmgReduction",
                       "dmgReflection",
                       "mgRate",
                       "goldRate",
                       "mgDamage",
                       "mp",
                       "hpRegenPerTurn",
                       "physReduce",
                       "magicReduce",
                       "mShield",
                       "dropItems"});
    // Wanted for the checks that ids() makes on zero and repeated ids; the map itself is not used
    // for lookups.
    const std::map<int, std::size_t> byId = ids(t);
    const Shipped anim = table("enemyAnim", "Data/animation/");
    // Ids that have an animation row, collected first so that each enemy can be checked against
    // them in the main loop.
    std::set<int> animated;
    for (std::size_t row = 0; row < anim.rows.size(); ++row) animated.insert(integer(anim, row, "id"));

    // Levels on which at least one enemy of that sort can appear.
    std::set<int> ordinary, bosses;
    for (std::size_t row = 0; row < t.rows.size(); ++row) {
        const int low = within(t, row, "minAppearLevel", 1, 100);
        // The lower bound is the row's own minimum, so a reversed range such as 20 to 10 is
        // reported here. The loop that fills the pools then runs zero times for that row.
        const int high = within(t, row, "maxAppearLevel", low, 100);
        const int weight = integer(t, row, "appearWeight");
        const int hp = integer(t, row, "hp");
        const int str = integer(t, row, "str");
        // Reported under column hp even when str is the cell at fault.
        if (hp <= 0 || str <= 0) fault(t, row, "hp", "an enemy needs HP and strength");
        for (const char* stat :
             {"def", "speed", "cri", "criDamage", "dodge", "dmgReduction", "dmgReflection", "mgRate"})
            integer(t, row, stat);
        within(t, row, "physReduce", 0, 100);
        within(t, row, "magicReduce", 0, 100);
        for (const char* big : {"goldRate", "mgDamage", "mp", "hpRegenPerTurn"}) number(t, row, big);
        if (cell(t.rows[row], "name").empty()) fault(t, row, "name", "no name");
        if (!animated.contains(integer(t, row, "id"))) fault(t, row, "id", "no enemyAnim row");
        // A reference to one of the two sets, not a copy. Its address later tells which pool was
        // chosen.
        std::set<int>& pool = cell(t.rows[row], "class") == "BOSS" ? bosses : ordinary;
        // An ordinary enemy with weight 0 or less does not count as present on its levels. A boss
        // counts whatever its weight.
        for (int level = low; level <= high; ++level)
            if (weight > 0 || &pool == &bosses) pool.insert(level);
    }
    for (int level = 1; level <= 100; ++level) {
        // Levels 10, 20 and so on up to 100 need a boss; the levels between them need an ordinary
        // enemy. An ordinary enemy on a tenth level is not demanded.
        if (level % 10 == 0 && !bosses.contains(level)) fault(t, fmt::format("no boss for level {}", level));
        if (level % 10 != 0 && !ordinary.contains(level)) fault(t, fmt::format("no enemy for level {}", level));
    }
    // The first fight is one enemy against one new knight, whose weakest roll has 19 HP and 3 strength.
    for (std::size_t row = 0; row < t.rows.size(); ++row) {
        // Keeps the enemies that can appear on level 1 and are no bosses.
        if (integer(t, row, "minAppearLevel") > 1 || cell(t.rows[row], "class") == "BOSS") continue;
        const int hp = integer(t, row, "hp");
        const int str = integer(t, row, "str");
        // Division by 3 rounded up: the number of blows of strength 3 it takes to bring the enemy
        // down. With 10 HP it is (10 + 2) / 3 = 4. Defence, dodge and critical hits are left out
        // of the sum.
        const int turnsToFall = (hp + 2) / 3;
        // The enemy is counted as striking once per turn, the last one included. Four turns at
        // strength 4 cost 16 HP and pass; at strength 5 they cost 20, which is more than the
        // knight's 19. Exactly 19 is a fault too, as the knight would have no HP left.
        if (turnsToFall * str >= 19) fault(t, row, "hp", "a level 1 enemy must fall to one new knight");
    }
    EXPECT_THAT(problems, IsEmpty());
    (void)byId;
}

// The first effect of a potion's special decides which rules it must meet: bag potions have limits
// on use and price, battle potions a fixed target, and an effect in neither list is a fault.
TEST_F(ShippedTables, PotionsHaveWorkingEffectsAndTheirFixedIds) {
    const Shipped t = table("potion");
    requireColumns(t, {"id", "image", "level", "rarity", "des", "special", "target", "buyPrice-gold", "canUseInGame"});
    const std::map<int, std::size_t> byId = ids(t);
    // The target that the table must state for each effect. Effects on all enemies or on the
    // user's own side carry NONE.
    const std::map<std::string, std::string> targets = {{"addHP", "HERO"},           {"addMP", "HERO"},
                                                        {"addHPPercentage", "HERO"}, {"revive", "HERO"},
                                                        {"hpRegenPerTurn", "HERO"},  {"mpRegenPerTurn", "HERO"},
                                                        {"addStr", "HERO"},          {"addDef", "HERO"},
                                                        {"damage", "ENEMY"},         {"poison", "ENEMY"},
                                                        {"blind", "ENEMY"},          {"damageAll", "NONE"},
                                                        {"poisonAll", "NONE"},       {"killSelfPoisonAll", "NONE"},
                                                        {"damageSelf", "NONE"}};
    // Effects that must not be marked for use in battle and must have a price. Their target column
    // is not checked.
    const std::set<std::string> bagOnly = {"addHPPermanent",       "addSTRPermanent", "addMPPermanent",
                                           "addMgDamagePermanent", "addDEFPermanent", "addExp"};
    // Levels and rarities offered by the potions whose effect is not permanent.
    std::set<int> levels, rarities;
    for (std::size_t row = 0; row < t.rows.size(); ++row) {
        const int id = integer(t, row, "id");
        const int level = within(t, row, "level", 1, 5);
        const int rarity = within(t, row, "rarity", 1, 5);
        const Number price = number(t, row, "buyPrice-gold");
        // Just the value 1 means usable in battle; another whole number counts as no.
        const bool inBattle = integer(t, row, "canUseInGame") == 1;
        translated(t, row, "id", fmt::format("POTION_NAME_{}", id));
        translated(t, row, "des", cell(t.rows[row], "des"));
        const std::string& special = cell(t.rows[row], "special");
        // A special such as "addHP:50|addMP:20" becomes two parts. Only the first names the effect
        // that the rules below judge; later parts are checked for their form alone. Both index 0
        // reads need split to return at least one piece.
        const std::vector<std::string> parts = split(special, '|');
        const std::vector<std::string> first = split(parts[0], ':');
        // One or two whole numbers with a comma between them: "50" and "3,-2" pass, "1.5" and
        // "3,2,1" do not.
        static const std::regex values("-?[0-9]+(,-?[0-9]+)?");
        for (const std::string& part : parts) {
            const std::vector<std::string> pair = split(part, ':');
            if (pair.size() != 2 || !std::regex_match(pair[1], values))
                fault(t, row, "special", "\"" + part + "\" is not effect:whole numbers");
        }
        const std::string& effect = first[0];
        // Judged by the name's ending, so addExp, though a bag potion, is not permanent and counts
        // towards levels and rarities below.
        const bool permanent = effect.ends_with("Permanent");
        // The DEF gain is stored on the knight but enters no stat: a potion of it would be spent for nothing.
        if (effect == "addDEFPermanent") fault(t, row, "special", "a DEF gain enters no stat");
        // addDEFPermanent stands in bagOnly although it is refused above. That keeps it from being
        // reported a second time as an effect that does nothing.
        if (bagOnly.contains(effect)) {
            if (inBattle) fault(t, row, "canUseInGame", effect + " is used from the bag");
            if (price == Number(0)) fault(t, row, "buyPrice-gold", "a bag potion priced 0 shows no use button");
        } else if (const auto target = targets.find(effect); target != targets.end()) {
            if (cell(t.rows[row], "target") != target->second)
                fault(t, row, "target", effect + " aims at " + target->second);
        } else {
            fault(t, row, "special", "\"" + effect + "\" does nothing");
        }
        // The comma puts both inserts under the one condition. Permanent potions must not fill a
        // gap, so a level held by them alone is still reported as missing.
        if (!permanent) levels.insert(level), rarities.insert(rarity);
        // These id ranges are tied to a kind of effect. The checks judge rows that exist; the list
        // after the loop sees to missing ones.
        if (id >= 10040 && id <= 10042 && effect != "revive") fault(t, row, "special", "10040-10042 revive");
        if (id >= 10078 && id <= 10089 && !permanent) fault(t, row, "special", "10078-10089 are permanent");
        if (id >= 10090 && id <= 10092 && effect != "addExp") fault(t, row, "special", "10090-10092 give exp");
        if (id >= 10071 && id <= 10077 && !inBattle) fault(t, row, "canUseInGame", "10071-10077 are battle potions");
    }
    // The ids 10040 to 10042 and 10071 to 10077 are all required. Of 10078 to 10089 and 10090 to
    // 10092 just the first and last are.
    for (int id : {10040, 10041, 10042, 10071, 10072, 10073, 10074, 10075, 10076, 10077, 10078, 10089, 10090, 10092})
        if (!byId.contains(id)) fault(t, fmt::format("no potion {}", id));
    for (int level = 1; level <= 5; ++level)
        if (!levels.contains(level)) fault(t, fmt::format("no potion of level {} for chests and the forge", level));
    // Rarities 1 and 2 may be absent; 3 to 5 must each have a potion that is not permanent.
    for (int rarity = 3; rarity <= 5; ++rarity)
        if (!rarities.contains(rarity)) fault(t, fmt::format("no potion of rarity {} for the store", rarity));
    EXPECT_THAT(problems, IsEmpty());
}

// One pass over the rows collects drop ranges, store rarities and exchange offers. The checks
// after it then ask whether those sets leave gaps.
TEST_F(ShippedTables, MaterialsDropEverywhereAndEveryQuestMaterialCanBeHad) {
    const Shipped t = table("material");
    requireColumns(t, {"id", "name", "level", "rarity", "minLV", "maxLV", "weight", "buyPrice-gold", "buyPrice-diamond",
                       "canUseInGame", "materialType", "exchangeType", "exchangeNum"});
    const std::map<int, std::size_t> byId = ids(t);
    // Number of offers for each exchange tab, keyed by materialType.
    std::map<std::string, int> tabs;
    // Level ranges, from minLV to maxLV, of the materials that count as battle drops.
    std::vector<std::pair<int, int>> drops;
    // Ids on offer in the exchange, and the rarities found among the ids that the store draws on.
    std::set<int> exchanged, storeRarities;
    for (std::size_t row = 0; row < t.rows.size(); ++row) {
        const int id = within(t, row, "id", 10001, 10100);
        within(t, row, "rarity", 1, 5);
        const int low = integer(t, row, "minLV");
        const int high = integer(t, row, "maxLV");
        if (high < low) fault(t, row, "maxLV", "the range is empty");
        number(t, row, "buyPrice-gold");
        translated(t, row, "name", cell(t.rows[row], "name"));
        // For this check a drop needs an id up to 10020 and a weight of at least 10. The forge
        // test is looser and accepts a weight above 0.
        if (id <= 10020 && integer(t, row, "weight") >= 10) drops.emplace_back(low, high);
        if ((id <= 10024 || (id >= 10048 && id <= 10067))) storeRarities.insert(integer(t, row, "rarity"));
        const std::string& tab = cell(t.rows[row], "materialType");
        // Other values of materialType belong to no tab, so such a row needs no valid exchange
        // cells and does not count as exchangeable.
        if (tab == "wood" || tab == "steel" || tab == "stone" || tab == "magicFragment") {
            ++tabs[tab];
            within(t, row, "exchangeType", 0, 2);
            if (integer(t, row, "exchangeNum") <= 0) fault(t, row, "exchangeNum", "an offer costs something");
            exchanged.insert(id);
        }
    }
    // Every battle level, without end, drops a material.
    std::ranges::sort(drops);
    // 64 bits wide, because a range may end at the largest int and reached + 1 would overflow an
    // int there.
    std::int64_t reached = 0;
    // With the ranges sorted by their lower end, each one that overlaps or directly follows the
    // covered part extends it. Ranges 1..10, 8..20 and 21..2147483647 take reached to 10, 20 and
    // the top. If the third began at 22, reached would stay at 20 and the gap would be reported
    // from level 21.
    for (const auto& [low, high] : drops)
        if (low <= reached + 1) reached = std::max<std::int64_t>(reached, high);
    if (reached < std::numeric_limits<int>::max()) fault(t, fmt::format("no level drop from level {} on", reached + 1));
    for (int rarity = 1; rarity <= 5; ++rarity)
        if (!storeRarities.contains(rarity)) fault(t, fmt::format("the store has nothing of rarity {}", rarity));
    // No gaps allowed in this block: the boss drop check below also walks ids 10021 to 10035 and
    // skips absent ones on the strength of this report.
    for (int id = 10001; id <= 10035; ++id)
        if (!byId.contains(id)) fault(t, fmt::format("no material {}", id));
    for (int id : {10048, 10049, 10050, 10053, 10054, 10055, 10058, 10059, 10060, 10063,
                   10064, 10065, 10068, 10069, 10070, 10071, 10072, 10073, 10074, 10079})
        if (!byId.contains(id)) fault(t, fmt::format("no material {}", id));
    // Both sources are asked: the game's description function must return something, and the
    // matching key must have text in all languages. The loop keeps to the five ids that
    // stoneDescriptionKey accepts.
    for (int id = 10068; id <= 10072; ++id)
        if (DataTownUpgrades::getFiveRareKnightStoneDes(id).empty() ||
            !texts.contains(std::string(stoneDescriptionKey(id))))
            fault(t, fmt::format("summon stone {} has no description", id));
    // Having a row is not enough for these. They must be on offer, which here means a materialType
    // that belongs to one of the four tabs.
    for (int id : {10048, 10049, 10050, 10053, 10054, 10055, 10058, 10059, 10060, 10063, 10064, 10065, 10075, 10076,
                   10077, 10078, 10080, 10081, 10082})
        if (!exchanged.contains(id)) fault(t, fmt::format("class quest material {} can be had nowhere", id));
    // Only the four known names are ever inserted, so a size of 4 proves that each tab has at
    // least one offer.
    if (tabs.size() != 4) fault(t, "the exchange has four tabs");
    // Each count is compared with that of the first tab. With no tabs at all the body never runs,
    // so begin() is not read from an empty map.
    for (const auto& [tab, count] : tabs)
        if (count != tabs.begin()->second) fault(t, "the exchange's tabs hold different numbers of offers");

    // A boss drops the last badge or awake stone whose range holds its level: each must win somewhere by level 300.
    std::set<int> winners;
    // Boss levels are the multiples of ten. For each, the inner loop replays the choice the game
    // makes.
    for (int level = 10; level <= 300; level += 10) {
        // Stays 0 when no range holds the level. The 0 then enters winners harmlessly, since only
        // 10021 to 10035 are looked up.
        int last = 0;
        for (int id = 10021; id <= 10035; ++id) {
            const auto row = byId.find(id);
            if (row == byId.end()) continue;
            const TableRow& r = t.rows[row->second];
            // Ids rise, so a later match overwrites an earlier one. If 10021 covers 10..50 and
            // 10022 covers 10..100, then 10021 never wins and is reported as hidden.
            if (DataTables::getInteger(cell(r, "minLV")) <= level && level <= DataTables::getInteger(cell(r, "maxLV")))
                last = id;
        }
        winners.insert(last);
    }
    for (int id = 10021; id <= 10035; ++id)
        if (!winners.contains(id)) fault(t, fmt::format("boss drop {} is hidden at every boss level", id));
    EXPECT_THAT(problems, IsEmpty());
}

// First works out which materials a player can get, then checks every recipe entry against that
// set. The forge's level curve is checked at the end.
TEST_F(ShippedTables, ForgeRecipesAskForMaterialsThatExist) {
    // Read through table() and ids() again, so a malformed material table fails this test as well.
    const Shipped materials = table("material");
    const std::map<int, std::size_t> materialIds = ids(materials);
    // A recipe's material must drop in battle or be on sale somewhere.
    std::set<int> obtainable;
    for (std::size_t row = 0; row < materials.rows.size(); ++row) {
        const TableRow& r = materials.rows[row];
        // Uses the game's reader directly and not integer(), so a malformed cell in these columns
        // adds no problem here.
        const int id = DataTables::getInteger(cell(r, "id"));
        const bool drops = id <= 10020 && DataTables::getInteger(cell(r, "weight")) > 0;
        const bool sold = (id >= 10048 && id <= 10067) || DataTables::getInteger(cell(r, "exchangeNum")) > 0;
        if (drops || sold) obtainable.insert(id);
    }
    const Shipped t = table("forgeMaterial");
    requireColumns(t, {"level", "type", "materials"});
    // Pairs of type and level seen so far. Four types on ten levels make the 40 recipes that must
    // exist.
    std::set<std::pair<int, int>> recipes;
    for (std::size_t row = 0; row < t.rows.size(); ++row) {
        const int level = within(t, row, "level", 1, 10);
        const int type = within(t, row, "type", 0, 3);
        if (!recipes.emplace(type, level).second) fault(t, row, "level", "a second recipe for this level");
        // An entry has the form id:count and entries are joined with a bar, as in
        // "10001:5|10002:3|10003:1".
        const std::vector<std::string> entries = split(cell(t.rows[row], "materials"), '|');
        if (entries.size() < 3 || entries.size() > 4) fault(t, row, "materials", "three or four materials");
        // Begun anew for each recipe: the same material may appear in different recipes but not
        // twice in one.
        std::set<int> seen;
        for (const std::string& entry : entries) {
            const std::vector<std::string> pair = split(entry, ':');
            // An entry that does not split in two gets id 0, so the checks below can still run on
            // it. One bad entry can therefore give several problems.
            const int id = pair.size() == 2 ? DataTables::getInteger(pair[0]) : 0;
            // The size is tested first, which keeps pair[1] from being read when it does not
            // exist.
            if (pair.size() != 2 || DataTables::getInteger(pair[1]) <= 0)
                fault(t, row, "materials", "\"" + entry + "\" is not id:count");
            if (!materialIds.contains(id)) fault(t, row, "materials", fmt::format("{} is no material", id));
            if (!obtainable.contains(id)) fault(t, row, "materials", fmt::format("{} neither drops nor is sold", id));
            if (!seen.insert(id).second) fault(t, row, "materials", fmt::format("{} is asked for twice", id));
        }
    }
    for (int type = 0; type <= 3; ++type)
        for (int level = 1; level <= 10; ++level)
            if (!recipes.contains({type, level}))
                fault(t, fmt::format("no recipe of type {} at level {}", type, level));

    const Shipped forge = table("forgeLvUp");
    // allExp of the row above; 0 before the first, whose reqExp must then equal its allExp.
    int previous = 0;
    for (std::size_t row = 0; row < forge.rows.size(); ++row) {
        if (integer(forge, row, "lv") != static_cast<int>(row) + 1) fault(forge, row, "lv", "levels run 1..9");
        const int all = integer(forge, row, "allExp");
        // Totals of 10, 30 and 60 need spans of 10, 20 and 30. A total that does not rise is
        // refused even when the span agrees with it.
        if (integer(forge, row, "reqExp") != all - previous || all <= previous)
            fault(forge, row, "reqExp", "the span is the rise of allExp, and above 0");
        previous = all;
    }
    // Checked apart from the loop, which proves that the levels run in order but not where they
    // end.
    if (forge.rows.size() != 9) fault(forge, "rows 1..9; past them the forge is at level 10");
    EXPECT_THAT(problems, IsEmpty());
}

// Applies the same rule to two experience curves, a total that rises and a span equal to the rise,
// with added limits for each. The career table is checked after them for complete grades and a
// possible start.
TEST_F(ShippedTables, KnightAndCastleCurvesCanBeClimbed) {
    const Shipped knights = table("knightLvUp");
    int previous = 0;
    // Total experience by knight level, kept for the checks on single levels after the loop.
    std::map<int, int> allExp;
    for (std::size_t row = 0; row < knights.rows.size(); ++row) {
        const int lv = integer(knights, row, "lv");
        if (lv != static_cast<int>(row) + 1) fault(knights, row, "lv", "levels run 1..59 in order");
        const int all = integer(knights, row, "allExp");
        if (all <= previous || integer(knights, row, "reqExp") != all - previous)
            fault(knights, row, "allExp", "allExp rises and reqExp is its rise");
        // Assigns from right to left: previous takes the total for the next row, and the same
        // value is stored for this level.
        allExp[lv] = previous = all;
    }
    // The size must be tested before anything is read with [], because reading an absent level
    // inserts it with 0 and changes the size. The right side runs only when there are already 59
    // entries.
    if (allExp.size() != 59 || allExp[59] != 192450) fault(knights, "rows 1..59, ending at 192450");
    // When level 1 is absent this reads 0 and reports the fault; the same holds for level 5 below.
    if (allExp[1] < 2) fault(knights, "exp 1 is level 1");
    if (allExp[5] < 100) fault(knights, "every first hire must stay at the cheap price");

    const Shipped castle = table("decoration");
    // Starts the second curve from 0; otherwise the first castle row would be compared with the
    // last knight total.
    previous = 0;
    for (std::size_t row = 0; row < castle.rows.size(); ++row) {
        const int level = integer(castle, row, "castleLv");
        const int all = integer(castle, row, "allExp");
        const int span = integer(castle, row, "reqExp");
        if (level != static_cast<int>(row) + 1) fault(castle, row, "castleLv", "levels run 1..29 in order");
        if (all <= previous || span != all - previous) fault(castle, row, "reqExp", "the span is the rise of allExp");
        // The span must be at least the level itself: level 7 needs 7 or more.
        if (span < level) fault(castle, row, "reqExp", "a level that is jumped over loses its knight places");
        // The ceiling is nine times the sum 1 + 2 + ... + level. For level 3 that is 9 * 3 * 4 / 2
        // = 54. The product is always even before the division, so nothing is rounded off.
        if (all > 9 * level * (level + 1) / 2) fault(castle, row, "allExp", "nine buildings cannot reach it");
        previous = all;
    }
    if (castle.rows.size() != 29) fault(castle, "rows 1..29; past them the castle is at level 30");

    const Shipped careers = table("CareerUnlock");
    // Compared whole, so order and number of columns count here, unlike in requireColumns. Columns
    // from index 2 on are the buildings, which the loop below relies on.
    const std::vector<std::string> header = {"职业",     "等级", "城墙", "花园",   "议会大厅",   "骑士住所",
                                             "骑士餐厅", "祭坛", "马厩", "杂物室", "魔法师大厅", "剧院"};
    if (careers.header != header) fault(careers, "the header is not the one the game reads");
    std::set<std::pair<std::string, int>> grades;
    bool openFromTheStart = false;
    // Nine careers with five grades each give the 45 rows demanded at the end.
    const std::set<std::string> names = {"战士", "法师", "牧师", "弓箭手", "圣骑士", "盗贼", "流浪汉", "精灵", "天使"};
    for (std::size_t row = 0; row < careers.rows.size(); ++row) {
        const std::string& career = cell(careers.rows[row], "职业");
        if (!names.contains(career)) fault(careers, row, "职业", "\"" + career + "\" is no career");
        const int grade = within(careers, row, "等级", 1, 5);
        if (!grades.emplace(career, grade).second) fault(careers, row, "等级", "a second row for this grade");
        // Sum of the building levels this grade asks for; 0 means that it needs no building.
        int needed = 0;
        // Skips the career and grade columns.
        for (std::size_t column = 2; column < header.size(); ++column)
            needed += within(careers, row, header[column], 0, 30);
        // Stricter than the 0..30 that the loop above allows for all buildings.
        if (integer(careers, row, "剧院") != 0) fault(careers, row, "剧院", "the theatre is not built by the panel");
        // Stays true once a single grade 1 row asks for nothing. One such career is enough.
        openFromTheStart |= grade == 1 && needed == 0;
    }
    // Counts distinct pairs, so a duplicate row cannot make up for a missing one.
    if (grades.size() != 45) fault(careers, "one row for each career and grade");
    if (!openFromTheStart) fault(careers, "no career is open before the first building");
    EXPECT_THAT(problems, IsEmpty());
}

// Checks the smaller tables in turn. Quests refer to enemies, materials and potions by id, so
// those tables are loaded first for the lookups.
TEST_F(ShippedTables, RelicsQuestsAchievementsAndNames) {
    const Shipped relics = table("relic");
    requireColumns(relics, {"id", "level", "image", "rarity", "buyPrice-gold", "des", "special"});
    const std::map<int, std::size_t> relicIds = ids(relics);
    // A start value above the limit of 11 tested later, so a table without rows fails that test
    // instead of passing unnoticed.
    Number cheapest("99999999");
    const std::set<std::string> effects = {"addHPPercentage", "addSTRPercentage", "addMPPercentage",
                                           "addMgDamagePercentage", "addGoldPercentage"};
    for (std::size_t row = 0; row < relics.rows.size(); ++row) {
        // Ids must follow the row order without gaps: row 0 is 10001 and row 49 is 10050.
        if (integer(relics, row, "id") != 10001 + static_cast<int>(row))
            fault(relics, row, "id", "ids run 10001..10050");
        integer(relics, row, "rarity");
        cheapest = std::min(cheapest, number(relics, row, "buyPrice-gold"));
        const std::vector<std::string> special = split(cell(relics.rows[row], "special"), ':');
        // The value is read only after the size is known to be 2.
        if (special.size() != 2 || !effects.contains(special[0]) || DataTables::getInteger(special[1]) < 10)
            fault(relics, row, "special", "an effect and a value of 10 or more");
        translated(relics, row, "id", fmt::format("RELIC_NAME_{}", integer(relics, row, "id")));
        translated(relics, row, "des", cell(relics.rows[row], "des"));
    }
    if (relics.rows.size() != 50) fault(relics, "50 relics");
    if (cheapest > Number(11)) fault(relics, "the first rebirth's 11 elf stones buy no relic");

    const Shipped enemies = table("enemy");
    const std::map<int, std::size_t> enemyIds = ids(enemies);
    const std::map<int, std::size_t> materialIds = ids(table("material"));
    const std::map<int, std::size_t> potionIds = ids(table("potion"));
    const Shipped targets = table("target");
    requireColumns(targets, {"id", "type", "mission", "description", "dialog", "dialog_complete", "rewardGold",
                             "rewardDiamond", "isMainMission", "castleLevelMin", "castleLevelMax",
                             "requireMinCondition", "requireMaxCondition", "repeatAppear"});
    // Called for the checks on zero and repeated ids; the map is not needed.
    ids(targets);
    // Counts the rows after the first 17, whose ids are free.
    int council = 0;
    for (std::size_t row = 0; row < targets.rows.size(); ++row) {
        const int id = integer(targets, row, "id");
        // The first five rows are 11001 to 11005, the next twelve 12001 to 12012; row 7 must be
        // 12001 + 7 - 5 = 12003. From row 17 on the computed value is not used.
        const int expected = row < 5 ? 11001 + static_cast<int>(row) : 12001 + static_cast<int>(row) - 5;
        if (row < 17 && id != expected) fault(targets, row, "id", fmt::format("line holds target {}", expected));
        if (row >= 17) ++council;
        const std::vector<std::string> mission = split(cell(targets.rows[row], "mission"), ',');
        // Without three parts there is no mission[1] to look up, so the row is left after the
        // report and its remaining cells go unchecked.
        if (mission.size() != 3 || DataTables::getInteger(mission[2]) <= 0) {
            fault(targets, row, "mission", "kind, id and a number");
            continue;
        }
        const std::string& type = cell(targets.rows[row], "type");
        // What the number refers to depends on the type: an enemy id, a boss level, or an item id
        // in the table that mission[0] names.
        const int kindId = DataTables::getInteger(mission[1]);
        if (type == "enemy" && !enemyIds.contains(kindId)) fault(targets, row, "mission", "no such enemy");
        if (type == "killBoss" && kindId % 10 != 0) fault(targets, row, "mission", "bosses stand on tenth levels");
        if (type == "items" && mission[0] == "material" && !materialIds.contains(kindId))
            fault(targets, row, "mission", "no such material");
        if (type == "items" && mission[0] == "potion" && !potionIds.contains(kindId))
            fault(targets, row, "mission", "no such potion");
        within(targets, row, "isMainMission", 0, 1);
        const int low = integer(targets, row, "requireMinCondition");
        if (integer(targets, row, "requireMaxCondition") < low) fault(targets, row, "requireMaxCondition", "empty");
        // Applies to the five rows 11001 to 11005, whose minimum must be 0 or less.
        if (row < 5 && low > 0) fault(targets, row, "requireMinCondition", "guide targets are open from the start");
        for (const char* key : {"description", "dialog", "dialog_complete"})
            translated(targets, row, key, cell(targets.rows[row], key));
    }
    if (council < 1) fault(targets, "the council has no quests of its own");

    const Shipped achievements = table("achievement");
    ids(achievements);
    // The achievement types accepted here; a type outside the set is reported for its row.
    const std::set<std::string> counters = {"login",       "killEnemy",    "killBoss",  "forgeEquip",
                                            "forgePotion", "usePotion",    "ownKnight", "ownKnightFightForce",
                                            "ownEquip",    "finishTarget", "earnGold",  "earnGem",
                                            "castleLv",    "passLv"};
    for (std::size_t row = 0; row < achievements.rows.size(); ++row) {
        if (!counters.contains(cell(achievements.rows[row], "type")))
            fault(achievements, row, "type", "no such counter");
        if (integer(achievements, row, "goal") <= 0) fault(achievements, row, "goal", "a goal above 0");
        for (const char* key : {"name", "description"})
            translated(achievements, row, key, cell(achievements.rows[row], key));
    }

    // The cells in these tables are translation keys, not the names themselves, so each needs text
    // in all three languages.
    for (const char* name : {"maleNames", "femaleNames"}) {
        const Shipped names = table(name);
        if (names.rows.size() < 2) fault(names, "the last name is never drawn: give at least two");
        for (std::size_t row = 0; row < names.rows.size(); ++row)
            translated(names, row, "names", cell(names.rows[row], "names"));
    }
    const Shipped main = table("mainTarget");
    for (std::size_t row = 0; row < main.rows.size(); ++row) {
        if (split(cell(main.rows[row], "mission"), ',').size() != 3) fault(main, row, "mission", "kind, id, number");
        // The mission's form is checked above without reading its parts, so a malformed mission
        // does not stop the checks on this row.
        within(main, row, "target", 0, 5);
        translated(main, row, "description", cell(main.rows[row], "description"));
    }
    if (main.rows.empty()) fault(main, "the main quest needs rows");
    EXPECT_THAT(problems, IsEmpty());
}

TEST_F(ShippedTables, EveryQueuedTableExists) {
    // The expectation sits inside the loop, so a table that throws is named and the rest are still
    // tried.
    for (const std::string_view name : DataTables::preloadedTables())
        EXPECT_NO_THROW(data().preloadTable(name)) << name;
    // Nothing is asked of their contents; the call is made for the general checks in table() and
    // the report if the file is missing.
    for (const char* name : {"effect", "maleHeadOffset", "femaleHeadOffset"}) table(name);
    table("knightAnim10", "Data/animation/");
    EXPECT_THAT(problems, IsEmpty());
}

// Compares the default records with the values a new game starts from. These are direct
// expectations, so the problems list is not involved.
TEST_F(ShippedTables, TheDefaultsStartANewGame) {
    const nlohmann::json defaults = nlohmann::json::parse(*readAsset("Data/gde_data.json"));
    // at() throws on a missing key, which fails the test at once; the lookups below use it for the
    // same reason.
    const nlohmann::json& p = defaults.at("playerData");
    EXPECT_EQ(p.at("maxPassLevel"), 1) << "the first block of levels would be locked";
    // The field must be present as an empty array. A null or an empty object would not compare
    // equal.
    for (const char* list : {"heroesOwned", "heroesTeam", "statues", "relics", "jobs", "armors", "handhelds"})
        EXPECT_EQ(p.at(list), nlohmann::json::array()) << list;
    EXPECT_EQ(p.at("ride1"), "RelicRide1");
    EXPECT_EQ(p.at("mainTarget"), "mainTarget");
    EXPECT_EQ(p.at("achievementDatas"), "achievementData");
    EXPECT_EQ(p.at("oldGodUnlock"), 3);
    EXPECT_EQ(p.at("gemConsumEndTime"), "");
    EXPECT_EQ(p.at("fixVariableBug"), 0);
    // Each of these player fields holds the name of another record at the top level of the file.
    // The inner lookup follows that name and expects every field of the record to be 0, apart from
    // the schema entry.
    for (const char* sub : {"league", "decorations", "dispatch", "forge", "employeeTeam"})
        for (const auto& [field, value] : defaults.at(p.at(sub).get<std::string>()).items())
            if (field != "_gdeSchema") {
                EXPECT_EQ(value, 0) << sub << "." << field;
            }
    const nlohmann::json& s = defaults.at("settings");
    EXPECT_TRUE(s.at("isMusicOn").get<bool>());
    EXPECT_TRUE(s.at("isSoundEffectOn").get<bool>());
}

// Checks the settings first, then the lists of powers by index, since the index also forms the
// translation keys.
TEST_F(ShippedTables, DivinePowersCanBeOffered) {
    const nlohmann::json ability = nlohmann::json::parse(*readAsset("Data/AbilityData.json"));
    for (const char* field : {"StartLevel", "MaxAbilityNum", "IntervalLevel", "Odds", "DoubleOdds", "DoubleGem",
                              "FreeDouble", "WaitTime", "LongWaitTime"})
        EXPECT_TRUE(ability.at(field).is_number_integer()) << field;
    // Must be above 0; being a whole number, as checked above, is not enough.
    EXPECT_GT(ability.at("IntervalLevel").get<int>(), 0);
    EXPECT_LT(ability.at("LongWaitTime").get<int>(), 60) << "the label shows the seconds part";
    const nlohmann::json& lists = ability.at("abilityItems");
    // An ASSERT, because the code below reads lists 0 to 2 by index and must not run on a shorter
    // array.
    ASSERT_EQ(lists.size(), 14u);
    // Effects whose powers must have CanDouble switched off. For those in percents either setting
    // is accepted.
    const std::set<std::string> neverDoubled = {"AttackRateEffect", "ItemRateEffect", "GemGetEffect", "ReviveEffect"};
    const std::set<std::string> percents = {"AddHPEffect",   "AddMaxHPEffect", "DamageEffect", "PhysicalEffect",
                                            "MagicEffect",   "CRIEffect",      "CRIDmgEffect", "DodgeEffect",
                                            "CoinGetEffect", "VampireEffect"};
    // The three lists are counted together, so one of them may be empty if the others make up for
    // it.
    EXPECT_GE(lists[0].size() + lists[1].size() + lists[2].size(), 3u) << "the first pool is offered three at a time";
    for (std::size_t list = 0; list < lists.size(); ++list) {
        const nlohmann::json& powers = lists[list];
        for (const std::string& key :
             {fmt::format("Ability_name_{}", list), fmt::format("Ability_description_{}", list)})
            EXPECT_TRUE(texts.contains(key)) << key;
        // Lists 0 to 2 need no such text; from index 3 on it is required.
        if (list >= 3) {
            EXPECT_TRUE(texts.contains(fmt::format("Ability_need_{}", list))) << list;
        }
        for (const nlohmann::json& power : powers) {
            const std::string effect = power.at("Effect").get<std::string>();
            EXPECT_TRUE(neverDoubled.contains(effect) || percents.contains(effect)) << list << ": " << effect;
            if (neverDoubled.contains(effect)) {
                EXPECT_FALSE(power.at("CanDouble").get<bool>()) << list << effect;
            }
            // Strictly positive: a power with weight 0 fails.
            EXPECT_GT(power.at("Weight").get<double>(), 0) << list;
            // The shipped data must have every power in its undoubled state.
            EXPECT_FALSE(power.at("IsDouble").get<bool>()) << list;
            const std::string letter = power.at("IconChar").get<std::string>();
            // Exactly one character from a to w. The size is tested first, so an empty string is
            // never indexed.
            EXPECT_TRUE(letter.size() == 1 && letter[0] >= 'a' && letter[0] <= 'w') << list << ": " << letter;
            EXPECT_FALSE(power.at("EffectValues").empty()) << list;
        }
    }
}

}  // namespace
}  // namespace tw
