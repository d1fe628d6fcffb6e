/*
 * Checks the panel that raises a class with elf stones. The player record stores one number for a
 * class: up to 2 it is a quest stage and the class stays locked, from 3 on the shown level is the
 * number less 2, and 32 is the maximum. The tests write that number, drive the panel's handlers
 * directly, then read back its texts and buttons, the pop-ups and the record.
 */
#include <gmock/gmock.h>

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/text.h"
#include "knights/hire/new_class_unlock_panel.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

class NewClassTest : public RulesTest {
protected:
    NewClassTest() {
        Object& root = loadScene(
            "<object name='Panels' anchor='fill'><knights.NewClass/><town.ShadowHall/>"
            "<town.FightingTavern/></object>");
        panel = root.find("Panels/NewClassPanel")->get<NewClassUnlockPanel>();
        player().kingdomLv(4);
    }

    // Destroys each box it looks at, so a later call sees the messages raised since. The loop
    // therefore runs on after a match: a box left behind could satisfy the next check.
    bool told(const char* key) const {
        bool found = false;
        for (const Ref<WMPopoutController>& box : scenes().findAll<WMPopoutController>()) {
            found = found || box->messageText->text() == T(key);
            box->object().destroy();
        }
        return found;
    }
    void setStones(int stones) { player().n_elfStone(std::to_string(stones)); }
    std::string shownName() const { return panel->careerName->text(); }

    Ref<NewClassUnlockPanel> panel;
};

TEST_F(NewClassTest, TheClassShowsItsQuestStageOrLevelAndOnlyAnOpenClassBelowThirtyCanRise) {
    player().kingdomLv(3);
    panel->Show();
    EXPECT_FALSE(panel->object().activeSelf()) << "opens from kingdom level 5";
    player().kingdomLv(4);
    panel->Show();
    ASSERT_TRUE(panel->object().activeSelf());

    struct Case {
        int stored;
        std::string state;
        bool upgradable;
    };
    // 31 and 32 bracket the top: 31 less 2 is Lv.29 and can still rise, 32 cannot.
    for (const Case& c : {Case{0, T("NotUnlock"), false}, Case{2, T("NotUnlock"), false}, Case{3, "Lv.1", true},
                          Case{31, "Lv.29", true}, Case{32, T("MAXLevel"), false}}) {
        player().PugilistLv(c.stored);
        panel->Refresh();
        EXPECT_EQ(shownName(), T("Pugilist") + " - " + c.state) << c.stored;
        EXPECT_EQ(panel->upgradeBtn->activeSelf(), c.upgradable) << c.stored;
    }
    // The loop left 32 stored, so this calls the handler although the button is hidden, and the
    // handler itself must refuse.
    panel->UpgradeBtnTapped();
    EXPECT_TRUE(told("MAXLevel"));
    EXPECT_EQ(player().PugilistLv(), 32);
}

TEST_F(NewClassTest, ALevelCostsAThousandElfStones) {
    panel->Show();
    panel->SelectClassBtnTapped(static_cast<int>(CareerType::Assassin));
    player().AssassinLv(3);
    setStones(999);
    panel->UpgradeBtnTapped();
    EXPECT_TRUE(told("ElfStoneNotEnough"));
    EXPECT_EQ(player().AssassinLv(), 3);

    setStones(1000);
    panel->UpgradeBtnTapped();
    EXPECT_TRUE(told("UpgradeSuccess"));
    EXPECT_EQ(player().AssassinLv(), 4);
    EXPECT_EQ(manager().getElfStoneNum(), Number(0));
    EXPECT_EQ(shownName(), T("Assassin") + " - Lv.2");
    // 4 stored less 2 is 2, the same level as in the name above.
    EXPECT_EQ(panel->selectUpLv, 2);
    EXPECT_TRUE(panel->selectBg[0]->activeSelf());
    EXPECT_FALSE(panel->selectBg[1]->activeSelf());

    // A class the panel does not offer leaves the choice as it was; the debug button resets both to the last stage.
    panel->SelectClassBtnTapped(static_cast<int>(CareerType::Soldier));
    EXPECT_TRUE(told("classNotUnlock"));
    EXPECT_EQ(panel->selectCareerType, CareerType::Assassin);
    panel->DebugButton();
    EXPECT_EQ(player().AssassinLv(), 2);
    EXPECT_EQ(player().PugilistLv(), 2);
}

}  // namespace
}  // namespace tw
