/*
 * Fills a relic card from the relic table and carries out the pick of one relic, which resets the
 * run. Each of the three pick buttons passes its own relic index to one shared routine, which
 * clears the progress, records the relic as owned and hides the panel. Table data and progress
 * both go through the data manager.
 */
#include "progression/prestige/legacy_relics.h"

#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tw {
namespace {

constexpr int kFirstLevel = 1;

// A column the row lacks reads as empty text, so callers need no check of their own.
std::string cell(const TableRow& row, std::string_view column) {
    const auto found = row.find(column);
    return found == row.end() ? std::string() : found->second;
}

}  // namespace

TW_COMPONENT(BXRelic) {
    TW_FIELD(index);
    TW_FIELD(currentLv);
    TW_OPTIONAL(relicImg);
    TW_OPTIONAL(relicName);
    TW_OPTIONAL(relicLv);
    TW_OPERATION(initRelic);
    TW_OPERATION(btnTapped);
}

void BXRelic::initRelic() {
    // The earlier columns: of several rows of one index the last wins.
    for (const TableRow& row : dm().ReadFromCSV("relic")) {
        // The index is compared as text, so 3 matches a cell "3" but not "03". With no matching
        // row the card keeps its earlier picture, texts and limits.
        if (cell(row, "index") != std::to_string(index)) continue;
        if (relicImg) relicImg->setSprite("Sprites/RelicImage/relic_" + std::to_string(index));
        if (relicName) relicName->setText(cell(row, "name"));
        maxLv = DataTables::getInteger(row, "maxLevel");
        valPerLv = DataTables::getInteger(row, "valPerLevel");
        if (relicLv) relicLv->setText(T("LV.") + std::to_string(currentLv));
    }
}

void BXRelic::btnTapped() {
    // The upgrade panel it once opened does nothing any more.
    [[maybe_unused]] const Ref<BXRelicUpgrade> panel = object().inParents<BXRelicUpgrade>();
}

TW_COMPONENT(BXRelicSelect) {
    TW_OPTIONAL(relicImg1);
    TW_OPTIONAL(relicImg2);
    TW_OPTIONAL(relicImg3);
    TW_OPTIONAL(relicText1);
    TW_OPTIONAL(relicText2);
    TW_OPTIONAL(relicText3);
    TW_FIELD(relicIndex1);
    TW_FIELD(relicIndex2);
    TW_FIELD(relicIndex3);
    TW_OPERATION(relic1BtnTapped);
    TW_OPERATION(relic2BtnTapped);
    TW_OPERATION(relic3BtnTapped);
    TW_OPERATION(closeBtnTapped);
}

void BXRelicSelect::pick(int relicId) {
    clearData();
    dm().setRelicOwned(relicId);
    closeBtnTapped();
}

// Moves the dimension on from its stored value, 2 becoming 3, so each call counts as another
// rebirth and must run once per pick.
void BXRelicSelect::clearData() {
    BXDataManager& data = dm();
    data.SetDimension(data.GetDimension() + 1);
    object().setActive(false);
    data.clearEquipments();
    data.SetCoin(Number());
    data.SetMaxPassLevel(kFirstLevel);
}

void BXRelicSelect::closeBtnTapped() {
    object().setActive(false);
}

TW_COMPONENT(BXRelicUpgrade) {
    TW_OPTIONAL(relicUpgradePanel);
    TW_OPTIONAL(currentRelic);
    TW_OPERATION(initRelicUpgradePanel);
    TW_OPERATION(refreshRelicState);
    TW_OPERATION(upgradeBtnTapped);
    TW_OPERATION(closeUpgradePanel);
    TW_OPERATION(closeRelicUpgrade);
}

void BXRelicUpgrade::closeRelicUpgrade() {
    object().setActive(false);
}

}  // namespace tw
