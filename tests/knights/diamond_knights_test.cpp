/*
 * Covers diamond hiring twice over: first the bare rules for star-ups and the daily streak, then
 * the panel that applies them. The panel tests set medals, roster room or streak days on the
 * player's records, call the tap handlers directly and read the same records back. Repeated taps,
 * the back key and a renewed GDEDataManager::Init are mixed in to show that a hire is charged once
 * and kept. The fixture's roster of one six-star knight and its stopped clock are the base for the
 * counts and dates in these tests.
 */
#include <gmock/gmock.h>

#include "core/game_manager.h"
#include "core/time/time_manager.h"
#include "data/rules_fixture.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_hero_info.h"
#include "knights/hire/eh_hire_ten_dia_knights.h"
#include "knights/hire/eh_hire_ten_panel.h"
#include "knights/hire/hire_rules.h"
#include "platform/clock.h"
#include "state/records/knights.h"
#include "state/records/town.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/eh_android_back_controller.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

TEST(DiamondRules, StarUpsAndExpFollowTheBestStar) {
    struct Case {
        int maxStar;
        bool streak;
        int starUps, expStar;
    };
    // With a best star of 6 the streak changes nothing. With 12 it raises the star-ups from 3 to
    // 7, which on top of level 5 reaches the best star again. In all four cases the experience
    // star is the star-ups plus 4.
    for (const Case c : {Case{6, false, 1, 5}, Case{6, true, 1, 5}, Case{12, false, 3, 7}, Case{12, true, 7, 11}}) {
        EXPECT_EQ(hire::diaStarUps(c.maxStar, c.streak), c.starUps) << c.maxStar << c.streak;
        EXPECT_EQ(hire::diaExpStar(c.maxStar, c.streak), c.expStar) << c.maxStar << c.streak;
    }
    // A knight from a batch of ten falls between the other two kinds: for a best star of 12 it
    // gets 5 star-ups, against 3 for a single hire and 7 for the streak's knight.
    EXPECT_EQ(hire::diaTenStarUps(6), 1);
    EXPECT_EQ(hire::diaTenStarUps(12), 5);
}

TEST(DiamondRules, TheStreakBreaksOnAMissedDayAndNeverPassesSeven) {
    struct Case {
        int stored;
        const char* last;
        int count;
        bool canInput;
    };
    // Today is 20260110 and yesterday 20260109. A streak of 3 last fed today or yesterday stands,
    // and one last fed on the 8th drops to 0. A full streak of 7 never lapses, however old its
    // date, but takes no more input. A stored 8 is read as 7.
    for (const Case c : {Case{3, "20260110", 3, false}, Case{3, "20260109", 3, true}, Case{3, "20260108", 0, true},
                         Case{7, "20250101", 7, false}, Case{8, "20260109", 7, false}, Case{0, "19700101", 0, true}}) {
        const int n = hire::streakCount(c.stored, c.last, "20260110", "20260109");
        EXPECT_EQ(n, c.count) << c.stored << " " << c.last;
        EXPECT_EQ(hire::canInputEnergy(n, c.last, "20260110"), c.canInput) << c.stored << " " << c.last;
    }
}

class DiamondKnightsTest : public RulesTest {
protected:
    DiamondKnightsTest() {
        Object& root = loadScene(
            "<object name='Panels' anchor='fill'><knights.DiamondKnights/><knights.KnightSelect/>"
            "<knights.Team/><knights.HeroesSelect/><knights.KnightManage/><town.Decorations/><knights.Tavern/></"
            "object>");
        dia = root.find("Panels/DiaKnights")->get<EHHireTenDiaKnights>();
        // A stopped clock: cool-downs and days are counted from it, not from how long a busy machine takes.
        service<Clock>().set(DateTime(2026, 3, 4, 10, 0, 0));
        player().league()->maxKnightNum(40);
        player().kingdomLv(21);
        // With this flag off the panel answers with the MatchTime box and pays nothing, so every
        // test that expects a hire or an input depends on it being on.
        EHTimeManager::Instance().flag = true;
        // This knight is the whole starting roster, so one hire brings owned() to 2 and a batch of
        // ten to 11. Its six stars also set the best star that the new knights' star-ups are
        // worked out from, which is why they get one each.
        addKnight(77, 100001, 5).starNumUpgradeTimes(1);  // a six-star knight
        EHAndroidBackController::Instance();
    }

    // The key goes down and up in separate frames, so the panel gets a frame to react to each half
    // of the press.
    void pressBack() {
        input().sendKeyDown(Key::Escape);
        step();
        input().sendKeyUp(Key::Escape);
        step();
    }

