/*
 * Checks the altar's statues at two levels: first the bare rule functions with fixed numbers, then
 * the store panel in the home scene, driven by taps. Scripted random numbers decide the
 * activations and level-ups, so an outcome follows from the number queued before the tap. A tap
 * leads through a select, detail or confirm box to the statue's record and the player's balance,
 * and the tests read both back along with the texts shown.
 */
#include "town/statues/eh_statues.h"

#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "platform/random.h"
#include "progression/prestige/eh_elf_store_panel.h"
#include "state/records/town.h"
#include "town/statues/statue_rules.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

// The chance starts at 0.95 and loses 0.015 a level, so level 10 gives 0.95 - 0.015 * 9 = 0.815.
// The level prices fit 2 * (level + 1): 4 at level 1, 100 at level 49. A draw must be below 75, or
// below 35 for the special form, and the pairs 74/75 and 34/35 pin both edges.
TEST(StatueRules, ChancesPricesAndBonuses) {
    EXPECT_FLOAT_EQ(statues::levelUpChance(1), 0.95f);
    EXPECT_FLOAT_EQ(statues::levelUpChance(10), 0.815f);
    EXPECT_NEAR(statues::levelUpChance(49), 0.23f, 1e-6f);
    EXPECT_EQ(statues::levelUpPrice(1), 4);
    EXPECT_EQ(statues::levelUpPrice(49), 100);
    EXPECT_EQ(statues::bigPrice(1), 3);
    EXPECT_EQ(statues::smallMaxLevel(5), 50);
    EXPECT_EQ(statues::unlockPrice(5), 0);
    EXPECT_EQ(statues::unlockPrice(9), 2000);
    EXPECT_EQ(statues::addPercent(3, true), 30);
    EXPECT_EQ(statues::addPercent(3, false), 20);
    EXPECT_TRUE(statues::activates(74, false));
    EXPECT_FALSE(statues::activates(75, false));
    EXPECT_TRUE(statues::activates(34, true));
    EXPECT_FALSE(statues::activates(35, true));
}

class Altar : public RulesTest {
protected:
    Altar() {
        scenes().loadNow("HomeScene");
        step();
        store = scenes().findFirst<EHElfStorePanel>(Search::All);
        store->object().setActive(true);
        player().kingdomLv(40);
        store->tab3BtnTapped();
        step();
    }

    EHSingleStatue& statue(int index) { return *store->statueItems[static_cast<std::size_t>(index)]; }
    static RecordRef<GDEStatueData> record(int index) { return manager().getStatueByIndex(index); }
    static void crystals(int n) { player().n_crystal(std::to_string(n)); }
    static Number crystalsLeft() { return manager().getCrystalNum(); }

    EHStatueSelect& select() { return *scenes().findFirst<EHStatueSelect>(Search::All); }
    EHStatueDetail& detail() { return *scenes().findFirst<EHStatueDetail>(Search::All); }

    // The last box in findAll's order that has a message wins, so a newer text can cover an older
    // one. With no such box the result is empty.
    std::string lastToast() const {
        std::string text;
        for (const Ref<WMPopoutController>& popout : scenes().findAll<WMPopoutController>())
            if (popout->messageText) text = popout->messageText->text();
        return text;
    }

    // Answers one box per call, searching from the last found to the first and passing over those
    // whose confirm button is absent or not showing. When nothing asks, ADD_FAILURE marks the test
    // as failed but does not end it.
    void confirm() {
        step();
        const std::vector<Ref<WMPopoutController>> boxes = scenes().findAll<WMPopoutController>();
        for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) {
            if (!(*box)->confirmButton || !(*box)->confirmButton->object().activeInHierarchy()) continue;
            (*box)->ConfirmTapped();
            stepSeconds(0.5f);
            return;
        }
        ADD_FAILURE() << "no box asks";
    }

    Ref<EHElfStorePanel> store;
};

