#pragma once

namespace tw {

/// Whether the bag has room. Capacity counts stacks, not pieces: armour, handhelds and stones count the stacks with a
/// piece that no knight wears. Every test answers true when the kind would be over its capacity.
class DataBagRoom {
public:
    bool checkPotionUpToMaxNum(int num);
    bool checkMaterialUpToMaxNum();
    bool checkArmorUnequipedUpToMaxNum(int remainPos);
    bool checkHandheldUnequipedUpToMaxNum(int remainPos);
    bool checkStoneUnequipedUpToMaxNum(int remainPos);
    bool checkArmorUnequipedExceedMaxNum();
    bool checkHandheldUnequipedExceedMaxNum();
    bool checkStoneUnequipedExceedMaxNum();

    /// An unequipped stack of this id and upgrade level exists.
    bool checkArmorInUnequipedArmors(int id, int upLv);
    bool checkHandheldInUnequipedHandhelds(int id, int upLv);
    bool checkStoneInUnequipedStones(int id, int upLv);

    /// Taking the worn piece off would make a stack too many.
    bool checkRemoveArmorUpToMaxNum(int id, int upLv);
    bool checkRemoveHandheldUpToMaxNum(int id, int upLv);
    bool checkRemoveStoneUpToMaxNum(int id, int upLv);
    /// Swapping the worn piece for one from the bag would make a stack too many.
    bool checkReplaceArmorUpToMaxNum(int equipedId, int equipedUpLv, int willEquipId, int willEquipUpLv);
    bool checkReplaceHandheldUpToMaxNum(int equipedId, int equipedUpLv, int willEquipId, int willEquipUpLv);
    bool checkReplaceStoneUpToMaxNum(int equipedId, int equipedUpLv, int willEquipId, int willEquipUpLv);
    /// Firing the knight would put a kind over its capacity.
    bool checkFireHeroEquipsUnequipedUpToMaxNum(int heroHashcode);
    /// After a firing: one piece of each slot goes while its kind is over capacity.
    void checkEquipsToDiscard(int armorId, int armorUpLv, int masterHandheldId, int masterHandheldUpLv,
                              int slaveHandheldId, int slaveHandheldUpLv, int stone1Id, int stone1UpLv, int stone2Id,
                              int stone2UpLv);
};

}  // namespace tw
