/*
 * Checks that leaving out work on clear or covered areas does not change what is seen. The fixture
 * draws a mostly clear picture over stripes, and the tests compare captures of the same scene
 * painted in two ways: with and without the picture's shown parts, and under an opaque lid and a
 * nearly opaque one. The parts themselves are also checked for overlap, total area and what they
 * contain. Captures that are to be compared follow repaintWhole, so each is a full painting.
 */
#include <cstring>
#include <functional>

#include "engine/render/display.h"
#include "engine/render/sprite_data.h"
#include "engine/widgets/image.h"
#include "support/engine_test.h"

namespace tw {
namespace {

/// A large picture that is clear but for a disc at one corner, a bar at the other and one faint pixel, over a ground of
/// stripes, and a clear tap target.
class ClearPartsTest : public EngineTest {
protected:
    ClearPartsTest() {
        Bitmap frame(400, 400);
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 400; ++x) {
                // The disc has radius 50 around (60, 60), counted from the top left.
                const bool disc = (x - 60) * (x - 60) + (y - 60) * (y - 60) < 50 * 50;
                // Runs over columns 251 to 399 and rows 351 to 379. Its colours stay below its
                // opacity of 128, since the pixels are premultiplied.
                const bool bar = x > 250 && y > 350 && y < 380;
                frame.at(x, y) = disc  ? Bitmap::Pixel{200, 60, 20, 255}
                                 : bar ? Bitmap::Pixel{20, 40, 90, 128}
                                       : Bitmap::Pixel{0, 0, 0, 0};
            }
        }
        // Lies outside both the disc and the bar, and is almost invisible, so a search for shown
        // parts that skips faint or lone pixels would miss it.
        frame.at(330, 170) = {3, 3, 3, 3};
        service<SpriteLibrary>().add(Sprite::fromBitmap(frame, "Sprites/Fixture/frame"));
        Bitmap stripes(64, 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Diagonal bands four pixels wide, so that a wrongly painted spot is likely to
                // show against the ground.
                stripes.at(x, y) = (x + y) % 8 < 4 ? Bitmap::Pixel{250, 240, 200, 255} : Bitmap::Pixel{40, 90, 60, 255};
            }
        }
        service<SpriteLibrary>().add(Sprite::fromBitmap(stripes, "Sprites/Fixture/stripes"));
        root = &loadScene(R"(
            <object name='ground' anchor='fill'><Image sprite='Fixture/stripes'/></object>
            <object name='frame' pos='0 0' size='400 400'><Image sprite='Fixture/frame'/></object>
            <object name='target' pos='100 -600' size='200 300'><Image color='#ffffff00'/></object>)");
        // Its data is what the drawn image uses too: the first test relies on this when it empties
        // shownParts to have the picture drawn whole.
        picture = Sprite::load("Sprites/Fixture/frame");
    }

    Object* root = nullptr;
    Sprite picture;
};

TEST_F(ClearPartsTest, APictureDrawnInItsPartsPaintsAsItDoesWhole) {
    const struct {
        const char* how;
        std::function<void(Object&)> place;
    } placings[] = {
        {"at its size", [](Object&) {}},
        {"halved",
         [](Object& frame) {
             frame.sizeDelta = {200, 200};
         }},
        {"at a quarter, off the pixel grid",
         [](Object& frame) {
             // Fractions put the picture's edges between screen pixels, where cutting it into
             // parts could leave seams.
             frame.sizeDelta = {100, 100};
             frame.anchoredPosition = {13.3f, -7.7f};
         }},
        {"stretched and flipped",
         [](Object& frame) {
             frame.sizeDelta = {1000, 1900};
             frame.scale = {-1, 1};
         }},
        {"tinted and faded", [](Object& frame) { frame.get<Image>()->color = Color(0.5f, 1, 0.8f, 0.6f); }},
        {"half off the canvas",
         [](Object& frame) {
             frame.anchoredPosition = {-500, 850};
         }},
    };
    Display& display = service<Display>();
    for (const auto& [how, place] : placings) {
        Object& drawn = *root->find("frame");
        // Undoes whatever the previous placing did. A placing that changes anything beyond these
        // four properties needs its reset here as well.
        drawn.sizeDelta = {400, 400};
        drawn.scale = {1, 1};
        drawn.anchoredPosition = {};
        drawn.get<Image>()->color = Color(1, 1, 1);
        place(drawn);
        step();
        display.repaintWhole();
        const Bitmap inParts = display.capture();
        // With no parts the picture would be drawn whole both times, and the comparison would
        // prove nothing.
        ASSERT_FALSE(picture.data()->shownParts.empty()) << how;
        // The same drawn whole: without its parts, as a picture that shows everywhere would be.
        const std::vector<Rect> parts = std::exchange(picture.data()->shownParts, {});
        // Nothing in the scene has changed, only the sprite's data, so a full painting has to be
        // asked for.
        display.repaintWhole();
        const Bitmap whole = display.capture();
        // Put back before the checks, as the next placing needs the parts again.
        picture.data()->shownParts = parts;
        ASSERT_EQ(inParts.pixels.size(), whole.pixels.size()) << how;
        EXPECT_EQ(std::memcmp(inParts.pixels.data(), whole.pixels.data(), whole.pixels.size() * sizeof(Bitmap::Pixel)),
                  0)
            << how;
    }
}

