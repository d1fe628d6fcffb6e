#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>

#include "battle/bar/action_bar.h"
#include "battle/bar/action_panel.h"
#include "battle/bar/action_unit.h"
#include "battle/damage/hp_controller.h"
#include "battle/flow/battle_manager.h"
#include "battle/flow/game_controller.h"
#include "battle/flow/game_ui_controller.h"
#include "battle/models/character_model.h"
#include "battle/models/character_model_controller.h"
#include "battle/units/battle_unit.h"
#include "battle/units/skill_controller.h"
#include "core/game_manager.h"
#include "core/time/time_manager.h"
#include "data/data_manager.h"
#include "engine/audio/audio.h"
#include "engine/audio/speaker.h"
#include "engine/render/display.h"
#include "engine/render/sdl_painter.h"
#include "engine/rig/armature.h"
#include "engine/rig/rig_data.h"
#include "engine/scene/scenes.h"
#include "engine/text/localization.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "knights/roster/knight_portraits.h"
#include "platform/services.h"
#include "skills/panels/skill_panels.h"
#include "state/record_store.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "support/engine_test.h"

namespace tw {
namespace {

class BattleManagerTest : public EngineTest {
protected:
    BattleManagerTest() {
        GDEDataManager::InitFromText("{}");
        BXDataManager& data = BXDataManager::Instance();
        const int ids[] = {1201, 301201};
        for (int seat = 0; seat < 2; ++seat) {
            const int hash = data.getKnightUniqHashcode(fmt::format("test{}", seat));
            data.setHeroOwned(ids[seat], 1, Number(1), hash, "", Number(0), 0);
            data.SetHeroTeam(seat, hash);
        }
        BXGameManager& game = BXGameManager::Instance();
        game.prepareRun(GameType::Normal, 1, Number(0));
        game.isGamePaused = false;
    }

    /// The scene up to the first knight's waiting turn.
    BXBattleManager& fight() {
        scenes().loadNow("GameScene");
        manager = BXGameController::Instance()->_battleManager;
        for (int frame = 0; frame < 60 * 30 && !manager->isWaitingPlayerAction; ++frame) step();
        EXPECT_TRUE(manager->isWaitingPlayerAction);
        return *manager;
    }

