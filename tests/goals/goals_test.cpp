#include <gtest/gtest.h>

#include <chrono>

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "goals/eh_achievement_panel.h"
#include "goals/eh_main_target.h"
#include "goals/eh_share_panel.h"
#include "goals/eh_sign_up_panel.h"
#include "goals/eh_target_panel.h"
#include "goals/goal_rules.h"
#include "goals/red_dots.h"
#include "knights/roster/bx_hero_select.h"
#include "platform/random.h"
#include "state/records/goals.h"
#include "state/records/items.h"
#include "support/cpu_time.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

TEST(GoalRules, TheKingdomMovesByWholeStepsOfTwentyBestLevelsTowardZero) {
    struct Case {
        int best, kingdomLv, step;
    };
    for (const Case& c : {Case{19, 0, 0}, Case{20, 0, 1}, Case{35, 0, 1}, Case{45, 0, 2}, Case{25, 2, 0},
                          Case{21, 2, 0}, Case{20, 2, -1}, Case{1, 2, -1}, Case{0, 2, -2}, Case{1000, 3, 47}}) {
        EXPECT_EQ(goals::kingdomLevelStep(c.best, c.kingdomLv), c.step) << c.best << " at " << c.kingdomLv;
    }
}

TEST(GoalRules, MissionsAndTheListOrders) {
    const goals::Mission boss = goals::parseMission("killBoss,20,1");
    EXPECT_EQ(boss.kind, "killBoss");
    EXPECT_EQ(boss.id, 20);
    EXPECT_EQ(boss.number, 1);
    EXPECT_EQ(goals::parseMission("passLv").number, 0);
    // Ready to claim first, received last, table order kept within each.
    EXPECT_EQ(goals::achievementOrder(
                  {{1, true, true}, {2, false, false}, {3, true, false}, {4, false, false}, {5, true, false}}),
              (std::vector<int>{3, 5, 2, 4, 1}));
    EXPECT_EQ(goals::signUpDayIndex(0), 0);
    EXPECT_EQ(goals::signUpDayIndex(6), 6);
    EXPECT_EQ(goals::signUpDayIndex(7), 0);
    EXPECT_EQ(goals::signUpRewards().size(), static_cast<std::size_t>(goals::kSignUpDays));
}

class Goals : public RulesTest {
protected:
    void home() {
        settings().allNewVersion(true);
        scenes().loadNow("HomeScene");
        step();
    }

    template <class T>
    T& panel() {
        return *scenes().findFirst<T>(Search::All);
    }

    /// A guide target of the tutorial, from the "target" table's row.
    void giveTarget(int npcId, int rowId, const std::string& mission, int progress) {
        manager().addToTargetList(rowId, "", 0, mission, npcId);
        manager().getTarget(npcId)->targetNum(progress);
    }

    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const Ref<WMPopoutController>& popout : scenes().findAll<WMPopoutController>())
            if (popout->messageText) texts.push_back(popout->messageText->text());
        return texts;
    }
};

TEST_F(Goals, AFinishedTargetIsClaimedOnceAndLeavesTheList) {
    home();
    giveTarget(3, 11002, "hire", 2);      // hire 2: done, 400 gold and 10 gems
    giveTarget(4, 11001, "enemyAll", 3);  // 10 monsters: not yet
    manager().addToTargetList(0, "", 0, "coucilTarget", 0);
    EHTargetPanel& list = panel<EHTargetPanel>();
    list.initTargetPanel();
    EXPECT_TRUE(list.rows[0]->claimBtn->activeSelf());
    EXPECT_EQ(list.rows[0]->npcId, 3);
    const Number gold = manager().GetCoin();
    const int gems = manager().GetGem();

    // The unfinished one says why and changes nothing.
    list.claimTarget(4);
    EXPECT_EQ(manager().GetCoin(), gold);
    EXPECT_TRUE(manager().getTarget(4));
    EXPECT_EQ(toasts().back(), T("Target_NotDone"));

    list.rows[0]->claimBtnTapped();
    list.rows[0]->claimBtnTapped();
    list.claimTarget(3);
    EXPECT_EQ(manager().GetCoin(), gold + Number(400));
    EXPECT_EQ(manager().GetGem(), gems + 10);
    EXPECT_FALSE(manager().getTarget(3));
    EXPECT_EQ(manager().getTarget(0)->targetNum(), 1);  // a claimed target counts as a finished council target
    EXPECT_FALSE(manager().checkIfPlayerFinishGuideTarget());

    stepSeconds(1);
    list.claimTarget(3);
    EXPECT_EQ(manager().GetGem(), gems + 10);
}

