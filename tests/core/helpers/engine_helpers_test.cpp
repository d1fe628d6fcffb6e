/*
 * Exercises the helpers that sit between game code and the engine: screen ratios, sprites, fades,
 * particles, positions, bounds, debug outlines, viewport mapping and collider placing. Most tests
 * load a tiny scene, call a helper on one of its objects and read the result back from the object.
 * World positions are in world units while scene attributes and sizes are in canvas units, 192 to
 * one, so many expected numbers are products or quotients of 192. Effects that take time are
 * checked by stepping the clock, since the calls themselves return at once.
 */
#include <gmock/gmock.h>

#include "core/big_number.h"
#include "core/helpers/general.h"
#include "engine/animation/particle_system.h"
#include "engine/input/collider.h"
#include "engine/render/bitmap.h"
#include "engine/widgets/camera.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "support/engine_test.h"

namespace tw {
namespace {

using namespace ZNHelper;

// Tolerance for world units and ratios. Results in canvas units are larger and get wider margins,
// 0.01 or 0.5.
constexpr float kNear = 1e-4f;

// Compares each axis on its own, and the text tells which of several calls in a test went wrong.
void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kNear) << what;
    EXPECT_NEAR(actual.y, expected.y, kNear) << what;
}

using EngineHelpers = EngineTest;

TEST_F(EngineHelpers, AWideScreenPullsPlacesTowardTheMiddleAndShrinksScales) {
    Object& root = loadScene("<object name='Badge' pos='40 300' scale='2'/>");
    Object& badge = *root.find("Badge");
    // The expected factor is 0.56 divided by the screen's width over height, and never above 1.
    // For 1080 x 1920 that is 0.56 / 0.5625 = 0.99556 and for the tablet 0.56 / 0.75 = 0.74667.
    // The narrow screen would give 0.56 / 0.5 = 1.12, which is held at 1.
    struct Case {
        Vec2 screen;
        float factor;
    };
    // 1080 x 1920 is a shade wider than the reference; 1536 x 2048 is a tablet; 1080 x 2160 is narrower.
    for (const Case& c : {Case{{1080, 1920}, 0.99556f}, Case{{1536, 2048}, 0.74667f}, Case{{1080, 2160}, 1}}) {
        // Both helpers change the object in place, so position and scale are put back for each
        // case; otherwise the factors would multiply from one case to the next.
        badge.anchoredPosition = {40, 300};
        badge.scale = {2, 2};
        PlaceByScreenRatio(badge, c.screen);
        ScaleByScreenRatio(badge, c.screen);
        EXPECT_EQ(badge.anchoredPosition.x, 40) << "x stays";
        EXPECT_NEAR(badge.anchoredPosition.y, 300 * c.factor, 1e-2f);
        EXPECT_NEAR(badge.scale.x, 2 * c.factor, kNear);
        EXPECT_NEAR(badge.scale.y, 2 * c.factor, kNear);
    }
    // The game's own screen keeps the picture's proportions, 9 by 16: a shade wider than the reference.
    badge.scale = {2, 2};
    EXPECT_NEAR(GetScaleByScreenRatio(badge).x, 2 * 0.99556f, kNear);
}

TEST_F(EngineHelpers, TexturesBecomeSpritesAtTheirPixelsPerUnitAndAssetsDecodeByPath) {
    Bitmap square(256, 256);
    for (Bitmap::Pixel& pixel : square.pixels) pixel = {255, 0, 0, 255};
    const Sprite texture = Sprite::fromBitmap(square, "square");
    // Sizes are in canvas units, so they are divided down to world units first. The 256 pixels
    // then measure 2 units at 128 pixels per unit, and 2.56 units at 100 per unit with the other
    // helper.
    EXPECT_FLOAT_EQ(CreateSprite(texture).size().x / kCanvasUnitsPerWorldUnit, 2);
    EXPECT_FLOAT_EQ(MCreateSprite(texture).size().x / kCanvasUnitsPerWorldUnit, 2.56f);
    EXPECT_EQ(CreateSprite(texture).pixel(100, 100).r, 1) << "the same pixels";
    EXPECT_FALSE(CreateSprite(Sprite()));

    const Sprite coin = LoadPNG("Sprites/Icon/coin.png");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin.path(), "Sprites/Icon/coin.png");
    EXPECT_GT(coin.size().x, 0);
    EXPECT_EQ(LoadImageFromStreamingAssets("Sprites/Icon/coin.png").size(), coin.size());
    // A failed load gives an empty sprite and does not throw, so a caller can test the result like
    // a pointer.
    EXPECT_FALSE(LoadPNG("Sprites/Icon/no-such-picture.png"));
    EXPECT_FALSE(LoadPNG("Data/enemy.csv")) << "an asset that is no picture";
}

