/*
 * Runs the door event of a battle and checks what its outcomes do to two knights, the level and
 * the coins. A real battle is brought to the knights' turn, the event layer is shown, and most
 * tests then call an outcome directly; one goes through a tapped door and scripted draws. Outcomes
 * take time, so their results are read after waits built from the event's own durations. When an
 * event is over, its layer hides and the game's pause ends.
 */
#include "battle/damage/mp_controller.h"
#include "battle/flow/game_controller.h"
#include "battle/units/battle_unit.h"
#include "data/data_manager.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/image.h"
#include "progression/dimension/bx_random_event.h"
#include "support/skill_battle_test.h"

namespace tw {
namespace {

constexpr int kPaladin = 481201;
constexpr int kLevel = 20;

/// The event's doors over a real battle of two knights.
class RandomEventTest : public SkillBattleTest {
protected:
    RandomEventTest() {
        battle = openBattle({kPaladin, kPaladin}, kLevel);
        // The battle has to reach the knights' turn before the layer is shown, and doors is looked
        // up after that: the gold test takes a found layer as proof that it is up.
        awaitKnightTurn(*battle);
        BXGameController::Instance()->showEventLayer();
        doors = scenes().findFirst<BXRandomEvent>();
        first = battle->remainingHeroUnits.at(0);
        second = battle->remainingHeroUnits.at(1);
    }

    /// The event's steps, and the next level's start.
    void play() { stepSeconds(3 * doors->skillLastTime + 1.5f); }

    Ref<BXBattleManager> battle;
    Ref<BXRandomEvent> doors;
    Ref<BXBattleUnit> first;
    Ref<BXBattleUnit> second;
};

TEST_F(RandomEventTest, TheRecoveryHealsAndCleansesButLeavesTheMp) {
    // An ailment is a state and a number of turns left; both are written straight into the units
    // so that the recovery has something to clear.
    first->_hpController->CurrentHp = Number(1);
    first->_currentHealthState = BXConstants::HealthType::Poisoning;
    first->healthStateLastTimes = 3;
    second->_currentSleepState = BXConstants::SleepType::Sleep;
    second->sleepStateLastTimes = 1;
    const Number mp = first->_mpController->CurrentMp;
    doors->recoverAllStatus();
    stepSeconds(2 * doors->skillLastTime - 0.1f);
    EXPECT_EQ(first->_hpController->CurrentHp, first->_hpController->MaxHp);
    EXPECT_EQ(first->_currentHealthState, BXConstants::HealthType::Normal);
    EXPECT_EQ(second->_currentSleepState, BXConstants::SleepType::None);
    // MP is compared with its value from before the event, not with a maximum, since the recovery
    // must leave it alone.
    EXPECT_EQ(first->_mpController->CurrentMp, mp);
}

TEST_F(RandomEventTest, PoisonPassesOverTheSleepingAndTheImmuneAndResetsItsTurns) {
    first->immuneNegtiveEffect = true;
    const Number hp = first->_hpController->CurrentHp;
    // Poison on a knight already poisoned starts the count again: the 2 turns left become
    // kPoisonTurns and are not added to it.
    second->_currentHealthState = BXConstants::HealthType::Poisoning;
    second->healthStateLastTimes = 2;
    doors->allHeroPoison();
    // The poison needs two hint spans on top of skillLastTime; after a shorter wait the knights
    // could be read too early.
    stepSeconds(2 * BXRandomEvent::kPoisonHintSeconds + doors->skillLastTime + 0.1f);
    EXPECT_EQ(first->_currentHealthState, BXConstants::HealthType::Normal);
    EXPECT_EQ(first->_hpController->CurrentHp, hp) << "the immune knight takes a hit of nothing";
    EXPECT_EQ(second->healthStateLastTimes, BXRandomEvent::kPoisonTurns);
}

TEST_F(RandomEventTest, SleepSparesTheImmuneAndPoisonSparesTheSleeping) {
    first->immuneNegtiveEffect = true;
    doors->allHeroSleep();
    stepSeconds(doors->skillLastTime + 0.1f);
    EXPECT_EQ(first->_currentSleepState, BXConstants::SleepType::None);
    EXPECT_EQ(second->_currentSleepState, BXConstants::SleepType::Sleep);
    // The second knight is still asleep when the poison comes, and that is what spares it, as it
    // has no immunity.
    EXPECT_EQ(second->sleepStateLastTimes, 1);
    doors->allHeroPoison();
    stepSeconds(2 * BXRandomEvent::kPoisonHintSeconds + doors->skillLastTime + 0.1f);
    EXPECT_EQ(second->_currentHealthState, BXConstants::HealthType::Normal);
}

TEST_F(RandomEventTest, TheSkipRaisesTheLevelByFiveBeforeTheBattleGoesOn) {
    doors->skipFiveLevels();
    stepSeconds(doors->skillLastTime + 0.1f);
    // From level 20 this is 25.
    EXPECT_EQ(BXGameManager::Instance().currentLevel, kLevel + 5);
}

TEST_F(RandomEventTest, OneDoorAtATimeAndALuckyKnightMeansAGoodEvent) {
    BXGameManager::Instance().alwaysGoodEvent = true;
    // Whatever the draw, a good event: here the gold, then a bad draw that must not be reached.
    service<Random>().scriptInts({1, 0, 0});
    doors->leftDoorBtnTapped();
    EXPECT_TRUE(doors->isProcessing);
    EXPECT_FALSE(doors->eventSelectPanel->activeSelf());
    EXPECT_TRUE(doors->eventBg->object().activeSelf());
    // The first door has set isProcessing, so this tap must do nothing; if it ran, it could use up
    // the next scripted draw.
    doors->rightDoorBtnTapped();
    stepSeconds(doors->skillLastTime + 0.1f);
    EXPECT_EQ(first->_currentSleepState, BXConstants::SleepType::None);
    EXPECT_EQ(second->_currentSleepState, BXConstants::SleepType::None);
    // The flag sits on the shared game manager, so it is put back. The checks above are EXPECTs,
    // which let a failing test still reach this line.
    BXGameManager::Instance().alwaysGoodEvent = false;
}

TEST_F(RandomEventTest, TheBattleShowsTheDoorsAndTheGoldEventPaysNinetyNineThenTheBattleGoesOn) {
    ASSERT_TRUE(doors) << "the battle's own layer, shown";
    EXPECT_TRUE(BXGameManager::Instance().isGamePaused);
    EXPECT_TRUE(doors->eventSelectPanel->activeSelf());
    const Number before = BXDataManager::Instance().GetCoin();
    doors->getGoldBonus();
    stepSeconds(doors->skillLastTime + 0.1f);
    EXPECT_FALSE(doors->object().activeSelf()) << "the event's end hides the layer";
    EXPECT_FALSE(BXGameManager::Instance().isGamePaused);
    // The coins are counted after four more seconds, as they may land once the layer has already
    // gone.
    stepSeconds(4);
    EXPECT_EQ(BXDataManager::Instance().GetCoin(), before + Number(99)) << "three coins of 33";
}

}  // namespace
}  // namespace tw
