/*
 * Pins the arithmetic of battle as plain function calls, with no scene or engine: how an enemy's
 * row grows with level, mode and type, how a hit is reduced and rounded, who dodges, who acts
 * first, who strikes at close range and which icon stands for whom. Most checks are tables of
 * inputs and exact results, and a failing row prints its description or inputs. Random rolls are
 * passed in as arguments, so results are repeatable. Many expected values sit on a rounding or
 * band edge, where a small change in the order of operations shows.
 */
#include "battle/damage/damage_rules.h"

#include <gtest/gtest.h>

#include "battle/bar/action_bar.h"
#include "battle/flow/turn_rules.h"

namespace tw {

namespace {

struct ScalingCase {
    const char* what;
    EnemyBase base;
    ScalingLevels levels;
    GameType mode;
    EnemyType type;
    // A negative hp or str means the row does not check that value; the two boss rows use -1 for
    // both and compare only the gold.
    long long hp, str, gold;
};

// Lets a failed check print the row's description through << c. It stands in the same namespace as
// ScalingCase so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const ScalingCase& c) {
    return out << c.what;
}

}  // namespace

TEST(EnemyScaling, GrowsByLevelDimensionTypeAndMode) {
    const ScalingCase cases[] = {
        {"a first-level enemy keeps its row, and half its gold",
         {5, 1, 40},
         {1, 1},
         GameType::Normal,
         EnemyType::Normal,
         5,
         1,
         20},
        // s = 81: HP 100 + 81 + t(16 x 181 / 3) = 1146, STR 50 + t(50 x 16 / 6) = 183; gold 40 + 64.8 -> 105.
        {"level 101 opens the first dimension",
         {100, 10, 40},
         {101, 101},
         GameType::Normal,
         EnemyType::Normal,
         1146 + 130,
         183 + 30,
         88},
        {"at 100 no dimension growth applies",
         {100, 10, 40},
         {100, 100},
         GameType::Normal,
         EnemyType::Normal,
         100,
         10,
         (40 + 64) / 2},
        {"a boss on a round hundred gets the larger growth",
         {100, 10, 0},
         {200, 200},
         GameType::Normal,
         EnemyType::MiniBoss,
         -1,
         -1,
         1000},
        {"a boss just off it gets the smaller",
         {100, 10, 0},
         {201, 201},
         GameType::Normal,
         EnemyType::MiniBoss,
         -1,
         -1,
         200},
        {"a mountain enemy at 40 takes its mode and band factors",
         {10, 2, 0},
         {40, 40},
         GameType::Mountain,
         EnemyType::Normal,
         10 * 300 * 350,
         2 * 200 * 490,
         1},
        {"gold of 2 halves to no more than 1", {5, 1, 2}, {10, 10}, GameType::Normal, EnemyType::Normal, 5, 1, 1},
        {"gold of 4 halves to 2", {5, 1, 4}, {10, 10}, GameType::Normal, EnemyType::Normal, 5, 1, 2},
    };
    for (const ScalingCase& c : cases) {
        const EnemyScaled out = scaleEnemy(c.base, c.levels, c.mode, c.type, 0);
        if (c.hp >= 0) {
            EXPECT_EQ(out.hp, Number(c.hp)) << c;
        }
        if (c.str >= 0) {
            EXPECT_EQ(out.str, Number(c.str)) << c;
        }
        // The mountain row starts from a base gold of 0 and still expects 1, so a kill there is
        // never worth nothing.
        EXPECT_EQ(out.goldRate, Number(c.gold)) << c;
    }
}

TEST(EnemyScaling, ResistancesOpenPastFiveHundredAndHalveInTheMiddleBand) {
    // The resistances are odd so that halving shows its rounding: 41 becomes 20 and 31 becomes 15,
    // both cut down.
    const EnemyBase base{100, 10, 0, 41, 31, true};
    const EnemyScaled at500 = scaleEnemy(base, {500, 500}, GameType::Normal, EnemyType::Normal, 0);
    EXPECT_EQ(std::tie(at500.physReduce, at500.magicReduce, at500.magicShield), std::make_tuple(0, 0, false));

    const EnemyScaled at501 = scaleEnemy(base, {501, 501}, GameType::Normal, EnemyType::Normal, 0);
    EXPECT_EQ(std::tie(at501.physReduce, at501.magicReduce, at501.magicShield), std::make_tuple(20, 15, true));
    const EnemyScaled hut501 = scaleEnemy(base, {501, 501}, GameType::Hut, EnemyType::Normal, 0);
    EXPECT_EQ(hut501.physReduce, 41) << "the middle band halves only in a normal run";
    const EnemyScaled normal1001 = scaleEnemy(base, {1000, 1000}, GameType::Normal, EnemyType::Normal, 0);
    const EnemyScaled hut1000 = scaleEnemy(base, {1000, 1000}, GameType::Hut, EnemyType::Normal, 0);
    // Both results are taken at level 1000, inside the middle band. The factor 0.01 brings the
    // hut's HP to the scale of a normal run, and 0.5 is the band's own halving.
    EXPECT_EQ(normal1001.hp, hut1000.hp * 0.01f * 0.5f) << "and halves HP there";

    // One level further the band is over, and the resistance of 41 counts whole again in a normal
    // run.
    const EnemyScaled at1001 = scaleEnemy(base, {1001, 1001}, GameType::Normal, EnemyType::Normal, 0);
    EXPECT_EQ(at1001.physReduce, 41);
}

