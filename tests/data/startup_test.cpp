/*
 * Drives the data setup over a store and checks what the player then reads: a new game's values,
 * repeated starts, an old save, lists of unexpected length, career grades and the table queue. The
 * first use of data(), player() or settings() in a test is expected to find the setup done, so a
 * test that needs an older store writes its raw fields through GDEDataManager and PlayerPrefs
 * before that. Later starts over the same store are made by calling SetupDatas() again.
 */
#include "data_test.h"

#include <gmock/gmock.h>

#include <set>

namespace tw {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::SizeIs;

using Startup = DataTest;

/// The store as it stands, its lists copied too: the store changes its lists in place.
std::map<std::string, std::string> snapshot() {
    // Flattens the store to one text per field: coin of playerData is found under
    // "playerData.coin", and two moments can be compared as plain maps.
    std::map<std::string, std::string> values;
    for (const auto& [key, item] : GDEDataManager::ModifiedData()) {
        for (const auto& [field, value] : item) {
            values[key + "." + field] = std::visit(
                [](const auto& v) -> std::string {
                    using V = std::decay_t<decltype(v)>;
                    // Text is tested for first and passes unchanged. A bool counts as arithmetic,
                    // so true becomes "1".
                    if constexpr (std::is_same_v<V, SavedText>) {
                        return v;
                    } else if constexpr (std::is_arithmetic_v<V>) {
                        return std::to_string(v);
                    } else {
                        // What is left are pointers to lists. Writing out the entries, 1 and 2 as
                        // "[1,2,]", compares contents; the pointer itself would stay equal after a
                        // change in place.
                        std::string joined = "[";
                        for (const auto& entry : *v) joined += fmt::format("{},", entry);
                        return joined + "]";
                    }
                },
                value);
        }
    }
    return values;
}

TEST_F(Startup, ANewGameStartsWithGoldRoomAndTheKeepsake) {
    GDEPlayerData& p = player();
    EXPECT_EQ(p.n_coin(), "1000");
    EXPECT_EQ(p.n_crystal(), "0");
    EXPECT_EQ(p.league()->maxKnightNum(), 3);
    EXPECT_EQ(p.league()->currentMineID(), 7001);
    EXPECT_THAT(p.heroesTeam(), ElementsAre(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(data().getMainCastleLevel(), 1);
    EXPECT_EQ(p.decorations()->WallLv(), 0);
    for (const int room : {p.armorUnlockedNum(), p.handheldUnlockedNum(), p.stoneUnlockedNum(), p.potionUnlockedNum()})
        EXPECT_EQ(room, 12);
    EXPECT_EQ(p.materialUnlockedNum(), 100);

    // ASSERT rather than EXPECT, because the next lines index element 0 and must not run on an
    // empty list.
    ASSERT_THAT(p.handhelds(), SizeIs(1));
    EXPECT_EQ(p.handhelds()[0]->Key(), "handheld1");
    EXPECT_EQ(p.handhelds()[0]->id(), 9999);
    EXPECT_EQ(p.handhelds()[0]->lv(), 5);
    EXPECT_EQ(p.handhelds()[0]->handheldType(), static_cast<int>(BXConstants::HandheldType::UnEquiped));

    ASSERT_THAT(p.statues(), SizeIs(10));
    EXPECT_EQ(p.statues()[0]->upLv(), 1);
    // Indexes 5 and 6 lie on the two sides of the border between open and locked statues.
    EXPECT_TRUE(p.statues()[5]->isUnlocked());
    EXPECT_FALSE(p.statues()[6]->isUnlocked());
    EXPECT_THAT(p.relics(), SizeIs(50));
    EXPECT_EQ(p.relics()[49]->id(), 10050);
    EXPECT_THAT(p.jobs(), SizeIs(6));
    EXPECT_THAT(p.employers(), SizeIs(9));
    EXPECT_THAT(p.goods(), SizeIs(12));
    EXPECT_THAT(p.npcs(), SizeIs(8));
    // Counted against the table, so adding achievement rows does not break the test.
    EXPECT_EQ(p.achievements().size(), data().ReadFromCSV("achievement").size());
    EXPECT_TRUE(p.achievementDatas());
    EXPECT_THAT(p.templeSoldier(), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(p.bossKeys(), SizeIs(15));
    EXPECT_THAT(p.knightRewards(), SizeIs(10));
    EXPECT_THAT(settings().newTuts(), SizeIs(30));
    EXPECT_THAT(settings().seatUnlocked(), SizeIs(10));

    // Fourteen digits from year to second: this one is 14 May 2026, 09:30:00.
    EXPECT_EQ(p.gemConsumEndTime(), "20260514093000");
    EXPECT_EQ(p.manaGiftEndTime(), "20260321093000");
    EXPECT_EQ(settings().mainMissionProgress(), 12001);
    EXPECT_EQ(settings().PlayerVersion(), "20220411");
    // offlineSeconds() turns this stamp into 0, so a new game is not credited with hours away.
    EXPECT_EQ(settings().lastDispatchCalculateTime(), "19700101000000");
    EXPECT_EQ(settings().tut_hire(), 0) << "the hire tutorial comes first";

    // Some careers can be hired before any building stands.
    const GDELeagueData& league = *p.league();
    // A sum of at least 1 asks for a grade in one of the four careers without fixing which.
    EXPECT_GE(league.unlockLvSoldier() + league.unlockLvMage() + league.unlockLvPriest() + league.unlockLvArcher(), 1);
}

TEST_F(Startup, ASecondAndThirdStartChangeNothingThePlayerSees) {
    // This call makes the first start; the two SetupDatas() calls below are the second and the
    // third.
    data();
    const auto first = snapshot();
    data().SetupDatas();
    const auto second = snapshot();
    data().SetupDatas();
    // From the second start on, the whole store must stay the same, with no field excused.
    EXPECT_EQ(snapshot(), second);

    // The copy of old preferences puts back three guards, whose migrations run once more, and the castle's best level,
    // which the next start raises again.
    const std::set<std::string> setAgain = {"settings.FixEquipIndexBug", "settings.fixEquipmentsBug",
                                            "settings.isNewTargetVersion", "settings.LastMainCastleMaxLevel"};
    for (const auto& [field, value] : second) {
        if (setAgain.contains(field)) continue;
        const auto earlier = first.find(field);
        // A field that the second start added would be missing from the first snapshot. ASSERT
        // stops the test before the end iterator is read.
        ASSERT_NE(earlier, first.end()) << field;
        EXPECT_EQ(earlier->second, value) << field;
    }
    EXPECT_EQ(player().n_coin(), "1000");
    EXPECT_THAT(player().handhelds(), SizeIs(1));
}

TEST_F(Startup, AnOldSaveKeepsItsGoldElfStonesAndKnights) {
    // The amounts are planted as ints, the old form; the setup must turn 5400 into the text
    // "5400".
    GDEDataManager::SetInt("playerData", "coin", 5400);
    GDEDataManager::SetInt("playerData", "elfStone", 33);
    // Planted as 0 while the preferences below say 1, so the 1 expected at the end shows that the
    // preference wins.
    GDEDataManager::SetInt("settings", "tut_hire", 0);
    GDEDataManager::SetInt("hero1", "exp", 760);
    GDEDataManager::SetInt("hero1", "id", 123);
    GDEDataManager::SetInt("hero1", "hashCode", 77);
    GDEDataManager::SetString("hero1", "_gdeSchema", "Hero");
    const auto keys = [](std::vector<std::string> list) { return std::make_shared<SavedList<std::string>>(list); };
    // A list of records holds their keys: "hero1" leads to the fields planted above.
    GDEDataManager::SetStringList("playerData", "heroesOwned", keys({"hero1"}));
    // That version had employers and jobs, with their stocks as ints too.
    GDEDataManager::SetString("Employer1", "_gdeSchema", "Employer");
    GDEDataManager::SetInt("Employer1", "employerExp", 12);
    GDEDataManager::SetStringList("playerData", "employers", keys({"Employer1"}));
    GDEDataManager::SetString("Jobs1", "_gdeSchema", "Jobs");
    GDEDataManager::SetInt("Jobs1", "goldCurrNum", 40);
    GDEDataManager::SetStringList("playerData", "jobs", keys({"Jobs1"}));
    service<PlayerPrefs>().SetInt("tut_hire", 1);
    // A new game stands at 12001, so reading 12005 later shows that this preference was copied
    // too.
    service<PlayerPrefs>().SetInt("mainMissionProgress", 12005);

    GDEPlayerData& p = player();
    EXPECT_EQ(p.n_coin(), "5400");
    EXPECT_EQ(p.n_elfStone(), "33");
    ASSERT_THAT(p.heroesOwned(), SizeIs(1));
    const GDEHeroData& hero = *p.heroesOwned()[0];
    EXPECT_EQ(hero.n_exp(), "760");
    EXPECT_EQ(p.employers()[0]->n_employerExp(), "12");
    EXPECT_EQ(p.jobs()[0]->n_goldCurrNum(), "40");
    EXPECT_EQ(hero.index(), 1) << "a knight without an index gets one";
    EXPECT_EQ(hero.equipedArmor()->Key(), "heroEquipedArmor1");
    EXPECT_EQ(settings().isBigNumberVersion(), 1);
    EXPECT_EQ(settings().tut_hire(), 1);
    EXPECT_EQ(settings().mainMissionProgress(), 12005);

    // isBigNumberVersion is already 1 here, and another start must neither convert the amount
    // again nor reset it.
    data().SetupDatas();
    EXPECT_EQ(player().n_coin(), "5400") << "converted once";
}

TEST_F(Startup, ShortListsAreReplacedOrExtendedAndSetsAppended) {
    // One entry short of thirty. The ones are not kept: the list is replaced by thirty zeros.
    GDEDataManager::SetIntList("playerData", "firstTimePassLvReward",
                               std::make_shared<SavedList<int>>(std::vector<int>(29, 1)));
    // Here the old entries survive: 4 flags and an appended set of 10 make 14, with the true at
    // index 3 still in its place.
    GDEDataManager::SetBoolList("playerData", "knightRewards",
                                std::make_shared<SavedList<bool>>(std::vector<bool>{true, true, false, true}));
    // This list of 31 keeps both its length and its contents.
    GDEDataManager::SetIntList("settings", "fondGotState", std::make_shared<SavedList<int>>(std::vector<int>(31, 1)));
    // One key and the set of 12 that a new game gets make 13.
    GDEDataManager::SetStringList("playerData", "goods",
                                  std::make_shared<SavedList<std::string>>(std::vector<std::string>{"Good1"}));

    EXPECT_THAT(player().firstTimePassLvReward(),
                ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    ASSERT_THAT(player().knightRewards(), SizeIs(14));
    EXPECT_TRUE(player().knightRewards()[3]);
    EXPECT_THAT(settings().fondGotState(), SizeIs(31));
    EXPECT_THAT(settings().fondGotState(), Each(1));
    EXPECT_THAT(player().goods(), SizeIs(13));
}

TEST_F(Startup, CareersOpenAsTheirBuildingsRiseAndNeverClose) {
    GDEPlayerData& p = player();
    const auto unlockedWithAll = [&](int level) {
        // Pointers are needed because an initializer list copies its elements, and a level would
        // then be set on the copy.
        for (Field<int>* building :
             {&p.decorations()->WallLv, &p.decorations()->GardenLv, &p.decorations()->CongressHallLv,
              &p.decorations()->KnightResidenceLv, &p.decorations()->KnightRestaurantLv, &p.decorations()->AltarLv,
              &p.decorations()->StableLv, &p.decorations()->UtilityRoomLv, &p.decorations()->MageHallLv})
            (*building)(level);
        data().checkCareerUnlocked();
        return std::array{p.league()->unlockLvSoldier(), p.league()->unlockLvAngel()};
    };
    // The inner parentheses keep the macro from splitting the array at its comma.
    EXPECT_EQ(unlockedWithAll(30), (std::array{5, 5}));
    // With the nine buildings back at 0, the recalculation must leave both grades at 5.
    EXPECT_EQ(unlockedWithAll(0), (std::array{5, 5}));
}

TEST_F(Startup, TheQueueReadsEveryTableAheadAndNoneTwice) {
    data();
    // Read before the queue runs, so this table is already kept when the queue comes to it.
    const TableList armor = data().ReadFromCSV("armor");
    step();
    // Gives the queue time to work through its list; the loop then names a table that is still not
    // kept.
    stepSeconds(3.2f);
    for (const std::string_view name : DataTables::preloadedTables()) EXPECT_TRUE(data().isTableKept(name)) << name;
    // TableList compares the table object, not its rows, so equality shows that armor was not
    // loaded a second time.
    EXPECT_EQ(data().ReadFromCSV("armor"), armor);
}

}  // namespace
}  // namespace tw
