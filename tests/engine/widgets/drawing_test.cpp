/*
 * Checks drawing and tapping on small scenes by asking which graphic is found at a point, or which
 * colour a captured frame shows there. Points are in canvas units, 1080 by 1920 with 0 in the
 * middle and y upward. Pictures are made in code and, where a scene names them, added to the
 * SpriteLibrary before it loads. The last test draws into a painter that notes what it is given.
 */
#include "engine/layout/layout_value.h"
#include "engine/render/display.h"
#include "engine/render/sprite_data.h"
#include "engine/widgets/camera.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/draw_order.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "support/engine_test.h"

namespace tw {
namespace {

constexpr Color kRed{1, 0, 0};
constexpr Color kBlue{0, 0, 1};
constexpr Color kBlack{0, 0, 0};

class DrawingTest : public EngineTest {
protected:
    /// "Sprites/Fixture/frame" is 60 square: red, with a blue centre inside slices of 20.
    DrawingTest() {
        Bitmap frame(60, 60);
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) {
                frame.at(x, y) =
                    x / 20 == 1 && y / 20 == 1 ? Bitmap::Pixel{0, 0, 255, 255} : Bitmap::Pixel{255, 0, 0, 255};
            }
        }
        service<SpriteLibrary>().add(Sprite::fromBitmap(frame, "Sprites/Fixture/frame", {20, 20, 20, 20}));
    }

    static std::string tapped(Vec2 point) {
        const Ref<Graphic> graphic = graphicAt(point);
        return graphic ? graphic->object().name : "";
    }

    // The three channels together may be off by less than 0.05, about 12 steps of 255, which
    // leaves room for rounding. Alpha is not compared.
    static testing::AssertionResult shows(const Bitmap& screen, Vec2 point, Color expected) {
        const Vec2 pixel = canvasToWindow(point, Vec2(screen.width, screen.height));
        const Color seen = screen.colorAt(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        const Color error = seen - expected;
        if (std::abs(error.r) + std::abs(error.g) + std::abs(error.b) < 0.05f) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "it shows " << seen.r << " " << seen.g << " " << seen.b;
    }
};

TEST_F(DrawingTest, TapsGoToTheTopmostByDepthThenOrderThenTree) {
    Object& root = loadScene(R"(
        <object name='first' size='100'><Canvas/><Image/></object>
        <object name='group'><CanvasGroup/><object name='second' size='100'><Image color='clear'/></object></object>
        <object name='label' size='100'><Text text='x'/></object>
        <object name='far' size='100' active='false'><Camera depth='1'/><Canvas sortingOrder='-5'/><Image/></object>
        <object name='list' pos='300 0' size='100'><ClipMask/><object name='row' size='100 400'><Image/></object></object>)");
    // label comes later in the tree, yet its text takes no tap; second's image takes one although
    // its colour is clear.
    EXPECT_EQ(tapped({}), "second");
    root.inChildren<CanvasGroup>()->blocksTaps = false;
    EXPECT_EQ(tapped({}), "first");
    root.inChildren<CanvasGroup>()->blocksTaps = true;
    root.inChildren<Canvas>()->sortingOrder = 901;
    EXPECT_EQ(tapped({}), "first");
    // Depth outweighs order: far's camera depth of 1 wins although its sorting order is -5 against
    // 901.
    root.find("far")->setActive(true);
    EXPECT_EQ(tapped({}), "far");
    root.find("far")->setScale(0);
    EXPECT_EQ(tapped({}), "first");
    // row is 400 tall, but its parent's clip ends at y 50, so 40 hits and 60 does not.
    EXPECT_EQ(tapped({300, 40}), "row");
    EXPECT_EQ(tapped({300, 60}), "");
}

TEST_F(DrawingTest, MainCameraMovesItsSceneAndConvertsBothWays) {
    const Ref<Camera> camera = loadScene(R"(
        <object name='Main Camera'><Camera viewport='0.1 0 1.1 1'/></object>
        <object name='dot' size='20'><Image/></object>)")
                                   .inChildren<Camera>();
    // The viewport is shifted by 0.1 of 1080, which moves the dot to 108. The view spans 10 world
    // units over 1920, so one unit is 192 and the sum below is 540 + 108 + 192. Viewport
    // coordinates go with the shifted rectangle, so its middle is still 0.5.
    EXPECT_EQ(tapped({108, 0}), "dot");
    EXPECT_NEAR(camera->worldToScreen({1, 0}).x, 540 + 108 + 192, 0.01);
    EXPECT_NEAR(camera->worldToViewport({}).x, 0.5, 1e-4);
    EXPECT_NEAR(camera->viewportToWorld({0.5f, 1}).y, 5, 1e-4);
    EXPECT_EQ(windowToCanvas({1000, 0}, {2000, 960}), Vec2(0, 960));
}

TEST_F(DrawingTest, ImageTakesItsSpritesSizeOnlyWhenGivenNone) {
    const auto images = loadScene(R"(
        <object name='free'><Image sprite='Fixture/frame'/></object>
        <object name='sized' size='60'><Image sprite='Sprites/Fixture/frame'/></object>)")
                            .allInChildren<Image>();
    EXPECT_EQ(images[0]->object().size(), Vec2(60, 60));
    for (const Ref<Image>& image : images) image->setSprite(Sprite::fromBitmap({8, 4}));
    EXPECT_EQ(images[0]->object().size(), Vec2(8, 4));
    EXPECT_EQ(images[1]->object().size(), Vec2(60, 60));
    EXPECT_THROW(loadScene("<object name='a'><Image sprite='Fixture/none'/></object>"), LayoutError);
}

TEST_F(DrawingTest, SpritesComeByFolderAndFromBytes) {
    for (const char* path : {"Sprites/Row/10", "Sprites/Row/2", "Sprites/Rows/1"}) {
        service<SpriteLibrary>().add(Sprite::fromBitmap({1, 1}, path));
    }
    // Rows shares the beginning of the name but is another folder. Numbers sort by value, 2 before
    // 10, where plain text order would put 10 first.
    const std::vector<Sprite> row = Sprite::loadAll("Sprites/Row");
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0].name(), "2");

    Bitmap bitmap(2, 3);
    // Bitmap rows count from the top and sprite pixels from the bottom, so row 2 of 3 comes back
    // as y 0.
    bitmap.at(1, 2) = {255, 0, 0, 255};
    const std::string png = bitmap.encodePng();
    EXPECT_EQ(Sprite::fromBytes(png).pixel(1, 0), kRed);
    // Forty bytes hold the PNG header but no pixels; data that cannot be read gives an empty
    // sprite instead of throwing.
    EXPECT_FALSE(Sprite::fromBytes(png.substr(0, 40)));
    EXPECT_FALSE(Sprite::fromBytes(""));
}

