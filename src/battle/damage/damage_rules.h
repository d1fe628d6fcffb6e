#pragma once

#include "core/enums.h"
#include "core/number.h"

// The battle's arithmetic as functions of their inputs. Every step rounds on its own, so the order of the steps is part
// of the balance: keep them as written.

namespace tw {

/// The level an enemy is scaled for (E) and the level its strength grows from (P).
struct ScalingLevels {
    int E = 0;
    int P = 0;
};
/// The difficulty shift moves both only in a normal run past its start level.
ScalingLevels enemyScalingLevels(int level, int ddaLevel, int ddaStartLevel, GameType gameType);

/// The dimension multipliers: five more for every twenty dimensions, times a table of twenty.
Number getHpMultiplier(int dimension);
Number getStrMultiplier(int dimension);

/// What the enemy table gives, before scaling.
struct EnemyBase {
    int hp = 0;
    int str = 0;
    Number goldRate;
    int physReduce = 0;
    int magicReduce = 0;
    bool magicShield = false;
};
struct EnemyScaled {
    Number hp;
    Number str;
    Number goldRate;
    int physReduce = 0;
    int magicReduce = 0;
    bool magicShield = false;
};
/// The enemy's HP, strength, gold and resistances at a scaling level, in a mode.
EnemyScaled scaleEnemy(const EnemyBase& base, ScalingLevels levels, GameType gameType, EnemyType enemyType,
                       int unlockedChapter);

/// `damage × ((100 − percent) / 100)`: one rounding.
Number reduceOnce(const Number& damage, int percent);
/// `damage × (100 − percent) ÷ 100`: two roundings.
Number reduceTwice(const Number& damage, int percent);
/// A dodge for the draw `roll` in 0..99; an enemy's chance is half its DODGE.
bool dodges(bool isKnight, int dodge, int roll);

/// The basic attack's damage before the target's defences.
struct AttackRoll {
    Number damage;
    bool critical = false;
};
AttackRoll basicAttackDamage(const Number& strength, int criRoll, int cri, int criDmg, bool targetHidden,
                             int targetPhysReduce);

/// The gold of a kill: three products, each rounded, in this order.
Number killGold(const Number& goldRate, float runGoldRate, int goldPercent, int doubleCoinRatio);

/// The hit moment of a figure's attack, by model type (`characterId` / 100000).
float pausePointOf(int characterId);

}  // namespace tw
