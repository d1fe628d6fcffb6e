/*
 * Replays lists of window changes into a fresh WindowSight and checks two things: whether the
 * window counts as seen at the end, and which single changes flip that answer. Minimised and
 * hidden act as two separate marks, and either one alone keeps the window unseen.
 */
#include "engine/window/window_sight.h"

#include <gtest/gtest.h>

#include <vector>

namespace tw {
namespace {

using enum WindowChange;

struct Case {
    const char* what;
    std::vector<WindowChange> changes;
    bool seen;
};

TEST(WindowSight, DrawsOnlyWhileNeitherMinimisedNorHidden) {
    const Case cases[] = {
        {"a new window", {}, true},
        {"minimised", {Minimised}, false},
        {"hidden", {Hidden}, false},
        {"minimised, then restored", {Minimised, Restored}, true},
        {"hidden, then shown", {Hidden, Shown}, true},
        {"minimised and hidden, then only shown", {Minimised, Hidden, Shown}, false},
        {"minimised and hidden, then only restored", {Minimised, Hidden, Restored}, false},
        {"minimised and hidden, then shown and restored", {Minimised, Hidden, Shown, Restored}, true},
        {"minimised, then given its pixels again", {Minimised, Hidden, Exposed}, true},
        {"restored twice", {Minimised, Restored, Restored}, true},
    };
    for (const Case& each : cases) {
        WindowSight sight;
        for (const WindowChange change : each.changes) sight.follow(change);
        EXPECT_EQ(sight.seen(), each.seen) << each.what;
    }
}

TEST(WindowSight, AnswersOnlyTheChangesThatTurnIt) {
    WindowSight sight;
    EXPECT_TRUE(sight.follow(Minimised));
    EXPECT_FALSE(sight.follow(Hidden));
    EXPECT_FALSE(sight.follow(Restored));
    // Restored took away one mark while Hidden still held, so this is the change that turns the
    // window seen. Exposed then finds it seen already.
    EXPECT_TRUE(sight.follow(Shown));
    EXPECT_FALSE(sight.follow(Exposed));
}

}  // namespace
}  // namespace tw
