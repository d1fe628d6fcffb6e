/*
 * Checks how awake and summon stones are spent, first through the plain id rules and then through
 * the bag popup acting on the game state. The fixture tests put stones in the store before they
 * open the bag, then tap the stack's cell to fill the popup and tap resolve or summon there.
 * Results are read back from the manager, the player record and the newest toast. A summon takes
 * effect only part of the way through its timed show, so the seconds stepped between a tap and a
 * check matter.
 */
#include <gmock/gmock.h>

#include "core/game_manager.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/text.h"
#include "items/bag/eh_bag_item_detail.h"
#include "items/bag/eh_bag_panel.h"
#include "items/bag/eh_page_controller.h"
#include "items/bag/eh_single_bag_item.h"
#include "items/stones/stone_rules.h"
#include "state/records/knights.h"
#include "state/records/player.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

// The yields fit the id minus 10024 for 10025 to 10035, so 10030 gives 6, while 10036 just past
// the end gives 0. Knight ids don't rise with the stone ids: 10074 names 10000007 but 10079 names
// 10000006.
TEST(StoneRules, AwakeStonesYieldTheirGradeAndSummonStonesNameTheirKnight) {
    EXPECT_EQ(stones::awakeYield(10025), 1);
    EXPECT_EQ(stones::awakeYield(10030), 6);
    EXPECT_EQ(stones::awakeYield(10035), 11);
    EXPECT_EQ(stones::awakeYield(10036), 0);
    EXPECT_EQ(stones::awakeYield(10073), 0);
    ASSERT_TRUE(stones::summonStoneOf(10079));
    EXPECT_EQ(stones::summonStoneOf(10079)->knightId, 10000006);
    EXPECT_EQ(stones::summonStoneOf(10074)->knightId, 10000007);
    EXPECT_EQ(stones::summonStoneOf(10073), nullptr);
}

class StonesTest : public RulesTest {
protected:
    StonesTest() {
        Object& root =
            loadScene("<object name='Panels' anchor='fill'><items.Forge/><items.Bag/><items.BagDetail/></object>");
        bag = root.find("Panels/BagPanel")->get<EHBagPanel>();
        detail = root.find("Panels/BagItemDetail")->get<EHBagItemDetail>();
    }
    /// Opens the popup on the material stack of that id.
    void openMaterial(int id) {
        bag->showPanel();
        stepSeconds(0.5f);
        bag->materialTypeBtnTapped();
        // Only cells active in the hierarchy count, so a hidden cell that carries the same id is
        // passed over.
        for (const Ref<EHSingleBagItem>& cell : bag->pageController->items) {
            if (cell->object().activeInHierarchy() && cell->itemId == id) {
                cell->BtnTapped();
                stepSeconds(0.5f);
                return;
            }
        }
        // FAIL needs a function that returns void, and it ends this helper only, not the test that
        // called it.
        FAIL() << "no cell for " << id;
    }
    std::string toastText() const {
        const std::vector<Ref<WMPopoutController>> toasts = scenes().findAll<WMPopoutController>();
        return toasts.empty() ? "" : toasts.back()->messageText->text();
    }
    bool owns(int knightId) { return manager().checkHeroOwned(knightId); }

    Ref<EHBagPanel> bag;
    Ref<EHBagItemDetail> detail;
};

TEST_F(StonesTest, AnAwakeStackBreaksDownWholeIntoSparks) {
    manager().addMaterial(10030, 7);
    openMaterial(10030);
    ASSERT_TRUE(detail->resolveBtn->activeSelf());
    EXPECT_FALSE(detail->summonBtn->activeSelf());
    EXPECT_EQ(detail->itemDes->text(), T("Decompose", 6));
    detail->resolveBtnTapped();
    // One tap spends the whole stack: 7 stones at 6 sparks each make 42.
    EXPECT_EQ(manager().getMaterialNum(10030), 0);
    EXPECT_EQ(manager().getMaterialNum(stones::kAwakeSpark), 42);
    EXPECT_EQ(toastText(), manager().getMaterialNameById(stones::kAwakeSpark) + "+42");
    EXPECT_FALSE(detail->object().activeSelf());
}

