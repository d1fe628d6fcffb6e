#include "town/home/bx_home_scene.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "core/flow/kingdom_name.h"
#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "core/notification_center.h"
#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/input/hit_test.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/render/sdl_painter.h"
#include "engine/render/sprite_data.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/text/localization.h"
#include "engine/text/utf8.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "goals/eh_achievement_panel.h"
#include "goals/eh_share_panel.h"
#include "goals/eh_sign_up_panel.h"
#include "goals/eh_target_panel.h"
#include "knights/improve/eh_knights_up_panel.h"
#include "knights/roster/bx_hero_detail.h"
#include "knights/roster/eh_knight_manage_panel.h"
#include "progression/levels/level_select.h"
#include "services/online/vs_cross_promo_panel.h"
#include "shop/eh_purchase_panel.h"
#include "town/home/eh_home_skin.h"
#include "town/home/eh_league.h"
#include "town/home/feature_locks.h"
#include "ui/panels/eh_android_back_controller.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {

/// Counts the redraws that the home is asked for.
struct RefreshCounter : Component {
    int heard = 0;
    void RefreshState() { ++heard; }
};
TW_COMPONENT(RefreshCounter) {
    TW_OPERATION(RefreshState);
}

namespace {

class Home : public RulesTest {
protected:
    Home() { settleLoader(); }
    ~Home() override { settleLoader(); }

    BXHomeScene& enter() {
        scenes().loadNow("HomeScene");
        step();
        return *BXHomeScene::Instance();
    }

    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const Ref<WMPopoutController>& popout : scenes().findAll<WMPopoutController>())
            if (popout->messageText) texts.push_back(popout->messageText->text());
        return texts;
    }

    static bool locked(const BXHomeScene& home, int index) {
        return home.singleLocks[static_cast<std::size_t>(index)]->lockImg->activeSelf();
    }
};

