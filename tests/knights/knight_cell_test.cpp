/*
 * Tests the knight cell, BXSingleItem, in the lists that use it: which face it shows, and what a
 * tap does in each picker mode. The fixture loads the home scene and keeps the picker, the improve
 * hub and the mines. Cell, picker and tests share state in BXGameManager: isSelectKnight says that
 * a list is open, knightSelectType says what for, and currentHeroTeamIndex and currentMineType say
 * which place is being filled. These must be set before a list is filled or a cell tapped. Results
 * are read from the records, the picker's preview and the cells' marks.
 */
#include <functional>
#include <string>

#include "battle/models/character_model_controller.h"
#include "core/game_manager.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "goals/eh_share_panel.h"
#include "items/bag/eh_bag_item_detail.h"
#include "knights/hire/eh_hero_info.h"
#include "knights/hire/eh_hire_panel.h"
#include "knights/hire/eh_knight_badges.h"
#include "knights/hire/eh_single_hire_item.h"
#include "knights/improve/eh_knights_up_panel.h"
#include "knights/improve/eh_star_up_panel.h"
#include "knights/improve/eh_train_page_controller.h"
#include "knights/improve/eh_train_panel.h"
#include "knights/improve/eh_wake_panel.h"
#include "knights/roster/bx_hero_detail.h"
#include "knights/roster/bx_heroes_select.h"
#include "knights/roster/bx_single_item.h"
#include "knights/roster/eh_knight_manage_panel.h"
#include "state/records/knights.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "town/mines/eh_dispatch_panel.h"
#include "ui/panels/ui_effect_manager.h"

namespace tw {
namespace {

using Face = void (BXSingleItem::*)(const GDEHeroData&);

// A top-level Soldier of six stars (five and one star-up), woken three times, whose record carries a name of its own.
constexpr int kHash = 77;
// Divided by 100000 this id gives class 0, with remainder 80001.
constexpr int kId = 80001;

// The three references stay empty until openHome has run; tests that load a small scene of their
// own don't use them.
class KnightCell : public RulesTest {
protected:
    // Returns the stored record, so a caller can pass it straight to a cell. The custom name is
    // there to differ from the template's name.
    GDEHeroData& sixStarKnight(int hashCode = kHash) {
        GDEHeroData& hero = addKnight(hashCode, kId, 5);
        hero.starNumUpgradeTimes(1);
        hero.wakeNum(3);
        hero.n_exp("192450");
        hero.name("Hugo");
        return hero;
    }
    // The tutorial fields and the kingdom level are set before the scene loads, so the home scene
    // starts up with them in place. The panels are searched with Search::All because they may
    // still be inactive.
    void openHome() {
        settings().newTuts().assign(16, true);
        settings().tut_jobs(1);
        player().kingdomLv(30);
        scenes().loadNow("HomeScene");
        step();
        picker = scenes().findFirst<BXHeroesSelect>(Search::All);
        hub = scenes().findFirst<EHKnightsUpPanel>(Search::All);
        mines = scenes().findFirst<EHDispatchPanel>(Search::All);
    }
    /// Opens the picker as its openers do, listing by `mode`.
    void openPicker(KnightSelectType mode) {
        // The flag and the mode go in before heroesInit, which builds its list from the mode. The
        // wait lets the fade-in finish before any cell is tapped.
        BXGameManager& game = BXGameManager::Instance();
        game.isSelectKnight = true;
        game.knightSelectType = mode;
        UIEffectManager::Instance().showAnimFadeIn(picker->object());
        picker->heroesInit();
        stepSeconds(0.5f);
    }
    // Skips cells that are hidden, as the picker counts knights it doesn't list. Returns null when
    // the knight isn't shown, so callers assert on it before use where that could happen.
    BXSingleItem* cellOf(int hashCode) const {
        for (int i = 0; i < picker->itemsCount; ++i)
            if (picker->items[i]->object().activeSelf() && picker->items[i]->itemHashcode == hashCode)
                return picker->items[i].get();
        return nullptr;
    }
    // Reads the shared flag and not the panel's visibility, since the panel may still be fading
    // out after the flag is cleared.
    bool pickerOpen() const { return BXGameManager::Instance().isSelectKnight; }
    // Gives 0 when no cell is marked, the knight's hash code when one is, and -1 for two or more.
    // One comparison thus proves both that the right cell is marked and that no other is.
    int marked() const {
        int hash = 0;
        for (int i = 0; i < picker->itemsCount; ++i)
            if (picker->items[i]->select->activeSelf()) hash = hash == 0 ? picker->items[i]->itemHashcode : -1;
        return hash;
    }

