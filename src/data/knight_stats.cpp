/*
 * Turns a knight's id into base stats and its exp into a level, with no stored rolls.
 * GetHeroDataByID splits off the named knights, which have profiles of their own; for the others
 * it reads the career and the birth stars out of the id's digits, lets careerStats roll the stats
 * and bonusRolls raise some of them. Draws gives every roll a generator of its own, so the order
 * of the rolls has no effect, but a changed key or range alters knights that players already own.
 * withGains then joins the base stats and the potion gains into one stat block.
 */
#include "data/knight_stats.h"

#include "core/constants.h"
#include "data/area_access.h"
#include "platform/random.h"

namespace tw {

using area::manager;
using area::player;

namespace {

/// Exp beyond the last row of "knightLvUp" buys a level every 15000.
constexpr int kLastTableExp = 192450;
// The table part of getLevelByExp falls back to this level and the linear part counts on from it,
// so the two meet at 60 when the exp is exactly 192450.
constexpr int kLastTableLevel = 60;
// The last five digits of an id, cut into steps of 20000, give the blocks 0 to 4, which stand for
// one to five birth stars.
constexpr int kRarityBlock = 20000;

/// One draw in [lo, hi), seeded from the knight and the draw's key alone.
class Draws {
public:
    explicit Draws(int id) : _id(id) {}
    // The seed is the plain sum of id and key, so key 2 of one id and key 1 of the next id share a
    // seed. Within one knight, two rolls with the same key and range give the same number.
    int R(int lo, int hi, int key) const { return SeededRandom(_id + key)->range(lo, hi); }
    // The cast drops the fraction: a draw of 3.9 gives 3.
    int F(float lo, float hi, int key) const { return static_cast<int>(SeededRandom(_id + key)->range(lo, hi)); }

private:
    int _id;
};

using Hero = DataKnightStats::ZNHeroData;

// Fills in a fixed profile with a little spread. The caller passes named ids alone, so the default
// case stands for 10000007. A field that a case does not set keeps the struct's initial value.
void namedKnight(Hero& h, const Draws& d, int id) {
    switch (id) {
        case 10000001:
            h.name = "Brave Keith";
            // The upper bound is left out of a draw: 12 to 15 plus 100 gives 112, 113 or 114 HP.
            h.hp = d.R(12, 15, 1) + 100, h.str = d.R(10, 30, 2), h.speed = 46, h.cri = 4, h.criDmg = 32;
            h.dodge = 0, h.dmgReduction = d.R(19, 22, 6), h.dmgReflection = 0, h.mgDamage = 0, h.mgRate = 0;
            h.mp = 5, h.hpRegenPerTurn = 0, h.def = 0;
            break;
        case 10000002:
            h.name = "Vampire Tagore";
            h.hp = d.R(5, 8, 1) + 75, h.str = d.F(3.0f, 4.0f, 2) + 25, h.speed = 91, h.cri = d.R(5, 7, 4) + 2;
            h.criDmg = d.R(10, 12, 5) + 30, h.dodge = 15, h.dmgReduction = 0, h.dmgReflection = 0, h.mgDamage = 0;
            h.mgRate = 0, h.mp = 9, h.hpRegenPerTurn = 0;
            break;
        case 10000003:
            h.name = "Knight Guru";
            // Strength comes from a float draw between 2.0 and 4.5, cut to 2, 3 or 4, so it ends
            // at 22 to 24.
            h.hp = d.R(8, 10, 1) + 75, h.str = d.F(2.0f, 4.5f, 2) + 20, h.speed = 62, h.cri = 0, h.criDmg = 100;
            h.dodge = 2, h.dmgReduction = 0, h.dmgReflection = 20, h.mgDamage = 0, h.mgRate = 0;
            h.mp = d.R(1, 7, 5), h.hpRegenPerTurn = d.R(2, 5, 6);
            break;
        case 10000004:
            h.name = "Aya The Ranger";
            h.hp = d.R(6, 8, 1) + 25, h.str = d.R(4, 9, 2) + 20, h.speed = 66, h.cri = 12;
            h.criDmg = d.R(3, 5, 5) + 198, h.dodge = 0, h.dmgReduction = 0, h.dmgReflection = 0, h.mgDamage = 0;
            h.mgRate = 0, h.mp = 7, h.hpRegenPerTurn = 0;
            break;
        case 10000005:
            h.name = "Mage Beca";
            h.hp = 80, h.str = d.R(15, 26, 1), h.speed = 71, h.cri = 0, h.criDmg = 100, h.dodge = 0;
            h.dmgReduction = 0, h.dmgReflection = 0, h.mgDamage = d.R(6, 10, 3) + 40, h.mgRate = 180, h.mp = 5;
            h.hpRegenPerTurn = 0;
            break;
        case 10000006:
            h.name = "Assassin Baisan";
            h.hp = d.R(3, 6, 1) + 10, h.str = d.R(6, 10, 2) + 30, h.speed = 101, h.cri = d.R(4, 7, 4) + 2;
            h.criDmg = d.R(25, 30, 5) + 50, h.dodge = 6, h.dmgReduction = 0, h.dmgReflection = 0, h.mgDamage = 0;
            h.mgRate = 0, h.mp = d.R(5, 8, 7) + 4, h.hpRegenPerTurn = 0;
            break;
        default:
            h.name = "Fighter Nairo";
            h.hp = d.R(15, 20, 1) + 15, h.str = d.R(3, 7, 2) + 15, h.speed = 51, h.cri = 5;
            h.criDmg = d.R(4, 8, 5) + 45, h.dodge = 0, h.dmgReduction = 0, h.dmgReflection = 0, h.mgDamage = 0;
            h.mgRate = 0, h.mp = d.R(4, 8, 7) + 5, h.hpRegenPerTurn = 0;
            break;
    }
}

/// The career's own rolls; what a career leaves out is 0.
void careerStats(Hero& h, const Draws& d, int career, int n) {
    // Lower bound for the rolls that may come to nothing: with one birth star, a Soldier's damage
    // reduction is drawn from 0 to 2.
    const int r = n - 1;
    // The struct starts these fields at 1, so without the reset a career that sets no dodge would
    // still have 1. bonusRolls also relies on it, since it tests for low values.
    h.hp = 0, h.str = 0, h.speed = 0, h.cri = 0, h.criDmg = 0, h.dodge = 0, h.dmgReduction = 0;
    h.dmgReflection = 0, h.mgDamage = 0, h.mp = 0, h.hpRegenPerTurn = 0;
    switch (static_cast<CareerType>(career)) {
        case CareerType::Soldier:
            // Bounds grow with the birth stars. For n = 3, HP is drawn from 18 to 23 and ends at
            // 25 to 30, and strength lies between 3 and 6.
            h.hp = d.R(6 * n, 8 * n, 1) + 7, h.str = d.R(n, 2 * n + 1, 2), h.speed = 45;
            h.cri = d.R(n, 2 * n, 4) + 3, h.criDmg = d.R(2 * n, 3 * n, 5) + 30, h.dmgReduction = d.R(r, 3 * n, 6);
            h.mp = d.R(n, 2 * n, 7) + 3;
            break;
        case CareerType::Mage:
            // HP is not rolled here: three birth stars give exactly 20. Key 1 goes to strength
            // instead.
            h.hp = 5 * n + 5, h.str = d.R(n, 2 * n + 1, 1), h.speed = 70, h.criDmg = 100;
            h.mgDamage = d.R(4 * n, 6 * n, 3) + 1, h.mp = d.R(4 * n, 6 * n, 4) + 1;
            break;
        case CareerType::Priest:
            h.hp = d.R(4 * n, 6 * n, 1) + 5, h.str = d.R(n, 2 * n + 1, 2), h.speed = 60, h.criDmg = 100;
            h.mgDamage = d.R(n, 2 * n + 1, 4) + 5, h.mp = d.R(4 * n, 5 * n + 1, 5) + 6;
            break;
        case CareerType::Archer:
            h.hp = d.R(4 * n, 6 * n, 1) + 5, h.str = d.R(2 * n, 5 * n + 1, 2) + 1, h.speed = 65;
            h.cri = d.R(n, 2 * n, 4) + 2, h.criDmg = d.R(3 * n, 5 * n, 5) + 20, h.mp = d.R(n, 2 * n, 6) + 3;
            break;
        case CareerType::Paladin:
            h.hp = d.R(6 * n, 8 * n, 1) + 7, h.str = d.R(n, 2 * n + 1, 2) + 2, h.speed = 62, h.criDmg = 100;
            h.dmgReflection = d.R(n, 2 * n + 1, 4), h.mp = d.R(n, 2 * n + 1, 5);
            h.hpRegenPerTurn = d.R(n, 2 * n + 1, 6);
            break;
        case CareerType::Thief:
            h.hp = d.R(3 * n, 5 * n, 1) + 5;
            // For n = 3 the draw runs from 4.5 up to 6.0 and is cut to 4 or 5, so strength is 5 or
            // 6.
            h.str = d.F(1.5f * static_cast<float>(n), 2.0f * static_cast<float>(n), 2) + 1;
            h.speed = 90, h.cri = d.R(3 * n, 4 * n, 4) + 2, h.criDmg = d.R(10 * n, 12 * n, 5) + 20;
            h.dodge = d.R(n, 2 * n, 6) + 3, h.mp = d.R(3 * n, 4 * n, 7) + 3;
            break;
        case CareerType::Tramp:
            h.hp = d.R(8 * n, 12 * n, 1) + 5, h.str = d.R(n, 2 * n + 1, 3), h.speed = 55;
            // One birth star gives no critical chance at all; two give 2 to 6. Skipping the draw
            // does not shift the later ones, as each has its own seed.
            h.cri = n == 1 ? 0 : d.R(n, 2 * n + 3, 4), h.criDmg = d.R(2 * n, 3 * n, 5) + 30;
            h.mp = d.R(2 * n, 3 * n, 6) + 1;
            break;
        case CareerType::Elf:
            h.hp = d.R(8 * n, 12 * n, 1) + 40, h.str = d.R(n, 2 * n + 1, 2) + 10, h.speed = 52;
            h.cri = d.R(n, 2 * n, 4) + 5, h.criDmg = d.R(2 * n, 3 * n, 5) + 30, h.dmgReduction = d.R(r, 3 * n, 6);
            h.dmgReflection = d.R(r, 3 * n, 7), h.mgDamage = d.R(2 * n, 3 * n + 5, 8);
            h.mp = d.R(2 * n, 3 * n, 9) + 8;
            break;
        case CareerType::Angel:
            h.hp = d.R(8 * n, 12 * n, 1) + 20, h.str = d.R(n, 2 * n + 1, 2) + 15, h.speed = 50;
            h.cri = d.R(n, 2 * n, 4) + 1, h.criDmg = d.R(2 * n, 3 * n, 5) + 30;
            h.mgDamage = d.R(5 * n, 6 * n + 1, 6) + 10, h.mp = d.R(3 * n, 5 * n, 7) + 3;
            h.hpRegenPerTurn = d.R(n, 2 * n, 8) + 1;
            break;
        case CareerType::Assassin:
            h.hp = d.R(2 * n, 4 * n, 1) + 5, h.str = d.R(4 * n, 6 * n + 1, 2) + 20, h.speed = 100;
            h.cri = d.R(3 * n, 5 * n, 4) + 2, h.criDmg = d.R(15 * n, 20 * n, 5) + 30, h.dodge = d.R(n, 2 * n, 6) + 3;
            h.mp = d.R(3 * n, 5 * n, 7) + 3;
            break;
        default:  // Pugilist
            h.hp = d.R(10 * n, 15 * n, 1) + 10, h.str = d.R(2 * n, 4 * n + 1, 2) + 10, h.speed = 50;
            h.cri = d.R(n, 2 * n, 4) + 2, h.criDmg = d.R(3 * n, 5 * n, 5) + 30, h.mp = d.R(3 * n, 5 * n, 7) + 3;
            break;
    }
}

/// The gold rate of each rarity block.
constexpr std::array<int, 5> kGoldRates = {1, 10, 36, 66, 240};
// Differs from the common rates in the three middle blocks alone: 12, 40 and 70 against 10, 36 and
// 66.
constexpr std::array<int, 5> kMageGoldRates = {1, 12, 40, 70, 240};

// Most bonuses take two draws, a chance from 0 to 99 and then an amount under a key of its own. A
// test of "> 80" passes for 81 to 99, so 19 times in 100, and "> 90" 9 times in 100. The first six
// also need a low value from careerStats, so a career strong in a stat gets no more of it.
void bonusRolls(Hero& h, const Draws& d, int n) {
    const int r = n - 1;
    // The dodge chance is the sex's draw, and reflection and magic share one: both are part of who a knight is.
    if (h.dodge < 3 && d.R(0, 100, 11) > 80) h.dodge += d.R(n, 2 * n, 81) + 1;
    // With one birth star the amount is 0 or 1, so a won chance can still add nothing.
    if (h.dmgReduction < 3 && d.R(0, 100, 12) > 80) h.dmgReduction += d.R(r, 2 * n, 82);
    if (h.dmgReflection < 3 && d.R(0, 100, 13) > 80) h.dmgReflection += d.R(r, 3 * n, 83);
    if (h.mgDamage < Number(5) && d.R(0, 100, 13) > 80) h.mgDamage += d.R(5 * n, 6 * n + 1, 84) + 3;
    if (h.mp < Number(10) && d.R(0, 100, 14) > 80) h.mp += d.R(2 * n, 3 * n + 1, 85) + 3;
    if (h.hpRegenPerTurn < Number(4) && d.R(0, 100, 15) > 90) h.hpRegenPerTurn += d.R(n, 2 * n, 86) + 1;
    // Strength and HP have no limit on the present value: any career can gain them, 49 times in
    // 100.
    if (d.R(0, 100, 16) > 50) h.str += d.R(n, 2 * n, 87);
    if (d.R(0, 100, 18) > 50) h.hp += d.R(3 * n, 4 * n, 89);
}

}  // namespace

// Star-ups count in starNum but not in the rolls, which use the birth stars n. A knight born with
// three stars and raised twice shows five stars and keeps its three-star stats, so raising a star
// does not reroll anything.
DataKnightStats::ZNHeroData DataKnightStats::GetHeroDataByID(int id, int starNumUpgradeTimes) {
    BXDataManager& dm = manager();
    // The name lists stay in the members, so a list that is already set is not read again.
    if (!maleNamesDatas) maleNamesDatas = dm.ReadFromCSV("maleNames");
    if (!femaleNamesDatas) femaleNamesDatas = dm.ReadFromCSV("femaleNames");

    ZNHeroData hero;
    const Draws draws(id);
    // Named knights leave here: they get no bonus rolls, their gold rate is 1 and their stars
    // count from one.
    if (DataKnights::isNamedKnight(id)) {
        hero.starNum = starNumUpgradeTimes + 1;
        hero.goldRate = 1;
        namedKnight(hero, draws, id);
        return hero;
    }

    // Example: id 2345000 has the block code 23, which becomes career 23 - 14 = 9. Its last five
    // digits, 45000, divided by 20000 give block 2, so n is 3.
    const int career = static_cast<int>(DataKnights::careerOfKnight(id));
    const int block = (id % 100000) / kRarityBlock;
    const int n = block + 1;
    hero.starNum = n + starNumUpgradeTimes;
    hero.def = 0;
    // bonusRolls draws key 11 again with the same range and so sees the same number. The dodge
    // bonus needs more than 80 and isMale more than 50, so a knight with isMale false never gets
    // that bonus.
    hero.isMale = draws.R(0, 100, 11) > 50;
    // Any other career skips its rolls and its gold rate and keeps the struct's initial values,
    // but still gets a name and bonus rolls.
    if (career >= 0 && career <= static_cast<int>(CareerType::Pugilist)) {
        careerStats(hero, draws, career, n);
        // A negative id, which no hire makes, would fall outside the five blocks.
        const std::size_t rate = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(block, 0)), 0, 4);
        hero.goldRate = career == static_cast<int>(CareerType::Mage) ? kMageGoldRates[rate] : kGoldRates[rate];
        hero.mgRate = 0;
    }
    hero.heroid = id;
    const TableList& names = hero.isMale ? maleNamesDatas : femaleNamesDatas;
    if (!names.empty()) {
        // The last row is never drawn, unless it is the only one: changing the row count renames knights.
        const TableRow& row = names[static_cast<std::size_t>(draws.R(0, names.count() - 1, 0))];
        if (const auto name = row.find("names"); name != row.end()) hero.name = name->second;
    }
    // Star-ups count here: a knight born with two stars gains the second stone once it is raised
    // twice.
    hero.canEquipTwoStones = hero.starNum > 3;
    // Has to follow careerStats, whose results decide which bonuses are open.
    bonusRolls(hero, draws, n);
    return hero;
}

