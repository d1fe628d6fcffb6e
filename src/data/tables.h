#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/enums.h"
#include "core/helpers/table_rows.h"

namespace tw {

/// A data table as read: its rows in file order, and look-ups by the text of a column that go through an index built
/// at the column's first look-up, so finding a row never reads the others again.
class DataTable {
public:
    explicit DataTable(Table rows) : _rows(std::move(rows)) {}

    const Table& rows() const { return _rows; }
    Table::const_iterator begin() const { return _rows.begin(); }
    Table::const_iterator end() const { return _rows.end(); }
    std::size_t size() const { return _rows.size(); }
    int count() const { return static_cast<int>(_rows.size()); }
    bool empty() const { return _rows.empty(); }
    const TableRow& operator[](std::size_t index) const { return _rows.at(index); }

    /// The first row whose cell in `column` is exactly `value`, or null.
    const TableRow* find(std::string_view column, std::string_view value) const;
    /// The first row whose "id" is the number written plainly.
    const TableRow* findById(int id) const;

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    using Index = std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>>;

    Table _rows;
    mutable std::map<std::string, Index, std::less<>> _indexes;
};

/// A shared table: every reader of a kept table gets the same one, and nobody changes it. It can be walked as it is.
/// Holding it keeps its rows alive, also those of a table that is read afresh at every call.
class TableList {
public:
    TableList() = default;
    explicit TableList(std::shared_ptr<const DataTable> table) : _table(std::move(table)) {}

    const DataTable& operator*() const { return *_table; }
    const DataTable* operator->() const { return _table.get(); }
    explicit operator bool() const { return _table != nullptr; }
    bool operator==(const TableList& other) const { return _table == other._table; }

    Table::const_iterator begin() const { return _table->begin(); }
    Table::const_iterator end() const { return _table->end(); }
    std::size_t size() const { return _table->size(); }
    int count() const { return _table->count(); }
    bool empty() const { return _table->empty(); }
    const TableRow& operator[](std::size_t index) const { return (*_table)[index]; }

private:
    std::shared_ptr<const DataTable> _table;
};

/// Reads the game's data tables, "Data/<name>.csv" and "Data/animation/<name>.csv", keeps the ones in use after their
/// first read, and parses their cells. A table that does not exist is an error: the tables ship with the game.
class DataTables {
public:
    /// A kept table is read at its first use; another name is read afresh at every call.
    TableList ReadFromCSV(std::string_view filename);
    static TableList ReadDataFromCSV(std::string_view filename);
    TableList ReadAnimFromCSV(std::string_view filename);
    static TableList ReadAnimDataFromCSV(std::string_view filename);

    /// Rows by id, or null.
    const TableRow* ReadResourceCsv(int id);
    const TableRow* ReadEffectCsv(int id);
    TableList ReadCharatorImageCsv();
    const TableRow* ReadCharatorImageItem(int id);

    /// 0 for anything that is not a 32-bit int, a missing cell too.
    static int getInteger(std::string_view s);
    static int getInteger(const TableRow& row, std::string_view column);
    static int getInteger(const TableRow* row, std::string_view column);

    /// A rarity from 1 to 5, each as likely as its weight (0.05 is 5 %) rounded up to whole hundredths.
    static int getRandomRarityByProb(float prob1, float prob2, float prob3, float prob4, float prob5);

    static BXConstants::ArmorType getArmorTypeByString(std::string_view s);
    static BXConstants::HandheldType getHandheldTypeByString(std::string_view s);
    static BXConstants::StoneType getStoneTypeByString(std::string_view s);

    static std::string getCurrVersion();

    /// Whether a kept table has been read already.
    bool isTableKept(std::string_view filename) const;
    /// Reads a kept table unless it is held already; false for a name that is not kept.
    bool preloadTable(std::string_view filename);
    /// The names of the tables that the start-up reads ahead, in the order it reads them.
    static const std::vector<std::string_view>& preloadedTables();

    // The kept tables. There is no 19.
    TableList dataListResult1;   ///< achievement
    TableList dataListResult2;   ///< armor
    TableList dataListResult3;   ///< decoration
    TableList dataListResult4;   ///< enemy
    TableList dataListResult5;   ///< femaleHeadOffset
    TableList dataListResult6;   ///< femaleNames
    TableList dataListResult7;   ///< forgeLvUp
    TableList dataListResult8;   ///< forgeMaterial
    TableList dataListResult9;   ///< handheld
    TableList dataListResult10;  ///< maleHeadOffset
    TableList dataListResult11;  ///< maleNames
    TableList dataListResult12;  ///< material
    TableList dataListResult13;  ///< knightLvUp
    TableList dataListResult14;  ///< potion
    TableList dataListResult15;  ///< relic
    TableList dataListResult16;  ///< stone
    TableList dataListResult17;  ///< target
    TableList dataListResult18;  ///< animation/enemyAnim
    TableList dataListResult20;  ///< animation/knightAnim0
    TableList dataListResult21;
    TableList dataListResult22;
    TableList dataListResult23;
    TableList dataListResult24;
    TableList dataListResult25;
    TableList dataListResult26;
    TableList dataListResult27;
    TableList dataListResult28;  ///< animation/knightAnim8
    TableList dataListResult29;  ///< mainTarget
    TableList dataListResult30;  ///< animation/knightAnim9
    TableList dataListResult31;  ///< resource
    TableList dataListResult32;  ///< charatorImage
    TableList dataListResult33;  ///< effect

private:
    /// Which reader keeps a table: the general one, the animation one, or a reader of that table alone.
    enum class Keeper { General, Animation, Own };
    struct Kept {
        std::string_view name;
        Keeper keeper;
        TableList DataTables::*field;
    };
    static const std::vector<Kept>& keptTables();
    static const Kept* keptTable(std::string_view name, Keeper keeper);
    TableList keptOrRead(std::string_view name, Keeper keeper);
    static TableList readTable(std::string_view path);
};

}  // namespace tw
