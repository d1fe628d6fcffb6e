#include "battle/bar/action_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/bar/action_unit.h"
#include "support/skill_battle_test.h"

namespace tw {
namespace {

constexpr int kPaladin = 481201;

class ActionBarTest : public SkillBattleTest {
protected:
    Ref<BXBattleManager> manager;
    Ref<BXActionBarManager> bar;

    /// A wave of four against three knights, with the bar built and running from its start points.
    void SetUp() override {
        SkillBattleTest::SetUp();
        manager = openBattle({kPaladin, kPaladin, kPaladin}, 3);
        ASSERT_TRUE(manager);
        bar = manager->actionBarManager;
        for (int frame = 0; frame < 600 && (bar->allActionUnit.empty() || bar->isWaitingAction); ++frame) step();
        ASSERT_EQ(bar->allActionUnit.size(), 7U);
        ASSERT_FALSE(bar->isWaitingAction);
    }

    float startX() const { return bar->startPosTop->canvasPosition().x; }
    float endX() const { return bar->endPos->canvasPosition().x; }
    std::vector<float> xs() const {
        std::vector<float> at;
        for (const Ref<BXActionUnit>& icon : bar->allActionUnit) at.push_back(icon->object().canvasPosition().x);
        return at;
    }
};

TEST_F(ActionBarTest, TheFirstRankArrivesFirstWhileEachOtherHasCoveredItsSpeedsShareOfTheTrack) {
    // Both sides start at the same x, so a cycle's arrivals come in rank order.
    ASSERT_FLOAT_EQ(bar->startPosBottom->canvasPosition().x, startX());
    for (float x : xs()) ASSERT_FLOAT_EQ(x, startX());
    for (int frame = 0; frame < 600 && !bar->isWaitingAction; ++frame) step();
    ASSERT_TRUE(bar->isWaitingAction) << "no icon arrived";
    EXPECT_EQ(bar->_currentActionUnit, bar->allActionUnit.front());
    const std::vector<float> at = xs();
    const float track = endX() - startX();
    // One frame's step of the fastest icon, as a share of the track.
    const float frameShare = kFrameSeconds * bar->actionBarMoveSpeed * 100 / track;
    const std::vector<float> shares = {1, 0.90f, 0.85f, 0.83f, 0.80f, 0.75f, 0.70f};
    for (std::size_t rank = 0; rank < at.size(); ++rank) {
        EXPECT_NEAR((at[rank] - startX()) / track, shares[rank], frameShare) << "rank " << rank;
    }
}

TEST_F(ActionBarTest, WhileTheGameIsPausedNoIconMoves) {
    stepSeconds(0.2f);
    ASSERT_FALSE(bar->isWaitingAction);
    BXGameManager& game = BXGameManager::Instance();
    game.isGamePaused = true;
    const std::vector<float> held = xs();
    stepSeconds(2);
    EXPECT_EQ(xs(), held);
    game.isGamePaused = false;
    step(2);
    EXPECT_NE(xs(), held);
}

}  // namespace
}  // namespace tw