    // Destroys every box it finds, matching or not, so that a message from an earlier tap does not
    // satisfy a later check. Asking for the same message twice therefore needs two taps.
    bool told(const std::string& text) const {
        bool found = false;
        for (const Ref<WMPopoutController>& box : scenes().findAll<WMPopoutController>()) {
            found = found || box->messageText->text() == text;
            box->object().destroy();
        }
        return found;
    }
    int owned() const { return static_cast<int>(player().heroesOwned().size()); }
    void setMedals(int medals) { player().n_medal(std::to_string(medals)); }
    int medals() const { return static_cast<int>(manager().getMedalNum().ConvertNumberToDouble()); }
    bool panelOpen() const { return dia->diaHeroHirePanel->activeSelf(); }

    Ref<EHHireTenDiaKnights> dia;
};

TEST_F(DiamondKnightsTest, ThePanelOpensFromKingdomLevelTwentyTwoForASixStarRoster) {
    // Two gates are tried in turn. A stored level of 20 keeps the panel shut; at 21 a roster whose
    // only knight has lost its star-up gets the C7DiaHero1 message instead. Only with both met
    // does the panel open, and that also sets entry 10 of newFlagState.
    player().kingdomLv(20);
    dia->DiaHireBtnTapped();
    EXPECT_FALSE(panelOpen());
    player().kingdomLv(21);
    player().heroesOwned().front()->starNumUpgradeTimes(0);
    dia->DiaHireBtnTapped();
    EXPECT_TRUE(told(BXGameManager::T("C7DiaHero1")));
    EXPECT_FALSE(panelOpen());
    player().heroesOwned().front()->starNumUpgradeTimes(1);
    dia->DiaHireBtnTapped();
    EXPECT_TRUE(panelOpen());
    EXPECT_EQ(settings().newFlagState()[10], 1);
}

TEST_F(DiamondKnightsTest, ABoughtKnightIsPaidOnceWhateverIsTappedAndIsTheKnightThatWasShown) {
    dia->DiaHireBtnTapped();
    // One medal short of the price: the purchase below takes 40 down to 22, which is 18.
    setMedals(17);
    dia->getRareKnightBtnTapped();
    EXPECT_TRUE(told(BXGameManager::T("C7Knight7")));
    EXPECT_EQ(owned(), 1);

    setMedals(40);
    // Every moment of the 1.1 s summoning.
    for (int moment = 0; moment < 5; ++moment) {
        // Only the first pass may pay. The other four repeat the tap while the summoning still
        // runs, and neither close handler nor the back key may shut the panel meanwhile. Five
        // waits of 0.16 s make 0.8 s, plus the frames pressBack steps.
        dia->getRareKnightBtnTapped();
        dia->closeBtnTapped();
        dia->closeSummonView();
        pressBack();
        EXPECT_EQ(medals(), 22);
        EXPECT_EQ(owned(), 2);
        EXPECT_TRUE(panelOpen());
        // The records are initialised again in the middle of the summoning. Charge and knight must
        // both be there afterwards, so neither may wait for the animation to end.
        GDEDataManager::Init();
        EXPECT_EQ(medals(), 22) << moment;
        EXPECT_EQ(owned(), 2) << moment;
        stepSeconds(0.16f);
    }
    const GDEHeroData& bought = *player().heroesOwned().back();
    const EHHeroInfo& shown = *dia->rareHeroInfoPanel;
    EXPECT_EQ(bought.id(), shown.currentSelectHeroId);
    EXPECT_EQ(bought.lv(), 5);
    EXPECT_EQ(bought.starNumUpgradeTimes(), 1);
    EXPECT_EQ(Number(bought.n_exp()), manager().getMaxExpByLv(5));
    EXPECT_EQ(Number(bought.n_fightForce()), shown.fightForceVal);
    // Looks at the last five digits of the id: 180001 gives 80001 and would pass, 100001 gives 1
    // and would not.
    EXPECT_GE(bought.id() % 100000, 80000);

    // Once the summoning has shown, the back key closes the panel again.
    stepSeconds(1);
    pressBack();
    stepSeconds(0.5f);
    EXPECT_FALSE(panelOpen());
}