TEST_F(DrawingTest, PaintsSlicesFillsClipsAndEffects) {
    Object& root = loadScene(R"(
        <object name='ground' anchor='fill'><Image color='black'/></object>
        <object name='sliced' pos='0 800' size='600 100'><Image sprite='Fixture/frame' fillAmount='0.75'/></object>
        <object name='clock' pos='0 600' size='100'><Image fillFrom='Around' fillAmount='0.25'/></object>
        <object name='clip' pos='0 400' size='100'><ClipMask/><CanvasGroup alpha='0.5'/>
            <object name='wide' size='400'><CanvasGroup alpha='0.5'/><Image/></object></object>
        <object name='grey' pos='0 200'><GreyScale/><Image sprite='Fixture/frame'/></object>
        <object name='flash'><Flash period='0' strength='0.5'/><Image sprite='Fixture/frame'/></object>
        <object name='lit' pos='0 -200' size='100'><Image color='#0000ff'/>
            <image anchor='fill' color='#ff0000' additive='true'/></object>
        <object name='lost' pos='0 -400' size='100'><Image/></object>
        <object name='word' pos='0 -700'><Text text='&lt;color=#ff0000>I&lt;/color>' fontSize='200' outline='20'
            outlineColor='#0000ff'/></object>)");
    // Set from code, an unknown path draws nothing and the ground shows; named in a scene's layout
    // it would throw.
    root.find("lost")->get<Image>()->setSprite("Sprites/Fixture/none");
    const Bitmap screen = service<Display>().capture();
    // The sliced bar is filled up to -300 + 0.75 * 600 = 150, so 200 is bare, while its red rim
    // stays 20 wide. The clock's quarter runs from the top to the right. Two nested alphas of 0.5
    // leave 0.25 of white on black. Red greys to 0.3, and blue flashes halfway to white. At 26
    // beside the letter's middle lies the outline, which keeps its own colour although a tag
    // reddens the letter.
    const std::pair<Vec2, Color> expected[] = {{{-290, 800}, kRed},       {{-200, 800}, kBlue},
                                               {{200, 800}, kBlack},      {{20, 620}, {}},
                                               {{-20, 620}, kBlack},      {{0, 400}, {0.25f, 0.25f, 0.25f}},
                                               {{60, 400}, kBlack},       {{20, 200}, {0.3f, 0.3f, 0.3f}},
                                               {{0, 0}, {0.5f, 0.5f, 1}}, {{0, -200}, {1, 0, 1}},
                                               {{0, -400}, kBlack},       {{0, -700}, kRed},
                                               {{26, -700}, kBlue}};
    for (const auto& [point, color] : expected) EXPECT_TRUE(shows(screen, point, color)) << point.x << " " << point.y;
}

