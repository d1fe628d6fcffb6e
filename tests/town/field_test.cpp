/*
 * Covers entering the two dungeons from the home: when an entry is refused, what an accepted one
 * changes, how replays and new days affect the count, and which drops the Hut shows. Entries are
 * counted in the settings for each dungeon, while the kind of run and its start level sit in a
 * shared game manager. An accepted entry also starts a scene load, so tests settle the loader
 * between entries.
 */
#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "progression/rewards/drop_cell.h"
#include "town/field/eh_field_panel.h"
#include "town/field/house_rules.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

class Houses : public RulesTest {
protected:
    // The game manager is shared beyond a single test, so the run kind and the loader are put in a
    // known state both before and after each one.
    Houses() {
        settleLoader();
        BXGameManager::Instance().gameType = GameType::Normal;
    }
    ~Houses() override {
        settleLoader();
        BXGameManager::Instance().gameType = GameType::Normal;
    }

    // The knight is added before being seated, since the seat holds only its number.
    void seatKnight() {
        addKnight(77);
        manager().SetHeroTeam(0, 77);
    }
};

TEST_F(Houses, ARefusedEntryLeavesTheRunKindAndTheEntriesAlone) {
    // Best levels differ by run kind: a refusal that switched the kind would show the dungeon's best on the home.
    player().maxPassLevel(40);
    player().maxMountainPassLv(3);
    player().potionUnlockedNum(5);
    struct Case {
        std::string_view tag;
        bool seated;
        field::Refusal refusal;
    };
    // The second case would also fail for its empty team, so it shows that the Mountain looks at
    // the bag first. The third has the same bag, yet the Hut names only the team.
    for (const Case& c :
         {Case{"MOUNTAIN", true, field::Refusal::BagFull}, Case{"MOUNTAIN", false, field::Refusal::BagFull},
          Case{"HUT", false, field::Refusal::EmptyTeam}}) {
        if (c.seated && manager().checkIFHeroTeamEmpty()) seatKnight();
        if (!c.seated) player().heroesTeam()[0] = 0;
        EXPECT_EQ(field::runRefusal(c.tag), c.refusal) << c.tag;
        EXPECT_FALSE(field::enterGame(c.tag)) << c.tag;
        EXPECT_EQ(BXGameManager::Instance().gameType, GameType::Normal) << c.tag;
        // 40 is the best level of normal runs; had the refusal left the Mountain as the run kind,
        // this would read 3.
        EXPECT_EQ(manager().GetMaxPassLevel(), 40) << c.tag;
        EXPECT_EQ(settings().EnterTimeHUT() + settings().EnterTimeMOUNTAIN(), 0) << c.tag;
    }
    // The Hut asks nothing of the bag.
    seatKnight();
    EXPECT_EQ(field::runRefusal("HUT"), field::Refusal::None);
}

TEST_F(Houses, AnEntryCountsAndStartsTheDungeonFromItsFirstLevel) {
    seatKnight();
    player().n_coin("1234");
    BXGameManager& game = BXGameManager::Instance();
    // Left over from an earlier run: the entry must replace it with 1, not continue from it.
    game.startLevel = 37;
    ASSERT_TRUE(field::enterGame("MOUNTAIN"));
    EXPECT_EQ(game.gameType, GameType::Mountain);
    EXPECT_EQ(game.startLevel, 1);
    EXPECT_EQ(game.currentLevel, 1);
    // The purse is noted at the start of the run.
    EXPECT_EQ(game.gameStartGoldNum.ConvertNumberToString(), "1234");
    EXPECT_EQ(settings().EnterTimeMOUNTAIN(), 1);
    EXPECT_EQ(settings().EnterTimeHUT(), 0);
    EXPECT_EQ(WMLoadingSceneController::sceneToLoad, "GameScene");
}

TEST_F(Houses, TheReplayOfADungeonRunSpendsAnEntryUntilNoneAreLeft) {
    seatKnight();
    // Two entries used leave one, so the replay below takes the count to 3 and the next is refused
    // without raising it.
    settings().EnterTimeHUT(2);
    EXPECT_TRUE(field::replayHouseRun(GameType::Hut));
    EXPECT_EQ(settings().EnterTimeHUT(), 3);
    // Finishes the load begun by the first replay, so that the next refusal comes from the count
    // and not from a load still under way.
    settleLoader();
    EXPECT_FALSE(field::replayHouseRun(GameType::Hut));
    EXPECT_EQ(settings().EnterTimeHUT(), 3);
    EXPECT_FALSE(field::replayHouseRun(GameType::Normal));
}

TEST_F(Houses, EachDungeonKeepsItsOwnDayOfEntries) {
    settings().EnterTimeHUT(3);
    settings().EnterTimeMOUNTAIN(2);
    settings().lastRefreshTimeHUT("20270301");
    settings().lastRefreshTimeMOUNTAIN("20270301");
    // The stored day equals today's, so nothing is reset and the count stays at 3.
    EXPECT_FALSE(field::resetEntriesIfNewDay(settings(), "HUT", "20270301"));
    EXPECT_EQ(field::entriesToday(settings(), "HUT"), 3);
    // A clock set back is another day too: the entries come back, never below none used.
    EXPECT_TRUE(field::resetEntriesIfNewDay(settings(), "HUT", "20270228"));
    EXPECT_EQ(field::entriesToday(settings(), "HUT"), 0);
    EXPECT_EQ(field::entriesToday(settings(), "MOUNTAIN"), 2);
    // An unknown tag has no entries and nothing to reset; it must not touch another dungeon's
    // count.
    EXPECT_EQ(field::entriesToday(settings(), "CAVE"), 0);
    EXPECT_FALSE(field::resetEntriesIfNewDay(settings(), "CAVE", "20270228"));
}

TEST_F(Houses, TheHutShowsTheFiveOathstonesItPaysAndExplainsEach) {
    Object& root = loadScene("<object name='Panels' anchor='fill'><town.FieldHouses/></object>");
    EHHousePanel& hut = *root.find("Panels/FieldHouses/HutPanel")->get<EHHousePanel>();
    hut.initDrops();
    std::vector<int> shown;
    for (const Ref<EHSingleDrop>& cell : hut.drops) shown.push_back(cell->itemId);
    EXPECT_EQ(shown, (std::vector<int>{10068, 10069, 10070, 10071, 10072}));
    // Taps the fifth cell, not the first, so a handler that explained the same item for each cell
    // would be noticed.
    hut.drops[4]->object().get<Button>()->tap();
    const Ref<WMPopoutController> box = scenes().findFirst<WMPopoutController>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->messageText->text(), BXDataManager::getFiveRareKnightStoneDes(10072));
}

}  // namespace
}  // namespace tw
