/*
 * Places three boxes on different layers, looks them up by point, and then moves one in and out of
 * a trigger while counting the entries. Overlaps are noticed when the engine steps, so a move
 * counts only if a step follows it before the next move.
 */
#include "engine/input/collider.h"

#include "support/engine_test.h"

namespace tw {
namespace {

using ColliderTest = EngineTest;

TEST_F(ColliderTest, PointsFindBoxesByLayerAndTriggersNoticeEachEntryOnce) {
    Object& root = loadScene(R"xml(
      <object name='Counter' pos='0 0' size='100 100'><Collider isTrigger='true'/></object>
      <object name='Coin' pos='500 0' size='20 20' layer='3'><Collider offset='0 10' extent='40 40'/></object>
      <object name='Wide' pos='0 0' size='600 600' layer='1'><Collider/></object>)xml");
    const Ref<Collider> counter = root.find("Counter")->get<Collider>();
    const Ref<Collider> coin = root.find("Coin")->get<Collider>();
    const Ref<Collider> wide = root.find("Wide")->get<Collider>();
    // The collider's own extent replaces the object's size of 20, and the offset shifts the
    // centre, so the box spans y from -10 to 30.
    EXPECT_EQ(coin->bounds(), Rect::around({500, 10}, {40, 40}));
    // Counter and Wide both hold this point and share a centre, so this also settles which of them
    // wins a tie.
    EXPECT_EQ(Collider::at({10, 10}).get(), counter.get()) << "the nearest centre first";
    EXPECT_EQ(Collider::at({10, 10}, Collider::maskOf(1)).get(), wide.get());
    EXPECT_EQ(Collider::at({500, 28}, Collider::maskOf(3)).get(), coin.get());
    EXPECT_FALSE(Collider::at({500, -20}, Collider::maskOf(3))) << "the offset moved the box up";

    int entries = 0;
    std::vector<std::string> met;
    counter->onTriggerEnter.add(*counter, [&](Ref<Collider> other) {
        met.push_back(other->object().name);
        entries += other == coin ? 1 : 0;
    });
    // Wide lies on another layer than Counter and is still noticed; the second step must not
    // report it again.
    step(2);
    EXPECT_THAT(met, testing::ElementsAre("Wide")) << "a box that overlaps from the start enters once";
    // The coin's box now spans x from 40 to 80 and overlaps the counter, which ends at 50.
    root.find("Coin")->anchoredPosition = {60, 0};
    step(3);
    EXPECT_EQ(entries, 1) << "once for each time it comes in";
    root.find("Coin")->anchoredPosition = {500, 0};
    // This step lets the trigger see the coin leave; without it the return would not count as a
    // new entry.
    step();
    root.find("Coin")->anchoredPosition = {0, 0};
    step();
    EXPECT_EQ(entries, 2);

    root.find("Coin")->anchoredPosition = {500, 0};
    step();
    // Moved in and destroyed with no step between, so the overlap is never seen while the coin is
    // alive.
    root.find("Coin")->anchoredPosition = {0, 0};
    root.find("Coin")->destroy();
    step();
    EXPECT_EQ(entries, 2) << "a box being destroyed meets nothing more";
}

}  // namespace
}  // namespace tw
