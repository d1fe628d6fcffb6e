#include "ui/tutorial/eh_tuts_controller.h"

#include "core/flow/scene_loader.h"
#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/text.h"
#include "goals/eh_share_panel.h"
#include "knights/improve/eh_star_up_panel.h"
#include "progression/rebirth/eh_relic_panel.h"
#include "state/records/goals.h"
#include "town/home/bx_home_scene.h"
#include "town/home/eh_league.h"
#include "ui/panels/eh_android_back_controller.h"
#include "ui/story/dialogs.h"
#include "ui/tutorial/popout_intro.h"

namespace tw {
namespace {

class HomeTutorial : public RulesTest {
protected:
    HomeTutorial() {
        WMLoadingSceneController::isTransitingScene = false;
        EHAndroidBackController::Instance().enableBackBtn = true;
    }

    EHTutsController& enter() {
        scenes().loadNow("HomeScene");
        step();
        return *EHTutsController::Instance();
    }

    static Ref<WMDialogManager> box() {
        return EHHomeUIController::Instance()->dialogLayer->inChildren<WMDialogManager>();
    }
    static bool layerShown() { return EHHomeUIController::Instance()->dialogLayer->activeSelf(); }

    /// Taps through the list on show, one line at a time, as a player reads it.
    void readList() {
        for (int line = 0; line < 8 && layerShown(); ++line) {
            stepSeconds(1);
            box()->DialogButtoTapped();
        }
        stepSeconds(1);
    }

    /// The experience at which a knight reaches a level: what the level below it ends at.
    static std::string expOfLevel(int lv) {
        for (const TableRow& row : manager().ReadFromCSV("knightLvUp"))
            if (DataTables::getInteger(row, "lv") == lv - 1) return row.at("allExp");
        return "0";
    }

