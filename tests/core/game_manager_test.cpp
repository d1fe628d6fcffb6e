/*
 * Follows the game manager from its making on first use, through the change of scenes, to the
 * bookkeeping of a run and its replay. The last tests cover its text side: terms are looked up in
 * the current language, numbered placeholders are filled, and labels get the right colon.
 * Overrides and tables go into the shared services first, because the manager and the lookups read
 * them from there.
 */
#include "core/game_manager.h"

#include "core/translate.h"
#include "engine/scene/declare.h"
#include "engine/text/localization.h"
#include "platform/device.h"
#include "platform/launch_options.h"
#include "support/engine_test.h"

namespace tw {

/// Asks for the manager while its scene is still waking.
struct EarlyManagerUser : Component {
    void wake() override { BXGameManager::Instance(); }
};
TW_COMPONENT(EarlyManagerUser) {}

using GameManager = EngineTest;

TEST_F(GameManager, IsMadeOnFirstUseWithTheCommandLinesValues) {
    // The override has to be in place before the first Instance() call, which makes the manager
    // and gives it the value.
    service<LaunchOptions>().overrides = {"BXGameManager.channelType=ORLISK"};
    EXPECT_FALSE(BXGameManager::Existing());
    EXPECT_EQ(BXGameManager::Instance().channelType, ChannelType::ORLISK);

    // At double speed 1.3 real seconds are 2.6 game seconds. The expected 2 is the whole part of
    // the scaled time; real time would give 1.
    frameTime().scale = 2;
    stepSeconds(1.3f);
    EXPECT_EQ(BXGameManager::Instance().deviceUseTime, 2);
    EXPECT_TRUE(service<Device>().keepsAwake());
}

TEST_F(GameManager, TheFirstCopyOutlivesItsSceneEvenIfFoundBeforeItWoke) {
    // User stands before First, so it asks for the manager before that copy wakes. The differing
    // channel types tell later which copy was kept.
    Object& first = loadScene(R"(<object name="User"><EarlyManagerUser/></object>
                                 <object name="First"><BXGameManager channelType="IOS"/></object>)");
    scenes().unload(first.scene());
    loadScene(R"(<object name="Second"><BXGameManager channelType="ADSONLY"/></object>)");
    step();
    EXPECT_EQ(BXGameManager::Instance().channelType, ChannelType::IOS);
    EXPECT_FALSE(scenes().findByName("Second"));
}

TEST_F(GameManager, AReplayStartsTheRunAfreshButKeepsItsPickups) {
    BXGameManager& game = BXGameManager::Instance();
    game.prepareRun(GameType::Normal, 21, 500);
    // Index 99 is the last of the hundred materials, and at() would throw on a shorter list. After
    // the replay all hundred are zero and the level is back at 21, where the run began.
    game.dropMaterials.at(99) = game.freeCoinGetTimes = 3;
    game.currentLevel = 30;
    game.prepareReplay(900);
    EXPECT_EQ(game.dropMaterials, std::vector<int>(100));
    EXPECT_EQ(game.currentLevel, 21);
    EXPECT_EQ(game.freeCoinGetTimes, 3);
}

TEST_F(GameManager, TranslatesAndFillsPlaceholders) {
    service<Localization>().addTable("fixture",
                                     "Key,English,Chinese (Simplified),Chinese (Traditional)\n"
                                     "FixtureOffer,{1} gold for {0}: {2}%,甲,乙\n"
                                     "FixtureBlank,,,\n");
    takeErrors();
    // Arguments go by number, not by their place in the text: {1} comes first there but takes the
    // second value, 12345, shortened to 12.3K. The float product is shown as 93.5 without rounding
    // noise.
    EXPECT_EQ(T("FixtureOffer", "Ada", Number(12345), 0.935f * 100), "12.3K gold for Ada: 93.5%");
    EXPECT_EQ(BXGameManager::T("NoSuchKey"), "NoSuchKey");
    EXPECT_EQ(BXGameManager::T("FixtureBlank"), "FixtureBlank") << "an empty term shows its key";
    EXPECT_EQ(BXGameManager::T(""), "");
}

// A label and its value are parted by the language's own colon, with a blank after it in English only.
TEST_F(GameManager, ALabelTakesTheColonOfItsLanguage) {
    struct Case {
        const char* language;
        const char* value;
        const char* shown;
    };
    for (const Case& c :
         {Case{"English", "Lv.9", "Castle: Lv.9"}, Case{"English", "", "Castle:"},
          Case{"Chinese (Simplified)", "Lv.9", "Castle：Lv.9"}, Case{"Chinese (Traditional)", "", "Castle："}}) {
        service<Localization>().setLanguage(c.language);
        EXPECT_EQ(labelled("Castle", c.value), c.shown) << c.language;
    }
    service<Localization>().setLanguage("English");
}

}  // namespace tw
