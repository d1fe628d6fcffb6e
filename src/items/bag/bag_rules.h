#pragma once

#include <string>
#include <string_view>

#include "core/enums.h"
#include "core/number.h"

namespace tw {

/// The price of one more row of four places, by the room a kind has now: four coin rows, then gems.
struct BagUnlockPrice {
    bool IsGem = false;
    int Num = 0;
};
BagUnlockPrice bagUnlockPrice(int room);

/// The table that prices and describes a bag kind; empty for kinds that cannot be sold.
std::string_view bagItemTable(BXConstants::BagItemsType type);

/// A quick sale pays the stack at buy price / 50 per piece, never below 1 coin for the stack and without a cap, and the
/// cell shows the same value.
Number quickSellValue(const Number& buyPrice, int count);

/// One piece in the item popup: buy price / 50, at least 1 when the item has a price, at most 200000.
Number popupSellPrice(const Number& buyPrice);

/// The number of "※" marks in a display name, one per star.
int starMarkCount(std::string_view name);

/// The name without its trailing star marks.
std::string withoutStarMarks(std::string_view name);

}  // namespace tw