    Ref<BXHeroesSelect> picker;
    Ref<EHKnightsUpPanel> hub;
    Ref<EHDispatchPanel> mines;
};

// Each face sets all that the faces differ in, whatever the cell showed before: an equipment stack, a live figure.
TEST_F(KnightCell, EachFaceShowsTheFrameBadgesNameAndPictureOfItsList) {
    // A cell built from a small scene, with every widget a face can touch. The names in quotes tie
    // child objects to the component's fields, so renaming one here would leave a field unset.
    Object& root = loadScene(R"(
        <object name="Cell">
          <BXSingleItem knightStars="Stars" knightWakeNum="Wake" knightPromoteNum="Promote" characterModel="Figure"/>
          <image name="frameImg"/><image name="frameBgImg"/><image name="itemImg"/>
          <image name="EmployerIcon"/><image name="careerImg"/>
          <text name="levelText"/><text name="nameText"/><text name="fightForceText"/><text name="numText"/>
          <object name="Figure"><CharacterModelController/></object>
          <object name="Stars"><EHKnightStar stars="Stars/*" DiamondClass="Diamond"/><object name="Diamond"><text/></object>
          </object>
          <object name="Wake"><EHKnightWakeNum wakeImg="WakeImg" wakeNumText="WakeText"/>
            <object name="WakeImg"/><text name="WakeText"/></object>
          <object name="Promote"><EHKnightGemController diaImg="DiaImg" diaNumText="DiaText"/>
            <object name="DiaImg"/><text name="DiaText"/></object>
        </object>)");
    BXSingleItem& cell = *root.find("Cell")->get<BXSingleItem>();
    const GDEHeroData& hero = sixStarKnight();
    // The list faces show the name from the knight's template, while InitHero shows the record's
    // own name.
    const std::string templateName = BXGameManager::T(manager().GetHeroDataByID(kId, 1).name);
    const std::string level = std::to_string(manager().getLevelByExp(Number("192450")));
    const std::string power = manager().getHeroWithEquipFightForce(kHash).ToString();
    // If both names were the same text, the name checks below could not tell the faces apart.
    ASSERT_NE(templateName, BXGameManager::T("Hugo"));

    // One row for each face. An empty wake or promote text means that the badge is hidden, and
    // count tells whether the face leaves an earlier piece's number visible.
    struct Case {
        const char* face;
        Face init;
        const char* frame;
        bool figure;
        const char* wake;
        const char* promote;
        std::string name;
        bool count;
    };
    const Case cases[] = {
        {"InitHero", &BXSingleItem::InitHero, "Sprites/Frame/battle6", true, "", "", BXGameManager::T("Hugo"), false},
        {"InitBattleHero", &BXSingleItem::InitBattleHero, "Sprites/Frame/battle6", false, "3", "1", templateName, true},
        {"InitKnight", &BXSingleItem::InitKnight, "Sprites/Frame/manage6", false, "3", "1", templateName, true},
        {"InitSelectKnight", &BXSingleItem::InitSelectKnight, "Sprites/Frame/battle6", false, "3", "1", templateName,
         true},
    };
    // Each face is applied twice, over the remains of an equipment piece and over those of a live
    // figure, since cells are reused and old widgets could stay on.
    for (const bool afterFigure : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.face) + (afterFigure ? " after the figure" : " after a piece"));
            if (afterFigure) {
                cell.InitHero(hero);
            } else {
                // Sets the widgets against what a knight's face needs: the item picture and count
                // on, the level text off. A face that forgets to set one of them fails below.
                cell.type = BXConstants::ItemsType::Armor;
                cell.itemImg->object().setActive(true);
                cell.levelText->object().setActive(false);
                cell.numText->object().setActive(true);
                cell.EmployerIcon->object().setActive(true);
                cell.characterModel->object().setActive(false);
            }
            (cell.*c.init)(hero);
            EXPECT_EQ(cell.type, BXConstants::ItemsType::Hero);
            EXPECT_EQ(cell.itemId, kId);
            EXPECT_EQ(cell.itemHashcode, kHash);
            EXPECT_FALSE(cell.itemImg->object().activeSelf());
            EXPECT_EQ(cell.frameImg->sprite().path(), c.frame);
            EXPECT_EQ(cell.frameBgImg->sprite().path(), "Sprites/Frame/back6");
            EXPECT_TRUE(cell.levelText->object().activeSelf());
            EXPECT_EQ(cell.levelText->text(), level);
            EXPECT_EQ(cell.fightForceText->text(), power);
            EXPECT_EQ(cell.nameText->text(), c.name);
            // Looks at the first character of the expected text: it is the terminating zero for an
            // empty string, so the badge must be hidden, and '3' for the bust faces.
            EXPECT_EQ(cell.knightWakeNum->wakeImg->activeSelf(), *c.wake != 0);
            EXPECT_EQ(cell.knightWakeNum->wakeNumText->text(), c.wake);
            EXPECT_EQ(cell.knightPromoteNum->diaImg->activeSelf(), *c.promote != 0);
            // The promote badge counts star-ups past five, so the six-star knight shows 1.
            EXPECT_EQ(cell.knightPromoteNum->diaNumText->text(), c.promote);
            // The figure face hides a piece's count; the bust faces leave it as it was.
            EXPECT_EQ(cell.numText->object().activeSelf(), c.count && !afterFigure);
            EXPECT_EQ(cell.characterModel->object().activeSelf(), c.figure);
            EXPECT_EQ(cell.EmployerIcon->object().activeSelf(), !c.figure);
            EXPECT_EQ(cell.careerImg->object().activeSelf(), !c.figure);
            // A figure needs a loaded model; a bust needs two pictures instead. The paths are
            // checked just for being set, as they depend on the knight.
            if (c.figure) {
                EXPECT_TRUE(cell.characterModel->currentCharacterModel());
            } else {
                EXPECT_NE(cell.EmployerIcon->sprite().path(), "") << "the bust";
                EXPECT_NE(cell.careerImg->sprite().path(), "") << "the career icon";
            }
        }
    }
}

