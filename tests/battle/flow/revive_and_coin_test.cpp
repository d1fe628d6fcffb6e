#include <gtest/gtest.h>

#include <vector>

#include "battle/damage/hp_controller.h"
#include "battle/flow/battle_manager.h"
#include "battle/flow/game_controller.h"
#include "battle/units/battle_unit.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "support/skill_battle_test.h"

namespace tw {
namespace {

class ReviveAndCoin : public SkillBattleTest {
protected:
    /// Below the levels that offer it, a defeat shows the run's end instead of the offer; the revive comes from the
    /// offer, which stands in its place, so the defeat's panel is put away first.
    static void revive(BXBattleManager& manager) {
        if (const Ref<Object> defeat = BXGameController::Instance()->gameFailLayer) defeat->setActive(false);
        manager.reviveAllKnights();
    }
};

// Every knight falls; the paid revive stands the whole team up again against the enemies that are left, and the
// fight goes on with turns handed out and back as before.
TEST_F(ReviveAndCoin, ReviveBringsTheTeamBackAgainstTheEnemiesLeft) {
    const Ref<BXBattleManager> manager = openBattle({81201, 181201}, 3);
    ASSERT_TRUE(manager && awaitKnightTurn(*manager));
    ASSERT_GE(manager->allEnermyUnits.size(), 2u);
    const Ref<BXBattleUnit> fallenEnemy = manager->allEnermyUnits.back();
    fallenEnemy->_hpController->getDamaged(Number(1000000000), false, {}, false);
    for (const Ref<BXBattleUnit>& knight : std::vector(manager->allHeroUnits))
        knight->_hpController->getDamaged(Number(1000000000), false, {}, false);
    stepSeconds(1);
    EXPECT_TRUE(manager->remainingHeroUnits.empty());
    EXPECT_TRUE(BXGameManager::Instance().isGamePaused);

    const std::size_t enemiesLeft = manager->remainingEnermyUnits.size();
    revive(*manager);
    stepSeconds(3);
    EXPECT_EQ(manager->remainingHeroUnits.size(), 2u);
    for (const Ref<BXBattleUnit>& knight : manager->remainingHeroUnits) EXPECT_FALSE(knight->isDead);
    EXPECT_EQ(manager->remainingEnermyUnits.size(), enemiesLeft);
    for (const Ref<BXBattleUnit>& enemy : manager->allEnermyUnits) EXPECT_NE(enemy, fallenEnemy);
    EXPECT_FALSE(BXGameManager::Instance().isGamePaused);
    EXPECT_FALSE(BXGameManager::Instance().isGameFinished);
    EXPECT_FALSE(manager->isWaitingPlayerAction) << "the old turn does not carry over";
    EXPECT_TRUE(awaitKnightTurn(*manager)) << "the bar runs and a knight gets a turn";
    EXPECT_LE(manager->turnsStarted - manager->turnsHandedBack, 1);
}

// The knights rebuilt by a revive keep their raw stats as the base a state writes back, so a damage power held at
// the time is not counted twice once a Rage ends.
TEST_F(ReviveAndCoin, ARevivedKnightsBaseStatsLeaveTheDamagePowerOut) {
    const Ref<BXBattleManager> manager = openBattle({81201}, 3);
    ASSERT_TRUE(manager && awaitKnightTurn(*manager));
    manager->abilityDamageRate = 50;
    manager->allHeroUnits[0]->_hpController->getDamaged(Number(1000000000), false, {}, false);
    stepSeconds(1);
    revive(*manager);
    stepSeconds(3);
    ASSERT_EQ(manager->remainingHeroUnits.size(), 1u);
    BXBattleUnit& knight = *manager->remainingHeroUnits[0];
    const Number raw = knight._heroController->STR;
    EXPECT_EQ(knight.originalSTR, raw);
    EXPECT_EQ(knight.originalMgDamage, knight._heroController->MGDamage);
    knight.setUnitSTR(raw * 2.0f);
    knight.rageStateLastTimes = 1;
    knight.checkStates();
    EXPECT_EQ(knight._heroController->STR, raw) << "the rage's end writes back the raw strength";
}

// The last knight and the last enemy fall in one blow: the defeat comes first and the win is held back, and a revive
// that finds no enemy left goes on to the next level once the team stands again.
TEST_F(ReviveAndCoin, AReviveAfterBothSidesFellWinsTheWave) {
    const Ref<BXBattleManager> manager = openBattle({81201}, 2);
    ASSERT_TRUE(manager && awaitKnightTurn(*manager));
    BXGameManager& game = BXGameManager::Instance();
    manager->allHeroUnits[0]->_hpController->getDamaged(Number(1000000000), false, {}, false);
    for (const Ref<BXBattleUnit>& enemy : std::vector(manager->allEnermyUnits))
        enemy->_hpController->getDamaged(Number(1000000000), false, {}, false);
    stepSeconds(2);
    EXPECT_TRUE(game.isGameFinished);
    EXPECT_EQ(game.currentLevel, 2) << "no next wave behind the defeat";

    revive(*manager);
    stepSeconds(3);
    EXPECT_EQ(game.currentLevel, 3);
    EXPECT_FALSE(game.isGameFinished);
}

// The coin crosses every two minutes, pays a hundredth of the dynamic coin when caught, and stops after five a battle.
TEST_F(ReviveAndCoin, FreeCoinFliesEveryTwoMinutesAtMostFiveTimes) {
    const Ref<BXBattleManager> manager = openBattle({81201}, 2);
    ASSERT_TRUE(manager && manager->freeCoin);
    BXGameManager& game = BXGameManager::Instance();
    game.freeCoinGetTimes = 0;
    EXPECT_FALSE(manager->freeCoin->activeSelf());
    stepSeconds(121);
    EXPECT_TRUE(manager->freeCoin->activeSelf());

    BXDataManager& data = BXDataManager::Instance();
    const Number before = data.GetCoin();
    manager->showFreeCoinAnim();
    stepSeconds(1.2f);
    EXPECT_FALSE(manager->freeCoin->activeSelf());
    EXPECT_EQ(data.GetCoin(), before + data.DynamicCoin() / 100.0f);
    EXPECT_EQ(game.freeCoinGetTimes, 1);

    game.freeCoinGetTimes = 5;
    stepSeconds(120);
    EXPECT_FALSE(manager->freeCoin->activeSelf()) << "the sixth coin never flies";
}

}  // namespace
}  // namespace tw
