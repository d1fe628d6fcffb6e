#pragma once

#include "state/record.h"

namespace tw {

/// What stacks of armour, handhelds and stones share. A stack counts the pieces that knights wear too.
struct EquipmentStackData : IGDEData {
    TW_SAVED(int, id);
    TW_SAVED(int, lv);  // the level shown is lv + upLv
    TW_SAVED(int, num);
    TW_SAVED(int, index);  // the number in the item key
    TW_SAVED(int, upLv);
};

/// Under "armor" and its index.
struct GDEArmorData final : EquipmentStackData {
    static constexpr std::string_view kSchema = "Armor";

    TW_SAVED(int, armorType);
};

/// Under "handheld" and its index.
struct GDEHandheldData final : EquipmentStackData {
    static constexpr std::string_view kSchema = "Handheld";

    TW_SAVED(int, handheldType);
};

/// Under "stone" and its index.
struct GDEStoneData final : EquipmentStackData {
    static constexpr std::string_view kSchema = "Stone";

    TW_SAVED(int, stoneType);
};

/// A stack of potions, under "Potion" and its index.
struct GDEPotionData final : IGDEData {
    static constexpr std::string_view kSchema = "Potion";

    TW_SAVED(bool, canUseInGame);
    TW_SAVED(int, id);
    TW_SAVED(int, num);
    TW_SAVED(int, index);
};

/// A stack of one material, under "Material" and its id.
struct GDEEHMaterialData final : IGDEData {
    static constexpr std::string_view kSchema = "EHMaterial";

    TW_SAVED(int, id);
    TW_SAVED(int, num);
};

/// A shelf of the goods store, under "Good1" to "Good12".
struct GDEGoodData final : IGDEData {
    static constexpr std::string_view kSchema = "Good";

    TW_SAVED(bool, isSold);
    TW_SAVED(int, id);
    TW_SAVED(int, goodType);
};

/// A relic, under "Relic0" to "Relic49", or one of the three rides.
struct GDERelicData final : IGDEData {
    static constexpr std::string_view kSchema = "Relic";

    TW_SAVED(bool, isOwned);
    TW_SAVED(int, id);
    TW_SAVED(int, upLv);
};

}  // namespace tw