// A kingdom name from a save made elsewhere may be longer than the name box takes: the home shows it cut after its last
// whole cluster within the box's length, and what the home draws of it is bounded by that. A letter under a hundred
// thousand accents (one cluster, too long for the box) costs no more drawings than a name of one letter.
TEST_F(Home, ANameLongerThanTheBoxIsShownCutAtAClusterAndDrawnNoDearer) {
    // Named before the home opens, which shows the name's plate only then.
    player().kingdomName("e");
    BXHomeScene& home = enter();
    Display& display = service<Display>();
    const auto drawnWith = [&](const std::string& name) {
        player().kingdomName(name);
        home.refreshKindomName();
        display.capture();
        std::size_t quads = 0;
        for (const SdlPainter::SdlBatch& batch : display.painter()->lastFrame()) quads += batch.indices.size() / 6;
        return quads;
    };
    const std::string accented = "e\u0301";
    std::string long_;
    for (int i = 0; i < kKingdomNameLongest; ++i) long_ += accented;
    drawnWith(long_);
    // Half of it: a hundred letters with their accents, none cut from its accent.
    const std::string shown = home.kingdomNamePart1->text();
    EXPECT_TRUE(shown == long_.substr(0, long_.size() / 2)) << characterCount(shown) << " characters";
    EXPECT_TRUE(player().kingdomName() == long_);

    const std::size_t plain = drawnWith("e");
    std::string tower = "e";
    for (int i = 0; i < 100'000; ++i) tower += "\u0301";
    EXPECT_LE(drawnWith(tower), plain + 4);
    EXPECT_EQ(characterCount(home.kingdomNamePart1->text()), 0);
    EXPECT_TRUE(player().kingdomName() == tower);
}

TEST_F(Home, PadlocksFollowTheShownKingdomLevel) {
    BXHomeScene& home = enter();
    EXPECT_EQ(home.kingdomLv->text(), "Lv.1");
    for (int index : {lock_index::kJobs, lock_index::kForge, lock_index::kField, lock_index::kSkillTemple})
        EXPECT_TRUE(locked(home, index)) << index;
    player().kingdomLv(1);
    home.refreshAllLockState();
    EXPECT_FALSE(locked(home, lock_index::kJobs));
    EXPECT_FALSE(locked(home, lock_index::kForge));
    EXPECT_TRUE(locked(home, lock_index::kField));
    EXPECT_EQ(requiredKingdomLevel(13), 102);
    EXPECT_EQ(requiredKingdomLevel(19), 0);
}

// A level reads the same on every screen of a language: the kingdom's badge and title, the padlocks, the tavern's
// hire notes.
TEST_F(Home, LevelsAreWrittenOneWayInEachLanguage) {
    BXHomeScene& home = enter();
    player().kingdomLv(6);
    const std::pair<const char*, std::string> forms[] = {
        {"English", "Lv."}, {"Chinese (Simplified)", "等级"}, {"Chinese (Traditional)", "等級"}};
    for (const auto& [language, form] : forms) {
        SCOPED_TRACE(language);
        service<Localization>().setLanguage(language);
        home.refreshKindomName();
        home.refreshAllLockState();
        EXPECT_EQ(home.kingdomLv->text(), form + "7");
        EXPECT_THAT(BXHomeScene::getKindomTitleByLv(7, true), testing::EndsWith(" " + form + "7"));
        EXPECT_EQ(T("HireInfo_Level", 5), form + "5");
        for (const Ref<EHSingleLock>& lock : scenes().findAll<EHSingleLock>(Search::All))
            EXPECT_THAT(lock->needText->text(), testing::StartsWith(form)) << lock->object().path();
    }
    service<Localization>().setLanguage("English");
}

// Every padlock of the home and its panels (the map's buildings, tabs, side buttons, the forge's upgrade tab, the
// tavern's new classes) keeps its art under a grey tag that names a level, and that level is the one its own button's
// gate checks: one level below, the padlock shows and a tap is refused with that level; at it, the padlock is gone
// and the tap is not refused.
TEST_F(Home, EveryPadlockNamesTheLevelItsButtonChecks) {
    BXHomeScene& home = enter();
    home.refreshAllLockState();
    const auto owner = [](Object& from) {
        for (Ref<Object> up = from.parent(); up; up = up->parent())
            if (const Ref<Button> button = up->get<Button>()) return button;
        // A building's lock lies over the map apart from the building, and its taps fall to the plate it covers.
        const Vec2 centre = from.canvasBounds().centre();
        for (const Ref<Button>& button : scenes().findAll<Button>())
            if (button->object().name == "Plate" && button->object().canvasBounds().contains(centre)) return button;
        return Ref<Button>();
    };
    const auto count = [this](const std::string& text) { return std::ranges::count(toasts(), text); };
    std::vector<std::string> seen;
    for (const Ref<EHSingleLock>& lock : scenes().findAll<EHSingleLock>(Search::All)) {
        const std::string name = lock->object().parent()->name + "/" + lock->object().name;
        seen.push_back(name);
        ASSERT_TRUE(lock->needText) << name;
        const std::string need = lock->needText->text();
        ASSERT_TRUE(need.starts_with("Lv.")) << name << ": " << need;
        const int level = std::stoi(need.substr(3));
        ASSERT_GE(level, 2) << name;
        const Ref<Button> button = owner(lock->object());
        ASSERT_TRUE(button) << name;
        const std::string refusal = T("C7UpgradeLv", level);

        player().kingdomLv(level - 2);
        home.RefreshState();
        EXPECT_TRUE(lock->lockImg->activeSelf()) << name;
        const auto before = count(refusal);
        button->tap();
        step();
        EXPECT_EQ(count(refusal), before + 1) << name << " is refused with another level than " << level;

        player().kingdomLv(level - 1);
        home.RefreshState();
        EXPECT_FALSE(lock->lockImg->activeSelf()) << name;
        const auto open = count(refusal);
        button->tap();
        step();
        EXPECT_EQ(count(refusal), open) << name << " is still refused at " << level;
    }
    // The padlocks that play meets first are all among them.
    for (const char* expected :
         {"JobsTab/lock", "ForgeTab/lock", "DivinePowerButton/PowersLock", "BuildingLocks/ForgeLock",
          "BuildingLocks/FieldLock", "BuildingLocks/TempleLock", "SmallHouse/HutLock", "BuildingLocks/JobsLock"})
        EXPECT_NE(std::ranges::find(seen, expected), seen.end()) << expected;
    EXPECT_GE(seen.size(), 10u);
}

TEST_F(Home, ALockedTabRefusesWithItsLevelYetShowsAsChosen) {
    BXHomeScene& home = enter();
    home.ForgeBtnTapped();
    EXPECT_EQ(toasts(), std::vector<std::string>{T("C7UpgradeLv", 2)});
    EXPECT_EQ(home.forgeBtn->object().get<Image>()->sprite(), home.selectBtn);
    EXPECT_EQ(home.leagueBtn->object().get<Image>()->sprite(), home.defaultBtn);
    EXPECT_EQ(settings().newFlagState()[lock_index::kForge], 0);

    // Opened, the first visit is marked once.
    player().kingdomLv(1);
    home.ForgeBtnTapped();
    EXPECT_EQ(settings().newFlagState()[lock_index::kForge], 1);
    EXPECT_EQ(toasts().size(), 1u);
}

// A bottom tab stays lit while the panel it opened is up, and goes out once that panel has closed, by its own close
// button or by the back key's, whichever closed it.
TEST_F(Home, ABottomTabGoesOutOnceItsPanelHasClosed) {
    struct Case {
        const char* tab;
        Ref<Button> BXHomeScene::*button;
    };
    BXHomeScene& home = enter();
    player().kingdomLv(20);
    home.refreshAllLockState();
    const Case cases[] = {{"the guild", &BXHomeScene::leagueBtn},
                          {"the store", &BXHomeScene::storeBtn},
                          {"the jobs", &BXHomeScene::dispatchBtn},
                          {"the forge", &BXHomeScene::forgeBtn},
                          {"the quests", &BXHomeScene::taskBtn}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Button& tab = *(home.*c.button);
        const auto lit = [&] { return tab.object().get<Image>()->sprite() == home.selectBtn; };
        tab.tap();
        stepSeconds(1);
        ASSERT_TRUE(lit());
        const std::vector<Ref<Object>> stack = EHAndroidBackController::Instance().popStacks;
        ASSERT_FALSE(stack.empty());
        UIEffectManager::Instance().hideAnimFadeOutByScale(stack.back());
        EHAndroidBackController::Instance().removeFromStack();
        stepSeconds(1);
        EXPECT_FALSE(lit());
        EXPECT_FALSE(home.leagueBtn->object().find("Image1")->activeSelf()) << "the guild's pressed icon";
    }
}

TEST_F(Home, TheTempleMarksItsVisitEvenWhenItRefuses) {
    BXHomeScene& home = enter();
    player().kingdomLv(9);
    home.skillTempleBtnTapped();
    EXPECT_EQ(settings().newFlagState()[lock_index::kSkillTemple], 1);
    EXPECT_EQ(toasts(), std::vector<std::string>{T("C7UpgradeLv", 17)});
}

// The guide sign points to the quests exactly while a guide giver's target is on the list.
TEST_F(Home, TheGuideSignShowsWhileAGuideTargetIsOpen) {
    BXHomeScene& home = enter();
    ASSERT_TRUE(home.guideActiveSign);
    EXPECT_FALSE(home.guideActiveSign->activeSelf()) << "no guide target yet";
    manager().addToTargetList(1, "passLevel", 5, "", 1);
    home.checkGuideActiveSignState();
    EXPECT_FALSE(home.guideActiveSign->activeSelf()) << "a council member's target is no guide";
    manager().addToTargetList(2, "passLevel", 5, "", 3);
    home.checkGuideActiveSignState();
    EXPECT_TRUE(home.guideActiveSign->activeSelf());
}

TEST_F(Home, FeaturesYetToComeNameTheirLevelUntilItIsPassed) {
    BXHomeScene& home = enter();
    player().kingdomLv(100);
    home.CityBtnTapped();
    player().kingdomLv(101);
    home.NeightbourBtnTapped();
    EXPECT_EQ(toasts(), (std::vector<std::string>{T("C7UpgradeLv", 102), T("MSG_WILL_OPEN_SOON")}));
}

TEST_F(Home, TheDayResetsOnAnyChangeOfDateEvenBackwards) {
    GDEPlayerData& record = player();
    struct Case {
        std::string stored;
        std::string today;
        bool resets;
    };
    for (const Case& c : {Case{"", "20261228", true}, Case{"20261228", "20261228", false},
                          Case{"20261227", "20261228", true}, Case{"20261229", "20261228", true}}) {
        record.daliyTime(c.stored);
        record.watchVideoFor5GemLimit(7);
        record.watchVideoFor5ConicLimit(8);
        record.adsHireTimes(2);
        record.adsHeroSummonTimes(3);
        EXPECT_EQ(BXHomeScene::dailyReset(record, c.today), c.resets) << c.stored;
        EXPECT_EQ(record.daliyTime(), c.today);
        EXPECT_EQ(record.watchVideoFor5GemLimit(), c.resets ? 0 : 7);
        EXPECT_EQ(record.watchVideoFor5ConicLimit(), c.resets ? 0 : 8);
        EXPECT_EQ(record.adsHireTimes(), c.resets ? 0 : 2);
        EXPECT_EQ(record.adsHeroSummonTimes(), c.resets ? 0 : 3);
    }
}

TEST_F(Home, TitlesComeInBandsOfTwentyFiveLevels) {
    EXPECT_EQ(BXHomeScene::getKindomTitleByLv(1, false), T("C7TitleText1"));
    EXPECT_EQ(BXHomeScene::getKindomTitleByLv(25, true), T("C7TitleText1") + " Lv.25");
    EXPECT_EQ(BXHomeScene::getKindomTitleByLv(26, true), T("C7TitleText2") + " Lv.1");
    EXPECT_EQ(BXHomeScene::getKindomTitleByLv(151, true), T("C7TitleText7") + " Lv.1");
    EXPECT_EQ(BXHomeScene::getKindomTitleByLv(400, true), T("C7TitleText7") + " Lv.250");
}

TEST_F(Home, KingdomAndChapterProgress) {
    EXPECT_FLOAT_EQ(BXHomeScene::kingdomProgress(0, 35), 1);
    // Below the kingdom level's start (after a rebirth) the bar is empty, not drawn backwards through the title.
    EXPECT_FLOAT_EQ(BXHomeScene::kingdomProgress(2, 25), 0);
    EXPECT_FLOAT_EQ(BXHomeScene::kingdomProgress(2, 50), 0.5f);
    EXPECT_FLOAT_EQ(BXHomeScene::chapterProgress(0, 0, 50), 0.5f);
    EXPECT_FLOAT_EQ(BXHomeScene::chapterProgress(0, 0, 120), 1);
    // A dimension's cap at or below the chapter's start leaves an empty bar, not a division by zero.
    EXPECT_FLOAT_EQ(BXHomeScene::chapterProgress(4, 1, 480), 0);
    EXPECT_FLOAT_EQ(BXHomeScene::chapterProgress(3, 1, 480), 0);
}

TEST_F(Home, TheHomeShowsTheChapterTheCastleAndTheKnights) {
    BXHomeScene& home = enter();
    EXPECT_EQ(home.lvProgressText->text(), T("PROGRESS") + " 1%");
    EXPECT_EQ(home.mainCastleLvText->text(), "Castle: Lv.1");
    EXPECT_EQ(home.knightNumText->text(), "0/3");
    EXPECT_TRUE(home.startGame_arrow->activeSelf());
    EXPECT_FALSE(home.kindomAnim->activeSelf());
}

// Back from a Hut run the game type is still the Hut's: the chapter bar still shows the normal game's progress.
TEST_F(Home, BackFromADungeonTheChapterBarShowsTheNormalGame) {
    player().maxPassLevel(60);
    player().maxHutPassLevel(5);
    BXGameManager::Instance().gameType = GameType::Hut;
    BXHomeScene& home = enter();
    EXPECT_EQ(home.lvProgressText->text(), T("PROGRESS") + " 60%");
    EXPECT_EQ(BXGameManager::Instance().gameType, GameType::Normal);
}

TEST_F(Home, TheVersionGiftAddsTheFundRewardsTaken) {
    EXPECT_EQ(BXHomeScene::versionCompensation(), 500);
    settings().fondPurchaseState(true);
    SavedList<int>& claimed = settings().fondGotState();
    for (int index : {0, 1, 2, 5}) claimed[static_cast<std::size_t>(index)] = 1;
    settings().Set_fondGotState();
    EXPECT_EQ(BXHomeScene::versionCompensation(), 1500);
}

TEST_F(Home, TheBattleCallOpensTheLevelSelectEvenWithAnEmptyTeam) {
    BXHomeScene& home = enter();
    home.GameStartBtnTapped();
    stepSeconds(1);
    const Ref<BXLevelSelect> levels = scenes().findFirst<BXLevelSelect>(Search::All);
    ASSERT_TRUE(levels);
    EXPECT_TRUE(levels->object().activeSelf());
    EXPECT_EQ(WMLoadingSceneController::sceneToLoad, "");
    EXPECT_EQ(BXHomeScene::firstLevelOfBlock(1), 1);
    EXPECT_EQ(BXHomeScene::firstLevelOfBlock(10), 1);
    EXPECT_EQ(BXHomeScene::firstLevelOfBlock(11), 11);
    EXPECT_EQ(BXHomeScene::firstLevelOfBlock(100), 91);
}

TEST_F(Home, TheVersionGiftIsPaidOnceAndOnlyOnConfirm) {
    settings().tut_deco(1);
    const int gems = player().gem();
    enter();
    const Ref<WMPopoutController> box = scenes().findFirst<WMPopoutController>();
    ASSERT_TRUE(box);
    box->ConfirmTapped();
    box->ConfirmTapped();
    stepSeconds(1);
    EXPECT_EQ(player().gem(), gems + 500);
    EXPECT_TRUE(settings().allNewVersion());
}

TEST_F(Home, AnOldSaveOpensEverySeatEvenWhenItsListIsShort) {
    settings().tut_start_game(1);
    settings().PlayerVersion("20180912");
    settings().seatUnlocked(std::vector<int>{0, 0});
    enter();
    EXPECT_THAT(settings().seatUnlocked(), testing::ElementsAre(1, 1, 1, 1, 1, 1));
    EXPECT_EQ(manager().getCurrKnightBattleNum(), 6);
}

// The partner edition has a gift of its own besides the general one: two boxes at one start, each paid once.
TEST_F(Home, ThePartnerEditionGivesItsOwnVersionGiftToo) {
    settings().tut_deco(1);
    BXGameManager& game = BXGameManager::Instance();
    const ChannelType edition = game.channelType;
    game.channelType = ChannelType::ORLISK;
    const int gems = player().gem();
    enter();
    std::vector<Ref<WMPopoutController>> boxes = scenes().findAll<WMPopoutController>();
    ASSERT_EQ(boxes.size(), 2u);
    for (const Ref<WMPopoutController>& box : boxes) box->ConfirmTapped();
    stepSeconds(1);
    EXPECT_EQ(player().gem(), gems + 1000);
    EXPECT_TRUE(settings().orliskNewVersion());
    EXPECT_TRUE(settings().allNewVersion());
    game.channelType = edition;
}

TEST_F(Home, TheGuildHubShowsItsCloseButtonLateAndAHintOnlyToNewPlayers) {
    BXHomeScene& home = enter();
    settings().tut_deco(1);
    home.LeagueBtnTapped();
    const Ref<EHLeague> league = home.leaguePanel->get<EHLeague>();
    EXPECT_FALSE(league->closeBtn->activeSelf());
    EXPECT_FALSE(home.leagueBtn->interactable);
    EXPECT_TRUE(league->HintParent->activeSelf());
    stepSeconds(0.6f);
    EXPECT_TRUE(league->closeBtn->activeSelf());
    EXPECT_TRUE(home.leagueBtn->interactable);

    player().maxPassLevel(61);
    league->checkShowHint();
    EXPECT_FALSE(league->HintParent->activeSelf());
}

template <class Panel>
Ref<Panel> homePanel() {
    const Ref<Panel> panel = scenes().findFirst<Panel>(Search::All);
    EXPECT_TRUE(panel);
    return panel;
}

// However a panel closes, by its own button or by the back key, the home redraws what it changed (here the castle's
// level, raised while the panel was open), and hears of it once.
TEST_F(Home, EveryWayAPanelClosesRedrawsTheHome) {
    BXHomeScene& home = enter();
    const Ref<RefreshCounter> counter = Object::create("Counter")->add<RefreshCounter>();
    NotificationCenter::DefaultCenter().AddObserver(counter, notices::RefreshState);
    const Ref<EHPurchasePanel> store = homePanel<EHPurchasePanel>();
    const Ref<EHKnightsUpPanel> hub = homePanel<EHKnightsUpPanel>();
    // The knight's detail lies in the knights' list, which stays open behind it.
    const Ref<EHKnightManagePanel> list = homePanel<EHKnightManagePanel>();
    list->object().setActive(true);
    const Ref<BXHeroDetail> detail = list->heroDetail;
    struct Case {
        const char* what;
        Ref<Object> panel;
        std::function<void()> closeBtn;
    };
    const Ref<EHTargetPanel> targets = homePanel<EHTargetPanel>();
    const Ref<EHAchievementPanel> deeds = homePanel<EHAchievementPanel>();
    const Ref<EHSignUpPanel> signUp = homePanel<EHSignUpPanel>();
    const Ref<EHSharePanel> share = homePanel<EHSharePanel>();
    const Case cases[] = {
        {"store", Ref<Object>(store->object()), [store] { store->closeBtnTapped(); }},
        {"knights-up hub", Ref<Object>(hub->object()), [hub] { hub->closeBtnTapped(); }},
        {"hero detail", Ref<Object>(detail->object()), [detail] { detail->closeBtnTapped(); }},
        {"targets", Ref<Object>(targets->object()), [targets] { targets->closeBtnTapped(); }},
        {"achievements", Ref<Object>(deeds->object()), [deeds] { deeds->closeBtnTapped(); }},
        {"sign-up", Ref<Object>(signUp->object()), [signUp] { signUp->closeBtnTapped(); }},
        {"share", Ref<Object>(share->object()), [share] { share->closeBtnTapped(); }},
    };
    int level = 0;
    for (const bool byBackKey : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (byBackKey ? " by the back key" : " by its button"));
            UIEffectManager::Instance().showAnimFadeIn(c.panel);
            stepSeconds(0.5f);
            ASSERT_TRUE(c.panel->activeInHierarchy());
            player().kingdomLv(++level);
            counter->heard = 0;
            if (byBackKey) {
                input().sendKeyDown(Key::Escape);
                step();
                input().sendKeyUp(Key::Escape);
                step();
            } else {
                c.closeBtn();
            }
            EXPECT_EQ(counter->heard, 1);
            EXPECT_EQ(home.kingdomLv->text(), T("LV.") + std::to_string(level + 1));
            stepSeconds(0.5f);
            EXPECT_FALSE(c.panel->activeSelf());
            EXPECT_EQ(counter->heard, 1) << "once the panel has gone too";
        }
    }
}

