#include <gmock/gmock.h>

#include <map>
#include <set>

#include "battle/models/character_model.h"
#include "battle/models/character_model_controller.h"
#include "battle/models/model_manager.h"
#include "core/game_manager.h"
#include "data/rules_fixture.h"
#include "engine/rig/armature.h"
#include "engine/widgets/image.h"
#include "knights/roster/knight_portraits.h"

namespace tw {
namespace {

using BXConstants::BattleEnvironment;
using BXConstants::CharacterAnimType;
using BXConstants::EnemyType;

class CharacterModelsTest : public RulesTest {
protected:
    CharacterModelController& controller() {
        if (!_controller) {
            Object& root = loadScene("<object name='Seat'><CharacterModelController/></object>");
            _controller = root.find("Seat")->get<CharacterModelController>();
        }
        return *_controller;
    }
    Ref<CharacterModelController> another() {
        Object& root = loadScene("<object name='Other'><CharacterModelController/></object>");
        return root.find("Other")->get<CharacterModelController>();
    }
    void showKnight(CharacterModelController& seat, int id) {
        seat.initCharacterModelById(id, static_cast<CharacterAnimType>(DataKnights::getHeroCareerById(id)), 0.6f, true,
                                    BattleEnvironment::Forest, EnemyType::None);
    }
    static std::string faceOf(const CharacterModel& figure) { return figure._replaceHeadImg->sprite().path(); }
    static std::string hairOf(const CharacterModel& figure) {
        return figure._replaceHeadImg->object().find("head")->get<Image>()->sprite().path();
    }
    static int visibleFigures(const Object& seat) {
        int visible = 0;
        for (const Ref<Object>& child : seat.children()) visible += child->activeSelf() ? 1 : 0;
        return visible;
    }

    Ref<CharacterModelController> _controller;
};

TEST_F(CharacterModelsTest, TheCacheCountsHoldersAndForgetsAModelWithItsLast) {
    ModelManager& cache = ModelManager::Instance();
    const auto first = cache.LoadModel(100001);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->path, "rigs/knight/Soldier");
    EXPECT_EQ(cache.LoadModel(100001), first);
    EXPECT_EQ(cache.ModelList.at("rigs/knight/Soldier").refer, 2);
    cache.ModelDestroy(100001);
    EXPECT_EQ(cache.ModelList.at("rigs/knight/Soldier").refer, 1);
    cache.ModelDestroy(100001);
    EXPECT_FALSE(cache.ModelList.contains("rigs/knight/Soldier"));

