/*
 * Turns CSV rows into cells keyed by column name, and cell text into ints, with an empty cell or 0
 * standing in for what is missing or malformed.
 */
#include "core/helpers/table_rows.h"

#include <charconv>

#include "engine/strings.h"

namespace tw::ZNHelper {

Table ConvertCsvListToDictWithAttributes(const std::vector<CsvRow>& rows) {
    Table table;
    for (std::size_t line = 1; line < rows.size(); ++line) {
        const CsvRow& header = rows.front();
        const CsvRow& cells = rows[line];
        TableRow& row = table.emplace_back();
        for (std::size_t column = 0; column < header.size(); ++column) {
            row[header[column]] = column < cells.size() ? cells[column] : "";
        }
    }
    return table;
}

int ParseInt(std::string_view text) {
    text = trimmed(text);
    // std::from_chars accepts a minus but no plus. "+-5" keeps its plus and so ends as 0.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    const char* end = text.data() + text.size();
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Text left over, as in "12x", or a number too large for int gives 0.
    return error == std::errc() && stop == end ? value : 0;
}

}  // namespace tw::ZNHelper
