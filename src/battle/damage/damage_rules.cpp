/*
 * Holds the battle's formulas for enemy scaling, hits, dodges and gold. A level goes through
 * enemyScalingLevels first, and the resulting E and P feed scaleEnemy, which applies growth, flat
 * bonuses, mode factors and final halving in that order. The functions keep no state and take
 * random draws as arguments, so the same inputs give the same result.
 */
#include "battle/damage/damage_rules.h"

#include <array>

namespace tw {

namespace {

constexpr std::array<int, 20> kHpTable = {1,   1,   3,   6,   12,  21,  35,  53,  90,  115,
                                          130, 150, 180, 240, 280, 265, 300, 340, 380, 440};
constexpr std::array<int, 20> kStrTable = {1,   1,   2,   5,   11,  20,  40,  55,  72,  90,
                                           110, 132, 150, 175, 200, 246, 270, 312, 340, 372};
// Resistances and the half-strength band.
constexpr int kResistFrom = 501;
constexpr int kMiddleBandEnd = 1000;
constexpr int kGrowthFrom = 20;
constexpr int kDimensionGrowthFrom = 100;

// Dimension 23 with the HP table: 23 / 20 is 1, so the factor is 1 × 5 + 1 = 6, times table entry
// 3, which is 6, giving 36. Negative dimensions count as 0, which keeps the index inside the
// table.
float multiplierOf(int dimension, const std::array<int, 20>& table) {
    const int safe = dimension < 0 ? 0 : dimension;
    return static_cast<float>((safe / 20) * 5 + 1) * static_cast<float>(table[safe % 20]);
}

struct BandFactor {
    float hutHp, hutStr, mountainHp, mountainStr;
};

// No factor from 120 on.
const BandFactor* bandFactor(int e) {
    static constexpr std::array<std::pair<int, BandFactor>, 7> kBands = {{{10, {10, 5, 30, 20}},
                                                                          {20, {80, 40, 80, 40}},
                                                                          {30, {320, 280, 220, 180}},
                                                                          {50, {490, 350, 350, 490}},
                                                                          {70, {700, 520, 560, 520}},
                                                                          {80, {800, 630, 680, 530}},
                                                                          {120, {1000, 860, 1000, 860}}}};
    // Bounds are exclusive and ascending, and the first match wins: level 9 takes the first band,
    // level 10 the second.
    for (const auto& [below, factor] : kBands)
        if (e < below) return &factor;
    return nullptr;
}

}  // namespace

// E takes most of the shift and P a small part, so strength grows more slowly than HP. At level
// 1500 with a shift of 50, E is 1550 and P is 1510. The share of the shift shrinks as levels rise.
ScalingLevels enemyScalingLevels(int level, int ddaLevel, int ddaStartLevel, GameType gameType) {
    ScalingLevels levels{level, level};
    if (!(ddaStartLevel < level && gameType == GameType::Normal)) return levels;
    const float d = static_cast<float>(ddaLevel);
    if (level < 2000) {
        levels = {level + ddaLevel, level + ddaLevel / 5};
    } else if (level < 4000) {
        levels = {level + static_cast<int>(d * 0.9f), level + ddaLevel / 10};
    } else if (level < 6000) {
        levels = {level + static_cast<int>(d * 0.8f), level + ddaLevel / 15};
    } else {
        levels = {level + static_cast<int>(d * 0.6f), level + ddaLevel / 20};
    }
    return levels;
}

Number getHpMultiplier(int dimension) {
    return Number(static_cast<long long>(multiplierOf(dimension, kHpTable)));
}

Number getStrMultiplier(int dimension) {
    return Number(static_cast<long long>(multiplierOf(dimension, kStrTable)));
}

EnemyScaled scaleEnemy(const EnemyBase& base, ScalingLevels levels, GameType gameType, EnemyType enemyType,
                       int unlockedChapter) {
    const int e = levels.E;
    const int p = levels.P;
    const bool normalRun = gameType == GameType::Normal;
    const bool middleBand = e >= kResistFrom && e <= kMiddleBandEnd && normalRun;
    EnemyScaled out{Number(base.hp), Number(base.str), base.goldRate,
                    base.physReduce, base.magicReduce, base.magicShield};

    if (e < kResistFrom) {
        out.physReduce = 0;
        out.magicReduce = 0;
        out.magicShield = false;
    } else if (middleBand) {
        out.physReduce /= 2;
        out.magicReduce /= 2;
    }

    // Subtracting one keeps round levels in the dimension they close: level 100 is still dimension
    // 0, and level 101 opens dimension 1.
    const int n = (e - 1) / 100;
    if (e > kGrowthFrom) {
        const int s = e - kGrowthFrom;
        out.goldRate = out.goldRate + (out.goldRate * static_cast<float>(s)) / 50;
        // From 21 to 100 only the gold grows here; HP and strength stay at their base values.
        if (e > kDimensionGrowthFrom) {
            // For E 120 and base HP 50, s is 100: 50 + 100 + (20 × 150) / 3 = 1150, and dimension
            // 1 multiplies that by 1. The division s / 5 is on integers, so this term rises in
            // steps of five levels.
            const long long hp =
                base.hp + s + static_cast<long long>(static_cast<float>((s / 5) * (s + base.hp)) / 3.0f);
            // The strength base grows with E but its multiplier with P. With base 10 and both
            // levels at 120, strBase is 60, and 60 + 60 × 20 / 6 gives 260.
            const int strBase = base.str + s / 2;
            const long long str =
                strBase + static_cast<long long>(static_cast<float>(strBase * ((p - kGrowthFrom) / 5)) / 6.0f);
            out.hp = Number(hp) * multiplierOf(n, kHpTable);
            out.str = Number(str) * multiplierOf(n, kStrTable);
        }
    }

    // Flat bonuses per dimension, added after the multipliers so that they aren't multiplied with
    // them. An enemy that isn't Normal gets the largest bonus on a round hundred: at level 300, n
    // is 2 and HP gains 4000.
    if (enemyType == EnemyType::Normal) {
        out.hp += Number(130LL * n);
        out.str += Number(30LL * n);
        out.goldRate += Number(70LL * n);
    } else if (e % 100 == 0) {
        out.hp += Number(2000LL * n);
        out.str += Number(42LL * n);
        out.goldRate += Number(2000LL * n);
    } else {
        out.hp += Number(400LL * n);
        out.str += Number(37LL * n);
        out.goldRate += Number(200LL * n);
    }

    const bool hut = gameType == GameType::Hut;
    if (hut || gameType == GameType::Mountain) {
        // In the hut at level 7 the added part is 10 × 7 + 130 = 200 fiftieths, so the gold
        // becomes five times what it was.
        out.goldRate = out.goldRate + (out.goldRate * static_cast<float>(10 * e + (hut ? 130 : 330))) / 50;
        out.hp *= hut ? 100.0f : 300.0f;
        out.str *= hut ? 80.0f : 200.0f;
        if (const BandFactor* band = bandFactor(e)) {
            out.hp *= hut ? band->hutHp : band->mountainHp;
            out.str *= hut ? band->hutStr : band->mountainStr;
        }
    }

    // The middle band needs a normal run, so this halving never meets the hut, mountain or
    // dimension boss factors.
    if (middleBand) {
        out.hp *= 0.5f;
        out.str *= 0.5f;
    } else if (gameType == GameType::DimensionBoss) {
        const float chapters = static_cast<float>(unlockedChapter * unlockedChapter + 1);
        out.hp = out.hp * 3000.0f * chapters;
        out.str = out.str * 1060.0f * chapters;
    }

    // Gold is halved in every mode, and a kill is worth at least 1.
    const Number half = out.goldRate * 0.5f;
    out.goldRate = half > Number(1) ? half : Number(1);
    return out;
}

Number reduceOnce(const Number& damage, int percent) {
    return damage * (static_cast<float>(100 - percent) / 100);
}

Number reduceTwice(const Number& damage, int percent) {
    return damage * static_cast<float>(100 - percent) / 100;
}

// With a DODGE of 25, a knight dodges on draws 0 to 24, but an enemy compares with 12.5 and dodges
// on 0 to 12.
bool dodges(bool isKnight, int dodge, int roll) {
    if (dodge == 0) return false;
    if (isKnight) return roll < dodge;
    return static_cast<float>(dodge) * 0.5f > static_cast<float>(roll);
}

AttackRoll basicAttackDamage(const Number& strength, int criRoll, int cri, int criDmg, bool targetHidden,
                             int targetPhysReduce) {
    AttackRoll roll{strength, false};
    if (criRoll < cri) {
        roll.critical = true;
        roll.damage = roll.damage * static_cast<float>(criDmg + 100) / 100;
    }
    // The floor of 1 comes before the hidden check, so a hidden target still takes 0. The target's
    // physical reduction comes last and can bring the damage below 1 again.
    if (roll.damage <= Number(0)) roll.damage = Number(1);
    if (targetHidden) roll.damage = Number(0);
    roll.damage = reduceTwice(roll.damage, targetPhysReduce);
    return roll;
}

// Gold 100 at run rate 1, with 20 percent extra and a double coin ratio of 2, becomes 100, then
// 120, then 240.
Number killGold(const Number& goldRate, float runGoldRate, int goldPercent, int doubleCoinRatio) {
    Number gold = goldRate * runGoldRate;
    gold = gold * (static_cast<float>(goldPercent) / 100 + 1);
    return gold * static_cast<float>(doubleCoinRatio);
}

// Id 500012 has model type 5 and gives 0.33. A type outside 1 to 9 gives 0.
float pausePointOf(int characterId) {
    static constexpr std::array<float, 10> kPoints = {0, 0.13f, 0, 0, 0, 0.33f, 0.38f, 0.42f, 0, 0.21f};
    const int type = characterId / 100000;
    return type >= 1 && type <= 9 ? kPoints[type] : 0;
}

}  // namespace tw
