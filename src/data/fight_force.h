#pragma once

#include "battle/stats/basic_property.h"
#include "core/number.h"

namespace tw {

/// The one power number of a knight, a piece and the battle team.
class DataFightForce {
public:
    /// ((HP + 2 STR + MGDamage / 2 + MP) / 10) x level, each step whole.
    static Number getKnightPower(const Number& HP, const Number& STR, const Number& MGDamage, const Number& MP, int Lv);
    static int getEquipPower(int HP, int STR, int MGDamage, int MP, int Lv);
    /// With relics and the worn pieces' table values. Raises the best-force counter.
    Number getHeroWithEquipFightForce(int heroHashcode);
    Number GetHeroTeamFightForce();

    /// What was stored for the worn piece when it was put on, or 0.
    int getHeroEquipedArmorFightForce(int heroHashcode);
    int getHeroEquipedMasterHandFightForce(int heroHashcode);
    int getHeroEquipedSlaveHandFightForce(int heroHashcode);
    int getHeroEquipedStone1FightForce(int heroHashcode);
    int getHeroEquipedStone2FightForce(int heroHashcode);

protected:
    /// The stat block that full forces are worked out on.
    Ref<BXBasicProperty> _hero;
};

}  // namespace tw