// Below the table's end the answer is the first row whose total exceeds the exp, so the rows must
// be in rising order. Exp equal to a row's total already belongs to the next level.
int DataKnightStats::getLevelByExp(const Number& exp) {
    if (exp < Number(kLastTableExp)) {
        for (const TableRow& row : manager().ReadFromCSV("knightLvUp")) {
            const auto allExp = row.find("allExp");
            if (allExp != row.end() && Number(allExp->second) > exp) return DataTables::getInteger(row, "lv");
        }
        // Reached when no row has a larger total, as with an empty table.
        return kLastTableLevel;
    }
    const Number above = exp - Number(kLastTableExp);
    // The division by 15000 is done in two steps, by 15 and then by 1000 in whole numbers. Exp
    // 222450 is 30000 above the table: 30000 / 15 = 2000, 2000 / 1000 = 2, so level 62.
    constexpr float kThousandsPerLevel = static_cast<float>(BXConstants::reqExpAfterLv60 / 1000);
    return (above / kThousandsPerLevel).ConvertNumberToInt() / 1000 + kLastTableLevel;
}

// The player-wide percent scales the relic percent and is not added to it: 25 with 10 gives 25 *
// 110 / 100 = 27, the fraction dropped, and a relic percent of 0 stays 0.
int DataKnightStats::getHpPerc() {
    return player().addHpPerc() * (player().allBuffPerc() + 100) / 100;
}
int DataKnightStats::getStrPerc() {
    return player().addStrPerc() * (player().allBuffPerc() + 100) / 100;
}
int DataKnightStats::getMpPerc() {
    return player().addMpPerc() * (player().allBuffPerc() + 100) / 100;
}
int DataKnightStats::getMgDmgPerc() {
    return player().addMgDmgPerc() * (player().allBuffPerc() + 100) / 100;
}

Stats DataKnightStats::ZNHeroData::withGains(const Number& hpGain, const Number& mpGain, const Number& strGain,
                                             const Number& mgDamageGain) const {
    // LEVEL takes the star count, not the level from getLevelByExp. The gains go to HP, strength,
    // magic damage and MP; the other stats are passed on unchanged.
    return {
        .LEVEL = starNum,
        .HP = hp + hpGain,
        .STR = str + strGain,
        .DEF = def,
        .SPEED = speed,
        .CRI = cri,
        .CRIDmg = criDmg,
        .DODGE = dodge,
        .DmgReduction = dmgReduction,
        .DmgReflection = dmgReflection,
        .GoldRate = goldRate,
        .MGDamage = mgDamage + mgDamageGain,
        .MGRate = mgRate,
        .MP = mp + mpGain,
        .HPRegenPerTurn = hpRegenPerTurn,
        .ID = heroid,
        .Name = name,
    };
}

}  // namespace tw
