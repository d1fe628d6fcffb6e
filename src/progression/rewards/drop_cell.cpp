/*
 * Fills one item cell from the data tables and opens description boxes for some items. Each init
 * looks up `itemId` in its table, sets the picture and passes a translated name to `finish`, which
 * writes the labels. An id without a row leaves the cell as it was. The tap handlers work apart
 * from this: they choose a text and hand it to `explain`.
 */
#include "progression/rewards/drop_cell.h"

#include <algorithm>
#include <array>

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/strings.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

// The id is matched as text, and a table that cannot be read gives null just as the callers expect
// for an unknown id.
const TableRow* rowOf(std::string_view table, int id) {
    const TableList list = BXDataManager::Instance().ReadFromCSV(table);
    return list ? list->find("id", std::to_string(id)) : nullptr;
}

// An absent column reads the same as an empty cell.
std::string cellOf(const TableRow& row, const char* column) {
    const auto found = row.find(column);
    return found == row.end() ? std::string() : found->second;
}

void explain(const std::string& message) {
    // An item without a description gets no box at all, rather than an empty one.
    if (message.empty()) return;
    WMPopoutController::CreatePopoutAlert(BXGameManager::T("Tip"), message, WMPopoutController::kDefaultOrder, true,
                                          PopoutWindowAlertType::ConfrimMessage, {}, "");
}

// Searches from the beginning after each removal, so a match formed by the joined remains goes
// too. `part` must not be empty: an empty string is found at 0 for ever and the loop would not
// end.
std::string without(std::string text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
    return text;
}

}  // namespace

TW_COMPONENT(EHSingleDrop) {
    TW_FIELD(itemImg);
    TW_OPTIONAL(itemName);
    TW_FIELD(itemId);
    TW_OPTIONAL(itemNumText);
    TW_FIELD(itemNum);
    TW_OPERATION(InitDropMaterial);
    TW_OPERATION(InitDropPotion);
    TW_OPERATION(InitDropHandheld);
    TW_OPERATION(InitDropArmor);
    TW_OPERATION(InitDropStone);
    TW_OPERATION(SummonStoneBtnTapped);
    TW_OPERATION(PotionStoneBtnTapped);
}

// The name label comes first: without it the count is left untouched as well. `itemNum` is read
// only when the count shows.
void EHSingleDrop::finish(const std::string& name, bool showNum) {
    if (!itemName) return;
    itemName->setText(name);
    if (!itemNumText) return;
    itemNumText->object().setActive(showNum);
    if (showNum) itemNumText->setText(formatText("× {0}", itemNum));
}

// The picture and the name have different sources: the file name is built from the id, the name
// from the row.
void EHSingleDrop::InitDropMaterial(bool showNum) {
    const TableRow* row = rowOf("material", itemId);
    if (!row) return;
    itemImg->setSprite("Sprites/Material_assets/material" + std::to_string(itemId));
    finish(BXGameManager::T(cellOf(*row, "name")), showNum);
}

// Here it is the other way round from materials: the row names the picture, and the id forms the
// translation key.
void EHSingleDrop::InitDropPotion(bool showNum) {
    const TableRow* row = rowOf("potion", itemId);
    if (!row) return;
    itemImg->setSprite("Sprites/PotionImage/" + cellOf(*row, "image"));
    finish(BXGameManager::T("POTION_NAME_" + std::to_string(itemId)), showNum);
}

// `filename` is the table to search. Handheld pieces, armor and stones share this path because
// their rows use the same `image` and `name` columns.
void EHSingleDrop::InitDropEquip(std::string filename, bool showNum) {
    const TableRow* row = rowOf(filename, itemId);
    if (!row) return;
    itemImg->setSprite("Sprites/EquipImage/" + cellOf(*row, "image"));
    finish(BXDataManager::Instance().getEquipNameTranslation(cellOf(*row, "name")), showNum);
}

void EHSingleDrop::InitDropHandheld(bool showNum) {
    InitDropEquip("handheld", showNum);
}

void EHSingleDrop::InitDropArmor(bool showNum) {
    InitDropEquip("armor", showNum);
}

void EHSingleDrop::InitDropStone(bool showNum) {
    InitDropEquip("stone", showNum);
}

void EHSingleDrop::SummonStoneBtnTapped() {
    constexpr std::array<int, 7> kExplained = {10068, 10069, 10070, 10071, 10072, 10074, 10079};
    if (std::find(kExplained.begin(), kExplained.end(), itemId) == kExplained.end()) return;
    explain(BXDataManager::getFiveRareKnightStoneDes(itemId));
}

// `index` is a position in the list below, not a potion id: 3 selects potion 20. An index outside
// the list does nothing.
void EHSingleDrop::PotionStoneBtnTapped(int index) {
    constexpr std::array<int, 4> kPotions = {19, 21, 22, 20};
    if (index < 0 || index >= static_cast<int>(kPotions.size())) return;
    std::string message = BXGameManager::T("Potion_DES_" + std::to_string(kPotions[static_cast<std::size_t>(index)]));
    // The description is shown without an amount, so the placeholder goes along with the word for
    // "points" in its simplified and traditional forms.
    for (const std::string_view part : {"{0}", "点", "點"}) message = without(message, part);
    explain(message);
}

}  // namespace tw