    cache.ModelDestroy(100002);  // never loaded
    EXPECT_FALSE(cache.LoadModel(42));
    EXPECT_TRUE(cache.ModelList.empty());
}

TEST_F(CharacterModelsTest, AKnightLooksTheSameFromItsIdOnEverySeat) {
    CharacterModelController& seat = controller();
    showKnight(seat, 12345);
    const auto figure = seat.currentCharacterModel();
    ASSERT_TRUE(figure);
    const std::string face = faceOf(*figure);
    const std::string hair = hairOf(*figure);
    EXPECT_THAT(face, testing::StartsWith("Sprites/AnimationImage/face/face"));
    EXPECT_FALSE(hair.empty());
    EXPECT_EQ(figure->_headSlot->display(), figure->headContainer);

    showKnight(seat, 12345);
    EXPECT_EQ(seat.currentCharacterModel(), figure);
    EXPECT_EQ(faceOf(*figure), face);
    EXPECT_EQ(hairOf(*figure), hair);

    const Ref<CharacterModelController> other = another();
    showKnight(*other, 12345);
    EXPECT_EQ(faceOf(*other->currentCharacterModel()), face);
    EXPECT_EQ(hairOf(*other->currentCharacterModel()), hair);
}

TEST_F(CharacterModelsTest, HairFamiliesFollowTheModelType) {
    const struct {
        int id;
        const char* family;
    } cases[] = {{800123, "angelHead"}, {700777, "elfHead"}, {500321, "vampireHead"}};
    for (const auto& c : cases) {
        const Ref<CharacterModelController> seat = another();
        showKnight(*seat, c.id);
        ASSERT_TRUE(seat->currentCharacterModel()) << c.id;
        EXPECT_THAT(hairOf(*seat->currentCharacterModel()), testing::HasSubstr(c.family)) << c.id;
    }
}

TEST_F(CharacterModelsTest, ASeatShowsOnlyTheFigureAskedForAndCanBeEmptied) {
    CharacterModelController& seat = controller();
    showKnight(seat, 12345);
    showKnight(seat, 154321);
    EXPECT_TRUE(seat.characterModel(1));
    EXPECT_TRUE(seat.characterModel(2));
    EXPECT_EQ(seat.currentCharacterModel(), seat.characterModel(2));
    EXPECT_EQ(visibleFigures(seat.object()), 1);
    EXPECT_TRUE(seat.characterModel(2)->root->activeSelf());

    seat.setEmptyCharacterModel();
    EXPECT_EQ(visibleFigures(seat.object()), 0);
    showKnight(seat, 12345);
    EXPECT_TRUE(seat.characterModel(1)->root->activeSelf());
    EXPECT_EQ(visibleFigures(seat.object()), 1);

    // A seat that goes lets go of its models.
    EXPECT_FALSE(ModelManager::Instance().ModelList.empty());
    seat.object().destroy();
    step();
    EXPECT_TRUE(ModelManager::Instance().ModelList.empty());
}

TEST_F(CharacterModelsTest, AReusedSeatLoadsTheNextKnightsOwnModelAndLetsTheOldOneGo) {
    // Find two soldiers drawn with different looks.
    BXDataManager& data = BXDataManager::Instance();
    const auto soldier = BXConstants::CharacterModelType::CharacterModelType1;
    const int first = 1;
    int second = 2;
    while (data.getCharatorImage(soldier, second, false, false, false) ==
           data.getCharatorImage(soldier, first, false, false, false))
        ++second;
    CharacterModelController& seat = controller();
    showKnight(seat, first);
    const std::string firstPath = ModelManager::modelPath(seat.model_id);
    showKnight(seat, second);
    const std::string secondPath = ModelManager::modelPath(seat.model_id);
    EXPECT_NE(firstPath, secondPath);
    step();
    EXPECT_EQ(seat.object().childCount(), 1);
    EXPECT_EQ(seat.currentCharacterModel()->_armatureComp->rig()->name, secondPath.substr(std::string("rigs/").size()));
    EXPECT_FALSE(ModelManager::Instance().ModelList.contains(firstPath));
}

TEST_F(CharacterModelsTest, NamedKnightsTakeTheirOwnTypes) {
    CharacterModelController& seat = controller();
    showKnight(seat, 10000003);
    EXPECT_EQ(CharacterModelController::knightModelType(10000003), 19);
    EXPECT_TRUE(dynamic_cast<CMRareKnight*>(seat.characterModel(20).get()));
    GDEHeroData& hero = addKnight(777, 10000003);
    (void)hero;
    seat.initCharacterModel(777, CharacterAnimType::Paladin, 0.6f);
    EXPECT_EQ(seat.type, 100);
}

TEST_F(CharacterModelsTest, AnimationRequestsFollowTheFigureRules) {
    CharacterModelController& seat = controller();
    showKnight(seat, 12345);
    const auto figure = seat.currentCharacterModel();
    Armature& armature = *figure->_armatureComp;
    figure->changeModelAnim("hurt", true);
    EXPECT_EQ(armature.timeScale, 0.5f);
    EXPECT_EQ(armature.currentAnimation(), "hurt");
    figure->changeModelAnim("attack01", false);
    EXPECT_EQ(armature.timeScale, 1.0f);

    figure->changeModelAnim("die", false);
    EXPECT_TRUE(figure->_isDead);
    // A fallen knight keeps a head: the slot shows its drawn one while the composed head is hidden.
    EXPECT_FALSE(figure->_headSlot->display());
    stepSeconds(1);
    figure->changeModelAnim("idle", true);
    EXPECT_EQ(armature.currentAnimation(), "die");

    const float width = figure->root->scale.x;
    figure->setFaceDir(true);
    EXPECT_EQ(figure->root->scale.x, width);
    figure->setFaceDir(false);
    figure->setFaceDir(false);
    EXPECT_EQ(figure->root->scale.x, -width);
}

TEST_F(CharacterModelsTest, AnEnemyFigureComesFromItsLandAndDiesFrozen) {
    CharacterModelController& seat = controller();
    seat.initCharacterModelById(10001, CharacterAnimType::Enemy, 0.6f, true, BattleEnvironment::Forest,
                                EnemyType::Normal);
    const auto figure = seat.currentCharacterModel();
    ASSERT_TRUE(dynamic_cast<CMEnemy1*>(figure.get()));
    EXPECT_THAT(figure->_armatureComp->rig()->name, testing::StartsWith("monster/Forest/"));
    figure->changeModelAnim("die", false);
    stepSeconds(1.5f);
    EXPECT_FALSE(figure->_armatureComp->isPlaying());
}

// A bottom-aligned lava monster is raised by its head's band: x as it stands, y times the family's 0.75. Below level
// 50 of a hundred the head keeps the index it was given.
TEST_F(CharacterModelsTest, ALavaMonsterIsRaisedByItsHeadBandScaledUpOnly) {
    BXGameManager::Instance().currentLevel = 30;
    CharacterModelController& seat = controller();
    seat.isModelAlignBottom = true;
    seat.initCharacterModelById(10001, CharacterAnimType::Enemy, 0.6f, true, BattleEnvironment::Lava,
                                EnemyType::Normal);
    const auto figure = seat.currentCharacterModel();
    ASSERT_TRUE(dynamic_cast<CMEnemy3*>(figure.get()));
    EXPECT_EQ(figure->root->localPosition(), Vec2{}) << "a new figure's head index of -1 raises nothing";
    struct Case {
        int head;
        Vec2 raised;
    };
    for (const Case& c : {Case{7, {-15.5f, 43.101f * 0.75f}}, Case{12, {0, 58.5f}}, Case{30, {0, 27}}}) {
        figure->_headIndex = c.head;
        for (int dressing = 0; dressing < 2; ++dressing) {
            figure->changeRandomSuit();
            EXPECT_EQ(figure->root->localPosition(), c.raised) << "head " << c.head << ", dressing " << dressing;
        }
    }
}

TEST_F(CharacterModelsTest, EveryCareerNamedKnightAndLandHasAFigure) {
    for (int id : {12345, 112345, 212345, 312345, 412345, 512345, 612345, 712345, 812345, 2312345, 2412345, 10000001,
                   10000002, 10000003, 10000004, 10000005, 10000006, 10000007}) {
        const Ref<CharacterModelController> seat = another();
        showKnight(*seat, id);
        ASSERT_TRUE(seat->currentCharacterModel()) << id;
        EXPECT_TRUE(seat->currentCharacterModel()->_armatureComp) << id;
        EXPECT_TRUE(seat->currentCharacterModel()->_replaceHeadImg->sprite()) << id;
    }
    const struct {
        BattleEnvironment land;
        EnemyType kind;
        bool shown;
    } enemies[] = {{BattleEnvironment::Forest, EnemyType::Normal, true},
                   {BattleEnvironment::Glacier, EnemyType::Normal, true},
                   {BattleEnvironment::Lava, EnemyType::Normal, true},
                   {BattleEnvironment::Forest, EnemyType::LargeBoss, true},
                   {BattleEnvironment::Glacier, EnemyType::FinalBoss, true},
                   {BattleEnvironment::Heaven, EnemyType::LargeBoss, true},
                   // These lands' ordinary enemies have no family of their own and show nothing.
                   {BattleEnvironment::Heaven, EnemyType::Normal, false},
                   {BattleEnvironment::UnderWorld, EnemyType::Normal, false}};
    for (const auto& enemy : enemies) {
        const Ref<CharacterModelController> seat = another();
        seat->initCharacterModelById(10002, CharacterAnimType::Enemy, 0.6f, true, enemy.land, enemy.kind);
        EXPECT_EQ(seat->currentCharacterModel() != nullptr, enemy.shown)
            << static_cast<int>(enemy.land) << " " << static_cast<int>(enemy.kind);
    }
}

// A knight's card portrait wears the figure's own face (with its skin) and hair, for every career, both sexes and the
// named knights; and two knights drawn with one bust still show their own faces.
TEST_F(CharacterModelsTest, EveryKnightsCardWearsItsFiguresFaceAndHair) {
    Object& root = loadScene(
        "<object name='Card' size='220 220'><image name='EmployerIcon' sprite='empty' size='204 204'/>"
        "<image name='careerImg' sprite='empty' size='56 56'/></object>");
    const Ref<Image> portrait = root.find("Card/EmployerIcon")->get<Image>();
    const Ref<Image> career = root.find("Card/careerImg")->get<Image>();
    std::set<bool> sexes;
    std::map<std::string, std::set<std::string>> facesOfBust;
    for (int id : {12345,  12346,  12347,  12348,  112345, 112346,  212345,  212346,   312345,   312346,   412345,
                   412346, 512345, 612345, 712345, 812345, 2312345, 2412345, 10000001, 10000003, 10000006, 10000007}) {
        const Ref<CharacterModelController> seat = another();
        showKnight(*seat, id);
        ASSERT_TRUE(seat->currentCharacterModel()) << id;
        CharacterIcon(id, portrait.get(), career.get());
        const BustLayers card = bustLayersOf(*portrait);
        EXPECT_EQ(card.face, faceOf(*seat->currentCharacterModel())) << id;
        EXPECT_EQ(card.hair, hairOf(*seat->currentCharacterModel())) << id;
        EXPECT_EQ(card.top, portrait->sprite().path() + "-top") << id;
        sexes.insert(BXDataManager::Instance().GetHeroDataByID(id, 0).isMale);
        facesOfBust[portrait->sprite().path()].insert(card.face + card.hair);
    }
    EXPECT_EQ(sexes.size(), 2u) << "the table holds knights of both sexes";
    std::size_t mostFaces = 0;
    for (const auto& [bust, faces] : facesOfBust) mostFaces = std::max(mostFaces, faces.size());
    EXPECT_GT(mostFaces, 1u) << "some bust is shown with two different faces";
}

TEST(CharacterModelControllerNames, ReadCellsAndTableNames) {
    const std::string empty, number = "15", mixed = "12a";
    EXPECT_EQ(CharacterModelController::getInteger(nullptr), 0);
    EXPECT_EQ(CharacterModelController::getInteger(&empty), 0);
    EXPECT_EQ(CharacterModelController::getInteger(&mixed), 0);
    EXPECT_EQ(CharacterModelController::getInteger(&number), 15);
    EXPECT_EQ(CharacterModelController::getFileNameByAnimType(static_cast<CharacterAnimType>(10)), "knightAnim10");
    EXPECT_EQ(CharacterModelController::getFileNameByAnimType(CharacterAnimType::Enemy), "enemyAnim");
    EXPECT_EQ(CharacterModelController::getFileNameByAnimType(static_cast<CharacterAnimType>(12)), "");
}

}  // namespace
}  // namespace tw
