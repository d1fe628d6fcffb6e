/*
 * Pins down the integer and rounding helpers at their edges, such as overflow, ties and NaN, and
 * the text that floats are given.
 */
#include "engine/math/arithmetic.h"

#include <gtest/gtest.h>

#include <climits>

namespace tw {

TEST(Arithmetic, IntsWrapAround) {
    EXPECT_EQ(wrappingAdd(INT_MAX, 1), INT_MIN);
    EXPECT_EQ(wrappingSubtract(INT_MIN, 1), INT_MAX);
    // 12312359590 less three times 2^32 is -572542298.
    EXPECT_EQ(wrappingMultiply(1231235959, 10), -572542298);
}

TEST(Arithmetic, HalvesRoundToEven) {
    // A tie goes to the even neighbour, so 1.5 and 2.5 both give 2, while 2.51 is no tie.
    const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {2.51f, 3}, {-1.5f, -2}, {-2.5f, -2}};
    for (const auto& [value, rounded] : cases) EXPECT_EQ(roundToInt(value), rounded) << value;
}

TEST(Arithmetic, AnyRealBecomesAnInt) {
    EXPECT_EQ(truncateToInt(-1.9), -1);
    EXPECT_EQ(truncateToInt(3e9f), INT_MAX);
    EXPECT_EQ(floorToInt(-INFINITY), INT_MIN);
    EXPECT_EQ(roundToInt(NAN), 0);
}

TEST(Arithmetic, FloatTextHidesTheError) {
    EXPECT_EQ(floatText(0.935f * 100), "93.5");
    EXPECT_EQ(floatText(0.92f * 100), "92");
    EXPECT_EQ(floatText(1 / 3.0f), "0.3333333");
    EXPECT_EQ(floatText(1.5e7f), "1.5E+07");
    EXPECT_EQ(floatText(-0.0f), "0");
}

}  // namespace tw
