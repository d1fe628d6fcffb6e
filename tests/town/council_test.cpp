/*
 * Tests the council's missions, first the rules for drawing, progress and reward on plain values,
 * then the panel and its members in a small scene. Each member has a saved record with a state and
 * a mission, which tests write directly; initialising the panel then draws missions for idle
 * members and works out progress for those already accepted. Draws depend on the time, so the
 * clock is set by hand.
 */
#include "data/rules_fixture.h"
#include "platform/clock.h"
#include "state/records/goals.h"
#include "town/council/council_rules.h"
#include "town/council/eh_congress_panel.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

// Builds a row in the form the mission table delivers, with each cell as text. The two pairs are
// the windows for the castle's level and the player's best level, and repeat 0 marks a mission
// that may appear only once.
TableRow missionRow(int id, int castleMin, int castleMax, int bestMin, int bestMax, int repeat) {
    return {{"id", std::to_string(id)},
            {"castleLevelMin", std::to_string(castleMin)},
            {"castleLevelMax", std::to_string(castleMax)},
            {"requireMinCondition", std::to_string(bestMin)},
            {"requireMaxCondition", std::to_string(bestMax)},
            {"repeatAppear", std::to_string(repeat)}};
}

TEST(CouncilRules, TheDrawTakesRowsThatSuitTheCastleAndTheBestLevel) {
    // The rule asks this callback whether a mission was shown before. Two versions let the same
    // non-repeating row 12050 be accepted in one call and refused in the other.
    const auto never = [](int) { return false; };
    const auto shown = [](int id) { return id == 12050; };
    struct Case {
        const char* what;
        TableRow row;
        int castle;
        int best;
        bool drawable;
    };
    // Both windows include their ends: castle 5 fits 2 to 5, and best level 19 fits 0 to 19. In
    // the last row the missing castle minimum and the unreadable maximum both become 0, so only a
    // castle at level 0 fits.
    const Case cases[] = {
        {"a main mission", missionRow(12012, 0, 30, 0, 500, 1), 1, 10, false},
        {"the first council mission", missionRow(12013, 0, 30, 0, 19, 1), 0, 19, true},
        {"castle below the window", missionRow(12020, 2, 30, 0, 500, 1), 1, 10, false},
        {"castle at the window's top", missionRow(12020, 2, 5, 0, 500, 1), 5, 10, true},
        {"best level past the window", missionRow(12021, 0, 30, 20, 49, 1), 3, 50, false},
        {"best level 900 reads as 500", missionRow(12090, 0, 30, 450, 500, 1), 3, 900, true},
        {"non-repeating and never shown", missionRow(12051, 0, 30, 0, 500, 0), 3, 10, true},
        {"non-repeating and shown", missionRow(12050, 0, 30, 0, 500, 0), 3, 10, false},
        {"damaged cells read as 0",
         {{"id", "12030"}, {"castleLevelMax", "x"}, {"requireMaxCondition", "30"}, {"repeatAppear", "1"}},
         0,
         5,
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(council::drawable(c.row, c.castle, c.best, shown), c.drawable) << c.what;
    }
    EXPECT_TRUE(council::drawable(missionRow(12050, 0, 30, 0, 500, 0), 3, 10, never));
}

TEST(CouncilRules, DrawsComeThirtySecondsApartAndAClockSetBackWaits) {
    const DateTime now(2027, 3, 1, 10, 0, 0);
    // A time that was never set or cannot be read counts as due, so a damaged setting cannot block
    // draws for ever.
    EXPECT_TRUE(council::drawDue(council::kNeverDrawn, now));
    EXPECT_TRUE(council::drawDue("garbage", now));
    // 09:59:31 is 29 seconds before the clock and 09:59:30 is exactly 30, so the limit itself
    // already counts as due.
    EXPECT_FALSE(council::drawDue("20270301095931", now));
    EXPECT_TRUE(council::drawDue("20270301095930", now));
    // The last draw lies ahead of a clock put back.
    EXPECT_FALSE(council::drawDue("20270301110000", now));
    // Seeds wrap in 32 bits: "1231235959" times ten passes the int range.
    EXPECT_EQ(council::drawSeed(2, DateTime(2027, 12, 31, 23, 59, 59)), static_cast<int>(2u + 10u * 1231235959u));
}

TEST(CouncilRules, OnlyAcceptedAndDoneMissionsMoveWithTheirProgress) {
    using S = NPCState;
    EXPECT_EQ(council::evaluate(S::MissionDispatched, 2, 2), S::MissionDone);
    // A finished mission falls back when its items are spent before the hand-in, so done is not a
    // final state.
    EXPECT_EQ(council::evaluate(S::MissionDone, 1, 2), S::MissionDispatched);
    EXPECT_EQ(council::evaluate(S::MissionDispatched, 1, 2), S::MissionDispatched);
    EXPECT_EQ(council::evaluate(S::Idle, 9, 2), S::Idle);
    EXPECT_EQ(council::evaluate(S::MissionCanDispatch, 9, 2), S::MissionCanDispatch);

    const council::Requirement need = council::parseRequirement("material,10016,2");
    EXPECT_EQ(need.kind, "material");
    EXPECT_EQ(need.kindId, 10016);
    EXPECT_EQ(need.number, 2);
    // Parts left out read as 0 instead of failing.
    EXPECT_EQ(council::parseRequirement("castleLv").number, 0);
    // {0} takes the name and {1} the number, each wherever it occurs, because translations may
    // repeat or reorder them.
    EXPECT_EQ(council::fillMissionText("Bring {1} {0}, {1} in all", "Boar Hide", 3), "Bring 3 Boar Hide, 3 in all");
    council::Mission mission;
    mission.rewardGold = 900;
    EXPECT_EQ(council::rewardGold(mission, 2), 1800);
}

class Council : public RulesTest {
protected:
    // A fixed start time makes the thirty-second limits exact and keeps the tests independent of
    // the real clock.
    Council() { service<Clock>().set(DateTime(2027, 3, 1, 10, 0, 0)); }

    EHCongressPanel& load() {
        Object& root = loadScene(R"(<object name="Panels" anchor="fill"><town.Council/><goals.Targets/>
            <object name="CouncilWay"><EHRedDotCongress/><goals.RedDot/></object></object>)");
        return *root.find("Panels/CongressPanel")->get<EHCongressPanel>();
    }
    // The same record the panel reads, so a state written here is seen at the next
    // initCongressPanel.
    static RecordRef<GDENpcData> npc(int index) { return EHCongressPanel::npcRecord(index); }
};

TEST_F(Council, OnlyIdleMembersDrawAndTheDrawWaitsThirtySeconds) {
    EHCongressPanel& panel = load();
    npc(1)->state(static_cast<int>(NPCState::MissionDispatched));
    npc(1)->targetId(12014);
    panel.initCongressPanel();
    EXPECT_EQ(npc(0)->state(), static_cast<int>(NPCState::MissionCanDispatch));
    EXPECT_EQ(npc(1)->targetId(), 12014);
    EXPECT_GE(npc(0)->targetId(), 12013);
    EXPECT_TRUE(panel.congressNPCs[0]->object().activeSelf());
    // The second member has already handed out its mission, so it keeps 12014 and is not shown
    // among those with something to offer.
    EXPECT_FALSE(panel.congressNPCs[1]->object().activeSelf());

    npc(0)->state(static_cast<int>(NPCState::Idle));
    // The first draw stored its time, so at 29 seconds an idle member stays idle, and the one
    // second added below makes the draw due.
    service<Clock>().advanceSeconds(29);
    panel.initCongressPanel();
    EXPECT_EQ(npc(0)->state(), static_cast<int>(NPCState::Idle));
    service<Clock>().advanceSeconds(1);
    panel.initCongressPanel();
    EXPECT_EQ(npc(0)->state(), static_cast<int>(NPCState::MissionCanDispatch));
}

TEST_F(Council, AHandInPaysOnceAndTakesTheItems) {
    EHCongressPanel& panel = load();
    manager().addMaterial(10016, 5);
    npc(0)->state(static_cast<int>(NPCState::MissionDispatched));
    npc(0)->targetId(12033);
    // One second before the clock, so no draw is due and the other members stay as they are during
    // the hand-in.
    settings().missionRefreshTime("20270301095959");
    panel.initCongressPanel();
    EHCongressNPC& member = *panel.congressNPCs[0];
    ASSERT_TRUE(member.isMissionDone);
    const int gems = player().gem();
    const std::string coins = player().n_coin();
    member.showDialogComplete();
    const auto boxes = scenes().findAll<WMPopoutController>();
    ASSERT_EQ(boxes.size(), 1u);
    boxes.front()->ConfirmTapped();
    // A second tap on the same box must do nothing. The mission takes 2 of the 5 items, so 3 must
    // be left; a second hand-in would leave 1.
    boxes.front()->ConfirmTapped();
    stepSeconds(1);
    EXPECT_EQ(player().gem(), gems + member.targetBonusGemNum);
    EXPECT_GT(Number(player().n_coin()), Number(coins));
    EXPECT_EQ(manager().getMaterialNum(10016), 3);
    EXPECT_EQ(npc(0)->state(), static_cast<int>(NPCState::Idle));
}

}  // namespace
}  // namespace tw
