/*
 * Plays potion use from the bag on a loaded scene: a test adds potions to the player's state,
 * opens the bag and the detail of one stack, calls the detail's use handler and reads back the
 * potion count and the knight's stat. The order matters, since the detail works on the stack last
 * opened and the confirm box has to be answered before a potion is spent. The panels and the
 * fixture share one manager, so a check on the manager shows what the tap really did.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "items/bag/eh_bag_item_detail.h"
#include "items/bag/eh_bag_panel.h"
#include "items/bag/eh_page_controller.h"
#include "items/bag/eh_single_bag_item.h"
#include "state/records/items.h"
#include "state/records/knights.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr int kKnight = 4242;
constexpr int kVigour = 10078;  // addHPPermanent:4
constexpr int kWisdom = 10090;  // addExp:100

class BagPotionUse : public RulesTest {
protected:
    BagPotionUse() {
        Object& root =
            loadScene("<object name='Panels' anchor='fill'><items.Forge/><items.Bag/><items.BagDetail/></object>");
        bag = root.find("Panels/BagPanel")->get<EHBagPanel>();
        detail = root.find("Panels/BagItemDetail")->get<EHBagItemDetail>();
    }

    // Sums over all stacks with this id, so the answer holds even if the potions lie in more than
    // one record; an id the player lacks gives 0.
    int held(int id) const {
        int count = 0;
        for (const auto& potion : manager().getPotions())
            if (potion->id() == id) count += potion->num();
        return count;
    }

    /// Opens the bag on its potions and the detail of the stack of `id`.
    void openPotion(int id) {
        bag->showPanel();
        stepSeconds(0.5f);
        bag->propTypeBtnTapped();
        // Cells can be null or hold other ids. With no match nothing is tapped, and the detail
        // keeps whatever it showed before.
        for (const Ref<EHSingleBagItem>& cell : bag->pageController->items) {
            if (cell && cell->itemId == id) {
                cell->BtnTapped();
                break;
            }
        }
        stepSeconds(0.5f);
    }

    /// The confirm-or-cancel box that is showing, answered.
    void answer(bool confirm) {
        step();
        const std::vector<Ref<WMPopoutController>> boxes = scenes().findAll<WMPopoutController>();
        // Goes from the last popout found to the first, so with several on screen the later one is
        // answered. Popouts without a visible confirm button, such as toasts, are passed over.
        for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) {
            if (!(*box)->confirmButton || !(*box)->confirmButton->object().activeInHierarchy()) continue;
            if (confirm) {
                (*box)->ConfirmTapped();
            } else {
                (*box)->CancelTapped();
            }
            stepSeconds(0.5f);
            return;
        }
        // A missing box fails the test without ending it, so the expectations after the call still
        // run and show what state was left.
        ADD_FAILURE() << "no box asks";
    }

    Ref<EHBagPanel> bag;
    Ref<EHBagItemDetail> detail;
};

// A permanent potion: the box names the gain, cancel keeps the potion, confirm spends one and raises the stat; the last
// one closes the detail.
TEST_F(BagPotionUse, APermanentPotionIsSpentOnlyOnConfirm) {
    GDEHeroData& knight = addKnight(kKnight);
    manager().addPotion(kVigour, false, 2);
    openPotion(kVigour);
    ASSERT_TRUE(detail->useBtn && detail->useBtn->activeSelf());
    EXPECT_EQ(detail->potionFuncionName, "addHPPermanent");
    EXPECT_EQ(detail->param, 4);

    // Three uses follow on the same open detail: the count goes 2, 2, 1, 0 and the stat 0, 0, 4,
    // 8.
    detail->useOnePotionBtnTapped(kKnight, "Rufus");
    answer(false);
    EXPECT_EQ(held(kVigour), 2);
    EXPECT_EQ(knight.n_hpPotionAdd(), "0");

    detail->useOnePotionBtnTapped(kKnight, "Rufus");
    answer(true);
    EXPECT_EQ(held(kVigour), 1);
    // The stat is stored as text; it is compared as a Number so that the value counts and not its
    // spelling.
    EXPECT_EQ(Number(knight.n_hpPotionAdd()), Number(4));
    EXPECT_TRUE(detail->object().activeSelf()) << "one is left";

    detail->useOnePotionBtnTapped(kKnight, "Rufus");
    answer(true);
    stepSeconds(0.5f);
    EXPECT_EQ(held(kVigour), 0);
    EXPECT_EQ(Number(knight.n_hpPotionAdd()), Number(8));
    EXPECT_FALSE(detail->object().activeSelf()) << "the last one closes the detail";
}

// An exp potion on a knight at its cap is kept; battle potions offer no use here.
TEST_F(BagPotionUse, ExpAtTheCapAndBattlePotionsAreRefused) {
    addKnight(kKnight);
    manager().addKnightExp(kKnight, Number(1000000000));
    // Without this check the refusal below could come from something other than the cap.
    ASSERT_TRUE(manager().checkKnightsMaxExp(kKnight));
    manager().addPotion(kWisdom, false, 1);
    openPotion(kWisdom);
    detail->useOnePotionBtnTapped(kKnight, "Rufus");
    // The count is read straight after the tap, with no box answered in between.
    EXPECT_EQ(held(kWisdom), 1);

    // The flag is true here and false for the potions above, which is what sets this stack apart
    // as a battle potion.
    manager().addPotion(10001, true, 1);
    openPotion(10001);
    EXPECT_FALSE(detail->useBtn->activeSelf());
}

}  // namespace
}  // namespace tw
