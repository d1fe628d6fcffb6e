/*
 * Checks small helpers for lists, texts, colours and waits, mostly by plain calls with fixed
 * results. The shuffle, the move and the real-time wait run in the engine fixture, the last
 * because it needs frames to be stepped.
 */
#include "core/helpers/collections.h"

#include <gmock/gmock.h>

#include "support/engine_test.h"

namespace tw {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

TEST(CollectionHelpers, FoldsRangesAndTexts) {
    const std::vector<int> digits = {1, 2, 3};
    const auto append = [](int x, int acc) { return acc * 10 + x; };
    // The callback gets the element first and the accumulator second. From the left it goes 1, 12,
    // 123; from the right 3, 32, 321.
    EXPECT_EQ(ListExtensions::FoldL(digits, append, 0), 123);
    EXPECT_EQ(ListExtensions::FoldR(digits, append, 0), 321);
    int calls = 0;
    auto doubled = ListExtensions::Map(digits, [&calls](int x) { return ++calls, 2 * x; });
    EXPECT_EQ(calls, 0) << "nothing is read before the result is";
    EXPECT_THAT(std::vector<int>(doubled.begin(), doubled.end()), ElementsAre(2, 4, 6));
    auto odd = ListExtensions::Filter(digits, [](int x) { return x % 2 == 1; });
    EXPECT_THAT(std::vector<int>(odd.begin(), odd.end()), ElementsAre(1, 3));

    EXPECT_TRUE(Utility::Range(3, 3).empty());
    EXPECT_THAT(Utility::Range(2, 5), ElementsAre(2, 3, 4));
    // A blank follows every element, the last one too.
    EXPECT_EQ(Utility::Stringify(std::vector<int>{1, 2}), "1 2 ");
    EXPECT_EQ(Utility::TimeFormat(0), "0:00");
    EXPECT_EQ(Utility::TimeFormat(125), "2:05");
    // Minutes do not carry into hours, so 3600 seconds read as 60 minutes.
    EXPECT_EQ(Utility::TimeFormat(3600), "60:00");
    EXPECT_EQ(Utility::Reverse("abc"), "cba");
    EXPECT_THROW(Utility::Assert(false, "x"), std::logic_error);
    EXPECT_THROW(Maybe<int>().Value(), std::logic_error);
    EXPECT_TRUE(Maybe<int>(0).HasValue());
}

TEST(CollectionHelpers, Colours) {
    EXPECT_EQ(Utility::Colour("#FF0000"), (Color{1, 0, 0, 1}));
    // The leading # is optional, and digits seven and eight are the alpha: 80 is 128 of 255. Three
    // digits give the default colour, and a lone seventh digit is ignored, which leaves the alpha
    // at 1.
    EXPECT_EQ(Utility::Colour("00FF0080"), (Color{0, 1, 0, 128 / 255.0f}));
    EXPECT_EQ(Utility::Colour("FFF"), Color());
    EXPECT_EQ(Utility::Colour("#0000FF7"), (Color{0, 0, 1, 1}));
}

using ListHelpers = EngineTest;

TEST_F(ListHelpers, ShuffleAndMove) {
    const std::vector<int> given = {1, 2, 3, 4, 5, 6};
    // The shuffle returns a new list, so only its contents can be compared, and the given one must
    // keep its order.
    EXPECT_THAT(ZNHelper::Shuffle(given), UnorderedElementsAreArray(given));
    EXPECT_THAT(given, ElementsAre(1, 2, 3, 4, 5, 6));

    const std::vector<char> letters = {'A', 'B', 'C', 'D'};
    struct Case {
        std::size_t from, to;
        std::vector<char> result;
    };
    // The target index counts in the list before the move: from 0 to 2 puts A in front of C, so it
    // ends at index 1. A target past the end changes nothing.
    for (const Case& c : {Case{2, 0, {'C', 'A', 'B', 'D'}}, Case{0, 2, {'B', 'A', 'C', 'D'}},
                          Case{1, 7, {'A', 'B', 'C', 'D'}}, Case{1, 1, {'A', 'B', 'C', 'D'}}}) {
        std::vector<char> list = letters;
        ZNHelper::ListPlaceIndexTo(list, c.from, c.to);
        EXPECT_EQ(list, c.result) << c.from << " to " << c.to;
    }
}

TEST_F(ListHelpers, ARealWaitIgnoresTheTimeScale) {
    // A scale of 0 stops game time. The wait of 0.5 seconds must still be open after 0.4 real
    // seconds and over after 0.6.
    frameTime().scale = 0;
    bool done = false;
    struct Waiter : Component {
        Sequence wait(bool* done) {
            co_await CoroutineUtil::WaitForRealSeconds(0.5f);
            *done = true;
        }
    };
    const Ref<Waiter> waiter = Object::create("w")->add<Waiter>();
    waiter->run(waiter->wait(&done));
    stepSeconds(0.4f);
    EXPECT_FALSE(done);
    stepSeconds(0.2f);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace tw
