/*
 * Tests how the level select picks a page of a hundred levels, splits it into ten blocks and
 * starts a run from a tapped block. The rules come first, on plain numbers; the later tests load
 * the home scene and drive its panels. There the best level, the dimension and the unlocked
 * chapter decide what is shown, so they are set before the panel is opened or drawn again. A tap
 * on a block either shows a message and leaves the start level as it was, or fills the game
 * manager for a normal run.
 */
#include "progression/levels/level_select.h"

#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/text/localization.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "progression/levels/chapter_select.h"
#include "progression/levels/level_rules.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

TEST(LevelRules, TheDefaultPageFallsBackBelowTheDimensionAndTheBestLevelPlacesTheList) {
    // page is what the best level and the chapter ask for, shown is what the dimension allows.
    // bestItem is the best level's block, counted from 0 at the top to 9 at the bottom.
    struct Case {
        int maxPass, unlocked, dimension;
        int page, shown;
        float scroll;
        int bestItem;
    };
    const Case cases[] = {
        {101, 0, 0, 1, 0, 1, 9},     // the first hundred won, no rebirth yet
        {620, 1, 3, 6, 3, 1, 8},     // refused pages 6, 5 and 4
        {0, 0, 0, 0, 0, 1, 9},       // nothing won: all locked
        {250, 0, 5, 2, 2, 0.5f, 5},  // 241-250 holds the best level
        {2600, 0, 9, 4, 4, 1, 0},    // capped at the unlocked chapter's last page
        {100, 0, 0, 1, 0, 0, 0},     // a multiple of a hundred is the top block, not one past it
    };
    for (const Case& c : cases) {
        // The best level divided by 100 gives the page, capped by the chapter: 620 gives 6, while
        // 2600 gives 25 and is cut to 4, the last page of chapter 0.
        const int page = levels::defaultPage(c.maxPass, c.unlocked);
        EXPECT_EQ(page, c.page) << c.maxPass;
        EXPECT_EQ(levels::shownPage(page, c.dimension), c.shown) << c.maxPass;
        // The value is 0 for a best block at the top and 0.5 for item 5. A shown page that does
        // not hold the best level gives 1, as when 620 is shown page 3.
        EXPECT_FLOAT_EQ(levels::scrollValue(c.shown, c.maxPass), c.scroll) << c.maxPass;
        EXPECT_EQ(levels::bestItemFromTop(c.maxPass), c.bestItem) << c.maxPass;
    }
    // Page 2 holds levels 201 to 300 with the highest block first, so item 0 starts at 291 and
    // item 9 at 201.
    EXPECT_EQ(levels::itemStartLevel(2, 0), 291);
    EXPECT_EQ(levels::itemStartLevel(2, 9), 201);
    // A page must lie within both the dimension and the chapter: page 3 fails at dimension 2, and
    // page 5 fails even at dimension 9 because chapter 0 ends at page 4.
    EXPECT_TRUE(levels::pageOpen(2, 0, 2));
    EXPECT_FALSE(levels::pageOpen(3, 0, 2));
    EXPECT_FALSE(levels::pageOpen(5, 0, 9));
    EXPECT_EQ(BXLevelSelect::getLevel(7), 1);
    EXPECT_EQ(BXLevelSelect::getLevel(57), 51);
}

using LevelNames = EngineTest;

TEST_F(LevelNames, ChapterNamesCycleThroughSevenTitlesWithAPrefixForEachPass) {
    EXPECT_EQ(levels::chapterName(0), T("NewChapterTitle1"));
    // 8 is one pass of seven with 1 left, so the first prefix and the second title; 35 is five
    // passes with nothing left, so the fifth prefix and the first title.
    EXPECT_EQ(levels::chapterName(8), T("C7Sub1") + T("NewChapterTitle2"));
    EXPECT_EQ(levels::chapterName(35), T("C7Sub5", 2) + T("NewChapterTitle1"));
}

class LevelSelectTest : public RulesTest {
protected:
    LevelSelectTest() {
        scenes().loadNow("HomeScene");
        step();
        select = scenes().findFirst<BXLevelSelect>(Search::All);
        chapters = scenes().findFirst<EHChapterSelect>(Search::All);
    }

    // Counts as the rules do, 0 for the highest block and 9 for the lowest; the index is not
    // checked, so it must stay in that range.
    EHSingleLevelItem& item(int fromTop) const { return *select->levelItems[static_cast<std::size_t>(fromTop)]; }
    // An empty text means that no message is up, which the run test reads as no refusal.
    std::string toastText() const {
        const Ref<WMPopoutController> toast = scenes().findFirst<WMPopoutController>();
        return toast ? toast->messageText->text() : "";
    }

    Ref<BXLevelSelect> select;
    Ref<EHChapterSelect> chapters;
};