    static std::vector<std::string> targetKeys() {
        std::vector<std::string> keys;
        for (const RecordRef<GDETargetData>& target : player().targets()) keys.push_back(target->Key());
        return keys;
    }
};

// Each visit of home resumes at the first checkpoint not yet passed; only the first run's checkpoints hold the back
// key, and a finished first run tells the rebirth story from level 100 of the first dimension.
TEST_F(HomeTutorial, TheVisitResumesAtTheFirstOpenCheckpoint) {
    struct Case {
        int hire, startGame, deco, maxPass;
        const char* list;
        bool backOff;
    };
    const Case cases[] = {
        {0, 0, 0, 1, "dialogs_hire_part1", true},
        {1, 0, 0, 1, "dialogs_game_start", true},
        {1, 1, 0, 1, "dialogs_deco_part1", true},
        {1, 1, 1, 100, "dialogs_pass100_part1", false},
        {1, 1, 1, 99, "", false},
    };
    for (const Case& c : cases) {
        EHAndroidBackController::Instance().enableBackBtn = true;
        settings().tut_hire(c.hire);
        settings().tut_start_game(c.startGame);
        settings().tut_deco(c.deco);
        player().maxPassLevel(c.maxPass);
        EHTutsController& tutorial = enter();
        tutorial.checkTutDialoge();
        // The hire's story waits for the eyes to open.
        stepSeconds(2.5f);
        EXPECT_EQ(box()->dialogName(), c.list) << c.list;
        EXPECT_EQ(layerShown(), *c.list != '\0') << c.list;
        EXPECT_EQ(EHAndroidBackController::Instance().enableBackBtn, !c.backOff) << c.list;
        scenes().unload(Ref<Scene>(scenes().active()));
        step();
    }
}

// The story's ending waits for the ninth rebirth and is told at the first visit of home from there, once.
TEST_F(HomeTutorial, TheEndingIsToldOnceFromTheNinthRebirth) {
    settings().tut_hire(1);
    settings().tut_start_game(1);
    settings().tut_deco(1);
    const std::pair<int, const char*> visits[] = {{8, ""}, {10, "dialogs_9reborn_ending"}, {11, ""}};
    for (const auto& [dimension, list] : visits) {
        player().dimension(dimension);
        EHTutsController& tutorial = enter();
        tutorial.checkTutDialoge();
        stepSeconds(0.5f);
        EXPECT_EQ(box()->dialogName(), list) << dimension;
        EXPECT_EQ(layerShown(), *list != '\0') << dimension;
        if (layerShown()) readList();
        EXPECT_FALSE(layerShown()) << dimension;
        scenes().unload(Ref<Scene>(scenes().active()));
        step();
    }
}

// The Hut's lesson gives back the entry its run used, and a refused run has none to give back.
TEST_F(HomeTutorial, TheHutLessonGivesBackOneEntryAndNeverGoesBelowNone) {
    EHTutsController& tutorial = enter();
    for (const auto& [used, left] : {std::pair{1, 0}, {3, 2}, {0, 0}}) {
        settings().EnterTimeHUT(used);
        tutorial.hutTutEnd();
        EXPECT_EQ(settings().EnterTimeHUT(), left) << used;
    }
}

// Before the fix a castle chapter replayed after a quit gave every guide giver a second target, and the council
// waited for both.
TEST_F(HomeTutorial, GuideTargetsAreGivenOncePerGiver) {
    EHTutsController& tutorial = enter();
    tutorial.addNewPlayerTagets();
    tutorial.addNewPlayerTagets();
    const std::vector<std::string> five{"4target", "5target", "6target", "7target", "8target"};
    EXPECT_EQ(targetKeys(), five);
    const RecordRef<GDETargetData> first = player().targets()[0];
    EXPECT_EQ(first->id(), 11001);
    EXPECT_EQ(first->NPCID(), 3);
    EXPECT_EQ(first->targetType(), "enemyAll");
    EXPECT_EQ(first->missionType(), "enemyAll");
    EXPECT_EQ(first->targetID(), 0);

    // A target that the table does not hold gives nothing.
    EHTutsController::addTarget(9, 99999);
    EXPECT_EQ(targetKeys(), five);
}

// The training panel asks after every training; only the castle chapter's training ends the first run, and a
// knight trained before the first battle leaves the battle's lesson to come.
TEST_F(HomeTutorial, OnlyTheCastleChaptersTrainingEndsTheFirstRun) {
    settings().tut_hire(1);
    EHTutsController& tutorial = enter();
    tutorial.showDiaTrain3();
    stepSeconds(0.5f);
    EXPECT_FALSE(layerShown());

    settings().tut_start_game(1);
    tutorial.showDiaTrain3();
    stepSeconds(0.5f);
    EXPECT_EQ(box()->dialogName(), "dialogs_train3");
    readList();
    EXPECT_EQ(settings().tut_deco(), 1);
    EXPECT_TRUE(tutorial.popoutIntro->isRunning()) << "the quest board's set";
    EXPECT_EQ(tutorial.popoutIntro->currentEvents().size(), tutorial.tutsManager->tut_target->events.size());

    // Done is done: a later training tells nothing.
    stepSeconds(3);
    ASSERT_FALSE(layerShown());
    tutorial.showDiaTrain3();
    stepSeconds(0.5f);
    EXPECT_FALSE(layerShown());
}

// The castle story's end hands over to the training set once, however often it ends.
TEST_F(HomeTutorial, TheCastleStoryHandsOverToTrainingOnce) {
    settings().tut_hire(1);
    settings().tut_start_game(1);
    EHTutsController& tutorial = enter();
    tutorial.showDiaDecoPart3();
    readList();
    ASSERT_TRUE(tutorial.isProccessingNewTarget);
    ASSERT_TRUE(tutorial.popoutIntro->isRunning());
    stepSeconds(1);
    tutorial.popoutIntro->MaskedButtonTapped();
    stepSeconds(0.1f);
    const int reached = tutorial.popoutIntro->currentEventIndex;
    tutorial.showDiaDecoPart3();
    readList();
    EXPECT_EQ(tutorial.popoutIntro->currentEventIndex, reached) << "the training set was not started again";
    EXPECT_EQ(player().targets().size(), 5u);
}

// The training lesson feeds its second knight into the first, so the tavern offers it the weakest knight on offer,
// and that one as a raw recruit when even it is not weaker than the first.
TEST_F(HomeTutorial, TheTrainingLessonHiresAKnightWeakerThanTheFirst) {
    struct Offer {
        int id, lv;
    };
    struct Case {
        const char* tavern;
        int firstLv;
        std::vector<Offer> offers;
        /// What the tavern offers first once the lesson has begun, and what it offers next.
        Offer hired, next;
    };
    constexpr int kSoldier = 1201, kArcher = 301201, kMage = 101201;
    const Case cases[] = {
        {"a weaker knight behind a stronger", 6, {{kArcher, 10}, {kMage, 2}}, {kMage, 2}, {kArcher, 10}},
        {"only stronger knights", 1, {{kArcher, 10}, {kArcher, 8}}, {kArcher, 1}, {kArcher, 10}},
        {"the weaker knight first", 6, {{kMage, 2}, {kArcher, 10}}, {kMage, 2}, {kArcher, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tavern);
        player().heroesOwned().clear();
        GDEHeroData& first = addKnight(101, kSoldier);
        first.n_exp(expOfLevel(c.firstLv));
        settings().tut_hire(1);
        settings().tut_start_game(1);
        // The first knight came from the tavern's first seat.
        manager().setEmployer(0, kSoldier, 1, Number(0), true);
        for (std::size_t i = 0; i < c.offers.size(); ++i)
            manager().setEmployer(static_cast<int>(i) + 1, c.offers[i].id, 1, Number(expOfLevel(c.offers[i].lv)),
                                  false);
        EHTutsController& tutorial = enter();
        tutorial.showDiaDecoPart3();
        readList();
        for (const auto& [slot, offer] : {std::pair{1, c.hired}, std::pair{2, c.next}}) {
            const RecordRef<GDEEmployerData> seat = manager().getEmployer(slot);
            EXPECT_EQ(seat->employerId(), offer.id) << slot;
            EXPECT_EQ(manager().getLevelByExp(Number(seat->n_employerExp())), offer.lv) << slot;
            EXPECT_FALSE(seat->isHired()) << slot;
        }
    }
}

// The star-up gift follows the first knight's base star: badges of star 1 or 2, none above.
TEST_F(HomeTutorial, TheAltarGiftFollowsTheFirstKnightsStar) {
    struct Case {
        int lv, firstStar, secondStar;
    };
    EHTutsController& tutorial = enter();
    GDEHeroData& first = addKnight(101, 100001);
    addKnight(102, 100001, 2);
    for (const Case& c : {Case{1, 20, 0}, Case{2, 0, 80}, Case{3, 0, 0}}) {
        first.lv(c.lv);
        const int firstBefore = manager().getMaterialNum(10021);
        const int secondBefore = manager().getMaterialNum(10022);
        tutorial.sendPlayerAltarMaterial();
        EXPECT_EQ(manager().getMaterialNum(10021) - firstBefore, c.firstStar) << c.lv;
        EXPECT_EQ(manager().getMaterialNum(10022) - secondBefore, c.secondStar) << c.lv;
        EXPECT_EQ(settings().tut_altar(), 1);
        if (c.lv > 2) continue;
        // The star-up tab counts the gift in its badge cost at once.
        const Ref<EHStarUpPanel> starUp = scenes().findFirst<EHStarUpPanel>(Search::All);
        ASSERT_TRUE(starUp);
        EXPECT_EQ(starUp->badgeId, c.lv == 1 ? 10021 : 10022) << c.lv;
        EXPECT_EQ(starUp->badgeOwnNum, manager().getMaterialNum(starUp->badgeId)) << c.lv;
    }
}

// Past level 100 of the first dimension the rebirth story comes at every visit until its second part is told, which
// its spotlight's last step brings.
TEST_F(HomeTutorial, TheRebirthStoryRepeatsUntilItsSecondPartIsTold) {
    settings().tut_hire(1);
    settings().tut_start_game(1);
    settings().tut_deco(1);
    player().maxPassLevel(100);
    EHTutsController& tutorial = enter();
    tutorial.checkTutDialoge();
    stepSeconds(0.5f);
    ASSERT_EQ(box()->dialogName(), "dialogs_pass100_part1");
    readList();
    ASSERT_TRUE(tutorial.popoutIntro->isRunning());
    EXPECT_EQ(settings().tut_reborn(), 0) << "told only once the door was shown";
    stepSeconds(1);
    tutorial.popoutIntro->ContinueButtonTapped();
    stepSeconds(0.5f);
    EXPECT_EQ(settings().tut_reborn(), 1);
    EXPECT_EQ(box()->dialogName(), "dialogs_pass100_part2");
    readList();
    // The story ends at the rebirth door, which lets the player through on this visit already.
    const Ref<BXReactiveDoor> door = scenes().findFirst<BXReactiveDoor>(Search::All);
    ASSERT_TRUE(door);
    EXPECT_TRUE(door->isDoorActive);
    door->activeBtnTapped();
    stepSeconds(0.5f);
    EXPECT_TRUE(door->relicPanel->activeSelf());
    tutorial.checkTutDialoge();
    stepSeconds(0.5f);
    EXPECT_FALSE(layerShown());
}

// A feature's story plays at its first visit only: the field's from its button, once the gate lets the player in.
TEST_F(HomeTutorial, TheFieldTellsItsStoryAtTheFirstVisitOnly) {
    settings().tut_hire(1);
    settings().tut_start_game(1);
    settings().tut_deco(1);
    enter();
    BXHomeScene& home = *BXHomeScene::Instance();
    home.fieldBtnTappped();
    stepSeconds(0.5f);
    EXPECT_FALSE(layerShown()) << "locked below its level";
    EXPECT_FALSE(settings().newTuts()[EHTutsController::kFieldVisit]);

    player().kingdomLv(2);
    home.fieldBtnTappped();
    stepSeconds(0.5f);
    EXPECT_EQ(box()->dialogName(), "dialogs_field");
    readList();
    ASSERT_FALSE(layerShown());
    home.fieldBtnTappped();
    stepSeconds(0.5f);
    EXPECT_FALSE(layerShown());
}

// The kingdom profile gives its lesson at the player's first opening only; the automatic level step that shows it on
// its own gives none, since it closes the profile again a second later.
TEST_F(HomeTutorial, TheProfileGivesItsLessonWhenThePlayerFirstOpensIt) {
    settings().tut_hire(1);
    settings().tut_start_game(1);
    settings().tut_deco(1);
    EHTutsController& tutorial = enter();
    WMPopoutIntro& spotlight = *tutorial.popoutIntro;
    EHSharePanel& profile = *scenes().findFirst<EHSharePanel>(Search::All);
    profile.show();
    stepSeconds(0.5f);
    EXPECT_FALSE(spotlight.isRunning());
    EXPECT_FALSE(settings().newTuts()[EHTutsController::kShareVisit]);

    profile.open();
    stepSeconds(0.5f);
    EXPECT_TRUE(spotlight.isRunning());
    EXPECT_EQ(spotlight.currentEvents().size(), tutorial.tutsManager->tut_share->events.size());
    stepSeconds(3);
    EXPECT_EQ(spotlight.hintText->text(), T("TUT_SHARE"));
    spotlight.ContinueButtonTapped();
    stepSeconds(2);
    ASSERT_FALSE(spotlight.isRunning());
    profile.open();
    stepSeconds(0.5f);
    EXPECT_FALSE(spotlight.isRunning());
}

// The first run holds the back key from the castle chapter to its last story; once the quest board's story is read,
// Escape closes panels again without waiting for a scene change.
TEST_F(HomeTutorial, TheBackKeyComesBackWhenTheFirstRunsLastStoryEnds) {
    settings().tut_hire(1);
    settings().tut_start_game(1);
    settings().tut_deco(0);
    EHTutsController& tutorial = enter();
    tutorial.checkTutDialoge();
    EXPECT_FALSE(EHAndroidBackController::Instance().enableBackBtn);
    readList();
    settings().tut_deco(1);
    tutorial.showDiaTarget();
    stepSeconds(0.5f);
    EXPECT_FALSE(EHAndroidBackController::Instance().enableBackBtn);
    readList();
    EXPECT_EQ(box()->dialogName(), "dialogs_target");
    EXPECT_FALSE(layerShown());
    EXPECT_TRUE(EHAndroidBackController::Instance().enableBackBtn);
}

}  // namespace
}  // namespace tw
