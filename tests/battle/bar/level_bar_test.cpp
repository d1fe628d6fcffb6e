/*
 * Builds a level bar of dots and a flag from scene text and checks where the flag stands and which
 * dots are lit for a given level. The dots lie 100 apart from x 0, so a flag position reads
 * directly as a dot. A check enters a level, steps the engine, then looks at the objects. The
 * flag's place carries over from one entry to the next, so the order of the levels matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/bar/level_bar_manager.h"
#include "core/game_manager.h"
#include "support/engine_test.h"

namespace tw {
namespace {

class LevelBarTest : public EngineTest {
protected:
    LevelBarTest() {
        std::string dots;
        std::string names;
        for (int i = 0; i < LevelBarManager::kDots; ++i) {
            const std::string name = "Dot" + std::to_string(i);
            dots += "<object name='" + name + "' pos='" + std::to_string(i * 100) +
                    " 0'><object name='Image' active='false'/><object name='anim' active='false'/></object>";
            names += (i ? ", " : "") + name;
        }
        Object& root = loadScene("<object name='Bar'><LevelBarManager levelPos='" + names + "' levelFlag='Flag'/>" +
                                 dots + "<object name='Flag' pos='0 40'/></object>");
        bar = root.find("Bar")->get<LevelBarManager>();
    }

    void enter(int level) {
        // setUpLevelAnim takes no level, so the current one has to be set before the call.
        BXGameManager::Instance().currentLevel = level;
        bar->setUpLevelAnim();
    }
    // dot counts from 0 here, while dotOfLevel counts from 1: level 13 is dot 3, index 2, at x
    // 200.
    bool shown(int dot, const char* part) const { return bar->levelPos[dot]->find(part)->activeSelf(); }
    float flagX() const { return bar->levelFlag->localPosition().x; }

    Ref<LevelBarManager> bar;
};

TEST_F(LevelBarTest, DotsOfADecadeWithTheBossLast) {
    const struct { int level, dot; } cases[] = {{1, 1}, {7, 7}, {10, 10}, {20, 10}, {21, 1}, {100, 10}, {505, 5}};
    for (const auto& c : cases) EXPECT_EQ(LevelBarManager::dotOfLevel(c.level), c.dot) << c.level;
}

TEST_F(LevelBarTest, TheFlagSlidesRightToTheLevelAndANewDecadeStartsEmpty) {
    enter(13);
    step();
    for (int dot = 0; dot < 3; ++dot) EXPECT_TRUE(shown(dot, "Image")) << dot;
    EXPECT_FALSE(shown(3, "Image"));
    EXPECT_TRUE(shown(2, "anim"));
    EXPECT_FALSE(shown(1, "anim"));
    EXPECT_GT(flagX(), 0);
    EXPECT_LT(flagX(), 200) << "the flag slides, it does not jump";
    stepSeconds(5);
    EXPECT_FLOAT_EQ(flagX(), 200);
    EXPECT_FLOAT_EQ(bar->levelFlag->localPosition().y, 40) << "the slide keeps the flag's height";
    EXPECT_FALSE(bar->startActionFlag);

    // A level behind the flag snaps it back at once.
    enter(12);
    step();
    EXPECT_FLOAT_EQ(flagX(), 100);

    enter(20);
    // From level 12 to 20 the flag slides over eight dots, from x 100 to 900, hence the longer
    // wait.
    stepSeconds(20);
    EXPECT_FLOAT_EQ(flagX(), 900);
    EXPECT_TRUE(shown(9, "anim"));

    enter(21);
    step();
    EXPECT_FLOAT_EQ(flagX(), 0);
    EXPECT_FLOAT_EQ(bar->levelFlag->localPosition().y, 0) << "the first dot takes the flag whole";
    EXPECT_TRUE(shown(0, "Image"));
    for (int dot = 1; dot < LevelBarManager::kDots; ++dot) EXPECT_FALSE(shown(dot, "Image")) << dot;
}

}  // namespace
}  // namespace tw
