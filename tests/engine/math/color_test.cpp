/*
 * Takes each colour to HSV and back, checking both ways, then gives fromHsv parts outside their
 * range.
 */
#include "engine/math/color.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(ColorTest, HsvGoesThereAndBack) {
    const std::pair<Color, Hsv> cases[] = {
        {Color::rgb(0xff0000), {0, 1, 1}},
        {Color::rgb(0x00ff00), {1 / 3.0f, 1, 1}},
        {Color::rgb(0x0000ff), {2 / 3.0f, 1, 1}},
        {Color::rgb(0xff00ff), {5 / 6.0f, 1, 1}},
        {Color::rgb(0x808080), {0, 0, 128 / 255.0f}},
        {Color::rgb(0x000000), {0, 0, 0}},
        {Color::rgb(0x6cc644), {101 / 360.0f, 0.657f, 0.776f}},
    };
    for (const auto& [color, hsv] : cases) {
        const Hsv found = toHsv(color);
        EXPECT_NEAR(found.h, hsv.h, 0.002f) << color.r << " " << color.g << " " << color.b;
        EXPECT_NEAR(found.s, hsv.s, 0.002f);
        EXPECT_NEAR(found.v, hsv.v, 0.002f);
        // Goes back from the computed value, not the table's rounded one, so this tolerance can be
        // far tighter than 0.002.
        const Color back = fromHsv(found);
        EXPECT_NEAR(back.r, color.r, 1e-5f);
        EXPECT_NEAR(back.g, color.g, 1e-5f);
        EXPECT_NEAR(back.b, color.b, 1e-5f);
    }
    // Hue 1.25 wraps to 0.25, saturation 2 clamps to 1 and value -1 to 0, which is black at any
    // hue.
    const Color darker = fromHsv({1.25f, 2, -1}, 0.5f);
    EXPECT_EQ(darker, (Color{0, 0, 0, 0.5f})) << "clamped and wrapped";
    EXPECT_EQ(fromHsv({1, 1, 1}), Color::rgb(0xff0000));
}

}  // namespace
}  // namespace tw
