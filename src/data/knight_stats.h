#pragma once

#include <string>

#include "battle/stats/stats.h"
#include "core/number.h"
#include "data/tables.h"

namespace tw {

/// A knight's base stats, name and level follow from its id, its star-ups and its exp alone: every draw is seeded
/// from the id, and leaves the game's other draws as they were.
class DataKnightStats {
public:
    /// A knight's base stats as its id gives them.
    struct ZNHeroData {
        int starNum = 1;
        Number hp = 1;
        Number str = 1;
        int def = 1;
        int speed = 1;
        int cri = 1;
        int criDmg = 1;
        int dodge = 1;
        int dmgReduction = 1;
        int dmgReflection = 1;
        Number goldRate = 1;
        Number mgDamage = 1;
        int mgRate = 1;
        Number mp = 1;
        Number hpRegenPerTurn = 1;
        int heroid = 0;
        std::string name = "NoMan";
        bool canEquipTwoStones = false;
        bool isMale = false;

        bool operator==(const ZNHeroData&) const = default;

        /// The stat block that a knight of these base stats starts from, with its permanent potion gains.
        Stats withGains(const Number& hp, const Number& mp, const Number& str, const Number& mgDamage) const;
    };

    ZNHeroData GetHeroDataByID(int id, int starNumUpgradeTimes);
    int getLevelByExp(const Number& exp);

    /// The relic percents, raised by the player-wide percent.
    int getHpPerc();
    int getStrPerc();
    int getMpPerc();
    int getMgDmgPerc();

    TableList maleNamesDatas;
    TableList femaleNamesDatas;
};

}  // namespace tw