// Every list of the picker, and the management list, shows its knights with the face of its kind.
TEST_F(KnightCell, EveryListShowsItsKnightsWithTheFaceOfItsKind) {
    // The one knight owned is listed in all these modes, so cell 0 can be checked each time. He
    // has six stars, top-level experience and three wakes.
    sixStarKnight();
    openHome();
    struct Case {
        KnightSelectType mode;
        std::function<void()> fill;
        const char* frame;
        bool figure;
    };
    // Three ways to fill the picker: heroesInit for most modes, and two fodder lists that take the
    // knights already chosen and the target. Here none is chosen and the target is 0, so no knight
    // is left out.
    const auto init = [this] { picker->heroesInit(); };
    const auto fodder = [this] { picker->trainKnightsInit({}, 0); };
    // The 6 matches the knight's six stars; promotion fodder must have the target's star.
    const auto promoteFodder = [this] { picker->promoteKnightsInit({}, 0, 6); };
    const Case cases[] = {
        {KnightSelectType::Dispatch, init, "Sprites/Frame/battle6", true},
        {KnightSelectType::Mission, init, "Sprites/Frame/battle6", true},
        {KnightSelectType::Recruit, init, "Sprites/Frame/battle6", true},
        {KnightSelectType::Battle, init, "Sprites/Frame/battle6", false},
        {KnightSelectType::NewClass, fodder, "Sprites/Frame/battle6", false},
        {KnightSelectType::TrainConsume, fodder, "Sprites/Frame/battle6", false},
        {KnightSelectType::PromoteConsume, promoteFodder, "Sprites/Frame/battle6", false},
        {KnightSelectType::UsePotion, init, "Sprites/Frame/battle6", false},
        {KnightSelectType::Train, init, "Sprites/Frame/battle6", false},
        {KnightSelectType::Wake, init, "Sprites/Frame/battle6", false},
        {KnightSelectType::Replace, init, "Sprites/Frame/battle6", false},
        {KnightSelectType::Promote, init, "Sprites/Frame/battle6", false},
    };
    // The same cell is refilled from row to row, so the step from Recruit to Battle also checks
    // that a figure gives way to a bust.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Set before the fill, because the face is chosen by the mode.
        BXGameManager::Instance().knightSelectType = c.mode;
        c.fill();
        BXSingleItem& cell = *picker->items[0];
        ASSERT_EQ(cell.itemHashcode, kHash);
        EXPECT_EQ(cell.frameImg->sprite().path(), c.frame);
        EXPECT_EQ(cell.characterModel->object().activeSelf(), c.figure);
        EXPECT_EQ(cell.EmployerIcon->object().activeSelf(), !c.figure);
        EXPECT_EQ(cell.knightWakeNum->wakeImg->activeSelf(), !c.figure) << "the figure lists show no badges";
    }

    // The management list and the profile's team take the management face.
    const Ref<EHKnightManagePanel> roster = scenes().findFirst<EHKnightManagePanel>(Search::All);
    roster->showPanel();
    // The management face differs from the battle face in its frame, manage6 instead of battle6,
    // and keeps the badges.
    EXPECT_EQ(roster->items[0]->frameImg->sprite().path(), "Sprites/Frame/manage6");
    EXPECT_EQ(roster->items[0]->knightWakeNum->wakeNumText->text(), "3");
    manager().SetHeroTeam(0, kHash);
    const Ref<EHSharePanel> profile = scenes().findFirst<EHSharePanel>(Search::All);
    profile->showHeroesToShare();
    // The profile builds its seats from cells too; the card sits one level below the seat.
    const Ref<BXSingleItem> seat = profile->seats[0]->find("Card")->get<BXSingleItem>();
    EXPECT_EQ(seat->frameImg->sprite().path(), "Sprites/Frame/manage6");
    EXPECT_EQ(seat->itemHashcode, kHash);
}

