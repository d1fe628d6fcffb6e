#pragma once

#include <string>

#include "core/enums.h"
#include "core/number.h"

// The stats of a knight, an enemy or a piece of equipment, and the rules that grow a knight's. Every step rounds, so
// the order of the steps, and of the operations within them, is part of the balance.

namespace tw {

/// The ints from `DEF` on are percentages, but for `SPEED` and `ID`.
struct Stats {
    /// A knight's stars, or a piece's level.
    int LEVEL = 1;
    Number HP;
    Number STR;
    int DEF = 0;
    int SPEED = 0;
    int CRI = 0;
    int CRIDmg = 0;
    int DODGE = 0;
    int DmgReduction = 0;
    int DmgReflection = 0;
    Number GoldRate;
    Number MGDamage;
    int MGRate = 0;
    Number MP;
    Number HPRegenPerTurn;
    int ID = 1000;
    std::string Name;
};

/// What the temples give one career: points for the first three, percentages for the rest.
struct TempleBonus {
    int dodge = 0;
    int criDmg = 0;
    int cri = 0;
    int hp = 0;
    int str = 0;
    int mgDmg = 0;
};

/// The percentages that the player's relics add.
struct RelicBonus {
    int hp = 0;
    int str = 0;
    int mp = 0;
    int mgDmg = 0;
};

/// Whether knights of this career exist.
bool hasCareerGrowth(CareerType career);

// A grade is a knight's level from experience.

void applyCareerGrowth(Stats& stats, CareerType career, int grade);
/// The factors rise every `gap` grades, and with the stars in `LEVEL`.
void applyGrade(Stats& stats, int grade, int gap);
void applyWakes(Stats& stats, int wakeNum);
/// Nothing up to five stars; then 5, 20, 45... times.
void applyStars(Stats& stats, int starNum);
void applyTemples(Stats& stats, const TempleBonus& bonus);
void applyRelics(Stats& stats, const RelicBonus& bonus);

}  // namespace tw
