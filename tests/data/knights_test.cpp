/*
 * Follows knights from hire to dismissal through the data manager, and checks the values worked
 * out for them: career, stats, fight force and level. A hire takes an id, which decides what the
 * knight is, and a hash code, which names this one knight in teams, slots and lookups. The
 * knight's index is separate from both and is used to build record keys, so a reused index means
 * reused keys. One test saves to a folder of its own and loads again, to show that a knight
 * survives a restart.
 */
#include "data_test.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "platform/data_folder_lock.h"
#include "platform/launch_options.h"
#include "platform/log.h"
#include "platform/random.h"

namespace tw {
namespace {

using testing::SizeIs;

using Knights = DataTest;

TEST_F(Knights, AHireGetsTheSmallestFreeIndexAndFiveEmptySlots) {
    hire(100, 11);
    hire(200, 12);
    hire(300, 13);
    // Indices 1, 2 and 3 are taken, and this frees 2 for the next hire. The key heroEquipedStone22
    // is the slot name heroEquipedStone2 followed by that index 2.
    data().fireHeroOwned(12);
    hire(400, 14);
    EXPECT_EQ(data().GetHeroOwnedByHashcode(14)->index(), 2);
    EXPECT_EQ(data().GetHeroOwnedByHashcode(14)->equipedStone2()->Key(), "heroEquipedStone22");
    EXPECT_EQ(data().GetHeroOwnedByHashcode(14)->equipedStone2()->equipId(), 0);
    EXPECT_EQ(data().getHeroIdByHashCode(13), 300);
    EXPECT_TRUE(data().checkHeroOwned(400));
    EXPECT_FALSE(data().checkHeroOwned(200));
    EXPECT_THAT(player().equipments(), SizeIs(20)) << "slots are added at every hire and never removed";
}

TEST_F(Knights, AFiredKnightLeavesItsSeatAndTheNextHireStartsAfresh) {
    const int knight = hire(100, 21);
    data().GetHeroOwnedByHashcode(knight)->wakeNum(3);
    data().GetHeroOwnedByHashcode(knight)->n_hpPotionAdd("50");
    player().heroesTeam()[3] = knight;
    // State 1 goes with a seat in the heroes' team. The knight also has gains and a worn piece, so
    // that firing has something to undo in each place.
    data().GetHeroOwnedByHashcode(knight)->state(1);
    data().addArmor(101, 1, 0, 0, 1);
    data().equipArmor(knight, 101, 1, 0, 0, 0);

    data().fireHeroOwned(knight);
    EXPECT_EQ(player().heroesTeam()[3], 0);
    EXPECT_THAT(player().heroesOwned(), SizeIs(0));
    EXPECT_EQ(data().getUnequipedArmorNumById(101, 0), 1) << "its piece is back in the bag";

    // The newcomer gets index 1 and so the key hero1 of the fired knight. Without a reset it could
    // show the old wake count and the potion gain of 50.
    const int next = hire(200, 22);
    const GDEHeroData& newcomer = *data().GetHeroOwnedByHashcode(next);
    EXPECT_EQ(newcomer.Key(), "hero1");
    EXPECT_EQ(newcomer.wakeNum(), 0);
    EXPECT_EQ(newcomer.n_hpPotionAdd(), "0");

    // The gains are split at the bars in the order hp, str, def, mp, mgDamage, so the second part
    // gives 6 and the fifth gives 9.
    data().setHeroRebornOwned(300, 2, 10, 23, "5|6|7|8|9", "x", 10, 1);
    const GDEHeroData& reborn = *data().GetHeroOwnedByHashcode(23);
    EXPECT_EQ(reborn.n_strPotionAdd(), "6");
    EXPECT_EQ(reborn.n_mgDamagePotionAdd(), "9");
    EXPECT_EQ(reborn.wakeNum(), 0);
}

TEST_F(Knights, LeavingATeamFollowsTheKnightsState) {
    const int miner = hire(100, 31);
    const int clerk = hire(200, 32);
    const int missionary = hire(300, 33);
    // The seat and the state are set by hand and must match: state 2 goes with the stone team and
    // state 4 with the employees. State 3 has no seat to clear here, and that knight keeps its
    // state.
    data().stoneTeam->knight2Hashcode(miner);
    data().GetHeroOwnedByHashcode(miner)->state(2);
    player().employeeTeam()->employee3Hashcode(clerk);
    data().GetHeroOwnedByHashcode(clerk)->state(4);
    data().GetHeroOwnedByHashcode(missionary)->state(3);

    data().removeFromTeam(miner);
    data().removeFromTeam(clerk);
    data().removeFromTeam(missionary);
    EXPECT_EQ(data().stoneTeam->knight2Hashcode(), 0);
    EXPECT_EQ(player().employeeTeam()->employee3Hashcode(), 0);
    EXPECT_EQ(data().GetHeroOwnedByHashcode(miner)->state(), 0);
    EXPECT_EQ(data().GetHeroOwnedByHashcode(missionary)->state(), 3);
    // Leaving a team does not dismiss a knight; all three are still owned.
    EXPECT_THAT(player().heroesOwned(), SizeIs(3));

    data().fireAllKnights();
    EXPECT_THAT(player().heroesOwned(), SizeIs(0));
    EXPECT_EQ(data().GetGem(), 2050);
}

TEST_F(Knights, NamedKnightsSetTheirFlagAndStrongOnesAreNotCounted) {
    // A force of 1000000000 leaves the achievement at 0, while 999999999, one less, is recorded.
    data().setHeroOwned(10000006, 1, 1, 41, "", Number("1000000000"), 0);
    EXPECT_TRUE(player().rareKnight5Owned());
    EXPECT_EQ(data().getAchievementDataByType("ownKnightFightForce"), 0);
    data().setHeroOwned(10000001, 1, 1, 42, "", Number(999'999'999), 0);
    EXPECT_TRUE(player().rareKnight1Owned());
    EXPECT_EQ(data().getAchievementDataByType("ownKnightFightForce"), 999'999'999);
    // Named knights have a career of their own, since 10000006 / 100000 would give 100. For
    // ordinary ids the division holds: 2345678 gives 23 and 512345 gives 5.
    EXPECT_EQ(DataKnights::getHeroCareerById(10000006), 9);
    EXPECT_EQ(DataKnights::getHeroCareerById(2345678), 23);
    EXPECT_EQ(DataKnights::careerOfKnight(2345678), CareerType::Assassin);
    EXPECT_EQ(DataKnights::getHeroCareerById(512345), 5);
}

TEST_F(Knights, StatsFollowFromTheIdAloneAndLeaveOtherDrawsAlone) {
    service<Random>().seed(99);
    const int before = randomRange(0, 1'000'000);
    service<Random>().seed(99);
    const auto first = data().GetHeroDataByID(45678, 0);
    // The same seed gives the same draw even with a knight worked out in between, so the lookup
    // must not disturb the shared random sequence.
    EXPECT_EQ(randomRange(0, 1'000'000), before);
    EXPECT_EQ(data().GetHeroDataByID(45678, 0), first);

    // Pinned: a changed draw or seed would change every player's knights.
    EXPECT_EQ((std::array{first.starNum, first.speed, first.cri, first.criDmg, first.dodge, first.dmgReduction}),
              (std::array{3, 45, 7, 36, 0, 7}));
    EXPECT_EQ((std::array{first.hp, first.str, first.mp, first.mgDamage, first.goldRate}),
              (std::array<Number, 5>{35, 7, 17, 0, 36}));
    EXPECT_TRUE(first.isMale);
    EXPECT_EQ(first.name, "Wilfred");
    EXPECT_FALSE(first.canEquipTwoStones);
    // The second argument raises the star count, here from 3 to 4, and with it comes the second
    // stone.
    EXPECT_EQ(data().GetHeroDataByID(45678, 1).starNum, 4);
    EXPECT_TRUE(data().GetHeroDataByID(45678, 1).canEquipTwoStones);

    const auto named = data().GetHeroDataByID(10000003, 4);
    EXPECT_EQ(named.name, "Knight Guru");
    EXPECT_EQ(named.starNum, 5);
    // Five stars do not bring a second stone to this named knight, so the star count alone does
    // not decide it.
    EXPECT_FALSE(named.canEquipTwoStones);
    EXPECT_EQ(named.dmgReflection, 20);

    const auto tramp = data().GetHeroDataByID(600000, 0);
    EXPECT_TRUE(tramp.cri == 0 || tramp.cri >= 2) << "a rarity-1 tramp has no critical chance of its own";
    const auto stray = data().GetHeroDataByID(1150000, 0);
    EXPECT_EQ(stray.speed, 1) << "a career with no row keeps the template";
    EXPECT_EQ(stray.heroid, 1150000);
}

TEST_F(Knights, AHiredKnightIsTheSameKnightAfterARestart) {
    namespace fs = std::filesystem;
    // mkdtemp writes the folder's real name over the six X characters, so it needs a string it may
    // change.
    std::string name = (fs::temp_directory_path() / "knights-XXXXXX").string();
    const fs::path folder = mkdtemp(name.data());
    const DataFolderLock lock(folder);
    lock.require();
    service<Log>().printFrom = Log::Level::Silent;
    // The data folder has to be set before loading and saving, or the test would work on another
    // folder.
    service<LaunchOptions>().dataDir = folder;
    GDEDataManager::InitFromText(*readAsset("Data/gde_data.json"));

    const auto hired = data().GetHeroDataByID(345678, 0);
    data().setHeroOwned(345678, 2, 500, 71, hired.name, 0, 0);
    data().addStone(10003, 1, 0, 0, 1);
    data().equipStone(71, 10003, 1, 0, 0, 40, false);
    player().heroesTeam()[0] = 71;
    const Number force = data().getHeroWithEquipFightForce(71);
    GDEDataManager::Save();

    // The same default text is loaded again, so the knight, the stone and the seat can come back
    // only from what was saved.
    GDEDataManager::InitFromText(*readAsset("Data/gde_data.json"));
    data().SetupDatas();
    ASSERT_TRUE(data().GetHeroOwnedByHashcode(71));
    EXPECT_EQ(data().GetHeroOwnedByHashcode(71)->name(), hired.name);
    EXPECT_EQ(data().GetHeroDataByID(345678, 0), hired);
    EXPECT_EQ(data().getHeroWithEquipFightForce(71), force);
    // One knight is seated, so the force of the team equals the force of that knight with its
    // equipment.
    EXPECT_EQ(data().GetHeroTeamFightForce(), force);
    EXPECT_EQ(data().getUnequipedStoneNumById(10003, 0), 0);
    fs::remove_all(folder);
}

TEST_F(Knights, TheLevelComesFromTheExpTableThenEvery15000) {
    const TableList levels = data().ReadFromCSV("knightLvUp");
    EXPECT_EQ(data().getLevelByExp(1), 1);
    // Reaching a row's experience exactly is enough to gain the level.
    EXPECT_EQ(data().getLevelByExp(Number(levels[0].at("allExp"))), 2);
    EXPECT_EQ(data().getLevelByExp(192449), 59);
    // Level 61 starts at 207443, which is 192443 + 15000. The steps therefore do not count from
    // 192450, where level 60 begins, and the two boundaries must not be merged.
    for (const auto& [exp, level] : {std::pair{192450, 60}, {207442, 60}, {207443, 61}, {207450, 61}})
        EXPECT_EQ(data().getLevelByExp(exp), level) << exp;

    player().addHpPerc(15);
    player().allBuffPerc(10);
    // 15 raised by 10 percent is 16.5, which comes out as 16.
    EXPECT_EQ(data().getHpPerc(), 16);
}

}  // namespace
}  // namespace tw
