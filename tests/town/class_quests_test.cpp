/*
 * Plays the two class quests through their panels in the home scene, from handing in materials to
 * the final step that raises the class. Progress lives in the player's record, so tests set
 * counters there directly and then tap the panel's enter button, which checks the current step,
 * takes its price and moves on. The last test follows knights from the picker into the panel's
 * slots and on to being sent. The recurring concern is that repeated taps, steps shown again and
 * redraws neither pay nor take twice.
 */
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/text/localization.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_hero_info.h"
#include "knights/improve/eh_train_page_controller.h"
#include "knights/roster/bx_heroes_select.h"
#include "knights/roster/bx_single_item.h"
#include "state/records/player.h"
#include "town/quests/fighting_tavern_panel.h"
#include "town/quests/shadow_hall_panel.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

class ClassQuests : public RulesTest {
protected:
    // Loads the home scene afresh and shows the wanted panel. Anything the panel should find in
    // the player's record when it opens has to be set before this call.
    template <class Panel>
    Panel& open() {
        scenes().loadNow("HomeScene");
        step();
        Panel& panel = *scenes().findFirst<Panel>(Search::All);
        panel.object().setActive(true);
        return panel;
    }

    static void give(std::initializer_list<int> ids, int count) {
        for (const int id : ids) manager().addMaterial(id, count);
    }

    // The first step lets a box just requested appear, and the last lets its answer take effect.
    // It confirms each popout found and does nothing when there is none, so it can also follow an
    // action that should be ignored.
    void confirm() {
        step();
        for (const Ref<WMPopoutController>& box : scenes().findAll<WMPopoutController>()) box->ConfirmTapped();
        step();
    }
};

TEST_F(ClassQuests, TheAssassinOpensStepByStepAndNoStepPaysTwice) {
    ShadowHallPanel& hall = open<ShadowHallPanel>();
    give({10080, 10081}, 40);
    // One short of the 40 needed of this material. The refusal must leave the other two untouched,
    // so the whole price is checked before anything is taken.
    give({10082}, 39);
    hall.EnterBtnTapped();
    EXPECT_EQ(player().AssassinLv(), 0);
    EXPECT_EQ(manager().getMaterialNum(10080), 40);

    give({10082}, 1);
    hall.EnterBtnTapped();
    EXPECT_EQ(player().AssassinLv(), 1);
    EXPECT_EQ(manager().getMaterialNum(10080), 0);
    EXPECT_EQ(manager().getMaterialNum(10079), 5);
    // A step already done, shown again, pays nothing.
    hall.SelectBtnTapped(0);
    hall.EnterBtnTapped();
    EXPECT_EQ(player().AssassinLv(), 1);
    EXPECT_EQ(manager().getMaterialNum(10079), 5);

    give({10058, 10063, 10048, 10053, 10059, 10064, 10049, 10054, 10060, 10065, 10050, 10055}, 100);
    hall.EnterBtnTapped();
    EXPECT_EQ(player().AssassinLv(), 2);
    EXPECT_EQ(manager().getMaterialNum(10055), 0);

    // With 98 an offering ends at 100, not 103; a further one does nothing.
    manager().addElfStoneNum(Number(100000));
    player().Assassin4(98);
    hall.UseStoneBtnTapped();
    EXPECT_EQ(player().Assassin4(), 100);
    EXPECT_EQ(manager().getElfStoneNum(), Number(145000));
    hall.UseStoneBtnTapped();
    // The same count as before the second tap: once the progress is full, an offering costs
    // nothing.
    EXPECT_EQ(manager().getElfStoneNum(), Number(145000));
    EXPECT_EQ(hall.progressImage->fillAmount, 0.0f);

    // The last step, tapped again and again, raises the class once.
    for (int tap = 0; tap < 3; ++tap) hall.EnterBtnTapped();
    EXPECT_EQ(player().AssassinLv(), 3);
    // 15 is ten more than after the first step, and the two surplus taps have added nothing to it.
    EXPECT_EQ(manager().getMaterialNum(10079), 15);
    EXPECT_EQ(manager().getCareerLevelByType(CareerType::Assassin), 1);
    EXPECT_FALSE(hall.enterBtn->activeSelf());
}

TEST_F(ClassQuests, ThePugilistsCountersAndTheLastStepCannotBeRepeated) {
    FightingTavernPanel& hall = open<FightingTavernPanel>();
    give({10075, 10076}, 100);
    give({10077}, 50);
    give({10078}, 5);
    hall.EnterBtnTapped();
    EXPECT_EQ(player().PugilistLv(), 1);
    // The second step asks for counters that are still zero, so this tap must leave the level at
    // 1.
    hall.EnterBtnTapped();
    EXPECT_EQ(player().PugilistLv(), 1);
    player().Pugilist2_1(35);
    player().Pugilist2_2(5);
    player().Pugilist2_3(40);
    player().Pugilist2_4(20);
    hall.EnterBtnTapped();
    EXPECT_EQ(player().PugilistLv(), 2);
    EXPECT_EQ(hall.progressText->text(), "Progress: 0/100");
    // The label takes the language's colon.
    service<Localization>().setLanguage("Chinese (Traditional)");
    // Changing the language does not by itself rewrite this label here; the page is refreshed to
    // build the text again.
    hall.RefreshTab3();
    EXPECT_EQ(hall.progressText->text(), "進度：0/100");
    // Puts the language back so that what follows does not run in Chinese.
    service<Localization>().setLanguage("English");
    EXPECT_EQ(hall.progressImage->fillAmount, 0.0f);

    player().Pugilist4(100);
    for (int tap = 0; tap < 3; ++tap) hall.EnterBtnTapped();
    EXPECT_EQ(player().PugilistLv(), 3);
    EXPECT_EQ(manager().getMaterialNum(10074), 15);
}