TEST_F(LevelSelectTest, OpensOnTheBestLevelsPageWithItsBlocksLockedAndMarked) {
    // Level 250 lies on page 2, which dimension 5 allows. Its block 241-250 is item 5, so that one
    // is open and marked while 291-300 at the top stays locked.
    player().maxPassLevel(250);
    player().dimension(5);
    select->openLevelSelect();
    stepSeconds(0.5f);
    EXPECT_EQ(select->currChapterText->text(), "201-300F");
    EXPECT_EQ(select->hintText->text(), "");
    EXPECT_EQ(select->bossLvText->text(), "300");
    // levelItems runs from the highest block down, but the children of content run from the lowest
    // up, so an index into one does not fit the other.
    EXPECT_EQ(item(0).levelText->text(), "291-300F");
    EXPECT_TRUE(item(0).isLevelLocked);
    EXPECT_FALSE(item(5).isLevelLocked);
    EXPECT_TRUE(item(5).selectedGo->activeSelf());
    EXPECT_FALSE(item(4).selectedGo->activeSelf());
    EXPECT_TRUE(select->bestLevelMarker->activeSelf());
    // The opening tutorial finds the lowest block as the list's first child.
    EXPECT_EQ(select->content->children().front()->get<EHSingleLevelItem>()->startLv, 201);

    // Dimension 0 refuses page 2, so the list falls back to page 0 and the hint tells what a
    // rebirth would open.
    player().dimension(0);
    select->initLevelSelect();
    EXPECT_EQ(select->currChapterText->text(), "1-100F");
    EXPECT_EQ(select->hintText->text(), T("RebornHintText", 2));
    EXPECT_EQ(levels::pageLabel(1), "101-200F");
    // Traditional Chinese names a floor as 第…層 on the list as in battle.
    service<Localization>().setLanguage("Chinese (Traditional)");
    select->initLevelSelect();
    EXPECT_EQ(select->currChapterText->text(), "第1-100層");
    EXPECT_EQ(select->hintText->text(), "第201層及以上在轉生後開啟");
    service<Localization>().setLanguage("English");
}

TEST_F(LevelSelectTest, ADamagedSavesShortSeatListOpensWithTheMissingSeatsLocked) {
    // A list of two seats, both unlocked: the count must come to 2 and opening must cope with the
    // seats that have no entry.
    settings().seatUnlocked(std::vector<int>{1, 1});
    select->openLevelSelect();
    stepSeconds(0.5f);
    EXPECT_TRUE(select->object().activeSelf());
    EXPECT_EQ(manager().getCurrKnightBattleNum(), 2);
}

TEST_F(LevelSelectTest, RefusalsSayWhyAndLeaveTheRunUntouched) {
    player().maxPassLevel(1);
    select->initLevelSelect();
    BXGameManager& game = BXGameManager::Instance();
    // A marker at which no block starts, so a refused tap that still wrote the start level would
    // show up.
    game.startLevel = 77;
    // Item 8 is block 11-20, still closed with a best level of 1.
    item(8).levelBtnTapped();
    EXPECT_EQ(toastText(), T("PassLevelFirst"));
    EXPECT_EQ(game.startLevel, 77);
    step(120);

    // Item 9 is block 1-10 and open, so the tap gets as far as the check for a chosen knight.
    item(9).levelBtnTapped();
    EXPECT_EQ(toastText(), T("Select1Knight"));
    EXPECT_EQ(game.startLevel, 77);
}

TEST_F(LevelSelectTest, AnOpenBlockStartsANormalRunAtItsFirstLevel) {
    player().maxPassLevel(15);
    // An id in the first seat is what takes the tap past the Select1Knight refusal.
    manager().SetHeroTeam(0, 4242);
    manager().SetCoin(Number(900));
    BXGameManager& game = BXGameManager::Instance();
    select->initLevelSelect();
    game.gameType = GameType::Hut;  // as the last run left it
    game.freeCoinGetTimes = 3;
    item(8).levelBtnTapped();
    EXPECT_EQ(toastText(), "");
    EXPECT_EQ(game.gameType, GameType::Normal);
    // Block 11-20 starts the run at 11, not at the best level 15, which goes to lastMaxPassLevel
    // instead.
    EXPECT_EQ(game.startLevel, 11);
    EXPECT_EQ(game.currentLevel, 11);
    EXPECT_EQ(game.lastMaxPassLevel, 15);
    EXPECT_EQ(game.gameStartGoldNum, Number(900));
    EXPECT_EQ(game.freeCoinGetTimes, 0);
    EXPECT_EQ(game.dropMaterials, std::vector<int>(100, 0));
}

TEST_F(LevelSelectTest, ThePageButtonsFollowTheDimensionAndTheUnlockedChapter) {
    player().maxPassLevel(620);
    player().dimension(7);
    player().unlockedChapter(1);
    select->initLevelSelect();
    chapters->initInfiniteChapter();
    const ScrollRectToggleManage& carousel = *chapters->scrollRectToggleManage;
    EXPECT_EQ(carousel.chapter2->chapterIndex, 1);
    const EHSingleInfiniteChapter& cell = *carousel.chapter2;
    // Chapter 1 holds pages 5 to 9, and dimension 7 opens 5, 6 and 7. Level 620 makes page 6, at
    // index 1, the current one; index 3 is page 8, still locked.
    EXPECT_EQ(cell.enbleFlags, (std::array<bool, 5>{true, true, true, false, false}));
    EXPECT_EQ(cell.btnImgs[1]->sprite().path(), "Sprites/LevelSelect/page-current");
    EXPECT_EQ(cell.btnImgs[3]->sprite().path(), "Sprites/LevelSelect/page-locked");

    // A rebirth while the panel stays on one chapter redraws its locks at the next opening.
    player().dimension(9);
    chapters->initInfiniteChapter();
    EXPECT_EQ(carousel.chapter2->enbleFlags, (std::array<bool, 5>{true, true, true, true, true}));

    // Index 3 in the first chapter's cell is page 3, and the tap carries through to the level
    // select's own text.
    carousel.chapter1->chapterSelectBtnTapped(3);
    EXPECT_EQ(select->currChapterText->text(), "301-400F");
}

TEST_F(LevelSelectTest, TheTavernButtonOpensTheTavernInPlaceOfTheLevelSelect) {
    select->openLevelSelect();
    stepSeconds(1);
    select->HireBtnTapped();
    stepSeconds(1);
    EXPECT_TRUE(select->HirePanel->activeSelf());
    EXPECT_FALSE(select->object().activeSelf());
}

}  // namespace
}  // namespace tw
