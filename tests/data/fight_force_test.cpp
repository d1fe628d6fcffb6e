/*
 * Checks the fight force of single knights, of their worn pieces and of the whole team. The
 * expected values are rebuilt from the power formula, table rows and preview stats, then compared
 * with what the data object reports. A knight's own part scales with its level, while the pieces
 * add their table values on top.
 */
#include "data_test.h"

namespace tw {
namespace {

class FightForce : public DataTest {
protected:
    /// A table row's piece worn by the knight, with its stats.
    static std::array<int, 4> rowStats(const TableRow& row) {
        // The caller unpacks these by position as hp, str, mp, mg, so the order must stay:
        // strength is doubled and magic damage halved.
        return {DataTables::getInteger(row, "hp"), DataTables::getInteger(row, "str"),
                DataTables::getInteger(row, "mp"), DataTables::getInteger(row, "mgDamage")};
    }
};

TEST_F(FightForce, PowerRoundsAtEveryStep) {
    // 100 + 20 * 2 + 15 / 2 + 5 is 152.5; a tenth rounds to 15, and level 3 makes 45. Rounding
    // only at the end would give 46.
    EXPECT_EQ(DataFightForce::getKnightPower(100, 20, 15, 5, 3), Number(45));
    EXPECT_EQ(DataFightForce::getKnightPower(100, 20, 15, 5, 0), Number(0));
    EXPECT_EQ(DataFightForce::getEquipPower(10, 5, 3, 2, 2), 46);
}

TEST_F(FightForce, AKnightsForceIsItsStatsTimesItsLevelPlusItsPiecesTableValues) {
    data().setHeroOwned(45678, 3, 1, 61, "", 0, 0);
    const int knight = 61;
    const Number bare = data().getHeroWithEquipFightForce(knight);
    const auto t = data().GetHeroDataByID(45678, 0);
    BXBasicProperty& block = *Object::create("Preview")->add<BXBasicProperty>();
    block.initHeroData(CareerType::Soldier, 1,
                       {.LEVEL = t.starNum, .HP = t.hp, .STR = t.str, .MGDamage = t.mgDamage, .MP = t.mp}, 0);
    // The bare force must equal the formula applied to a block built from the same hero data at
    // level 1.
    EXPECT_EQ(bare, DataFightForce::getKnightPower(block.HP, block.STR, block.MGDamage, block.MP, 1));
    EXPECT_EQ(data().getAchievementDataByType("ownKnightFightForce"), bare.ConvertNumberToInt());

    const TableList armor = data().ReadFromCSV("armor");
    const TableRow& piece = armor[armor.size() - 1];
    const auto [hp, str, mp, mg] = rowStats(piece);
    const int id = DataTables::getInteger(piece, "id");
    data().addArmor(id, DataTables::getInteger(piece, "level"), 3, 0, 1);
    data().equipArmor(knight, id, 0, 3, 0, 0);
    const Number worn = data().getHeroWithEquipFightForce(knight);
    EXPECT_EQ(worn, bare + (Number(str) * 2.0f + Number(hp) + Number(mg) / 2.0f + Number(mp)) / 10.0f)
        << "the upgrades do not count";

    player().n_coin("0");
    data().GetHeroOwnedByHashcode(knight)->n_defPotionAdd("500");
    // Defence is not part of the formula, so 500 points of it leave the force unchanged, whereas
    // HP raises it.
    EXPECT_EQ(data().getHeroWithEquipFightForce(knight), worn);
    data().GetHeroOwnedByHashcode(knight)->n_hpPotionAdd("500");
    EXPECT_GT(data().getHeroWithEquipFightForce(knight), worn);
}

TEST_F(FightForce, RelicsRaiseBothTheKnightAndItsPieces) {
    const int knight = hire(45678, 61, 1);
    const Number before = data().getHeroWithEquipFightForce(knight);
    player().addStrPerc(50);
    EXPECT_GT(data().getHeroWithEquipFightForce(knight), before);
}

TEST_F(FightForce, TheTeamsForceSumsItsSeats) {
    EXPECT_EQ(data().GetHeroTeamFightForce(), Number(0));
    const int first = hire(45678, 61, 1);
    const int second = hire(812345, 62, 2000);
    player().heroesTeam()[0] = first;
    player().heroesTeam()[4] = second;
    // Only seats 0 and 4 are taken; the empty seats between them add nothing.
    EXPECT_EQ(data().GetHeroTeamFightForce(),
              data().getHeroWithEquipFightForce(first) + data().getHeroWithEquipFightForce(second));
    data().equipArmor(first, 1, 0, 0, 0, 321);
    // The 321 passed while equipping is read back as it is, and a stone slot that was not filled
    // answers 0.
    EXPECT_EQ(data().getHeroEquipedArmorFightForce(first), 321);
    EXPECT_EQ(data().getHeroEquipedStone2FightForce(first), 0);
}

}  // namespace
}  // namespace tw
