/*
 * Holds the arithmetic that grows a knight's stats, each function changing the block it is given.
 * Most steps multiply what the earlier ones left, so their order affects the result.
 */
#include "battle/stats/stats.h"

#include <array>

#include "engine/math/arithmetic.h"

namespace tw {
namespace {

/// What a career gains with each grade after the first.
struct Growth {
    float hp;
    float str;
    float mgDamage;
    float mp;
    float hpRegen = 0;
    float dodge = 0;
};

// Indexed by the value of CareerType, so the rows must keep that order; the number of rows also
// decides which careers hasCareerGrowth accepts.
constexpr std::array<Growth, 11> kGrowth{{
    {1.6f, 0.4f, 0.0f, 0.2f},               // Soldier
    {0.6f, 0.2f, 1.1f, 0.6f},               // Mage
    {0.8f, 0.3f, 1.5f, 0.4f},               // Priest
    {0.8f, 0.7f, 0.0f, 0.2f},               // Archer
    {1.4f, 0.8f, 0.0f, 0.7f, 0.3f},         // Paladin
    {1.0f, 0.8f, 0.0f, 0.2f, 0.0f, 0.05f},  // Thief
    {1.5f, 0.2f, 0.2f, 0.2f},               // Tramp
    {2.0f, 1.3f, 0.5f, 0.4f},               // Elf
    {1.4f, 1.2f, 0.4f, 0.4f},               // Angel
    {0.7f, 1.6f, 0.0f, 0.4f},               // Assassin
    {0.7f, 1.6f, 0.0f, 0.4f},               // Pugilist
}};

constexpr int kOrdinaryStars = 5;
constexpr int kExtraStarFactor = 5;

void multiplyMainStats(Stats& stats, float factor) {
    for (Number* stat : {&stats.HP, &stats.MP, &stats.STR, &stats.MGDamage}) *stat *= factor;
}

}  // namespace

bool hasCareerGrowth(CareerType career) {
    // A negative value turns into a huge unsigned one, so this single comparison refuses it too.
    return static_cast<std::size_t>(career) < kGrowth.size();
}

// Grade 1 gains nothing. A Soldier at grade 6 has gained 5 times, so HP rises by 5 * 1.6 = 8 and
// STR by 5 * 0.4 = 2. A career outside the table makes at() throw.
void applyCareerGrowth(Stats& stats, CareerType career, int grade) {
    const Growth& growth = kGrowth.at(static_cast<std::size_t>(career));
    const auto gained = static_cast<float>(grade - 1);
    stats.HP += roundToInt(gained * growth.hp);
    stats.STR += roundToInt(gained * growth.str);
    stats.MGDamage += roundToInt(gained * growth.mgDamage);
    stats.MP += roundToInt(gained * growth.mp);
    stats.HPRegenPerTurn += roundToInt(gained * growth.hpRegen);
    stats.DODGE = roundToInt(gained * growth.dodge + static_cast<float>(stats.DODGE));
}

void applyGrade(Stats& stats, int grade, int gap) {
    // HP rises with every grade, the others only with each whole gap.
    const float gaps = static_cast<float>(grade) / static_cast<float>(gap);
    // Whole-number division: grade 7 with a gap of 3 gives 2 here, but about 2.33 in gaps.
    const auto wholeGaps = static_cast<float>(grade / gap);

    stats.HP = stats.HP * (1 + 0.2f * gaps) + 2 * grade;
    stats.STR = stats.STR * (1 + 0.1f * wholeGaps) + grade;
    stats.MP *= 1 + 0.1f * wholeGaps;
    // A knight without magic damage stays at 0 instead of picking up the flat addition.
    if (stats.MGDamage > 0) {
        stats.MGDamage = stats.MGDamage * (1 + 0.1f * wholeGaps) + truncateToInt(0.8f * static_cast<float>(grade));
    }

    // LEVEL holds the stars: 3 of them give a factor of 1.4, and MP is left out. Placed between
    // the two grade passes, it also multiplies the first pass's flat additions but not the
    // second's.
    if (stats.LEVEL >= 2) {
        const float starFactor = 1 + 0.2f * static_cast<float>(stats.LEVEL - 1);
        for (Number* stat : {&stats.HP, &stats.STR, &stats.MGDamage}) *stat *= starFactor;
    }

    // The second pass adds half as much per gap for HP, STR and magic damage. MP takes the same
    // factor again, so 2 whole gaps make 1.2 * 1.2 = 1.44 in all.
    stats.HP = stats.HP * (1 + 0.1f * gaps) + 2 * grade;
    stats.STR = stats.STR * (1 + 0.05f * wholeGaps) + grade;
    stats.MP *= 1 + 0.1f * wholeGaps;
    if (stats.MGDamage > 0) stats.MGDamage = stats.MGDamage * (1 + 0.05f * wholeGaps) + grade;
}

void applyWakes(Stats& stats, int wakeNum) {
    // No wakes give a factor of 1, two give 3.
    multiplyMainStats(stats, static_cast<float>(wakeNum + 1));
}

// Up to five stars change nothing. Beyond that the factor grows with the square: 6 stars give 5, 7
// give 20 and 8 give 45.
void applyStars(Stats& stats, int starNum) {
    const int extra = starNum - kOrdinaryStars;
    if (extra > 0) multiplyMainStats(stats, static_cast<float>(kExtraStarFactor * extra * extra));
}

// Dodge and the two critical stats gain flat points, while the other three gain percents: a bonus
// of 25 multiplies by 125 and divides by 100.
void applyTemples(Stats& stats, const TempleBonus& bonus) {
    const auto raise = [](Number& stat, int percent) { stat = stat * static_cast<float>(percent + 100) / 100; };
    stats.DODGE += bonus.dodge;
    stats.CRIDmg += bonus.criDmg;
    stats.CRI += bonus.cri;
    raise(stats.HP, bonus.hp);
    raise(stats.STR, bonus.str);
    raise(stats.MGDamage, bonus.mgDmg);
}

// All four bonuses are percents, and MP is raised too, which the temples leave alone.
void applyRelics(Stats& stats, const RelicBonus& bonus) {
    const auto raise = [](Number& stat, int percent) { stat *= 1 + static_cast<float>(percent) / 100; };
    raise(stats.HP, bonus.hp);
    raise(stats.STR, bonus.str);
    raise(stats.MP, bonus.mp);
    raise(stats.MGDamage, bonus.mgDmg);
}

}  // namespace tw
