#pragma once

#include <string_view>

#include "core/enums.h"

namespace tw {

/// The bag's stacks: armour, handhelds and stones by id, level and upgrade count, potions and materials by id. A stack
/// counts the pieces that knights wear too; the free ones are its count less the slots that name it.
class DataItemStacks {
public:
    void addArmor(int id, int lv, int upLv, int type, int num);
    void addHandheld(int id, int lv, int upLv, int type, int num);
    void addStone(int id, int lv, int upLv, int type, int num);
    /// `canUseInGame` holds for the whole stack from then on.
    void addPotion(int potionId, bool canUseInGame, int num);
    void addMaterial(int materialId, int num);
    /// One piece: the fourth argument is the upgrade count and the fifth the sub-kind.
    void addEquip(BXConstants::EquipType type, int id, int lv, int equipType, int num);

    /// The smallest index from 1 to 199 that no record of the list holds, or 0.
    int GetNewArmorIndex();
    int GetNewHandheldIndex();
    int GetNewStoneIndex();
    int GetNewPotionIndex();

    /// Takes pieces out of the first stack of that id and upgrade count; all of them removes the stack.
    void sellArmor(int id, int upLv, int num);
    void sellHandheld(int id, int upLv, int num);
    void sellStone(int id, int upLv, int num);

    /// Below 0 when slots name pieces that the bag does not hold.
    int getUnequipedArmorNumById(int equipId, int upLv);
    int getUnequipedHandheldNumById(int equipId, int upLv);
    int getUnequipedStoneNumById(int equipId, int upLv);

    /// The table's level plus two for each upgrade.
    int getEquipLevelById(BXConstants::EquipType type, int equipId, int upLv);
    int getArmorLevelById(int equipId, int upLv);
    int getHandheldLevelById(int equipId, int upLv);
    int getStoneLevelById(int equipId, int upLv);

    int getArmorUnlockedNum();
    int getHandheldUnlockedNum();
    int getStoneUnlockedNum();
    int getPotionUnlockedNum();
    int getMaterialUnlockedNum();
    void addArmorUnlockedNum();
    void addHandheldUnlockedNum();
    void addStoneUnlockedNum();
    void addPotionUnlockedNum();
    void addMaterialUnlockedNum();

    /// Whether one more stack, or ten with `isTen`, would not fit.
    bool checkArmorUnequipedUpToMaxNum(bool isTen);
    bool checkHandheldUnequipedUpToMaxNum(bool isTen);
    bool checkStoneUnequipedUpToMaxNum(bool isTen);
    bool checkPotionUpToMaxNum(bool isTen);

    /// Permanent potions stay in a random pick about 30 % of the time; all others always.
    static bool showPermanetPotion(std::string_view id);

    void testMaterials();
    void testPotions();
};

}  // namespace tw