TEST_F(DrawingTest, MinifiedArtIsAveragedWithoutDarkening) {
    Bitmap stripes(256, 256);
    // One column in four is red and the rest is clear, so over the white image beneath, the
    // average is a quarter red and three quarters white. The red channel must stay 1: counting
    // clear pixels as black would give 0.25 * 0.25 + 0.75, about 0.81.
    for (std::size_t i = 0; i < stripes.pixels.size(); i += 4) stripes.pixels[i] = {255, 0, 0, 255};
    Object& root = loadScene("<image size='64'/><image name='art' size='64'/>");
    root.find("art")->get<Image>()->setSprite(Sprite::fromBytes(stripes.encodePng()));
    EXPECT_TRUE(shows(service<Display>().capture(), {}, {1, 0.75f, 0.75f}));
}

TEST_F(DrawingTest, SpotlightLeavesItsHoleClearButTakesEveryTap) {
    loadScene(R"(
        <object name='ground' anchor='fill'><Image/></object>
        <object name='mask'><Spotlight color='black'/><object name='hole' pos='400 800' size='200'/></object>)");
    const Bitmap screen = service<Display>().capture();
    EXPECT_TRUE(shows(screen, {400, 800}, {}));
    // The mask is given no size, yet it darkens the canvas nearly to its corner at {-540, -960}. A
    // tap inside the hole still lands on the mask, not on the ground that shows through.
    EXPECT_TRUE(shows(screen, {-530, -950}, kBlack));
    EXPECT_EQ(tapped({400, 800}), "mask");
}

TEST_F(DrawingTest, SmallPicturesShareATextureWithoutTakingTheirNeighboursColour) {
    // Made one after the other, the three lie side by side on one texture; each is stretched far, to smooth its edges.
    Bitmap red(4, 4);
    std::ranges::fill(red.pixels, Bitmap::Pixel{255, 0, 0, 255});
    Bitmap blue = red;
    std::ranges::fill(blue.pixels, Bitmap::Pixel{0, 0, 255, 255});
    Object& root = loadScene(R"(
        <object name='left' pos='-300 0' size='400'><Image/></object>
        <object name='middle' pos='0 0' size='200 400'><Image/></object>
        <object name='right' pos='300 0' size='400'><Image/></object>)");
    root.find("left")->get<Image>()->setSprite(Sprite::fromBitmap(blue));
    root.find("middle")->get<Image>()->setSprite(Sprite::fromBitmap(red));
    root.find("right")->get<Image>()->setSprite(Sprite::fromBitmap(blue));
    const Bitmap screen = service<Display>().capture();
    // Apart from the middle, these points lie 2 units inside the red picture's edges. One of its
    // pixels spans 50 units across and 100 down, so smoothing this near an edge would reach past
    // the picture's own pixels.
    for (const Vec2 point : {Vec2{-98, 0}, Vec2{98, 0}, Vec2{0, 198}, Vec2{0, -198}, Vec2{0, 0}}) {
        EXPECT_TRUE(shows(screen, point, kRed)) << point.x << " " << point.y;
    }
    EXPECT_TRUE(shows(screen, {-498, 198}, kBlue));
    EXPECT_TRUE(shows(screen, {498, -198}, kBlue));
}