TEST_F(EngineHelpers, AlphasAndFadesKeepTheColourAndLeaveWhatIsHidden) {
    Object& root = loadScene(R"xml(
      <object name='Panel'>
        <image name='Icon' color='#ff8040'/>
        <text name='Shown' text='a'/>
        <object name='Row'><text name='Deeper' text='b'/></object>
        <text name='Hidden' text='c' active='false'/>
      </object>)xml");
    const Ref<Image> icon = root.find("Panel/Icon")->get<Image>();
    const Color before = icon->color;
    SetAlpha(*icon, 0.25f);
    EXPECT_EQ(icon->color.a, 0.25f);
    EXPECT_EQ(icon->color.r, before.r);
    EXPECT_EQ(icon->color.g, before.g);
    EXPECT_EQ(icon->color.b, before.b);
    EXPECT_EQ(GetRectTransform(*icon).get(), root.find("Panel/Icon").get());

    // Fades to alpha 0 over half a second. The text inside Row shows that the fade reaches below
    // the direct children.
    FadeAllTK2DTextMeshesChildren(*root.find("Panel"), 0, 0.5f);
    EXPECT_EQ(root.find("Panel/Shown")->get<Text>()->color.a, 1) << "it returns at once";
    stepSeconds(0.25f);
    const float halfway = root.find("Panel/Row/Deeper")->get<Text>()->color.a;
    // The bounds are wide on purpose of the check: the fade must be under way at half time, but
    // its exact curve is left open.
    EXPECT_GT(halfway, 0.1f);
    EXPECT_LT(halfway, 0.9f);
    stepSeconds(0.4f);
    EXPECT_EQ(root.find("Panel/Shown")->get<Text>()->color.a, 0);
    EXPECT_EQ(root.find("Panel/Row/Deeper")->get<Text>()->color.a, 0);
    EXPECT_EQ(root.find("Panel/Hidden")->get<Text>()->color.a, 1) << "an inactive text is left";
}

TEST_F(EngineHelpers, ReplayAllStartsTheSystemAndTheOnesBelowItAfresh) {
    Object& root = loadScene(R"xml(
      <object name='Burst'>
        <ParticleSystem burst='5' duration='0.1'/>
        <object name='Sparks'><ParticleSystem burst='3' duration='0.1'/></object>
      </object>)xml");
    const Ref<ParticleSystem> burst = root.find("Burst")->get<ParticleSystem>();
    const Ref<ParticleSystem> sparks = root.find("Burst/Sparks")->get<ParticleSystem>();
    // Five seconds are far more than the bursts of 0.1 seconds need. Both systems must have
    // stopped first, or the replay would prove nothing.
    stepSeconds(5);
    ASSERT_FALSE(burst->isPlaying());
    ASSERT_FALSE(sparks->isPlaying());
    ReplayAll(*burst);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_TRUE(sparks->isPlaying());
}

TEST_F(EngineHelpers, PositionsOneAxisAtATimeAndBoxesThroughAnObject) {
    // At 192 canvas units to a world unit the object stands at (1, 2), which is why y is still 2
    // after x is set.
    Object& root = loadScene("<object name='Unit' pos='192 384' rotation='90' scale='2'/>");
    Object& unit = *root.find("Unit");
    SetPositionX(unit, 3);
    expectNear(unit.worldPosition(), {3, 2}, "x set, y kept");
    SetTransformPositionY(unit, -1);
    expectNear(unit.worldPosition(), {3, -1}, "y set, x kept");
    // These two only return the sum and do not move the object. It stays at (3, -1), and the box
    // below is worked out from there.
    EXPECT_NEAR(GetTransformPositionXAndAddValue(unit, 0.5f), 3.5f, kNear);
    EXPECT_NEAR(GetTransformPositionYAndAddValue(unit, 0.5f), -0.5f, kNear);

    // A box 96 wide and 48 high about a point 96 to the right of the pivot: turned a quarter and doubled, it stands
    // one world unit above the object, half a unit wide and one high.
    const Bounds local{{96, 0, 7}, {48, 24, 1}};
    // The centre lies 96 * 2 / 192 = 1 world unit along the turned axis, so it rises from y -1 to
    // 0. The quarter turn swaps the extents: 48 becomes 0.5 upward and 24 becomes 0.25 sideways.
    const Bounds world = TransformBounds(unit, local);
    EXPECT_NEAR(world.center.x, 3, kNear);
    EXPECT_NEAR(world.center.y, 0, kNear);
    EXPECT_NEAR(world.extents.x, 0.25f, kNear);
    EXPECT_NEAR(world.extents.y, 0.5f, kNear);
    EXPECT_EQ(world.center.z, 7) << "depth passes through";
    // Going back through the same object must return the canvas units of the first box, with the
    // swapped sides in their old places.
    const Bounds back = InverseTransformBounds(unit, world);
    EXPECT_NEAR(back.center.x, 96, 1e-2f);
    EXPECT_NEAR(back.extents.x, 48, 1e-2f);
    EXPECT_NEAR(back.extents.y, 24, 1e-2f);
}

