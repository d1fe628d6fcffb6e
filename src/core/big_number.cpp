/*
 * Shortens int amounts by choosing a small or large unit from a table for the current language and
 * cutting to one decimal.
 */
#include "core/big_number.h"

#include "core/translate.h"
#include "engine/widgets/text.h"

namespace tw::BigNumber {
namespace {

struct Unit {
    int size;
    const char* suffix;
};

struct Notation {
    Unit small;
    Unit large;
    const char* billion;
    const char* trillion;
};

constexpr Notation kEnglish{{1'000, "K"}, {1'000'000, "M"}, "B", "T"};
constexpr Notation kSimplified{{10'000, "万"}, {10'000'000, "千万"}, "十亿", "万亿"};
constexpr Notation kTraditional{{10'000, "萬"}, {10'000'000, "千萬"}, "十億", "萬億"};

// Any language other than the two Chinese ones gets the English units.
const Notation& currentNotation() {
    const std::string_view language = currentLanguage();
    if (language == kChineseSimplified) return kSimplified;
    return language == kChineseTraditional ? kTraditional : kEnglish;
}

// 12,345 in English takes the unit 1,000: 12 whole, then 345 / 100 = 3, so "12.3K". The rest is
// dropped, not rounded: 1,999,999 gives "1.9M". Both callers send smaller and negative amounts to
// plain digits instead.
std::string shorten(int num, const Notation& notation) {
    const Unit& unit = num < notation.large.size ? notation.small : notation.large;
    return fmt::format("{}.{}{}", num / unit.size, num % unit.size / (unit.size / 10), unit.suffix);
}

}  // namespace

std::string getBigNumber(int num) {
    return num < 10'000 ? std::to_string(num) : shorten(num, currentNotation());
}

void showBigNumber(Text& text, int num) {
    text.setText(getBigNumber(num));
}

std::string getUnitBigNumber(int num) {
    return num < 100'000 ? std::to_string(num) : shorten(num, kEnglish);
}

std::string unitName(NumberUnits unit) {
    if (unit == NumberUnits::B) return currentNotation().billion;
    return unit == NumberUnits::T ? currentNotation().trillion : enumName(unit);
}

}  // namespace tw::BigNumber