// The level select's backdrop is read ahead at home, so that the level select opens at once. While another panel
// covers the home, that panel's pictures are made over the home's and the backdrop is let go of for them. Once the
// panel has gone, what it alone showed goes too, and the backdrop is read again; the level select then opens on it
// without reading it once more.
TEST_F(Home, TheLevelSelectsBackdropIsLetGoOfUnderAPanelAndReadAgainOnceThePanelHasGone) {
    // The backdrop, and the picture on the guild's way to the tavern, each read counted.
    std::map<std::string, std::atomic<int>> reads;
    for (const char* path : {"Sprites/LevelSelect/backdrop", "Sprites/Icon/mug"}) {
        auto counted = std::make_shared<SpriteData>(*Sprite::load(path).data());
        for (std::function<Bitmap()>* read : {&counted->read, &counted->readHalved}) {
            if (*read) *read = [&count = reads[path], original = *read] { return ++count, original(); };
        }
        service<SpriteLibrary>().add(Sprite(counted));
    }
    std::atomic<int>& backdropReads = reads["Sprites/LevelSelect/backdrop"];
    std::atomic<int>& guildReads = reads["Sprites/Icon/mug"];
    BXHomeScene& home = enter();
    Display& display = service<Display>();
    const auto shownFor = [&](float seconds) {
        for (float shown = 0; shown < seconds; shown += 0.1f) {
            stepSeconds(0.1f);
            display.capture();
        }
    };
    // Off the game's thread: until it has been read, and a little longer.
    const auto readsOnceRead = [&](int expected) {
        const auto start = std::chrono::steady_clock::now();
        while (backdropReads < expected && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            display.capture();
        }
        shownFor(0.5f);
        return backdropReads.load();
    };
    const auto closeByBackKey = [&] {
        input().sendKeyDown(Key::Escape);
        step();
        input().sendKeyUp(Key::Escape);
        shownFor(1);
        ASSERT_FALSE(home.leaguePanel->activeInHierarchy());
    };
    shownFor(0.5f);
    EXPECT_EQ(readsOnceRead(1), 1) << "read ahead at home";
    home.leagueBtn->tap();
    shownFor(1);
    ASSERT_TRUE(home.leaguePanel->activeInHierarchy());
    EXPECT_EQ(guildReads, 1);
    EXPECT_EQ(readsOnceRead(1), 1) << "not read while the guild is open";
    closeByBackKey();
    EXPECT_EQ(readsOnceRead(2), 2) << "let go of under the guild, read again once it closed";
    home.leagueBtn->tap();
    shownFor(1);
    EXPECT_EQ(guildReads, 2) << "the guild's own pictures went as it closed";
    closeByBackKey();
    EXPECT_EQ(readsOnceRead(3), 3);
    home.GameStartBtnTapped();
    shownFor(1);
    const Ref<BXLevelSelect> levels = scenes().findFirst<BXLevelSelect>(Search::All);
    ASSERT_TRUE(levels && levels->object().activeInHierarchy());
    EXPECT_EQ(backdropReads, 3) << "the level select opens on the backdrop read ahead";
}

