/*
 * Exercises the equipment rules through the game manager: which owned pieces are still unworn, how
 * much room the bag has, what upgrading and discarding do to the stacks, and which careers may use
 * what. The tests fill the player's stack lists, put pieces on knights and compare the manager's
 * answers. A worn piece stays counted in its stack, so the unworn count is derived from the stacks
 * and the knights together. Order therefore matters inside a test: a stack added or a piece worn
 * between two expectations changes the second answer.
 */
#include <gmock/gmock.h>

#include "core/game_manager.h"
#include "data/equipment_fit.h"
#include "data/equipment_views.h"
#include "data/table_cells.h"
#include "rules_fixture.h"

namespace tw {
namespace {

using testing::ElementsAre;

class EquipmentTest : public RulesTest {
protected:
    // The knights are emptied along with the bags, because a knight already on the list could wear
    // pieces that the views would subtract.
    EquipmentTest() {
        player().heroesOwned().clear();
        player().Set_heroesOwned();
        player().armors().clear();
        player().handhelds().clear();
        player().stones().clear();
    }

    // Keeps the order of the view, so a single ElementsAre checks contents, counts and sorting.
    // Level and upgrade are dropped, so stacks that differ only in those look the same here.
    template <class Stack>
    static std::vector<std::pair<int, int>> idsAndCounts(const std::vector<RecordRef<Stack>>& view) {
        std::vector<std::pair<int, int>> entries;
        for (const RecordRef<Stack>& entry : view) entries.emplace_back(entry->id(), entry->num());
        return entries;
    }
    using P = std::pair<int, int>;
};

TEST_F(EquipmentTest, TheBagViewTakesWornPiecesOffTheFirstMatchingStacks) {
    addStack(player().armors(), 501, 3);
    addStack(player().armors(), 502, 1);
    addStack(player().armors(), 502, 1);
    wear(addKnight(1), &GDEHeroData::equipedArmor, 501);
    wear(addKnight(2), &GDEHeroData::equipedArmor, 501);
    wear(addKnight(3), &GDEHeroData::equipedArmor, 502);
    // A piece of another level or upgrade is another piece.
    wear(addKnight(4), &GDEHeroData::equipedArmor, 502, 2);
    // Of three 501s two are worn, which leaves 1. The two 502 stacks hold one piece each and only
    // one matching piece is worn, so one entry disappears; knight 4's piece matches neither stack.
    EXPECT_THAT(idsAndCounts(manager().GetAllUnequipArmors(false)), ElementsAre(P{501, 1}, P{502, 1}));
    // The reduced count belongs to the view's entry alone; the stored stack must still hold all 3.
    EXPECT_EQ(player().armors()[0]->num(), 3);
    EXPECT_EQ(manager().getEquipNumUnequiped(), 2);

    // The third wearer uses up the 501 stack, and a stack with nothing left drops out of the view
    // instead of showing 0.
    wear(addKnight(5), &GDEHeroData::equipedArmor, 501);
    EXPECT_THAT(idsAndCounts(manager().GetAllUnequipArmors(false)), ElementsAre(P{502, 1}));
}

TEST_F(EquipmentTest, BothStoneSlotsAndBothHandsCount) {
    addStack(player().stones(), 701, 3);
    GDEHeroData& knight = addKnight(1);
    wear(knight, &GDEHeroData::equipedStone1, 701);
    wear(knight, &GDEHeroData::equipedStone2, 701);
    // Three owned minus one in each stone slot leaves 1.
    EXPECT_THAT(idsAndCounts(manager().GetAllUnequipStones(false)), ElementsAre(P{701, 1}));
    addStack(player().handhelds(), 601, 2);
    wear(knight, &GDEHeroData::equipedMasterHand, 601);
    wear(knight, &GDEHeroData::equipedSlaveHand, 601);
    EXPECT_TRUE(manager().GetAllUnequipHandheld(false).empty());
}

TEST_F(EquipmentTest, TheOrderedViewPutsTheStrongestFirstAndUnknownRowsLast) {
    const TableList armor = manager().ReadFromCSV("armor");
    const int weak = cellInt((*armor)[0], "id");
    const int strong = cellInt((*armor)[armor->size() - 1], "id");
    // Added in the order unknown, weak, strong, the exact reverse of the expected result, so an
    // unsorted view would fail.
    addStack(player().armors(), 999999, 1);
    addStack(player().armors(), weak, 1, 1);
    addStack(player().armors(), strong, 1, 10);
    const auto ordered = manager().GetAllUnequipArmors(true);
    EXPECT_THAT(idsAndCounts(ordered), ElementsAre(P{strong, 1}, P{weak, 1}, P{999999, 1}));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test on
    // the entry's key.
    EXPECT_EQ(ordered[0]->Key().rfind("armorTmp", 0), 0u);
}

TEST_F(EquipmentTest, BagRoomCountsStacksThatHaveAnUnwornPiece) {
    player().armorUnlockedNum(12);
    for (int id = 1; id <= 11; ++id) addStack(player().armors(), id, 1);
    // True means the addition would pass the capacity: 11 + 1 just fits into 12, while 11 + 2 does
    // not.
    EXPECT_FALSE(manager().checkArmorUnequipedUpToMaxNum(1));
    EXPECT_TRUE(manager().checkArmorUnequipedUpToMaxNum(2));
    // Two pieces in one stack take one place, so the bag is at 12 of 12: full, but not exceeded.
    addStack(player().armors(), 12, 2);
    EXPECT_TRUE(manager().checkArmorUnequipedUpToMaxNum(1));
    EXPECT_FALSE(manager().checkArmorUnequipedExceedMaxNum());

    // At capacity, a worn piece may come off only onto a stack of its own kind.
    GDEHeroData& knight = addKnight(1);
    // One of the two 12s stays unworn, so its stack still takes a place and the bag remains full.
    wear(knight, &GDEHeroData::equipedArmor, 12);
    EXPECT_FALSE(manager().checkRemoveArmorUpToMaxNum(12, 0));
    EXPECT_TRUE(manager().checkRemoveArmorUpToMaxNum(13, 0));
    // A swap grows the bag only when the worn piece needs a stack and the chosen one keeps its own.
    EXPECT_FALSE(manager().checkReplaceArmorUpToMaxNum(13, 0, 5, 0));
    // With a second 5 owned, one stays behind when the other is put on, so no place is freed for
    // 13.
    addStack(player().armors(), 5, 1);
    EXPECT_TRUE(manager().checkReplaceArmorUpToMaxNum(13, 0, 5, 0));

    player().potionUnlockedNum(12);
    player().potions().clear();
    for (int index = 0; index < 12; ++index) {
        RecordRef<GDEPotionData> potion = makeRecord<GDEPotionData>("testPotion" + std::to_string(index));
        potion->id(10001 + index);
        potion->num(1);
        player().potions().push_back(potion);
    }
    // Twelve potions in twelve places: asking for 0 more is still within the limit, 1 more is not.
    EXPECT_FALSE(manager().checkPotionUpToMaxNum(0));
    EXPECT_TRUE(manager().checkPotionUpToMaxNum(1));
}

TEST_F(EquipmentTest, FiringCountsEachNewStackOnceAndTheDiscardTakesOnePiecePerSlot) {
    player().handheldUnlockedNum(1);
    player().stoneUnlockedNum(1);
    player().armorUnlockedNum(12);
    addStack(player().handhelds(), 601, 2);
    GDEHeroData& knight = addKnight(1);
    wear(knight, &GDEHeroData::equipedMasterHand, 601);
    wear(knight, &GDEHeroData::equipedSlaveHand, 601);
    // Both 601s would come back into a single stack, which fits the capacity of 1. Counting one
    // place per hand would give 2 and a wrong refusal.
    EXPECT_FALSE(manager().checkFireHeroEquipsUnequipedUpToMaxNum(1));
    // No knight 99 was added; an unknown knight answers false.
    EXPECT_FALSE(manager().checkFireHeroEquipsUnequipedUpToMaxNum(99));

    addStack(player().stones(), 700, 1);
    addStack(player().stones(), 701, 1);
    addStack(player().stones(), 702, 1);
    wear(knight, &GDEHeroData::equipedStone1, 701);
    wear(knight, &GDEHeroData::equipedStone2, 702);
    // Only 700 is unworn, so the bag holds one stack of the one allowed.
    EXPECT_FALSE(manager().checkStoneUnequipedExceedMaxNum());

    // Fired: the stones are back in the bag, one stack over its capacity of 1 with the first.
    knight.equipedStone1()->equipId(0);
    knight.equipedStone2()->equipId(0);
    player().stoneUnlockedNum(2);
    // Three unworn stacks face room for 2. Dropping 701 brings the bag down to 2, so 702 stays
    // although it was offered too.
    manager().checkEquipsToDiscard(0, 0, 0, 0, 0, 0, 701, 0, 702, 0);
    std::vector<int> stones;
    for (const auto& stack : player().stones()) stones.push_back(stack->id());
    EXPECT_THAT(stones, ElementsAre(700, 702));
}

TEST_F(EquipmentTest, AnUpgradeMovesOnePieceToTheNextLevel) {
    addStack(player().armors(), 501, 3, 4, 0, 1);
    addStack(player().armors(), 501, 1, 4, 1, 1);
    // The piece joins the existing stack at upgrade 1, so 3 and 1 become 2 and 2, and the level
    // stays 4.
    manager().addArmorUpLv(501, 0);
    ASSERT_EQ(player().armors().count(), 2);
    EXPECT_EQ(player().armors()[0]->num(), 2);
    EXPECT_EQ(player().armors()[1]->num(), 2);
    EXPECT_EQ(player().armors()[1]->lv(), 4);
    // Two more upgrades drain the stack at upgrade 1, which then leaves the list, and build one at
    // upgrade 2 that keeps the armor type.
    manager().addArmorUpLv(501, 1);
    manager().addArmorUpLv(501, 1);
    ASSERT_EQ(player().armors().count(), 2);
    EXPECT_EQ(player().armors()[1]->upLv(), 2);
    EXPECT_EQ(player().armors()[1]->num(), 2);
    EXPECT_EQ(player().armors()[1]->armorType(), 1);
}

TEST_F(EquipmentTest, CareersWearWhatTheirRulesAllow) {
    using C = CareerType;
    using H = BXConstants::HandheldType;
    for (int type = 0; type <= 9; ++type) {
        EXPECT_EQ(manager().checkHandheldSuitCareer(type, C::Pugilist), type == static_cast<int>(H::Shield)) << type;
    }
    EXPECT_TRUE(manager().checkHandheldSuitCareer(static_cast<int>(H::Bow), C::Mage));
    EXPECT_FALSE(manager().checkHandheldSuitCareer(static_cast<int>(H::CrossBow), C::Mage));
    EXPECT_TRUE(manager().checkArmorSuitCareer(2, C::Pugilist));
    EXPECT_FALSE(manager().checkArmorSuitCareer(3, C::Soldier));
    EXPECT_TRUE(manager().checkStoneSuitCareer(0, C::NONE));
    EXPECT_FALSE(manager().checkStoneSuitCareer(2, C::Pugilist));
    EXPECT_FALSE(manager().checkHandheldTypeIsSword(static_cast<int>(H::Scythe)));
    EXPECT_TRUE(manager().checkHandheldTypeIsShield(static_cast<int>(H::MagicBall)));

    addStack(player().handhelds(), 601, 1, 1, 0, static_cast<int>(H::Wand));
    addStack(player().handhelds(), 602, 1, 1, 0, static_cast<int>(H::CrossBow));
    addStack(player().handhelds(), 603, 1, 1, 0, static_cast<int>(H::Shield));
    // The crossbow, 602, is filtered out; the wand and the shield suit a mage.
    EXPECT_THAT(idsAndCounts(manager().GetAllUnequipHandheldsByCareerType(C::Mage, false)),
                ElementsAre(P{601, 1}, P{603, 1}));

    // A blank parts the colon from the names that follow it.
    const std::string prefix = BXGameManager::T("SUIT_CAREER") + ": ";
    // With no career to name, the text ends at the colon, so the prefix with its blank cannot be
    // used here.
    EXPECT_EQ(manager().getArmorSuitCareerText(3), BXGameManager::T("SUIT_CAREER") + ":");
    EXPECT_EQ(manager().getHandheldSuitCareerText(9), prefix + BXGameManager::T("NONE"));
    EXPECT_EQ(
        manager().getHandheldSuitCareerText(1),
        prefix + BXGameManager::T("Soldier") + " " + BXGameManager::T("Paladin") + " " + BXGameManager::T("Human"));
}

}  // namespace
}  // namespace tw
