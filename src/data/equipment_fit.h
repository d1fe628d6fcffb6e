#pragma once

#include <string>
#include <vector>

#include "core/enums.h"
#include "state/record_ref.h"

namespace tw {

struct GDEArmorData;
struct GDEHandheldData;
struct GDEStoneData;

/// Which careers may wear each type of armour, handheld and stone, the lists a career may equip from, the fit line
/// shown under a piece, and the upgrade of one piece to the next upgrade level.
///
/// The fit lines are fixed texts per type and say less than the rules: the bow's names Archer, Mage and Angel, and the
/// heavy and leather armour lines name neither Assassin nor Pugilist.
class DataEquipmentFit {
public:
    /// Moves one piece of (id, originUpLv) to a stack one upgrade level higher.
    void addArmorUpLv(int id, int originUpLv);
    void addHandheldUpLv(int id, int originUpLv);
    void addStoneUpLv(int id, int originUpLv);

    bool checkHandheldTypeIsSword(int type);
    bool checkHandheldTypeIsShield(int type);
    bool checkArmorSuitCareer(int armorType, CareerType career);
    bool checkHandheldSuitCareer(int handheldType, CareerType career);
    bool checkStoneSuitCareer(int stoneType, CareerType career);

    std::vector<RecordRef<GDEArmorData>> GetAllUnequipArmorsByCareerType(CareerType career, bool listOrder);
    std::vector<RecordRef<GDEHandheldData>> GetAllUnequipHandheldsByCareerType(CareerType career, bool listOrder);
    std::vector<RecordRef<GDEStoneData>> GetAllUnequipStonesByCareerType(CareerType career, bool listOrder);

    std::string getArmorSuitCareerText(int type);
    std::string getHandheldSuitCareerText(int type);
    std::string getStoneSuitCareerText(int type);
};

}  // namespace tw