// The cross-promotion dialog lies inactive in the home and nothing opens it yet; showing it must still work.
TEST_F(Home, TheCrossPromotionShowsAndClosesThoughItNeverStarted) {
    enter();
    const Ref<VSCrossPromoPanel> promo = VSCrossPromoPanel::instance();
    ASSERT_TRUE(promo);
    promo->Show();
    stepSeconds(0.5f);
    EXPECT_TRUE(promo->window->activeInHierarchy());
    EXPECT_EQ(frameTime().scale, 0) << "it holds the game while shown";
    promo->Cancel();
    stepSeconds(0.5f);
    EXPECT_FALSE(promo->window->activeSelf());
    EXPECT_EQ(frameTime().scale, 1);

    // The back key closes it, and only it: the home stays.
    stepSeconds(1);
    promo->Show();
    stepSeconds(0.5f);
    input().sendKeyDown(Key::Escape);
    step();
    input().sendKeyUp(Key::Escape);
    stepSeconds(0.5f);
    EXPECT_FALSE(promo->isShow());
    EXPECT_EQ(WMLoadingSceneController::sceneToLoad, "");
    EXPECT_FALSE(WMLoadingSceneController::isTransitingScene);
    // The next press is the player's own again: it leaves the home.
    input().sendKeyDown(Key::Escape);
    step();
    input().sendKeyUp(Key::Escape);
    step();
    EXPECT_EQ(WMLoadingSceneController::sceneToLoad, "Open");
}

