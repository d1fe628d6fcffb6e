/*
 * Answers whether the player's bag can take more, by comparing stack counts with the unlocked
 * capacity in the player record. The templates hold the rules once for armour, handhelds and
 * stones, and the methods of the class only pick the kind. Nothing is cached: each test counts the
 * unequipped view again, so an answer holds only until the bag or a knight's slots change. The
 * tests change nothing; `checkEquipsToDiscard` alone does, by selling pieces.
 */
#include "data/bag_room.h"

#include "data/area_access.h"
#include "data/equipment_kinds.h"
#include "data/equipment_views.h"
#include "platform/log.h"

namespace tw {
namespace {

template <class Stack>
int unequippedStacks() {
    return static_cast<int>(unequippedView<Stack>(false).size());
}

// The member pointer in `EquipmentKind` selects which of the player's unlocked counts belongs to
// this kind, so a new kind needs its own entry there.
template <class Stack>
int capacity() {
    return (area::player().*EquipmentKind<Stack>::unlocked)();
}

// Id and upgrade level together tell stacks apart: the same item at another level is another stack
// and takes its own place.
template <class Stack>
bool hasUnequippedStack(int id, int upLv) {
    for (const RecordRef<Stack>& entry : unequippedView<Stack>(false)) {
        if (entry->id() == id && entry->upLv() == upLv) return true;
    }
    return false;
}

// Counts pieces where `unequippedStacks` counts stacks. `swapOverflows` needs this to know whether
// a stack survives giving one piece away.
template <class Stack>
int unequippedPieces(int id, int upLv) {
    BXDataManager& manager = area::manager();
    if constexpr (std::is_same_v<Stack, GDEArmorData>) return manager.getUnequipedArmorNumById(id, upLv);
    if constexpr (std::is_same_v<Stack, GDEHandheldData>) return manager.getUnequipedHandheldNumById(id, upLv);
    if constexpr (std::is_same_v<Stack, GDEStoneData>) return manager.getUnequipedStoneNumById(id, upLv);
}

// Gets rid of the piece through the manager's ordinary sale with a count of 1, so whatever a sale
// does happens here too.
template <class Stack>
void discardOne(int id, int upLv) {
    BXDataManager& manager = area::manager();
    if constexpr (std::is_same_v<Stack, GDEArmorData>) manager.sellArmor(id, upLv, 1);
    if constexpr (std::is_same_v<Stack, GDEHandheldData>) manager.sellHandheld(id, upLv, 1);
    if constexpr (std::is_same_v<Stack, GDEStoneData>) manager.sellStone(id, upLv, 1);
}

// `remainPos` is the number of places that must still be free. With a capacity of 20 and
// `remainPos` 1, 19 stacks pass (19 > 19 is false) and 20 do not (20 > 19). With 0, a bag that is
// exactly full still passes.
template <class Stack>
bool overWith(int remainPos) {
    return unequippedStacks<Stack>() > capacity<Stack>() - remainPos;
}

// A piece that finds its own stack in the bag joins it and needs no place; any other adds one. At
// 20 stacks of 20, the first case gives 20 > 20, false, and the second 21 > 20, true.
template <class Stack>
bool takeOffOverflows(int id, int upLv) {
    const int stacks = unequippedStacks<Stack>() + (hasUnequippedStack<Stack>(id, upLv) ? 0 : 1);
    return stacks > capacity<Stack>();
}

// The count grows only if the worn piece finds no stack to join and the chosen piece leaves others
// behind. If the chosen piece is the last of its stack, its place goes to the worn one: a full bag
// of 20 stays at 20 and the swap passes.
template <class Stack>
bool swapOverflows(int equipedId, int equipedUpLv, int willEquipId, int willEquipUpLv) {
    int stacks = unequippedStacks<Stack>();
    if (!hasUnequippedStack<Stack>(equipedId, equipedUpLv) && unequippedPieces<Stack>(willEquipId, willEquipUpLv) > 1) {
        ++stacks;
    }
    return stacks > capacity<Stack>();
}

// Id 0 stands for an empty slot and is skipped.
template <class Stack>
void discardIfOver(int id, int upLv) {
    if (id != 0 && overWith<Stack>(0)) discardOne<Stack>(id, upLv);
}

}  // namespace

// The same rule as `overWith`, where `num` is the places wanted: with 10 unlocked and `num` 1, 9
// potions pass and 10 do not.
bool DataBagRoom::checkPotionUpToMaxNum(int num) {
    GDEPlayerData& player = area::player();
    return player.potions().count() > player.potionUnlockedNum() - num;
}

// Takes no number and uses `>=`, so a bag that is exactly full already answers true. That equals
// the potion test with `num` 1, not with 0.
bool DataBagRoom::checkMaterialUpToMaxNum() {
    GDEPlayerData& player = area::player();
    return player.materials().count() >= player.materialUnlockedNum();
}

bool DataBagRoom::checkArmorUnequipedUpToMaxNum(int remainPos) {
    return overWith<GDEArmorData>(remainPos);
}
bool DataBagRoom::checkHandheldUnequipedUpToMaxNum(int remainPos) {
    return overWith<GDEHandheldData>(remainPos);
}
bool DataBagRoom::checkStoneUnequipedUpToMaxNum(int remainPos) {
    return overWith<GDEStoneData>(remainPos);
}
// True only beyond capacity, unlike the test above when that is asked for a free place: a full bag
// does not exceed.
bool DataBagRoom::checkArmorUnequipedExceedMaxNum() {
    return overWith<GDEArmorData>(0);
}
bool DataBagRoom::checkHandheldUnequipedExceedMaxNum() {
    return overWith<GDEHandheldData>(0);
}
bool DataBagRoom::checkStoneUnequipedExceedMaxNum() {
    return overWith<GDEStoneData>(0);
}

bool DataBagRoom::checkArmorInUnequipedArmors(int id, int upLv) {
    return hasUnequippedStack<GDEArmorData>(id, upLv);
}
bool DataBagRoom::checkHandheldInUnequipedHandhelds(int id, int upLv) {
    return hasUnequippedStack<GDEHandheldData>(id, upLv);
}
bool DataBagRoom::checkStoneInUnequipedStones(int id, int upLv) {
    return hasUnequippedStack<GDEStoneData>(id, upLv);
}

bool DataBagRoom::checkRemoveArmorUpToMaxNum(int id, int upLv) {
    return takeOffOverflows<GDEArmorData>(id, upLv);
}
bool DataBagRoom::checkRemoveHandheldUpToMaxNum(int id, int upLv) {
    return takeOffOverflows<GDEHandheldData>(id, upLv);
}
bool DataBagRoom::checkRemoveStoneUpToMaxNum(int id, int upLv) {
    return takeOffOverflows<GDEStoneData>(id, upLv);
}

bool DataBagRoom::checkReplaceArmorUpToMaxNum(int equipedId, int equipedUpLv, int willEquipId, int willEquipUpLv) {
    return swapOverflows<GDEArmorData>(equipedId, equipedUpLv, willEquipId, willEquipUpLv);
}
bool DataBagRoom::checkReplaceHandheldUpToMaxNum(int equipedId, int equipedUpLv, int willEquipId, int willEquipUpLv) {
    return swapOverflows<GDEHandheldData>(equipedId, equipedUpLv, willEquipId, willEquipUpLv);
}
bool DataBagRoom::checkReplaceStoneUpToMaxNum(int equipedId, int equipedUpLv, int willEquipId, int willEquipUpLv) {
    return swapOverflows<GDEStoneData>(equipedId, equipedUpLv, willEquipId, willEquipUpLv);
}

// Works out the stack counts as they would be with the knight's five slots emptied into the bag,
// without moving anything. Each worn piece adds a stack unless the bag already has one of its id
// and level.
bool DataBagRoom::checkFireHeroEquipsUnequipedUpToMaxNum(int heroHashcode) {
    int armors = unequippedStacks<GDEArmorData>();
    int handhelds = unequippedStacks<GDEHandheldData>();
    int stones = unequippedStacks<GDEStoneData>();
    const RecordRef<GDEHeroData> hero = area::manager().GetHeroOwnedByHashcode(heroHashcode);
    // An unknown knight, or one with id 0, has nothing to hand back, so the answer is that nothing
    // overflows.
    if (!hero || hero->id() == 0) {
        logInfo("Tamsel FireHeroOwned hero == null");
        return false;
    }
    const auto worn = [](const RecordRef<GDEEquipmentData>& slot) { return slot && slot->equipId() != 0; };
    // An empty slot yields 0, which no worn piece has as its id. So a piece in the second hand is
    // still counted when the first hand is empty.
    const auto wornId = [&](const RecordRef<GDEEquipmentData>& slot) { return worn(slot) ? slot->equipId() : 0; };
    if (const auto& slot = hero->equipedArmor(); worn(slot)) {
        armors += hasUnequippedStack<GDEArmorData>(slot->equipId(), slot->equipUpLv()) ? 0 : 1;
    }
    const auto& master = hero->equipedMasterHand();
    if (worn(master)) handhelds += hasUnequippedStack<GDEHandheldData>(master->equipId(), master->equipUpLv()) ? 0 : 1;
    // The same id in both hands or both stone slots makes one stack; upgrade levels are not compared there.
    if (const auto& slave = hero->equipedSlaveHand(); worn(slave) && slave->equipId() != wornId(master)) {
        handhelds += hasUnequippedStack<GDEHandheldData>(slave->equipId(), slave->equipUpLv()) ? 0 : 1;
    }
    const auto& first = hero->equipedStone1();
    if (worn(first)) stones += hasUnequippedStack<GDEStoneData>(first->equipId(), first->equipUpLv()) ? 0 : 1;
    if (const auto& second = hero->equipedStone2(); worn(second) && second->equipId() != wornId(first)) {
        stones += hasUnequippedStack<GDEStoneData>(second->equipId(), second->equipUpLv()) ? 0 : 1;
    }
    // One kind over its capacity is enough; free places of another kind do not make up for it.
    return armors > capacity<GDEArmorData>() || handhelds > capacity<GDEHandheldData>() ||
           stones > capacity<GDEStoneData>();
}

// Expects the pieces to be back in the bag already, since the counts are taken from there. They
// are counted anew before each slot, so once a sale brings a kind down to its capacity, the later
// slots of that kind keep their pieces. The order therefore decides what is lost: the first stone
// goes before the second, and the slave hand before the master hand.
void DataBagRoom::checkEquipsToDiscard(int armorId, int armorUpLv, int masterHandheldId, int masterHandheldUpLv,
                                       int slaveHandheldId, int slaveHandheldUpLv, int stone1Id, int stone1UpLv,
                                       int stone2Id, int stone2UpLv) {
    discardIfOver<GDEStoneData>(stone1Id, stone1UpLv);
    discardIfOver<GDEStoneData>(stone2Id, stone2UpLv);
    discardIfOver<GDEHandheldData>(slaveHandheldId, slaveHandheldUpLv);
    discardIfOver<GDEHandheldData>(masterHandheldId, masterHandheldUpLv);
    discardIfOver<GDEArmorData>(armorId, armorUpLv);
}

}  // namespace tw
