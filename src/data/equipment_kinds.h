/*
 * Maps each of the three stack record types to the constants and the one call that shared
 * equipment code needs for it. A template such as `unequippedView` takes the stack type, picks the
 * matching specialisation and reads the player's list, the table and the worn slots through its
 * members. The specialisations must keep the same member names, since templates refer to those
 * names alone.
 */
#pragma once

#include <array>
#include <string_view>

#include "state/records/player.h"

namespace tw {

using EquipmentSlot = Field<RecordRef<GDEEquipmentData>> GDEHeroData::*;

/// What sets armour, handhelds and stones apart, so that one implementation serves all three.
template <class Stack>
struct EquipmentKind;

template <>
struct EquipmentKind<GDEArmorData> {
    static constexpr std::string_view table = "armor";
    static constexpr std::string_view copyKey = "armorTmp";
    static constexpr auto stacks = &GDEPlayerData::armors;
    static constexpr auto type = &GDEArmorData::armorType;
    static constexpr auto unlocked = &GDEPlayerData::armorUnlockedNum;
    /// The slots whose pieces leave the bag view, in the order they are taken.
    static constexpr std::array<EquipmentSlot, 1> worn = {&GDEHeroData::equipedArmor};
    static void store(GDEPlayerData& player) { player.Set_armors(); }
};

template <>
struct EquipmentKind<GDEStoneData> {
    // Must match the name of a table that `ReadFromCSV` can load, because the view passes it there
    // unchanged.
    static constexpr std::string_view table = "stone";
    static constexpr std::string_view copyKey = "stoneTmp";
    static constexpr auto stacks = &GDEPlayerData::stones;
    static constexpr auto type = &GDEStoneData::stoneType;
    static constexpr auto unlocked = &GDEPlayerData::stoneUnlockedNum;
    // Both slots draw on the same stone stacks, so a knight wearing two equal stones takes two
    // pieces off one stack: 3 becomes 1.
    static constexpr std::array<EquipmentSlot, 2> worn = {&GDEHeroData::equipedStone2, &GDEHeroData::equipedStone1};
    static void store(GDEPlayerData& player) { player.Set_stones(); }
};

template <>
struct EquipmentKind<GDEHandheldData> {
    static constexpr std::string_view table = "handheld";
    static constexpr std::string_view copyKey = "handheldTmp";
    static constexpr auto stacks = &GDEPlayerData::handhelds;
    static constexpr auto type = &GDEHandheldData::handheldType;
    static constexpr auto unlocked = &GDEPlayerData::handheldUnlockedNum;
    // Either hand can hold a piece from the one handheld list, so both slots are taken off it.
    static constexpr std::array<EquipmentSlot, 2> worn = {&GDEHeroData::equipedMasterHand,
                                                          &GDEHeroData::equipedSlaveHand};
    static void store(GDEPlayerData& player) { player.Set_handhelds(); }
};

}  // namespace tw