TEST_F(Home, EachDimensionHasItsOwnLookAndFlock) {
    enter();
    EHHomeSkin& skin = *scenes().findFirst<EHHomeSkin>();
    const auto shownFlock = [&skin] {
        std::vector<std::string> shown;
        for (const Ref<Object>& chicken : skin.chickens)
            if (chicken->activeSelf()) shown.push_back(chicken->name);
        return shown;
    };
    const std::vector<std::string> before = shownFlock();
    skin.changeSkinByDimension(0);
    EXPECT_EQ(shownFlock(), before);
    EXPECT_FLOAT_EQ(skin.imgBg->color.a, 0);

    skin.changeSkinByDimension(3);
    EXPECT_FLOAT_EQ(skin.imgTower->color.a, 45.0f / 255);
    const std::vector<std::string> third = shownFlock();
    EXPECT_EQ(third.size(), 2u);
    skin.changeSkinByDimension(4);
    skin.changeSkinByDimension(3);
    EXPECT_EQ(shownFlock(), third);
    EXPECT_EQ(EHHomeSkin::overlayAlpha(17), 255);
}

// The banner and the profile show the man for sex 1 and the woman for any other value, 0 (not chosen) included.
TEST_F(Home, TheLordsPortraitFollowsTheChosenSex) {
    BXHomeScene& home = enter();
    EHSharePanel& profile = *scenes().findFirst<EHSharePanel>(Search::All);
    for (const auto& [sex, sprite] :
         {std::pair{1, "Sprites/Portrait/lord-man"}, std::pair{2, "Sprites/Portrait/lord-woman"},
          std::pair{0, "Sprites/Portrait/lord-woman"}}) {
        player().sex(sex);
        home.refreshKindomName();
        profile.initSharePanel();
        EXPECT_EQ(home.kindomImg->sprite(), Sprite::load(sprite)) << sex;
        EXPECT_EQ(profile.lordImg->sprite(), Sprite::load(sprite)) << sex;
    }
}