    Ref<BXBattleManager> manager;
};

TEST_F(BattleManagerTest, AKnightWaitsWithItsAttackAndTheEnemiesMarked) {
    BXBattleManager& battle = fight();
    EXPECT_EQ(battle.allHeroUnits.size(), 2u);
    ASSERT_EQ(battle.remainingEnermyUnits.size(), 1u) << "levels ending in 1 hold one enemy";
    EXPECT_TRUE(battle.remainingEnermyUnits[0]->isOptionTarget);
    EXPECT_FALSE(battle.allHeroUnits[0]->isOptionTarget);
    EXPECT_TRUE(battle.actionBarManager->isWaitingAction) << "the bar stands while the knight chooses";

    // A tap on a knight is no target for the attack; the turn keeps waiting.
    battle.unitTouched(battle.allHeroUnits[0]);
    step();
    EXPECT_TRUE(battle.isWaitingPlayerAction);
    stepSeconds(0.6f);
    battle.unitTouched(battle.remainingEnermyUnits[0]);
    step();
    EXPECT_FALSE(battle.isWaitingPlayerAction);
    EXPECT_EQ(battle.turnsStarted, 1);
}

// The auto button's glow waits for level 10 and goes once the button was used; the badge hint comes once, at 50.
// The tutorial's ordered target comes from the side the selected skill aims at; -1 keeps a chosen target, and an
// index outside the side's list finds none and leaves the target alone.
// Every battle counts once among the battles fought: one that ends in its result, and one left by the home button.
TEST_F(BattleManagerTest, EveryBattleCountsOnceAmongTheBattlesFought) {
    GDESettingData& settings = *BXDataManager::Instance().settingData;
    settings.battleTimes(0);
    fight();
    BXGameController::Instance()->gameSuccess();
    step();
    EXPECT_EQ(settings.battleTimes(), 1) << "ended in its result";
    // What the ways home out of a battle call first.
    BXGameManager::Instance().countBattleLeftUnfinished();
    EXPECT_EQ(settings.battleTimes(), 1) << "its result counted it already";
    scenes().unload(Ref<Scene>(scenes().active()));
    step();

    BXGameManager::Instance().prepareRun(GameType::Normal, 1, Number(0));
    fight();
    const Ref<BXGameUIController> controls = scenes().findFirst<BXGameUIController>();
    ASSERT_TRUE(controls);
    controls->homeBtnTapped();
    controls->homeBtnTapped();
    EXPECT_EQ(settings.battleTimes(), 2) << "left by the home button, counted once";
}

TEST_F(BattleManagerTest, AnOrderedTargetComesFromTheSideTheSkillAimsAt) {
    BXBattleManager& battle = fight();
    BXActionPanelController& panel = *battle.currentActionPanel;
    EXPECT_EQ(battle.FindOrderBattleTarget(0), battle.remainingEnermyUnits[0]) << "the attack aims at the enemies";
    EXPECT_EQ(battle.targetUnitTag, BXBattleManager::ENERMY_TAG);

    Ref<BXBasicSkillController> onKnights;
    for (const Ref<BXBattleUnit>& knight : battle.allHeroUnits)
        for (const Ref<BXBasicSkillController>& skill : knight->_apController->skillGroups)
            if (skill->TargetTag == BXBattleManager::HERO_TAG) onKnights = skill;
    ASSERT_TRUE(onKnights);
    panel._currentSkill = onKnights;
    battle.chooseOrderBattleTarget(1);
    EXPECT_EQ(battle.targetUnit, battle.remainingHeroUnits[1]);
    EXPECT_EQ(battle.targetUnitTag, BXBattleManager::HERO_TAG);
    EXPECT_EQ(battle.currentSkill, onKnights);
    EXPECT_EQ(battle.FindOrderBattleTarget(-1), battle.remainingHeroUnits[1]);

    battle.chooseOrderBattleTarget(5);
    EXPECT_EQ(battle.targetUnit, battle.remainingHeroUnits[1]);
    EXPECT_EQ(takeErrors(), std::vector<std::string>{"order target is null"});
}

TEST_F(BattleManagerTest, TheLevelStartHintsShowOnlyWhenTheyTeachSomething) {
    fight();
    BXGameController& controller = *BXGameController::Instance();
    GDESettingData& settings = *BXDataManager::Instance().settingData;
    EXPECT_FALSE(controller.autoBattleHint->activeSelf()) << "below level 10";
    EXPECT_FALSE(controller.badgeHint->activeSelf());

    struct AutoCase {
        int maxPass, used;
        bool shown;
    };
    for (const AutoCase& c : {AutoCase{10, 0, true}, AutoCase{10, 1, false}, AutoCase{9, 0, false}}) {
        BXDataManager::Instance().playerData->maxPassLevel(c.maxPass);
        settings.autoBattleHint(c.used);
        controller.checkAutoBattleHint();
        EXPECT_EQ(controller.autoBattleHint->activeSelf(), c.shown) << c.maxPass << " " << c.used;
    }

    BXGameManager& game = BXGameManager::Instance();
    for (const auto& [level, shown] : {std::pair{49, false}, {50, true}, {51, false}, {50, false}}) {
        game.currentLevel = level;
        controller.checkBadgeHint();
        EXPECT_EQ(controller.badgeHint->activeSelf(), shown) << level;
    }
    EXPECT_EQ(settings.badgeHint(), 1);
}

// The title card pads a level below 10 with a zero where the caption begins with the number; Traditional Chinese
// names the floor as 第…層, without a zero.
TEST_F(BattleManagerTest, TheTitleCardAndTheCaptionNameTheLevelAsTheLanguageDoes) {
    fight();
    BXGameController& controller = *BXGameController::Instance();
    const struct {
        const char* language;
        int level;
        const char* card;
        const char* caption;
    } cases[] = {{"English", 7, "07F", "7F"},
                 {"English", 12, "12F", "12F"},
                 {"Chinese (Simplified)", 7, "07层", "7层"},
                 {"Chinese (Traditional)", 7, "第7層", "第7層"},
                 {"Chinese (Traditional)", 12, "第12層", "第12層"}};
    for (const auto& c : cases) {
        service<Localization>().setLanguage(c.language);
        BXGameManager::Instance().currentLevel = c.level;
        controller.playLevelStartAnim();
        EXPECT_EQ(controller.levelStarttext->text(), c.card) << c.language << " " << c.level;
        EXPECT_EQ(controller.levelText->text(), c.caption) << c.language << " " << c.level;
    }
    service<Localization>().setLanguage("English");
}

TEST_F(BattleManagerTest, AHandBackFromBeforeTheLatestSetUpLeavesTheBarAlone) {
    BXBattleManager& battle = fight();
    const int level = BXGameManager::Instance().currentLevel;
    battle.startActionBar(level, battle.battleInitCount - 1);
    stepSeconds(0.2f);
    EXPECT_TRUE(battle.actionBarManager->isWaitingAction);
    battle.startActionBar(level + 1);
    stepSeconds(0.2f);
    EXPECT_TRUE(battle.actionBarManager->isWaitingAction) << "nor does one from another level";
    battle.startActionBar(level);
    stepSeconds(0.2f);
    EXPECT_FALSE(battle.actionBarManager->isWaitingAction);
}

TEST_F(BattleManagerTest, AnArrivalFromBeforeTheLatestSetUpStartsNoTurn) {
    BXBattleManager& battle = fight();
    battle.isWaitingPlayerAction = false;
    battle.showNextActionUnit();
    battle.BattleInit();
    const Ref<BXBattleUnit> acting = battle.currentActionUnit;
    stepSeconds(0.3f);
    EXPECT_EQ(battle.currentActionUnit, acting);
    EXPECT_FALSE(battle.isWaitingPlayerAction);
    EXPECT_EQ(battle.turnsStarted, 0);
}

TEST_F(BattleManagerTest, APotionLeftWaitingIsNotCarriedIntoTheNextBattle) {
    BXGameManager::Instance().isUsingPotion = true;
    EHTimeManager::Instance().flag = false;
    BXBattleManager& battle = fight();
    EXPECT_FALSE(BXGameManager::Instance().isUsingPotion);
    EXPECT_TRUE(EHTimeManager::Instance().flag) << "the battle checks the clock as it opens";
    stepSeconds(0.6f);
    battle.unitTouched(battle.remainingEnermyUnits[0]);
    step();
    EXPECT_EQ(battle.turnsStarted, 1);
}

TEST_F(BattleManagerTest, AnActionRemembersItsTargetAndARepeatCountsAsACombo) {
    BXBattleManager& battle = fight();
    const Ref<BXBattleUnit> knight = battle.currentActionUnit;
    const Ref<BXBattleUnit> enemy = battle.remainingEnermyUnits[0];
    stepSeconds(0.6f);
    battle.unitTouched(enemy);
    step();
    EXPECT_EQ(knight->lastBattleUnit, enemy);
    EXPECT_EQ(enemy->battleTimes, 0) << "a first blow is no combo";
    for (int frame = 0; frame < 60 * 5 && battle.turnsHandedBack == 0; ++frame) step();
    ASSERT_EQ(battle.turnsHandedBack, 1);
    battle.currentActionUnit = knight;
    battle.targetUnit = enemy;
    battle.HandleAction();
    EXPECT_EQ(enemy->battleTimes, 1);
}

// A unit whose figure is gone still strikes, is struck and hands its turn back.
TEST_F(BattleManagerTest, UnitsWithoutAFigureFightOn) {
    BXBattleManager& battle = fight();
    for (const Ref<BXBattleUnit>& unit : battle.allUnits)
        if (unit->model) unit->model->destroy();
    step();
    const Ref<BXBattleUnit> enemy = battle.remainingEnermyUnits[0];
    const Number enemyHp(1000000);
    enemy->_hpController->MaxHp = enemy->_hpController->CurrentHp = enemyHp;
    for (int frame = 0; frame < 60 * 20 && battle.turnsHandedBack < 4; ++frame) {
        if (battle.isWaitingPlayerAction && frame % 60 == 0) battle.unitTouched(enemy);
        step();
    }
    EXPECT_GE(battle.turnsHandedBack, 4);
    EXPECT_LE(battle.turnsStarted - battle.turnsHandedBack, 1);
    EXPECT_LT(enemy->_hpController->CurrentHp, enemyHp);
}

TEST_F(BattleManagerTest, AWinAfterTheRunHasEndedChangesNothing) {
    BXBattleManager& battle = fight();
    BXGameManager& game = BXGameManager::Instance();
    game.isGameFinished = true;
    battle.BattleSuccess();
    EXPECT_EQ(game.currentLevel, 1);
    game.isGameFinished = false;
    battle.BattleSuccess();
    EXPECT_EQ(game.currentLevel, 2);
    EXPECT_EQ(BXDataManager::Instance().GetMaxPassLevel(), 1);
}

// Every tenth level ends on the chests in each kind of run; the chests move the battle on when they close.
TEST_F(BattleManagerTest, ATenthLevelOpensTheChestsInEveryKindOfRun) {
    BXBattleManager& battle = fight();
    BXGameManager& game = BXGameManager::Instance();
    for (const GameType type : {GameType::Normal, GameType::Hut, GameType::Mountain, GameType::DimensionBoss}) {
        game.gameType = type;
        game.currentLevel = type == GameType::DimensionBoss ? 100 : 20;
        game.isGamePaused = false;
        battle.BattleSuccess();
        EXPECT_TRUE(game.isGamePaused) << static_cast<int>(type);
        EXPECT_EQ(game.currentLevel, type == GameType::DimensionBoss ? 100 : 20) << static_cast<int>(type);
    }
}

/// Keeps what it is asked to decode ahead, and plays nothing.
class HeardAhead final : public Speaker {
public:
    explicit HeardAhead(std::vector<std::string>& prepared) : _prepared(prepared) {}
    void prepare(const AudioClip& clip) override { _prepared.push_back(clip.path); }
    void start(int, const AudioClip&, bool, float) override {}
    void adjust(int, float, bool) override {}
    void stop(int) override {}

private:
    std::vector<std::string>& _prepared;
};

// What the next level brings that is too large for one frame is read while this one is fought: the pictures of a new
// land, and the boss's coming sound before a tenth level. The land changes with each tenth level, and at a hundredth
// the chapter's pair is drawn again before the next level's land is chosen.
TEST_F(BattleManagerTest, ALevelReadsTheNextLevelsNewLandAndTheBossSoundAhead) {
    std::vector<std::string> sounds;
    service<Audio>().attach(std::make_unique<HeardAhead>(sounds));
    fight();
    const Ref<BXGameController> controller = BXGameController::Instance();
    BXGameManager& game = BXGameManager::Instance();
    for (const int level : {5, 9, 10, 19, 100}) {
        sounds.clear();
        const std::size_t before = service<Display>().preparing().size();
        game.currentLevel = level;
        controller->CheckEnvironment(level);
        controller->setCurrentLevel();
        // Of the lands' pictures: a boss to come is read ahead too.
        std::vector<Sprite> prepared;
        for (auto it = service<Display>().preparing().begin() + static_cast<long>(before);
             it != service<Display>().preparing().end(); ++it)
            if (std::ranges::find(controller->backgroundFrontSps, *it) != controller->backgroundFrontSps.end() ||
                std::ranges::find(controller->backgroundBackSps, *it) != controller->backgroundBackSps.end())
                prepared.push_back(*it);
        // The next level's land, from the pair as it stands after the level began.
        const int next = level + 1;
        const BXConstants::BattleEnvironment land = controller->currentChapterEnvironment[1 - (next / 10) % 2];
        const bool newLand = land != controller->currentLevelEnvironment;
        if (level == 9 || level == 19) {
            EXPECT_TRUE(newLand) << "a tenth level opens the other land of the pair";
        } else if (level != 100) {
            EXPECT_FALSE(newLand) << "level " << level;
        }
        const auto index = static_cast<std::size_t>(land) - 1;
        const std::vector<Sprite> pictures = {controller->backgroundFrontSps[index],
                                              controller->backgroundBackSps[index]};
        EXPECT_EQ(prepared, newLand ? pictures : std::vector<Sprite>{}) << "level " << level;
        EXPECT_EQ(sounds, next % 10 == 0 ? std::vector<std::string>{"Sound/bossMusic"} : std::vector<std::string>{})
            << "level " << level;
    }
}

// A tenth level's boss is known from the table before its level begins, and its figure is large: its pictures are read
// while the level before it is fought, so that no frame from its level's start until it stands in its place waits to
// read one of them. A boss of level 10 walks in at one and a half times an enemy's size; those of level 50 and 100
// grow in, to their own sizes.
TEST_F(BattleManagerTest, ABossComesInWithoutAFrameReadingItsFigure) {
    BXGameManager& game = BXGameManager::Instance();
    Display& display = service<Display>();
    const auto frame = [&] {
        step();
        display.drawFrame();
        return display.painter()->picturesReadByFrame();
    };
    // The knights stand against the strong enemies of the levels before, so that one comes to wait for its turn.
    game.DEBUG_GODLIKE = true;
    for (const int level : {10, 50, 100}) {
        game.prepareRun(GameType::Normal, level - 1, Number(0));
        game.isGamePaused = false;
        fight();
        // The level before is fought for a while.
        for (int i = 0; i < 20; ++i) frame();

        const Ref<BXGameController> controller = BXGameController::Instance();
        game.currentLevel = level;
        controller->playNextLevelAnim();
        controller->setCurrentLevel();
        Ref<BXBattleUnit> boss;
        for (const Ref<Object>& child : controller->enemyParent->children())
            if (const Ref<BXBattleUnit> unit = child->get<BXBattleUnit>(); unit && unit->isBoss) boss = unit;
        ASSERT_TRUE(boss && boss->armature && boss->armature->rig()) << level;
        std::set<std::string> figure;
        const RigData& rig = *boss->armature->rig();
        for (const RigSlot& slot : rig.slots)
            if (slot.sprite) figure.insert(slot.sprite.path());
        for (const RigAnimation& animation : rig.animations)
            for (const RigSpriteKeys& keys : animation.sprites)
                for (const auto& [time, sprite] : keys.keys)
                    if (sprite) figure.insert(sprite.path());
        ASSERT_FALSE(figure.empty()) << level;

        const Vec2 place = controller->EnemyPositions[2]->canvasPosition();
        std::vector<std::string> readByFrames;
        for (int i = 0; i < 60 * 3; ++i)
            for (const std::string& picture : frame())
                if (figure.contains(picture)) readByFrames.push_back(picture);
        EXPECT_NEAR(boss->object().canvasPosition().x, place.x, 1) << level << ": the boss walked in";
        EXPECT_EQ(boss->object().scale.x, 1) << level << ": the boss has grown";
        EXPECT_TRUE(boss->object().activeInHierarchy()) << level;
        EXPECT_EQ(readByFrames, std::vector<std::string>{}) << level;
        scenes().unload(Ref<Scene>(scenes().active()));
        step();
    }
    game.DEBUG_GODLIKE = false;
}

// A hundredth level won at the end of the open pages ends the run with the next level as the best, which stays
// closed until a rebirth; with the next page open the run goes on.
TEST_F(BattleManagerTest, AHundredthLevelEndsTheRunAtTheLastOpenPage) {
    struct Case {
        int level, dimension, firstPass100;
        bool goesOn;
    };
    BXBattleManager& battle = fight();
    BXGameManager& game = BXGameManager::Instance();
    BXDataManager& data = BXDataManager::Instance();
    for (const Case& c : {Case{100, 0, 0, false}, Case{100, 0, 1, false}, Case{100, 1, 0, false}, Case{100, 1, 1, true},
                          Case{200, 1, 1, false}, Case{200, 2, 1, true}}) {
        data.playerData->dimension(c.dimension);
        data.playerData->maxPassLevel(c.level - 1);
        data.settingData->firstTimePass100(c.firstPass100);
        game.currentLevel = c.level;
        game.isGameFinished = false;
        battle.NextBattle();
        const std::string label = fmt::format("level {} dimension {} first {}", c.level, c.dimension, c.firstPass100);
        EXPECT_EQ(game.currentLevel, c.level + 1) << label;
        EXPECT_EQ(game.isGameFinished, !c.goesOn) << label;
        EXPECT_EQ(data.GetMaxPassLevel(), c.level + 1) << label;
        EXPECT_EQ(data.settingData->firstTimePass100(), c.level == 100 ? 1 : c.firstPass100) << label;
    }
}

// Only a knight of exactly five stars stands in its light when the battle opens.
TEST_F(BattleManagerTest, AFiveStarKnightStandsInItsLight) {
    BXDataManager& data = BXDataManager::Instance();
    // Four and five stars above the one the knight is hired with.
    for (int seat = 2; seat < 4; ++seat) {
        const int hash = data.getKnightUniqHashcode(fmt::format("lit{}", seat));
        data.setHeroOwned(101201, 1, Number(1), hash, "", Number(0), seat + 2);
        data.SetHeroTeam(seat, hash);
    }
    fight();
    ASSERT_EQ(manager->allHeroUnits.size(), 4u);
    std::vector<int> litStars;
    for (const Ref<BXBattleUnit>& knight : manager->allHeroUnits) {
        ASSERT_TRUE(knight->lightBg);
        if (knight->lightBg->activeSelf()) litStars.push_back(knight->getUnitLEVEL());
    }
    EXPECT_EQ(litStars, std::vector<int>{5});
}

// A knight of four stars or more fights with both of its stones, each grown by its upgrade level.
TEST_F(BattleManagerTest, BothStonesOfAFourStarKnightCountInBattle) {
    BXDataManager& data = BXDataManager::Instance();
    data.addStone(10054, 1, 1, 0, 2);
    data.addStone(10064, 1, 0, 0, 1);
    int hashes[2] = {};
    for (int seat = 2; seat < 4; ++seat) {
        const int hash = data.getKnightUniqHashcode(fmt::format("stones{}", seat));
        data.setHeroOwned(101201, 1, Number(1), hash, "", Number(0), 3);
        data.SetHeroTeam(seat, hash);
        data.equipStone(hash, 10054, 2, 1, 0, 0, false);
        hashes[seat - 2] = hash;
    }
    data.equipStone(hashes[1], 10064, 1, 0, 0, 0, true);
    fight();
    ASSERT_EQ(manager->allHeroUnits.size(), 4u);
    const BXBattleUnit& one = *manager->allHeroUnits[2];
    const BXBattleUnit& two = *manager->allHeroUnits[3];
    ASSERT_EQ(one.unityHashcode, hashes[0]);
    ASSERT_EQ(two.unityHashcode, hashes[1]);
    // The second stone's row: HP 120, strength 31, at upgrade level 0.
    EXPECT_EQ(two.getUnitHP() - one.getUnitHP(), Number(120));
    EXPECT_EQ(two.getUnitSTR() - one.getUnitSTR(), Number(31));
}

TEST_F(BattleManagerTest, ASeatWithoutAKnightRecordIsLeftOut) {
    BXDataManager::Instance().SetHeroTeam(2, 777);
    fight();
    EXPECT_EQ(manager->allHeroUnits.size(), 2u);
}

TEST_F(BattleManagerTest, TheOpenSkillDetailAndTheKnightsCardFollowTheLanguage) {
    BXBattleManager& battle = fight();
    battle.showSkillDetail(skill_ids::kAttack, 0);
    step();
    const Text& skillName = *battle.skillDetail->skillNameTexts.at(0);
    const Text& cardName = *battle.heroStatusInfoPanel->find("upview/name")->get<Text>();
    const std::string englishSkill = skillName.text();
    const std::string englishCard = cardName.text();

    service<Localization>().setLanguage("Chinese (Simplified)");
    step();
    const std::string chineseSkill = skillName.text();
    const std::string chineseCard = cardName.text();
    const std::string expectedSkill =
        BXGameManager::T("Skill_Name_99") + BXSkillDetailController::getSkilltypeDes(skill_ids::kAttack);
    const std::string headName = battle.currentActionUnit->nameText->text();
    service<Localization>().setLanguage("English");
    EXPECT_NE(chineseSkill, englishSkill);
    EXPECT_EQ(chineseSkill, expectedSkill) << "written again in the new language";
    EXPECT_NE(chineseCard, englishCard);
    EXPECT_EQ(chineseCard, headName) << "the card names the knight as its head does";
}

TEST_F(BattleManagerTest, ASkillDetailClosedWhileItSlidesInStaysClosed) {
    BXBattleManager& battle = fight();
    battle.hideSkillDetail();
    step();
    battle.showSkillDetail(skill_ids::kAttack, 0);
    BXDataManager::Instance().settingData->isAutoBattle(true);
    step();
    EXPECT_FALSE(battle.isWaitingPlayerAction);
    stepSeconds(0.6f);
    EXPECT_FALSE(battle.skillDetail->object().activeSelf()) << "no detail over the field while the knight acts";
}

TEST(KnightSkills, ByCareerAndStars) {
    struct Case {
        int career, stars;
        std::vector<std::string> skills;
    };
    const Case cases[] = {
        {0, 2, {"Taunt"}},
        {1, 3, {"Fireball", "Storm"}},
        {2, 4, {"Heal", "Purify"}},
        {10, 5, {"Focus", "FistOfAnger", "FistOfJustice"}},
        {9, 6, {"Weakness", "BackWay", "DarkMonster"}},
        {11, 5, {}},
    };
    for (const Case& c : cases) {
        BXBattleUnit unit;
        unit.addSkillByCareerType(c.career, c.stars);
        EXPECT_EQ(unit.skills, c.skills) << c.career << " at " << c.stars;
    }
}

// The acting knight's card is one knight's: whenever it shows a name, HP and MP, the face is that knight's, through the
// turns of a fight by hand and of one in auto.
TEST_F(BattleManagerTest, TheActingCardShowsOneKnightsFaceNameAndBars) {
    for (const bool automatic : {false, true}) {
        // A level of several enemies, so that both knights act before the wave falls; auto is open from level 10.
        BXDataManager::Instance().SetNewBestLevel(10);
        BXGameManager::Instance().prepareRun(GameType::Normal, 5, Number(0));
        BXDataManager::Instance().settingData->isAutoBattle(automatic);
        scenes().loadNow("GameScene");
        manager = BXGameController::Instance()->_battleManager;
        BXBattleManager& battle = *manager;
        const Ref<Object> status = battle.heroStatusInfoPanel;
        const Ref<Image> face = battle.actionBarManager->portrait;
        ASSERT_TRUE(status && face);
        int shown = 0;
        int mismatched = 0;
        int unlike = 0;
        std::set<std::string> names;
        for (int frame = 0; frame < 60 * 40 && (names.size() < 2 || frame % 600 != 0); ++frame) {
            if (!automatic && battle.isWaitingPlayerAction && frame % 30 == 0 && !battle.remainingEnermyUnits.empty())
                battle.unitTouched(battle.remainingEnermyUnits[0]);
            step();
            if (!status->activeSelf()) continue;
            // The knight the card names.
            const std::string name = status->find("upview/name")->get<Text>()->text();
            Ref<BXBattleUnit> named;
            for (const Ref<BXBattleUnit>& hero : battle.allHeroUnits)
                if (hero && (hero->nameText ? hero->nameText->text() : hero->getUnitName()) == name) named = hero;
            ASSERT_TRUE(named) << name;
            const std::string expected = cardPortraitOf(*named);
            if (expected.empty()) continue;
            ++shown;
            names.insert(name);
            if (!face->object().activeSelf() || face->sprite() != Sprite::load(expected)) ++mismatched;
            // The card's face and hair are the figure's own.
            const auto figure = named->unit_character_model->currentCharacterModel();
            ASSERT_TRUE(figure) << name;
            const BustLayers card = bustLayersOf(*face);
            if (card.face != figure->_replaceHeadImg->sprite().path() ||
                card.hair != figure->_replaceHeadImg->object().find("head")->get<Image>()->sprite().path())
                ++unlike;
        }
        // So are the heads of the turn strip.
        for (const Ref<BXActionUnit>& icon : battle.actionBarManager->allActionUnit) {
            if (!icon || icon->isEnemy || !icon->_battleUnit) continue;
            const auto figure = icon->_battleUnit->unit_character_model->currentCharacterModel();
            ASSERT_TRUE(figure);
            const BustLayers head = bustLayersOf(*icon->headImage);
            EXPECT_EQ(head.face, figure->_replaceHeadImg->sprite().path()) << icon->_battleUnit->getUnitName();
            EXPECT_EQ(head.hair, figure->_replaceHeadImg->object().find("head")->get<Image>()->sprite().path())
                << icon->_battleUnit->getUnitName();
            EXPECT_FALSE(head.top.empty());
        }
        EXPECT_GT(shown, 0) << automatic;
        EXPECT_EQ(names.size(), 2u) << "both knights took turns, auto " << automatic;
        EXPECT_EQ(mismatched, 0) << "frames with another knight's face, auto " << automatic;
        EXPECT_EQ(unlike, 0) << "frames whose face or hair is not the figure's, auto " << automatic;
        scenes().unload(Ref<Scene>(scenes().active()));
        step();
    }
}

// A fighter stands at its mark: its figure reaches this far above, and its bars and name hang below.
constexpr float kFigureHeight = 250;
constexpr float kFigureHalfWidth = 100;

// The chosen skill's detail hides no fighter, the bottom rows included, and leaves the home button in sight: a unit
// half under it could not be chosen as a target, and the home button under it would take taps meant for the detail.
TEST_F(BattleManagerTest, TheSkillDetailCoversNoFighterAndNotTheHomeButton) {
    // A full team: every row of knights stands.
    BXDataManager& data = BXDataManager::Instance();
    for (int seat = 2; seat < 6; ++seat) {
        const int hash = data.getKnightUniqHashcode(fmt::format("test{}", seat));
        data.setHeroOwned(1201 + seat, 1, Number(1), hash, "", Number(0), 0);
        data.SetHeroTeam(seat, hash);
    }
    BXBattleManager& battle = fight();
    battle.showSkillDetail(skill_ids::kAttack, 0);
    stepSeconds(0.6f);
    ASSERT_TRUE(battle.skillDetail->object().activeSelf());
    const Rect detail = battle.skillDetail->object().canvasBounds();
    const auto apart = [](const Rect& a, const Rect& b) {
        return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
    };
    // How far below its feet a knight's name reaches, from the knights on the field.
    float below = 0;
    for (const Ref<BXBattleUnit>& hero : battle.allHeroUnits)
        if (hero->nameText)
            below = std::max(below, hero->object().canvasPosition().y - hero->nameText->object().canvasBounds().min.y);
    EXPECT_GT(below, 0);
    // Every mark of both sides, the bottom row of monsters too, whether or not this wave fills it.
    const Ref<Object> marks = scenes().active().root().find("GameScene/Field/Marks");
    ASSERT_TRUE(marks);
    EXPECT_EQ(marks->children().size(), 11u);
    for (const Ref<Object>& mark : marks->children()) {
        const Vec2 feet = mark->canvasPosition();
        const Rect body{{feet.x - kFigureHalfWidth, feet.y - below},
                        {feet.x + kFigureHalfWidth, feet.y + kFigureHeight}};
        EXPECT_TRUE(apart(detail, body)) << mark->name << " " << body.min.y << ".." << body.max.y
                                         << " under the detail " << detail.min.y << ".." << detail.max.y;
    }
    const Ref<Object> home = scenes().active().root().find("GameScene/HomeButton");
    ASSERT_TRUE(home);
    EXPECT_TRUE(apart(detail, home->canvasBounds()));
}

}  // namespace
}  // namespace tw
