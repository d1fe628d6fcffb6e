/*
 * Checks how a seat, an object with a CharacterModelController, turns an id into a dressed figure,
 * and how the shared model cache counts the users of each rig. Tests ask a seat for a figure
 * through showKnight() or initCharacterModelById(), then read its sprites, slots and transforms.
 * Skin is judged by pixels: skinsShownBy() reduces pictures to the set of tones they show, and the
 * portrait test compares such sets by inclusion, so that a piece without bare skin passes. The
 * cache is a singleton, so a model stays counted in it until the seats that hold it let go.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>

#include "battle/bar/action_bar.h"
#include "battle/bar/action_unit.h"
#include "battle/models/character_model.h"
#include "battle/models/character_model_controller.h"
#include "battle/models/model_manager.h"
#include "core/game_manager.h"
#include "data/rules_fixture.h"
#include "engine/layout/template.h"
#include "engine/render/bitmap.h"
#include "engine/render/sprite_data.h"
#include "engine/rig/armature.h"
#include "engine/widgets/image.h"
#include "knights/roster/knight_portraits.h"

namespace tw {
namespace {

using BXConstants::BattleEnvironment;
using BXConstants::CharacterAnimType;
using BXConstants::EnemyType;

// The skin tones whose base or shade a picture shows in a few opaque pixels or more, by its own pixels: the drawings'
// own first, then three darker.
std::set<int> skinsShownBy(const Sprite& sprite) {
    // Each row holds a base and its shade as 0xRRGGBB. The row's index is the number the functions
    // return for that tone, and the portrait test expects to meet all four.
    static constexpr std::array<std::array<std::uint32_t, 2>, 4> kTones = {
        {{0xffd9b3, 0xf0b898}, {0xeebc8e, 0xbe9281}, {0xe3ad82, 0xb68778}, {0xc98f66, 0xc98260}}};
    // One or two matching pixels are taken for chance; the third makes the tone count as shown.
    constexpr int kSeen = 3;
    std::set<int> shown;
    // A slot may have no sprite at all; that gives the empty set, which is contained in every
    // other.
    if (!sprite) return shown;
    std::array<int, kTones.size()> seen{};
    for (const Bitmap::Pixel& pixel : sprite.data()->read().pixels) {
        // Pixels that are not fully opaque are passed over, since the match below is exact and
        // meant for solid colour only.
        if (pixel.a != 255) continue;
        // Packs the channels into the table's form: r 0xff, g 0xd9 and b 0xb3 become 0xffd9b3, the
        // base of tone 0.
        const std::uint32_t rgb = std::uint32_t{pixel.r} << 16 | std::uint32_t{pixel.g} << 8 | pixel.b;
        for (std::size_t tone = 0; tone < kTones.size(); ++tone)
            seen[tone] += rgb == kTones[tone][0] || rgb == kTones[tone][1];
    }
    for (std::size_t tone = 0; tone < kTones.size(); ++tone)
        if (seen[tone] >= kSeen) shown.insert(static_cast<int>(tone));
    return shown;
}

// Every skin tone that the pictures show, where each is named by its path.
std::set<int> skinsShownBy(std::initializer_list<std::string> paths) {
    std::set<int> shown;
    // The threshold applies to each picture by itself: two matching pixels in each of two pictures
    // still show nothing.
    for (const std::string& path : paths) shown.merge(skinsShownBy(Sprite::load(path)));
    return shown;
}

class CharacterModelsTest : public RulesTest {
protected:
    CharacterModelController& controller() {
        // The seat is loaded on the first call and kept, so later calls in one test get the same
        // one, with the figures it already holds.
        if (!_controller) {
            Object& root = loadScene("<object name='Seat'><CharacterModelController/></object>");
            _controller = root.find("Seat")->get<CharacterModelController>();
        }
        return *_controller;
    }
    Ref<CharacterModelController> another() {
        // Unlike controller(), this loads a new seat on every call and keeps none, so the figure
        // found on it cannot be left from an earlier knight.
        Object& root = loadScene("<object name='Other'><CharacterModelController/></object>");
        return root.find("Other")->get<CharacterModelController>();
    }
    void showKnight(CharacterModelController& seat, int id) {
        // The career is looked up from the id and every other argument is fixed, so two calls
        // differ by the id alone.
        seat.initCharacterModelById(id, static_cast<CharacterAnimType>(DataKnights::getHeroCareerById(id)), 0.6f, true,
                                    BattleEnvironment::Forest, EnemyType::None);
    }
    static std::string faceOf(const CharacterModel& figure) { return figure._replaceHeadImg->sprite().path(); }
    static std::string hairOf(const CharacterModel& figure) {
        // The hair is a layer of its own: it sits on the child named "head" beneath the object
        // that carries the face.
        return figure._replaceHeadImg->object().find("head")->get<Image>()->sprite().path();
    }
    static int visibleFigures(const Object& seat) {
        int visible = 0;
        // Counts the seat's direct children by their own active flag; whether the seat itself is
        // active makes no difference.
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
    // A second load hands out the same model and only raises the count, to 2. The two releases
    // below bring it to 1 and then remove the entry.
    EXPECT_EQ(cache.LoadModel(100001), first);
    EXPECT_EQ(cache.ModelList.at("rigs/knight/Soldier").refer, 2);
    cache.ModelDestroy(100001);
    EXPECT_EQ(cache.ModelList.at("rigs/knight/Soldier").refer, 1);
    cache.ModelDestroy(100001);
    EXPECT_FALSE(cache.ModelList.contains("rigs/knight/Soldier"));

    // Releasing a model that nobody holds must neither fail nor leave an entry behind. The same
    // goes for loading an id without a model, which gives null.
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
    // The slot shows the composed head, with the chosen face and hair, in place of the one drawn
    // in the rig.
    EXPECT_EQ(figure->_headSlot->display(), figure->headContainer);

    // Asking again for the knight already shown keeps the very same figure. The second seat
    // further down has to build its own, so equal looks there can come only from the id.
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
    // This knight has another model type, so the seat keeps both figures, under 1 and 2, and
    // switches the first one off.
    showKnight(seat, 154321);
    EXPECT_TRUE(seat.characterModel(1));
    EXPECT_TRUE(seat.characterModel(2));
    EXPECT_EQ(seat.currentCharacterModel(), seat.characterModel(2));
    EXPECT_EQ(visibleFigures(seat.object()), 1);
    EXPECT_TRUE(seat.characterModel(2)->root->activeSelf());

    // Emptying hides the figures; asking for the first knight afterwards shows figure 1 again.
    seat.setEmptyCharacterModel();
    EXPECT_EQ(visibleFigures(seat.object()), 0);
    showKnight(seat, 12345);
    EXPECT_TRUE(seat.characterModel(1)->root->activeSelf());
    EXPECT_EQ(visibleFigures(seat.object()), 1);

    // A seat that goes lets go of its models.
    EXPECT_FALSE(ModelManager::Instance().ModelList.empty());
    seat.object().destroy();
    // The cache is looked at only after a frame has been stepped, to give the destruction time to
    // take effect.
    step();
    EXPECT_TRUE(ModelManager::Instance().ModelList.empty());
}

TEST_F(CharacterModelsTest, AReusedSeatLoadsTheNextKnightsOwnModelAndLetsTheOldOneGo) {
    // Find two soldiers drawn with different looks.
    BXDataManager& data = BXDataManager::Instance();
    const auto soldier = BXConstants::CharacterModelType::CharacterModelType1;
    const int first = 1;
    int second = 2;
    // Walks up from id 2 to the first soldier whose picture differs from that of id 1, with the
    // other arguments kept equal. The rules must hold at least two soldier looks for the walk to
    // end.
    while (data.getCharatorImage(soldier, second, false, false, false) ==
           data.getCharatorImage(soldier, first, false, false, false))
        ++second;
    CharacterModelController& seat = controller();
    showKnight(seat, first);
    // The path is taken now because the next showKnight() changes model_id.
    const std::string firstPath = ModelManager::modelPath(seat.model_id);
    showKnight(seat, second);
    const std::string secondPath = ModelManager::modelPath(seat.model_id);
    EXPECT_NE(firstPath, secondPath);
    // The replaced figure's object needs a frame to go; after it the seat has one child.
    step();
    EXPECT_EQ(seat.object().childCount(), 1);
    // The rig's name is the path without its first folder: "rigs/knight/Soldier" gives
    // "knight/Soldier".
    EXPECT_EQ(seat.currentCharacterModel()->_armatureComp->rig()->name, secondPath.substr(std::string("rigs/").size()));
    // This seat was the old model's only holder, so moving on has to remove the entry from the
    // cache.
    EXPECT_FALSE(ModelManager::Instance().ModelList.contains(firstPath));
}

TEST_F(CharacterModelsTest, NamedKnightsTakeTheirOwnTypes) {
    CharacterModelController& seat = controller();
    showKnight(seat, 10000003);
    EXPECT_EQ(CharacterModelController::knightModelType(10000003), 19);
    // The type function gives 19 for this id, yet the figure is found under 20: the two numberings
    // are one apart here.
    EXPECT_TRUE(dynamic_cast<CMRareKnight*>(seat.characterModel(20).get()));
    GDEHeroData& hero = addKnight(777, 10000003);
    (void)hero;
    // This call takes the knight's own id, 777, and reaches the model through the record added
    // above.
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
    // The hurt animation runs at half speed, and the next request has to restore the full speed or
    // the attack would be slow too.
    figure->changeModelAnim("attack01", false);
    EXPECT_EQ(armature.timeScale, 1.0f);

    figure->changeModelAnim("die", false);
    EXPECT_TRUE(figure->_isDead);
    // A fallen knight keeps a head: the slot shows its drawn one while the composed head is hidden.
    EXPECT_FALSE(figure->_headSlot->display());
    stepSeconds(1);
    // Once the figure is dead a request for another animation is ignored, so "die" stays the
    // current one.
    figure->changeModelAnim("idle", true);
    EXPECT_EQ(armature.currentAnimation(), "die");

    const float width = figure->root->scale.x;
    figure->setFaceDir(true);
    EXPECT_EQ(figure->root->scale.x, width);
    figure->setFaceDir(false);
    // Asked for twice on purpose: the call sets a direction and does not flip the current one. A
    // flip would bring the second call back to the positive width.
    figure->setFaceDir(false);
    EXPECT_EQ(figure->root->scale.x, -width);
}

// A fallen knight shows its rig's own head, and the rig's own hands with it; risen, it has its face and hands again.
TEST_F(CharacterModelsTest, AFallenKnightsHandsGoWithTheHeadItShows) {
    CharacterModelController& seat = controller();
    // A mage whose face is of another skin than its look's.
    const auto drawnHand = [](const CharacterModel& figure) {
        // Reads the hand from the rig's data, which dressing the figure leaves alone; handOf()
        // reads what the figure's slot shows at the moment.
        const RigData& rig = *figure._armatureComp->rig();
        return rig.slots.at(rig.slotIndex("leftHand")).sprite.path();
    };
    const auto handOf = [](const CharacterModel& figure) {
        return figure._armatureComp->slot("leftHand")->sprite().path();
    };
    std::shared_ptr<CharacterModel> figure;
    // Tries up to a hundred ids for a mage whose shown hand differs from the rig's. With equal
    // hands the checks below could not tell whether the swap had happened.
    for (int id = 112345; !figure && id < 112445; ++id) {
        showKnight(seat, id);
        if (handOf(*seat.currentCharacterModel()) != drawnHand(*seat.currentCharacterModel()))
            figure = seat.currentCharacterModel();
    }
    ASSERT_TRUE(figure);
    const std::string drawn = drawnHand(*figure);
    const auto hand = [&] { return handOf(*figure); };
    const std::string own = hand();
    EXPECT_EQ(skinsShownBy({own}), skinsShownBy({faceOf(*figure)}));

    figure->changeModelAnim("die", false);
    EXPECT_EQ(hand(), drawn);
    // A second look after the fall has played, because the animation poses the slots on every
    // frame and could bring the other hand back.
    stepSeconds(1);
    EXPECT_EQ(hand(), drawn) << "the pose of the fall keeps the rig's hands";
    figure->setReplaceImgsState(true);
    EXPECT_EQ(hand(), own);
}

TEST_F(CharacterModelsTest, AnEnemyFigureComesFromItsLandAndDiesFrozen) {
    CharacterModelController& seat = controller();
    seat.initCharacterModelById(10001, CharacterAnimType::Enemy, 0.6f, true, BattleEnvironment::Forest,
                                EnemyType::Normal);
    const auto figure = seat.currentCharacterModel();
    ASSERT_TRUE(dynamic_cast<CMEnemy1*>(figure.get()));
    EXPECT_THAT(figure->_armatureComp->rig()->name, testing::StartsWith("monster/Forest/"));
    figure->changeModelAnim("die", false);
    // The time is long enough for the fall to play out; the armature then has to have stopped and
    // not gone on to another animation.
    stepSeconds(1.5f);
    EXPECT_FALSE(figure->_armatureComp->isPlaying());
}

// A bottom-aligned lava monster is raised by its head's band: x as it stands, y times the family's 0.75. Below level
// 50 of a hundred the head keeps the index it was given.
TEST_F(CharacterModelsTest, ALavaMonsterIsRaisedByItsHeadBandScaledUpOnly) {
    // Set before the figure is made, and below 50, so that dressing keeps the head indices written
    // by hand further down.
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
    // Head 7 keeps its x of -15.5 and gets 43.101 * 0.75, about 32.33, as its y. The 58.5 and 27
    // have the factor worked in already; they are 78 and 36 before it.
    for (const Case& c : {Case{7, {-15.5f, 43.101f * 0.75f}}, Case{12, {0, 58.5f}}, Case{30, {0, 27}}}) {
        figure->_headIndex = c.head;
        // Dressing twice shows that the raise is set and not added: head 30 would stand at 54
        // after the second time if it piled up.
        for (int dressing = 0; dressing < 2; ++dressing) {
            figure->changeRandomSuit();
            EXPECT_EQ(figure->root->localPosition(), c.raised) << "head " << c.head << ", dressing " << dressing;
        }
    }
}

TEST_F(CharacterModelsTest, EveryCareerNamedKnightAndLandHasAFigure) {
    for (int id : {12345, 112345, 212345, 312345, 412345, 512345, 612345, 712345, 812345, 2312345, 2412345, 10000001,
                   10000002, 10000003, 10000004, 10000005, 10000006, 10000007}) {
        // Every id gets a fresh seat, so a figure left by the id before cannot hide one that is
        // missing.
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
        // A kind without a figure must leave the current model null. Heaven appears with both
        // answers, so the land alone does not decide.
        EXPECT_EQ(seat->currentCharacterModel() != nullptr, enemy.shown)
            << static_cast<int>(enemy.land) << " " << static_cast<int>(enemy.kind);
    }
}

// A knight's card portrait and turn-strip head wear the figure's own face and hair, for every career, both sexes and
// the named knights; two knights drawn with one bust still show their own faces; and the hands, ears and any other
// bare skin of the figure, the card and the strip are of the face's skin.
TEST_F(CharacterModelsTest, EveryKnightsCardWearsItsFiguresFaceAndHair) {
    Object& root = loadScene(
        "<object name='Card' size='220 220'><image name='EmployerIcon' sprite='empty' size='204 204'/>"
        "<image name='careerImg' sprite='empty' size='56 56'/></object><object name='Bar'/>");
    const Ref<Image> portrait = root.find("Card/EmployerIcon")->get<Image>();
    const Ref<Image> career = root.find("Card/careerImg")->get<Image>();
    BXActionBarManager& bar = *root.find("Bar")->add<BXActionBarManager>();
    const Ref<BXActionUnit> strip = instantiate("battle/ActionUnit", root.find("Bar"))->get<BXActionUnit>();
    // These sets gather what the knights in the list show between them. The checks after the loop
    // use them to make sure that the list covers both sexes, every skin and shared busts;
    // otherwise the loop could pass without having tested much.
    std::set<bool> sexes;
    std::map<std::string, std::set<std::string>> facesOfBust;
    std::set<int> faceSkins;
    std::set<std::string> bareFigures;
    for (int id : {12345,    12346,    12347,    12348,    112345,   112346,   112347,  212345,  212346,
                   312345,   312346,   412345,   412346,   512345,   512346,   612345,  612346,  712345,
                   712346,   712347,   712348,   812345,   812346,   2312345,  2312346, 2412345, 2412346,
                   10000001, 10000002, 10000003, 10000004, 10000005, 10000006, 10000007}) {
        const Ref<CharacterModelController> seat = another();
        showKnight(*seat, id);
        const auto figure = seat->currentCharacterModel();
        ASSERT_TRUE(figure) << id;
        CharacterIcon(id, portrait.get(), career.get());
        const BustLayers card = bustLayersOf(*portrait);
        EXPECT_EQ(card.face, faceOf(*figure)) << id;
        EXPECT_EQ(card.hair, hairOf(*figure)) << id;
        EXPECT_THAT(card.top, testing::StartsWith(portrait->sprite().path() + "-top")) << id;
        sexes.insert(BXDataManager::Instance().GetHeroDataByID(id, 0).isMale);
        facesOfBust[portrait->sprite().path()].insert(card.face + card.hair);

        const std::set<int> skin = skinsShownBy({card.face});
        // The face must show exactly one tone, because this set is the measure for every other
        // piece of the knight.
        ASSERT_EQ(skin.size(), 1u) << id << " " << card.face;
        faceSkins.insert(*skin.begin());
        // Starts with the hair picture, since ears can be drawn on it, and then adds the skin of
        // each slot as the figure wears it now.
        std::set<int> onFigure = skinsShownBy({hairOf(*figure)});
        for (const RigSlot& drawn : figure->_armatureComp->rig()->slots) {
            if (drawn.name == "head") continue;  // laid over with the face
            const std::set<int> piece = skinsShownBy(figure->_armatureComp->slot(drawn.name)->sprite());
            // Notes the rigs that show any skin outside the head. The comparison below passes for
            // a fully covered figure, so the count at the end proves that it met enough bare
            // hands.
            if (!piece.empty()) bareFigures.insert(figure->_armatureComp->rig()->name);
            onFigure.insert(piece.begin(), piece.end());
        }
        // Passes when the figure shows no tone beyond the face's: with a face of {2}, both {} and
        // {2} pass while {0, 2} fails. std::includes needs sorted ranges, which std::set provides.
        EXPECT_TRUE(std::ranges::includes(skin, onFigure))
            << id << ": the figure's hands or ears are of another skin than its face " << card.face;
        EXPECT_TRUE(std::ranges::includes(skin, skinsShownBy({portrait->sprite().path(), card.top, card.hair})))
            << id << ": the card's hands or ears are of another skin than its face " << card.face;

        // The strip's head is filled by the action bar's own method, a different path from the
        // card's, so its face, hair and skin are checked again.
        bar.CharacterIcon(id, *strip);
        const BustLayers head = bustLayersOf(*strip->headImage);
        EXPECT_EQ(head.face, card.face) << id;
        EXPECT_TRUE(std::ranges::includes(skin, skinsShownBy({strip->headImage->sprite().path(), head.top, head.hair})))
            << id << ": the turn strip's ears are of another skin than its face " << card.face;
    }
    EXPECT_EQ(sexes.size(), 2u) << "the table holds knights of both sexes";
    std::size_t mostFaces = 0;
    for (const auto& [bust, faces] : facesOfBust) mostFaces = std::max(mostFaces, faces.size());
    // More than one face for a single bust means that the face comes from the knight and not from
    // the bust picture.
    EXPECT_GT(mostFaces, 1u) << "some bust is shown with two different faces";
    EXPECT_EQ(faceSkins.size(), 4u) << "the knights have faces of every skin";
    EXPECT_GT(bareFigures.size(), 10u) << "many looks show bare hands";
}

TEST(CharacterModelControllerNames, ReadCellsAndTableNames) {
    const std::string empty, number = "15", mixed = "12a";
    EXPECT_EQ(CharacterModelController::getInteger(nullptr), 0);
    EXPECT_EQ(CharacterModelController::getInteger(&empty), 0);
    // The whole cell has to be a number: "12a" gives 0, where std::stoi would give 12. A null or
    // empty cell reads as 0 as well.
    EXPECT_EQ(CharacterModelController::getInteger(&mixed), 0);
    EXPECT_EQ(CharacterModelController::getInteger(&number), 15);
    EXPECT_EQ(CharacterModelController::getFileNameByAnimType(static_cast<CharacterAnimType>(10)), "knightAnim10");
    EXPECT_EQ(CharacterModelController::getFileNameByAnimType(CharacterAnimType::Enemy), "enemyAnim");
    // A type without a table gives an empty name and not a made-up "knightAnim12".
    EXPECT_EQ(CharacterModelController::getFileNameByAnimType(static_cast<CharacterAnimType>(12)), "");
}

}  // namespace
}  // namespace tw