// Where the picker has a confirm button, a tap only previews and marks; the confirm on the previewed knight's cell
// hands it to the tab that opened the picker. In the other modes the confirm chooses nothing.
TEST_F(KnightCell, ATapPreviewsAndMarksAndOnlyTheConfirmHandsTheKnightOver) {
    // Knight 12 has three stars and can be trained and starred up. Knight 13 has five stars at the
    // top level, which a wake requires.
    addKnight(11, 100001, 2).n_exp("192450");
    addKnight(12, 100001, 3).n_exp("192450");
    GDEHeroData& five = addKnight(13, 180001, 5);
    five.n_exp("192450");
    openHome();
    hub->showPanel();
    stepSeconds(0.5f);
    const Ref<EHTrainPanel> train = hub->trainPanel;
    const Ref<EHStarUpPanel> starUp = hub->starUpPanel;
    const Ref<EHWakePanel> wake = hub->wakePanel;

    // A row names the mode, the button that opens the picker, the knight to tap and how to see
    // that the tab received it. The beforeTap step does nothing unless a row gives one.
    struct Case {
        KnightSelectType mode;
        std::function<void()> open;
        int tapped;
        std::function<bool()> handedOver;
        std::function<void()> beforeTap = [] {};
    };
    const Case cases[] = {
        {KnightSelectType::Train, [&] { train->chooseKnightToTrainBtnTapped(); }, 12,
         [&] { return train->traiKnightHashcode == 12; }},
        {KnightSelectType::TrainConsume, [&] { train->pageController->addTrainKnightBtnTapped(); }, 13,
         [&] { return train->pageController->knightHashcodeArr == std::vector<int>{13}; },
         [&] {
             // The fodder list leaves the target out: a preview of it, gone stale, makes it no fodder of its own.
             picker->heroInfo->currentSelectHeroHashCode = train->traiKnightHashcode;
             picker->ConfirmBtnClick();
             EXPECT_TRUE(train->pageController->knightHashcodeArr.empty());
             EXPECT_TRUE(pickerOpen());
         }},
        {KnightSelectType::StarUp,
         [&] {
             hub->tap2BtnTapped();
             stepSeconds(0.5f);
             starUp->chooseKnightToTrainBtnTapped();
         },
         12, [&] { return starUp->traiKnightHashcode == 12; }},
        {KnightSelectType::Wake,
         [&] {
             hub->tap3BtnTapped();
             stepSeconds(0.5f);
             wake->chooseKnightToTrainBtnTapped();
         },
         13, [&] { return wake->traiKnightHashcode == 13; }},
    };
    // The order of the rows matters: the first makes knight 12 the training target, which the
    // fodder row then relies on when it leaves 12 out.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        c.open();
        stepSeconds(0.5f);
        ASSERT_EQ(BXGameManager::Instance().knightSelectType, c.mode);
        // Nobody is previewed or marked as the list opens, so the confirm before a tap chooses nobody.
        EXPECT_EQ(picker->heroInfo->currentSelectHeroHashCode, 0);
        EXPECT_EQ(marked(), 0);
        // With nobody previewed, the confirm has to leave the picker open and the tab unchanged.
        picker->ConfirmBtnClick();
        EXPECT_TRUE(pickerOpen());
        EXPECT_FALSE(c.handedOver());
        // Runs after the empty confirm and before the tap. The fodder row uses it to confirm a
        // stale preview of the target itself.
        c.beforeTap();
        BXSingleItem* cell = cellOf(c.tapped);
        ASSERT_TRUE(cell);
        cell->BtnTapped();
        EXPECT_FALSE(c.handedOver()) << "a tap only previews";
        EXPECT_TRUE(pickerOpen());
        EXPECT_EQ(picker->heroInfo->currentSelectHeroHashCode, c.tapped);
        // Proves a single mark on the tapped cell, since marked() would give -1 if a second one
        // were lit.
        EXPECT_EQ(marked(), c.tapped);
        EXPECT_TRUE(picker->confirmBtn->activeSelf());
        picker->ConfirmBtnClick();
        EXPECT_TRUE(c.handedOver());
        EXPECT_FALSE(pickerOpen());
        // Lets the picker fade out before the next row opens it again.
        stepSeconds(0.5f);
    }

    // A battle seat is filled by the picker's battle button, once a knight is tapped; its confirm seats nobody.
    BXGameManager::Instance().currentHeroTeamIndex = 0;
    openPicker(KnightSelectType::Battle);
    // Nobody is tapped yet, so the battle button must neither fill seat 0 nor close the picker.
    picker->ChooseCurrentKnightToBattle();
    EXPECT_EQ(manager().GetHeroTeam()[0], 0);
    EXPECT_TRUE(pickerOpen());
    cellOf(11)->BtnTapped();
    EXPECT_EQ(marked(), 11);
    picker->ConfirmBtnClick();
    EXPECT_EQ(manager().GetHeroTeam()[0], 0);
    // State 0 means that the knight is free: the confirm changed neither the team nor the record.
    EXPECT_EQ(manager().GetHeroState(11), 0);
}

