#include "engine/render/bitmap.h"

#include <gtest/gtest.h>

#include <random>

namespace tw {
namespace {

Bitmap noise(int width, int height) {
    std::mt19937 generator(7);
    std::uniform_int_distribution<int> byte(0, 255);
    Bitmap bitmap(width, height);
    for (Bitmap::Pixel& pixel : bitmap.pixels) {
        pixel.a = static_cast<std::uint8_t>(byte(generator));
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
            *channel = static_cast<std::uint8_t>(byte(generator) * pixel.a / 255);
    }
    return bitmap;
}

// Halfway between two pixels, as the smooth resize weighs them.
int halfway(int a, int b) {
    return (a * 128 + b * 128 + 128) / 256;
}

TEST(Bitmap, HalvingAnEvenPictureAveragesEachSquareOfFourAsTheSmoothResizeDoes) {
    const Bitmap picture = noise(10, 6);
    const Bitmap half = picture.halved();
    ASSERT_EQ(half.width, 5);
    ASSERT_EQ(half.height, 3);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            const auto expected = [&](std::uint8_t Bitmap::Pixel::*channel) {
                const auto at = [&](int dx, int dy) { return picture.at(2 * x + dx, 2 * y + dy).*channel; };
                return halfway(halfway(at(0, 0), at(1, 0)), halfway(at(0, 1), at(1, 1)));
            };
            const Bitmap::Pixel& pixel = half.at(x, y);
            EXPECT_EQ(pixel.r, expected(&Bitmap::Pixel::r)) << x << "," << y;
            EXPECT_EQ(pixel.g, expected(&Bitmap::Pixel::g)) << x << "," << y;
            EXPECT_EQ(pixel.b, expected(&Bitmap::Pixel::b)) << x << "," << y;
            EXPECT_EQ(pixel.a, expected(&Bitmap::Pixel::a)) << x << "," << y;
        }
    }
}

TEST(Bitmap, HalvingAnOddPictureKeepsItsLastRowAndColumn) {
    Bitmap picture(5, 3);
    picture.at(4, 2) = {200, 100, 50, 255};
    const Bitmap half = picture.halved();
    ASSERT_EQ(half.width, 3);
    ASSERT_EQ(half.height, 2);
    EXPECT_GT(half.at(2, 1).a, 0);
    EXPECT_EQ(half.at(0, 0).a, 0);
}

}  // namespace
}  // namespace tw