// The first lesson's board points at the finished quest's claim, so it is live while a lesson shows the board too.
TEST_F(Goals, AFinishedQuestCanBeClaimedWhileALessonShowsTheBoard) {
    home();
    giveTarget(3, 11002, "hire", 2);
    EHTargetPanel& list = panel<EHTargetPanel>();
    for (const bool lesson : {true, false}) {
        BXGameManager::Instance().isIntroProgess = lesson;
        list.initTargetPanel();
        ASSERT_TRUE(list.rows[0]->claimBtn->activeSelf());
        EXPECT_TRUE(list.rows[0]->claimBtn->get<Button>()->interactable) << lesson;
    }
}

TEST_F(Goals, TheLastGuideTargetClaimedOpensTheCouncil) {
    home();
    giveTarget(7, 11004, "items", 0);  // a castle of level 2, measured by the castle itself
    EHTargetPanel& list = panel<EHTargetPanel>();
    list.initTargetPanel();
    const float fullHeight = list.window->sizeDelta.y;
    EXPECT_FALSE(list.rows[0]->claimBtn->activeSelf());
    player().decorations()->MainCastleExp(1000000);
    list.initTargetPanel();
    ASSERT_TRUE(list.rows[0]->claimBtn->activeSelf());
    list.claimTarget(7);
    EXPECT_TRUE(manager().checkIfPlayerFinishGuideTarget());
    EXPECT_TRUE(list.emptyText->activeSelf());
    // The empty board is a small box around its line, and grows back with the next target.
    EXPECT_FLOAT_EQ(list.window->sizeDelta.y, list.emptyWindowHeight);
    EXPECT_LT(list.emptyWindowHeight, fullHeight);
    giveTarget(7, 11004, "items", 0);
    list.initTargetPanel();
    EXPECT_FLOAT_EQ(list.window->sizeDelta.y, fullHeight);
}

TEST_F(Goals, TheKingdomLevelFollowsTheBestLevelWithGemsAndPotions) {
    home();
    player().gem(0);
    player().newBestLevel(200);
    EXPECT_EQ(EHSharePanel::applyKingdomLevel(), 10);
    EXPECT_EQ(player().kingdomLv(), 10);
    EXPECT_EQ(manager().GetGem(), 100);
    // Shown levels 10 and 11 were reached: one to three wisdom potions each.
    const int potions = manager().getPotionNum(goals::kKingdomPotionId);
    EXPECT_GE(potions, 2);
    EXPECT_LE(potions, 6);
    EXPECT_EQ(EHSharePanel::applyKingdomLevel(), 0);

    // A fall takes gems back, never below none.
    player().newBestLevel(150);
    player().gem(5);
    EXPECT_EQ(EHSharePanel::applyKingdomLevel(), -2);
    EXPECT_EQ(player().kingdomLv(), 8);
    EXPECT_EQ(manager().GetGem(), 0);
}

