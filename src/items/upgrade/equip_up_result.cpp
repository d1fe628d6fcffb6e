/*
 * Fills the panel that shows a piece after its upgrade: picture, name, level, suited careers and
 * stats. intEquipUpResult stores the level held before the upgrade and picks the kind; the detail
 * calls all lead to fill, which reads the piece's table row, hands the four main stats to
 * setStatus and the other figures to showEquipStatus. setStatus computes from the stored
 * equipUpLv, while the badge and level text come from the argument, so entering through
 * intEquipUpResult keeps the two in step.
 */
#include "items/upgrade/equip_up_result.h"

#include "core/number.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "data/table_cells.h"
#include "data/tables.h"
#include "engine/scene/declare.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "items/bag/eh_equip_up_times.h"
#include "ui/panels/ui_effect_manager.h"

namespace tw {

TW_COMPONENT(EquipUpResult) {
    TW_FIELD(equipImg);
    TW_FIELD(equipUpTimes);
    TW_FIELD(levelText);
    TW_FIELD(equipName);
    TW_FIELD(equipHp);
    TW_FIELD(equipAtk);
    TW_FIELD(equipMp);
    TW_FIELD(equipMgDamage);
    TW_FIELD(equipHp2);
    TW_FIELD(equipAtk2);
    TW_FIELD(equipMp2);
    TW_FIELD(equipMgDamage2);
    TW_FIELD(heroStatus);
    TW_FIELD(suitCareerText);
    TW_OPERATION(closeBtnTapped);
}

namespace {

using Kind = BXConstants::ForgeType;

// Kinds other than handheld and stone read the armor table, the same fallback that fill uses for
// the career text.
const char* tableOf(Kind kind) {
    switch (kind) {
        case Kind::Handheld: return "handheld";
        case Kind::Stone: return "stone";
        default: return "armor";
    }
}

/// The table value raised by the relic percent, when there is one.
Number withRelic(const std::string& text, int percent) {
    Number base(text);
    // A percent of 20 turns a table value of 100 into about 120; zero or a negative percent leaves
    // the value as the table has it.
    if (static_cast<float>(percent) / 100.0f + 1.0f > 1.0f) base = base * (1.0f + static_cast<float>(percent) / 100.0f);
    return base;
}

}  // namespace

void EquipUpResult::intEquipUpResult(Kind type, int id, int upLv) {
    // Stored before the switch because setStatus reads this field, not a parameter; stored later,
    // the stats would be computed for the piece shown before.
    equipUpLv = upLv;
    equipId = id;
    switch (type) {
        case Kind::Armor: initArmorDetailPanel(id, upLv); break;
        case Kind::Handheld: initHandheldDetailPanel(id, upLv); break;
        case Kind::Stone: initStoneDetailPanel(id, upLv); break;
        default: break;
    }
}

void EquipUpResult::fill(Kind type, int id, int upLv) {
    const TableRow* row = dm().ReadFromCSV(tableOf(type))->findById(id);
    // Nothing has been written yet here, so an id without a row leaves the widgets as they were.
    if (!row) return;
    equipImg->setSprite("Sprites/EquipImage/" + cellText(*row, "image"));
    // upLv is the level before the upgrade: with 3 passed in, the badge gets 4.
    equipUpTimes->initequipUpNum(upLv + 1);
    equipName->setText(dm().ClearEquipName(dm().getEquipNameTranslation(cellText(*row, "name"))));
    // The level before the upgrade beside the badge after it, as the player has always seen it.
    levelText->setText(T("LV.") + std::to_string(cellInt(*row, "level") + upLv));
    setStatus(cellText(*row, "hp"), cellText(*row, "str"), cellText(*row, "mp"), cellText(*row, "mgDamage"));
    const std::string& sub = cellText(*row, "type");
    switch (type) {
        case Kind::Handheld:
            suitCareerText->setText(
                dm().getHandheldSuitCareerText(static_cast<int>(DataTables::getHandheldTypeByString(sub))));
            break;
        case Kind::Stone:
            suitCareerText->setText(
                dm().getStoneSuitCareerText(static_cast<int>(DataTables::getStoneTypeByString(sub))));
            break;
        default:
            suitCareerText->setText(
                dm().getArmorSuitCareerText(static_cast<int>(DataTables::getArmorTypeByString(sub))));
            break;
    }
    showEquipStatus(*row);
}

void EquipUpResult::setStatus(const std::string& hp, const std::string& str, const std::string& mp,
                              const std::string& mgDamage) {
    // The relic percent goes into each base once and both columns grow from that base, so they
    // differ by the upgrade alone. With equipUpLv 3, the first column is computed for 3 and the
    // second for 4.
    const Number baseHp = withRelic(hp, dm().getHpPerc());
    const Number baseStr = withRelic(str, dm().getStrPerc());
    const Number baseMp = withRelic(mp, dm().getMpPerc());
    const Number baseMg = withRelic(mgDamage, dm().getMgDmgPerc());
    equipHp->setText(dm().getEquipHpByUpLv(baseHp, equipUpLv).ToString());
    equipHp2->setText(dm().getEquipHpByUpLv(baseHp, equipUpLv + 1).ToString());
    equipAtk->setText(dm().getEquipStrByUpLv(baseStr, equipUpLv).ToString());
    equipAtk2->setText(dm().getEquipStrByUpLv(baseStr, equipUpLv + 1).ToString());
    equipMp->setText(dm().getEquipMpByUpLv(baseMp, equipUpLv).ToString());
    equipMp2->setText(dm().getEquipMpByUpLv(baseMp, equipUpLv + 1).ToString());
    equipMgDamage->setText(dm().getEquipMgDamageByUpLv(baseMg, equipUpLv).ToString());
    equipMgDamage2->setText(dm().getEquipMgDamageByUpLv(baseMg, equipUpLv + 1).ToString());
}

void EquipUpResult::showEquipStatus(const TableRow& row) {
    const std::string des = dm().GetEquipDes(cellInt(row, "cri"), cellInt(row, "criDamage"), cellInt(row, "dodge"),
                                             cellInt(row, "dmgReduction"), cellInt(row, "dmgReflection"),
                                             cellInt(row, "mgRate"), cellNumber(row, "hpRegenPerTurn"));
    // An empty description is replaced by a stock text, so the field is not left blank.
    heroStatus->setText(des.empty() ? T("EquipDesText") : des);
}

void EquipUpResult::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

}  // namespace tw
