#include <cstring>
#include <functional>

#include "engine/render/display.h"
#include "engine/render/sdl_painter.h"
#include "engine/render/sprite_data.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "support/engine_test.h"
#include "support/ring_picture.h"

namespace tw {
namespace {

/// A screen of overlapping, half-clear pictures and texts, with things moving at both ends of the drawing order.
class PartialPaintingTest : public EngineTest {
protected:
    PartialPaintingTest() {
        addRingPicture();
        // A panel's body: rounded clear corners around an opaque middle, between slices 90 pixels in.
        Bitmap body(200, 200);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                const int across = std::max(0, 80 - std::min(x, 199 - x));
                const int down = std::max(0, 80 - std::min(y, 199 - y));
                const bool clear = across * across + down * down > 80 * 80;
                body.at(x, y) = clear ? Bitmap::Pixel{0, 0, 0, 0} : Bitmap::Pixel{90, 70, 40, 255};
            }
        }
        service<SpriteLibrary>().add(Sprite::fromBitmap(body, "Sprites/Fixture/body", {90, 90, 90, 90}));
        root = &loadScene(R"(
            <object name='ground' anchor='fill'><Image color='#304050'/></object>
            <object name='low' pos='-300 500' size='200'><Image sprite='Fixture/ring'/></object>
            <object name='panel' pos='0 0' size='700 900'><Image color='#f0e0c080'/>
                <object name='title' pos='0 300' size='600 120'><Text text='Bag' fontSize='80' outline='5'/></object>
                <object name='count' pos='0 -300' size='600 100'><Text text='Room: 1/12' fontSize='50'/></object>
                <object name='group' pos='200 0' size='200'><CanvasGroup/>
                    <object name='gem' size='120'><Image sprite='Fixture/ring' color='#80ff80'/></object></object>
            </object>
            <object name='high' pos='300 -700' size='150'><Image sprite='Fixture/ring' color='#ffffffc0'/></object>
            <object name='hidden' pos='-200 -500' size='100' active='false'><Image color='#ff00ff'/></object>
            <object name='underLid' pos='-250 760' size='60'><Image sprite='Fixture/ring'/></object>
            <object name='underBody' pos='250 760' size='40'><Image sprite='Fixture/ring' color='#8080ff'/></object>
            <object name='underEdge' pos='75 760' size='24'><Image sprite='Fixture/ring'/></object>
            <object name='underSeam' pos='140 760' size='30'><Image sprite='Fixture/ring' color='#ff8080'/></object>
            <object name='lid' pos='-250 760' size='300 200'><Image color='#203040'/></object>
            <object name='onLid' pos='-250 760' size='50'><Image sprite='Fixture/ring' color='#80ffff'/></object>
            <object name='body' pos='250 760' size='400 300'><Image sprite='Fixture/body'/></object>)");
    }

    /// The screen as the kept picture shows it, after what changed was painted again, and the same painted whole.
    std::pair<Bitmap, Bitmap> paintedAgainAndWhole() {
        Display& display = service<Display>();
        Bitmap again = display.capture();
        display.repaintWhole();
        Bitmap whole = display.capture();
        // Painted whole, the frame is not kept as a picture; once more, and the next change is painted over it.
        display.capture();
        return {std::move(again), std::move(whole)};
    }

    Object* root = nullptr;
};

