/*
 * Reads table cells as text, ints or big numbers, with an absent column read as empty text, and
 * places an exp total within a level table.
 */
#include "data/table_cells.h"

namespace tw {

const std::string& cellText(const TableRow& row, std::string_view column) {
    static const std::string empty;
    const auto cell = row.find(column);
    return cell == row.end() ? empty : cell->second;
}

int cellInt(const TableRow& row, std::string_view column) {
    return ZNHelper::ParseInt(cellText(row, column));
}

Number cellNumber(const TableRow& row, std::string_view column) {
    return Number(cellText(row, column));
}

LevelProgress levelProgress(const Table& rows, std::string_view levelColumn, int exp) {
    int previousTotal = 0;
    // With totals of 100 and 250, an exp of 120 passes the first row and stops at the second, with
    // 120 - 100 = 20 gathered.
    for (std::size_t at = 0; at < rows.size(); ++at) {
        const int total = cellInt(rows[at], "allExp");
        if (total > exp) {
            return {.inTable = true,
                    .level = cellInt(rows[at], levelColumn),
                    .currentExp = at == 0 ? exp : exp - previousTotal,
                    .requiredExp = cellInt(rows[at], "reqExp")};
        }
        previousTotal = total;
    }
    return {};
}

}  // namespace tw
