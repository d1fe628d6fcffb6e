/*
 * Tests the panel that unlocks the old gods' powers one after another: the progress of its tasks,
 * the unlock by tap, and the start level below which it stays shut. The fixture loads a scene
 * holding just this panel, with a player at kingdom level 4. The tests write the player's records
 * directly and read back the panel's state, and the unlock count in those records ties the two
 * together.
 */
#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "skills/divine/old_god_panel.h"
#include "state/records/knights.h"

namespace tw {
namespace {

class OldGods : public RulesTest {
protected:
    OldGods() {
        Object& root = loadScene("<object name='Panels' anchor='fill'><skills.OldGodPanel/></object>");
        panel = root.find("Panels/OldGodPanel")->get<OldGodPanel>();
        player().kingdomLv(4);
    }
    Ref<OldGodPanel> panel;
};

TEST_F(OldGods, TheTasksCountWhatThePlayerHasDone) {
    addKnight(1, 100001, 5);
    GDEHeroData& raised = addKnight(2, 100001, 3);
    // Task 8 adds star-ups to the stars: 3 + 3 = 6 is above five, while the next knight's 3 + 2 =
    // 5 and the first one's plain 5 are not, so the count is 1.
    raised.starNumUpgradeTimes(3);
    GDEHeroData& short_ = addKnight(3, 100001, 3);
    short_.starNumUpgradeTimes(2);
    player().maxPassLevel(250);
    player().dimension(3);
    player().killDimensionBoss(1);
    const struct {
        int id, current, target;
    } cases[] = {
        {3, 1, 6},  // hired at five stars only
        {8, 1, 6},  // above five stars with star-ups: the three-star raised thrice, not the plain five-star
        {4, 250, 200}, {5, 250, 300}, {12, 250, 1000}, {6, 3, 3}, {10, 1, 1}, {13, 1, 2}, {2, 0, 0}, {14, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OldGodPanel::GetItemTaskProgress(c.id), std::make_pair(c.current, c.target)) << "task " << c.id;
}

TEST_F(OldGods, AMetTaskUnlocksItsPowerOnceAndTheNextBecomesCurrent) {
    panel->OpenBtn();
    step(60);
    EXPECT_EQ(player().oldGodUnlock(), 3) << "the first opening unlocks the first three";
    // Indices start at zero and _lock is true on an unlocked power, so a count of 3 opens items 0
    // to 2.
    EXPECT_TRUE(panel->OldGodItems[2]->_lock);
    EXPECT_FALSE(panel->OldGodItems[3]->_lock);

    panel->OpenInfoBtn(5);
    EXPECT_FALSE(panel->InfoPanel->activeSelf()) << "a power past the next one shows nothing";

    // Task 3 is not met: the unlock refuses.
    panel->OpenInfoBtn(3);
    EXPECT_TRUE(panel->TaskPanel->activeSelf());
    EXPECT_EQ(panel->ItemNeed->text(), T("Ability_need_3") + "(0/6)");
    panel->unlockBtn->tap();
    EXPECT_EQ(player().oldGodUnlock(), 3);

    // Writing the count steps over unmet task 3 and makes power 4 the next one.
    player().oldGodUnlock(4);
    player().maxPassLevel(250);
    panel->Refresh();
    panel->OpenInfoBtn(4);
    EXPECT_EQ(panel->ItemNeed->text(), T("Ability_need_4") + "(250/200)");
    // 250/200 is 1.25, but the bar stops at full.
    EXPECT_FLOAT_EQ(panel->Progress->fillAmount, 1);
    panel->unlockBtn->tap();
    EXPECT_EQ(player().oldGodUnlock(), 5);
    EXPECT_TRUE(panel->OldGodItems[4]->_lock);
    EXPECT_FALSE(panel->TaskPanel->activeSelf()) << "an unlocked power shows no task";
    // A second tap on the same button unlocks nothing more.
    panel->unlockBtn->tap();
    EXPECT_EQ(player().oldGodUnlock(), 5);
}

TEST_F(OldGods, BelowTheStartLevelThePanelStaysShut) {
    player().kingdomLv(0);
    panel->OpenBtn();
    step(60);
    EXPECT_FALSE(panel->object().activeSelf());
    EXPECT_EQ(player().oldGodUnlock(), 3) << "the default of a new save";
}

}  // namespace
}  // namespace tw
