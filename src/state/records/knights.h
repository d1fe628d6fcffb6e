#pragma once

#include "state/record.h"

namespace tw {

/// One equipment slot of one knight. It names a piece of a bag stack by id, level and upgrade count.
struct GDEEquipmentData final : IGDEData {
    static constexpr std::string_view kSchema = "Equipment";

    TW_SAVED(int, equipId);  // 0 for an empty slot
    TW_SAVED(int, equipLv);
    TW_SAVED(int, equipType);
    TW_SAVED(int, equipFightForce);
    TW_SAVED(int, equipUpLv);
};

/// An owned knight, under "hero" and its index. Its stats are not saved: they follow from its id.
struct GDEHeroData final : IGDEData {
    static constexpr std::string_view kSchema = "Hero";

    TW_SAVED(int, id);
    TW_SAVED(int, lv);        // rarity, 1 to 5
    TW_SAVED(int, state);     // which team it is in, if any
    TW_SAVED(int, hashCode);  // its identity in teams and pickers; 0 is no knight
    TW_SAVED(int, starNumUpgradeTimes);
    TW_SAVED(int, index);
    TW_SAVED(int, wakeNum);
    TW_SAVED(std::string, name);
    TW_SAVED(std::string, n_exp);
    TW_SAVED(std::string, n_fightForce);
    TW_SAVED(std::string, n_hpPotionAdd);
    TW_SAVED(std::string, n_strPotionAdd);
    TW_SAVED(std::string, n_defPotionAdd);
    TW_SAVED(std::string, n_mpPotionAdd);
    TW_SAVED(std::string, n_mgDamagePotionAdd);
    TW_SAVED(RecordRef<GDEEquipmentData>, equipedStone2);
    TW_SAVED(RecordRef<GDEEquipmentData>, equipedStone1);
    TW_SAVED(RecordRef<GDEEquipmentData>, equipedArmor);
    TW_SAVED(RecordRef<GDEEquipmentData>, equipedSlaveHand);
    TW_SAVED(RecordRef<GDEEquipmentData>, equipedMasterHand);

    // Older saves kept these as ints; a migration copies them into the big numbers above.
    TW_SAVED(int, fightForce);
    TW_SAVED(int, hpPotionAdd);
    TW_SAVED(int, strPotionAdd);
    TW_SAVED(int, defPotionAdd);
    TW_SAVED(int, mpPotionAdd);
    TW_SAVED(int, exp);
    TW_SAVED(int, mgDamagePotionAdd);
};

/// A candidate in the tavern, under "Employer1" to "Employer9".
struct GDEEmployerData final : IGDEData {
    static constexpr std::string_view kSchema = "Employer";

    TW_SAVED(bool, isHired);
    TW_SAVED(int, employerId);
    TW_SAVED(int, employerLv);
    TW_SAVED(int, employerExp);  // older saves
    TW_SAVED(std::string, n_employerExp);
};

/// The knights of the employee team.
struct GDEEmployeeTeamData final : IGDEData {
    static constexpr std::string_view kSchema = "EmployeeTeam";

    TW_SAVED(int, employee1Hashcode);
    TW_SAVED(int, employee2Hashcode);
    TW_SAVED(int, employee3Hashcode);
};

}  // namespace tw
