/*
 * Checks the castle's upgrade rules as plain functions first, then through the decoration panel of
 * a loaded home scene. The scene tests set the purse, call the panel's tap handlers directly, and
 * read the outcome back from the shared game manager, the panel's texts and the messages on
 * screen. The fixture stores the coins before the scene loads and initialises the panel before the
 * first tap. The last two tests cover the way to the castle from the knight list and the names of
 * the buildings.
 */
#include "town/castle/eh_decoration_panel.h"

#include <array>

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/text/localization.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_hire_panel.h"
#include "knights/roster/eh_knight_manage_panel.h"
#include "state/records/town.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

using Building = BXConstants::BuildingType;

class Castle : public RulesTest {
protected:
    // Opens the home scene with exactly this many coins. The panel is initialised but not shown,
    // and in that state taps can follow one another without stepping time. A test of the pause
    // between taps must activate the panel itself.
    EHDecorationPanel& open(const Number& coins) {
        player().n_coin(coins.ConvertNumberToString());
        scenes().loadNow("HomeScene");
        step();
        EHDecorationPanel& panel = *scenes().findFirst<EHDecorationPanel>(Search::All);
        panel.initDecoration();
        return panel;
    }

    // Collects the text of each popout found, skipping those without a message text. Tests read
    // back() as the latest message, so they rely on the order in which findAll returns the
    // popouts.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const Ref<WMPopoutController>& popout : scenes().findAll<WMPopoutController>())
            if (popout->messageText) texts.push_back(popout->messageText->text());
        return texts;
    }

    static Number coins() { return manager().GetCoin(); }

    /// One building at a time, in turn, until the castle reaches `level`.
    static void raiseCastleTo(EHDecorationPanel& panel, int level) {
        // The four handlers are used in rotation because one building alone cannot climb: a
        // building level with the castle is refused until the castle itself has risen.
        const std::array handlers{&EHDecorationPanel::wallUpgradeBtnTapped, &EHDecorationPanel::gardenUpgradeBtnTapped,
                                  &EHDecorationPanel::congressHallUpgradeBtnTapped,
                                  &EHDecorationPanel::knightResidenceUpgradeBtnTapped};
        // The cap of 100 taps ends the loop when taps are refused, for example for lack of coins.
        // The caller must therefore check the level reached and bring enough coins.
        for (int tap = 0; tap < 100 && panel.mainCastleCurrLv < level; ++tap)
            (panel.*handlers[static_cast<std::size_t>(tap) % handlers.size()])();
    }
};

TEST(CastleRules, PricesGrowWithTheSquareOfTheLevel) {
    // The argument is the level before the upgrade, and the price is 40 times the square of the
    // next level: level 9 costs 40 * 10 * 10 = 4000.
    EXPECT_EQ(castle::upgradePrice(0), 40);
    EXPECT_EQ(castle::upgradePrice(1), 160);
    EXPECT_EQ(castle::upgradePrice(9), 4000);
    EXPECT_EQ(castle::upgradePrice(29), 36000);
    int total = 0;
    for (int lv = 0; lv < castle::kMaxDecoLevel; ++lv) total += castle::upgradePrice(lv);
    // The squares of 1 to 30 add up to 9455, and 40 * 9455 = 378200 is the cost of one building
    // from nothing to the top.
    EXPECT_EQ(total, 378200);
}

TEST(CastleRules, RefusalsComeInTheirOrder) {
    // The top level before the coins, the coins before the castle.
    EXPECT_EQ(castle::refusal(30, Number(0), 30), DecorationRefusal::MaxLevel);
    // Going from level 4 to 5 costs 1000. With 100 coins both the coins and the castle stand in
    // the way, and the coins are reported; with the full 1000 the castle is what remains.
    EXPECT_EQ(castle::refusal(4, Number(100), 4), DecorationRefusal::CoinsShort);
    EXPECT_EQ(castle::refusal(4, Number(1000), 4), DecorationRefusal::CastleFirst);
    // Level 4 costs 40 * 16 = 640, so a purse holding exactly the price is enough, and a building
    // may rise to the castle's level but not past it.
    EXPECT_EQ(castle::refusal(3, Number(640), 4), DecorationRefusal::None);
    // These results fit the next multiple of three above the larger argument. For (6, 4) that is
    // 9; for (27, 30) it would be 33, past the top level, so 0 says that no further places will
    // come.
    EXPECT_EQ(castle::nextKnightPlacesLevel(0, 1), 3);
    EXPECT_EQ(castle::nextKnightPlacesLevel(6, 4), 9);
    EXPECT_EQ(castle::nextKnightPlacesLevel(27, 30), 0);
    // A milestone depends on the building as well as the level: even the top level is none for the
    // two buildings below.
    EXPECT_TRUE(castle::isMilestone(Building::Wall, 5));
    EXPECT_FALSE(castle::isMilestone(Building::KnightRestaurant, 30));
    EXPECT_FALSE(castle::isMilestone(Building::Theater, 30));
}

