/*
 * Checks the numbers and texts behind items: fight force, upgrade growth, potion descriptions,
 * names with stars, and the stat line. The later tests follow stats into the blocks a fighter
 * carries, first from a worn armor into its block, then from the blocks into the controller's
 * totals. Player percentages apply in that last step, so they must be set before the totals are
 * built.
 */
#include <gmock/gmock.h>

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/equipment_stats.h"
#include "data/item_texts.h"
#include "data/stat_holders.h"
#include "data/table_cells.h"
#include "rules_fixture.h"

namespace tw {
namespace {

TEST(EquipmentNumbers, FightForceAndUpgradeGrowth) {
    EXPECT_EQ(equipmentFightForce(100, 50, 20, 15), 45);
    EXPECT_EQ(growByUpgrade(Number(120), 0), Number(120));
    // Each upgrade adds the base once more: 120 * (1 + 9) = 1200. An empty base or a negative
    // upgrade gives an empty Number.
    EXPECT_EQ(growByUpgrade(Number(120), 9), Number(1200));
    EXPECT_EQ(growByUpgrade(Number(), 5), Number());
    EXPECT_EQ(growByUpgrade(Number(120), -1), Number());
}

TEST(PotionDescription, ScalesByTheMagicBonusWithItsExceptions) {
    const std::string one = "{0}";
    const std::string two = "{0}/{1}";
    EXPECT_EQ(potionDescription(one, "addHP:30", true, 0), "30");
    // A bonus of 50 percent turns 30 into 45. The flag adds the base in brackets, but only where
    // the bonus changed the value, as the line with bonus 0 shows.
    EXPECT_EQ(potionDescription(one, "addHP:30", false, 50), "45");
    EXPECT_EQ(potionDescription(one, "addHP:30", true, 50), "45(30)");
    // Percentages and blind are not scaled. Poison scales its first number and keeps the 3, and
    // revive shows only its second number.
    EXPECT_EQ(potionDescription(one, "addHPPercentage:30", false, 50), "30");
    EXPECT_EQ(potionDescription(two, "poison:40,3", false, 50), "60/3");
    EXPECT_EQ(potionDescription(two, "blind:40,3", false, 50), "40/3");
    EXPECT_EQ(potionDescription(one, "revive:9999,70", true, 50), "70");
    // Effects parted by a bar each fill their own placeholder, whereas three effects give an empty
    // text.
    EXPECT_EQ(potionDescription(two, "addHP:100|addMP:50", false, 10), "110/55");
    EXPECT_EQ(potionDescription(two, "addHP:100|addMP:50", true, 10), "110(100)/55(50)");
    // Halves go to the even neighbour, in single precision.
    EXPECT_EQ(potionDescription(one, "addHP:5", false, 50), "8");
    EXPECT_EQ(potionDescription(one, "a:1|b:2|c:3", false, 0), "");
}

class ItemRulesTest : public RulesTest {};

TEST_F(ItemRulesTest, NamesCarryTheirStars) {
    const std::string plain = manager().getEquipNameTranslation("Oak Shield");
    // A name without marks has one star, and each ⑩ adds another, so two marks make three.
    EXPECT_EQ(plain, BXGameManager::T("Oak Shield") + " \n※");
    EXPECT_EQ(manager().getEquipNameTranslation("Oak Shield⑩⑩"), BXGameManager::T("Oak Shield") + " \n※※※");
    EXPECT_EQ(manager().ClearEquipName("a※b※"), "ab");
    EXPECT_EQ(manager().getPotionNameById(1), "");
    EXPECT_EQ(manager().getPotionNameById(10001), BXGameManager::T("POTION_NAME_10001"));
    EXPECT_EQ(manager().getMaterialNameById(42), "");
    EXPECT_EQ(manager().getItemBuyPrice("potion", 1), Number());
}

TEST_F(ItemRulesTest, TheSecondaryStatLine) {
    // With nothing to show, the line is empty rather than a row of zeros.
    EXPECT_EQ(manager().GetEquipDes(0, 0, 0, 0, 0, 0, Number()), "");
    EXPECT_EQ(manager().GetEquipDes(0, 0, 5, 0, 0, 0, Number()),
              T("dodge_DES", std::string("<color=green>"), std::string("5"), std::string("</color>")) + " ");
    // Critical damage alone still brings the critical chance along, shown as 0.
    const std::string both = manager().GetEquipDes(0, 20, 0, 0, 0, 0, Number());
    EXPECT_EQ(both, T("cri_DES", std::string("<color=green>"), std::string("0"), std::string("</color>")) + " " +
                        T("criDamage_DES", std::string("<color=green>"), std::string("20"), std::string("</color>")));
}

TEST_F(ItemRulesTest, AWornPieceFillsItsBlockAndFiveStarStacksCount) {
    const TableList armor = manager().ReadFromCSV("armor");
    const TableRow* fiveStar = nullptr;
    for (const TableRow& row : *armor) {
        // Keeps the last five-star row. The pointer refers into the table, so armor must stay
        // alive while it is used.
        if (cellInt(row, "rarity") == 5) fiveStar = &row;
    }
    ASSERT_TRUE(fiveStar);
    const int id = cellInt(*fiveStar, "id");

    player().armors().clear();
    player().handhelds().clear();
    player().stones().clear();
    addStack(player().armors(), id, 3, 1, 2);
    addStack(player().armors(), id, 1, 1, 0);
    // Counts stacks, not pieces: 3 + 1 pieces in two stacks give 2.
    EXPECT_EQ(manager().getStar5EquipmentsNum(), 2);
    EXPECT_EQ(manager().getEquipStarNum("armor", id), 5);
    EXPECT_EQ(manager().getArmorFightForce(id, 7),
              equipmentFightForce(cellInt(*fiveStar, "hp"), cellInt(*fiveStar, "str"), cellInt(*fiveStar, "mp"),
                                  cellInt(*fiveStar, "mgDamage")));

    GDEHeroData& knight = addKnight(31);
    BXArmor& block = *Object::create("armor")->add<BXArmor>();
    // The 77 is a marker: without a worn armor the block must be left as it was.
    block.DEF = 77;
    manager().setArmor(31, block);
    EXPECT_EQ(block.DEF, 77);
    wear(knight, &GDEHeroData::equipedArmor, id, 1, 2);
    manager().setArmor(31, block);
    // Upgrade 2 triples the HP, while DEF below stays at the table value.
    EXPECT_EQ(block.HP, cellNumber(*fiveStar, "hp") * 3.0f);
    EXPECT_EQ(block.DEF, cellInt(*fiveStar, "def"));
    EXPECT_EQ(block.ID, id);
}

TEST_F(ItemRulesTest, AKnightsBlocksSumAndThePlayersPercentsApply) {
    BXHeroController& holder = *Object::create("knight")->add<BXHeroController>();
    BXHero& hero = *Object::create("hero")->add<BXHero>();
    BXArmor& armor = *Object::create("armor")->add<BXArmor>();
    BXStone& second = *Object::create("stone")->add<BXStone>();
    hero.initData({.LEVEL = 3, .HP = Number(200), .STR = Number(40), .DEF = 2, .ID = 7, .Name = "Ada"});
    armor.initData({.LEVEL = 9, .HP = Number(100), .STR = Number(10), .DEF = 5, .ID = 501});
    second.initData({.HP = Number(1000)});
    holder._hero = hero;
    holder._armor = armor;
    holder._stone2 = second;
    player().addHpPerc(10);
    player().addStrPerc(0);
    player().allBuffPerc(0);
    holder.InitHeroBasicProperties();
    // Hero and armor give (200 + 100) * 1.1 = 330; the second stone's 1000 HP is not in the total.
    // The slots left unset are skipped.
    EXPECT_EQ(holder.HP, Number(330));
    EXPECT_EQ(holder.STR, Number(50));
    EXPECT_EQ(holder.DEF, 7);
    // Level and id come from the hero; the armor's 9 and 501 are not mixed in.
    EXPECT_EQ(holder.LEVEL, 3);
    EXPECT_EQ(holder.ID, 7);

    BXEnemyController& enemy = *Object::create("enemy")->add<BXEnemyController>();
    BXEnemy& row = *Object::create("row")->add<BXEnemy>();
    row.initData({.LEVEL = 40, .HP = Number(90), .ID = 10001});
    enemy._enemy = row;
    enemy.InitEnemyBasicProperties();
    // The controller reports level 1 although the row says 40, while the HP is taken over
    // unchanged.
    EXPECT_EQ(enemy.LEVEL, 1);
    EXPECT_EQ(enemy.HP, Number(90));
    // Text that is not a whole number gives 0; it is not cut down to 1.
    EXPECT_EQ(BXEnemyController::getInteger("1.5"), 0);
    EXPECT_EQ(BXEnemyController::getInteger("12"), 12);
}

}  // namespace
}  // namespace tw
