/*
 * Checks that a service is made on first use, goes away with its Services, cannot be had without
 * one, and gives way to a provided instance.
 */
#include "platform/services.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

struct Counter {
    int value = 0;
};

TEST(Services, EachGameStartsAfreshUnlessGivenAnInstance) {
    const auto kept = std::make_shared<Counter>(7);
    {
        Services first;
        service<Counter>().value = 3;
        EXPECT_EQ(service<Counter>().value, 3);
    }
    EXPECT_THROW(service<Counter>(), std::logic_error);

    Services second;
    EXPECT_EQ(service<Counter>().value, 0);
    provide<Counter>(kept);
    EXPECT_EQ(service<Counter>().value, 7);
}

}  // namespace
}  // namespace tw