TEST_F(Altar, ActivationsChargeAsTheirFormSaysAndHappenOnce) {
    crystals(10);
    EXPECT_EQ(statue(1).nameText->text(), T("C7StatueText3"));
    statue(1).statueBtnTapped();
    EHStatueSelect& box = select();
    ASSERT_EQ(box.statueItem.get(), &statue(1));

    // A failed special draw is free; a failed normal one costs its price.
    service<Random>().scriptInts({35, 75});
    // The queued numbers are used in order: 35 just misses the special form here, and 75 just
    // misses the normal one below.
    box.activeBtnRightTapped();
    EXPECT_EQ(crystalsLeft(), Number(10));
    EXPECT_EQ(lastToast(), T("C7StatueText9"));
    box.activeBtnLeftTapped();
    EXPECT_EQ(crystalsLeft(), Number(9));
    EXPECT_EQ(record(1)->upLv(), 0);

    // 34 is the highest draw that passes the special form. Zero is below both limits, so a later
    // tap that still reached a draw would succeed and show up in the balance or the bonus.
    service<Random>().scriptInts({34, 0, 0});
    box.activeBtnRightTapped();
    EXPECT_EQ(record(1)->upLv(), 1);
    EXPECT_TRUE(record(1)->specialType());
    EXPECT_EQ(manager().getAllBuffPerc(), 20);
    EXPECT_EQ(crystalsLeft(), Number(8));
    // Further taps before the box is filled again take nothing and add nothing, in either form.
    box.activeBtnRightTapped();
    box.activeBtnLeftTapped();
    EXPECT_EQ(manager().getAllBuffPerc(), 20);
    EXPECT_EQ(crystalsLeft(), Number(8));
    EXPECT_EQ(statue(1).addPercent, 20);
    EXPECT_EQ(statue(1).nameText->text(), T("C7StatueName1", T("C7StatueText1")));
}

TEST_F(Altar, LevelsRiseByChanceUpToTheGreatStatuesCap) {
    crystals(1000);
    record(2)->upLv(9);
    // The level was written straight to the record, so the item is filled again before it is
    // tapped.
    statue(2).initStatue();
    statue(2).statueBtnTapped();
    EHStatueDetail& box = detail();
    EXPECT_FLOAT_EQ(box.prob, 0.95f - 0.015f * 8);
    EXPECT_EQ(box.buyPriceText->text(), "20");

    // 0.99 is above the 0.83 chance at level 9. Unlike a failed normal activation, a failed
    // level-up costs nothing.
    service<Random>().scriptFloats({0.99f});
    box.buyBtnTapped();
    EXPECT_EQ(lastToast(), T("Upgrade_Equip_Fail_Retry"));
    EXPECT_EQ(crystalsLeft(), Number(1000));

    service<Random>().scriptFloats({0.0f});
    box.buyBtnTapped();
    EXPECT_EQ(record(2)->upLv(), 10);
    EXPECT_EQ(crystalsLeft(), Number(980));
    EXPECT_EQ(manager().getAllBuffPerc(), 5);
    // At the cap of a level-1 great statue the button goes.
    EXPECT_FALSE(box.buyBtn->activeSelf());
    EXPECT_EQ(box.UpgradeText->text(), T("Max"));
    // The handler is called directly, past the hidden button, so the cap has to hold in the
    // handler too.
    box.buyBtnTapped();
    EXPECT_EQ(record(2)->upLv(), 10);
}

TEST_F(Altar, TheGreatStatueWaitsForAllNineAndLockedOnesCostGems) {
    crystals(100);
    for (int i = 1; i <= 9; ++i) record(i)->upLv(10);
    // One statue a single level short is enough to hold the great one back.
    record(9)->upLv(9);
    statue(0).initStatue();
    statue(0).statueBtnTapped();
    confirm();
    EXPECT_EQ(lastToast(), T("C7StatueText7"));
    EXPECT_EQ(record(0)->upLv(), 1);

    record(9)->upLv(10);
    statue(0).statueBtnTapped();
    confirm();
    EXPECT_EQ(record(0)->upLv(), 2);
    // Only the successful rise is paid for: 100 - 3 = 97, with nothing taken by the refused try
    // before it.
    EXPECT_EQ(crystalsLeft(), Number(97));
    // The altar fills again with the new cap.
    EXPECT_EQ(statue(3).maxLv, 20);

    // A locked statue asks for its gems.
    ASSERT_FALSE(record(6)->isUnlocked());
    // One gem below the price of 500 is refused; exactly 500 is enough and leaves 0.
    player().gem(499);
    statue(6).statueBtnTapped();
    confirm();
    EXPECT_EQ(lastToast(), T("DiamondNotEnough"));
    EXPECT_FALSE(record(6)->isUnlocked());
    player().gem(500);
    statue(6).statueBtnTapped();
    confirm();
    EXPECT_TRUE(record(6)->isUnlocked());
    EXPECT_EQ(manager().GetGem(), 0);
}

}  // namespace
}  // namespace tw
