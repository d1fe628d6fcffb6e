/*
 * Cuts the text at commas and line feeds that lie outside quotes, then has finishCell strip line
 * ends and quotes from what lies between.
 */
#include "engine/resources/csv.h"

#include <utility>

#include "engine/strings.h"

namespace tw {
namespace {

std::string finishCell(std::string_view raw) {
    while (raw.ends_with('\r') || raw.ends_with('\n')) raw.remove_suffix(1);
    // For example "a""b" first becomes "a"b" and then a"b.
    std::string cell = replaceAll(std::string(raw), "\"\"", "\"");
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') return cell.substr(1, cell.size() - 2);
    return cell;
}

}  // namespace

std::vector<CsvRow> readCsv(std::string_view text) {
    std::vector<CsvRow> rows;
    CsvRow row;
    std::size_t cellStart = 0;
    // A doubled quote closes a stretch and opens it again, so counting quotes is enough.
    bool quoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char letter = text[at];
        if (letter == '"') quoted = !quoted;
        if (quoted || (letter != ',' && letter != '\n')) continue;
        row.push_back(finishCell(text.substr(cellStart, at - cellStart)));
        cellStart = at + 1;
        if (letter == '\n') rows.push_back(std::exchange(row, {}));
    }
    // The last cell has no separator behind it when the text does not end in a line feed, so it is
    // taken here.
    if (cellStart < text.size()) row.push_back(finishCell(text.substr(cellStart)));
    if (!row.empty()) rows.push_back(std::move(row));
    return rows;
}

}  // namespace tw