TEST_F(ClearPartsTest, ItsPartsLeaveOutWhatIsClearAndWhatIsClearDoesNotChangeTheScreen) {
    service<Display>().capture();
    const std::vector<Rect>& parts = picture.data()->shownParts;
    ASSERT_FALSE(parts.empty());
    float shown = 0;
    for (const Rect& part : parts) {
        // The parts are in fractions of the picture, so a total of 1 would be all of it. The sum
        // is the covered area only because the parts do not overlap, which is checked alongside.
        shown += part.width() * part.height();
        for (const Rect& other : parts) EXPECT_TRUE(&part == &other || !part.overlaps(other));
    }
    // Disc and bar fill about 12200 of 160000 pixels, under 8 percent, so the parts may be a good
    // deal coarser than the shapes.
    EXPECT_LT(shown, 0.5f);
    const auto covered = [&](Vec2 point) {
        return std::ranges::any_of(parts, [&](const Rect& part) { return part.contains(point); });
    };
    // From the lower left corner: the disc at the top left, the bar at the bottom right, the faint pixel at the right.
    EXPECT_TRUE(covered({60 / 400.0f, 340 / 400.0f}));
    // A height of 35 from the bottom is row 365 from the top, inside the bar.
    EXPECT_TRUE(covered({390 / 400.0f, 35 / 400.0f}));
    // 400 - 170 = 230, the faint pixel's height from the bottom.
    EXPECT_TRUE(covered({330 / 400.0f, 230 / 400.0f}));
    EXPECT_FALSE(covered({200 / 400.0f, 200 / 400.0f}));

    Display& display = service<Display>();
    // Shows the starting frame first, so that the count below can only grow through the move.
    display.drawFrame();
    const long before = display.framesShown();
    root->find("target")->anchoredPosition.x += 150;
    step();
    display.drawFrame();
    EXPECT_EQ(display.framesShown(), before) << "a clear drawing that moved changes no pixel";
}

TEST_F(ClearPartsTest, WhatALargeOpaqueDrawingCoversIsPaintedOnlyByIt) {
    // A lid over the stripes and over the picture's disc, and a smaller one over the middle of the lid's edge.
    Object& lid = *Object::create("lid", Ref<Object>(root));
    // Spans -500 to 200 across and -50 to 850 up, the corners that lidPixels is made from below.
    lid.anchoredPosition = {-150, 400};
    lid.sizeDelta = {700, 900};
    const Ref<Image> cover = lid.add<Image>();
    cover->color = Color(0.2f, 0.3f, 0.4f);
    Object& patch = *Object::create("patch", Ref<Object>(root));
    // Spans 50 to 350 across and 250 to 550 up, so it lies over the lid's right edge at 200. As a
    // later sibling it is drawn after the lid.
    patch.anchoredPosition = {200, 400};
    patch.sizeDelta = {300, 300};
    patch.add<Image>()->color = Color(0.9f, 0.1f, 0.1f);
    step();
    Display& display = service<Display>();
    display.repaintWhole();
    const Bitmap covered = display.capture();
    // Not quite opaque, the lid hides nothing; around it every pixel must be the same, and under it the lid's own.
    cover->color = Color(0.2f, 0.3f, 0.4f, 0.98f);
    step();
    display.repaintWhole();
    const Bitmap seen = display.capture();
    const Vec2 size(static_cast<float>(seen.width), static_cast<float>(seen.height));
    // Canvas heights grow upwards and window ones downwards, so the upper left canvas corner
    // becomes the minimum.
    const Rect lidPixels{canvasToWindow({-500, 850}, size), canvasToWindow({200, -50}, size)};
    const Rect patchPixels{canvasToWindow({50, 550}, size), canvasToWindow({350, 250}, size)};
    int differing = 0;
    for (int y = 0; y < seen.height; ++y) {
        for (int x = 0; x < seen.width; ++x) {
            // Tests the pixel's centre rather than its corner.
            const Vec2 at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Shrunk by a pixel here and grown by one in nearLid: the band between them holds the
            // lid's edge, where pixels may be blended, and is left out of the comparison.
            const bool underLid = at.x > lidPixels.min.x + 1 && at.x < lidPixels.max.x - 1 &&
                                  at.y > lidPixels.min.y + 1 && at.y < lidPixels.max.y - 1;
            const bool nearLid = at.x > lidPixels.min.x - 1 && at.x < lidPixels.max.x + 1 &&
                                 at.y > lidPixels.min.y - 1 && at.y < lidPixels.max.y + 1;
            const bool underPatch = at.x > patchPixels.min.x - 1 && at.x < patchPixels.max.x + 1 &&
                                    at.y > patchPixels.min.y - 1 && at.y < patchPixels.max.y + 1;
            const Bitmap::Pixel one = covered.at(x, y);
            const Bitmap::Pixel other = seen.at(x, y);
            if (underPatch || (nearLid && !underLid)) continue;
            if (underLid) {
                // The lid's colour in bytes: 0.2 * 255 = 51, 0.3 * 255 = 76.5, rounded to 77, and
                // 0.4 * 255 = 102. The second capture is not used here, because its lid lets a
                // little of the ground through.
                differing += one.r != 51 || one.g != 77 || one.b != 102;
            } else {
                differing += one.r != other.r || one.g != other.g || one.b != other.b;
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace tw
