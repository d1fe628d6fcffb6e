/*
 * Works out how knights grow: level and exp caps by star count, the exp gathered and needed within
 * a level, and the skills a career has unlocked. Up to a fixed exp the figures come from the
 * "knightLvUp" table, whose rows hold running totals; from there on each level costs the same, and
 * they follow from arithmetic. Added exp is stored first and then cut to the cap of the knight's
 * stars, so a change of stars must come before the exp it makes room for.
 */
#include "data/knight_growth.h"

#include <array>

#include "core/constants.h"
#include "core/game_manager.h"
#include "data/area_access.h"
#include "data/table_cells.h"
#include "data/teams.h"

namespace tw {

namespace {

// The row is the career and the column the order of unlocking, so moving an entry changes who gets
// a skill and when.
constexpr std::array<std::array<const char*, 3>, 11> kSkills = {{
    {"Taunt", "Block", "Slash"},
    {"Fireball", "Storm", "EnergyBlast"},
    {"Heal", "Purify", "GroupHeal"},
    {"AOEArrow", "Shoot", "FireArrow"},
    {"Bless", "Shield", "Punish"},
    {"Sneak", "Hide", "Poison"},
    {"Drunk", "Duel", "Bullshit"},
    {"Protect", "Cure", "Sleep"},
    {"HeavenSword", "Immortality", "Revive"},
    {"Weakness", "BackWay", "DarkMonster"},
    {"Focus", "FistOfAnger", "FistOfJustice"},
}};
constexpr int kSecondSkillStar = 3;
constexpr int kThirdSkillStar = 5;

}  // namespace

// A career outside 0 to 10 gets an empty list, which also keeps the index within the table. Career
// 1 has "Fireball" and "Storm" at 3 stars, and "EnergyBlast" as well from 5.
std::vector<std::string> careerSkillNames(int career, int stars) {
    std::vector<std::string> skills;
    if (career < 0 || career >= static_cast<int>(kSkills.size())) return skills;
    skills.emplace_back(kSkills[career][0]);
    if (stars >= kSecondSkillStar) skills.emplace_back(kSkills[career][1]);
    if (stars >= kThirdSkillStar) skills.emplace_back(kSkills[career][2]);
    return skills;
}
namespace {

constexpr int kFiveStars = 5;

TableList levelRows() {
    return area::manager().ReadFromCSV("knightLvUp");
}

/// The first row whose total exceeds the exp, and the row before it.
struct LevelRows {
    const TableRow* current = nullptr;
    const TableRow* previous = nullptr;
};
// Needs the rows in rising order of their totals, because it stops at the first one above the exp.
// An exp equal to a total belongs to the next row. If no row is above it, both pointers are null.
LevelRows rowsAround(const Number& exp) {
    LevelRows found;
    for (const TableRow& row : *levelRows()) {
        if (Number(cellInt(row, "allExp")) > exp) {
            found.current = &row;
            return found;
        }
        found.previous = &row;
    }
    return {};
}

}  // namespace

// Here lv is a star count: 5 stars give level 60, 6 give 80, and each further star adds 20.
int DataKnightGrowth::getMaxLvByRarity(int lv) {
    return lv <= kFiveStars ? 10 * lv + 10 : 20 * lv - 40;
}

Number DataKnightGrowth::getMaxExpByLv(int lv) {
    if (lv > kFiveStars) {
        // The factor is the number of levels past 60 that the stars allow: 6 stars give 20.
        return Number(20 * lv - 100) * static_cast<float>(BXConstants::reqExpAfterLv60) + Number(kLinearFromExp);
    }
    // The total of the row just below the cap is the exp at which the cap is reached: 3 stars
    // allow level 40, so row 39 is read.
    const std::string lastLevel = std::to_string(10 * lv + 9);
    const TableRow* row = levelRows()->find("lv", lastLevel);
    return row ? cellNumber(*row, "allExp") : Number();
}

bool DataKnightGrowth::checkKnightsMaxExp(int heroHashcode) {
    const RecordRef<GDEHeroData> hero = area::manager().GetHeroOwnedByHashcode(heroHashcode);
    if (!hero) return false;
    return Number(hero->n_exp()) >= getMaxExpByLv(heroStar(*hero));
}

void DataKnightGrowth::addKnightExp(int heroHashcode, const Number& expAdd) {
    const RecordRef<GDEHeroData> hero = area::manager().GetHeroOwnedByHashcode(heroHashcode);
    if (!hero) return;
    hero->n_exp((Number(hero->n_exp()) + expAdd).ConvertNumberToString());
    const Number cap = getMaxExpByLv(heroStar(*hero));
    // The cut comes after the sum, so exp that was already above the cap is lowered too, even when
    // nothing is added.
    if (Number(hero->n_exp()) > cap) hero->n_exp(cap.ConvertNumberToString());
}

Number DataKnightGrowth::getCurrentLvExp(const Number& exp) {
    if (exp >= Number(kLinearFromExp)) {
        const int level = area::manager().getLevelByExp(exp);
        // Subtracts the exp at which the current level began, which is the table's end plus one
        // equal step for each level since.
        return exp - (Number(level - kLinearFromLevel) * static_cast<float>(BXConstants::reqExpAfterLv60) +
                      Number(kLinearFromExp));
    }
    const LevelRows rows = rowsAround(exp);
    if (!rows.current) return {};
    // Without an earlier row the level starts at 0, otherwise at the previous row's total. With
    // totals of 100 and 250, an exp of 180 gives 80.
    if (!rows.previous) return exp;
    return exp - Number(cellInt(*rows.previous, "allExp"));
}

Number DataKnightGrowth::getNextLvExp(const Number& exp) {
    if (exp >= Number(kLinearFromExp)) return Number(BXConstants::reqExpAfterLv60);
    const LevelRows rows = rowsAround(exp);
    return rows.current ? cellNumber(*rows.current, "reqExp") : Number();
}

// Past five stars the count starts again under another text, so 7 is shown as 2.
std::string DataKnightGrowth::getStarNumName(int lv) {
    if (lv <= kFiveStars) return BXGameManager::T("C7ShareText19") + std::to_string(lv);
    return BXGameManager::T("C7ShareText18") + std::to_string(lv - kFiveStars);
}

int DataKnightGrowth::getStarNumUpgradeTimes(int hashcode) {
    const RecordRef<GDEHeroData> hero = area::manager().GetHeroOwnedByHashcode(hashcode);
    return hero ? hero->starNumUpgradeTimes() : 0;
}

int DataKnightGrowth::getStar5KnightsNum() {
    int count = 0;
    // The comparison adds 0 or 1. Only exactly five stars count, so knights with six or more are
    // left out.
    for (const RecordRef<GDEHeroData>& hero : area::player().heroesOwned()) count += heroStar(*hero) == kFiveStars;
    return count;
}

int DataKnightGrowth::getStar5MaxLvKnightsNum() {
    int count = 0;
    for (const RecordRef<GDEHeroData>& hero : area::player().heroesOwned()) {
        if (heroStar(*hero) != kFiveStars) continue;
        count += area::manager().getLevelByExp(Number(hero->n_exp())) > kLinearFromLevel - 1;
    }
    return count;
}

}  // namespace tw
