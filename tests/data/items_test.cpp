/*
 * Exercises the bag of a player through the data manager: adding, merging, selling and wearing
 * pieces, then reading the player's records back to see what changed. The fixture empties the
 * armour list first, so keys and positions in these tests start from nothing. Stacks are
 * identified by id, level and upgrade count, while a worn piece is a slot on the knight that
 * points back at a stack by those values. Several tests therefore change the bag and then check
 * the slot, or the other way round.
 */
#include "data_test.h"

#include <gmock/gmock.h>

#include "platform/random.h"

namespace tw {
namespace {

using testing::SizeIs;

class Items : public DataTest {
protected:
    // The saved list is written back after the clear, so that the record store and the list in
    // memory agree before the first add.
    Items() { player().armors().clear(), player().Set_armors(); }
    static std::vector<std::string> armorKeys() {
        std::vector<std::string> keys;
        for (const auto& stack : player().armors()) keys.push_back(stack->Key());
        return keys;
    }
};

TEST_F(Items, StacksMergeByIdLevelAndUpgradeAndReuseFreedIndices) {
    // The third add matches the first in id, level and upgrade count, so 1 + 2 makes a stack of 3.
    // It asks for kind 2, but the stack stays at kind 1.
    data().addArmor(101, 3, 0, 1, 1);
    data().addArmor(101, 3, 1, 1, 1);
    data().addArmor(101, 3, 0, 2, 2);
    EXPECT_THAT(armorKeys(), testing::ElementsAre("armor1", "armor2"));
    EXPECT_EQ(player().armors()[0]->num(), 3);
    EXPECT_EQ(player().armors()[0]->armorType(), 1) << "a merge keeps the stack's kind";
    // The 4 is 1 + 1 + 2 pieces added above; merged pieces count as well.
    EXPECT_EQ(data().getAchievementDataByType("ownEquip"), 1 + 4) << "the keepsake of a new game counts too";

    data().sellArmor(101, 0, 2);
    EXPECT_EQ(player().armors()[0]->num(), 1);
    // Selling 5 from a stack of 1 removes the stack instead of leaving a negative count, and
    // selling an id that is not held changes nothing.
    data().sellArmor(101, 0, 5);
    data().sellArmor(555, 0, 1);
    EXPECT_THAT(armorKeys(), testing::ElementsAre("armor2"));
    // Index 1 became free with the sale, so the new stack takes it although it stands last in the
    // list. Position and index are independent.
    data().addArmor(102, 1, 0, 0, 1);
    EXPECT_THAT(armorKeys(), testing::ElementsAre("armor2", "armor1"));
    EXPECT_EQ(data().GetNewArmorIndex(), 3);

    // The generic add passes the upgrade count fourth and the kind fifth.
    data().addEquip(BXConstants::EquipType::Handheld, 301, 2, 1, 4);
    const GDEHandheldData& added = *player().handhelds().back();
    EXPECT_EQ((std::array{added.upLv(), added.handheldType(), added.num()}), (std::array{1, 4, 1}));
}

TEST_F(Items, AFullRangeOfIndicesStillGivesEveryStackItsOwnKey) {
    // The first 199 stacks use up indices 1 to 199. The 200th gets index 0 and the 201st must get
    // a different key, or the two would share one record.
    for (int id = 1; id <= 201; ++id) data().addArmor(id, 1, 0, 0, 1);
    EXPECT_EQ(data().GetNewArmorIndex(), 0) << "every index from 1 to 199 is held";
    const std::vector<std::string> keys = armorKeys();
    EXPECT_EQ(keys[199], "armor0");
    EXPECT_EQ(keys[200], "armor200");
    EXPECT_EQ(player().armors()[199]->id(), 200) << "the second stack past the range wrote over nothing";
}

TEST_F(Items, PotionsAndMaterialsStackById) {
    data().addPotion(10040, true, 2);
    data().addPotion(10040, false, 1);
    ASSERT_THAT(player().potions(), SizeIs(1));
    EXPECT_EQ(player().potions()[0]->num(), 3);
    EXPECT_FALSE(player().potions()[0]->canUseInGame());
    EXPECT_EQ(player().potions()[0]->Key(), "Potion1");
    data().addMaterial(10003, 5);
    data().addMaterial(10003, 5);
    EXPECT_EQ(player().materials()[0]->Key(), "Material10003");
    EXPECT_EQ(player().materials()[0]->num(), 10);
    data().testPotions();
    EXPECT_THAT(player().potions(), SizeIs(1)) << "the test stock fills an empty bag only";
}

TEST_F(Items, WornPiecesStayInTheirStackButAreNotFree) {
    const int knight = hire(12345, 501);
    data().addArmor(101, 4, 2, 0, 2);
    // The call passes level 6, but the slot ends up with the level 4 of the stack that is held.
    data().equipArmor(knight, 101, 6, 2, 0, 88);
    const GDEEquipmentData& slot = *data().GetHeroEquipArmor(knight);
    EXPECT_EQ((std::array{slot.equipId(), slot.equipLv(), slot.equipUpLv(), slot.equipFightForce()}),
              (std::array{101, 4, 2, 88}));
    EXPECT_EQ(player().armors()[0]->num(), 2);
    EXPECT_EQ(data().getUnequipedArmorNumById(101, 2), 1);
    // An upgrade count of 2 raises the level in the table by 4.
    EXPECT_EQ(data().getArmorLevelById(DataTables::getInteger(data().ReadFromCSV("armor")[0], "id"), 2),
              DataTables::getInteger(data().ReadFromCSV("armor")[0], "level") + 4);

    data().removeEquipedArmor(knight);
    EXPECT_EQ(data().getUnequipedArmorNumById(101, 2), 2);
    data().equipArmor(knight, 101, 6, 2, 0, 88);
    data().sellArmor(101, 2, 2);
    EXPECT_EQ(data().GetHeroEquipArmor(knight)->equipId(), 0) << "a slot whose piece left the bag is emptied";

    data().equipHandheld(knight, 9999, 5, 0, 9, 0, false);
    // With false as the last argument the piece goes to the slave hand. Id 9999 is not in the bag,
    // and the free count reads 0, not -1.
    EXPECT_EQ(data().GetHeroEquipSlaveHand(knight)->equipId(), 9999);
    EXPECT_EQ(data().GetHeroEquipMasterHand(knight)->equipId(), 0);
    EXPECT_EQ(data().getUnequipedHandheldNumById(9999, 0), 0);
    EXPECT_EQ(data().GetHeroEquipArmor(999), nullptr);
}

TEST_F(Items, TheBagIsFullWhenNoMoreStacksFit) {
    for (int id = 1; id <= 11; ++id) data().addArmor(id, 1, 0, 0, 1);
    EXPECT_FALSE(data().checkArmorUnequipedUpToMaxNum(false));
    data().addArmor(12, 1, 0, 0, 2);
    EXPECT_TRUE(data().checkArmorUnequipedUpToMaxNum(false));
    const int knight = hire(12345, 501);
    data().equipArmor(knight, 12, 1, 0, 0, 0);
    EXPECT_TRUE(data().checkArmorUnequipedUpToMaxNum(false)) << "one of the two is still free";
    // This moves the knight from armour 12 to armour 11: both pieces of 12 are free again, stack
    // 11 has none free, and 11 of the 12 places are taken.
    data().equipArmor(knight, 11, 1, 0, 0, 0);
    EXPECT_FALSE(data().checkArmorUnequipedUpToMaxNum(false)) << "a stack worn whole takes no place";

    player().armors().resize(3);
    player().Set_armors();
    // Passing true asks for ten spare places, so three free stacks are already too many.
    EXPECT_TRUE(data().checkArmorUnequipedUpToMaxNum(true)) << "3 > 12 - 10";
    data().addArmorUnlockedNum();
    EXPECT_EQ(data().getArmorUnlockedNum(), 16);
}

TEST_F(Items, PermanentPotionsPassAPickAboutThreeTimesInTen) {
    EXPECT_TRUE(DataItemStacks::showPermanetPotion("10090"));
    service<Random>().seed(5);
    int passed = 0;
    // Each pass adds 1, and 2000 picks at three in ten give about 600. The fixed seed makes the
    // count repeatable.
    for (int pick = 0; pick < 2000; ++pick) passed += DataItemStacks::showPermanetPotion("10080");
    EXPECT_NEAR(passed, 600, 80);
}

}  // namespace
}  // namespace tw
