#pragma once

#include "state/record_ref.h"

namespace tw {

struct GDEEquipmentData;

/// A knight's five slots. A slot names a piece of a bag stack; putting it on or taking it off changes no stack.
class DataEquipmentSlots {
public:
    /// The level is the shown one (base + upgrades); the slot keeps the base.
    void equipArmor(int heroHashcode, int armorId, int armorLevel, int armorUpLv, int armorType, int fightForce);
    void equipHandheld(int heroHashcode, int handheldId, int handheldLv, int handheldUpLv, int handheldType,
                       int fightForce, bool isMasterHand);
    void equipStone(int heroHashcode, int stoneId, int stoneLevel, int stoneUpLv, int stoneType, int fightForce,
                    bool isSecondStone);

    void removeEquipedArmor(int heroHashcode);
    void removeEquipedMasterHand(int heroHashcode);
    void removeEquipedSlaveHand(int heroHashcode);
    void removeEquipedStone1(int heroHashcode);
    void removeEquipedStone2(int heroHashcode);

    /// The slot, or none. A slot whose piece has left the bag is emptied first.
    RecordRef<GDEEquipmentData> GetHeroEquipArmor(int heroHashcode);
    RecordRef<GDEEquipmentData> GetHeroEquipMasterHand(int heroHashcode);
    RecordRef<GDEEquipmentData> GetHeroEquipSlaveHand(int heroHashcode);
    RecordRef<GDEEquipmentData> GetHeroEquipStone(int heroHashcode, bool isSecondStone);

    /// Logs the armour slot of the one knight whose slot was seen to go astray, every half second from then on.
    void Debug_Equips_Bug();
};

}  // namespace tw
