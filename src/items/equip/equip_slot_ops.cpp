/*
 * Routes slot-based equipment actions to the data manager's separate calls for armour, handhelds
 * and stones. Actions on bag stacks first reduce the slot to its kind, since paired slots draw on
 * the same stacks, while reading, clearing and filling a slot keep the exact slot. Callers can
 * thus handle the five slots through one interface. Nothing is stored here: the player's records
 * and the data manager hold the state, and the checks for room and free pieces are separate calls
 * that putOn and clearSlot do not make themselves.
 */
#include "items/equip/equip_slot_ops.h"

#include "data/data_manager.h"
#include "state/records/items.h"
#include "state/records/player.h"

namespace tw::equip {
namespace {

using BXConstants::EquipType;

// The three overloads give the differently named type fields one name, so the templates below work
// for each stack record.
int subTypeOf(const GDEArmorData& stack) {
    return stack.armorType();
}
int subTypeOf(const GDEHandheldData& stack) {
    return stack.handheldType();
}
int subTypeOf(const GDEStoneData& stack) {
    return stack.stoneType();
}

// Makes one entry per stack in the order received, so the ordering asked of the data manager
// survives the conversion.
template <class Stack>
std::vector<Candidate> toCandidates(const std::vector<RecordRef<Stack>>& stacks) {
    std::vector<Candidate> out;
    out.reserve(stacks.size());
    for (const RecordRef<Stack>& stack : stacks)
        out.push_back({stack->id(), stack->lv(), stack->upLv(), stack->num(), subTypeOf(*stack)});
    return out;
}

// Both id and upgrade level must match, as the same id can occur at several levels. With
// duplicates the first stack wins; with no match the caller's fallback comes back.
template <class Stack>
int firstSubType(const SavedList<RecordRef<Stack>>& stacks, int id, int upLv, int fallback) {
    for (const RecordRef<Stack>& stack : stacks)
        if (stack->id() == id && stack->upLv() == upLv) return subTypeOf(*stack);
    return fallback;
}

}  // namespace

// playerData must already be set, as it is dereferenced at once. MasterHand and SlaveHand search
// the same handheld list, and Stone1 and Stone2 the same stone list.
int stackSubType(Slot slot, int id, int upLv, int fallback) {
    GDEPlayerData& player = *dm().playerData;
    switch (kindOf(slot)) {
        case EquipType::Handheld: return firstSubType(player.handhelds(), id, upLv, fallback);
        case EquipType::Stone: return firstSubType(player.stones(), id, upLv, fallback);
        default: return firstSubType(player.armors(), id, upLv, fallback);
    }
}

// Each flag matters for one kind alone: isMasterHand for handhelds, isSecondStone for stones.
// Armour ignores both.
Slot slotOf(EquipType type, bool isMasterHand, bool isSecondStone) {
    switch (type) {
        case EquipType::Handheld: return isMasterHand ? Slot::MasterHand : Slot::SlaveHand;
        case EquipType::Stone: return isSecondStone ? Slot::Stone2 : Slot::Stone1;
        default: return Slot::Armor;
    }
}

// Drops the hand or stone position, so it cannot be undone without the flags that slotOf takes.
EquipType kindOf(Slot slot) {
    switch (slot) {
        case Slot::MasterHand:
        case Slot::SlaveHand: return EquipType::Handheld;
        case Slot::Stone1:
        case Slot::Stone2: return EquipType::Stone;
        default: return EquipType::Armor;
    }
}

std::string_view titleKey(EquipType type) {
    switch (type) {
        case EquipType::Handheld: return "Handheld";
        case EquipType::Stone: return "Accessory";
        default: return "Armor";
    }
}

// Sword stands for the whole handheld kind here, whichever hand is being filled.
BXConstants::ItemsType gridKind(EquipType type) {
    switch (type) {
        case EquipType::Handheld: return BXConstants::ItemsType::Sword;
        case EquipType::Stone: return BXConstants::ItemsType::Stone;
        default: return BXConstants::ItemsType::Armor;
    }
}

std::vector<Candidate> candidates(EquipType type, CareerType career, bool listOrder) {
    switch (type) {
        case EquipType::Handheld: return toCandidates(dm().GetAllUnequipHandheldsByCareerType(career, listOrder));
        case EquipType::Stone: return toCandidates(dm().GetAllUnequipStonesByCareerType(career, listOrder));
        default: return toCandidates(dm().GetAllUnequipArmorsByCareerType(career, listOrder));
    }
}

// The flag for stones means "second stone": false reads Stone1 and true reads Stone2. putOn uses
// the same meaning, so the two must stay in step.
RecordRef<GDEEquipmentData> readSlot(Slot slot, int heroHashcode) {
    switch (slot) {
        case Slot::MasterHand: return dm().GetHeroEquipMasterHand(heroHashcode);
        case Slot::SlaveHand: return dm().GetHeroEquipSlaveHand(heroHashcode);
        case Slot::Stone1: return dm().GetHeroEquipStone(heroHashcode, false);
        case Slot::Stone2: return dm().GetHeroEquipStone(heroHashcode, true);
        default: return dm().GetHeroEquipArmor(heroHashcode);
    }
}

bool fullOnRemove(Slot slot, int id, int upLv) {
    switch (kindOf(slot)) {
        case EquipType::Handheld: return dm().checkRemoveHandheldUpToMaxNum(id, upLv);
        case EquipType::Stone: return dm().checkRemoveStoneUpToMaxNum(id, upLv);
        default: return dm().checkRemoveArmorUpToMaxNum(id, upLv);
    }
}

// The worn piece goes back to the bag as the new one leaves it, so both id and upgrade level pairs
// are needed to judge the stacks after the swap.
bool fullOnSwap(Slot slot, int wornId, int wornUpLv, int newId, int newUpLv) {
    switch (kindOf(slot)) {
        case EquipType::Handheld: return dm().checkReplaceHandheldUpToMaxNum(wornId, wornUpLv, newId, newUpLv);
        case EquipType::Stone: return dm().checkReplaceStoneUpToMaxNum(wornId, wornUpLv, newId, newUpLv);
        default: return dm().checkReplaceArmorUpToMaxNum(wornId, wornUpLv, newId, newUpLv);
    }
}

bool isFree(Slot slot, int id, int upLv) {
    switch (kindOf(slot)) {
        case EquipType::Handheld: return dm().getUnequipedHandheldNumById(id, upLv) > 0;
        case EquipType::Stone: return dm().getUnequipedStoneNumById(id, upLv) > 0;
        default: return dm().getUnequipedArmorNumById(id, upLv) > 0;
    }
}

void clearSlot(Slot slot, int heroHashcode) {
    switch (slot) {
        case Slot::MasterHand: dm().removeEquipedMasterHand(heroHashcode); break;
        case Slot::SlaveHand: dm().removeEquipedSlaveHand(heroHashcode); break;
        case Slot::Stone1: dm().removeEquipedStone1(heroHashcode); break;
        case Slot::Stone2: dm().removeEquipedStone2(heroHashcode); break;
        default: dm().removeEquipedArmor(heroHashcode); break;
    }
}

// The last flag differs by kind: true means the master hand for handhelds but the second stone for
// stones. Armour has a single slot and takes no flag.
void putOn(Slot slot, int heroHashcode, int id, int level, int upLv, int type, int fightForce) {
    switch (slot) {
        case Slot::MasterHand: dm().equipHandheld(heroHashcode, id, level, upLv, type, fightForce, true); break;
        case Slot::SlaveHand: dm().equipHandheld(heroHashcode, id, level, upLv, type, fightForce, false); break;
        case Slot::Stone1: dm().equipStone(heroHashcode, id, level, upLv, type, fightForce, false); break;
        case Slot::Stone2: dm().equipStone(heroHashcode, id, level, upLv, type, fightForce, true); break;
        default: dm().equipArmor(heroHashcode, id, level, upLv, type, fightForce); break;
    }
}

// The count is fixed at 1, so the rest of a larger stack stays.
void deleteOne(Slot slot, int id, int upLv) {
    switch (kindOf(slot)) {
        case EquipType::Handheld: dm().sellHandheld(id, upLv, 1); break;
        case EquipType::Stone: dm().sellStone(id, upLv, 1); break;
        default: dm().sellArmor(id, upLv, 1); break;
    }
}

}  // namespace tw::equip
