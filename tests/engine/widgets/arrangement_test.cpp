/*
 * Loads containers from layout text and compares the sizes and positions that arranging gives,
 * measured between middles with y upward.
 */
#include "engine/widgets/arrangement.h"

#include "support/engine_test.h"

namespace tw {
namespace {

using ArrangementTest = EngineTest;

TEST_F(ArrangementTest, AGridClosesUpOverHiddenCellsAndFitsItsRows) {
    Object& root = loadScene(R"xml(
      <object name='Bag' size='330 0'>
        <Grid cell='100 100' spacing='10 10' columns='3' fit='true'/>
        <repeat count='7' from='1'><object name='C${i}'/></repeat>
        <object name='Badge' pos='500 500'><Unarranged/></object>
      </object>)xml");
    Object& bag = *root.find("Bag");
    const auto at = [&](const char* name) { return bag.find(name)->anchoredPosition; };
    // Seven cells make three rows, 3 * 100 + 2 * 10 = 320 high, so the first row's middle is 160 -
    // 50 = 110 up. Badge is left out of the count and keeps its place.
    EXPECT_EQ(bag.size(), Vec2(330, 320));
    EXPECT_EQ(at("C1"), Vec2(-110, 110));
    EXPECT_EQ(at("C3"), Vec2(110, 110));
    EXPECT_EQ(at("C4"), Vec2(-110, 0));
    EXPECT_EQ(bag.find("C4")->size(), Vec2(100, 100));
    EXPECT_EQ(at("Badge"), Vec2(500, 500));

    bag.find("C2")->setActive(false);
    bag.find("C5")->setActive(false);
    step();
    // Five cells remain in two rows: the height is 210, and the first row is at 105 - 50 = 55.
    EXPECT_EQ(at("C3"), Vec2(0, 55)) << "the third cell takes the second's place";
    EXPECT_EQ(at("C7"), Vec2(0, -55));
    EXPECT_EQ(bag.size(), Vec2(330, 210));
}

TEST_F(ArrangementTest, RowsAndColumnsLineUpBySizeSpacingAndPadding) {
    Object& root = loadScene(R"xml(
      <object name='List' size='200 0'>
        <Column spacing='10' padding='20' fit='true'/>
        <object name='A' size='100 50'/>
        <object name='B' size='160 70'/>
      </object>
      <object name='Bar' size='400 100'>
        <Row spacing='20' justify='Start' align='End'/>
        <object name='X' size='100 40'/>
        <object name='Y' size='60 60'/>
      </object>)xml");
    Object& list = *root.find("List");
    // Padding, sizes and spacing add up to 20 + 50 + 10 + 70 + 20 = 170, so A's middle is at 85 -
    // 20 - 25 = 40.
    EXPECT_EQ(list.size(), Vec2(200, 170));
    EXPECT_EQ(list.find("A")->anchoredPosition, Vec2(0, 40));
    EXPECT_EQ(list.find("B")->anchoredPosition, Vec2(0, -30));
    Object& bar = *root.find("Bar");
    EXPECT_EQ(bar.find("X")->anchoredPosition, Vec2(-150, -30));
    EXPECT_EQ(bar.find("Y")->anchoredPosition, Vec2(-50, -20));
}

}  // namespace
}  // namespace tw