// The newbie gift and the adverts' notice speak to a lady who chose the female sex, in each language.
TEST_F(Home, TheGiftAndTheAdvertsSpeakToALadyAsALady) {
    BXHomeScene& home = enter();
    const struct {
        int sex;
        const char* language;
        const char* gift;
        const char* adverts;
    } cases[] = {{1, "English", "every new lord", "lords holding"},
                 {2, "English", "every new lady", "ladies holding"},
                 {1, "Chinese (Simplified)", "每位新领主", "券的领主"},
                 {2, "Chinese (Simplified)", "每位新女领主", "券的女领主"},
                 {2, "Chinese (Traditional)", "每位新女領主", "券的女領主"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sex << " " << c.language);
        player().sex(c.sex);
        service<Localization>().setLanguage(c.language);
        home.OpenNovicePackGift();
        EXPECT_THAT(toasts(), testing::Contains(testing::HasSubstr(c.gift)));
        EXPECT_THAT(BXGameManager::TRuler("ADS_EXPLAIN"), testing::HasSubstr(c.adverts));
    }
}

// A building's name plate hangs below its picture, over the roofs of the row below; a tap anywhere on the plate
// opens the building, as one on the picture does. Only the side buttons, which stand above the whole map, may take a
// tap from a plate.
TEST_F(Home, ABuildingsPlateTakesTapsAllOver) {
    const BXHomeScene& home = enter();
    stepSeconds(1);
    const Ref<Object> ground = home.object().find("World/Ground");
    const auto onMap = [&ground](Ref<Object> object) {
        for (; object; object = object->parent())
            if (object.get() == ground.get()) return true;
        return false;
    };
    const Rect screen = home.object().canvasBounds();
    int checked = 0;
    for (const char* name : {"Guild", "Tavern", "Temple", "Forge", "Mine", "Field", "Relics", "Store"}) {
        const Ref<Object> building = ground->find(name);
        ASSERT_TRUE(building) << name;
        const Ref<Object> plate = building->find("Plate");
        ASSERT_TRUE(plate) << name;
        const Rect bounds = plate->canvasBounds();
        EXPECT_GE(bounds.max.y - bounds.min.y, 80) << name;
        if (bounds.min.x < screen.min.x || bounds.max.x > screen.max.x) continue;
        ++checked;
        for (const Vec2 point : {bounds.min + Vec2{6, 6}, Vec2{bounds.max.x - 6, bounds.min.y + 6},
                                 Vec2{bounds.min.x + 6, bounds.max.y - 6}, bounds.max - Vec2{6, 6},
                                 Vec2{(bounds.min.x + bounds.max.x) / 2, bounds.min.y + 6}}) {
            const Ref<Object> control = controlOf(objectAt(point));
            ASSERT_TRUE(control) << name << " " << point.x << "," << point.y;
            if (!onMap(control)) continue;
            EXPECT_TRUE(control.get() == building.get() || control.get() == plate.get())
                << name << " at " << point.x << "," << point.y << " answers with " << control->name;
        }
    }
    EXPECT_GE(checked, 4);
}

