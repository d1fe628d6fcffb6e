#pragma once

#include "core/enums.h"
#include "core/number.h"
#include "state/record_ref.h"
#include "state/saved_value.h"

namespace tw {

struct GDEEmployerData;
struct GDEGoodData;
struct GDENpcData;

/// The weight of a rarity grade in the tavern's draw when the career is hired up to `maxUnlockLv`. Grades above it, and
/// outside 1 to 5, weigh 0; the weights are not normalised.
float knightHireWeight(int level, int maxUnlockLv);

/// The tavern's nine candidates, the goods store's twelve shelves and the council's eight members, each a record found
/// by its key ("Employer", "Good" or "NPC" and the index + 1); and the roster's room for one or ten more knights.
class DataTownSlots {
public:
    void setEmployer(int employerIndex, int id, int lv, const Number& exp, bool isHired);
    void setEmployerHired(int employerIndex);
    RecordRef<GDEEmployerData> getEmployer(int employerIndex);
    /// No candidate is left to hire.
    bool checkIfEmployersIsEmpty();
    bool checkIfCanHireKnight();
    bool checkIfCanHireTenKnight();
    float getKnightHireProb(int level, int maxUnlockLv);

    void setGood(int goodIndex, int id, int type, bool isSold);
    void setGoodSold(int goodIndex);
    RecordRef<GDEGoodData> getGood(int goodIndex);

    SavedList<RecordRef<GDENpcData>>& getNpcs();
    /// `Idle` for a member that does not exist.
    int getNpcState(int npcIndex);
    void setNpcTargetId(int npcIndex, int targetId);
};

/// The first record of the list whose key is the prefix and the index + 1, or none.
template <class Record>
RecordRef<Record> findSlot(const SavedList<RecordRef<Record>>& slots, std::string_view prefix, int index) {
    const std::string key = std::string(prefix) + std::to_string(index + 1);
    for (const RecordRef<Record>& slot : slots) {
        if (slot->Key() == key) return slot;
    }
    return nullptr;
}

}  // namespace tw
