#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/csv.h"

namespace tw {

/// A row of a data table: each cell's text by the name of its column.
using TableRow = std::map<std::string, std::string, std::less<>>;
using Table = std::vector<TableRow>;

namespace ZNHelper {

/// Keys every row after the first by the first's cells. Of two columns of one name the later counts, extra cells are
/// dropped, and missing cells are empty.
Table ConvertCsvListToDictWithAttributes(const std::vector<CsvRow>& rows);

/// 0 for any text that is not an int. A sign, and white space around it, are allowed.
int ParseInt(std::string_view text);
inline bool IsStringEmptyOr0(std::string_view text) {
    return text.empty() || text == "0";
}

}  // namespace ZNHelper
}  // namespace tw