TEST_F(DiamondKnightsTest, TenKnightsNeedTenPlacesAndCome) {
    dia->DiaHireBtnTapped();
    setMedals(160);
    // One knight is already owned, so a limit of 10 leaves nine places and the whole batch is
    // refused with no medals taken. A limit of 11 leaves exactly ten.
    player().league()->maxKnightNum(10);
    dia->getTenKnightBtnTapped();
    EXPECT_TRUE(told(BXGameManager::T("GuildFull")));
    EXPECT_EQ(medals(), 160);
    player().league()->maxKnightNum(11);
    dia->getTenKnightBtnTapped();
    dia->getTenKnightBtnTapped();
    // No frame has been stepped since the tap, so the payment and all ten knights must come from
    // the tap itself. The second tap finds no medals and no room.
    EXPECT_EQ(medals(), 0);
    ASSERT_EQ(owned(), 11);
    // hireTenIds holds hash codes rather than hero ids, so each one has to lead to a knight in the
    // roster.
    for (int hash : dia->hireTenIds) {
        const RecordRef<GDEHeroData> hero = manager().GetHeroOwnedByHashcode(hash);
        ASSERT_TRUE(hero);
        EXPECT_EQ(hero->starNumUpgradeTimes(), 1);
        EXPECT_EQ(Number(hero->n_exp()), manager().getMaxExpByLv(5));
    }
    stepSeconds(1.5f);
    EXPECT_TRUE(dia->hireTenPanel->object().activeSelf());
}

TEST_F(DiamondKnightsTest, OneInputADayFillsTheStreakWhoseKnightIsFreeAndEndsItWhenStored) {
    dia->DiaHireBtnTapped();
    // Six days with the last input yesterday is a live streak, so today's input makes it seven.
    // The second call falls on the same day and must not add another.
    settings().allInputTimes(6);
    settings().lastInputTime((BXDataManager::getMyCurrTime() - TimeSpan::fromDays(1)).dayStamp());
    dia->inputBtnTapped();
    dia->inputEnergy();  // a late advert reward on the same day
    EXPECT_EQ(settings().allInputTimes(), 7);
    EXPECT_TRUE(dia->getRewardBtn->activeSelf());
    EXPECT_FALSE(dia->inputEnergyBtn1->interactable);
    EXPECT_EQ(dia->progressText->text(), "7/7");

    // A full roster keeps the streak.
    player().league()->maxKnightNum(1);
    dia->getFreeKnightBtnTapped();
    EXPECT_TRUE(told(BXGameManager::T("GuildFull")));
    EXPECT_EQ(settings().allInputTimes(), 7);

    player().league()->maxKnightNum(40);
    // Ten medals would not cover the 18 of a paid hire, so the knight can only come from the
    // streak. The first tap sets the streak back to 0, which leaves the second tap nothing to
    // claim.
    setMedals(10);
    dia->getFreeKnightBtnTapped();
    dia->getFreeKnightBtnTapped();
    EXPECT_EQ(medals(), 10) << "the streak's knight costs nothing";
    EXPECT_EQ(settings().allInputTimes(), 0);
    ASSERT_EQ(owned(), 2);
    GDEDataManager::Init();
    EXPECT_EQ(settings().allInputTimes(), 0);
    EXPECT_EQ(owned(), 2);
    const GDEHeroData& knight = *player().heroesOwned().back();
    EXPECT_EQ(knight.lv() + knight.starNumUpgradeTimes(), 6) << "the best knight's star";
    EXPECT_EQ(Number(knight.n_exp()), manager().getMaxExpByLv(5));
}

TEST_F(DiamondKnightsTest, AnUntrustedClockShowsTheMismatchBoxAndPaysNothing) {
    dia->DiaHireBtnTapped();
    settings().allInputTimes(7);
    EHTimeManager::Instance().flag = false;
    dia->getFreeKnightBtnTapped();
    EXPECT_TRUE(told(BXGameManager::T("MatchTime")));
    EXPECT_EQ(owned(), 1);
    EXPECT_EQ(settings().allInputTimes(), 7);

    // Three days with the last input yesterday would normally accept another, so the flag alone is
    // what stops this one.
    settings().allInputTimes(3);
    settings().lastInputTime((BXDataManager::getMyCurrTime() - TimeSpan::fromDays(1)).dayStamp());
    dia->inputBtnTapped();
    EXPECT_TRUE(told(BXGameManager::T("MatchTime")));
    EXPECT_EQ(settings().allInputTimes(), 3);
}

TEST_F(DiamondKnightsTest, TheSparkleStepsAFrameEveryTenthFrameAndLoops) {
    Object& root = loadScene(
        "<image name='Sparkle' sprite='ShareImage/animation_zuanshi_xing/00'><EHDIamondHeroAnim image='.'/></image>");
    const Ref<EHDIamondHeroAnim> anim = root.find("Sparkle")->get<EHDIamondHeroAnim>();
    ASSERT_EQ(anim->sprites.size(), 8u);
    step(9);
    EXPECT_EQ(anim->currIndex, 0);
    step(1);
    EXPECT_EQ(anim->currIndex, 1);
    // That makes 90 frames in all, ten more than one round of 8 sprites at ten frames each, so
    // both the index and the running count must have wrapped.
    step(80);
    EXPECT_LT(anim->currIndex, 8);
    EXPECT_LT(anim->count, 8.1f);
}

}  // namespace
}  // namespace tw
