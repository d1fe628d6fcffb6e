#include "town/jobs/job_rules.h"

#include <gtest/gtest.h>

#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "town/jobs/eh_jobs_panel.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

DateTime at(int hour, int minute, int second) {
    return DateTime(2027, 3, 1, hour, minute, second);
}

TEST(JobRules, PricesAndRatesFollowTheLevel) {
    EXPECT_EQ(jobs::upgradePrice(5, 0), 100000);
    EXPECT_EQ(jobs::upgradePrice(5, 49), 5000000);
    EXPECT_EQ(jobs::goldPerTick(0, 0, 1), Number(3));
    EXPECT_EQ(jobs::goldPerTick(0, 2, 1), Number(6));
    // Double gold doubles the pay, never the cap.
    EXPECT_EQ(jobs::goldPerTick(0, 2, 2), Number(12));
    EXPECT_EQ(jobs::cap(0, 0), Number(100));
    EXPECT_EQ(jobs::cap(0, 2), Number(200));
    EXPECT_EQ(jobs::cap(5, 50), Number(150000000));
}

TEST(JobRules, WholeTicksArePaidUpToTheCap) {
    struct Case {
        const char* what;
        DateTime now;
        int stored;
        int gold;
        DateTime start;
        int remain;
    };
    const DateTime start = at(10, 0, 0);
    const Case cases[] = {
        {"25 s at 6 a tick", at(10, 0, 25), 0, 12, at(10, 0, 20), 5},
        {"an exact boundary", at(10, 0, 30), 0, 18, at(10, 0, 30), 10},
        // The surplus is lost, and the next tick starts at the last boundary, not at the refresh.
        {"a day away", at(23, 59, 55), 50, 200, at(23, 59, 50), 5},
        {"years ahead", DateTime(2090, 1, 1), 0, 200, DateTime(2090, 1, 1), 10},
        // A clock set back pays nothing and takes nothing.
        {"an hour back", at(9, 0, 0), 40, 40, at(9, 0, 0), 10},
        {"5 s back", at(9, 59, 55), 40, 40, at(10, 0, 0), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const jobs::Credit paid =
            jobs::credit(Number(c.stored), start, c.now, 10, jobs::goldPerTick(0, 2, 1), jobs::cap(0, 2));
        EXPECT_EQ(paid.gold, Number(c.gold));
        EXPECT_EQ(paid.start.stamp(), c.start.stamp());
        EXPECT_EQ(paid.remainSeconds, c.remain);
    }
}

TEST(JobRules, TheCountdownReadsHoursMinutesAndSeconds) {
    EXPECT_EQ(jobs::clockText(5000), "01:23:20");
    EXPECT_EQ(jobs::clockText(9), "00:00:09");
    EXPECT_EQ(jobs::clockText(-3), "00:00:00");
}

class Jobs : public RulesTest {
protected:
    EHJobsPanel& open() {
        service<Clock>().set(at(10, 0, 0));
        scenes().loadNow("HomeScene");
        step();
        EHJobsPanel& panel = *scenes().findFirst<EHJobsPanel>(Search::All);
        panel.initJobsPanel();
        return panel;
    }
};

TEST_F(Jobs, TheLastLevelReadsMaxEverywhereAndALockedJobHasNothingToCollect) {
    for (int lv = 0; lv < 49; ++lv) manager().addJobsUnlockLv(5);
    manager().setJobsStartTime(5, at(10, 0, 0).stamp());
    player().n_coin("5000000");
    EHJobsPanel& panel = open();
    EHSingleJob& city = *panel.jobs[5];
    EXPECT_EQ(city.priceText->text(), "5.0M");
    city.upgradeBtnTapped();
    EXPECT_EQ(manager().getJobsUnlockLv(5), 50);
    EXPECT_EQ(manager().GetCoin(), Number::Zero);
    EXPECT_EQ(city.priceText->text(), T("MAX"));
    EXPECT_EQ(city.upgradeLabel->text(), T("MAX"));
    EXPECT_FALSE(city.upgradeSign->activeSelf());
    city.upgradeBtnTapped();
    EXPECT_EQ(manager().getJobsUnlockLv(5), 50);

    EHSingleJob& forest = *panel.jobs[0];
    EXPECT_EQ(forest.capacityText->text(), "0/100");
    EXPECT_EQ(forest.levelText->text(), "Lv.0");
    EXPECT_FALSE(forest.collectImg->object().activeSelf());
    forest.collectBtnTapped();
    EXPECT_EQ(manager().GetCoin(), Number::Zero);
    // Unlocking brings the Collect button back in place of the Unlock one.
    player().n_coin("1000000000");
    forest.upgradeBtnTapped();
    EXPECT_EQ(manager().getJobsUnlockLv(0), 1);
    EXPECT_TRUE(forest.collectImg->object().activeSelf());
}

// The home's jobs badge credits the jobs whenever it re-checks itself, so gold piles up without the panel ever
// being opened; a double-gold period pays twice for every tick credited, also ticks that ended before it began.
// Collecting names the gold it gave as a word and a number, apart.
TEST_F(Jobs, CollectingSaysHowMuchGoldItGave) {
    EHJobsPanel& panel = open();
    EHSingleJob& forest = *panel.jobs[0];
    player().n_coin("1000000");
    forest.upgradeBtnTapped();
    service<Clock>().set(at(10, 0, 25));
    forest.initJob();
    forest.collectBtnTapped();
    std::vector<std::string> toasts;
    for (const Ref<WMPopoutController>& popout : scenes().findAll<WMPopoutController>(Search::All))
        if (popout->messageText) toasts.push_back(popout->messageText->text());
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), T("YouGetRewards") + " 6"), toasts.end())
        << testing::PrintToString(toasts);
}

TEST_F(Jobs, TheHomeBadgeCreditsJobsAndDoubleGoldPaysTwiceUnderTheSameCap) {
    manager().addJobsUnlockLv(0);
    manager().addJobsUnlockLv(0);
    manager().setJobsStartTime(0, at(10, 0, 0).stamp());
    manager().addJobsUnlockLv(1);
    manager().setJobsStartTime(1, at(9, 0, 0).stamp());
    service<Clock>().set(at(10, 0, 25));
    scenes().loadNow("HomeScene");
    step();
    EXPECT_EQ(manager().getJobsCurrGoldNum(0), Number(12));
    EXPECT_EQ(manager().getJobsStartTime(0), at(10, 0, 20).stamp());
    // An hour of wood at 15 a tick is far past its cap of 500.
    EXPECT_EQ(manager().getJobsCurrGoldNum(1), Number(500));

    settings().doubleCoinState(1);
    settings().doubleCoinStartTime(at(10, 0, 50).stamp());
    service<Clock>().set(at(10, 1, 0));
    EHJobsPanel& panel = *scenes().findFirst<EHJobsPanel>(Search::All);
    panel.initJobsPanel();
    // Four ticks (10:00:20 to 10:01:00) at 2 x 6 each.
    EXPECT_EQ(manager().getJobsCurrGoldNum(0), Number(12 + 4 * 12));
    EXPECT_EQ(manager().getJobsCurrGoldNum(1), Number(500));
}

}  // namespace
}  // namespace tw
