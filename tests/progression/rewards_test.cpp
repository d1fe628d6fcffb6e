/*
 * Checks the reward rules as plain calculations first, then the chest and coin objects that apply
 * them in a scene. The calculations cover coin shares, drop chances and lists, chest contents and
 * daily caps, mostly at the levels or amounts where a result changes. The scene tests fix the
 * purse, trigger a payout and step simulated time to see when gold arrives and that it arrives
 * once. Random draws run under a fixed seed, and the game manager's level, traits and drop tally
 * are shared state that each fixture or test sets before use.
 */
#include "core/game_manager.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "platform/random.h"
#include "progression/rewards/bonus_chests.h"
#include "progression/rewards/bonus_draw.h"
#include "progression/rewards/coins.h"
#include "progression/rewards/enemy_drops.h"
#include "progression/rewards/reward_rules.h"

namespace tw {
namespace {

using namespace rewards;

// Cells are stored as text, and rows keep the order given. That order matters to the badge lookup,
// where a later matching row beats an earlier one.
DataTable materials(std::initializer_list<std::array<int, 4>> rows) {
    Table table;
    for (const auto& [id, minLV, maxLV, weight] : rows) {
        table.push_back({{"id", std::to_string(id)},
                         {"minLV", std::to_string(minLV)},
                         {"maxLV", std::to_string(maxLV)},
                         {"weight", std::to_string(weight)}});
    }
    return DataTable(std::move(table));
}

TEST(CoinRules, EachCoinCarriesItsShareAndAShareBeyondAnIntIsKeptWhole) {
    EXPECT_EQ(coinPieces(EnemyType::Normal), 3);
    EXPECT_EQ(coinPieces(EnemyType::FinalBoss), 16);
    EXPECT_EQ(coinPieces(EnemyType::None), 0);
    // A share is the gold times the single-precision 1 / pieces, rounded half away from zero; fewer gold than coins
    // gives each coin the whole amount.
    struct Case {
        std::int64_t gold;
        int pieces;
        std::int64_t share;
    };
    // 100 / 8 is 12.5 and becomes 13, and 30 / 12 is 2.5 and becomes 3, while 10 / 3 drops to 3.
    // Three gold in three coins gives 3 each, so the whole-amount rule also covers equal numbers.
    // In the last case the single-precision third is slightly too large, which adds 298 to the
    // share.
    for (const Case& c : {Case{2, 3, 2}, Case{3, 3, 3}, Case{1200, 12, 100}, Case{100, 8, 13}, Case{30, 12, 3},
                          Case{10, 3, 3}, Case{11, 3, 4}, Case{30'000'000'000, 3, 10'000'000'298}}) {
        EXPECT_EQ(coinShare(Number(c.gold), c.pieces), Number(c.share)) << c.gold << " in " << c.pieces;
    }
    // 50 is the last amount with the small bounce; 51 already gets the larger one.
    EXPECT_FLOAT_EQ(counterBounce(Number(50)), 0.05f);
    EXPECT_FLOAT_EQ(counterBounce(Number(51)), 0.15f);
}

TEST(DropRules, ChanceListAndBadgeFollowTheLevel) {
    EXPECT_NEAR(dropChance(1), 0.0105, 1e-9);
    // The chance does not simply rise with the level: it climbs to 0.06 at level 100 and falls
    // back to 0.03525 at 101.
    EXPECT_NEAR(dropChance(100), 0.06, 1e-9);
    EXPECT_NEAR(dropChance(101), 0.03525, 1e-9);
    EXPECT_NEAR(dropChance(1001), 0.0555, 1e-9);
    const DataTable table = materials({{10001, 1, 60, 25},
                                       {10002, 1, 60, 9},
                                       {10003, 61, 90, 40},
                                       {10022, 1, 20, 10},
                                       {10023, 1, 20, 10},
                                       {10040, 1, 60, 50}});
    // The result fits one entry for each full ten of weight: 25 gives 10001 twice, and 9 gives
    // 10002 none. 10003 starts only at level 61, and 10022, 10023 and 10040 stay out although
    // their weights would be enough.
    EXPECT_EQ(dropList(table, 10), (std::vector<int>{10001, 10001}));
    EXPECT_EQ(badgeId(table, 10), 10023);  // the later row wins
    // No badge row covers level 50, so 0 stands for no badge. Level 350 yields 10073 without any
    // such row in this table.
    EXPECT_EQ(badgeId(table, 50), 0);
    EXPECT_EQ(badgeId(table, 350), 10073);
    // The index is the id minus 10001, the same mapping the run's drop tally uses.
    EXPECT_EQ(tallyIndex(10073), 72);
}

using BossDrops = EngineTest;

TEST_F(BossDrops, ABossDropsBadgesFirstAndBadgesAloneWhenTheLevelHasNoMaterial) {
    const SeededRandom seed(7);
    for (int run = 0; run < 50; ++run) {
        const std::vector<int> drops = bossDrops({10001, 10002}, 10073);
        ASSERT_GE(drops.size(), 3u);
        ASSERT_LE(drops.size(), 6u);
        EXPECT_EQ(drops[0], 10073);
        // The second drop is left unchecked because it may be a badge or a material. From the
        // third on, a badge is wrong whenever the level has materials.
        for (std::size_t i = 2; i < drops.size(); ++i) EXPECT_NE(drops[i], 10073);
        for (const int id : bossDrops({}, 10073)) EXPECT_EQ(id, 10073);
        // With neither material nor badge there is nothing to drop, and the list is empty rather
        // than holding an id of 0.
        EXPECT_TRUE(bossDrops({}, 0).empty());
    }
}

TEST(ChestRules, GoldOddsTiersAndTheDailyGemCap) {
    // The values fit the level squared times the factor: 100 * 100 * 0.8 = 8000. At level 50000
    // that is 2.5 billion, above the 2,147,483,647 a 32-bit int can hold, so the calculation has
    // to be done in a wider type.
    EXPECT_EQ(chestGold(100, 0.8f), 8000);
    EXPECT_EQ(chestGold(100, 1.2f), 12000);
    EXPECT_EQ(chestGold(50000, 1.0f), 2'500'000'000);  // past the range of an int
    // Level 200 has its own odds, while 201 drops back to the plainer row that 510 also uses.
    EXPECT_EQ(equipRarityOdds(200), (std::array<float, 5>{0.21f, 0.4f, 0.36f, 0.03f, 0}));
    EXPECT_EQ(equipRarityOdds(201), (std::array<float, 5>{0.6f, 0.36f, 0.04f, 0, 0}));
    EXPECT_EQ(equipRarityOdds(510), (std::array<float, 5>{0.6f, 0.36f, 0.04f, 0, 0}));
    EXPECT_EQ(equipTier(10), 1);
    EXPECT_EQ(equipTier(200), 10);
    // The tier stops at 10, which level 200 already reaches.
    EXPECT_EQ(equipTier(500), 10);
    EXPECT_EQ(potionTier(30), 1);
    EXPECT_EQ(potionTier(120), 5);

    std::string day;
    // The day and the count are both changed by the call. A new day clears the count and stores
    // the new stamp, but a permitted gem is not counted here, so taken stays 0.
    int taken = 4;
    EXPECT_TRUE(gemAllowed(day, taken, "20260101"));
    EXPECT_EQ(taken, 0);  // the empty day is long past
    taken = 5;
    EXPECT_FALSE(gemAllowed(day, taken, "20260101"));
    EXPECT_TRUE(gemAllowed(day, taken, "20260102"));
    EXPECT_EQ(day, "20260102");

    std::string coinDay = "20260101";
    // Only the paid count meets the cap: 9 paid and 2 by ability still pass though they add up to
    // 11, while 10 paid are refused. A new day clears both counts.
    int paid = 9, ability = 2;
    EXPECT_TRUE(doubleCoinAllowed(coinDay, paid, ability, "20260101"));
    paid = 10;
    EXPECT_FALSE(doubleCoinAllowed(coinDay, paid, ability, "20260101"));
    EXPECT_TRUE(doubleCoinAllowed(coinDay, paid, ability, "20260102"));
    EXPECT_EQ(paid + ability, 0);
    EXPECT_EQ(shownBestLevel(101, 0), 100);
}

using ChestDrawTest = RulesTest;

TEST_F(ChestDrawTest, EveryDrawOfTheShippedTablesGivesSomethingToCredit) {
    const SeededRandom seed(3);
    // The gem count needs today's stamp beside it, since an older stamp would reset the count and
    // let gems back into the draw.
    settings().getLevelGemNum(5);
    settings().lastGetGem10Time(DataCurrencies::getMyCurrTime().dayStamp());
    for (const int level : {10, 120, 200, 310, 450, 1000}) {
        for (int draw = 0; draw < 40; ++draw) {
            const Bonus bonus = createRandomBonus(level);
            EXPECT_NE(bonus.type, BonusType::Gem) << "the day's five gem chests are taken";
            EXPECT_GT(bonus.id, 0) << level;
            if (bonus.type == BonusType::Gold) {
                // The factor lies between 0.8 and 1.2, so at level 10 a gold chest holds 80 to
                // 120.
                EXPECT_GE(bonus.id, chestGold(level, 0.8f));
                EXPECT_LE(bonus.id, chestGold(level, 1.2f));
            }
        }
    }
}

class ChestTest : public RulesTest {
protected:
    ChestTest() {
        Object& root = loadScene("<object name='Panels' anchor='fill'><progression.BonusLayer/></object>");
        layer = root.find("Panels/BonusLayer");
        chests = layer->get<BXBonus>();
        BXGameManager::Instance().currentLevel = 10;
        layer->setActive(true);
    }

    void goldChests(std::int64_t gold) {
        // The chests are set up first and their contents overwritten afterwards. In the other
        // order the setup would replace the fixed gold with its own draw.
        chests->InitAllBonus();
        chests->bonuses.fill(Bonus{BonusType::Gold, gold, 0, 0});
    }

    Ref<Object> layer;
    Ref<BXBonus> chests;
};

TEST_F(ChestTest, ADoubleTapOpensOneChestAndPaysOnce) {
    manager().SetCoin(Number(0));
    goldChests(100);
    chests->bonus1BtnTapped();
    chests->bonus2BtnTapped();
    // Neither a tap on another chest nor a repeat on the same one may pay again. The check after
    // two more seconds rules out a late payment when the opening has played out.
    chests->bonus1BtnTapped();
    EXPECT_EQ(manager().GetCoin(), Number(100)) << "credited at the tap";
    stepSeconds(2);
    EXPECT_EQ(manager().GetCoin(), Number(100));
    EXPECT_TRUE(chests->bonusTrans[0]->activeSelf());
    EXPECT_FALSE(chests->bonusTrans[1]->activeSelf());
}

TEST_F(ChestTest, AKnightsTraitOpensAllThreeAndAutoBattleOpensOneByItself) {
    manager().SetCoin(Number(0));
    BXGameManager::Instance().openAllBonus = true;
    goldChests(100);
    chests->bonus3BtnTapped();
    EXPECT_EQ(manager().GetCoin(), Number(300));
    // With the trait off again, auto battle opens a single chest, so the purse grows by 5 and not
    // by 15.
    BXGameManager::Instance().openAllBonus = false;
    stepSeconds(2);

    layer->setActive(true);
    settings().isAutoBattle(true);
    goldChests(5);
    // Nothing is paid at 2.9 seconds and the gold is there at 3.1, which pins the automatic
    // opening to about three seconds.
    stepSeconds(2.9f);
    EXPECT_EQ(manager().GetCoin(), Number(300));
    stepSeconds(0.2f);
    EXPECT_EQ(manager().GetCoin(), Number(305));
}

class CoinTest : public RulesTest {
protected:
    CoinTest() {
        Object& root = loadScene("<object name='Panels' anchor='fill'><progression.CoinBurst/></object>");
        coins = root.find("Panels/CoinBurst")->get<BXGoldController>();
    }

    // Counts only children that carry the flying component, so anything else under the same parent
    // does not disturb the number.
    int flying() const {
        int count = 0;
        for (const Ref<Object>& child : coins->goldParent->children()) count += child->get<CoinAutoFly>() ? 1 : 0;
        return count;
    }

    Ref<BXGoldController> coins;
};

TEST_F(CoinTest, TheGoldRisesOnlyWhenTheCoinsReachTheCounterAndEachPaysOnce) {
    manager().SetCoin(Number(0));
    // A large boss throws 12 coins, each worth 1200 / 12 = 100.
    coins->showGold(Number(1200), EnemyType::LargeBoss);
    EXPECT_EQ(flying(), 12);
    stepSeconds(1.5f);
    EXPECT_EQ(manager().GetCoin(), Number(0)) << "the coins rest on the ground first";
    stepSeconds(3);
    EXPECT_EQ(manager().GetCoin(), Number(1200));
    EXPECT_EQ(flying(), 0);
    EXPECT_EQ(coins->coinEndPos->tag, "EndTrigger");

    // Two gold in three coins gives each coin the full 2, so 6 is paid and the purse reaches 1206.
    // Zero gold and an enemy of no type throw no coins, which keeps the flying count at 3.
    coins->showGold(Number(2), EnemyType::Normal);
    coins->showGold(Number(0), EnemyType::Normal);
    coins->showGold(Number(5), EnemyType::None);
    EXPECT_EQ(flying(), 3);
    stepSeconds(4.5f);
    EXPECT_EQ(manager().GetCoin(), Number(1206));

    // Each coin carries the rounded share, so a mini boss worth 100 pays eight coins of 13.
    coins->showGold(Number(100), EnemyType::MiniBoss);
    stepSeconds(4.5f);
    EXPECT_EQ(manager().GetCoin(), Number(1206 + 104));
}

class DropTest : public RulesTest {
protected:
    // The tally needs its 100 slots before anything drops, because drops are counted by index.
    // Starting from zero lets the test add up the slots directly.
    DropTest() { BXGameManager::Instance().dropMaterials.assign(100, 0); }
};

TEST_F(DropTest, ABossDropGoesToTheStockAndTheRunsTally) {
    const SeededRandom seed(11);
    BXGameManager::Instance().currentLevel = 350;
    const std::vector<int> drops = rollDropItems();
    ASSERT_GE(drops.size(), 3u);
    EXPECT_EQ(drops[0], 10073);
    int tallied = 0;
    for (const int count : BXGameManager::Instance().dropMaterials) tallied += count;
    // Each drop is counted once, duplicates included, so the sum over the slots equals the length
    // of the list. Slot 72 belongs to badge 10073, the first drop at level 350.
    EXPECT_EQ(tallied, static_cast<int>(drops.size()));
    EXPECT_GE(BXGameManager::Instance().dropMaterials[72], 1);
}

}  // namespace
}  // namespace tw
