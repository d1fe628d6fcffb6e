/*
 * Tests the tavern whose nine slots are redrawn every half hour, first through the bare time and
 * experience rules and then through the panel. What decides a draw is the stored stamp of the last
 * one compared with the half hour the clock is in. Each panel test therefore sets the stamp and
 * the clock before open(), and afterwards moves the clock by hand and steps frames.
 */
#include <gmock/gmock.h>

#include "data/rules_fixture.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_hire_half_hour.h"
#include "knights/hire/hire_rules.h"
#include "platform/clock.h"
#include "state/records/knights.h"
#include "state/records/settings.h"
#include "state/records/town.h"

namespace tw {
namespace {

TEST(HalfHourRules, StampsCountdownsAndTheCastleBand) {
    EXPECT_EQ(hire::halfHourStamp(2026, 3, 4, 10, 12), "202603041000");
    EXPECT_EQ(hire::halfHourStamp(2026, 3, 4, 10, 45), "202603041030");
    EXPECT_EQ(hire::nextHalfHourMinute("202603041000"), 30);
    EXPECT_EQ(hire::nextHalfHourMinute("202603041030"), 0);
    // The arguments are the current minute, the current second and the minute aimed at: from 10:20
    // to 30:00 is 19:40. A target of 0 means the next full hour, so 50:55 leaves 09:05.
    EXPECT_EQ(hire::halfHourCountdown(10, 20, 30), "19:40");
    EXPECT_EQ(hire::halfHourCountdown(12, 0, 30), "18:00");
    EXPECT_EQ(hire::halfHourCountdown(50, 55, 0), "09:05");

    struct Case {
        int rarity, castle, low, high;
    };
    // Castle 10 caps at 275; castle 1 caps at 5, under the rarity-2 band, which then gives its low end.
    for (const Case c :
         {Case{1, 10, 0, 275}, Case{5, 100, 1000, 2400}, Case{2, 1, 50, 50}, Case{3, 0, 300, 300}, Case{7, 10, 0, 0}}) {
        // Castle 0 falls back to the low end too, 300 for rarity 3, while a rarity of 7 yields 0
        // to 0.
        const hire::ExpRange band = hire::castleExpRange(c.rarity, c.castle);
        EXPECT_EQ(band.low, c.low) << c.rarity << " " << c.castle;
        EXPECT_EQ(band.high, c.high) << c.rarity << " " << c.castle;
    }
}

class HalfHourTavernTest : public RulesTest {
protected:
    HalfHourTavernTest() {
        Object& root =
            loadScene("<object name='Panels' anchor='fill'><knights.HalfHourTavern name='HalfHour'/></object>");
        tavern = root.find("Panels/HalfHour")->get<EHHireHalfHour>();
    }

    // The day is fixed at 4 March 2026, so stamps stored by the tests have to begin with 20260304
    // to count as the same day.
    void at(int hour, int minute, int second = 0) { service<Clock>().set(DateTime(2026, 3, 4, hour, minute, second)); }
    void open() {
        tavern->object().setActive(true);
        tavern->initHirePanel();
    }
    std::vector<int> slotIds() const {
        std::vector<int> ids;
        for (int i = 0; i < hire::kEmployerSlots; ++i) ids.push_back(manager().getEmployer(i)->employerId());
        return ids;
    }

    Ref<EHHireHalfHour> tavern;
};

TEST_F(HalfHourTavernTest, TheSlotsWaitForTheNextHalfHourAndADrawIsNeverMissed) {
    settings().employersRefreshTime("202603041000");
    at(10, 12, 30);
    open();
    EXPECT_EQ(manager().getEmployer(0)->employerId(), 0) << "no draw inside the stamp's half hour";
    EXPECT_EQ(tavern->nextRefreshTime, 30);
    step();
    EXPECT_THAT(tavern->cdTimeText->text(), testing::StartsWith("17:"));

    // Frames stopped over the half-hour minute: the first frame after it still draws.
    at(10, 31, 5);
    step();
    EXPECT_EQ(settings().employersRefreshTime(), "202603041030");
    EXPECT_NE(manager().getEmployer(0)->employerId(), 0);
    EXPECT_EQ(tavern->nextRefreshTime, 0);
    step();
    // Now aimed at the full hour: 60:00 less 31:05 is 28:55.
    EXPECT_EQ(tavern->cdTimeText->text(), "28:55");
}

TEST_F(HalfHourTavernTest, OneHalfHourDrawsTheSameSlotsAndALateOpeningDrawsAtOnce) {
    settings().employersRefreshTime("202603041000");
    at(10, 45, 7);
    open();
    EXPECT_EQ(settings().employersRefreshTime(), "202603041030");
    EXPECT_EQ(tavern->nextRefreshTime, 0);
    const std::vector<int> first = slotIds();
    for (int id : first) EXPECT_NE(id, 0);

    // The draw is seeded by the clock: the same second draws the same nine, paid or not.
    manager().ChangeGem(10 - manager().GetGem());
    // ChangeGem takes a difference, so the balance is exactly 10 here, the price of one refresh.
    tavern->refreshByGemBtnTapped();
    EXPECT_EQ(manager().GetGem(), 0);
    EXPECT_EQ(slotIds(), first);
    // With nothing left, the tap must leave the balance at 0 and not take it below.
    tavern->refreshByGemBtnTapped();
    EXPECT_EQ(manager().GetGem(), 0);
}

TEST_F(HalfHourTavernTest, TheRarityFollowsTheSceneWeightsUpToTheCareersGrade) {
    tavern->getKnightRandomLevel(3);
    std::array<int, 6> copies{};
    for (int rarity : tavern->knightLevelArr) ++copies[rarity];
    // Each rarity is entered as often as its weight says, 53 + 32 + 16 = 101 entries for rarities
    // 1 to 3. A grade of 3 keeps rarities 4 and 5 out altogether.
    EXPECT_EQ(copies[1], 53);
    EXPECT_EQ(copies[2], 32);
    EXPECT_EQ(copies[3], 16);
    EXPECT_EQ(copies[4] + copies[5], 0);
    EXPECT_EQ(tavern->getKnightRandomLevel(1), 1);
    EXPECT_EQ(tavern->getKnightRandomLevel(0), 1) << "a career hired at no grade draws the lowest rarity";
    // Grade 0 puts no entries in the array, so the 1 it returned was not picked from there.
    EXPECT_TRUE(tavern->knightLevelArr.empty());
}

}  // namespace
}  // namespace tw