// The cell's battle-seat commands: its own knight, or the one the picker previews, takes the seat being filled, out of
// the mine it worked at, and the picker closes.
TEST_F(KnightCell, TheCellsSeatCommandsSeatItsKnightOrThePreviewedOneOutOfItsTeam) {
    // Knight 12 begins in a mine and 11 is free, so seating is tried both with and without an old
    // place to leave.
    addKnight(11, 100001, 2);
    addKnight(12, 100001, 3);
    openHome();
    BXGameManager& game = BXGameManager::Instance();
    game.currentMineType = BXConstants::MineType::StoneMine;
    // Place 0 of the stone mine. The knight's state becomes 2, the value for a dispatched knight.
    manager().addToDispatchTeam(0, 12);
    ASSERT_EQ(manager().GetHeroState(12), 2);

    game.currentHeroTeamIndex = 2;
    openPicker(KnightSelectType::Battle);
    ASSERT_TRUE(cellOf(12));
    // Seats the cell's own knight at once, with no preview needed.
    cellOf(12)->chooseKnightToBattle();
    EXPECT_EQ(manager().GetHeroTeam()[2], 12);
    EXPECT_EQ(manager().GetHeroState(12), 1) << "out of the mine, into the battle team";
    EXPECT_FALSE(pickerOpen());
    stepSeconds(0.5f);

    // The previewed knight, whichever cell is asked; with nobody previewed, nobody.
    game.currentHeroTeamIndex = 3;
    openPicker(KnightSelectType::Battle);
    ASSERT_TRUE(cellOf(11));
    // The cell holds knight 11, but the command goes by the preview, which is still empty, so the
    // seat stays free.
    cellOf(11)->ChooseCurrentKnightToBattle();
    EXPECT_EQ(manager().GetHeroTeam()[3], 0);
    EXPECT_TRUE(pickerOpen());
    cellOf(11)->BtnTapped();
    // The command is sent to the first cell, and the previewed knight 11 is the one seated.
    picker->items[0]->ChooseCurrentKnightToBattle();
    EXPECT_EQ(manager().GetHeroTeam()[3], 11);
    EXPECT_FALSE(pickerOpen());
}

