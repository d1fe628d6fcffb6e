#pragma once

#include <string_view>
#include <vector>

#include "core/enums.h"
#include "state/record_ref.h"

namespace tw {
struct GDEEquipmentData;
}

namespace tw::equip {

/// A knight's five slots. Both hands share the handheld stacks and both stone slots the stones.
enum class Slot { Armor, MasterHand, SlaveHand, Stone1, Stone2 };

Slot slotOf(BXConstants::EquipType type, bool isMasterHand, bool isSecondStone);
BXConstants::EquipType kindOf(Slot slot);
/// The panel's title for the kind.
std::string_view titleKey(BXConstants::EquipType type);
/// The kind of the grid's cells.
BXConstants::ItemsType gridKind(BXConstants::EquipType type);

/// One entry of a kind's free pieces.
struct Candidate {
    int id = 0;
    int lv = 0;
    int upLv = 0;
    int num = 0;
    int subType = 0;
};

/// The free pieces of the kind that suit the career, strongest first when `listOrder`, else in record order.
std::vector<Candidate> candidates(BXConstants::EquipType type, CareerType career, bool listOrder);

/// The slot's record, or none; a slot whose piece left the bag reads empty.
RecordRef<GDEEquipmentData> readSlot(Slot slot, int heroHashcode);
/// Whether taking the worn piece off would leave the kind with more stacks than its room.
bool fullOnRemove(Slot slot, int id, int upLv);
/// Whether swapping the worn piece for a free one would.
bool fullOnSwap(Slot slot, int wornId, int wornUpLv, int newId, int newUpLv);
/// The sub-type (armour, handheld or stone type) of the first stack of that id and upgrade level, or `fallback`.
int stackSubType(Slot slot, int id, int upLv, int fallback);
/// Whether a piece of that id and upgrade level lies free in the bag.
bool isFree(Slot slot, int id, int upLv);
void clearSlot(Slot slot, int heroHashcode);
/// `level` is the shown one.
void putOn(Slot slot, int heroHashcode, int id, int level, int upLv, int type, int fightForce);
/// Throws one piece of the stack away, paying nothing.
void deleteOne(Slot slot, int id, int upLv);

}  // namespace tw::equip
