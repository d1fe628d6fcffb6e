/*
 * Writes and reads the five equipment slots on the player's knights. Putting on and taking off
 * both run through `equip`, which finds the knight by hash code, creates the slot's record on
 * first use and then overwrites its values. The getters run through `checkedSlot`, which compares
 * the slot with the bag's stacks and may clear it, so reading a slot can change it. An equipment
 * id of 0 means that nothing is worn, and a slot may also have no record yet.
 */
#include "data/equipment_slots.h"

#include <fmt/format.h>

#include "data/area_access.h"
#include "platform/log.h"

namespace tw {

using area::player;

namespace {

using Slot = Field<RecordRef<GDEEquipmentData>> GDEHeroData::*;

// Pairs a slot with the start of its record key. The knight's index is added to it, so index 3
// gives "heroEquipedArmor3"; the prefixes must differ, or two slots of one knight would end up
// with the same key.
struct SlotKind {
    Slot slot;
    std::string_view keyPrefix;
};

constexpr SlotKind kArmor{&GDEHeroData::equipedArmor, "heroEquipedArmor"};
constexpr SlotKind kMasterHand{&GDEHeroData::equipedMasterHand, "heroEquipedMasterHandheld"};
constexpr SlotKind kSlaveHand{&GDEHeroData::equipedSlaveHand, "heroEquipedSlaveHandheld"};
constexpr SlotKind kStone1{&GDEHeroData::equipedStone1, "heroEquipedStone1"};
constexpr SlotKind kStone2{&GDEHeroData::equipedStone2, "heroEquipedStone2"};

// The five values change together, so that no type, level or force of an earlier piece stays
// beside a new id. Five zeros are the empty state.
void writeSlot(GDEEquipmentData& record, int id, int lv, int upLv, int type, int fightForce) {
    record.equipId(id);
    record.equipLv(lv);
    record.equipUpLv(upLv);
    record.equipType(type);
    record.equipFightForce(fightForce);
}

/// Every knight of that hash code, should there be two.
void equip(const SlotKind& kind, int heroHashcode, int id, int shownLevel, int upLv, int type, int fightForce) {
    // The bag is not consulted here: a caller can put on any id, and the getters find out later
    // whether a stack backs it.
    GDEPlayerData& p = player();
    for (const RecordRef<GDEHeroData>& hero : p.heroesOwned()) {
        if (hero->hashCode() != heroHashcode) continue;
        Field<RecordRef<GDEEquipmentData>>& slot = (*hero).*kind.slot;
        if (!slot()) {
            RecordRef<GDEEquipmentData> record =
                makeRecord<GDEEquipmentData>(fmt::format("{}{}", kind.keyPrefix, hero->index()));
            // The new record is zeroed before it joins the equipments list, so it enters there as
            // an empty slot and gets its piece only further down.
            writeSlot(*record, 0, 0, 0, 0, 0);
            p.equipments().push_back(record);
            p.Set_equipments();
            slot(record);
        }
        // The level passed in includes the upgrades, so a piece shown at 12 with 3 upgrades is
        // kept as level 9. The bag view compares this value with the stack's own level, and
        // keeping 12 would stop the two from matching.
        writeSlot(*slot(), id, shownLevel - upLv, upLv, type, fightForce);
    }
}

// Finds the first knight with that hash code whose slot has a record, and returns that record even
// when it is empty, so callers must test the id as well as the reference. A stack matches by id
// and upgrade level together: with the same id at another upgrade level only, the slot is cleared.
template <class Stack>
RecordRef<GDEEquipmentData> checkedSlot(const SlotKind& kind, int heroHashcode,
                                        const SavedList<RecordRef<Stack>>& stacks) {
    for (const RecordRef<GDEHeroData>& hero : player().heroesOwned()) {
        if (hero->hashCode() != heroHashcode) continue;
        const RecordRef<GDEEquipmentData>& slot = ((*hero).*kind.slot)();
        if (!slot) continue;
        const bool inBag = std::ranges::any_of(stacks, [&](const RecordRef<Stack>& stack) {
            return stack->id() == slot->equipId() && stack->upLv() == slot->equipUpLv();
        });
        // A piece that was sold, discarded or upgraded away leaves an empty slot behind.
        if (!inBag) writeSlot(*slot, 0, 0, 0, 0, 0);
        return slot;
    }
    // Reached when no knight has the hash code, or when the slot has never been given a record.
    return nullptr;
}

}  // namespace

void DataEquipmentSlots::equipArmor(int heroHashcode, int armorId, int armorLevel, int armorUpLv, int armorType,
                                    int fightForce) {
    equip(kArmor, heroHashcode, armorId, armorLevel, armorUpLv, armorType, fightForce);
}

void DataEquipmentSlots::equipHandheld(int heroHashcode, int handheldId, int handheldLv, int handheldUpLv,
                                       int handheldType, int fightForce, bool isMasterHand) {
    equip(isMasterHand ? kMasterHand : kSlaveHand, heroHashcode, handheldId, handheldLv, handheldUpLv, handheldType,
          fightForce);
}

void DataEquipmentSlots::equipStone(int heroHashcode, int stoneId, int stoneLevel, int stoneUpLv, int stoneType,
                                    int fightForce, bool isSecondStone) {
    equip(isSecondStone ? kStone2 : kStone1, heroHashcode, stoneId, stoneLevel, stoneUpLv, stoneType, fightForce);
}

// Taking off is putting on id 0. The base level comes out as 0 - 0 = 0, and the record stays in
// the list for the next piece. A slot that had no record gets an empty one.
void DataEquipmentSlots::removeEquipedArmor(int heroHashcode) {
    equipArmor(heroHashcode, 0, 0, 0, 0, 0);
}
void DataEquipmentSlots::removeEquipedMasterHand(int heroHashcode) {
    equipHandheld(heroHashcode, 0, 0, 0, 0, 0, true);
}
void DataEquipmentSlots::removeEquipedSlaveHand(int heroHashcode) {
    equipHandheld(heroHashcode, 0, 0, 0, 0, 0, false);
}
void DataEquipmentSlots::removeEquipedStone1(int heroHashcode) {
    equipStone(heroHashcode, 0, 0, 0, 0, 0, false);
}
void DataEquipmentSlots::removeEquipedStone2(int heroHashcode) {
    equipStone(heroHashcode, 0, 0, 0, 0, 0, true);
}

RecordRef<GDEEquipmentData> DataEquipmentSlots::GetHeroEquipArmor(int heroHashcode) {
    return checkedSlot(kArmor, heroHashcode, player().armors());
}
RecordRef<GDEEquipmentData> DataEquipmentSlots::GetHeroEquipMasterHand(int heroHashcode) {
    return checkedSlot(kMasterHand, heroHashcode, player().handhelds());
}
RecordRef<GDEEquipmentData> DataEquipmentSlots::GetHeroEquipSlaveHand(int heroHashcode) {
    return checkedSlot(kSlaveHand, heroHashcode, player().handhelds());
}
RecordRef<GDEEquipmentData> DataEquipmentSlots::GetHeroEquipStone(int heroHashcode, bool isSecondStone) {
    return checkedSlot(isSecondStone ? kStone2 : kStone1, heroHashcode, player().stones());
}

// Reads the slot directly and not through `GetHeroEquipArmor`, so that watching it does not clear
// it. In the log, "null" means that the slot has no record, while 0 means that it has one with
// nothing worn.
void DataEquipmentSlots::Debug_Equips_Bug() {
    constexpr int kWatchedKnight = -1393158758;
    constexpr float kEverySeconds = 0.5f;
    for (const RecordRef<GDEHeroData>& hero : player().heroesOwned()) {
        if (hero->hashCode() != kWatchedKnight) continue;
        const RecordRef<GDEEquipmentData>& armor = hero->equipedArmor();
        if (armor) {
            logInfo("====================equipedArmor:{}", armor->equipId());
        } else {
            logInfo("====================equipedArmor:null");
        }
    }
    // The next run is queued whether or not the knight was found, so each outside call starts a
    // series of its own.
    static_cast<Component&>(area::manager()).after(kEverySeconds, [] { area::manager().Debug_Equips_Bug(); });
}

}  // namespace tw