TEST_F(PartialPaintingTest, WhatIsPaintedAgainWhereItChangedIsTheWholeFrameToTheByte) {
    const struct {
        const char* what;
        std::function<void(Object&)> change;
    } changes[] = {
        {"moved at the bottom", [](Object& root) { root.find("low")->anchoredPosition.x += 37.3f; }},
        {"moved at the top", [](Object& root) { root.find("high")->anchoredPosition += Vec2(-12.6f, 40); }},
        {"both ends at once",
         [](Object& root) {
             root.find("low")->anchoredPosition.y -= 50;
             root.find("high")->anchoredPosition.x += 80;
         }},
        {"turned and scaled",
         [](Object& root) {
             root.find("panel/group/gem")->rotation = 17;
             root.find("panel/group/gem")->scale = {1.3f, 0.8f};
         }},
        {"recoloured",
         [](Object& root) { root.find("panel/group/gem")->get<Image>()->color = Color(0.2f, 0.4f, 1, 0.7f); }},
        {"faded by its group", [](Object& root) { root.find("panel/group")->get<CanvasGroup>()->alpha = 0.4f; }},
        {"a text of the same length",
         [](Object& root) { root.find("panel/count")->get<Text>()->setText("Room: 2/12"); }},
        {"a longer text with new glyphs",
         [](Object& root) { root.find("panel/count")->get<Text>()->setText("Zimmer: 12/120 Quäx"); }},
        {"shown", [](Object& root) { root.find("hidden")->setActive(true); }},
        {"hidden", [](Object& root) { root.find("panel/group/gem")->setActive(false); }},
        {"drawn in another order", [](Object& root) { root.find("low")->setAsLastSibling(); }},
        {"another picture", [](Object& root) { root.find("high")->get<Image>()->setSprite(""); }},
        {"destroyed", [](Object& root) { root.find("panel/title")->destroy(); }},
        {"moved under an opaque fill", [](Object& root) { root.find("underLid")->anchoredPosition += Vec2(30, -20); }},
        {"moved half out from under it", [](Object& root) { root.find("underLid")->anchoredPosition.x += 100; }},
        {"moved under a panel's body", [](Object& root) { root.find("underBody")->anchoredPosition.x -= 25; }},
        {"moved under the body's opaque edge", [](Object& root) { root.find("underEdge")->anchoredPosition.y += 8; }},
        {"moved out from under the edge", [](Object& root) { root.find("underEdge")->anchoredPosition.x -= 30; }},
        {"moved across the seam between two pieces of the body",
         [](Object& root) { root.find("underSeam")->anchoredPosition.y += 13; }},
        {"moved over the cover", [](Object& root) { root.find("onLid")->anchoredPosition += Vec2(21.5f, -9); }},
        {"moved over the cover and out past its edge",
         [](Object& root) { root.find("onLid")->anchoredPosition.x -= 140; }},
        {"moved under its clear corner",
         [](Object& root) {
             Object& ring = *root.find("underBody");
             ring.anchoredPosition = Vec2(250 + 186, 760 + 136);
             ring.sizeDelta = {14, 14};
         }},
        {"the cover faded a little",
         [](Object& root) { root.find("lid")->get<Image>()->color = Color(0.13f, 0.19f, 0.25f, 0.98f); }},
        {"moved under the faded cover",
         [](Object& root) { root.find("underLid")->anchoredPosition = Vec2(-250, 760); }},
        {"the cover turned",
         [](Object& root) {
             root.find("lid")->get<Image>()->color = Color(0.13f, 0.19f, 0.25f);
             root.find("lid")->rotation = 30;
         }},
        {"moved under where the turned cover left a corner open",
         [](Object& root) { root.find("underLid")->anchoredPosition = Vec2(-360, 840); }},
    };
    service<Display>().capture();
    for (const auto& [what, change] : changes) {
        change(*root);
        step();
        const auto [again, whole] = paintedAgainAndWhole();
        ASSERT_EQ(again.pixels.size(), whole.pixels.size()) << what;
        EXPECT_EQ(std::memcmp(again.pixels.data(), whole.pixels.data(), whole.pixels.size() * sizeof(Bitmap::Pixel)), 0)
            << what;
    }
}

