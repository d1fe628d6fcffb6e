#include <cstring>
#include <functional>

#include "engine/render/display.h"
#include "engine/render/sprite_data.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "support/engine_test.h"

namespace tw {
namespace {

/// A screen of overlapping, half-clear pictures and texts, with things moving at both ends of the drawing order.
class PartialPaintingTest : public EngineTest {
protected:
    PartialPaintingTest() {
        Bitmap ring(40, 40);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool inside = (x - 20) * (x - 20) + (y - 20) * (y - 20) < 300;
                ring.at(x, y) = inside ? Bitmap::Pixel{200, 60, 20, 255} : Bitmap::Pixel{0, 0, 0, 0};
            }
        }
        service<SpriteLibrary>().add(Sprite::fromBitmap(ring, "Sprites/Fixture/ring"));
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
            <object name='hidden' pos='-200 -500' size='100' active='false'><Image color='#ff00ff'/></object>)");
    }

    /// The screen as the kept picture shows it, after what changed was painted again, and the same painted whole.
    std::pair<Bitmap, Bitmap> paintedAgainAndWhole() {
        Display& display = service<Display>();
        Bitmap again = display.capture();
        display.repaintWhole();
        return {std::move(again), display.capture()};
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

}  // namespace
}  // namespace tw
