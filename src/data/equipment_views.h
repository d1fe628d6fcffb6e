#pragma once

#include <vector>

#include "state/record_ref.h"
#include "state/saved_value.h"

namespace tw {

struct GDEArmorData;
struct GDEHandheldData;
struct GDEStoneData;

/// What lies in the bag. A stack counts the pieces that knights wear as well, so a view makes working copies of the
/// stacks (records "armorTmp" and the stack's index, and so on, overwritten by the next view) and takes the worn pieces
/// off them. Ordered views put the strongest first.
class DataEquipmentViews {
public:
    SavedList<RecordRef<GDEArmorData>>& GetAllArmors();
    SavedList<RecordRef<GDEHandheldData>>& GetAllHandHelds();
    SavedList<RecordRef<GDEStoneData>>& GetAllStones();

    std::vector<RecordRef<GDEArmorData>> GetAllUnequipArmors(bool listOrder);
    std::vector<RecordRef<GDEStoneData>> GetAllUnequipStones(bool listOrder);
    std::vector<RecordRef<GDEHandheldData>> GetAllUnequipHandheld(bool listOrder);
    /// Entries of the three views, not pieces.
    int getEquipNumUnequiped();
};

/// The unequipped view of one kind; see `DataEquipmentViews`.
template <class Stack>
std::vector<RecordRef<Stack>> unequippedView(bool listOrder);

}  // namespace tw
