// The detail side of the equipment choice: one piece in full, and the knight's totals before and after the action.

#include <array>
#include <map>
#include <string>

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/stat_holders.h"
#include "data/table_cells.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "items/bag/bag_rules.h"
#include "items/bag/eh_equip_up_times.h"
#include "items/equip/bx_equip_select.h"
#include "items/equip/equip_rules.h"
#include "knights/hire/eh_knight_star.h"
#include "knights/roster/bx_hero_detail.h"

namespace tw {
namespace {

constexpr Color kGain = Color::rgb(0x6cc644);
constexpr Color kNeutral = Color::rgb(0xfffaf0);
constexpr const char* kEquipButton = "Sprites/Kit/button-green";
constexpr const char* kRemoveButton = "Sprites/Kit/button-orange";

// The sub-type cell goes from text to the kind's own enum and then to the int the career lookup
// takes. Both hands fall to the default, since master and second hand share one type table.
std::string careersOf(BXConstants::EquipType type, const std::string& subType) {
    switch (type) {
        case BXConstants::EquipType::Armor:
            return dm().getArmorSuitCareerText(static_cast<int>(DataTables::getArmorTypeByString(subType)));
        case BXConstants::EquipType::Stone:
            return dm().getStoneSuitCareerText(static_cast<int>(DataTables::getStoneTypeByString(subType)));
        default: return dm().getHandheldSuitCareerText(static_cast<int>(DataTables::getHandheldTypeByString(subType)));
    }
}

// Only a second or later line gets a break before it: "A" on an empty text stays "A", then "B"
// makes "A\nB". drawDetail replaces the whole status text, so lines added here last only if they
// come after it.
void appendStatusLine(Text& status, const std::string& line) {
    status.setText(status.text().empty() ? line : status.text() + "\n" + line);
}

// The values are matched to the struct by position, so this list and the one for a knight's block
// must keep the same order. statusChangedText compares the two results, and a swapped pair would
// set unlike stats against each other.
equip::SecondaryStats secondaryOf(const TableRow& row) {
    return {cellInt(row, "cri"),          cellInt(row, "criDamage"),        cellInt(row, "dodge"),
            cellInt(row, "dmgReduction"), cellInt(row, "dmgReflection"),    cellNumber(row, "goldRate"),
            cellInt(row, "mgRate"),       cellNumber(row, "hpRegenPerTurn")};
}

equip::SecondaryStats secondaryOf(const Stats& block) {
    return {block.CRI,           block.CRIDmg,   block.DODGE,  block.DmgReduction,
            block.DmgReflection, block.GoldRate, block.MGRate, block.HPRegenPerTurn};
}

}  // namespace

void BXEquipSelect::initArmorDetailPanel(int equipId, int equipLv, int equipUpLv, bool isEquiped) {
    drawDetail("armor", wornBlock(), equipId, equipLv, equipUpLv, isEquiped);
}
void BXEquipSelect::initHandheldDetailPanel(int equipId, int equipLv, int equipUpLv, bool isEquiped) {
    drawDetail("handheld", wornBlock(), equipId, equipLv, equipUpLv, isEquiped);
}
void BXEquipSelect::initStoneDetailPanel(int equipId, int equipLv, int equipUpLv, bool isEquiped) {
    drawDetail("stone", wornBlock(), equipId, equipLv, equipUpLv, isEquiped);
}

// Picks the live block of what the slot wears out of the knight's detail. _type chooses the kind
// first; isMasterHand counts only for handhelds and isSecondStone only for stones. heroDetail and
// the chosen block must be set, as both are dereferenced unchecked.
const BXBasicProperty& BXEquipSelect::wornBlock() const {
    const BXHeroDetail& knight = *heroDetail;
    switch (_type) {
        case BXConstants::EquipType::Handheld:
            if (isMasterHand) return *knight._masterHand;
            return *knight._slaveHand;
        case BXConstants::EquipType::Stone:
            if (isSecondStone) return *knight._stone2;
            return *knight._stone1;
        default: return *knight._armor;
    }
}

// Fills the whole detail from one table row, then splits on isEquiped: a worn piece shows the
// totals without it, a free one the totals once it replaces what the slot wears.
void BXEquipSelect::drawDetail(std::string_view table, const BXBasicProperty& worn, int equipId, int equipLv,
                               int equipUpLv, bool isEquiped) {
    const TableList rows = dm().ReadFromCSV(table);
    const TableRow* found = rows->findById(equipId);
    // An id without a row leaves the panel as it was, because nothing has been written yet.
    if (!found) return;
    const TableRow& row = *found;
    const BXHeroDetail& knight = *heroDetail;

    equipImg->setSprite(std::string(equip::kEquipImagePath) + cellText(row, "image"));
    equipUpTimes->initequipUpNum(equipUpLv);
    equipName->setText(withoutStarMarks(dm().getEquipNameTranslation(cellText(row, "name"))));
    const int rarity = cellInt(row, "rarity");
    frameImg->setSprite(equip::rarityBack(rarity));
    star->initStarByStarNum(rarity);
    levelText->setText(BXGameManager::T("LV.") + std::to_string(equipLv));

    // These arrays run in parallel: index 0 is health, 1 attack, 2 mana and 3 magic damage. A new
    // stat needs its entry at the same place in each of them, the text arrays included.
    const std::array<Number, 4> cells = {cellNumber(row, "hp"), cellNumber(row, "str"), cellNumber(row, "mp"),
                                         cellNumber(row, "mgDamage")};
    const std::array<int, 4> percents = {dm().getHpPerc(), dm().getStrPerc(), dm().getMpPerc(), dm().getMgDmgPerc()};
    const std::array<Number, 4> totals = {knight.HP, knight.STR, knight.MP, knight.MGDamage};
    const std::array<Number, 4> wornValues = {worn.HP, worn.STR, worn.MP, worn.MGDamage};
    const std::array<Text*, 4> pieceTexts = {equipHp.get(), equipAtk.get(), equipMp.get(), equipMgDamage.get()};
    const std::array<Text*, 4> totalTexts = {heroHp.get(), heroAtk.get(), heroMp.get(), heroMgDamage.get()};
    const std::array<Text*, 4> changedTexts = {heroHpChanged.get(), heroAtkChanged.get(), heroMpChanged.get(),
                                               heroMgDamageChange.get()};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The player's percentage is applied to the piece's own figure here, while the knight's
        // total is shown just as the detail holds it.
        pieceTexts[i]->setText(equip::pieceStat(cells[i], equipUpLv, percents[i]).ToString());
        totalTexts[i]->setText(totals[i].ToString());
    }
    suitCareerText->setText(careersOf(_type, cellText(row, "type")));
    const std::string des = dm().GetEquipDes(cellInt(row, "cri"), cellInt(row, "criDamage"), cellInt(row, "dodge"),
                                             cellInt(row, "dmgReduction"), cellInt(row, "dmgReflection"),
                                             cellInt(row, "mgRate"), cellNumber(row, "hpRegenPerTurn"));
    // A piece with no secondary stats still gets a line, so the status field is not left blank.
    heroStatus->setText(des.empty() ? BXGameManager::T("EquipDesText") : des);

