#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw {

using CsvRow = std::vector<std::string>;

/// Splits comma-separated text into rows of cells. Quoted stretches may hold commas, line feeds and doubled quotes.
/// A final line feed adds no row, and a blank line is a row of one empty cell. Doubled quotes are folded before the
/// outer ones are removed, so an empty quoted cell reads as one quote: write empty cells bare.
std::vector<CsvRow> readCsv(std::string_view text);

}  // namespace tw