TEST_F(Castle, TheWallIsBuiltForItsExactPrice) {
    EHDecorationPanel& panel = open(Number(40));
    const Ref<EHDecorationRow> wall = panel.rows[0];
    EXPECT_EQ(wall->lvText->text(), T("NOT_BUILD_YET"));
    EXPECT_EQ(wall->upgradeText->text(), "40");
    panel.wallUpgradeBtnTapped();
    EXPECT_EQ(manager().getDecoWallLv(), 1);
    EXPECT_EQ(coins(), Number(0));
    EXPECT_EQ(wall->lvText->text(), T("LV.") + "1/30");
    // The button already shows the price of the following level, 40 * 2 * 2, so the row is redrawn
    // as part of the upgrade.
    EXPECT_EQ(wall->upgradeText->text(), "160");
    EXPECT_EQ(panel.mainCastleExpText->text(), "1/4");

    // Too little gold: told, and nothing changes.
    panel.wallUpgradeBtnTapped();
    EXPECT_EQ(manager().getDecoWallLv(), 1);
    EXPECT_FALSE(panel.coinEnoughtFlag);
    EXPECT_EQ(toasts().back(), T("CoinsNotEnough"));
}

TEST_F(Castle, NoBuildingPassesTheCastle) {
    EHDecorationPanel& panel = open(Number(100000));
    panel.wallUpgradeBtnTapped();
    // Stops here if the castle is not at level 1, since only then is the second tap a try at
    // passing it. With 100000 coins in the purse, a shortage cannot be the reason for the refusal.
    ASSERT_EQ(panel.mainCastleCurrLv, 1);
    const Number before = coins();
    panel.wallUpgradeBtnTapped();
    EXPECT_EQ(manager().getDecoWallLv(), 1);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(toasts().back(), T("UpgradeGuildFirst", 2));
}

TEST_F(Castle, EachNewThirdCastleLevelAddsKnightPlacesOnce) {
    EHDecorationPanel& panel = open(Number(10000000));
    const int places = manager().getMaxKnightHireNum();
    raiseCastleTo(panel, 3);
    EXPECT_EQ(manager().getMaxKnightHireNum(), places + 3);
    EXPECT_EQ(panel.mainCastleCurrLv, 3);
    // The highest castle level reached is kept in the settings, apart from the building records.
    // That is why the reset below does not make the reward available again.
    EXPECT_EQ(settings().LastMainCastleMaxLevel(), 3);

    // Reaching level 3 again after the buildings were reset adds nothing.
    for (auto level :
         {&GDEDecorationData::WallLv, &GDEDecorationData::GardenLv, &GDEDecorationData::CongressHallLv,
          &GDEDecorationData::KnightResidenceLv, &GDEDecorationData::KnightRestaurantLv, &GDEDecorationData::AltarLv,
          &GDEDecorationData::StableLv, &GDEDecorationData::UtilityRoomLv, &GDEDecorationData::MageHallLv})
        ((*player().decorations()).*level)(0);
    player().decorations()->MainCastleExp(0);
    // The records were changed behind the panel's back, so it has to read them again before the
    // second climb.
    panel.initDecoration();
    // Taken after the panel is set up again, so the final comparison covers the second climb
    // alone.
    const int after = manager().getMaxKnightHireNum();
    raiseCastleTo(panel, 3);
    EXPECT_EQ(manager().getMaxKnightHireNum(), after);
}