    // This is the "before" side when the piece comes off and the "after" side when it goes on, as
    // the argument order of the two statusChangedText calls shows.
    const equip::SecondaryStats own = secondaryOf(row);
    // Taking off is the orange button, putting on the green one.
    if (const Ref<Image> button = equipedOrRemoveBtn->get<Image>())
        button->setSprite(isEquiped ? kRemoveButton : kEquipButton);
    if (isEquiped) {
        equipedItemBtnText->setText(BXGameManager::T("RemoveEquip"));
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Starts from the knight's current total, which already counts the worn piece, and
            // takes that piece's value out again.
            changedTexts[i]->setText(equip::totalWithoutPiece(totals[i], wornValues[i], percents[i]).ToString());
            if (wornValues[i] > Number::Zero) setTextColor(*changedTexts[i], false);
        }
        heroStatusChanged->setText(equip::statusChangedText(own, {}));
        return;
    }
    equipedItemBtnText->setText(BXGameManager::T("Equip"));
    std::array<int, 4> values{};
    // The percentage is left out of these values; totalWithPiece receives it as a separate
    // argument.
    for (std::size_t i = 0; i < cells.size(); ++i) values[i] = equip::pieceValue(cells[i], equipUpLv);
    // health, attack, magic damage, mana: the order of the power's arguments.
    currEquipFightForce =
        DataFightForce::getEquipPower(values[0], values[1], values[3], values[2], cellInt(row, "level") + equipUpLv);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The colour compares piece with worn piece, not total with total. The test is strict: 13
        // against a worn 12 turns green, 12 against 12 stays neutral, and so does a loss.
        setTextColor(*changedTexts[i], Number(values[i]) > wornValues[i]);
        // The worn value is passed along because the new piece replaces it in the total instead of
        // adding to it.
        changedTexts[i]->setText(equip::totalWithPiece(totals[i], values[i], wornValues[i], percents[i]).ToString());
    }
    heroStatusChanged->setText(equip::statusChangedText(secondaryOf(worn), own));
}

void BXEquipSelect::setEquipDetailPanelEmpty() {
    // drawDetail changes the button's sprite and caption but not this flag, so drawing a piece
    // afterwards does not by itself make the button usable.
    if (const Ref<Button> button = equipedOrRemoveBtn->get<Button>()) button->interactable = false;
    // Zero stands for no piece, the same mark a slot record uses when nothing is worn.
    currEquipId = 0;
    for (Text* text : {equipName.get(), equipHp.get(), equipAtk.get(), equipMp.get(), equipMgDamage.get(), heroHp.get(),
                       heroAtk.get(), heroMp.get(), heroMgDamage.get(), heroHpChanged.get(), heroAtkChanged.get(),
                       heroMpChanged.get(), heroMgDamageChange.get(), equipedItemBtnText.get(), heroStatus.get(),
                       heroStatusChanged.get(), levelText.get(), suitCareerText.get()}) {
        text->setText("");
    }
    equipImg->setSprite(emptyImgPath);
    equipUpTimes->initequipUpNum(0);
    star->initStarByStarNum(0);
}

void BXEquipSelect::showStoneStaticSkill(const std::string& s) {
    static const std::map<std::string, std::string, std::less<>> lines = {
        {"immune", "Immnue all negative effect."},
        {"showBlood", "Show enemy blood permanently."},
    };
    // A skill name outside the map leaves the status text untouched, so callers may pass whatever
    // the stone's row holds.
    if (const auto line = lines.find(s); line != lines.end()) appendStatusLine(*heroStatus, line->second);
}

void BXEquipSelect::showStoneActiveSkill(const std::string& s) {
    static const std::map<std::string, std::string, std::less<>> lines = {
        {"attack", "Attack one target."},
        {"heal", "Heal one target."},
        {"groupAtk", "Attack a group."},
        {"addMp", "Recover one target's mp."},
    };
    if (const auto line = lines.find(s); line != lines.end()) appendStatusLine(*heroStatus, line->second);
}

void BXEquipSelect::setTextColor(Text& text, bool isUp) {
    // There is no colour for a loss; everything that is not a gain gets the neutral one.
    text.color = isUp ? kGain : kNeutral;
}

int BXEquipSelect::getInteger(const std::string& text) {
    return DataTables::getInteger(text);
}

}  // namespace tw