// A dispatch takes the knight out of the team it is in and into the chosen place of the chosen mine; in the picker the
// mines show again and the picker closes, and a cell outside any picker still moves the knight.
TEST_F(KnightCell, ADispatchMovesTheKnightFromItsTeamToTheMineAndShowsTheMinesAgain) {
    // Knight 11 starts in the battle team, 12 takes his place in the mine later, and 13 is for a
    // place that doesn't exist.
    addKnight(11, 100001, 2);
    addKnight(12, 100001, 3);
    addKnight(13, 100001, 1);
    openHome();
    BXGameManager& game = BXGameManager::Instance();
    // Seating the knight also sets his state, so the dispatch has both a seat and a state to undo.
    manager().SetHeroTeam(0, 11);
    game.currentMineType = BXConstants::MineType::StoneMine;
    game.currentHeroTeamIndex = 1;
    player().dispatch()->StoneNum(40);
    openPicker(KnightSelectType::Dispatch);
    // Blanks the label so that the 40 expected below can come from nothing but a refresh of the
    // mines after the tap.
    mines->stoneNumText->setText("");
    ASSERT_TRUE(cellOf(11));
    cellOf(11)->BtnTapped();
    EXPECT_EQ(manager().GetHeroTeam()[0], 0) << "out of the battle team";
    // The place index counts from zero and the record's fields from one, so index 1 is
    // knight2Hashcode.
    EXPECT_EQ(manager().stoneTeam->knight2Hashcode(), 11);
    EXPECT_EQ(manager().GetHeroState(11), 2);
    EXPECT_EQ(mines->stoneNumText->text(), Number(40).ToString()) << "the mines are shown again";
    EXPECT_FALSE(pickerOpen());
    stepSeconds(0.5f);

    // Into the same place, the knight there goes home.
    openPicker(KnightSelectType::Dispatch);
    ASSERT_TRUE(cellOf(12));
    // Place 1 is still the one being filled, and it holds knight 11. He must be freed, state 0, or
    // he would count as dispatched with no mine holding him.
    cellOf(12)->BtnTapped();
    EXPECT_EQ(manager().stoneTeam->knight2Hashcode(), 12);
    EXPECT_EQ(manager().GetHeroState(11), 0);
    stepSeconds(0.5f);

    // A place beyond a mine's three sends nobody.
    game.currentHeroTeamIndex = 4;
    // Places run from 0 to 2, so index 4 lies outside and the knight must keep state 0.
    openPicker(KnightSelectType::Dispatch);
    ASSERT_TRUE(cellOf(13));
    cellOf(13)->BtnTapped();
    EXPECT_EQ(manager().GetHeroState(13), 0);
    stepSeconds(0.5f);

    // Without a picker around it, the cell moves the knight and nothing else: out of the battle team, or from one mine
    // to another.
    Object& loose = loadScene(R"(
        <object name="Loose"><BXSingleItem/><image name="frameImg"/><image name="frameBgImg"/>
          <text name="levelText"/></object>)");
    // This cell has just frames and a level text, so InitHero must also cope with a cell that
    // lacks the figure, badges and name.
    BXSingleItem& cell = *loose.find("Loose")->get<BXSingleItem>();
    manager().SetHeroTeam(0, 13);
    game.currentMineType = BXConstants::MineType::WoodMine;
    // The picker isn't there to set the flag, so the test does; a tap on a knight's cell is
    // ignored without it.
    game.isSelectKnight = true;
    game.knightSelectType = KnightSelectType::Dispatch;
    struct Move {
        int knight, place;
    };
    // Knight 13 goes from battle seat 0 to place 2 of the wood mine, and knight 12 from place 1 of
    // the stone mine to place 0 of the wood mine.
    for (const Move move : {Move{13, 2}, Move{12, 0}}) {
        cell.InitHero(*manager().GetHeroOwnedByHashcode(move.knight));
        game.currentHeroTeamIndex = move.place;
        cell.BtnTapped();
        EXPECT_EQ(manager().GetHeroState(move.knight), 2);
        // Closing is the picker's work, so without one the flag stays set.
        EXPECT_TRUE(game.isSelectKnight);
    }
    // Both old places must be empty again; otherwise a knight would be held in two places at once.
    EXPECT_EQ(manager().GetHeroTeam()[0], 0);
    EXPECT_EQ(manager().stoneTeam->knight2Hashcode(), 0);
    EXPECT_EQ(manager().woodTeam->knight1Hashcode(), 12);
    EXPECT_EQ(manager().woodTeam->knight3Hashcode(), 13);
}