TEST_F(EngineHelpers, ADebugRectangleIsOutlinedOnTopForItsTime) {
    // The rectangle runs from (-1, -1) to (2, 1), so it is 3 world units wide and 2 high.
    const Ref<Object> outline = DebugDrawRect({{-1, -1}, {2, 1}}, Color::rgb(0xff0000), 0.5f);
    ASSERT_EQ(outline->childCount(), 4);
    EXPECT_GT(outline->get<Canvas>()->sortingOrder, 1000);
    const std::vector<std::string> names{"Bottom", "Top", "Left", "Right"};
    for (int index = 0; index < 4; ++index) EXPECT_EQ(outline->child(index)->name, names[index]);
    // The bottom edge is centred on y -1, which is -192 on the canvas, and spans 3 * 192. The
    // right edge is centred on x 2 and spans 2 * 192. Half a canvas unit of slack is allowed.
    const Rect bottom = outline->find("Bottom")->canvasBounds();
    EXPECT_NEAR(bottom.centre().y, -192, 0.5f);
    EXPECT_NEAR(bottom.width(), 3 * 192, 0.5f);
    const Rect right = outline->find("Right")->canvasBounds();
    EXPECT_NEAR(right.centre().x, 2 * 192, 0.5f);
    EXPECT_NEAR(right.height(), 2 * 192, 0.5f);
    EXPECT_EQ(outline->find("Left")->get<Image>()->color, Color::rgb(0xff0000));
    stepSeconds(0.6f);
    // The outline removes itself after its 0.5 seconds, and a reference to a destroyed object then
    // reads as false.
    EXPECT_FALSE(outline);
}

TEST_F(EngineHelpers, TheViewportMapsOntoTheWorldThroughTheMainCameraOrTheWholeScreen) {
    // The canvas is 1080 x 1920 about the origin, 192 canvas units to a world unit.
    const Vec2 half{1080.0f / 2 / 192, 1920.0f / 2 / 192};
    // Here half is 2.8125 by 5 world units, so the viewport's corners (0, 0) and (1, 1) land that
    // far from the origin on either side.
    expectNear(ViewPortToWorldPosInCam({0, 0}), -half, "no camera: the screen's lower left");
    expectNear(ViewPortToCanvasPos(1, 1), half, "and its upper right");
    // The same area comes in two forms: Bounds hold a centre and half sizes, Rect holds the lower
    // left and upper right corners.
    const Bounds whole = ViewPortInCamWorldBounds();
    expectNear({whole.center.x, whole.center.y}, {0, 0}, "centred");
    expectNear({whole.extents.x, whole.extents.y}, half, "the whole screen");
    const Rect area = ViewPortInCamWorldRect();
    expectNear(area.min, -half, "lower left");
    expectNear(area.max, half, "upper right");

    // This camera's viewport is not the plain 0 0 1 1, so a mapping that left it out would fail to
    // bring the points back through worldToViewport().
    Object& root = loadScene("<object name='Main Camera'><Camera viewport='0.5 0 1 1'/></object>");
    const Camera& camera = *root.find("Main Camera")->get<Camera>();
    for (const Vec2 point : {Vec2{0, 0}, Vec2{1, 1}, Vec2{0.25f, 0.75f}}) {
        expectNear(camera.worldToViewport(ViewPortToWorldPosInCam(point, &camera)), point, "a round trip");
    }
}

TEST_F(EngineHelpers, AColliderIsPlacedByTheAnchorOfItsBox) {
    Object& root = loadScene("<object name='Chest' size='192 96'><Collider offset='48 0'/></object>");
    const Ref<Collider> box = root.find("Chest")->get<Collider>();
    // The anchor is a share of the box, from (0, 0) at the lower left to (1, 1) at the upper
    // right. The collider sits 48 canvas units, a quarter of a world unit, to the side of its
    // object, so placing the object's own pivot on the point would miss.
    Set2DWorldPositionByCollider2DWithAnchor(*box, {2, 3}, {0, 0});
    expectNear(box->worldBounds().min, {2, 3}, "the lower left corner on the point");
    Set2DWorldPositionByCollider2DWithAnchor(*box, {2, 3}, {1, 1});
    expectNear(box->worldBounds().max, {2, 3}, "the upper right corner on the point");
    Set2DWorldPositionByCollider2D(*box, {-1, 0.5f});
    expectNear(box->worldBounds().centre(), {-1, 0.5f}, "the centre by default");
}

TEST_F(EngineHelpers, AShortNumberIsShownInAText) {
    Object& root = loadScene("<text name='Gold'/>");
    const Ref<Text> gold = root.find("Gold")->get<Text>();
    // From 12,345 one decimal is kept before the K, while 9,999 is still written out in full.
    BigNumber::showBigNumber(*gold, 12'345);
    EXPECT_EQ(gold->text(), "12.3K");
    BigNumber::showBigNumber(*gold, 9'999);
    EXPECT_EQ(gold->text(), "9999");
}

}  // namespace
}  // namespace tw
