/*
 * Pins down the random helpers by scripting or seeding the engine's Random service, so that each
 * outcome is known in advance. The scripted values must be set before the helper is called, since
 * the helpers draw from that shared service.
 */
#include "core/helpers/random_ex.h"

#include <gmock/gmock.h>

#include "platform/random.h"
#include "support/engine_test.h"

namespace tw {

using namespace RandomEx;
using RandomHelpers = EngineTest;

TEST_F(RandomHelpers, TheDefaultChanceIsHalvedEveryTime) {
    // A chance of 30 becomes 15, so a draw of 14 wins and 15 loses. 31 becomes 15.5 without being
    // cut to a whole number, so 15 wins.
    service<Random>().scriptInts({14, 15, 15});
    EXPECT_TRUE(RandomTrueOrFalseFormRange(0, 100, 30, "default"));
    EXPECT_FALSE(RandomTrueOrFalseFormRange(0, 100, 30, "default"));
    EXPECT_TRUE(RandomTrueOrFalseFormRange(0, 100, 31, "default"));
}

TEST_F(RandomHelpers, APickForcesTheAbsentAndEndsLongRuns) {
    EXPECT_THAT(
        [] {
            GetRandomValueFormList({0, 1, 2}, "oldGod");
        },
        testing::ThrowsMessage<std::exception>(testing::EndsWith("error(3:2)")));
    EXPECT_ANY_THROW(GetRandomValueFormList({}, "default"));
    EXPECT_ANY_THROW(GetRandomValueFormList({0, 1}, "unknown"));

    // The script opens with five zeros, yet the fourth pick is 1: after three equal picks the
    // other value comes. The three ones later are likewise followed by 0.
    service<Random>().scriptInts({0, 0, 0, 0, 0, 1, 1, 1, 1, 0});
    std::string picks;
    for (int pick = 0; pick < 10; ++pick) picks += std::to_string(GetRandomValueFormList({0, 1}, "oldGod"));
    EXPECT_EQ(picks, "0001001110");
}

TEST_F(RandomHelpers, SamplesFollowTheirWeights) {
    service<Random>().seed(1);
    const std::vector<WeightSample<int>> samples{{0, 1}, {1, 6}, {2, 0}, {3, 3}};
    std::array<int, 4> counts{};
    for (int draw = 0; draw < 5000; ++draw) ++counts[RandomSample(samples, 1).at(0)];
    // The weights add up to 10, so 5000 draws give about 500 per unit of weight.
    for (const auto& [value, weight] : samples) EXPECT_NEAR(counts[value], weight * 500, 120) << value;
    // Asking for more than there is returns each sample once, without the one of weight 0.
    EXPECT_THAT(RandomSample(samples, 9), testing::UnorderedElementsAre(0, 1, 3));
}

TEST_F(RandomHelpers, SamplesWithEqualKeysAreAllKept) {
    // Equal draws and equal weights make all three tie, so storage that keeps one entry per key
    // would lose samples.
    service<Random>().scriptFloats({0.5f, 0.5f, 0.5f});
    EXPECT_THAT(RandomSample<char>({{'a', 1}, {'b', 1}, {'c', 1}}, 3), testing::ElementsAre('a', 'b', 'c'));
}

}  // namespace tw
