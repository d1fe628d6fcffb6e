/*
 * Checks what a rebirth takes from the player and what it leaves. A run with a value in every area
 * is built first, then reset as a whole or one part at a time, and the records are compared with
 * what was put in. Flags on the player record protect single parts of the run. The last tests call
 * the steps for knights and for the bag directly, where duplicates, team seats and worn pieces
 * need care.
 */
#include "data/rebirth.h"

#include <gmock/gmock.h>

#include "core/game_manager.h"
#include "rules_fixture.h"

namespace tw {
namespace {

using testing::ElementsAre;

class RebirthTest : public RulesTest {
protected:
    // The roster is emptied so that the knight added later is the one at position 0.
    RebirthTest() {
        player().heroesOwned().clear();
        player().Set_heroesOwned();
    }

    void buildARun() {
        // Each value differs from what a reset leaves behind, so a field that was skipped shows up
        // in the checks.
        manager().SetCoin(Number(5000));
        GDEHeroData& knight = addKnight(7, 140001, 3);
        knight.n_exp("9000");
        knight.starNumUpgradeTimes(2);
        knight.n_strPotionAdd("40");
        player().decorations()->WallLv(6);
        player().decorations()->MainCastleExp(21);
        player().league()->unlockLvMage(2);
        player().league()->maxKnightHireLevel(1);
        player().dispatch()->WoodMineLv(3);
        player().dispatch()->WoodNum(500);
        player().forge()->forgeExp(80);
        player().gem(77);
        manager().addToTargetList(11001, "", 0, "hire", 3);
    }
};

TEST_F(RebirthTest, WithoutToolsTheRunStartsOverAndTheGainsStay) {
    buildARun();
    const int relicsBefore = player().relics().count();
    manager().resetPlayerData();

    EXPECT_EQ(manager().GetCoin(), Number());
    const GDEHeroData& knight = *player().heroesOwned()[0];
    // Experience restarts at 1, not 0, while star upgrades and potion gains outlast the run.
    EXPECT_EQ(knight.n_exp(), "1");
    EXPECT_EQ(knight.starNumUpgradeTimes(), 2);
    EXPECT_EQ(knight.n_strPotionAdd(), "40");
    EXPECT_EQ(player().decorations()->WallLv(), 0);
    EXPECT_EQ(player().decorations()->MainCastleExp(), 0);
    EXPECT_EQ(player().league()->unlockLvMage(), 0);
    EXPECT_EQ(player().league()->maxKnightHireLevel(), 0);
    EXPECT_EQ(player().dispatch()->WoodMineLv(), 0);
    EXPECT_EQ(player().dispatch()->WoodNum(), 0);
    EXPECT_EQ(player().forge()->forgeExp(), 0);
    EXPECT_TRUE(player().targets().empty());
    EXPECT_EQ(settings().RefreshEmployersOnce(), 1);
    EXPECT_EQ(player().gem(), 77);
    EXPECT_EQ(player().relics().count(), relicsBefore);
    EXPECT_EQ(player().heroesOwned().count(), 1);
}

TEST_F(RebirthTest, EachToolKeepsItsPart) {
    buildARun();
    player().keepCoin(true);
    player().keepKnightsLv(true);
    player().keepDeco(true);
    manager().resetPlayerData();
    EXPECT_EQ(manager().GetCoin(), Number(5000));
    EXPECT_EQ(player().heroesOwned()[0]->n_exp(), "9000");
    EXPECT_EQ(player().decorations()->WallLv(), 6);
    // keepDeco protects the league's unlock levels as well as the buildings.
    EXPECT_EQ(player().league()->unlockLvMage(), 2);
    // keepDeco without keepJob: the mines still go.
    EXPECT_EQ(player().dispatch()->WoodMineLv(), 0);
    EXPECT_EQ(player().league()->maxDispatchNum(), 0);
    EXPECT_TRUE(player().targets().empty());
}

TEST_F(RebirthTest, TheDebugSwitchBuildsTheTownToLevelOne) {
    buildARun();
    // The debug switch wins over keepDeco: the wall drops from 6 to 1 although the tool is held.
    player().keepDeco(true);
    BXGameManager::Instance().DEBUG_KEEP_SIX_KNIGHT = true;
    manager().clearBuildings();
    EXPECT_EQ(player().decorations()->WallLv(), 1);
    EXPECT_EQ(player().decorations()->MageHallLv(), 1);
    EXPECT_EQ(player().decorations()->MainCastleExp(), 9);
    EXPECT_EQ(player().league()->maxKnightNum(), 6);
}

TEST_F(RebirthTest, ClearingKnightsKeepsEveryKnightOfTheStrongestIds) {
    addKnight(1, 180001, 5).n_hpPotionAdd("12");
    addKnight(2, 100001, 1);
    addKnight(3, 180001, 5);
    addKnight(5, 160001, 4);
    GDEHeroData& weak = addKnight(4, 100002, 1);
    weak.n_hpPotionAdd("30");
    wear(weak, &GDEHeroData::equipedArmor, 501);
    // Knight 1 will be kept and knight 4 will go. Both seats must end up empty, so surviving does
    // not save a seat.
    player().heroesTeam(std::vector<int>{1, 4, 0, 0, 0, 0});
    // The roster lets go of the blanked record; the test keeps it to look at.
    const RecordRef<GDEHeroData> blanked = player().heroesOwned()[4];
    ASSERT_EQ(manager().getHeroOwnedByPower(1), 180001);
    // Knights who share an id each take a rank: the two of id 180001 hold ranks 1 and 2, which
    // puts 160001 third. With five knights, rank 6 is empty and gives 0.
    ASSERT_EQ(manager().getHeroOwnedByPower(3), 160001);
    EXPECT_EQ(manager().getHeroOwnedByPower(6), 0);
    EXPECT_EQ(manager().getHeroPotionAddStrByPower(1), "12|0|0|0|0");
    EXPECT_EQ(manager().getHeroPotionAddStrByPower(6), "0|0|0|0|0");

    manager().clearKnights();
    std::vector<int> kept;
    for (const RecordRef<GDEHeroData>& hero : player().heroesOwned()) kept.push_back(hero->hashCode());
    EXPECT_THAT(kept, ElementsAre(1, 3, 5));
    EXPECT_EQ(player().heroesOwned()[0]->n_hpPotionAdd(), "12");
    // Leaving the roster is not enough; the record itself is blanked down to its potion gains and
    // its slot, so nothing is left for a later knight with the same key.
    EXPECT_EQ(blanked->id(), 0);
    EXPECT_EQ(blanked->hashCode(), 0);
    EXPECT_EQ(blanked->n_hpPotionAdd(), "0");
    EXPECT_EQ(blanked->equipedArmor()->equipId(), 0);
    EXPECT_THAT(player().heroesTeam(), ElementsAre(0, 0, 0, 0, 0, 0));
}

TEST_F(RebirthTest, ClearingTheBagLeavesWornPiecesOnTheirKnights) {
    GDEHeroData& knight = addKnight(1);
    wear(knight, &GDEHeroData::equipedArmor, 501);
    addStack(player().armors(), 501, 1);
    // The material is built by hand because addStack can set a kind for armour, handhelds and
    // stones only.
    RecordRef<GDEEHMaterialData> wood = makeRecord<GDEEHMaterialData>("Material10001");
    wood->id(10001);
    wood->num(5);
    player().materials().push_back(wood);
    manager().clearEquipments();
    manager().clearMaterials();
    manager().clearPotions();
    EXPECT_TRUE(player().armors().empty());
    EXPECT_TRUE(player().handhelds().empty());
    EXPECT_TRUE(player().materials().empty());
    // Clearing the bag differs from selling a stack, which empties the slots of those who wear it.
    // Here the knight keeps piece 501 although its stack is gone.
    EXPECT_EQ(knight.equipedArmor()->equipId(), 501);
}

}  // namespace
}  // namespace tw
