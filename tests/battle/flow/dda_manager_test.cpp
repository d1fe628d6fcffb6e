#include <gtest/gtest.h>

#include "battle/damage/hp_controller.h"
#include "battle/flow/battle_manager.h"
#include "battle/flow/dda_manager.h"
#include "battle/units/battle_unit.h"
#include "data/data_manager.h"
#include "state/record_store.h"
#include "state/records/player.h"
#include "support/engine_test.h"

namespace tw {
namespace {

class DDAManagerTest : public EngineTest {
protected:
    DDAManagerTest() : dda(DDAManager::Instance()) {
        GDEDataManager::InitFromText("{}");
        dda.StartLevel = 20;
        dda.IntervalLevel = 10;
        dda.DDALimit = 3;
        dda.DDAMaxLevel = 10;
        dda.MaxFailureTimes = 2;
        dda.DDALEvelSub = 0.5f;
        dda.BattleManager = Object::create("BattleManager")->add<BXBattleManager>();
        dda.Init();
    }

    static Ref<BXBattleUnit> unit(long long maxHp, int magicReduce = 0, int physReduce = 0, bool shield = false) {
        const Ref<Object> holder = Object::create("Unit");
        const Ref<BXBattleUnit> made = holder->add<BXBattleUnit>();
        made->_hpController = holder->add<BXHpController>();
        made->_hpController->MaxHp = Number(maxHp);
        made->magicReduce = magicReduce;
        made->physReduce = physReduce;
        made->hasMagicShield = shield;
        return made;
    }
    /// Knights of total max HP `heroes` against one plain enemy of 100: E is 200.
    void sides(long long heroes) {
        dda.BattleManager->allHeroUnits = {unit(heroes / 2), unit(heroes - heroes / 2)};
        dda.BattleManager->allEnermyUnits = {unit(100)};
    }

    DDAManager& dda;
};

TEST_F(DDAManagerTest, EnemiesCountTheirShieldAndResistancesKnightsTheirHpAlone) {
    const std::vector<Ref<BXBattleUnit>> units = {unit(100, 50, 20, true), unit(40)};
    EXPECT_EQ(DDAManager::GetBattleLevel(units, BXConstants::CharacterType::Enemy), Number(310));
    EXPECT_EQ(DDAManager::GetBattleLevel(units, BXConstants::CharacterType::Hero), Number(140));
}

TEST_F(DDAManagerTest, TheRaiseGrowsWithEachFurtherTwiceTheEnemiesUpToItsLimits) {
    const struct {
        long long heroes;
        int before, after;
    } cases[] = {
        {200, 0, 0},    // no further than twice the enemies
        {400, 0, 0},    // four times: still no raise
        {401, 0, 1},    // beyond four times
        {601, 0, 2},    // beyond six times
        {5000, 0, 3},   // the limit of one check
        {5000, 8, 10},  // the cap
    };
    for (const auto& c : cases) {
        dda.DDALevel(c.before);
        sides(c.heroes);
        dda.GetDDALevel();
        EXPECT_EQ(dda.DDALevel(), c.after) << c.heroes;
    }
}

TEST_F(DDAManagerTest, ChecksRunOnNewGroundAtTheIntervalAndTheTwoLevelsAfterTheFirst) {
    sides(5000);
    BXDataManager::Instance().playerData->SumMaxPassLevel(24);
    const struct {
        int level, after;
    } cases[] = {
        {19, 0},   // below the start level
        {21, 0},   // below the best level ever
        {30, 3},   // a regular check
        {31, 6},   // and the two levels after it
        {32, 9},   //
        {33, 9},   // then only at the interval
        {40, 10},  //
    };
    for (const auto& c : cases) {
        dda.CheckBattleLevel(c.level);
        EXPECT_EQ(dda.DDALevel(), c.after) << c.level;
    }
}

TEST_F(DDAManagerTest, RepeatedDefeatsResetTheLevelOnceThenHalveIt) {
    sides(200);  // an even fight: a recheck finds no raise
    BXDataManager::Instance().SetLastPassLevel(15);
    dda.DDALevel(8);
    const int expected[] = {8, 8, 0, 0, 0, 0};
    for (const int after : expected) {
        dda.GameFail(15);
        EXPECT_EQ(dda.DDALevel(), after) << dda.FailureTimes;
    }
    EXPECT_TRUE(dda.IsReCheck);

    sides(5000);
    dda.DDALevel(7);
    dda.GameFail(15);
    EXPECT_EQ(dda.DDALevel(), 3) << "past twice the tolerance each defeat halves the level, truncated";
    dda.GameFail(14);
    EXPECT_EQ(dda.DDALevel(), 1) << "a defeat elsewhere is not counted but still halves";
}

}  // namespace
}  // namespace tw
