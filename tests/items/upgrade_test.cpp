/*
 * Checks how three pieces become one upgraded piece, from the candidate and price rules to the
 * forge's second tab. A test puts stacks in the handheld bag, opens the tab, fills the main slot
 * first and then the two consumed slots, and starts the upgrade. The main slot comes first because
 * its shown level decides what the others accept and what the upgrade costs. Pieces and payment
 * change at once on the tap, while the result popup and the cleared slots follow after the show.
 * The seeded rounds mix these steps and compare totals before and after.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/text.h"
#include "items/forge/eh_forge_panel.h"
#include "items/upgrade/eh_equip_up_panel.h"
#include "items/upgrade/equip_up_result.h"
#include "items/upgrade/upgrade_rules.h"
#include "knights/roster/bx_single_item.h"
#include "state/records/items.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

using upgrade::SlotPiece;
using upgrade::Stack;

TEST(UpgradeRules, WhatASlotMayTakeAndWhatItCosts) {
    // Each stack lists id, level, upgrade level and count, and the shown level is the two levels
    // added: 5 and 2 make 7. A slot piece holds the id, the shown level and the upgrade level.
    const std::vector<Stack> stacks = {
        {10005, 5, 2, 1},   // 0: the main piece, shown level 7
        {10010, 5, 2, 3},   // 1: shown level 7
        {10015, 7, 0, 1},   // 2: shown level 7
        {10020, 5, 10, 1},  // 3: at the top upgrade level
        {10011, 7, 0, 4},   // 4: not a multiple of 5
        {10025, 6, 0, 2},   // 5: shown level 6
    };
    // The main slot turns away stack 3, which can't go higher, and stack 4, whose id 10011 isn't a
    // multiple of 5.
    EXPECT_EQ(upgrade::candidates(stacks, {}, 0), (std::vector<int>{0, 1, 2, 5}));
    const std::array<SlotPiece, 3> main{SlotPiece{10005, 7, 2}, {}, {}};
    // With a main piece of shown level 7, stack 5 at level 6 drops out and so does the main stack
    // itself. Stack 2 stays, since 7 plus 0 matches as well as 5 plus 2.
    EXPECT_EQ(upgrade::candidates(stacks, main, 1), (std::vector<int>{1, 2}));
    // A stack that fills a slot is offered for no other, however many pieces it holds.
    const std::array<SlotPiece, 3> one{SlotPiece{10005, 7, 2}, SlotPiece{10010, 7, 2}, {}};
    EXPECT_EQ(upgrade::candidates(stacks, one, 2), (std::vector<int>{2}));

    // The price grows with the shown level, at 50 essence and 1000000 coins each, so an empty main
    // slot at level 0 costs nothing.
    EXPECT_EQ(upgrade::priceEssence(7), 350);
    EXPECT_EQ(upgrade::priceCoin(7), Number(7000000));
    EXPECT_EQ(upgrade::priceEssence(0), 0);
}

class Upgrade : public RulesTest {
protected:
    EHEquipUpPanel& open() {
        player().kingdomLv(8);
        // With 16 places and ten kept free, 6 are left for stacks, which is more than the bags of
        // two or three stacks that the fixed tests set up.
        player().handheldUnlockedNum(16);  // the upgrade keeps ten places free
        scenes().loadNow("HomeScene");
        step();
        EHForgePanel& forge = *scenes().findFirst<EHForgePanel>(Search::All);
        forge.open();
        step();
        forge.tap2BtnTapped();
        step();
        return *scenes().findFirst<EHEquipUpPanel>(Search::All);
    }

    // Matches the upgrade level as well as the id, so a piece that was raised leaves one count and
    // appears in another.
    static int pieces(int id, int upLv) {
        int total = 0;
        for (const auto& stack : player().handhelds())
            if (stack->id() == id && stack->upLv() == upLv) total += stack->num();
        return total;
    }

    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const Ref<WMPopoutController>& popout : scenes().findAll<WMPopoutController>())
            if (popout->messageText) texts.push_back(popout->messageText->text());
        return texts;
    }

    /// Fills the three slots as the player would: the main piece from the list, then the auto fill.
    void fill(EHEquipUpPanel& panel) {
        panel.equipMain->EquipSelectBtnTapped();
        panel.equipUpSelect->tapFirst();
        panel.autoAddBtnTapped();
        // The auto fill works over time, so the slots can be read only after this wait.
        stepSeconds(0.6f);
    }
};

TEST_F(Upgrade, TheTabOpensInUpgradeModeAndTheFirstTabOrTheBackKeyEndsIt) {
    // Below kingdom level 8 the tab says so and the forge stays on its first tab.
    player().kingdomLv(6);
    scenes().loadNow("HomeScene");
    step();
    EHForgePanel& locked = *scenes().findFirst<EHForgePanel>(Search::All);
    locked.open();
    step();
    locked.tap2BtnTapped();
    EXPECT_THAT(toasts(), testing::Contains("Opens at kingdom level 8"));
    EXPECT_FALSE(BXGameManager::Instance().isStrengthenEquip);
    EXPECT_TRUE(locked.tabPanels[0]->activeSelf());

    EHEquipUpPanel& panel = open();
    EXPECT_TRUE(BXGameManager::Instance().isStrengthenEquip);
    EXPECT_EQ(panel.type, BXConstants::ForgeType::Handheld);
    // The forge is looked up again because open() has loaded the scene anew since the first
    // lookup.
    EHForgePanel& forge = *scenes().findFirst<EHForgePanel>(Search::All);
    forge.tap1BtnTapped();
    EXPECT_FALSE(BXGameManager::Instance().isStrengthenEquip);
    EXPECT_FALSE(panel.object().activeSelf());
    forge.tap2BtnTapped();
    // Switching the whole forge off, with no tab tapped, has to clear the mode too, or it would
    // stay set for other screens.
    forge.object().setActive(false);
    EXPECT_FALSE(BXGameManager::Instance().isStrengthenEquip);
}

TEST_F(Upgrade, AnUpgradePaysOnceRaisesTheMainPieceAndUsesUpTheOtherTwo) {
    // The arguments after the id are count, level and upgrade level, so this is one piece at 5
    // plus 2; in the rule test's stacks the count comes last.
    addStack(player().handhelds(), 10005, 1, 5, 2);
    addStack(player().handhelds(), 10010, 2, 5, 2);
    player().n_coin("7000000");
    player().n_essence("350");
    EHEquipUpPanel& panel = open();
    fill(panel);
    ASSERT_EQ(panel.equipMain->itemId, 10005);
    EXPECT_EQ(panel.equipConsumed1->itemId, 10010);
    EXPECT_EQ(panel.equipConsumed2->itemId, 0);  // the one other stack fills only one slot
    EXPECT_FALSE(panel.equipUpSelect->object().activeSelf());

    // The second consumed slot is still empty, so the start is refused although the balance covers
    // the price exactly.
    panel.startForgeBtnTapped();
    EXPECT_THAT(toasts(), testing::Contains("Choose a piece"));
    EXPECT_EQ(player().n_coin(), "7000000");

    addStack(player().handhelds(), 10015, 1, 7, 0);
    panel.equipConsumed2->EquipSelectBtnTapped();
    panel.equipUpSelect->tapFirst();
    ASSERT_EQ(panel.equipConsumed2->itemId, 10015);
    panel.startForgeBtnTapped();
    panel.startForgeBtnTapped();              // a second tap while the first is shown
    panel.equipMain->EquipSelectBtnTapped();  // and a slot
    // Nothing is stepped before these checks, so they show that the upgrade is settled on the tap.
    // The main piece goes from 2 to 3, the pair of 10010 loses one and the single 10015 is gone.
    EXPECT_EQ(pieces(10005, 3), 1);
    EXPECT_EQ(pieces(10005, 2), 0);
    EXPECT_EQ(pieces(10010, 2), 1);
    EXPECT_EQ(pieces(10015, 0), 0);
    EXPECT_EQ(manager().GetCoin(), Number::Zero);
    EXPECT_EQ(manager().getEssenceNum(), Number::Zero);

    stepSeconds(2.5f);
    const EquipUpResult& result = *panel.equipUpResult;
    EXPECT_TRUE(result.object().activeSelf());
    EXPECT_EQ(result.equipUpLv, 2);
    EXPECT_EQ(result.levelText->text(), "Lv.3");  // the table level 1 plus the upgrade level before
    // The slots are emptied once the show is over, so the price falls back to 0 and a further tap
    // has nothing to upgrade.
    EXPECT_EQ(panel.equipMain->itemId, 0);
    EXPECT_EQ(panel.priceEssence, 0);
}

TEST_F(Upgrade, RefusalsSayWhyAndChangeNothing) {
    addStack(player().handhelds(), 10005, 1, 5, 2);
    addStack(player().handhelds(), 10010, 2, 5, 2);
    addStack(player().handhelds(), 10015, 1, 7, 0);
    // Each refusal is one short of a single condition while the others hold: 6999999 of 7000000
    // coins here, then 349 of 350 essence.
    player().n_coin("6999999");
    player().n_essence("350");
    EHEquipUpPanel& panel = open();
    panel.equipConsumed1->EquipSelectBtnTapped();
    EXPECT_THAT(toasts(), testing::Contains("Choose the piece to upgrade first"));
    fill(panel);
    panel.startForgeBtnTapped();
    EXPECT_THAT(toasts(), testing::Contains("Not enough coins."));
    player().n_coin("7000000");
    player().n_essence("349");
    panel.startForgeBtnTapped();
    EXPECT_THAT(toasts(), testing::Contains("Not enough essence."));
    // The bag keeps ten places free: a room of 12 with 3 stacks is full.
    player().n_essence("350");
    player().handheldUnlockedNum(12);
    panel.startForgeBtnTapped();
    EXPECT_THAT(toasts(), testing::Contains("The bag is full. Make room first"));
    EXPECT_EQ(pieces(10005, 2), 1);
    // The coins set for the essence check are still whole after two more refused starts.
    EXPECT_EQ(manager().GetCoin(), Number(7000000));
}

TEST_F(Upgrade, SeededRoundsUseUpExactlyTwoPiecesPerUpgradeAndNeverPayForNothing) {
    EHEquipUpPanel& panel = open();
    player().handheldUnlockedNum(40);
    // The fixed start value makes a failing round come up again on the next run.
    std::uint32_t state = 20270105;
    auto next = [&state](int below) {
        state = state * 1664525u + 1013904223u;
        // The lowest bits of such a generator repeat after a short cycle, so the low 8 are dropped
        // before the remainder is taken. The argument must be above 0, since the remainder of a
        // division by 0 is undefined.
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(below));
    };
    auto total = [] {
        int all = 0;
        for (const auto& stack : player().handhelds()) all += stack->num();
        return all;
    };
    int upgrades = 0;
    for (int round = 0; round < 40; ++round) {
        // Four ids and three upgrade levels are few enough for shown levels to match often, which
        // a full set of slots needs.
        addStack(player().handhelds(), 10005 + 5 * next(4), 1 + next(2), 1, next(3));
        player().n_coin(std::to_string(next(2) == 0 ? 100000000 : 1000000 * next(3)));
        player().n_essence(std::to_string(next(4) == 0 ? 0 : 500));
        const int before = total();
        const Number coins = manager().GetCoin();
        // Picks left over from a refused round would otherwise still sit in the slots.
        panel.resetAllEquip();
        // Each slot takes a candidate drawn from its list, or the auto fill takes the first ones.
        for (int slot = 0; slot < 3; ++slot) {
            // The auto fill comes in only after the main slot had its turn, and it ends the loop
            // because it serves both remaining slots.
            if (slot == 1 && next(2) == 0) {
                panel.autoAddBtnTapped();
                stepSeconds(0.6f);
                break;
            }
            panel.slot(slot).EquipSelectBtnTapped();
            EquipUpSelect& list = *panel.equipUpSelect;
            // An empty list leaves the slot empty, which makes this a round that must be refused;
            // the check also keeps next() from being called with 0.
            if (list.itemsCount > 0) list.items[next(list.itemsCount)]->BtnTapped();
        }
        // The level, the slots and the room are read before the start, because a successful
        // upgrade clears the slots and changes the bag.
        const int level = panel.equipMain->itemLevel;
        const bool full = panel.equipMain->itemId && panel.equipConsumed1->itemId && panel.equipConsumed2->itemId;
        const bool room = !panel.checkBagUpToMaxNum(true);
        const bool affordable = room && coins >= upgrade::priceCoin(level) &&
                                manager().getEssenceNum() >= Number(upgrade::priceEssence(level));
        panel.startForgeBtnTapped();
        stepSeconds(3);
        panel.equipUpResult->object().setActive(false);
        if (full && affordable) {
            ++upgrades;
            // The main piece stays in the bag at a higher level, so the total drops by the two
            // consumed pieces and not by three.
            EXPECT_EQ(total(), before - 2) << round;
            EXPECT_EQ(manager().GetCoin(), coins - upgrade::priceCoin(level)) << round;
        } else {
            EXPECT_EQ(total(), before) << round;
            EXPECT_EQ(manager().GetCoin(), coins) << round;
        }
        for (const auto& stack : player().handhelds()) EXPECT_LE(stack->upLv(), upgrade::kMaxUpLv);
    }
    // The rounds hold upgrades and refusals both.
    EXPECT_GT(upgrades, 5);
    EXPECT_LT(upgrades, 35);
}

TEST_F(Upgrade, TheResultShowsTheStatsBeforeAndAfter) {
    EHEquipUpPanel& panel = open();
    EquipUpResult& result = *panel.equipUpResult;
    // The last argument is the upgrade level before the upgrade. Both samples fit 14 times one
    // more than that level: 0 shows 14 and then 28, while 9 shows 140 and then 154.
    result.intEquipUpResult(BXConstants::ForgeType::Armor, 10001, 0);
    EXPECT_EQ(result.equipHp->text(), "14");
    EXPECT_EQ(result.equipHp2->text(), "28");
    result.intEquipUpResult(BXConstants::ForgeType::Armor, 10001, 9);
    EXPECT_EQ(result.equipHp->text(), "140");
    EXPECT_EQ(result.equipHp2->text(), "154");
    EXPECT_EQ(result.heroStatus->text(), "No further powers");
}

}  // namespace
}  // namespace tw
