#pragma once

#include <map>
#include <vector>

#include "core/enums.h"
#include "engine/enum.h"
#include "state/record_ref.h"
#include "state/saved_value.h"

namespace tw {

struct GDERelicData;

/// The temple detail (`EHTempleDetail::TempleType`) names the same enum.
namespace temple_kinds {
/// The numbers index each career's saved temple levels; NONE stands for a missing parent.
TW_ENUM(TempleType, Dodge, CriDmg, Cri, Hp, Str, MgDmg, Skill1, Skill2, Skill3, NONE);
}  // namespace temple_kinds

/// Percents that outlive battles: five that relics feed (HP, strength, MP, magic damage, gold) and the all-buff percent
/// from statues that scales them. And the constant temple values of each career.
class DataBuffs {
public:
    using TempleType = temple_kinds::TempleType;

    /// A stat temple's gain per level, the same for every career.
    const std::map<TempleType, int> propBuffs;
    /// A career's skill values at temple level 0, and their change per level.
    const std::map<CareerType, std::map<TempleType, int>> skillOriginBuffs;
    const std::map<CareerType, std::map<TempleType, int>> skillBuffs;

    DataBuffs();

    SavedList<RecordRef<GDERelicData>>& getRelics();
    int getAllBuffPerc();
    void addAllBuffPerc(int val);
    int getHpPercOrigin();
    void addHpPerc(int val);
    int getStrPercOrigin();
    void addStrPerc(int val);
    int getMpPercOrigin();
    void addMpPerc(int val);
    int getMgDmgPercOrigin();
    void addMgDmgPerc(int val);
    int getGoldPercOrigin();
    void addGoldPerc(int val);
    /// The gold percent scaled by the all-buff percent.
    int getGoldPerc();
};

/// percent × (100 + allBuff) / 100 in whole numbers.
int scaledPercent(int percent, int allBuffPercent);

}  // namespace tw
