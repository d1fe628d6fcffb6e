/*
 * Pins the random generator: fixed draws for a seed, the limits of its ranges, and seeded scopes
 * that leave the shared sequence alone.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace tw {

// Every knight in every save follows from these draws. Never update the numbers: mend the generator.
TEST(Random, IsPinned) {
    Random random;
    random.seed(100001);
    EXPECT_EQ(random.range(0, 1000000), 576508);
    EXPECT_EQ(random.range(0, 1000000), 495044);
    EXPECT_EQ(random.value(), 13266933.0f / 16777215.0f);
    random.seed(-1);
    EXPECT_EQ(random.range(0, 1000000), 192986);
}

TEST(Random, FirstDrawsOfNeighbouringSeedsAreUnrelated) {
    Services services;
    int pairs[5][5] = {};
    for (int seed = 0; seed < 10000; ++seed) {
        // Each temporary scope ends with its own statement, so the two seeds never nest.
        const int first = SeededRandom(seed)->range(0, 5);
        const int second = SeededRandom(seed + 1)->range(0, 5);
        ++pairs[first][second];
    }
    // 10000 pairs over 25 cells make 400 each; 80 is about four standard deviations.
    for (const auto& row : pairs) {
        for (const int count : row) EXPECT_NEAR(count, 400, 80);
    }
}

TEST(Random, IntsExcludeTheFarEnd) {
    Random random;
    random.seed(1);
    const auto seen = [&](int from, int to) {
        std::set<int> values;
        for (int draw = 0; draw < 100; ++draw) values.insert(random.range(from, to));
        return values;
    };
    EXPECT_EQ(seen(-1, 2), (std::set{-1, 0, 1}));
    // Ends given in reverse count downwards: 3 is included, 1 is not.
    EXPECT_EQ(seen(3, 1), (std::set{2, 3}));
    EXPECT_EQ(seen(4, 4), (std::set{4}));
    // The span here is 4294967295, more than an int can hold.
    EXPECT_EQ(seen(INT_MIN, INT_MAX).size(), 100u);
}

TEST(Random, ASeededScopeDisturbsNeitherTheSequenceNorTheScript) {
    Services services;
    Random undisturbed;
    undisturbed.seed(7);
    service<Random>().seed(7);
    service<Random>().scriptInts({42, 500});

    EXPECT_EQ(SeededRandom(100001)->range(0, 1000000), 576508);
    // Scripted numbers come first and are held inside the range: 500 becomes 99. After them the
    // draws continue from seed 7.
    EXPECT_EQ(randomRange(0, 100), 42);
    EXPECT_EQ(randomRange(0, 100), 99);
    EXPECT_EQ(randomRange(0, 1000000), undisturbed.range(0, 1000000));
}

}  // namespace tw
