/*
 * Covers the data manager's random draws, the choice of character images, the rare tag, and the
 * version and clock checks. Draws are tested by their limits and by repetition, since exact
 * results would depend on the generator. The checks for versions and clock differences are plain
 * functions, while the rest needs a started manager or the engine's services.
 */
#include <gmock/gmock.h>

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/character_images.h"
#include "data/clock_checks.h"
#include "data/draws.h"
#include "engine/text/localization.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "platform/launch_options.h"
#include "platform/random.h"
#include "rules_fixture.h"

namespace tw {
namespace {

class DrawsTest : public RulesTest {};

TEST_F(DrawsTest, ASeededDrawRepeatsAndLeavesTheGameGeneratorAlone) {
    Random& random = service<Random>();
    random.seed(1234);
    // Notes what the game's generator gives first after this seed. Seeding again and getting the
    // same number after two calls of Rand proves that Rand took nothing from it.
    const int expected = random.range(0, 1000000);
    random.seed(1234);
    const int first = DataDraws::Rand(1, 6, 42, 5);
    EXPECT_EQ(DataDraws::Rand(1, 6, 42, 5), first);
    EXPECT_GE(first, 1);
    // The upper end is exclusive, yet equal ends return that value instead of failing.
    EXPECT_LT(first, 6);
    EXPECT_EQ(random.range(0, 1000000), expected);
    EXPECT_EQ(DataDraws::Rand(3, 3, 1, 2), 3);
    EXPECT_EQ(DataDraws::Rand(2.5f, 2.5f, 1, 2), 2.5f);
}

TEST(WeightedBag, HoldsCeilingHundredthsInSinglePrecision) {
    // 0.3f times 100 lands just above 30 in float, so the ceiling is 31, while 0.05f gives exactly
    // 5. Computing in double would change these counts.
    EXPECT_EQ(bagCopies(0.3f), 31);
    EXPECT_EQ(bagCopies(0.15f), 16);
    EXPECT_EQ(bagCopies(0.015f), 2);
    EXPECT_EQ(bagCopies(0.05f), 5);
    EXPECT_EQ(bagCopies(0), 0);
    EXPECT_EQ(bagCopies(-1), 0);
}

TEST_F(DrawsTest, TheWheelNeverLandsOnAnEmptySlot) {
    for (int spin = 0; spin < 200; ++spin) {
        // Only the first two slots have a share, so landing on any other would mean that a weight
        // of 0 can win.
        const int slot = manager().getLuckyWheelProb(0.5f, 0.5f, 0, 0, 0, 0);
        ASSERT_TRUE(slot == 0 || slot == 1) << slot;
    }
    for (int forge = 0; forge < 50; ++forge) {
        const int rarity = manager().getForgeEquipRarityByProb();
        ASSERT_GE(rarity, 1);
        ASSERT_LE(rarity, 5);
    }
}

TEST_F(DrawsTest, ImagesOfBossesAreFixedAndOthersDrawnOncePerId) {
    using M = BXConstants::CharacterModelType;
    using A = BXConstants::CharacterAnimType;
    using E = BXConstants::BattleEnvironment;
    // Results read as the number in the family's name times 100000 plus a variant: family 10 and
    // variant 8 give 1000008. The ordinary draws below reach only variants 1 to 7.
    EXPECT_EQ(manager().getCharatorImage(M::CharacterModelType10, 10003, true, false, false), 1000008);
    EXPECT_EQ(manager().getCharatorImage(M::CharacterModelType13, 10051, false, true, false), 1300002);
    EXPECT_EQ(manager().getCharatorImage(M::CharacterModelType13, 10050, false, false, true), 1300001);
    // A named knight's family is its own, whatever the caller passes.
    EXPECT_EQ(manager().getCharatorImage(M::CharacterModelType1, 10000002, false, false, false), 1900001);

    std::set<int> forest;
    std::set<int> mages;
    // 400 ids are plenty for every variant to turn up, so the sets can be compared whole.
    for (int id = 1; id <= 400; ++id) {
        forest.insert(manager().getCharatorImage(M::CharacterModelType10, id, false, false, false));
        mages.insert(manager().getCharatorImage(M::CharacterModelType2, id, false, false, false));
    }
    EXPECT_EQ(forest, (std::set<int>{1000001, 1000002, 1000003, 1000004, 1000005, 1000006, 1000007}));
    EXPECT_EQ(static_cast<int>(mages.size()), countImageVariants(1));
    EXPECT_EQ(*mages.rbegin(), 200000 + countImageVariants(1));
    // The image drawn for an id is kept; a fresh draw on each call could change a character's
    // looks.
    EXPECT_EQ(manager().getCharatorImage(M::CharacterModelType2, 77, false, false, false),
              manager().getCharatorImage(M::CharacterModelType2, 77, false, false, false));

    EXPECT_EQ(manager().getEnemyType(10001, A::Enemy, E::Lava, EnemyType::Normal), M::CharacterModelType12);
    EXPECT_EQ(manager().getEnemyType(10051, A::Enemy, E::Heaven, EnemyType::FinalBoss), M::CharacterModelType17);
    EXPECT_EQ(manager().getEnemyType(10042, A::Enemy, E::Lava, EnemyType::None), M::CharacterModelType13);
    EXPECT_EQ(manager().getEnemyType(424242, A::Enemy, E::Lava, EnemyType::LargeBoss), M::CharacterModelType10);
    EXPECT_EQ(manager().getFileNameByAnimType(A::Pugilist), "knightAnim10");
    // A value outside the listed types gives an empty name.
    EXPECT_EQ(manager().getFileNameByAnimType(A(12)), "");
}

TEST_F(DrawsTest, TheRareTagIsLaidOnceShowsOnlyOnNamedKnightsAndSpeaksThePlayersLanguage) {
    service<Localization>().setLanguage(kEnglishLanguage);
    Image& icon = *Object::create("icon")->add<Image>();
    manager().addRareKnightTag(icon, 140001, 1);
    manager().addRareKnightTag(icon, 10000004, 2);
    // The second call reuses the tag of the first, so icons that are filled again do not pile up
    // tags.
    ASSERT_EQ(icon.object().childCount(), 1);
    const Ref<Object> tag = icon.object().find("RareTag");
    EXPECT_TRUE(tag->activeSelf());
    EXPECT_EQ(tag->size().y, 80);
    const Ref<Text> label = tag->find("Label")->get<Text>();
    EXPECT_EQ(label->text(), "Rare");
    service<Localization>().setLanguage(kChineseTraditional);
    // The label follows a change of language without the tag being laid again.
    EXPECT_EQ(label->text(), "稀有");
    manager().addRareKnightTag(icon, 140001, 2);
    EXPECT_FALSE(tag->activeSelf());
}

class TimeService : public EngineTest {};

TEST_F(TimeService, ItsAddressIsASetting) {
    // The override must be in place before the manager first starts, or it would come too late for
    // its settings.
    service<LaunchOptions>().overrides = {"BXDataManager.timeURL=https://time.example/now"};
    GDEDataManager::Init();
    EXPECT_EQ(BXDataManager::Instance().timeURL, "https://time.example/now");
}

TEST(VersionCheck, PartsCompareAsNumbers) {
    EXPECT_FALSE(isLowerVersion("1.2.10", "1.2.9"));
    EXPECT_TRUE(isLowerVersion("1.2.9", "1.2.10"));
    EXPECT_FALSE(isLowerVersion("1.2.0", "1.2.0"));
    // When all shared parts are equal, the shorter version is the lower one.
    EXPECT_TRUE(isLowerVersion("1.2", "1.2.0"));
    EXPECT_FALSE(isLowerVersion("1.3", "1.2.5.7"));
    // A part that is no number never makes a version lower.
    EXPECT_FALSE(isLowerVersion("1.2", "newest"));
}

class ClockCheck : public EngineTest {};

TEST_F(ClockCheck, WarnsFromTenMinutesEitherWay) {
    const DateTime device(2026, 12, 28, 12, 10, 0);
    // Text without seconds or with the day first gives no value at all, which is different from a
    // difference of 0.
    EXPECT_FALSE(clockDifference("2026-12-28 12:00", device));
    EXPECT_FALSE(clockDifference("28/12/2026 12:00:00 UTC", device));
    const std::optional<double> ahead = clockDifference("2026-12-28 12:00:00.123 UTC", device);
    ASSERT_TRUE(ahead);
    // 12:10:00 minus 12:00:00 is 600 seconds; the fraction of a second does not count.
    EXPECT_EQ(*ahead, 600);
    // Ten minutes exactly already warns, whichever clock is ahead.
    EXPECT_TRUE(clockDiffersTooMuch(*ahead));
    EXPECT_TRUE(clockDiffersTooMuch(-600));
    EXPECT_FALSE(clockDiffersTooMuch(599));
}

}  // namespace
}  // namespace tw