TEST_F(StonesTest, FiftyStonesSummonOnceThereIsRoomAndNothingIsTakenOtherwise) {
    manager().addMaterial(10068, 49);
    openMaterial(10068);
    ASSERT_TRUE(detail->summonBtn->activeSelf());
    detail->summonBtnTapped();
    EXPECT_EQ(toastText(), BXGameManager::T("NeedSummonStoneNum"));
    stepSeconds(3);
    // Three seconds outlast the 1.6 by which a successful summon has taken its stones, so a late
    // deduction would show here.
    EXPECT_EQ(manager().getMaterialNum(10068), 49);

    manager().addMaterial(10068, 1);
    // The count of stones is now enough, so a guild filled to its maximum is the one reason left
    // to refuse. Knight 100 is the one dismissed below to make room.
    for (int i = 0; i < manager().getMaxKnightHireNum(); ++i) addKnight(100 + i);
    detail->closeWithNoAnim();
    openMaterial(10068);
    detail->summonBtnTapped();
    EXPECT_EQ(toastText(), BXGameManager::T("GuildFull"));
    stepSeconds(3);
    EXPECT_EQ(manager().getMaterialNum(10068), 50);
    EXPECT_FALSE(owns(10000001));

    manager().fireHeroOwned(100);
    detail->summonBtnTapped();
    EXPECT_TRUE(detail->isProccessingSummon);
    detail->summonBtnTapped();  // a second tap during the show does nothing
    // By 1.6 seconds the knight and the cost are settled while the show still runs; its flag falls
    // within the next 1.2.
    stepSeconds(1.6f);
    EXPECT_TRUE(owns(10000001));
    EXPECT_TRUE(player().rareKnight1Owned());
    EXPECT_EQ(manager().getMaterialNum(10068), 0);
    EXPECT_EQ(detail->bagItem->itemNum, 0) << "the popup no longer counts the stones it spent";
    EXPECT_TRUE(detail->rareHeroInfoPanel->activeSelf());
    stepSeconds(1.2f);
    EXPECT_FALSE(detail->isProccessingSummon);
    EXPECT_FALSE(detail->summonBtn->activeSelf()) << "the knight is owned";
    detail->closeSummonPreview();
    stepSeconds(0.6f);
    EXPECT_FALSE(detail->object().activeSelf()) << "nothing is left to show";
}

TEST_F(StonesTest, ClosingThePopupDuringTheShowCostsNothing) {
    manager().addMaterial(10069, 120);
    openMaterial(10069);
    detail->summonBtnTapped();
    // Half a second is before the point where stones are taken, so closing here has to cancel the
    // pending summon. The three seconds that follow would expose one that still ran.
    stepSeconds(0.5f);
    detail->closeWithNoAnim();
    stepSeconds(3);
    EXPECT_EQ(manager().getMaterialNum(10069), 120);
    EXPECT_FALSE(owns(10000002));
    EXPECT_FALSE(detail->isProccessingSummon);

    // The next opening summons, and the popup keeps the stack it shows in line with the store.
    openMaterial(10069);
    detail->summonBtnTapped();
    stepSeconds(3);
    EXPECT_TRUE(owns(10000002));
    EXPECT_EQ(manager().getMaterialNum(10069), 70);
    EXPECT_EQ(detail->bagItem->itemNum, 70);
    // The sale of the rest pays for the stones still held.
    EXPECT_EQ(detail->sellAllText->text(), (detail->sellPrice * 70.0f).ToString());
}

// The flag starts set although only 10000005 is owned. Stone 10079 belongs to knight 10000006, so
// opening its popup has to clear the flag, and the summon button is offered again.
TEST_F(StonesTest, TheFifthFlagStaysOnlyWhileAllItsKnightsAreOwned) {
    player().rareKnight5Owned(true);
    addKnight(1, 10000005);
    manager().addMaterial(10079, 1);
    openMaterial(10079);
    EXPECT_FALSE(player().rareKnight5Owned());
    EXPECT_TRUE(detail->summonBtn->activeSelf());
}

}  // namespace
}  // namespace tw