// A mission or recruit list only shows its knights: a tap moves, previews and closes nothing.
TEST_F(KnightCell, InTheMissionAndRecruitListsATapDoesNothing) {
    addKnight(11, 100001, 2);
    addKnight(12, 100001, 3);
    openHome();
    // Gives knight 11 state 1, so a tap that moved him would show as well as one that moved the
    // free knight 12.
    manager().SetHeroTeam(0, 11);
    for (const KnightSelectType mode : {KnightSelectType::Mission, KnightSelectType::Recruit}) {
        SCOPED_TRACE(static_cast<int>(mode));
        openPicker(mode);
        // Kept as a baseline and not assumed to be zero, as the check is that the taps leave the
        // preview alone.
        const int previewed = picker->heroInfo->currentSelectHeroHashCode;
        cellOf(12)->BtnTapped();
        cellOf(11)->BtnTapped();
        EXPECT_EQ(picker->heroInfo->currentSelectHeroHashCode, previewed);
        // Nor does the confirm, even on a listed knight's cell.
        picker->heroInfo->currentSelectHeroHashCode = 12;
        // The preview was set by hand to a knight who is in the list, so the confirm is refused
        // because of the mode and not for want of a knight.
        picker->ConfirmBtnClick();
        EXPECT_TRUE(pickerOpen());
        EXPECT_EQ(manager().GetHeroState(11), 1);
        EXPECT_EQ(manager().GetHeroState(12), 0);
        // Closes the picker by its own button, so the next mode starts from a closed list.
        picker->closeBtnTapped();
        stepSeconds(0.5f);
    }
}

// A knight's cell acts only while a list is open (the flag its opener sets and its close clears), and a tavern slot
// only while the tavern is: a tap then previews, chooses, moves and closes nothing.
TEST_F(KnightCell, WithNoListOpenATapOnAKnightOrATavernSlotDoesNothing) {
    // Two knights, so that a tap on the one not shown could be seen to change the preview or the
    // detail.
    addKnight(11, 100001, 5);
    addKnight(12, 100001, 3);
    openHome();
    BXGameManager& game = BXGameManager::Instance();
    game.currentMineType = BXConstants::MineType::StoneMine;
    game.currentHeroTeamIndex = 0;
    for (const KnightSelectType mode :
         {KnightSelectType::Battle, KnightSelectType::Train, KnightSelectType::UsePotion, KnightSelectType::Dispatch}) {
        SCOPED_TRACE(static_cast<int>(mode));
        openPicker(mode);
        BXSingleItem* cell = cellOf(12);
        ASSERT_TRUE(cell);
        // Cleared while the panel is still on screen, so the flag is the one thing that differs
        // from a working tap.
        game.isSelectKnight = false;
        cell->BtnTapped();
        // Gives a close time to finish, had the tap started one, before the panel is checked to be
        // still active.
        stepSeconds(0.6f);
        EXPECT_TRUE(picker->object().activeSelf()) << "still open";
        EXPECT_EQ(picker->heroInfo->currentSelectHeroHashCode, 0);
        EXPECT_EQ(marked(), 0);
        EXPECT_EQ(manager().GetHeroState(12), 0);
        picker->closeBtnTapped();
        stepSeconds(0.6f);
    }

    const Ref<EHKnightManagePanel> roster = scenes().findFirst<EHKnightManagePanel>(Search::All);
    roster->showPanel();
    stepSeconds(0.6f);
    // The roster opens with knight 11 in its detail, so a tap on the second cell would change it
    // if it were accepted.
    ASSERT_EQ(roster->heroDetail->heroHashcode, 11);
    game.isSelectKnight = false;
    roster->items[1]->BtnTapped();
    EXPECT_EQ(roster->heroDetail->heroHashcode, 11);
    roster->closeBtnTapped();
    stepSeconds(0.6f);

    const Ref<EHHirePanel> tavern = scenes().findFirst<EHHirePanel>(Search::All);
    tavern->showPanel();
    stepSeconds(0.6f);
    ASSERT_EQ(game.currentEmployerIndex, 0);
    // The slot shown when the tavern opens is the baseline; the ignored tap must leave the index,
    // the detail and the mark as they were.
    const int first = tavern->heroInfo->currentSelectHeroId;
    // The tavern has its own flag, separate from the one for knight lists.
    game.isHireKnignt = false;
    tavern->hireItems[2]->hireBtnTapped();
    EXPECT_EQ(game.currentEmployerIndex, 0);
    EXPECT_EQ(tavern->heroInfo->currentSelectHeroId, first);
    EXPECT_FALSE(tavern->hireItems[2]->select->activeSelf());
}

