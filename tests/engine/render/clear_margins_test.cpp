#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/render/display.h"
#include "engine/render/sprite_data.h"
#include "engine/widgets/image.h"
#include "support/engine_test.h"

namespace tw {
namespace {

/// A picture of 200 pixels a side, clear but for a square of 20 near a corner: as a figure's part is drawn, on a
/// picture of the whole figure.
constexpr int kPicture = 200;
constexpr int kSpeck = 20;

class ClearMarginsTest : public EngineTest {
protected:
    ClearMarginsTest() {
        Bitmap speck(kPicture, kPicture);
        for (int y = 30; y < 30 + kSpeck; ++y) {
            for (int x = 150; x < 150 + kSpeck; ++x) speck.at(x, y) = {200, 60, 20, 255};
        }
        service<SpriteLibrary>().add(Sprite::fromBitmap(speck, "Sprites/Fixture/speck"));
        // At 540 x 960 a canvas unit is half a pixel: the picture is drawn at its own size.
        root = &loadScene(R"(
            <object name='ground' anchor='fill'><Image color='#304050'/></object>
            <object name='part' size='400'><Image sprite='Fixture/speck'/></object>)");
    }

    Object* root = nullptr;
};

TEST_F(ClearMarginsTest, AMovedPictureIsPaintedAgainOnlyWhereItShows) {
    const struct {
        const char* what;
        std::function<void(Object&)> pose;
    } poses[] = {
        {"upright", [](Object&) {}},
        {"turned", [](Object& part) { part.rotation = 30; }},
        {"grown", [](Object& part) { part.setScale(1.5f); }},
        // Drawn as a fan of triangles, which is cut triangle by triangle.
        {"filled around, turned",
         [](Object& part) {
             part.rotation = 30;
             part.get<Image>()->fillFrom = Image::FillFrom::Around;
             part.get<Image>()->fillAmount = 0.9f;
         }},
    };
    Display& display = service<Display>();
    for (const auto& [what, pose] : poses) {
        Object& part = *root->find("part");
        part.anchoredPosition = {};
        part.rotation = 0;
        part.setScale(1);
        part.get<Image>()->fillAmount = 1;
        pose(part);
        step();
        display.capture();
        display.repaintWhole();
        display.capture();
        const double paintedBefore = display.pixelsPaintedInPart();
        const long framesBefore = display.framesPaintedInPart();
        part.anchoredPosition.x += 10;
        step();
        const Bitmap again = display.capture();
        ASSERT_EQ(display.framesPaintedInPart(), framesBefore + 1) << what;
        // The square where it was and where it is, grown by half and turned, with the pixel of rounding and the two of
        // smoothing around each: far less than the picture's 200 by 200.
        const double square = std::pow(kSpeck * 1.5 * std::sqrt(2.0) + 2 * 3, 2);
        EXPECT_LE(display.pixelsPaintedInPart() - paintedBefore, 2 * square) << what;
        display.repaintWhole();
        const Bitmap whole = display.capture();
        ASSERT_EQ(again.pixels.size(), whole.pixels.size()) << what;
        long differing = 0;
        for (std::size_t i = 0; i < whole.pixels.size(); ++i) {
            const Bitmap::Pixel& one = again.pixels[i];
            const Bitmap::Pixel& other = whole.pixels[i];
            if (one.r != other.r || one.g != other.g || one.b != other.b) ++differing;
        }
        EXPECT_EQ(differing, 0) << what;
    }
}

}  // namespace
}  // namespace tw
