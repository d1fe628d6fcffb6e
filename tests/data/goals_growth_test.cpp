/*
 * Covers two sets of rules: how mission targets advance, and how stars and experience limit a
 * knight's growth. Target tests register missions under an NPC number, fire the counters the game
 * calls on a hire or a forge, and read the progress back by that number. Growth tests compare
 * level caps and progress with the rows of the knightLvUp table or with fixed totals.
 */
#include <gmock/gmock.h>

#include "core/game_manager.h"
#include "data/knight_growth.h"
#include "data/table_cells.h"
#include "data/targets.h"
#include "rules_fixture.h"

namespace tw {
namespace {

class TargetsTest : public RulesTest {
protected:
    TargetsTest() {
        player().targets().clear();
        player().Set_targets();
    }
    int progress(int npc) { return manager().getTargetProgressNum(npc); }
    void mainMission(const std::string& type, const std::string& targetType = "", int targetId = 0) {
        // The progress is zeroed as well, so a counter fired afterwards starts from 0.
        GDETargetData& main = *player().mainTarget();
        main.missionType(type);
        main.targetType(targetType);
        main.targetID(targetId);
        main.targetNum(0);
    }
};

TEST_F(TargetsTest, ACounterAdvancesEveryMatchingTargetAndTheMainOne) {
    // The last argument is the NPC number that progress() looks up later; the fourth is the
    // mission type a counter must match.
    manager().addToTargetList(12020, "", 0, "hire", 0);
    manager().addToTargetList(12021, "", 0, "hire", 1);
    manager().addToTargetList(12022, "", 0, "buy", 2);
    mainMission("hire");
    manager().addTargetHireNum();
    EXPECT_EQ(progress(0), 1);
    EXPECT_EQ(progress(1), 1);
    EXPECT_EQ(progress(2), 0);
    EXPECT_EQ(manager().getMainTargetProgressNum(), 1);
    EXPECT_EQ(player().targets()[0]->Key(), "1target");
    // NPC 5 was given no target, which reads as 0 progress.
    EXPECT_EQ(progress(5), 0);
}

TEST_F(TargetsTest, ForgeCountersMatchKindWeaponAndLevel) {
    manager().addToTargetList(12030, "stoneAll", 0, "forge", 0);
    manager().addToTargetList(12031, "forgeKnife", 3, "forgeWeapon", 1);
    // Another kind of forging leaves the stone target alone; the matching call below adds its full
    // amount of 10.
    manager().addTargetForgeNum("armorAll", 10);
    EXPECT_EQ(progress(0), 0);
    manager().addTargetForgeNum("stoneAll", 10);
    EXPECT_EQ(progress(0), 10);
    using H = BXConstants::HandheldType;
    // Right weapon at level 2, then wrong weapon at level 3: neither counts, because kind and
    // level must both match. Axes count towards forgeKnife.
    manager().addTargetForgeWeaponNum(H::Axe, 2, 1);
    manager().addTargetForgeWeaponNum(H::Sword, 3, 1);
    EXPECT_EQ(progress(1), 0);
    manager().addTargetForgeWeaponNum(H::Axe, 3, 1);
    EXPECT_EQ(progress(1), 1);
    EXPECT_EQ(manager().getTargetHandheldForgeType(H::Hammer), "");
    EXPECT_EQ(manager().getTargetHandheldForgeType(H::CrossBow), "forgeGun");
}

TEST_F(TargetsTest, AHireCountsForItsCareerAndForAnyKnight) {
    manager().addToTargetList(1, "", 0, "hireAngle", 0);
    manager().addToTargetList(2, "", 0, "hireKnight", 1);
    manager().addToTargetList(3, "", 0, "hireMage", 2);
    manager().addCareerHireNum(manager().getCareerHireType(CareerType::Angel));
    EXPECT_EQ(progress(0), 1);
    EXPECT_EQ(progress(1), 1);
    EXPECT_EQ(progress(2), 0);
    // No Pugilist target is registered, so only the target for any knight moves, from 1 to 2.
    manager().addCareerHireNum(manager().getCareerHireType(CareerType::Pugilist));
    EXPECT_EQ(progress(1), 2);
}

TEST_F(TargetsTest, GuideTargetsHoldTheCouncilOnlyInTheFirstDimension) {
    player().dimension(0);
    manager().addToTargetList(11001, "", 0, "hire", 3);
    // In dimension 0 the open target 11001 blocks both the council and further missions from NPC
    // 3. In dimension 1 the same open target no longer blocks the council.
    EXPECT_FALSE(manager().checkIfPlayerFinishGuideTarget());
    EXPECT_FALSE(manager().checkIfNpcCanDispatchTarget(3));
    player().dimension(1);
    EXPECT_TRUE(manager().checkIfPlayerFinishGuideTarget());
    player().dimension(0);
    player().targets().clear();
    manager().addToTargetList(12013, "", 0, "buy", 2);
    EXPECT_TRUE(manager().checkIfPlayerFinishGuideTarget());
    // The key follows the NPC number plus one, not the place in the list: this is the first entry,
    // yet NPC 2 gives 3.
    EXPECT_EQ(player().targets()[0]->Key(), "3target");
}

class GrowthTest : public RulesTest {};

TEST_F(GrowthTest, StarsCapLevelsAndExp) {
    EXPECT_EQ(manager().getMaxLvByRarity(1), 20);
    EXPECT_EQ(manager().getMaxLvByRarity(5), 60);
    EXPECT_EQ(manager().getMaxLvByRarity(6), 80);
    // The argument counts stars, not levels. Beyond 192450 a level costs 15000, so 20 levels more
    // make 492450 and 60 more make 1092450.
    EXPECT_EQ(manager().getMaxExpByLv(6), Number(492450));
    EXPECT_EQ(manager().getMaxExpByLv(8), Number(1092450));
    const TableList rows = manager().ReadFromCSV("knightLvUp");
    // One star caps at level 20, which is reached with the total stored in the row of level 19.
    EXPECT_EQ(manager().getMaxExpByLv(1), cellNumber(*rows->find("lv", "19"), "allExp"));

    player().heroesOwned().clear();
    GDEHeroData& knight = addKnight(5, 180001, 5);
    // Five stars and one upgrade share the cap of six stars, 492450, so 492000 + 1000 is cut to
    // it.
    knight.starNumUpgradeTimes(1);
    knight.n_exp("492000");
    EXPECT_FALSE(manager().checkKnightsMaxExp(5));
    manager().addKnightExp(5, Number(1000));
    EXPECT_EQ(knight.n_exp(), "492450");
    EXPECT_TRUE(manager().checkKnightsMaxExp(5));
    // An upgraded knight is not counted among the five-star ones; with the upgrades back at 0 it
    // is.
    EXPECT_EQ(manager().getStar5KnightsNum(), 0);
    knight.starNumUpgradeTimes(0);
    EXPECT_EQ(manager().getStar5KnightsNum(), 1);
    EXPECT_EQ(manager().getStar5MaxLvKnightsNum(), 1);
    knight.n_exp("100");
    EXPECT_EQ(manager().getStar5MaxLvKnightsNum(), 0);
}

TEST_F(GrowthTest, ProgressWithinALevel) {
    const TableList rows = manager().ReadFromCSV("knightLvUp");
    const int first = cellInt((*rows)[0], "allExp");
    const int second = cellInt((*rows)[1], "allExp");
    // The allExp column is cumulative. Below the first total the progress is the experience
    // itself, and on reaching a total exactly it starts again from 0.
    EXPECT_EQ(manager().getCurrentLvExp(Number(first - 1)), Number(first - 1));
    EXPECT_EQ(manager().getNextLvExp(Number(0)), cellNumber((*rows)[0], "reqExp"));
    EXPECT_EQ(manager().getCurrentLvExp(Number(first)), Number(0));
    EXPECT_EQ(manager().getCurrentLvExp(Number(second - 1)), Number(second - 1 - first));
    EXPECT_EQ(manager().getCurrentLvExp(Number(192450)), Number(0));
    EXPECT_EQ(manager().getNextLvExp(Number(192450)), Number(15000));
    EXPECT_EQ(manager().getCurrentLvExp(Number(192450 + 15000 + 7)), Number(7));
}

TEST_F(GrowthTest, StarLabels) {
    EXPECT_EQ(manager().getStarNumName(5), BXGameManager::T("C7ShareText19") + "5");
    // Above five stars the label changes its text and counts only the surplus: 7 - 5 = 2.
    EXPECT_EQ(manager().getStarNumName(7), BXGameManager::T("C7ShareText18") + "2");
}

}  // namespace
}  // namespace tw
