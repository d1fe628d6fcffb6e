/*
 * Checks the roster's order, the choice of the battle team, the codes given to new knights and the
 * caps on hiring and careers. Knights are known by their hashcode: team lists hold these codes,
 * with 0 for an empty place, and look-ups go from code to knight. A knight's state must follow its
 * team, so the tests read both after a change: 0 is idle, 1 the battle team and 2 a mine.
 */
#include "data/teams.h"

#include <gmock/gmock.h>

#include "core/game_manager.h"
#include "data/table_cells.h"
#include "rules_fixture.h"

namespace tw {
namespace {

using testing::ElementsAre;

class TeamsTest : public RulesTest {
protected:
    // Begins with no knights and six empty places, so that expected orders hold just the knights a
    // test adds.
    TeamsTest() {
        player().heroesOwned().clear();
        player().Set_heroesOwned();
        player().heroesTeam(std::vector<int>(6, 0));
    }

    // Reduces a list to its codes, so that an order can be compared with ElementsAre.
    static std::vector<int> hashes(const HeroList& heroes) {
        std::vector<int> codes;
        for (const RecordRef<GDEHeroData>& hero : heroes) codes.push_back(hero->hashCode());
        return codes;
    }
};

TEST(ExchangeOrder, EqualKeysComeOutAsTheExchangesLeaveThem) {
    // The result is indexes, largest key first. Position 0 meets the 2 at index 2 and swaps with
    // it, leaving 2, 1, 0; a stable sort would give 2, 0, 1.
    EXPECT_THAT(exchangeOrder(std::vector<int>{1, 1, 2}), ElementsAre(2, 1, 0));
    EXPECT_THAT(exchangeOrder(std::vector<int>{3, 5, 4}), ElementsAre(1, 2, 0));
    EXPECT_TRUE(exchangeOrder(std::vector<int>{}).empty());
}

TEST_F(TeamsTest, TheRosterByStarAndTheIdleFodder) {
    addKnight(11, 100001, 1);
    addKnight(12, 100001, 1);
    addKnight(13, 300001, 2).starNumUpgradeTimes(1);
    addKnight(14, 10000003, 1);
    addKnight(15, 200001, 1, 1);
    // Knight 13 has 2 stars and one upgrade, so 3. It swaps places with 11, the first in the list,
    // which puts 12 ahead of 11 among the equals.
    EXPECT_THAT(hashes(manager().GetHeroOwnedByLevel()), ElementsAre(13, 12, 11, 14, 15));
    // Knight 13 has too many stars, 15 is not idle, and 14 is left out although it differs from 11
    // and 12 in its id alone.
    EXPECT_THAT(hashes(manager().GetLevelHeroOwnedIdle(2)), ElementsAre(11, 12));
    EXPECT_EQ(manager().getCurrOwnHeroMaxStarNum(), 3);
    EXPECT_EQ(manager().getHeroLevelByHashcode(13), 3);
    // An unknown code gives 0, which is no knight's star count here.
    EXPECT_EQ(manager().getHeroLevelByHashcode(99), 0);
    EXPECT_EQ(manager().GetHeroState(15), 1);
}

TEST_F(TeamsTest, AnEmptyRosterSeatsNobody) {
    EXPECT_TRUE(manager().GetHeroOwnedByFightForce().empty());
    // Without knights the highest star count is 1, not 0.
    EXPECT_EQ(manager().getCurrOwnHeroMaxStarNum(), 1);
    manager().autoChooseKnightToBattle();
    EXPECT_TRUE(manager().checkIFHeroTeamEmpty());
    // Code 0 counts as being in the team, because the empty places hold 0.
    EXPECT_TRUE(manager().checkHeroInTeam(0));
}

TEST_F(TeamsTest, TheAutomaticTeamSkipsMinesAndEmptiesTheEmployeeTeam) {
    settings().seatUnlocked(std::vector<int>{0, 1, 1, 0, 0, 0, 0, 0, 0, 0});
    // One seat and the two flags set to 1 make 3; the team expected below depends on it.
    ASSERT_EQ(manager().getCurrKnightBattleNum(), 3);
    // Higher rarity, higher force: the fifth-rarity knight is strongest.
    addKnight(1, 100001 + 80000, 5, 2);
    addKnight(2, 100001 + 60000, 4, 4);
    addKnight(3, 100001 + 40000, 3);
    addKnight(4, 100001 + 20000, 2);
    addKnight(5, 100001, 1);
    // Knight 2 sits in the employee team, matching the state 4 it was added with.
    manager().getEmployeeTeam()->employee1Hashcode(2);
    ASSERT_THAT(hashes(manager().GetHeroOwnedByFightForce()), ElementsAre(1, 2, 3, 4, 5));

    manager().autoChooseKnightToBattle();
    // Knight 1 is the strongest but stays in its mine. Knight 2 is taken out of the employee team,
    // and the three seats are filled by force.
    EXPECT_THAT(manager().GetHeroTeam(), ElementsAre(2, 3, 4, 0, 0, 0));
    EXPECT_EQ(manager().getEmployeeTeam()->employee1Hashcode(), 0);
    EXPECT_EQ(manager().GetHeroState(1), 2);
    EXPECT_EQ(manager().GetHeroState(2), 1);
    EXPECT_EQ(manager().GetHeroInBattleTeamNum(), 3);
    EXPECT_EQ(manager().GetHeroIdByTeamIndex(1), 100001 + 40000);

    manager().RemoveAllKnightFBT();
    EXPECT_TRUE(manager().checkIFHeroTeamEmpty());
    EXPECT_EQ(manager().GetHeroState(3), 0);
}

TEST_F(TeamsTest, ADamagedSavesShortListsReadAsLockedSeatsAndEmptyPlaces) {
    // Two seat flags where six belong, a team of one place, and a flag that is neither 0 nor 1.
    settings().seatUnlocked(std::vector<int>{0, 1, 7});
    player().heroesTeam(std::vector<int>{0});
    // The 7 is not counted as open and the absent flags read as locked, which leaves the first
    // seat and the one flag of 1.
    EXPECT_EQ(manager().getCurrKnightBattleNum(), 2);
    EXPECT_EQ(manager().GetHeroHashcodeByTeamIndex(3), DataTeams::kNoKnight);
    EXPECT_EQ(manager().GetHeroHashcodeByTeamIndex(-1), DataTeams::kNoKnight);

    addKnight(1, 100001 + 20000, 2);
    addKnight(2, 100001, 1);
    manager().autoChooseKnightToBattle();
    // Choosing a team also brings the list back to six places.
    EXPECT_THAT(manager().GetHeroTeam(), ElementsAre(1, 2, 0, 0, 0, 0));
    // Index 6 is one past the last place: the call must be ignored, not lengthen the list.
    manager().SetHeroTeam(6, 2);
    EXPECT_EQ(manager().GetHeroTeam().count(), 6);
}

TEST_F(TeamsTest, ANewKnightsCodeIsNeverTakenNorZero) {
    const int hash = knightTextHash("2026/12/28 21:00:00100001");
    EXPECT_EQ(manager().getKnightUniqHashcode("2026/12/28 21:00:00100001"), hash);
    // With the text's own code and the next one taken, the search moves up by one each time and
    // ends at hash + 2.
    addKnight(hash);
    addKnight(hash + 1);
    EXPECT_EQ(manager().getKnightUniqHashcode("2026/12/28 21:00:00100001"), hash + 2);
    // Two units at a time into two accumulators, both from 5381.
    EXPECT_EQ(knightTextHash(""), static_cast<int>(5381u + 5381u * 1566083941u));
    // 5381 * 33 is 177573, and XOR with 65 gives 177636 for the first accumulator; the second
    // stays at 5381. Unsigned arithmetic lets the sum wrap before the cast.
    EXPECT_EQ(knightTextHash("A"), static_cast<int>(((5381u * 33) ^ 'A') + 5381u * 1566083941u));
    EXPECT_EQ(knightTextHash("AB"), static_cast<int>(((5381u * 33) ^ 'A') + ((5381u * 33) ^ 'B') * 1566083941u));
}

TEST_F(TeamsTest, CapsGradesAndCareerNames) {
    // The cap applies on reading: 53 is stored and read as 50, so taking 10 away gives 43 and not
    // 40.
    manager().setMaxKnightHireNum(53);
    EXPECT_EQ(manager().getMaxKnightHireNum(), 50);
    manager().changeMaxKnightHireNum(-10);
    EXPECT_EQ(manager().getMaxKnightHireNum(), 43);

    player().AssassinLevel(1);
    // Stored values are mapped to grades by ranges; 33 lies past the last one and gives 1 again.
    for (const auto& [stored, grade] : {std::pair{5, 1}, {7, 1}, {12, 2}, {26, 4}, {32, 5}, {33, 1}}) {
        player().AssassinLv(stored);
        EXPECT_EQ(manager().getMaxCareerLv(9), grade) << stored;
    }
    player().AssassinLevel(4);
    player().PugilistLv(40);
    EXPECT_EQ(manager().getMaxCareerLv(10), 4);
    EXPECT_EQ(manager().getMaxCareerLv(11), 0);

    player().league()->unlockLvMage(3);
    player().league()->unlockLvAngel(1);
    player().PugilistLv(3);
    player().AssassinLv(2);
    // A superset is enough, since other careers may be open from the start. The stored 3 opens
    // career 10, while 2 is too low for 9.
    EXPECT_THAT(manager().getUnlockedCareers(), testing::IsSupersetOf({1, 8, 10}));
    EXPECT_THAT(manager().getUnlockedCareers(), testing::Not(testing::Contains(9)));
    EXPECT_EQ(manager().getMaxCareerLv(1), 3);

    EXPECT_EQ(manager().getCareerStr(12), "");
    EXPECT_EQ(manager().getCareerStr(-1), "");
    EXPECT_EQ(manager().getCareerStr(5), BXGameManager::T("Death"));
}

}  // namespace
}  // namespace tw