// The map's arrows are hints that it scrolls: each shows while the map can move its way, until the first run's lesson
// has shown the map moving, and then neither shows again wherever the map goes. They take no taps: a tap where one
// stands reaches the map below. Before the fix the arrows stayed after the lesson and a tap on one moved the map.
TEST_F(Home, TheMapsArrowsHintWhereItCanMoveUntilItsLessonHasRun) {
    const struct {
        bool lessonRun;
        float at;
        bool left, right;
    } cases[] = {{false, 0.5f, true, true},  {false, 0, false, true}, {false, 1, true, false},
                 {true, 0.5f, false, false}, {true, 0, false, false}, {true, 1, false, false}};
    for (const bool lessonRun : {false, true}) {
        player().mapMoveTip(lessonRun);
        BXHomeScene& home = enter();
        stepSeconds(1);
        for (const auto& c : cases) {
            if (c.lessonRun != lessonRun) continue;
            SCOPED_TRACE(testing::Message() << lessonRun << " at " << c.at);
            home.homeSceneScrollRect->setHorizontalPosition(c.at);
            step();
            EXPECT_EQ(home.leftArrow->activeSelf(), c.left);
            EXPECT_EQ(home.rightArrow->activeSelf(), c.right);
            for (const Ref<Object>& arrow : {home.leftArrow, home.rightArrow}) {
                if (!arrow->activeInHierarchy()) continue;
                const Rect bounds = arrow->canvasBounds();
                const Ref<Object> control = controlOf(objectAt((bounds.min + bounds.max) / 2));
                for (Ref<Object> object = control; object; object = object->parent())
                    EXPECT_NE(object.get(), arrow.get()) << arrow->name << " takes a tap";
            }
        }
    }
}

