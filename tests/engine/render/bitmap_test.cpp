/*
 * Checks how pictures are decoded and halved. Small PNGs held as byte strings go through
 * decodePlain and are compared pixel by pixel with a table, and one goes through decode as well to
 * show the premultiplied form. Halving is checked on repeatable noise against the same sum worked
 * out here from the four source pixels, and on a picture with odd sides, where the last row and
 * column have no partner.
 */
#include "engine/render/bitmap.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace tw {
namespace {

// The fixed seed gives the same picture on every run, so a failure can be repeated.
Bitmap noise(int width, int height) {
    std::mt19937 generator(7);
    std::uniform_int_distribution<int> byte(0, 255);
    Bitmap bitmap(width, height);
    for (Bitmap::Pixel& pixel : bitmap.pixels) {
        // Opacity is drawn first because the colours are scaled by it: 200 at opacity 128 becomes
        // 200 * 128 / 255 = 100. No channel exceeds its opacity, as premultiplied pixels require.
        pixel.a = static_cast<std::uint8_t>(byte(generator));
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
            *channel = static_cast<std::uint8_t>(byte(generator) * pixel.a / 255);
    }
    return bitmap;
}

// Halfway between two pixels, as the smooth resize weighs them.
int halfway(int a, int b) {
    // The added 128 rounds a half upwards: 1 and 2 give 512 / 256 = 2. Two values of 255 still
    // give 255, so the result fits a byte.
    return (a * 128 + b * 128 + 128) / 256;
}

/// PNGs of each kind that a file may hold, a few pixels each: every one comes out as eight-bit red, green, blue and
/// opacity, unpremultiplied, with 16-bit channels cut to their upper byte.
TEST(Bitmap, DecodesEveryKindOfPngToEightBitChannelsWithOpacity) {
    using P = Bitmap::Pixel;
    struct Case {
        const char* kind;
        // Built with an explicit length, since the data holds zero bytes and a plain string
        // literal would be taken to end at the first.
        std::string_view bytes;
        int width;
        int height;
        std::vector<P> pixels;
    };
    // The palette picture must stay first: it is decoded once more through cases[0] after the
    // loop.
    const Case cases[] = {
        {"two-bit palette with transparency",
         std::string_view("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00"
                          "\x01\x02\x03\x00\x00\x00\x66\x8e\xfc\x27\x00\x00\x00\x09\x50\x4c\x54\x45\xff\x00\x00\x00"
                          "\xff\x00\x00\x00\xff\x2d\x4a\xcd\x8a\x00\x00\x00\x02\x74\x52\x4e\x53\xff\x80\x08\x0f\xb3"
                          "\x6a\x00\x00\x00\x0a\x49\x44\x41\x54\x78\x9c\x63\x90\x00\x00\x00\x1a\x00\x19\x2d\x88\xf4"
                          "\x36\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                          105),
         3,
         1,
         {P{255, 0, 0, 255}, P{0, 255, 0, 128}, P{0, 0, 255, 255}}},
        {"grey",
         std::string_view("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00"
                          "\x01\x08\x00\x00\x00\x00\xd1\x49\x20\x56\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x70"
                          "\x38\x01\x00\x01\x4b\x01\x09\xce\x85\x7d\x53\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60"
                          "\x82",
                          70),
         2,
         1,
         {P{64, 64, 64, 255}, P{200, 200, 200, 255}}},
        {"16-bit grey with opacity",
         std::string_view("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00"
                          "\x01\x10\x04\x00\x00\x00\xe5\x8c\xd0\x41\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\x68"
                          "\x60\x74\xf8\x0f\x00\x03\x87\x01\xc1\x11\xda\x23\x1a\x00\x00\x00\x00\x49\x45\x4e\x44\xae"
                          "\x42\x60\x82",
                          72),
         1,
         1,
         {P{0x80, 0x80, 0x80, 0x40}}},
        {"16-bit colour",
         std::string_view("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00"
                          "\x01\x10\x02\x00\x00\x00\xc0\xe7\x8f\x9d\x00\x00\x00\x0f\x49\x44\x41\x54\x78\x9c\x63\x10"
                          "\x32\x09\xab\x98\xb5\x07\x00\x06\x27\x02\x6b\x0e\xde\xd5\x7a\x00\x00\x00\x00\x49\x45\x4e"
                          "\x44\xae\x42\x60\x82",
                          74),
         1,
         1,
         {P{0x12, 0x56, 0x9a, 255}}},
        {"interlaced colour",
         std::string_view("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00"
                          "\x02\x08\x02\x00\x00\x01\x8a\xd3\xaa\xe5\x00\x00\x00\x17\x49\x44\x41\x54\x78\x9c\x63\xe0"
                          "\x12\x91\x63\xd0\x30\xb2\x61\x70\x0b\x88\x4a\xc9\xab\x00\x00\x0f\x55\x03\x0d\x19\x26\xfa"
                          "\x48\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                          82),
         2,
         2,
         {P{10, 20, 30, 255}, P{40, 50, 60, 255}, P{70, 80, 90, 255}, P{100, 110, 120, 255}}},
    };
    const auto same = [](const P& a, const P& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    // Cutting off 20 bytes takes the 12-byte end chunk and 8 bytes before it, so the pixel data's
    // own chunk is broken too, not just the ending.
    for (const Case& c : cases) {
        const std::optional<Bitmap> bitmap = Bitmap::decodePlain(c.bytes);
        // Stops the test here on failure, as the lines below dereference the result.
        ASSERT_TRUE(bitmap) << c.kind;
        ASSERT_EQ(bitmap->width, c.width) << c.kind;
        ASSERT_EQ(bitmap->height, c.height) << c.kind;
        for (std::size_t i = 0; i < c.pixels.size(); ++i)
            EXPECT_TRUE(same(bitmap->pixels[i], c.pixels[i])) << c.kind << " " << i;
        // Cut short, it is no picture.
        EXPECT_FALSE(Bitmap::decodePlain(c.bytes.substr(0, c.bytes.size() - 20))) << c.kind;
    }
    // The same picture premultiplied: the half-clear green is half as bright.
    const Bitmap premultiplied = *Bitmap::decode(cases[0].bytes);
    // Green becomes 255 * 128 / 255 = 128, and the opacity itself stays as it was.
    EXPECT_TRUE(same(premultiplied.pixels[1], P{0, 128, 0, 128}));
}

TEST(Bitmap, HalvingAnEvenPictureAveragesEachSquareOfFourAsTheSmoothResizeDoes) {
    // Both sides are even, so each pixel of the 5 by 3 result has exactly four source pixels and
    // no edge case comes in.
    const Bitmap picture = noise(10, 6);
    const Bitmap half = picture.halved();
    ASSERT_EQ(half.width, 5);
    ASSERT_EQ(half.height, 3);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            // Averages across each row first and then down, rounding at both steps, which can
            // differ from a single mean. With 0 and 1 above 0 and 0, the rows give 1 and 0 and the
            // result is 1, though the mean of the four is 0.25.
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
    // The only pixel set is the corner one, which has no neighbour to the right or below. If
    // halving rounded the sides down, to 2 by 1, it would be lost.
    picture.at(4, 2) = {200, 100, 50, 255};
    const Bitmap half = picture.halved();
    ASSERT_EQ(half.width, 3);
    ASSERT_EQ(half.height, 2);
    // Only some opacity is asked for, not an exact value, so how the missing neighbours are
    // weighed is left open.
    EXPECT_GT(half.at(2, 1).a, 0);
    EXPECT_EQ(half.at(0, 0).a, 0);
}

}  // namespace
}  // namespace tw