// The roster's state words stand as they are in every language; an unknown state has none.
TEST(KnightCellText, EachStateHasItsOwnWordAndAnUnknownOneNone) {
    // Runs without the fixture, as getStatustext is static and needs no records or scene.
    struct Case {
        int state;
        const char* text;
    };
    // States 0, 1 and 2 are the free, battle team and mine values seen in the tests above. The
    // values 5 and -1 lie just outside the known range on either side and give empty text.
    for (const Case c : {Case{0, "空闲中"}, Case{1, "出战中"}, Case{2, "派遣中"}, Case{3, "任务中"}, Case{4, "招募中"},
                         Case{5, ""}, Case{-1, ""}}) {
        EXPECT_EQ(BXSingleItem::getStatustext(c.state), c.text) << c.state;
    }
}

// A worn piece's detail button shows that piece in full in the item popup, which comes in at full size.
TEST_F(KnightCell, AWornPiecesDetailButtonShowsThePieceInTheItemPopup) {
    // The worn cell and the popup live in one scene, so the cell can reach the popup even when its
    // own field is empty.
    Object& root = loadScene(R"(
        <object name="Panels" anchor="fill"><items.Forge/><items.Bag/><items.BagDetail/>
          <object name="Worn"><BXSingleItem/><image name="frameImg"/><image name="frameBgImg"/><image name="itemImg"/>
            <text name="levelText"/><text name="nameText"/></object>
        </object>)");
    const Ref<EHBagItemDetail> detail = root.find("Panels/BagItemDetail")->get<EHBagItemDetail>();
    BXSingleItem& cell = *root.find("Panels/Worn")->get<BXSingleItem>();
    // In the wired row the cell holds a reference to the popup; in the other the field is empty
    // and the popup has to be found some other way. The init member picks the setter for the kind
    // of piece.
    struct Case {
        BXConstants::ItemsType kind;
        void (BXSingleItem::*init)(int, int);
        int id;
        const char* name;
        bool wired;
    };
    const Case cases[] = {
        {BXConstants::ItemsType::Armor, &BXSingleItem::InitArmor, 10005, "Copper Tunic", true},
        {BXConstants::ItemsType::Sword, &BXSingleItem::InitSword, 10001, "Copper Sword", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detail->object().setActive(false);
        // The popup starts hidden and shrunk, so the scale of 1 checked at the end must come from
        // the opening itself.
        detail->object().setScale(0.2f);
        cell.bagItemDetail = c.wired ? detail : Ref<EHBagItemDetail>();
        // The level is set on the cell before the init call, and the popup must show it as Lv.3.
        cell.itemLevel = 3;
        (cell.*c.init)(c.id, 2);
        cell.equipDetailBtnTapped();
        EXPECT_EQ(detail->equipType, c.kind);
        // The popup keeps a reference to the very cell that was tapped, not just the piece's id.
        EXPECT_EQ(detail->equipItem.get(), &cell);
        EXPECT_EQ(detail->Name->text(), c.name);
        EXPECT_EQ(detail->levelText->text(), "Lv.3");
        EXPECT_FALSE(detail->sellOneBtn->activeSelf()) << "a worn piece is not for sale";
        stepSeconds(0.6f);
        EXPECT_TRUE(detail->object().activeSelf());
        EXPECT_EQ(detail->object().scale, Vec2(1, 1));
    }

    // A knight's cell has no piece to show.
    detail->object().setActive(false);
    // Turns the same cell from a sword into a knight, so the button must go by the cell's current
    // type and not by the piece it showed before.
    cell.InitBattleHero(addKnight(11, 100001, 2));
    cell.equipDetailBtnTapped();
    stepSeconds(0.6f);
    EXPECT_FALSE(detail->object().activeSelf());
    // Sword is left over from the last row above: the popup was neither shown nor filled again.
    EXPECT_EQ(detail->equipType, BXConstants::ItemsType::Sword);
}

}  // namespace
}  // namespace tw