TEST_F(Castle, ADoubleTapOnAShownPanelBuildsOneLevel) {
    EHDecorationPanel& panel = open(Number(1000));
    // Showing the panel brings in the pause between taps, which also holds across different
    // buildings: the garden tap right after the wall is dropped without a charge, leaving 1000 -
    // 40 = 960.
    panel.object().setActive(true);
    panel.wallUpgradeBtnTapped();
    panel.gardenUpgradeBtnTapped();
    EXPECT_EQ(manager().getDecoWallLv(), 1);
    EXPECT_EQ(manager().getDecoGardenLv(), 0);
    EXPECT_EQ(coins(), Number(960));
    // Half a second is enough for the pause to run out, after which the same garden tap is
    // accepted.
    stepSeconds(0.5f);
    panel.gardenUpgradeBtnTapped();
    EXPECT_EQ(manager().getDecoGardenLv(), 1);
}

TEST_F(Castle, AutoUpgradeEndsAtTheFirstShortage) {
    // 40 for the Wall, then too little for the Garden.
    EHDecorationPanel& panel = open(Number(60));
    panel.autoUpgradeBtnTapped();
    EXPECT_EQ(manager().getDecoWallLv(), 1);
    EXPECT_EQ(manager().getDecoGardenLv(), 0);
    EXPECT_EQ(coins(), Number(20));
    EXPECT_EQ(toasts().back(), T("CoinsNotEnough"));
    // Two messages in all show that the run stopped at the garden instead of reporting a shortage
    // for each building after it.
    EXPECT_EQ(toasts().size(), 2u);
}

// From the knight list the player goes to the tavern or the castle, over the list, and comes back to a list that
// shows the room the castle added.
TEST_F(Castle, TheKnightListOpensTheCastleAboveItAndShowsTheNewRoomOnReturn) {
    EHDecorationPanel& castle = open(Number(10000000));
    EHKnightManagePanel& list = *scenes().findFirst<EHKnightManagePanel>(Search::All);
    list.showPanel();
    stepSeconds(1);
    const int places = manager().getMaxKnightHireNum();
    // Compares only the part after the slash, the room in total, so the number of knights owned
    // does not matter.
    const auto roomShown = [&] { return list.knightNumText->text().ends_with("/" + std::to_string(places + 3)); };

    list.gotoDecorationPanelBtnTapped();
    stepSeconds(1);
    EXPECT_TRUE(castle.object().activeSelf());
    EXPECT_GT(castle.object().siblingIndex(), list.object().siblingIndex());
    // Stands in for a castle upgrade. The list underneath keeps its old text until the castle is
    // closed, which is what the two roomShown checks tell apart.
    manager().changeMaxKnightHireNum(3);
    EXPECT_FALSE(roomShown());
    castle.closeBtnTapped();
    stepSeconds(1);
    EXPECT_TRUE(roomShown());
    // The flag that remembers where the player came from must be cleared on return, or it would
    // still be set the next time the castle is opened.
    EXPECT_FALSE(BXGameManager::Instance().isFromKnightManagerPanel);

    list.gotoHireBtnTapped();
    stepSeconds(1);
    EXPECT_GT(list.hirePanel->object().siblingIndex(), list.object().siblingIndex());
}

// The castle's list and the tavern's hiring conditions name the same buildings, so they share one name in each
// language.
TEST_F(Castle, EachBuildingHasOneNameInEveryLanguage) {
    // The keys are looked up literally, so each must be spelled exactly as in the term table.
    const std::pair<const char*, const char*> names[] = {
        {"Deco_Wall", "Walls"},
        {"Deco_Garden", "Garden"},
        {"Deco_CongressHall", "Concil"},
        {"Deco_KnightResidence", "KnightsRooms"},
        {"Deco_KnightRestaurant", "DiningHall"},
        {"Deco_Altar", "ALTAR"},
        {"Deco_Stable", "Stable"},
        {"Deco_UtilityRoom", "LumberRoom"},
        {"Deco_MageHall", "MagicianHall"},
    };
    const auto& terms = service<Localization>().terms();
    for (const auto& [castle, tavern] : names) {
        ASSERT_TRUE(terms.contains(castle) && terms.contains(tavern)) << castle;
        // Whole entries are compared, not just the text of the current language, so a difference
        // in a single translation fails the test.
        EXPECT_EQ(terms.at(castle), terms.at(tavern)) << castle << " / " << tavern;
    }
}

}  // namespace
}  // namespace tw
