/*
 * Checks the repairs applied to older saves: each test puts the player's records in an outdated
 * state, runs one repair and reads the records again. The repairs touch quest targets, tutorial
 * flags, the unlocked chapter and the keys of equipment slots. Cases that must stay as they are
 * stand beside those that must change, because a repair may meet a save that is already in order.
 */
#include "data_test.h"

#include <gmock/gmock.h>

#include <chrono>

#include "support/cpu_time.h"

namespace tw {
namespace {

using Migrations = DataTest;

TEST_F(Migrations, OldCouncilTargetsPointTheMainQuestOnward) {
    const auto target = [](const char* key, int id, int npc) {
        RecordRef<GDETargetData> t = makeRecord<GDETargetData>(key);
        t->id(id);
        t->NPCID(npc);
        return t;
    };
    player().targets({target("t1", 12003, 2), target("t2", 13000, 0), target("t3", 12011, 0)});
    // The state is set away from 0 so that its return to 0 shows the repair released the council
    // member along with the target.
    player().npcs()[0]->state(2);
    data().removeOldMainTarget();
    EXPECT_EQ(player().mainTargetID(), 131) << "the last old target decides";
    EXPECT_TRUE(player().refreshMainTarget());
    EXPECT_EQ(player().npcs()[0]->state(), 0);
    ASSERT_EQ(player().targets().size(), 2u);
    EXPECT_EQ(player().targets()[1]->id(), 12011) << "only the first target of council member 0 goes";

    player().targets({target("t4", 13000, 1)});
    // The first half left the flag on, so it is turned off by hand. Id 13000 under council member
    // 1 then leaves it off.
    player().refreshMainTarget(false);
    data().removeOldMainTarget();
    EXPECT_FALSE(player().refreshMainTarget());
}

TEST_F(Migrations, AKnightPastTheTutorialMarksItDone) {
    settings().tut_hire(1);
    settings().tut_deco(0);
    hire(100, 1);
    data().GetHeroOwnedByHashcode(1)->lv(1);
    // A star upgrade does not stand in for a level: at level 1 the flags stay as they were, and
    // level 2 sets all four.
    data().GetHeroOwnedByHashcode(1)->starNumUpgradeTimes(1);
    data().fixTutBug();
    EXPECT_EQ(settings().tut_forge(), 0);
    data().GetHeroOwnedByHashcode(1)->lv(2);
    data().fixTutBug();
    EXPECT_EQ((std::array{settings().tut_forge(), settings().tut_deco(), settings().tut_start_game(),
                          settings().tut_altar()}),
              (std::array{1, 1, 1, 1}));
}

TEST_F(Migrations, TheDimensionBossChapterCatchesUpButNeverFalls) {
    // Each row holds the best level, the chapter before and the chapter after. Level 1500 lifts
    // chapter 1 to 2, while level 1001 leaves chapter 3 alone.
    for (const auto& [best, before, after] : {std::tuple{1500, 1, 2}, {1001, 3, 3}, {0, 0, 0}, {500, 0, 0}}) {
        player().newBestLevel(best);
        player().unlockedChapter(before);
        data().fixDimensionBossChapter();
        EXPECT_EQ(player().unlockedChapter(), after) << best;
    }
}

TEST_F(Migrations, SlotsAreRekeyedByTheKnightsIndex) {
    hire(100, 1);
    data().addArmor(101, 2, 0, 0, 1);
    data().equipArmor(1, 101, 2, 0, 0, 9);
    const std::size_t slots = player().equipments().size();
    data().fixEquipmentsBug();
    EXPECT_EQ(player().equipments().size(), slots + 5) << "the same keys again; the list never shrinks";
    // The slot gets the same key as before, so the repair must carry the worn piece and its force
    // over and not blank them.
    EXPECT_EQ(data().GetHeroEquipArmor(1)->equipId(), 101);
    EXPECT_EQ(data().GetHeroEquipArmor(1)->equipFightForce(), 9);
}

TEST_F(Migrations, ThousandsOfKnightsAreRekeyedInTimeInProportionToTheirNumber) {
    // A save of many knights once took the square of their number here: twenty thousand took minutes.
    constexpr int kKnights = 4000;
    for (int index = 1; index <= kKnights; ++index) {
        RecordRef<GDEHeroData> knight = makeRecord<GDEHeroData>(fmt::format("hero{}", index));
        knight->index(index);
        player().heroesOwned().push_back(std::move(knight));
    }
    // The list is saved once after the loop, which keeps the setup cheap and outside the measured
    // part.
    player().Set_heroesOwned();
    const std::size_t slots = player().equipments().size();
    const auto start = threadCpuTime();
    data().fixEquipmentsBug();
    EXPECT_LT(threadCpuTime() - start, std::chrono::seconds(8));
    // Five slots for each of the 4000 knights add 20000 entries to the list.
    EXPECT_EQ(player().equipments().size(), slots + 5 * kKnights);
}

}  // namespace
}  // namespace tw