TEST_F(ClassQuests, SentKnightsAddTheirStarsUpTo100AndARedrawForgetsTheChoice) {
    // Set before the panel opens, so that it starts at the step where knights are sent.
    player().PugilistLv(2);
    FightingTavernPanel& hall = open<FightingTavernPanel>();
    addKnight(11, 100001, 1);
    addKnight(12, 100001, 2);
    addKnight(13, 100001, 3);
    addKnight(14, 100001, 4);
    // Each add button opens the picker, which lists the knights not chosen yet; a tap hands the tapped knight back
    // and closes it, and its confirm button chooses nothing.
    for (const int slot : {0, 1, 2}) {
        hall.AddHeroBtnTapped(slot);
        stepSeconds(0.5f);
        BXHeroesSelect& picker = *hall.heroesSelectPanel;
        // Four knights are owned and each round has placed one more, so the picker offers 4, then
        // 3, then 2.
        EXPECT_EQ(picker.itemsCount, 4 - slot);
        picker.ConfirmBtnClick();
        EXPECT_EQ(hall.knightHashcodeArr.size(), static_cast<std::size_t>(slot)) << "confirm sends nothing";
        EXPECT_FALSE(picker.confirmBtn->activeSelf());
        EXPECT_FALSE(picker.battleBtn->activeSelf());
        EXPECT_FALSE(picker.heroInfo->object().activeSelf()) << "no knight is shown as chosen before a tap";
        EXPECT_FALSE(picker.items[0]->select->activeSelf());
        // The last but one keeps clear of knight 14, whose four stars would bring up a question
        // first. In ascending order the lists are 11 12 13 14, then 11 12 14, then 11 14, which
        // gives 13, 12 and 11.
        BXSingleItem& last = *picker.items[static_cast<std::size_t>(picker.itemsCount - 2)];
        const int hashcode = last.itemHashcode;
        EXPECT_FALSE(FightingTavernPanel::asksBeforeSending(hashcode));
        last.BtnTapped();
        EXPECT_EQ(hall.heroes[static_cast<std::size_t>(slot)]->itemHashcode, hashcode);
        EXPECT_FALSE(BXGameManager::Instance().isSelectKnight);
        stepSeconds(0.5f);
        EXPECT_FALSE(picker.object().activeSelf());
    }
    EXPECT_TRUE(FightingTavernPanel::asksBeforeSending(14));
    EXPECT_EQ(hall.knightHashcodeArr, (std::vector<int>{13, 12, 11}));

    hall.SendKnightBtnTapped();
    confirm();
    // Each knight counts for its stars: 3 + 2 + 1 = 6. Sent knights leave the player for good, as
    // the next check shows.
    EXPECT_EQ(player().Pugilist4(), 6);
    EXPECT_FALSE(manager().GetHeroOwnedByHashcode(12));
    EXPECT_TRUE(hall.knightHashcodeArr.empty());

    // A choice that a redraw hid is not sent afterwards.
    hall._selectId = 0;
    hall.chooseKnight(14);
    // Knight 14 is placed only after the question is answered, hence the confirm between choosing
    // it and looking at the slot.
    confirm();
    EXPECT_EQ(hall.heroes[0]->itemHashcode, 14);
    hall.Refresh();
    EXPECT_TRUE(hall.knightHashcodeArr.empty());
    EXPECT_EQ(hall.heroes[0]->itemHashcode, 0);
    hall.SendKnightBtnTapped();
    confirm();
    // Still owned: sending with no knight chosen must not fall back on the one chosen before the
    // redraw.
    EXPECT_TRUE(manager().GetHeroOwnedByHashcode(14));

    // Stars beyond 100 are lost.
    player().Pugilist4(95);
    hall._selectId = 0;
    hall.chooseKnight(14);
    confirm();
    addKnight(15, 100001, 3);
    addKnight(16, 100001, 3);
    hall._selectId = 1;
    hall.chooseKnight(15);
    hall._selectId = 2;
    hall.chooseKnight(16);
    hall.SendKnightBtnTapped();
    confirm();
    // 95 + 4 + 3 + 3 would be 105, so the sum is cut to 100.
    EXPECT_EQ(player().Pugilist4(), 100);
}

}  // namespace
}  // namespace tw
