#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/helpers/table_rows.h"
#include "core/number.h"

namespace tw {

/// A cell's text, or the empty text when the row has no such column.
const std::string& cellText(const TableRow& row, std::string_view column);
/// A cell as a 32-bit int; 0 for empty or bad text.
int cellInt(const TableRow& row, std::string_view column);
/// A cell as a big number; an empty cell is zero.
Number cellNumber(const TableRow& row, std::string_view column);

/// Where an exp total lies in a level table whose rows give the exp at which a level is left ("allExp") and the exp
/// that the level takes ("reqExp"), in rising order. An exp equal to a row's total belongs to the next row.
struct LevelProgress {
    bool inTable = false;  // false past the last row, where every value is 0
    int level = 0;         // the row's level column
    int currentExp = 0;    // gathered within the level
    int requiredExp = 0;   // the level's span
};
LevelProgress levelProgress(const Table& rows, std::string_view levelColumn, int exp);

/// The order that the roster and the bag views list things in, highest key first. It is a plain exchange sort (for each
/// place, every later place in turn is swapped in when its key is higher), and which of two equal keys comes first is
/// part of what the player sees: keys 1, 1, 2 of A, B, C give C, B, A.
template <class Key>
std::vector<std::size_t> exchangeOrder(std::vector<Key> keys) {
    std::vector<std::size_t> positions(keys.size());
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        for (std::size_t j = i + 1; j < keys.size(); ++j) {
            if (keys[i] < keys[j]) {
                std::swap(keys[i], keys[j]);
                std::swap(positions[i], positions[j]);
            }
        }
    }
    return positions;
}

/// The entries of `list` in the order of `positions`.
template <class List>
auto pickInOrder(const List& list, const std::vector<std::size_t>& positions) {
    std::vector<typename List::value_type> ordered;
    ordered.reserve(positions.size());
    for (const std::size_t position : positions) ordered.push_back(list[position]);
    return ordered;
}

}  // namespace tw