TEST(EnemyScaling, MultipliersAndTheDifficultyShift) {
    EXPECT_EQ(getHpMultiplier(0), Number(1));
    EXPECT_EQ(getHpMultiplier(15), Number(265)) << "the sixteenth entry is below the fifteenth, as shipped";
    EXPECT_EQ(getHpMultiplier(20), Number(6));
    EXPECT_EQ(getStrMultiplier(39), Number(6 * 372));

    struct Shift {
        int level, dda, start;
        GameType mode;
        int e, p;
    };
    // E takes the whole shift and P a fifth of it, cut toward zero: 10 gives 110 and 102, -7 gives
    // 93 and 99. At level 3000 the shift of 10 has shrunk to 9, whose fifth is cut to 1. A hut run
    // is not shifted, nor is a level equal to start.
    const Shift shifts[] = {
        {100, 10, 5, GameType::Normal, 110, 102},    {100, -7, 5, GameType::Normal, 93, 99},
        {3000, 10, 5, GameType::Normal, 3009, 3001}, {100, 10, 5, GameType::Hut, 100, 100},
        {5, 10, 5, GameType::Normal, 5, 5},
    };
    for (const Shift& s : shifts) {
        const ScalingLevels levels = enemyScalingLevels(s.level, s.dda, s.start, s.mode);
        EXPECT_EQ(levels.E, s.e) << s.level << " " << s.dda;
        EXPECT_EQ(levels.P, s.p) << s.level << " " << s.dda;
    }
}

TEST(DamageSteps, EachStepRoundsOnItsOwn) {
    // 1 x (50/100) is half, rounded up; 1 x 50 / 100 is 50 times a hundredth that is a hair short of it.
    EXPECT_EQ(reduceOnce(1, 50), Number(1));
    EXPECT_EQ(reduceTwice(1, 50), Number(0));
    // The exact half is 1.5: the single step rounds it up to 2, while 150 times the slightly short
    // hundredth falls just under 1.5 and rounds down to 1.
    EXPECT_EQ(reduceOnce(3, 50), Number(2));
    EXPECT_EQ(reduceTwice(3, 50), Number(1));
    EXPECT_EQ(reduceTwice(100, 30), Number(70));
    EXPECT_EQ(reduceTwice(100, 100), Number(0)) << "a defence of 100 stops the hit";
    EXPECT_EQ(reduceTwice(100, 120), Number(0)) << "and more never heals";

    // 20 x 2 x 2 is 80, and the 50 adds half of that again: 120. With factors of 1 and no
    // percentage the gold passes through unchanged.
    EXPECT_EQ(killGold(20, 2, 50, 2), Number(120));
    EXPECT_EQ(killGold(7, 1, 0, 1), Number(7));
}

TEST(DamageSteps, TheBasicAttack) {
    struct Case {
        const char* what;
        long long str;
        // A hit is critical when roll is below cri, so 0 against 0 is not and 99 against 100 is.
        // criDmg is the percentage added on top: 50 turns 100 into 150.
        int roll, cri, criDmg;
        bool hidden;
        int physReduce;
        long long damage;
        bool critical;
    };
    const Case cases[] = {
        {"a plain hit", 100, 50, 20, 50, false, 0, 100, false},
        {"a critical multiplies first and divides after", 100, 10, 20, 50, false, 0, 150, true},
        {"a resistant target takes its share", 100, 10, 20, 50, false, 50, 75, true},
        {"no strength still deals one", 0, 50, 0, 50, false, 0, 1, false},
        {"CRI 0 never crits", 100, 0, 0, 50, false, 0, 100, false},
        {"CRI 100 always does", 100, 99, 100, 0, false, 0, 100, true},
        {"a hidden target is missed", 100, 10, 20, 50, true, 0, 0, true},
    };
    for (const Case& c : cases) {
        const AttackRoll roll = basicAttackDamage(c.str, c.roll, c.cri, c.criDmg, c.hidden, c.physReduce);
        EXPECT_EQ(roll.damage, Number(c.damage)) << c.what;
        // The critical flag is separate from the damage: the hidden target takes 0, yet its roll
        // of 10 under 20 is still reported as critical.
        EXPECT_EQ(roll.critical, c.critical) << c.what;
    }
}

