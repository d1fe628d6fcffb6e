/*
 * Builds lists of the pieces that no knight wears, and hands out the player's full lists. One
 * template serves the three kinds: it copies the stacks, takes worn pieces off the copies and, if
 * asked, sorts what is left by a strength worked out from the table. The player's own stacks are
 * only read while a view is built.
 */
#include "data/equipment_views.h"

#include "data/area_access.h"
#include "data/equipment_kinds.h"
#include "data/table_cells.h"
#include "engine/math/arithmetic.h"

namespace tw {

template <class Stack>
std::vector<RecordRef<Stack>> unequippedView(bool listOrder) {
    using Kind = EquipmentKind<Stack>;
    GDEPlayerData& player = area::player();
    std::vector<RecordRef<Stack>> copies;
    for (const RecordRef<Stack>& stack : (player.*Kind::stacks)()) {
        // The count is lowered below, so it has to be a copy: lowering the player's stack would
        // lose a piece that is still owned. The key repeats from call to call, so finish with one
        // view before asking for another of the same kind.
        RecordRef<Stack> copy = makeRecord<Stack>(std::string(Kind::copyKey) + std::to_string(stack->index()));
        copy->id(stack->id());
        copy->lv(stack->lv());
        copy->upLv(stack->upLv());
        ((*copy).*Kind::type)(((*stack).*Kind::type)());
        copy->num(stack->num());
        copies.push_back(std::move(copy));
    }
    for (const EquipmentSlot slot : Kind::worn) {
        for (const RecordRef<GDEHeroData>& hero : player.heroesOwned()) {
            const RecordRef<GDEEquipmentData>& worn = ((*hero).*slot)();
            if (!worn || worn->equipId() == 0) continue;
            // Id, base level and upgrade level must all agree. A slot whose piece is no longer in
            // the bag finds no copy and is passed over.
            const auto copy = std::find_if(copies.begin(), copies.end(), [&](const RecordRef<Stack>& entry) {
                return entry->id() == worn->equipId() && entry->lv() == worn->equipLv() &&
                       entry->upLv() == worn->equipUpLv();
            });
            if (copy == copies.end()) continue;
            // A stack of 3 worn by two knights ends at 1. The last piece removes the entry, so no
            // entry is brought down to 0.
            if ((*copy)->num() >= 2) {
                (*copy)->num.add(-1);
            } else {
                copies.erase(copy);
            }
        }
    }
    if (!listOrder) return copies;

    const TableList table = area::manager().ReadFromCSV(Kind::table);
    std::vector<int> strengths;
    for (const RecordRef<Stack>& copy : copies) {
        // Level plus upgrades, times hp + str + mp: level 4 with 2 upgrades and stats 50, 30 and
        // 20 gives 6 x 100 = 600. An id without a row counts as 0 but still needs its entry,
        // because strengths and copies are matched by position.
        int strength = 0;
        if (const TableRow* row = table->findById(copy->id())) {
            const int stats = wrappingAdd(wrappingAdd(cellInt(*row, "hp"), cellInt(*row, "str")), cellInt(*row, "mp"));
            strength = wrappingMultiply(wrappingAdd(copy->lv(), copy->upLv()), stats);
        }
        strengths.push_back(strength);
    }
    return pickInOrder(copies, exchangeOrder(std::move(strengths)));
}

// The header only declares the template, so other source files can link to just these three
// versions. A new kind needs a line here too.
template std::vector<RecordRef<GDEArmorData>> unequippedView<GDEArmorData>(bool);
template std::vector<RecordRef<GDEStoneData>> unequippedView<GDEStoneData>(bool);
template std::vector<RecordRef<GDEHandheldData>> unequippedView<GDEHandheldData>(bool);

// This is the player's live list, worn pieces included, so changes made through the reference
// reach the player's data.
SavedList<RecordRef<GDEArmorData>>& DataEquipmentViews::GetAllArmors() {
    return area::player().armors();
}

SavedList<RecordRef<GDEHandheldData>>& DataEquipmentViews::GetAllHandHelds() {
    return area::player().handhelds();
}

SavedList<RecordRef<GDEStoneData>>& DataEquipmentViews::GetAllStones() {
    return area::player().stones();
}

std::vector<RecordRef<GDEArmorData>> DataEquipmentViews::GetAllUnequipArmors(bool listOrder) {
    return unequippedView<GDEArmorData>(listOrder);
}

std::vector<RecordRef<GDEStoneData>> DataEquipmentViews::GetAllUnequipStones(bool listOrder) {
    return unequippedView<GDEStoneData>(listOrder);
}

std::vector<RecordRef<GDEHandheldData>> DataEquipmentViews::GetAllUnequipHandheld(bool listOrder) {
    return unequippedView<GDEHandheldData>(listOrder);
}

// Builds all three views just to count them, and so overwrites the working copies of any view
// still in use.
int DataEquipmentViews::getEquipNumUnequiped() {
    return static_cast<int>(GetAllUnequipArmors(false).size() + GetAllUnequipHandheld(false).size() +
                            GetAllUnequipStones(false).size());
}

}  // namespace tw