/// Notes the colour of each drawing, and whether it was drawn unseen.
class NotingPainter final : public Painter {
public:
    std::vector<std::pair<Color, bool>> drawn;

    // Entries stand in painting order. The first vertex speaks for the whole drawing, which suits
    // images of one colour.
    void drawTriangles(const Sprite&, std::span<const Vertex> vertices, std::span<const int>, float) override {
        drawn.emplace_back(vertices.front().color, hidden);
    }
    Vec2 pixelSize() const override { return {540, 960}; }
    Bitmap readPixels() override { return {}; }
};

// A cover counts only when it surely fills the canvas with opaque colour. One clear pixel in 64 or
// a group's alpha of 0.99 is enough to keep the box painted, and a height of 1900 leaves strips of
// 10 at top and bottom. The 3000 square turned by 1 degree would in fact reach the corners, but a
// turned picture is not counted.
TEST_F(DrawingTest, WhatAnOpaquePictureOverTheWholeCanvasCoversIsNotPainted) {
    Bitmap solid(8, 8);
    std::ranges::fill(solid.pixels, Bitmap::Pixel{0, 0, 255, 255});
    Bitmap holed = solid;
    holed.at(3, 3) = {};
    service<SpriteLibrary>().add(Sprite::fromBitmap(solid, "Sprites/Fixture/solid"));
    service<SpriteLibrary>().add(Sprite::fromBitmap(holed, "Sprites/Fixture/holed"));

    // Each cover lies over a red box and under a white dot; only a certain one hides the box.
    const std::pair<std::string, bool> covers[] = {
        {"<image anchor='fill' sprite='Fixture/solid'/>", true},
        {"<image anchor='fill' sprite='Fixture/solid' color='#8080ff'/>", true},
        {"<image anchor='fill' color='black'/>", true},
        {"<image size='1200 2000' sprite='Fixture/solid'/>", true},
        {"<image anchor='fill' sprite='Fixture/holed'/>", false},
        {"<image anchor='fill' sprite='Fixture/solid' color='#ffffffee'/>", false},
        {"<image anchor='fill' sprite='Fixture/solid' additive='true'/>", false},
        {"<image anchor='fill' sprite='Fixture/solid' fillAmount='0.99'/>", false},
        {"<image anchor='fill' sprite='Fixture/solid' keepAspect='true'/>", false},
        {"<image anchor='fill' sprite='Fixture/solid' tiled='true'/>", false},
        {"<image size='1080 1900' sprite='Fixture/solid'/>", false},
        {"<object anchor='fill'><CanvasGroup alpha='0.99'/><image anchor='fill' sprite='Fixture/solid'/></object>",
         false},
        {"<object anchor='fill' rotation='1'><image size='3000 3000' sprite='Fixture/solid'/></object>", false},
    };
    const auto drawn = [] {
        NotingPainter painter;
        drawScenes(painter);
        return painter.drawn;
    };
    Object* previous = nullptr;
    for (const auto& [cover, hides] : covers) {
        if (previous) {
            // Loading a scene leaves the one before it standing, so its roots are switched off;
            // otherwise the last cover's box would still be drawn first.
            for (const auto& root : previous->ownedChildren()) root->setActive(false);
        }
        previous = &loadScene("<image size='100' color='#ff0000'/>" + cover + "<image size='10'/>");
        // A picture's opacity is learnt as it is first drawn; until then nothing is hidden.
        if (&cover == &covers[0].first) {
            EXPECT_FALSE(drawn().front().second);
        }
        service<Display>().capture();
        const std::vector<std::pair<Color, bool>> painted = drawn();
        EXPECT_EQ(painted.front(), std::pair(kRed, hides)) << cover;
        EXPECT_EQ(painted.back(), std::pair(Color{1, 1, 1}, false)) << cover;
        // hides stands for 1 or 0 here: the box alone may be unseen, not the cover or the dot.
        EXPECT_EQ(std::ranges::count_if(painted, [](const auto& each) { return each.second; }), hides) << cover;
    }
}

}  // namespace
}  // namespace tw
