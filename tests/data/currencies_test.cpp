/*
 * Checks the data manager's bookkeeping for gold, gems, levels, online time, quests, counters, the
 * castle, statues and jobs. Each test changes values through the manager, then reads them back
 * from the manager or directly from the player record. A listener registered with the notification
 * center records which changes were announced. The clock is fixed by the base fixture, which
 * matters for the gem rebate window.
 */
#include "core/game_manager.h"
#include "core/notification_center.h"
#include "data_test.h"
#include "engine/scene/declare.h"

#include <gmock/gmock.h>

namespace tw {

// The method names must equal the notice names, since the center finds operations by name.
struct CurrencyListener : Component {
    std::string heard;
    void CoinsNumberChanged() { heard += "coins "; }
    void GemsNumberChanged() { heard += "gems "; }
    void KnightsNumberChanged() { heard += "knights "; }
};
TW_COMPONENT(CurrencyListener) {
    TW_OPERATION(CoinsNumberChanged);
    TW_OPERATION(GemsNumberChanged);
    TW_OPERATION(KnightsNumberChanged);
}

namespace {

class Currencies : public DataTest {
protected:
    Currencies() {
        // The listener is declared further down but already exists here, because member
        // initializers run before the constructor's body.
        for (const char* notice : {"CoinsNumberChanged", "GemsNumberChanged", "KnightsNumberChanged"})
            NotificationCenter::DefaultCenter().AddObserver(listener, notice);
    }
    int counter(std::string_view type) { return data().getAchievementDataByType(type); }