TEST(DamageSteps, DodgesHalveAnEnemysChance) {
    EXPECT_TRUE(dodges(true, 1, 0));
    EXPECT_FALSE(dodges(true, 1, 1));
    EXPECT_TRUE(dodges(false, 1, 0)) << "half a point still beats a roll of 0";
    // An enemy's 5 halves to 2.5 and not to 2, so a roll of 2 still dodges and a roll of 3 does
    // not.
    EXPECT_TRUE(dodges(false, 5, 2));
    EXPECT_FALSE(dodges(false, 5, 3));
    EXPECT_FALSE(dodges(false, 0, 0));
    // 500001 is model 5, variant 1, while 99999 divides to model 0, for which the pause point is
    // 0.
    EXPECT_FLOAT_EQ(pausePointOf(500001), 0.33f);
    EXPECT_FLOAT_EQ(pausePointOf(99999), 0);
}

TEST(TurnOrder, AnExchangeSortWhoseTiesFallWhereTheSwapsLeaveThem) {
    // Knights A 5, B 7, enemies C 5, D 7 act B, D, C, A.
    EXPECT_EQ(speedOrder({5, 7, 5, 7}), (std::vector<int>{1, 3, 2, 0}));
    EXPECT_EQ(speedOrder({}), std::vector<int>{});
}

// Character image ids: the model number is id / 100000, the image variant id % 100000.
TEST(TurnRules, MeleeByModelAndVariantForKnightsAndEnemiesAlike) {
    struct Case {
        const char* what;
        int characterId;
        // The kind decides which part of the id counts. None marks a knight, judged by model; a
        // Normal enemy is judged by variant, with 1, 2, 4 and 6 fighting close; a boss does so
        // whatever its variant, as 1000007 shows.
        EnemyType kind;
        bool melee;
    };
    const Case cases[] = {
        {"a Soldier", 100003, EnemyType::None, true},
        {"a Paladin", 500001, EnemyType::None, true},
        {"a Thief", 600002, EnemyType::None, true},
        {"a Tramp", 700004, EnemyType::None, true},
        {"an Angel", 900005, EnemyType::None, true},
        {"a Mage", 200001, EnemyType::None, false},
        {"a Priest", 300001, EnemyType::None, false},
        {"an Archer", 400002, EnemyType::None, false},
        {"an Elf", 800001, EnemyType::None, false},
        {"the first named knight", 1800001, EnemyType::None, false},
        {"the fifth named knight", 2200001, EnemyType::None, false},
        {"the sixth named knight", 2700001, EnemyType::None, false},
        {"the seventh named knight", 2800001, EnemyType::None, false},
        {"an Assassin", 2400003, EnemyType::None, false},
        {"a Pugilist", 2500002, EnemyType::None, false},
        {"a forest monster of variant 1", 1000001, EnemyType::Normal, true},
        {"a glacier monster of variant 6", 1100006, EnemyType::Normal, true},
        {"a lava monster of variant 4", 1200004, EnemyType::Normal, true},
        {"an underworld monster of variant 2", 2900002, EnemyType::Normal, true},
        {"a heaven monster of variant 1", 3000001, EnemyType::Normal, true},
        {"a forest monster of variant 3", 1000003, EnemyType::Normal, false},
        {"a forest monster of variant 5", 1000005, EnemyType::Normal, false},
        {"a forest monster of variant 8", 1000008, EnemyType::Normal, false},
        {"a heaven monster of variant 7", 3000007, EnemyType::Normal, false},
        {"a mini boss of any figure", 1000007, EnemyType::MiniBoss, true},
        {"a large boss", 1300001, EnemyType::LargeBoss, true},
        {"a final boss", 1600001, EnemyType::FinalBoss, true},
    };
    for (const Case& c : cases) EXPECT_EQ(canMeleeAttack(c.characterId, c.kind), c.melee) << c.what;
}

TEST(TurnIcons, NamedByModelNumber) {
    // These numbers are not the models of the image ids above: an archer is 203 here but 400002
    // there. The last two digits of a knight's number go into the icon name, and a number without
    // an icon gives an empty string.
    EXPECT_EQ(knightIconName(203), "archer03_action");
    EXPECT_EQ(knightIconName(2402), "pugilist02_action");
    EXPECT_EQ(knightIconName(999), "");
    EXPECT_EQ(enemyIconName(1005), "monster1_forest");
    EXPECT_EQ(enemyIconName(1023), "elite2_heaven");
    EXPECT_EQ(enemyIconName(8), "boss_dragon01");
    EXPECT_EQ(enemyIconName(0), "");
}

}  // namespace tw