TEST_F(Goals, ASaveFarAheadTakesItsHundredMillionKingdomLevelsAtOnce) {
    constexpr int kLevels = 99'999'990;
    home();
    player().kingdomLv(10);
    player().newBestLevel(2'000'000'000);
    // The draws alone, one for each level, measure what the machine does in the time.
    const auto drawsStart = threadCpuTime();
    long drawn = 0;
    for (int level = 0; level < kLevels; ++level) drawn += randomRange(1, 4);
    const auto draws = threadCpuTime() - drawsStart;
    ASSERT_GT(drawn, 0);

    const auto start = threadCpuTime();
    EXPECT_EQ(EHSharePanel::applyKingdomLevel(), kLevels);
    // Looking the stack up and storing the list for each level took some forty times the draws.
    EXPECT_LT(threadCpuTime() - start, 4 * draws + std::chrono::seconds(1)) << "no work for each level but its draw";
    const int potions = manager().getPotionNum(goals::kKingdomPotionId);
    EXPECT_GE(potions, kLevels);
    EXPECT_LE(potions, 3 * kLevels);
}

TEST_F(Goals, ComingHomeWithBestLevelTwentyRaisesTheKingdomBySelf) {
    player().newBestLevel(20);
    const int gems = player().gem();
    home();
    EHSharePanel& profile = panel<EHSharePanel>();
    stepSeconds(0.5);
    EXPECT_EQ(player().kingdomLv(), 0);
    stepSeconds(0.8);
    EXPECT_EQ(player().kingdomLv(), 1);
    EXPECT_EQ(manager().GetGem(), gems + 10);
    EXPECT_TRUE(profile.levelUpPanel->activeSelf());
    stepSeconds(1.5);
    // The profile closes a second after the change; the notice stays its two seconds.
    EXPECT_FALSE(profile.object().activeSelf());
    EXPECT_TRUE(profile.levelUpPanel->activeSelf());
    stepSeconds(1);
    EXPECT_FALSE(profile.levelUpPanel->activeSelf());
    // A tap with nothing to gain only says so.
    profile.upgradeKindomLvBtnTapped(false);
    EXPECT_EQ(player().kingdomLv(), 1);
    EXPECT_EQ(toasts().back(), T("C7ShareText14"));
}

TEST_F(Goals, TheKingdomWaitsForAnOpenPanelToClose) {
    player().newBestLevel(45);
    home();
    const Ref<Object> list(panel<EHTargetPanel>().object());
    UIEffectManager::Instance().showAnimFadeIn(list);
    stepSeconds(3);
    EXPECT_EQ(player().kingdomLv(), 0);
    UIEffectManager::Instance().hideAnimFadeOut(list);
    stepSeconds(1);
    EXPECT_EQ(player().kingdomLv(), 2);
}

TEST_F(Goals, OneSignUpClaimADayAndTheRoundGoesOn) {
    settings().tut_deco(1);
    home();
    EHSignUpPanel& signUp = panel<EHSignUpPanel>();
    // The first login of the day opens the sign-up by itself.
    EXPECT_TRUE(signUp.object().activeSelf());
    const Number gold = manager().GetCoin();
    signUp.signUpBtnTapped();
    signUp.signUpBtnTapped();
    stepSeconds(1);
    signUp.signUpBtnTapped();
    EXPECT_EQ(manager().GetCoin(), gold + Number(goals::signUpRewards()[0].amount));
    EXPECT_EQ(settings().SignUpDone(), 1);
    EXPECT_FALSE(signUp.claimBtn->activeSelf());
    EXPECT_FALSE(EHSignUpPanel::claimToday());

    // Tomorrow the second day pays; after the seventh the round starts again.
    settings().lastSignUpTime("19990101");
    const int gems = manager().GetGem();
    EXPECT_TRUE(EHSignUpPanel::claimToday());
    EXPECT_EQ(manager().GetGem(), gems + goals::signUpRewards()[1].amount);
    settings().signUpTimes(goals::kSignUpDays);
    settings().lastSignUpTime("19990101");
    EXPECT_TRUE(EHSignUpPanel::claimToday());
    EXPECT_EQ(settings().signUpTimes(), 1);
}

TEST_F(Goals, AnAchievementPaysItsGemsOnceAndSinksToTheEnd) {
    home();
    manager().addAchievementDataByType("login", 3);  // "Familiar Face": 3 days, 10 gems
    EHAchievementPanel& deeds = panel<EHAchievementPanel>();
    deeds.initAchievePanel();
    EXPECT_EQ(deeds.rows[0]->achievementId, 1);
    EXPECT_TRUE(deeds.rows[0]->claimBtn->activeSelf());
    const int gems = manager().GetGem();
    deeds.claimAchievement(2);                                              // 7 days: not yet
    for (const int unknown : {0, 987654}) deeds.claimAchievement(unknown);  // no such deed: nothing is paid
    deeds.rows[0]->claimBtnTapped();
    deeds.rows[0]->claimBtnTapped();
    stepSeconds(1);
    deeds.claimAchievement(1);
    EXPECT_EQ(manager().GetGem(), gems + 10);
    const std::size_t last = player().achievements().size() - 1;
    EXPECT_EQ(deeds.rows[last]->achievementId, 1);
    EXPECT_TRUE(deeds.rows[last]->receivedMark->activeSelf());
}

TEST_F(Goals, TheMainQuestWaitsForTheTutorialThenPaysOnceAndMovesOn) {
    home();
    EHMainTarget& quest = panel<EHMainTarget>();
    EXPECT_FALSE(quest.view->activeSelf());
    settings().tut_deco(1);
    quest.initMainTarget(false);
    ASSERT_TRUE(quest.view->activeSelf());
    EXPECT_EQ(quest.descText->text(), T("Mission_reach", "0", 5));
    EXPECT_TRUE(quest.goBtn->activeSelf());

    player().maxPassLevel(5);
    quest.initMainTarget(false);
    EXPECT_TRUE(quest.claimBtn->activeSelf());
    const Number gold = manager().GetCoin();
    quest.TargetStateBtnTapped();
    quest.claimBtnTapped();
    EXPECT_EQ(manager().GetCoin(), gold + Number(390));
    EXPECT_EQ(player().mainTargetID(), 2);
    // The next quest counts from its own start: hiring one knight.
    EXPECT_EQ(player().mainTarget()->missionType(), "hire");
    EXPECT_EQ(player().mainTarget()->targetNum(), 0);
    manager().addTargetHireNum();
    EXPECT_TRUE(EHMainTarget::isDone());
}

// A quest to hire says that the guild is full while it has no room, and asks for the hire again once it has.
TEST_F(Goals, TheMainQuestToHireSaysSoWhileTheGuildIsFull) {
    home();
    EHMainTarget& quest = panel<EHMainTarget>();
    settings().tut_deco(1);
    player().mainTargetID(2);
    player().refreshMainTarget(true);
    const int room = manager().getMaxKnightHireNum();
    for (int knight = 0; knight < room; ++knight) addKnight(100 + knight);
    ASSERT_FALSE(manager().checkIfCanHireKnight());
    quest.initMainTarget(false);
    EXPECT_EQ(quest.descText->text(), T("GuildFull"));
    EXPECT_TRUE(quest.goBtn->activeSelf());

    player().heroesOwned().pop_back();
    quest.initMainTarget(false);
    EXPECT_EQ(quest.descText->text(), T("Mission_hire", "0", 1));
    // Done before the guild filled, it is claimed as ever.
    manager().addTargetHireNum();
    addKnight(999);
    quest.initMainTarget(false);
    EXPECT_EQ(quest.descText->text(), T("Mission_hire", "0", 1));
    EXPECT_TRUE(quest.claimBtn->activeSelf());
}

TEST_F(Goals, BadgesFollowTheirConditionsAndHideWhenSeen) {
    home();
    Object& target = *scenes().findByName("TargetButton");
    EHBasicRedDotController& dot = *target.get<EHRedDotTarget>();
    dot.CheckRedDot();
    EXPECT_FALSE(dot.redDot->activeSelf());
    giveTarget(3, 11002, "hire", 2);
    dot.CheckRedDot();
    EXPECT_TRUE(dot.redDot->activeSelf());
    dot.hideRedDot();
    EXPECT_FALSE(dot.isShowRedDot);
    EXPECT_FALSE(dot.redDot->activeSelf());

    EHRedDotExchange& exchange = *target.add<EHRedDotExchange>();
    exchange.CheckRedDot();
    EXPECT_FALSE(exchange.isShowRedDot);
    manager().changeWoodNum(10);
    exchange.CheckRedDot();
    EXPECT_TRUE(exchange.isShowRedDot);

    // An empty seat and a free knight: the auto-team button says so until the team is filled.
    addKnight(11);
    BXHeroSelect& team = panel<BXHeroSelect>();
    team.showPanel();
    EXPECT_TRUE(team.reddotController->isShowRedDot);
    team.autoChooseKnightToBattle();
    EXPECT_FALSE(team.reddotController->isShowRedDot);
}

}  // namespace
}  // namespace tw