    Ref<CurrencyListener> listener = Object::create("TopBar")->add<CurrencyListener>();
};

TEST_F(Currencies, GoldStopsAtZeroAndCountsOnlySmallGains) {
    data().SetCoin(Number(0));
    EXPECT_EQ(listener->heard, "");
    data().AddCoin(999'999'999);
    EXPECT_EQ(counter("earnGold"), 999'999'999);
    // One more than the gain above is still added to the gold, giving 1999999999, but is left out
    // of the earned total.
    data().AddCoin(Number("1000000000"));
    EXPECT_EQ(counter("earnGold"), 999'999'999);
    EXPECT_EQ(player().n_coin(), "1999999999");
    // Spending more than there is leaves 0 and is still announced.
    data().SubCoin(Number("5000000000"));
    EXPECT_EQ(player().n_coin(), "0");
    EXPECT_EQ(listener->heard, "coins coins coins ");
}

TEST_F(Currencies, GemsMayGoBelowZeroAndSpendingInTheWindowCounts) {
    player().gem(30);
    // A change of zero is not announced.
    data().ChangeGem(0);
    EXPECT_EQ(listener->heard, "");
    data().ChangeGem(-50);
    EXPECT_EQ(data().GetGem(), -20);
    EXPECT_EQ(player().playerConsumeGemNum(), 50) << "a new game's rebate window is open for two months";

    // This is the very moment the fixture's clock shows, so the end itself is already outside the
    // window. An end that cannot be read closes it too, and the spent total stays at 50.
    player().gemConsumEndTime("20260314093000");
    data().ChangeGem(-10);
    player().gemConsumEndTime("soon");
    data().ChangeGem(-10);
    EXPECT_EQ(player().playerConsumeGemNum(), 50);
    data().ChangeGem(25);
    EXPECT_EQ(counter("earnGem"), 25);
    EXPECT_EQ(listener->heard, "gems gems gems gems ");
}

TEST_F(Currencies, BestLevelsBelongToTheirGameType) {
    BXGameManager& game = BXGameManager::Instance();
    data().SetMaxPassLevel(60);
    EXPECT_EQ(player().SumMaxPassLevel(), 60);
    data().SetMaxPassLevel(20);
    EXPECT_EQ(player().SumMaxPassLevel(), 60) << "the highest ever, not a sum";
    data().SetNewBestLevel(70);

    // The game type selects the record that is read and written: Hut keeps its own levels, so the
    // 90 stored below does not disturb the 70.
    game.gameType = GameType::Hut;
    data().SetMaxPassLevel(40);
    data().SetNewBestLevel(90);
    EXPECT_EQ(data().GetMaxPassLevel(), 40);
    EXPECT_EQ(counter("passLv"), 40);
    game.gameType = GameType::DimensionBoss;
    // Nothing is stored for this type; the read falls back to the ordinary record, which still
    // holds 20.
    data().SetMaxPassLevel(500);
    EXPECT_EQ(data().GetMaxPassLevel(), 20);
    EXPECT_EQ(player().maxHutPassLevel(), 40);
    EXPECT_EQ(data().GetNewBestLevel(), 70);
}

TEST_F(Currencies, OnlineTimeStopsShortOfOverflow) {
    data().ChangePlayerOnlineTime(3600);
    EXPECT_EQ(data().GetPlayerOnlineTime(), 3600);
    player().onlineTime(2147483647 - 1000);
    // The sum would pass the largest int by one, so the whole addition is dropped and not cut down
    // to fit.
    data().ChangePlayerOnlineTime(1001);
    EXPECT_EQ(data().GetPlayerOnlineTime(), 2147483647 - 1000);
    // Stands at 2 after two calls, so it does not hold seconds.
    EXPECT_EQ(settings().onlineTimeToday(), 2);
}

TEST_F(Currencies, KillsAdvanceTheMatchingQuestsPastTheirGoal) {
    const auto quest = [](const char* key, const char* kind, int id) {
        RecordRef<GDETargetData> target = makeRecord<GDETargetData>(key);
        target->missionType(kind);
        target->targetID(id);
        return target;
    };
    // The kinds differ in what they match: enemyAll takes both kills of enemy 5, enemy only its
    // own id, and killBoss ignores boss 40.
    player().targets({quest("t1", "enemyAll", 0), quest("t2", "enemy", 5), quest("t3", "killBoss", 30)});
    player().mainTarget(quest("mainTarget", "enemy", 7));
    data().addTargetkilledMonsterNum(5);
    data().addTargetkilledMonsterNum(5);
    data().addTargetkilledBossNum(30);
    data().addTargetkilledBossNum(40);
    EXPECT_EQ(player().targets()[0]->targetNum(), 2);
    EXPECT_EQ(player().targets()[1]->targetNum(), 2);
    EXPECT_EQ(player().targets()[2]->targetNum(), 1);
    EXPECT_EQ(player().mainTarget()->targetNum(), 0);

    data().removeTargetFromTargetList(0);
    EXPECT_EQ(player().targets().size(), 2u) << "the first quest of council member 0";
}

TEST_F(Currencies, CountersKeepTheirOwnRules) {
    data().addAchievementDataByType("ownKnightFightForce", 800);
    // This counter keeps its highest value, while killEnemy below adds up to 3 + 4 = 7. An unknown
    // name is ignored and reads as 0.
    data().addAchievementDataByType("ownKnightFightForce", 500);
    EXPECT_EQ(counter("ownKnightFightForce"), 800);
    data().addAchievementDataByType("killEnemy", 3);
    data().addAchievementDataByType("killEnemy", 4);
    data().addAchievementDataByType("noSuchCounter", 4);
    EXPECT_EQ(counter("killEnemy"), 7);
    EXPECT_EQ(counter("noSuchCounter"), 0);
    data().addAchievementDataByType("earnGold", 2147483647 - 1000);
    // As with the online time, an addition that would overflow is dropped whole.
    data().addAchievementDataByType("earnGold", 1001);
    EXPECT_EQ(counter("earnGold"), 2147483647 - 1000);
    EXPECT_EQ(counter("castleLv"), 1);

    // Rewards are marked by the achievement's id, not by its position in the list.
    const int first = player().achievements()[0]->id();
    data().setAchievementReceived(first);
    EXPECT_TRUE(player().achievements()[0]->isRewardReceived());
}

TEST_F(Currencies, TheCastleLevelFollowsItsExperience) {
    const TableList castle = data().ReadFromCSV("decoration");
    const int firstEnd = DataTables::getInteger(castle[0], "allExp");
    player().decorations()->MainCastleExp(firstEnd - 1);
    EXPECT_EQ(data().getMainCastleLevel(), 1);
    // The limit itself already belongs to the next level; one point less is still level 1.
    player().decorations()->MainCastleExp(firstEnd);
    EXPECT_EQ(data().getMainCastleLevel(), DataTables::getInteger(castle[1], "castleLv"));
    // Experience beyond the table stays at the last level.
    player().decorations()->MainCastleExp(100'000'000);
    EXPECT_EQ(data().getMainCastleLevel(), 30);
}

TEST_F(Currencies, StatuesJobsAndTheExtraClasses) {
    for (const auto& statue : player().statues()) statue->upLv(20);
    // Statue 0 at level 0 does not spoil the answer for 2, whereas statue 9 one level short does,
    // so only the asked group is examined.
    player().statues()[0]->upLv(0);
    EXPECT_TRUE(data().chekAllSmallStatueMaxLv(2));
    player().statues()[9]->upLv(19);
    EXPECT_FALSE(data().chekAllSmallStatueMaxLv(2));
    EXPECT_EQ(data().getStatueByIndex(9), player().statues()[9]);

    data().addJobsUnlockLv(2);
    data().setJobsCurrGoldNum(2, Number(1234));
    EXPECT_EQ(data().getJobsUnlockLv(2), 1);
    EXPECT_EQ(data().getJobsCurrGoldNum(2), Number(1234));
    EXPECT_EQ(data().getJobsStartTime(6), "");

    data().setCareerLevelByType(CareerType::Assassin, 1);
    // The record holds the level raised by two, and the getter takes that off again: 1 is stored
    // as 3 and read as 1.
    EXPECT_EQ(player().AssassinLv(), 3);
    EXPECT_EQ(data().getCareerLevelByType(CareerType::Assassin), 1);
    EXPECT_EQ(data().getCareerLevelByType(CareerType::Soldier), 0);
}

}  // namespace
}  // namespace tw
