#pragma once

#include <string>

#include "core/number.h"

namespace tw {
class Text;
}

/// The short texts of amounts, in the current language.
namespace tw::BigNumber {

/// Plain digits below 10,000; above, one truncated decimal and a unit: "12.3K", "1.0M", "1.2万".
std::string getBigNumber(int num);
/// Shows `getBigNumber` of the amount in the text.
void showBigNumber(Text& text, int num);
/// The same in English only, and plain up to 99,999.
std::string getUnitBigNumber(int num);
/// What follows an amount of a billion or more.
std::string unitName(NumberUnits unit);

}  // namespace tw::BigNumber
