/*
 * Tests a rebirth from the stones it pays to the state it leaves behind. The pure parts come
 * first: the yield, its written breakdown and the conditions that open the door and a chapter. The
 * panel tests then take a cycle at level 150, open the door, confirm and step through the
 * sequence; payment and reset must fall in the same frame, so that an interrupted sequence leaves
 * both or neither. Later fixtures repeat this in the home scene, where a dialog comes first, and
 * with an older panel that pays by the breakdown's count.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <climits>

#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "engine/text/localization.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "progression/dimension/eh_dimension_boss.h"
#include "progression/rebirth/eh_reborn_info.h"
#include "progression/rebirth/eh_relic_panel.h"
#include "progression/rebirth/rebirth_yield.h"
#include "state/records/knights.h"
#include "state/records/town.h"
#include "town/home/eh_league.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/eh_android_back_controller.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/story/dialogs.h"

namespace tw {
namespace {

// One row of the yield table. The sums are text because they are compared through
// ConvertNumberToString; goldTerm is the gold's share before the multiplier.
struct YieldCase {
    const char* name;
    RebirthInputs in;
    int zoom;
    std::string stones;
    std::string crystals;
    std::string goldTerm;
};

// Leaves the other inputs at their defaults, which add no stones: level 100 alone pays 10. Gold is
// passed as text so that a row can go beyond 64 bits.
RebirthInputs inputs(int passLv, std::string gold = "0", int chapter = 0) {
    RebirthInputs in;
    in.passLv = passLv;
    in.gold = Number(gold);
    in.unlockedChapter = chapter;
    return in;
}

using RebirthYield = RulesTest;

TEST_F(RebirthYield, EachTermAndTheLevelMultiplier) {
    // Level 150 gives a term of 150 - 90 = 60. The six terms add up to 74 and the multiplier is 60
    // / 10 = 6, so the yield is 74 * 6 = 444.
    RebirthInputs example = inputs(150, "3400000");
    example.castleLevel = 10;
    example.star5Knights = 4;
    example.star5MaxLvKnights = 2;
    example.forgePotion = 95;
    example.star5Equipments = 12;
    RebirthInputs withCrystals = example;
    // Level 600 raises the level term to 510 and the multiplier to 51, so (510 + 14) * 51 = 26724.
    withCrystals.passLv = 600;
    withCrystals.unlockedChapter = 1;
    const std::vector<YieldCase> cases = {
        {"the worked example: terms 60, 3, 4, 3, 3, 1", example, 6, "444", "0", "3"},
        {"level 90 pays nothing whatever else",
         [] {
             // The gold alone still has a term of 90, but at level 90 the multiplier is 0 and
             // cancels the whole sum.
             RebirthInputs in = inputs(90, "90000000");
             in.castleLevel = 30;
             return in;
         }(),
         0, "0", "0", "90"},
        {"the first door, level 100", inputs(100), 1, "10", "0", "0"},
        {"level 109 is still x1", inputs(109), 1, "19", "0", "0"},
        {"level 110 is x2", inputs(110), 2, "40", "0", "0"},
        {"gold stops at 100", inputs(100, "150000000"), 1, "110", "0", "100"},
        {"gold under half a million is nothing", inputs(100, "499999"), 1, "10", "0", "0"},
        {"gold past the 64-bit range still counts", inputs(100, "99999999999999999999999999"), 1, "110", "0", "100"},
        {"crystals once a chapter is open", withCrystals, 51, "26724", "3", "3"},
    };
    // The multiplier drops its remainder: level 109 gives 19 * 1, level 110 gives 20 * 2 = 40.
    // Gold counts by the million, rounded, and stops at 100, so 150 million at level 100 pays (10
    // + 100) * 1 = 110.
    for (const YieldCase& c : cases) {
        StoneNum yield;
        yield.GetData(c.in);
        EXPECT_EQ(yield.SumZoom(), c.zoom) << c.name;
        EXPECT_EQ(yield.StoneSumNum.ConvertNumberToString(), c.stones) << c.name;
        EXPECT_EQ(yield.CrystalNum.ConvertNumberToString(), c.crystals) << c.name;
        EXPECT_EQ(yield.GoldNumStone.ConvertNumberToString(), c.goldTerm) << c.name;
    }
    StoneNum huge;
    huge.GetData(inputs(100, "99999999999999999999999999"));
    // The 64-bit field is held at its largest value; wrapping round could turn a huge fortune into
    // a small or negative one.
    EXPECT_EQ(huge.GoldNum, INT64_MAX);
}

TEST_F(RebirthYield, TheBreakdownRoundsTheGoldTwiceButThePanelPaysOnce) {
    StoneNum paid;
    // 1,499,600 is just under one and a half million, so a single rounding gives 1. Rounding on
    // the way lifts it to 1.5 million first, and the second rounding then gives 2.
    paid.GetData(inputs(100, "1499600"));
    EXPECT_EQ(paid.GoldNumStone, Number(1));
    const std::string text = elfStoneBreakdown(inputs(100, "1499600"));
    EXPECT_THAT(text, testing::HasSubstr(T("ElfStone_GoldNum") + Number(1499600).ToString() + " ->" + T("ElfStone") +
                                         "<color=#68C26CFF>2</color>"));
    // 10 for level 100 and 2 for the gold, times 1, make 12, where the panel's count comes to 11.
    EXPECT_THAT(text, testing::HasSubstr(T("ElfStoneAvailable") + T("LABEL_COLON") + "12</color>"));
    EXPECT_EQ(EHElfInfoPanel::getTextColor("green", "5"), "<color=#68C26CFF>5</color>");
    // An unknown colour name gives an empty text, so the value is dropped together with its
    // colour.
    EXPECT_EQ(EHElfInfoPanel::getTextColor("purple", "5"), "");
}

TEST_F(RebirthYield, EachLineOfTheBreakdownFitsItsPanelInEveryLanguage) {
    Object& root = loadScene("<object name='Panels' anchor='fill'><progression.ElfInfoPanel/></object>");
    const Ref<Text> breakdown =
        root.find("Panels/ElfInfoPanel/Window/Body/BreakdownInset/elfStoneCalcuText")->get<Text>();
    // Late in the game, with two and three figures in every term.
    RebirthInputs late = inputs(1499, "987654321000", 2);
    late.castleLevel = 60;
    late.star5Knights = 48;
    late.star5MaxLvKnights = 48;
    late.forgePotion = 990;
    late.star5Equipments = 480;
    for (const std::string_view language : Localization::kLanguages) {
        service<Localization>().setLanguage(language);
        const std::string text = elfStoneBreakdown(late);
        breakdown->setText(text);
        // A wrapped line would leave its figure on a line of its own.
        const auto lines = static_cast<int>(std::ranges::count(text, '\n')) + 1;
        // The line breaks in the text plus one is the number of lines if nothing wraps; a higher
        // count means that some line is too wide for the panel.
        EXPECT_EQ(breakdown->layout().lineCount, lines) << language << ":\n" << text;
        // The size used must also be the size set, or a text could pass by being shrunk to fit.
        EXPECT_EQ(breakdown->layout().fontSize, breakdown->fontSize) << language;
    }
    service<Localization>().setLanguage("English");
}

TEST(RebirthDoor, OpensAtTheChaptersHundredthLevelOnceTheTutorialRan) {
    // The door opens 100 levels into a chapter of 500: at 100 in chapter 0 and at 600 in chapter
    // 1, where 501 is too low.
    EXPECT_FALSE(rebirthDoorActive(99, 0, 0, 1));
    EXPECT_TRUE(rebirthDoorActive(100, 0, 0, 1));
    EXPECT_FALSE(rebirthDoorActive(100, 0, 0, 0)) << "the first rebirth waits for its tutorial";
    // Once a first rebirth is done, the tutorial flag no longer counts.
    EXPECT_TRUE(rebirthDoorActive(100, 0, 1, 0));
    EXPECT_FALSE(rebirthDoorActive(501, 1, 1, 1));
    EXPECT_TRUE(rebirthDoorActive(600, 1, 1, 1));
    // The next chapter unlocks at the end of the current one: 500 for chapter 0 and 1500 for
    // chapter 2, so 1499 is one short.
    EXPECT_FALSE(rebirthUnlocksChapter(499, 0));
    EXPECT_TRUE(rebirthUnlocksChapter(500, 0));
    EXPECT_FALSE(rebirthUnlocksChapter(1499, 2));
}

/// The home's rebirth door and panel, with a cycle played up to level 150.
class RebirthPanelTest : public RulesTest {
protected:
    // What a rebirth resets is given a value other than its reset value here, so that a test can
    // tell spared from reset. A new value that also counts towards the yield would change the 378
    // stones the tests expect.
    RebirthPanelTest() {
        Object& root = loadScene(
            "<object name='Panels' anchor='fill'>"
            "<image name='RebirthButton' size='140 140'><BXReactiveDoor door='.' relicPanel='RelicPanel' "
            "unlockTip='RebirthTip'/><image name='RebirthTip'/></image>"
            "<object name='BossButton'><EHDimensionBoss/></object>"
            "<progression.RelicPanel/><progression.RebirthOverlay/></object>");
        door = root.find("Panels/RebirthButton")->get<BXReactiveDoor>();
        panel = root.find("Panels/RelicPanel")->get<EHRelicPanel>();
        // The first rebirth's door stays shut until this tutorial flag is set.
        settings().tut_reborn(1);
        settings().tut_hire(1);
        player().maxPassLevel(150);
        player().newBestLevel(150);
        manager().SetCoin(Number(3400000));
        knight = &addKnight(7, 100001, 3);
        knight->n_exp("9000");
        player().decorations()->WallLv(6);
        player().dispatch()->WoodMineLv(3);
        player().forge()->forgeExp(80);
        settings().JobsLockState(1);
        settings().ForgeLockState(1);
        player().gem(77);
        GDELeagueData& league = *player().league();
        league.maxKnightHireLevel(4);
        league.unlockLvMage(2);
        league.maxDispatchNum(2);
        player().addHpPerc(20);
        player().kingdomLv(9);
        player().relics()[3]->isOwned(true);
        player().relics()[3]->upLv(5);
    }

    // initReactiveDoor has to come first: it works out from the records whether the door is open,
    // and the tap goes by that result.
    void open() {
        door->initReactiveDoor();
        door->activeBtnTapped();
        step();
    }

    /// Confirms and plays the whole sequence.
    void rebirth() {
        open();
        panel->ConfirmReactiveBtnTapped();
        // Payment and reset are done once kAnimSeconds is over; the glitch and the return home
        // come later and need further steps.
        stepSeconds(EHRelicPanel::kAnimSeconds + 0.1f);
    }

    // Tells a payment because the fixture starts without stones.
    bool paid() const { return manager().getElfStoneNum() > Number(); }
    // Fits a cycle begun in dimension 0; a test that starts from another dimension has to compare
    // the dimension itself.
    bool reset() const { return manager().GetDimension() == 1; }

    Ref<BXReactiveDoor> door;
    Ref<EHRelicPanel> panel;
    GDEHeroData* knight = nullptr;
};

/// What a rebirth resets and what each special tool spares: one case for each tool, and one without.
struct ToolCase {
    const char* tool;
    // The player's flag for the tool, as a pointer to member so that one test body can set and
    // read whichever it is given; null in the row without a tool.
    Field<bool> GDEPlayerData::*flag;
};

class RebirthToolTest : public RebirthPanelTest, public testing::WithParamInterface<ToolCase> {};

TEST_P(RebirthToolTest, ResetsTheCycleAndSparesWhatTheToolKeeps) {
    const ToolCase& c = GetParam();
    if (c.flag) (player().*c.flag)(true);
    rebirth();
    const std::string tool = c.tool;
    GDEPlayerData& p = player();
    // Each comparison sets two facts side by side: the value survived, and this row's tool is the
    // one that keeps it. A row therefore fails when its tool spares too little and also when it
    // spares what belongs to another tool.
    EXPECT_EQ(manager().GetCoin() == Number(3400000), tool == "keepCoin");
    EXPECT_EQ(p.heroesOwned()[0]->n_exp() == "9000", tool == "keepKnightsLv");
    EXPECT_EQ(p.decorations()->WallLv() == 6, tool == "keepDeco");
    EXPECT_EQ(p.forge()->forgeExp() == 80, tool == "keepForge");
    EXPECT_EQ(settings().ForgeLockState() == 1, tool == "keepForge");
    EXPECT_EQ(p.dispatch()->WoodMineLv() == 3, tool == "keepJob");
    EXPECT_EQ(settings().JobsLockState() == 1, tool == "keepJob");
    EXPECT_EQ(p.league()->maxDispatchNum() == 2, tool == "keepJob");
    // The hire level and the mage unlock go with keepDeco but the dispatch limit with keepJob,
    // although the league record holds all three.
    EXPECT_EQ(p.league()->maxKnightHireLevel() == 4, tool == "keepDeco");
    EXPECT_EQ(p.league()->unlockLvMage() == 2, tool == "keepDeco");
    // What no rebirth touches: the tool itself, the relics and their bonus, the kingdom.
    if (c.flag) {
        EXPECT_TRUE((p.*c.flag)());
    }
    EXPECT_TRUE(p.relics()[3]->isOwned());
    EXPECT_EQ(p.relics()[3]->upLv(), 5);
    EXPECT_EQ(p.addHpPerc(), 20);
    EXPECT_EQ(p.kingdomLv(), 9);
    // What every rebirth does, whatever the tools.
    EXPECT_EQ(manager().getElfStoneNum(), Number(378));
    // The 378 stones above are (60 + 3) * 6, from level 150 and 3.4 million gold. The fixture's
    // knight, wall and forge add nothing, and no tool changes the sum.
    EXPECT_EQ(manager().GetDimension(), 1);
    EXPECT_EQ(p.maxPassLevel(), 1);
    EXPECT_EQ(p.newBestLevel(), 150);
    EXPECT_EQ(p.gem(), 77);
    // The knight's level stays at 3 in each row, even where its n_exp was not kept.
    EXPECT_EQ(p.heroesOwned()[0]->lv(), 3);
    EXPECT_EQ(settings().goodsRefreshTime(), "19700101");
    EXPECT_EQ(settings().RefreshEmployersOnce(), 1);
    EXPECT_FALSE(door->isDoorActive);
    EXPECT_EQ(settings().openSceneAnimPlayed(), 0);
}

// The tool text has two uses: the test body compares it with its own literals, and it becomes the
// test's name. It has to be spelled as in the body and may hold only characters that GoogleTest
// accepts in a name, so no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Tools, RebirthToolTest,
                         testing::Values(ToolCase{"none", nullptr}, ToolCase{"keepCoin", &GDEPlayerData::keepCoin},
                                         ToolCase{"keepKnightsLv", &GDEPlayerData::keepKnightsLv},
                                         ToolCase{"keepDeco", &GDEPlayerData::keepDeco},
                                         ToolCase{"keepForge", &GDEPlayerData::keepForge},
                                         ToolCase{"keepJob", &GDEPlayerData::keepJob}),
                         [](const testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.tool); });

TEST_F(RebirthPanelTest, AtEveryMomentOfTheSequenceTheStonesAndTheResetGoTogether) {
    open();
    panel->ConfirmReactiveBtnTapped();
    const Ref<CommitGuard> guard = panel->object().get<CommitGuard>();
    // The guard has to hold from the confirmation on, or the taps in the loop would not be tested
    // against it.
    ASSERT_TRUE(guard->holding());
    EHAndroidBackController::Instance();
    // The check runs in each frame because a gap of even one would let a player who quits in it
    // keep the stones without a reset, or lose the cycle without being paid.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        // Whatever the player does meanwhile changes nothing: a second tap, the close button, a held back key.
        panel->ConfirmReactiveBtnTapped();
        panel->CloseBtnTapped();
        // The key is held for 80 frames, so that the press and the release reach the panel at
        // different moments of the sequence.
        if (frame == 10) input().sendKeyDown(Key::Escape);
        if (frame == 90) input().sendKeyUp(Key::Escape);
        ASSERT_EQ(paid(), reset()) << "frame " << frame;
        if (!paid()) {
            // Until the payment the panel has to stay up in spite of the close taps and the back
            // key.
            ASSERT_TRUE(panel->object().activeSelf()) << "frame " << frame;
        }
        step();
    }
    EXPECT_TRUE(paid());
    EXPECT_EQ(manager().getElfStoneNum(), Number(378)) << "paid once";
}

TEST_F(RebirthPanelTest, QuittingBeforeThePaymentLeavesTheCycleAsItWas) {
    open();
    panel->ConfirmReactiveBtnTapped();
    // Stops half a second short of the payment. The five seconds stepped after the scene is gone
    // would reveal a payment or a reset that runs on without it.
    stepSeconds(EHRelicPanel::kAnimSeconds - 0.5f);
    // The game closes: the scene and its sequence go.
    panel->object().parent()->destroy();
    step();
    stepSeconds(5);
    EXPECT_FALSE(paid());
    EXPECT_FALSE(reset());
    EXPECT_EQ(player().maxPassLevel(), 150);
    EXPECT_EQ(manager().GetCoin(), Number(3400000));
}

TEST_F(RebirthPanelTest, AChapterUnlockingRebirthOpensTheChapterInTheStepThatPays) {
    // The all-time best of 500 decides about the chapter, while the door goes by the level of this
    // cycle, still 150.
    player().newBestLevel(500);
    open();
    EXPECT_TRUE(door->isCanUnlockChapter);
    panel->ConfirmReactiveBtnTapped();
    stepSeconds(1);
    EXPECT_EQ(manager().getUnlockedChapter(), 0) << "nothing before the payment";
    stepSeconds(EHRelicPanel::kAnimSeconds);
    EXPECT_EQ(manager().getUnlockedChapter(), 1);
    EXPECT_EQ(player().killDimensionBoss(), 1);
    // The next cycle starts at the new chapter's first level, 500 + 1, and not at 1. The door is
    // shut again because chapter 1 asks for level 600.
    EXPECT_EQ(player().maxPassLevel(), 501);
    EXPECT_EQ(manager().getCrystalNum(), Number()) << "crystals were counted while no chapter was open";
    EXPECT_FALSE(door->isDoorActive);
}

TEST_F(RebirthPanelTest, TheFifthDimensionStaysHomeAndSaysSo) {
    // This rebirth leads from dimension 4 to 5. A first rebirth sets the flag below to 0, so it
    // starts at 1 here to show that it is left alone.
    player().dimension(4);
    settings().openSceneAnimPlayed(1);
    rebirth();
    // rebirth() ends just after the reset, so the waits from here on walk through the pause, the
    // glitch and the crossing one after another.
    stepSeconds(EHRelicPanel::kAfterResetSeconds + 0.1f);
    EXPECT_TRUE(panel->glitch->object().activeSelf());
    stepSeconds(EHRelicPanel::kGlitchSeconds + EHRelicPanel::kCrossSeconds);
    EXPECT_FALSE(panel->glitch->object().activeSelf());
    EXPECT_EQ(settings().openSceneAnimPlayed(), 1) << "no story from the fifth dimension on";
    stepSeconds(1);
    EXPECT_FALSE(panel->rebornAnim->activeSelf());
    // The guard taken at the confirmation has to be released by the time the sequence is over.
    EXPECT_FALSE(panel->object().get<CommitGuard>()->holding());
}

TEST_F(RebirthPanelTest, AClosedDoorRefusesAndTheCompensationIsOfferedOnce) {
    // One level short of the door's 100. The door is worked out again after the change, and the
    // tap must then leave the panel closed.
    player().maxPassLevel(99);
    door->initReactiveDoor();
    door->activeBtnTapped();
    EXPECT_FALSE(panel->object().activeSelf());

    // In dimension 0 there has been no rebirth to make up for, so the check settles the flag at 1
    // straight away.
    player().dimension(0);
    panel->CheckElfStoneCompensation();
    EXPECT_EQ(settings().GetElfStoneCompensation(), 1) << "nothing is owed before a rebirth";
}

TEST_F(RebirthPanelTest, TheWidgetShowsTheStoreAfterTheFirstRebirthAndIntroducesItOnce) {
    Object& root = loadScene(
        "<object name='Top' anchor='fill'><progression.RebornInfo/><progression.ElfInfoPanel/>"
        "<progression.ElfStorePanel/><progression.ElfItemDetail/></object>");
    const Ref<EHRebornInfo> widget = root.find("Top/RebornInfo")->get<EHRebornInfo>();
    step();
    EXPECT_FALSE(widget->elfStoneStore->activeSelf());
    EXPECT_FALSE(widget->elfStoneTrans->activeSelf()) << "no stones, no counter";
    manager().addElfStoneNum(Number(1));
    // The widget does not have to follow the records by itself; after a change the test asks it to
    // draw again.
    widget->initRebornInfoPanel();
    EXPECT_TRUE(widget->elfStoneTrans->activeSelf());
    EXPECT_EQ(widget->elfStoneNumText->text(), "1");

    player().dimension(1);
    widget->initRebornInfoPanel();
    EXPECT_TRUE(widget->elfStoneStore->activeSelf());
    EXPECT_EQ(widget->rebornTimesText->text(), T("RebornTimes") + "1");
    EXPECT_EQ(settings().FirstTimeShowRelicStore(), 1);
    EXPECT_TRUE(settings().IsShowCrossTip());
    // Cleared by hand to see whether it comes back: FirstTimeShowRelicStore is already 1, so
    // another draw must not raise the tip again.
    settings().IsShowCrossTip(false);
    widget->initRebornInfoPanel();
    EXPECT_FALSE(settings().IsShowCrossTip()) << "the introduction comes once";
}

/// The home as it ships, its rebirth panel wired to the dimension boss's entry.
class HomeRebirthTest : public RulesTest {
protected:
    // Level 520 with no chapter unlocked is past 500, so this rebirth opens a chapter. Flags and
    // records are written before the scene loads, so that the home starts from them.
    HomeRebirthTest() {
        settings().tut_reborn(1);
        settings().tut_hire(1);
        settings().tut_start_game(1);
        settings().tut_deco(1);
        player().dimension(1);
        player().maxPassLevel(520);
        player().newBestLevel(520);
        // A static flag outlives a single test, so a transition marked by an earlier one could
        // otherwise still be set here.
        WMLoadingSceneController::isTransitingScene = false;
        scenes().loadNow("HomeScene");
        stepSeconds(1);
        door = scenes().findFirst<BXReactiveDoor>(Search::All);
        panel = scenes().findFirst<EHRelicPanel>(Search::All);
    }

    static Ref<Object> dialogLayer() { return EHHomeUIController::Instance()->dialogLayer; }

    Ref<BXReactiveDoor> door;
    Ref<EHRelicPanel> panel;
};

TEST_F(HomeRebirthTest, ARebirthThatOpensAChapterFirstPlaysTheChaptersEndDialog) {
    ASSERT_TRUE(panel->dimensionBoss) << "the panel reaches the boss's entry";
    door->initReactiveDoor();
    ASSERT_TRUE(door->isCanUnlockChapter);
    door->activeBtnTapped();
    stepSeconds(0.5f);
    // With a chapter to open, the confirmation brings up the dialog and the sequence has to wait
    // for its end.
    panel->ConfirmReactiveBtnTapped();
    stepSeconds(1);
    const Ref<WMDialogManager> box = dialogLayer()->inChildren<WMDialogManager>();
    ASSERT_TRUE(dialogLayer()->activeInHierarchy());
    EXPECT_EQ(box->content->text(), T("DIA_DBOSS_END_0"));
    // Longer than the whole animation, so a rebirth that did not wait for the dialog would have
    // happened by now.
    stepSeconds(EHRelicPanel::kAnimSeconds + 1);
    EXPECT_EQ(manager().getUnlockedChapter(), 0) << "the rebirth waits for the dialog";
    EXPECT_FALSE(panel->isProcessReactive);

    // Eight taps are an upper bound that keeps a dialog without an end from hanging the test; the
    // check after the loop then fails instead.
    for (int line = 0; line < 8 && dialogLayer()->activeSelf(); ++line) {
        box->DialogButtoTapped();
        stepSeconds(1);
    }
    EXPECT_FALSE(dialogLayer()->activeSelf());
    EXPECT_TRUE(panel->isProcessReactive);
    // The second stepped after the last tap already counts towards the sequence, so kAnimSeconds
    // more is enough to pass the payment.
    stepSeconds(EHRelicPanel::kAnimSeconds);
    EXPECT_EQ(manager().getUnlockedChapter(), 1);
    EXPECT_EQ(player().killDimensionBoss(), 1);
    EXPECT_EQ(player().maxPassLevel(), 501);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

/// The older rebirth panel beside the home's door, with the cycle of the panel's test.
class RebirthSelectTest : public RebirthPanelTest {
protected:
    // The base fixture has already built the door and the cycle. The door lies outside the older
    // panel's markup, so it is linked by hand once both exist.
    RebirthSelectTest() {
        Object& root = loadScene(R"xml(
          <object name='OldRebirth' anchor='fill'>
            <CanvasGroup/>
            <EHRelicSelect relicConfirmText='View/Content/Words' rebornAnim='Anim' glitch='Glitch' scrollRect='View'/>
            <image name='View' size='800 600'>
              <ScrollView content='Content'/>
              <object name='Content' anchor='fill-top' pivot='top' size='0 3000'>
                <text name='Words' anchor='fill'/>
              </object>
            </image>
            <object name='Anim' active='false'/>
            <object name='Glitch' active='false'><EHGlitchEffect bands=''/></object>
          </object>)xml");
        select = root.find("OldRebirth")->get<EHRelicSelect>();
        select->_reactiveDoor = door;
        // Marks the compensation as settled; while it is owed, a confirmation brings up the offer
        // and starts no rebirth.
        settings().GetElfStoneCompensation(1);
    }

    Ref<EHRelicSelect> select;
};

TEST_F(RebirthSelectTest, TheTextExplainsTheRebirthAndTheBreakdownFromTheTop) {
    const Ref<ScrollView> view = select->scrollRect;
    // Moved to the bottom first, so that the later check can see the panel's opening bring it back
    // to the top.
    view->setVerticalPosition(0);
    select->initRelicSelectPanel();
    const std::string expected = T("ReincarnateText") + "\n\n" + T("ElfStoneCalcuInfo") + "\n" +
                                 elfStoneBreakdown(RebirthInputs::current()) + "\n\n" + T("ConfirmRebornText");
    EXPECT_EQ(select->relicConfirmText->text(), expected);
    EXPECT_FLOAT_EQ(view->normalizedPosition().y, 1) << "the view at its top";
    // A text equal to its key would mean that the key has no translation.
    for (const char* key : {"ReincarnateText", "ReincarnateTextSix", "ElfStoneCalcuInfo", "ConfirmRebornText"})
        EXPECT_NE(T(key), key) << "a text of its own";

    // The flag swaps the opening paragraph. It sits on the shared game manager, so it is cleared
    // again after the check.
    BXGameManager::Instance().DEBUG_KEEP_SIX_KNIGHT = true;
    select->initRelicSelectPanel();
    EXPECT_THAT(select->relicConfirmText->text(), testing::StartsWith(T("ReincarnateTextSix") + "\n\n"));
    BXGameManager::Instance().DEBUG_KEEP_SIX_KNIGHT = false;
}

TEST_F(RebirthSelectTest, ItPaysWhatTheBreakdownCountsWhenTheRebirthRuns) {
    // 1,499,600 gold is one stone to the newer panel and two to the breakdown, which rounds twice.
    manager().SetCoin(Number(1499600));
    select->initRelicSelectPanel();
    // Counted when the rebirth runs, not when the panel opened.
    player().maxPassLevel(160);
    // Going from level 150 to 160 raises the level term from 60 to 70 and the multiplier from 6 to
    // 7, so a count kept from the panel's opening would not match this one.
    const Number expected = BreakdownYield::of(RebirthInputs::current()).stones;
    StoneNum newer;
    newer.GetData(RebirthInputs::current());
    // The newer count is (70 + 1) * 7 = 497 here. If the two were equal, the payment could not
    // show which of them was used.
    ASSERT_NE(expected, newer.StoneSumNum) << "the fixture tells the two counts apart";
    select->confirmBtnTapped();
    EXPECT_TRUE(select->isProcessReactive);
    stepSeconds(EHRelicPanel::kAnimSeconds + 0.1f);
    EXPECT_EQ(manager().getElfStoneNum(), expected);
    EXPECT_EQ(manager().GetDimension(), 1);
    EXPECT_EQ(player().maxPassLevel(), 1);
    EXPECT_EQ(manager().GetCoin(), Number()) << "the run is reset as by the newer panel";
    EXPECT_FALSE(door->isDoorActive);
    // A further confirmation on the same panel must neither pay nor reset again, even after time
    // for a whole sequence.
    select->confirmBtnTapped();
    stepSeconds(EHRelicPanel::kAnimSeconds + 0.1f);
    EXPECT_EQ(manager().getElfStoneNum(), expected) << "one panel, one rebirth";
}

TEST_F(RebirthSelectTest, WhileTheCompensationIsOwedAConfirmOffersItInstead) {
    // Rebirths already made and a flag at 0 together mean that the compensation is still owed.
    player().dimension(2);
    settings().GetElfStoneCompensation(0);
    select->confirmBtnTapped();
    step();
    EXPECT_FALSE(select->isProcessReactive) << "no rebirth";
    EXPECT_EQ(manager().GetDimension(), 2);
    EXPECT_EQ(settings().GetElfStoneCompensation(), 0) << "offered, not yet taken";
    EXPECT_TRUE(scenes().findFirst<WMPopoutController>()) << "the offer's box";
}

}  // namespace
}  // namespace tw
