/*
 * Specifies the big number type: how text is read, how arithmetic rounds and saturates, and how
 * values are shown in each language. Sums and differences are exact, while products and quotients
 * pass through a float and lose digits. Values stay between zero and 168 nines, and bad input ends
 * in zero instead of an exception. The display tests need the engine's localization service; the
 * others are plain.
 */
#include "core/number.h"

#include <climits>

#include "core/big_number.h"
#include "core/translate.h"
#include "engine/text/localization.h"
#include "support/engine_test.h"

namespace tw {

// The sign is dropped and what is left below one is cut, not rounded: 1.2345 K is 1234.5 and is
// stored as 1234. Text that cannot be read gives 0.
TEST(Number, ReadsDigitsAndUnits) {
    const std::pair<const char*, const char*> cases[] = {{"", "0"},
                                                         {"-123", "123"},
                                                         {"1000005", "1000005"},
                                                         {"0 N", "0"},
                                                         {"1.5 K", "1500"},
                                                         {"2.25 M", "2250000"},
                                                         {"1.2345 K", "1234"},
                                                         {"7.9 N", "7"},
                                                         {"1500 K", "1500000"},
                                                         {"12x", "0"},
                                                         {"1 ZZ", "0"},
                                                         {" ", "0"}};
    for (const auto& [text, stored] : cases) EXPECT_EQ(Number(text).ConvertNumberToString(), stored) << text;

    // The magnitude of INT_MIN does not fit an int, so it has to be widened before its sign is
    // removed.
    EXPECT_EQ(Number(INT_MIN), Number("2147483648"));
    EXPECT_EQ(Number("1 BD"), Number("1 BE"));
    EXPECT_EQ(static_cast<int>(Number("1 BZ").units()), 55);
    EXPECT_GT(Number("0001"), 999) << "leading zeros raise the unit";
}

TEST(Number, AddsAndSubtractsExactlyAndNeverBelowZero) {
    const Number nines(std::string(30, '9'));
    const Number power("1" + std::string(30, '0'));
    // The carry has to run through all thirty digits.
    EXPECT_EQ(nines + 1, power);
    EXPECT_EQ(power - 1, nines);
    EXPECT_EQ(power - nines, 1);
    EXPECT_EQ(nines - power, 0);
    EXPECT_EQ(power - power, 0);
    EXPECT_EQ(10 - Number(3), 7);
    // An int operand loses its sign just as text does, so adding -3 adds 3.
    EXPECT_EQ(Number(10) + -3, 13);
    EXPECT_TRUE(999 < Number(1000) && Number(2001) > 1999 && Number(5) >= 5);
}

TEST(Number, ProductsGoThroughAFloatAndKeepFifteenDigits) {
    EXPECT_EQ(Number(5) * 0.5f, 3);
    EXPECT_EQ(Number(10) * -1, 0);
    // Dividing multiplies by the float reciprocal: 0.01f is slightly below 0.01, so the result
    // lies just under 12.5 and rounds to 12. Likewise 0.1f is slightly above 0.1, which yields the
    // extra 1 in the next case.
    EXPECT_EQ(Number(1250) / 100, 12);
    EXPECT_EQ(Number(1'000'000'000) / 10, 100'000'001);
    EXPECT_EQ(Number(10'000'000'000) * 100 / 100, 9'999'999'776);
    EXPECT_EQ(Number(123'456'789'012'345'678) * 1, 123'456'789'012'346'000);
    // The sixteenth digit is a 5 and rounds the fifteenth up.
    EXPECT_EQ(Number(1'000'000'000'000'005) * 1, 1'000'000'000'000'010);
    EXPECT_EQ(Number(9'999'999'999'999'996) * 1, 10'000'000'000'000'000);
    // 11,000,000,238,428.479 keeps 15 digits, .5, and only then becomes whole.
    EXPECT_EQ(Number(10'000'000'000'009) * 1.1f, 11'000'000'238'429);
    EXPECT_EQ(Number(10'000'000'000'010) * 1.1f, 11'000'000'238'430);
    EXPECT_EQ(Number("1.5 BA") * 2, Number("3 BA"));
}

TEST(Number, StopsAtItsLimits) {
    // 168 digits are 56 full groups of three; anything larger ends here instead of overflowing.
    const Number largest(std::string(168, '9'));
    EXPECT_EQ(largest + 1, largest);
    EXPECT_EQ(largest * 1e30f, largest);
    EXPECT_EQ(Number(1) * INFINITY, largest);
    EXPECT_EQ(Number(std::string(500, '1')), largest);
    EXPECT_EQ(Number(1) * NAN, 0);
    EXPECT_EQ(Number(1) / 0, 0);
    EXPECT_EQ(Number("3 B").ConvertNumberToInt(), INT_MAX);
    EXPECT_EQ(largest.ConvertNumberToLong(), INT64_MAX);
}

TEST(Number, CountsAndRatios) {
    // Swapping the first two numbers does not change the count, equal numbers give 0, and the
    // third number caps it: 99 against 1 stops at 9.
    const std::array<int, 4> counts[] = {{10, 3, 9, 2}, {3, 10, 9, 2}, {9, 3, 9, 1},
                                         {3, 3, 9, 0},  {99, 1, 9, 9}, {9, 1, -1, 0}};
    for (const auto& [a, b, max, count] : counts) EXPECT_EQ(Number::DivTowNumber(a, b, max), count) << a << " " << b;

    // 5 of 1000 would be 0.005 and is raised to 0.01, yet 0 of 5 stays 0. A value a whole unit
    // larger, such as 1,000,000 of 1000, reads as 1, while 2000 of 1000 shares the unit and reads
    // as 2.
    const std::tuple<long, long, float> fills[] = {
        {500, 1000, 0.5f}, {5, 1000, 0.01f},     {0, 1000, 0.01f},
        {1000, 0, 1},      {1'000'000, 1000, 1}, {0, 5, 0},
        {5, 0, 0},         {2000, 1000, 2},      {3'000'000'000, 12'000'000'000, 0.25f}};
    for (const auto& [a, b, fill] : fills) EXPECT_EQ(Number::ModTwoNumber(a, b), fill) << a << " of " << b;
}

using NumberDisplay = EngineTest;

TEST_F(NumberDisplay, IsShortInEachLanguage) {
    // Shortening starts at 10000 and cuts digits instead of rounding, so 999999 is 999.9K and
    // never 1000.0K. The three texts stand in the order of kLanguages.
    const std::pair<const char*, std::array<const char*, 3>> cases[] = {
        {"9999", {"9999", "9999", "9999"}},
        {"10000", {"10.0K", "1.0万", "1.0萬"}},
        {"999999", {"999.9K", "99.9万", "99.9萬"}},
        {"9999999", {"9.9M", "999.9万", "999.9萬"}},
        {"123456789", {"123.4M", "12.3千万", "12.3千萬"}},
        {"1230567890", {"1.23B", "1.23十亿", "1.23十億"}},
        {"70 T", {"70T", "70万亿", "70萬億"}},
        {"10.005 AB", {"10.005AB", "10.005AB", "10.005AB"}}};
    for (std::size_t language = 0; language < Localization::kLanguages.size(); ++language) {
        service<Localization>().setLanguage(Localization::kLanguages[language]);
        for (const auto& [text, shown] : cases) EXPECT_EQ(Number(text).ToString(), shown[language]);
        EXPECT_EQ(BigNumber::getBigNumber(-50'000), "-50000");
        EXPECT_EQ(BigNumber::getUnitBigNumber(99'999), "99999");
        EXPECT_EQ(BigNumber::getUnitBigNumber(100'000), "100.0K");
    }
}

}  // namespace tw