// Where the map opens and at either end, where a drag past it leaves the map, every name plate that shows whole lies
// clear of the controls that stand over the map, as the side buttons with their names; at the ends the buildings that
// stand there, the guild and the mines in the west, the forge and the store in the east, show theirs whole. Before the
// fix the map's ends left plates under the side buttons, and the lowest side buttons reached over the tavern's and the
// temple's plates where the map opens.
TEST_F(Home, WhereTheMapOpensAndAtItsEndsThePlatesInViewLieClearOfTheSideButtons) {
    player().mapMoveTip(true);
    BXHomeScene& home = enter();
    stepSeconds(1);
    const Ref<Object> world = home.object().find("World");
    const Ref<Object> ground = world->find("Ground");
    const Rect screen = home.object().canvasBounds();
    const auto overMap = [&] {
        std::vector<std::pair<std::string, Rect>> controls;
        for (const Ref<Object>& child : home.object().children()) {
            if (child.get() == world.get() || !child->activeInHierarchy()) continue;
            for (const Ref<Button>& button : child->allInChildren<Button>()) {
                if (!button->object().activeInHierarchy()) continue;
                controls.emplace_back(button->object().path(), button->object().canvasBounds());
                if (const Ref<Object> label = button->object().find("Label"); label && label->activeInHierarchy())
                    controls.emplace_back(label->path(), label->canvasBounds());
            }
        }
        return controls;
    };
    const auto showsWhole = [&screen](const Rect& at) { return at.min.x >= screen.min.x && at.max.x <= screen.max.x; };
    EXPECT_NEAR(home.homeSceneScrollRect->normalizedPosition().x, 0.5f, 0.01f) << "the map opens in its middle";
    const struct {
        float at;
        std::vector<const char*> whole;
    } rests[] = {{0.5f, {"Tavern", "Temple"}}, {0, {"Guild", "Mine"}}, {1, {"Forge", "Store"}}};
    for (const auto& rest : rests) {
        SCOPED_TRACE(rest.at);
        home.homeSceneScrollRect->setHorizontalPosition(rest.at);
        step();
        for (const char* building : rest.whole)
            EXPECT_TRUE(showsWhole(ground->find(building)->find("Plate")->canvasBounds()))
                << building << " shows whole";
        for (const Ref<Object>& building : ground->children()) {
            const Ref<Object> plate = building->find("Plate");
            if (!plate || !plate->activeInHierarchy() || !showsWhole(plate->canvasBounds())) continue;
            for (const auto& [name, control] : overMap())
                EXPECT_FALSE(plate->canvasBounds().overlaps(control))
                    << building->name << "'s plate lies under " << name;
        }
    }
}

// Wherever a drag leaves the map, between its rests too, no name plate on it lies under a control that stands over the
// map: the side buttons with their names, the kingdom's banner, the quests' strip and the battle call. That holds for
// the castle's plate and a lock's plate too, and for a plate half off the screen, whose name the player reads as it
// slides in. Before the fix the lowest side buttons stood at the height of the upper row's plates, and the guild's,
// the temple's, the tavern's and the forge's plates passed under them between the rests.
TEST_F(Home, AtEveryPlaceADragLeavesTheMapNoPlateLiesUnderAControlOverIt) {
    player().mapMoveTip(true);
    BXHomeScene& home = enter();
    stepSeconds(1);
    const Ref<Object> world = home.object().find("World");
    const Ref<Object> ground = world->find("Ground");
    const Rect screen = home.object().canvasBounds();
    std::vector<Ref<Object>> plates{ground->find("Castle/CastlePlate")};
    for (const Ref<Object>& building : ground->children())
        if (const Ref<Object> plate = building->find("Plate")) plates.push_back(plate);
    for (const Ref<Object>& lock : ground->find("BuildingLocks")->children()) plates.push_back(lock->find("Locked"));
    ASSERT_GE(plates.size(), 13u) << "the castle, eight buildings and four locks";
    std::vector<std::pair<std::string, Rect>> controls;
    for (const Ref<Object>& child : home.object().children()) {
        if (child.get() == world.get() || !child->activeInHierarchy()) continue;
        for (const Ref<Button>& button : child->allInChildren<Button>()) {
            if (!button->object().activeInHierarchy()) continue;
            controls.emplace_back(button->object().path(), button->object().canvasBounds());
            if (const Ref<Object> label = button->object().find("Label"); label && label->activeInHierarchy())
                controls.emplace_back(label->path(), label->canvasBounds());
        }
    }
    ASSERT_FALSE(controls.empty());
    constexpr int kSteps = 100;
    for (int i = 0; i <= kSteps; ++i) {
        const float at = static_cast<float>(i) / kSteps;
        home.homeSceneScrollRect->setHorizontalPosition(at);
        step();
        for (const Ref<Object>& plate : plates) {
            if (!plate->activeInHierarchy()) continue;
            const Rect bounds = plate->canvasBounds();
            if (!bounds.overlaps(screen)) continue;
            for (const auto& [name, control] : controls)
                EXPECT_FALSE(bounds.overlaps(control)) << plate->path() << " lies under " << name << " at " << at;
        }
    }
}
}  // namespace
}  // namespace tw
