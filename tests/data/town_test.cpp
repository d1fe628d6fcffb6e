/*
 * Checks the rules of the town: employer, goods and npc slots, room for knights, forge and castle
 * levels, open careers, and mines with their teams and time away. Most tests set fields on the
 * player's records and read the result through manager(), which works out levels and speeds from
 * those fields. Hire weights, stock changes and offline seconds are free functions and are tested
 * without the fixture.
 */
#include <gmock/gmock.h>

#include <limits>

#include "core/game_manager.h"
#include "data/mines.h"
#include "data/table_cells.h"
#include "data/town_slots.h"
#include "platform/clock.h"
#include "rules_fixture.h"

namespace tw {
namespace {

// Adds nothing to RulesTest; it gives these tests a suite name of their own.
class TownTest : public RulesTest {};

TEST_F(TownTest, SlotsAreFoundByTheirKeys) {
    manager().setEmployer(0, 140001, 3, Number(12345678), false);
    const RecordRef<GDEEmployerData> first = manager().getEmployer(0);
    ASSERT_TRUE(first);
    // Indexes count from 0 and keys from 1.
    EXPECT_EQ(first->Key(), "Employer1");
    // Compared as Number, so the way the text is written does not matter.
    EXPECT_EQ(Number(first->n_employerExp()), Number(12345678));
    // There are nine employers and twelve goods, so these indexes are one past the end and give an
    // empty reference.
    EXPECT_FALSE(manager().getEmployer(9));
    EXPECT_FALSE(manager().getGood(12));
    // Hiring past the end must do nothing, and an npc past the end has state 0.
    manager().setEmployerHired(9);
    EXPECT_EQ(manager().getNpcState(8), 0);

    for (int index = 0; index < 9; ++index) manager().setEmployerHired(index);
    // Empty means that nobody is left to hire: the nine slots still exist, and freeing one of them
    // is enough to change the answer.
    EXPECT_TRUE(manager().checkIfEmployersIsEmpty());
    manager().getEmployer(4)->isHired(false);
    EXPECT_FALSE(manager().checkIfEmployersIsEmpty());

    manager().setGood(11, 10077, 2, false);
    manager().setGoodSold(11);
    EXPECT_TRUE(manager().getGood(11)->isSold());
    manager().setNpcTargetId(7, 12015);
    EXPECT_EQ(player().npcs()[7]->targetId(), 12015);
}

TEST_F(TownTest, RoomForOneOrTenKnights) {
    player().league()->maxKnightNum(50);
    player().heroesOwned().clear();
    // 40 knights of 50 leave exactly ten places, the least that allows a hire of ten. One more
    // leaves nine, enough for a single hire.
    for (int index = 0; index < 40; ++index) addKnight(index + 1);
    EXPECT_TRUE(manager().checkIfCanHireTenKnight());
    addKnight(99);
    EXPECT_TRUE(manager().checkIfCanHireKnight());
    EXPECT_FALSE(manager().checkIfCanHireTenKnight());
}

TEST(HireWeights, GradesAboveTheCareersTopWeighNothing) {
    // A grade keeps its own weight when the top is low, so the weights need not add up to 1 below
    // top 5.
    EXPECT_FLOAT_EQ(knightHireWeight(1, 1), 0.391f);
    EXPECT_EQ(knightHireWeight(2, 1), 0);
    EXPECT_EQ(knightHireWeight(6, 5), 0);
    // A career with top 0 is closed, and even grade 1 weighs nothing.
    EXPECT_EQ(knightHireWeight(1, 0), 0);
    float sum = 0;
    for (int grade = 1; grade <= 5; ++grade) sum += knightHireWeight(grade, 5);
    // Adding floats leaves a rounding error, so the sum is compared with a tolerance.
    EXPECT_NEAR(sum, 1.0f, 1e-5);
}

// The shipped forge table: level 1 is left at 3 exp, level 2 at 13, ..., level 9 at 836.
TEST_F(TownTest, TheForgeLevelFollowsItsExpAcrossTheTable) {
    struct Case {
        int exp, level, current, required;
    };
    // An exp of 5 is past the 3 of level 1 and short of 13, so it is level 2 with 2 of 10
    // gathered. 835 is one short of 836, hence 269 of 270. Level 10 is the top: nothing gathered
    // and nothing required, however high the exp.
    for (const Case c : {Case{0, 1, 0, 3}, Case{3, 2, 0, 10}, Case{5, 2, 2, 10}, Case{835, 9, 269, 270},
                         Case{836, 10, 0, 0}, Case{5000, 10, 0, 0}}) {
        player().forge()->forgeExp(c.exp);
        EXPECT_EQ(manager().getForgeLevel(), c.level) << c.exp;
        EXPECT_EQ(manager().getCurrentForgeLvExp(), c.current) << c.exp;
        EXPECT_EQ(manager().getNextForgeLvExp(), c.required) << c.exp;
        EXPECT_EQ(manager().getNextForgeLvLackExp(), c.required - c.current) << c.exp;
    }
    // Paying exactly the missing exp opens the next level with nothing gathered in it.
    player().forge()->forgeExp(5);
    // At 5 exp the lack is 10 - 2 = 8, and 5 + 8 = 13 is exactly where level 3 begins.
    manager().addForgeExp(manager().getNextForgeLvLackExp());
    EXPECT_EQ(manager().getForgeLevel(), 3);
    EXPECT_EQ(manager().getCurrentForgeLvExp(), 0);
}

TEST_F(TownTest, UpgradesPayTheirNewLevelIntoTheCastle) {
    GDEDecorationData& town = *player().decorations();
    town.MainCastleExp(0);
    manager().upgradeDecoWallLv();
    manager().upgradeDecoWallLv();
    manager().upgradeDecoWallLv();
    EXPECT_EQ(manager().getDecoWallLv(), 3);
    // Each upgrade pays the level it reaches: 1 + 2 + 3.
    EXPECT_EQ(town.MainCastleExp(), 6);
    manager().upgradeDecoTheaterLv();
    EXPECT_EQ(town.MainCastleExp(), 7);

    // Expected values come from the table, so the test follows a change of its numbers.
    const TableList rows = manager().ReadFromCSV("decoration");
    town.MainCastleExp(0);
    EXPECT_EQ(manager().getMainCastleNextLevelCurrExp(), 0);
    EXPECT_EQ(manager().getMainCastleNextLevelReqExp(), cellInt((*rows)[0], "reqExp"));
    // A total equal to the first row's allExp already counts for the next level, with nothing
    // gathered yet.
    town.MainCastleExp(cellInt((*rows)[0], "allExp"));
    EXPECT_EQ(manager().getMainCastleNextLevelCurrExp(), 0);
    EXPECT_EQ(manager().getMainCastleNextLevelReqExp(), cellInt((*rows)[1], "reqExp"));
    // Past the last row there is no next level, so both values are 0.
    town.MainCastleExp(cellInt((*rows)[rows->size() - 1], "allExp"));
    EXPECT_EQ(manager().getMainCastleNextLevelCurrExp(), 0);
    EXPECT_EQ(manager().getMainCastleNextLevelReqExp(), 0);
}

TEST_F(TownTest, CareersOpenByGradesAndClassLevels) {
    // Pointers to the member functions let one loop close the nine careers that the next check
    // visits as 0 to 8.
    for (auto setter :
         {&BXDataManager::setUnlockedSoldierLv, &BXDataManager::setUnlockedMageLv, &BXDataManager::setUnlockedPriestLv,
          &BXDataManager::setUnlockedArcherLv, &BXDataManager::setUnlockedPaladinLv, &BXDataManager::setUnlockedThiefLv,
          &BXDataManager::setUnlockedTrampLv, &BXDataManager::setUnlockedElfLv, &BXDataManager::setUnlockedAngelLv}) {
        (manager().*setter)(0);
    }
    for (int career = 0; career <= 8; ++career) EXPECT_FALSE(manager().checkCareerUnlocked(CareerType(career)));
    manager().setUnlockedElfLv(2);
    EXPECT_TRUE(manager().checkCareerUnlocked(CareerType::Elf));
    EXPECT_EQ(manager().getUnlockedElfLv(), 2);
    // The Assassin has no such setter here: it opens by its class level, and 3 is the first value
    // that is enough.
    player().AssassinLv(2);
    EXPECT_FALSE(manager().checkCareerUnlocked(CareerType::Assassin));
    player().AssassinLv(3);
    EXPECT_TRUE(manager().checkCareerUnlocked(CareerType::Assassin));
    EXPECT_FALSE(manager().checkCareerUnlocked(CareerType::Shield));
    EXPECT_FALSE(manager().checkCareerUnlocked(CareerType::NONE));

    // A requirement of 0 is met by a building at level 0.
    EXPECT_TRUE(manager().checkCareerUnlockLv(0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    player().decorations()->TheaterLv(2);
    player().decorations()->WallLv(4);
    // The first argument is for the wall and the last for the theater. A level equal to the
    // requirement is enough, and one requirement that is not met refuses the whole.
    EXPECT_TRUE(manager().checkCareerUnlockLv(4, 0, 0, 0, 0, 0, 0, 0, 0, 2));
    EXPECT_FALSE(manager().checkCareerUnlockLv(4, 0, 0, 0, 0, 0, 0, 0, 0, 3));
    EXPECT_FALSE(manager().checkCareerUnlockLv(5, 0, 0, 0, 0, 0, 0, 0, 0, 0));
}

TEST(MineStock, AChangePastTheIntMaximumIsDropped) {
    constexpr int top = std::numeric_limits<int>::max();
    // The sum would pass the maximum by 353, so the whole change is dropped; the stock is not
    // filled up to the top.
    EXPECT_EQ(guardedStock(top - 647, 1000), top - 647);
    // Landing exactly on the maximum is allowed.
    EXPECT_EQ(guardedStock(top - 647, 647), top);
    EXPECT_EQ(guardedStock(10, -30), -20);
    EXPECT_EQ(guardedStock(-20, 100), 80) << "a stock below 0 can still rise";
}

TEST(OfflineSeconds, AreCappedAtEightHoursAndNeverNegative) {
    const DateTime now(2026, 12, 28, 12, 0, 0);
    // Writes the time that lies the given seconds before now; a negative number gives a time
    // ahead.
    const auto stamp = [&](double secondsAgo) { return now.addSeconds(-secondsAgo).toString(); };
    // From 11:57:30 to noon is 150 seconds, and the extra 0.9 is cut off, not rounded up.
    EXPECT_EQ(offlineSeconds("2026-12-28 11:57:30", now.addSeconds(0.9)), 150);
    // Nine hours are 32400 seconds, cut to the 28800 of eight hours. The next two lines check just
    // past the limit and exactly on it.
    EXPECT_EQ(offlineSeconds(stamp(9 * 3600), now), 28800);
    EXPECT_EQ(offlineSeconds(stamp(8 * 3600 + 1), now), 28800);
    EXPECT_EQ(offlineSeconds(stamp(8 * 3600), now), 28800);
    // The stamp of a new save, and a clock set back.
    EXPECT_EQ(offlineSeconds("19700101000000", now), 0);
    EXPECT_EQ(offlineSeconds(stamp(-60), now), 0);
}

TEST_F(TownTest, MinesYieldTheirLevelFromTheirGate) {
    player().dispatch()->WoodMineLv(0);
    manager().upgradeWoodMineLv();
    manager().upgradeWoodMineLv();
    manager().upgradeWoodMineLv();
    player().dispatch()->StoneMineLv(2);
    BXGameManager::Instance().gameType = GameType::Normal;
    player().maxPassLevel(0);
    // The mine has level 3 but yields nothing until maxPassLevel reaches its gate.
    EXPECT_EQ(manager().getWoodMineSpeed(), 0);
    player().maxPassLevel(1);
    EXPECT_EQ(manager().getWoodMineSpeed(), 3);
    player().maxPassLevel(4);
    // The gate of the stone mine lies at 5: at 4 it still yields nothing, although its level is 2.
    EXPECT_EQ(manager().getStoneMineSpeed(), 0);
    player().maxPassLevel(5);
    EXPECT_EQ(manager().getStoneMineSpeed(), 2);
    EXPECT_EQ(manager().getCopperMineSpeed(), 0);

    manager().changeStoneNum(40);
    manager().changeStoneNum(-15);
    EXPECT_EQ(manager().getStoneNum(), 25);

    // Written relative to localNow(), so the expected 90 does not depend on the date.
    settings().lastDispatchCalculateTime(localNow().addSeconds(-90).toString());
    EXPECT_EQ(manager().getOfflineSeconds(), 90);
}

TEST_F(TownTest, KnightsGoToTheMineOnScreen) {
    addKnight(77);
    // addToDispatchTeam() is given no mine and takes the one set here, so this must come first.
    BXGameManager::Instance().currentMineType = BXConstants::MineType::StoneMine;
    manager().addToDispatchTeam(1, 77);
    // Place 1 is the second knight, since places count from 0.
    EXPECT_EQ(manager().stoneTeam->knight2Hashcode(), 77);
    EXPECT_EQ(manager().woodTeam->knight2Hashcode(), 0);
    EXPECT_EQ(manager().GetHeroState(77), 2);

    manager().addHeroToCopperTeam(0, 5);
    manager().addHeroToCopperTeam(2, 5);
    // The code 5 stands in two places, and one removal clears the first of them and leaves the
    // other.
    manager().removeHeroFromCopperTeam(5);
    EXPECT_EQ(manager().copperTeam->knight1Hashcode(), 0);
    EXPECT_EQ(manager().copperTeam->knight3Hashcode(), 5);
    // A team has places 0 to 2; place 3 must be ignored and not spill into the last one.
    manager().addHeroToWoodTeam(3, 9);
    EXPECT_EQ(manager().woodTeam->knight3Hashcode(), 0);
}

}  // namespace
}  // namespace tw