TEST_F(PartialPaintingTest, AnotherPictureInTheSamePlaceAfterAChangeOfScenesIsPainted) {
    // Too large to share a texture: each has its own, and the first is let go of before the second is made, so the
    // second may well be made where the first was, drawn from the same place by the same triangles.
    for (const auto& [name, pixel] : {std::pair("Sprites/Fixture/before", Bitmap::Pixel{220, 40, 40, 255}),
                                      std::pair("Sprites/Fixture/after", Bitmap::Pixel{40, 200, 90, 255})}) {
        Bitmap picture(300, 300);
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 300; ++x) picture.at(x, y) = (x / 30 + y / 30) % 2 ? pixel : Bitmap::Pixel{};
        }
        service<SpriteLibrary>().add(Sprite::fromBitmap(picture, name));
    }
    loadScene("<object name='shown' pos='0 200' size='500'><Image sprite='Fixture/before'/></object>");
    const Ref<Scene> first = scenes().find("fixture2");
    ASSERT_TRUE(first);
    step();
    service<Display>().capture();
    scenes().unload(first);
    loadScene("<object name='shown' pos='0 200' size='500'><Image sprite='Fixture/after'/></object>");
    step();
    const auto [again, whole] = paintedAgainAndWhole();
    ASSERT_EQ(again.pixels.size(), whole.pixels.size());
    EXPECT_EQ(std::memcmp(again.pixels.data(), whole.pixels.data(), whole.pixels.size() * sizeof(Bitmap::Pixel)), 0);
}

TEST_F(PartialPaintingTest, AStillScreenIsShownOnceAndAChangeAfterAStillStretchIsShown) {
    Display& display = service<Display>();
    const auto framesShownOver = [&](int frames) {
        const long before = display.framesShown();
        for (int frame = 0; frame < frames; ++frame) {
            step();
            display.drawFrame();
        }
        return display.framesShown() - before;
    };
    EXPECT_EQ(framesShownOver(30), 1);
    root->find("panel/group/gem")->anchoredPosition.x += 0.5f;
    EXPECT_EQ(framesShownOver(30), 1);
    // What moves wholly beneath an opaque fill or a panel's opaque body, its middle or its edge, is not seen.
    root->find("underLid")->anchoredPosition.x += 40;
    EXPECT_EQ(framesShownOver(30), 0);
    root->find("underBody")->anchoredPosition.y -= 10;
    EXPECT_EQ(framesShownOver(30), 0);
    root->find("underEdge")->anchoredPosition.y -= 8;
    EXPECT_EQ(framesShownOver(30), 0);
    // Nor beneath where two pieces of the body meet, which neither hides alone.
    root->find("underSeam")->anchoredPosition.y += 10;
    EXPECT_EQ(framesShownOver(30), 0);
    // Of what moves half out from under the cover, only what can be seen is painted again.
    const double paintedBefore = display.pixelsPaintedInPart();
    root->find("underLid")->anchoredPosition.x = -250 + 150;
    EXPECT_EQ(framesShownOver(1), 1);
    const Vec2 ring = root->find("underLid")->sizeDelta * (display.screenSize().x / 1080);
    EXPECT_LT(display.pixelsPaintedInPart() - paintedBefore, 0.75 * (ring.x + 4) * (ring.y + 4));
    root->find("underBody")->anchoredPosition.x += 200;
    EXPECT_EQ(framesShownOver(30), 1);
    root->find("panel/count")->get<Text>()->setText("Room: 3/12");
    EXPECT_EQ(framesShownOver(1), 1);
    // A window that may have lost its picture is shown it again, unchanged.
    display.showAgain();
    EXPECT_EQ(framesShownOver(30), 1);
    // A screenshot in between does not stand for a frame shown.
    root->find("high")->get<Image>()->color = Color(1, 0, 0);
    step();
    display.capture();
    EXPECT_EQ(framesShownOver(1), 1);
}

