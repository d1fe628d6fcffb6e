#pragma once

#include <string>

#include "core/number.h"

namespace tw {

class BXArmor;
class BXMasterHand;
class BXSlaveHand;
class BXStone;

/// Equipment as numbers: a row's fight force, the growth of HP, strength, MP and magic damage with the upgrade level
/// (the other stats stay the row's), a worn piece's stat block, and the five-star count for the rebirth's yield.
class DataEquipmentStats {
public:
    /// (hp + 2 str + mp + mgDamage / 2) / 5 of the row; the upgrade level does not enter.
    int getArmorFightForce(int id, int upLv);
    int getHandheldFightForce(int id, int upLv);
    int getStoneFightForce(int id, int upLv);

    /// num × (upLv + 1).
    Number getEquipHpByUpLv(const Number& num, int upLv);
    Number getEquipMpByUpLv(const Number& num, int upLv);
    Number getEquipStrByUpLv(const Number& num, int upLv);
    Number getEquipMgDamageByUpLv(const Number& num, int upLv);

    int getEquipStarNum(const std::string& fileName, int id);
    /// Stacks, not pieces.
    int getStar5EquipmentsNum();

    /// Fill the block with the piece the knight wears in that slot; an empty slot leaves it as it was.
    void setArmor(int heroHashcode, BXArmor& armor);
    void setMasterHand(int heroHashcode, BXMasterHand& masterHand);
    void setSlaveHand(int heroHashcode, BXSlaveHand& slaveHand);
    void setStone(int heroHashcode, BXStone& stone);
    void setStone2(int heroHashcode, BXStone& stone);
};

/// The fight force of an equipment row's four big stats.
int equipmentFightForce(int hp, int str, int mp, int mgDamage);
/// A row stat at an upgrade level.
Number growByUpgrade(const Number& num, int upLv);

}  // namespace tw
