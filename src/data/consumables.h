#pragma once

#include <vector>

#include "core/number.h"
#include "state/record_ref.h"
#include "state/saved_value.h"

namespace tw {

struct GDEEHMaterialData;
struct GDEPotionData;

/// Materials and potions, counted per id, and the permanent gains that strengthening potions leave on a knight.
/// A stack that falls below 1 leaves its list.
class DataConsumables {
public:
    SavedList<RecordRef<GDEEHMaterialData>>& getMaterials();
    int getMaterialNum(int materialId);
    void consumeMaterial(int materialId, int num);

    SavedList<RecordRef<GDEPotionData>>& getPotions();
    std::vector<RecordRef<GDEPotionData>> getPotionsCanUseInGame();
    int getPotionNum(int potionId);
    void consumePotion(int potionId, int num);

    void addHeroPermanentHp(int heroHashcode, const Number& val);
    void addHeroPermanentStr(int heroHashcode, const Number& val);
    void addHeroPermanentDef(int heroHashcode, const Number& val);
    void addHeroPermanentMp(int heroHashcode, const Number& val);
    void addHeroPermanentMgDamage(int heroHashcode, const Number& val);
};

}  // namespace tw