TEST_F(PartialPaintingTest, WhatIsPaintedOverTheKeptGroundIsTheWholeFrameToTheByte) {
    // A land of two layers and a sign, under a figure that moves much in every frame.
    root->setActive(false);
    Object& field = loadScene(R"(
        <object name='land' anchor='fill'><Image color='#304050'/></object>
        <object name='hills' anchor='fill'><Image sprite='Fixture/ring' color='#a0c0a0'/></object>
        <object name='sign' pos='-300 800' size='200 100'><Image color='#a0a0a0'/></object>
        <object name='figure' size='700 900'><Image sprite='Fixture/ring' color='#f0e0c0c0'/></object>
        <object name='underLid' pos='300 -600' size='60'><Image sprite='Fixture/ring'/></object>
        <object name='lid' pos='300 -600' size='300 200'><Image color='#203040'/></object>
        <object name='onLid' pos='300 -600' size='50'><Image sprite='Fixture/ring' color='#80ffff'/></object>
        <object name='top' pos='-300 -700' size='150'><Image sprite='Fixture/ring' color='#ffffffc0'/></object>)");
    Display& display = service<Display>();
    // Frame after frame, until the painter keeps the first drawings as its ground.
    const auto keepGround = [&] {
        const long before = display.painter() ? display.painter()->groundsPainted() : 0;
        for (int frame = 0; frame < 40; ++frame) {
            field.find("figure")->anchoredPosition.x += frame % 2 ? 31 : -31;
            step();
            display.capture();
        }
        return display.painter()->groundsPainted() - before;
    };
    const struct {
        const char* what;
        std::function<void(Object&)> change;
        /// Whether it is painted over the ground: not where an opaque drawing after it hides all of the change, nor
        /// once the ground's first drawing changed; and whether the ground is painted again first, of its drawings
        /// before the one that changed.
        bool overGround;
        bool groundPainted;
    } changes[] = {
        {"much at once", [](Object& field) { field.find("figure")->anchoredPosition.y += 200; }, true, false},
        {"moved at the top", [](Object& field) { field.find("top")->anchoredPosition += Vec2(-12.6f, 40); }, true,
         false},
        {"moved over the cover", [](Object& field) { field.find("onLid")->anchoredPosition += Vec2(21.5f, -9); }, false,
         false},
        {"moved out from under the cover", [](Object& field) { field.find("underLid")->anchoredPosition.x += 150; },
         true, false},
        {"the ground's last drawing moved", [](Object& field) { field.find("sign")->anchoredPosition.x += 37.3f; },
         true, true},
        {"the ground's first drawing recoloured",
         [](Object& field) { field.find("land")->get<Image>()->color = Color(0.5f, 0.2f, 0.1f); }, false, false},
    };
    for (const auto& [what, change, overGround, groundPainted] : changes) {
        ASSERT_EQ(keepGround(), 1) << what;
        const long framesOverGround = display.painter()->framesOverGround();
        const long groundsPainted = display.painter()->groundsPainted();
        change(field);
        step();
        const auto [again, whole] = paintedAgainAndWhole();
        EXPECT_EQ(display.painter()->framesOverGround() - framesOverGround, overGround ? 1 : 0) << what;
        EXPECT_EQ(display.painter()->groundsPainted() - groundsPainted, groundPainted ? 1 : 0) << what;
        ASSERT_EQ(again.pixels.size(), whole.pixels.size()) << what;
        EXPECT_EQ(std::memcmp(again.pixels.data(), whole.pixels.data(), whole.pixels.size() * sizeof(Bitmap::Pixel)), 0)
            << what;
    }
    // Its memory goes once little changes for a while, shown or not.
    ASSERT_EQ(keepGround(), 1);
    for (int frame = 0; frame < 40; ++frame) {
        field.find("top")->anchoredPosition.x += frame % 2 ? 5 : -5;
        step();
        display.drawFrame();
    }
    EXPECT_FALSE(display.painter()->holdsGround());
    ASSERT_EQ(keepGround(), 1);
    for (int frame = 0; frame < 40; ++frame) {
        step();
        display.drawFrame();
    }
    EXPECT_FALSE(display.painter()->holdsGround());
    // Nor is one kept of a single picture that fills the window.
    field.find("hills")->setActive(false);
    EXPECT_EQ(keepGround(), 0);
}

}  // namespace
}  // namespace tw
