/*
 * Builds the texts that item panels show, and reads an item's buy price from its table. A potion
 * description is made by splitting the special string into named parts, scaling the values that
 * the bonus applies to, and filling the placeholders of the template. The member function only
 * looks up the current bonus and hands it to a free function, which takes the percentage as an
 * argument. Potion and material names and prices need a table row; without one the result is an
 * empty text or a default number.
 */
#include "data/item_texts.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/helpers/table_rows.h"
#include "data/area_access.h"
#include "data/table_cells.h"
#include "engine/math/arithmetic.h"
#include "engine/strings.h"

namespace tw {
namespace {

constexpr std::string_view kStarInName = "⑩";
constexpr std::string_view kStarShown = "※";
// As the first of two values this is not shown; it means that the second is printed as written.
constexpr int kUnscaledMarker = 9999;
constexpr char kColourOpen[] = "<color=green>";
constexpr char kColourClose[] = "</color>";

/// A potion value with the bonus applied, and how it reads.
struct PotionValue {
    std::string written;
    int value = 0;

    // A value of 0 never gets brackets. A written 100 with a bonus of 25 % reads 125(100).
    std::string text(bool bracketed) const {
        const std::string shown = Number(value).ToString();
        return bracketed && value != 0 ? shown + "(" + written + ")" : shown;
    }
};

class PotionScale {
public:
    // A percent of 25 gives a factor of 1.25. Brackets need a bonus above 0, since without one
    // both numbers would be the same.
    PotionScale(int percent, bool showOriginData)
        : _factor(1 + static_cast<float>(percent) / 100), _brackets(percent > 0 && showOriginData) {}

    PotionValue scaled(const std::string& written) const {
        const float product = _factor * static_cast<float>(ZNHelper::ParseInt(written));
        return {written, roundToInt(product)};
    }
    static PotionValue plain(const std::string& written) { return {written, ZNHelper::ParseInt(written)}; }
    bool brackets() const { return _brackets; }

private:
    float _factor;
    bool _brackets;
};

std::string removeAll(std::string text, std::string_view part) {
    // A name made only of stars leaves an empty base, which getEquipNameTranslation then passes as
    // the part. The text must come back whole, so that its stars are still shown.
    if (part.empty()) return text;
    return replaceAll(std::move(text), part, "");
}

}  // namespace

// Fills three shapes: one part with one value, one part with two values, and two parts. Any other
// shape gives an empty text, not a half-filled template.
std::string potionDescription(const std::string& des, const std::string& specialStr, bool showOriginData, int percent) {
    const PotionScale scale(percent, showOriginData);
    const std::vector<std::string> parts = split(specialStr, '|');
    const auto valuesOf = [](const std::string& part) -> std::vector<std::string> {
        const std::size_t colon = part.find(':');
        // A part without a colon has no values, which ends in an empty description.
        if (colon == std::string::npos) return {};
        return split(std::string_view(part).substr(colon + 1), ',');
    };
    if (parts.size() == 1) {
        const std::string name = parts[0].substr(0, parts[0].find(':'));
        const std::vector<std::string> values = valuesOf(parts[0]);
        if (values.size() == 1) {
            // This one effect keeps its written value whatever the bonus is.
            const PotionValue v = name == "addHPPercentage" ? PotionScale::plain(values[0]) : scale.scaled(values[0]);
            return formatText(des, v.text(scale.brackets()));
        }
        if (values.size() == 2) {
            // The marker leaves a single value to show: "x:9999,40" fills {0} with 40.
            if (ZNHelper::ParseInt(values[0]) == kUnscaledMarker)
                return formatText(des, PotionScale::plain(values[1]).text(false));
            // For these two effects neither value is scaled; otherwise the first is and the second
            // stays as written. With 50 %, "x:20,3" gives 30 and 3.
            const bool keepFirst = name == "addDef" || name == "blind";
            const PotionValue v = keepFirst ? PotionScale::plain(values[0]) : scale.scaled(values[0]);
            return formatText(des, v.text(scale.brackets()), PotionScale::plain(values[1]).text(false));
        }
        return {};
    }
    if (parts.size() == 2) {
        const std::vector<std::string> first = valuesOf(parts[0]);
        const std::vector<std::string> second = valuesOf(parts[1]);
        if (first.empty() || second.empty()) return {};
        // Both parts are scaled, and only the first value of each is used.
        return formatText(des, scale.scaled(first[0]).text(scale.brackets()),
                          scale.scaled(second[0]).text(scale.brackets()));
    }
    return {};
}

std::string DataItemTexts::GetPotionDes(const std::string& des, const std::string& specialStr, bool showOriginData) {
    return potionDescription(des, specialStr, showOriginData, area::manager().getMgDmgPerc());
}

std::string DataItemTexts::GetEquipDes(int CRI, int CRIDmg, int DODGE, int DmgReduction, int DmgReflection, int MGRate,
                                       const Number& HPRegenPerTurn) {
    // The colour tags go in as arguments around the value, so the translated text decides where
    // the coloured part stands.
    const auto line = [](const char* key, const std::string& value) {
        return T(key, std::string(kColourOpen), value, std::string(kColourClose));
    };
    std::string text;
    // The two critical stats appear together: when either is set both are written, so one of them
    // may read 0.
    if (CRI != 0 || CRIDmg != 0) {
        text += line("cri_DES", std::to_string(CRI)) + " ";
        text += line("criDamage_DES", std::to_string(CRIDmg));
    }
    if (DODGE != 0) text += line("dodge_DES", std::to_string(DODGE)) + " ";
    if (DmgReduction != 0) text += line("dmgReduction_DES", std::to_string(DmgReduction)) + " ";
    if (DmgReflection != 0) text += line("dmgReflection_DES", std::to_string(DmgReflection)) + " ";
    if (MGRate != 0) text += line("mgRate_DES", std::to_string(MGRate)) + " ";
    if (HPRegenPerTurn != Number()) text += line("hpRegenPerTurn_DES", HPRegenPerTurn.ToString()) + " ";
    return text;
}

std::string DataItemTexts::getPotionNameById(int id) {
    // The row only proves that the id exists. The name comes from a key built from the id, such as
    // "POTION_NAME_10071".
    if (!area::manager().ReadFromCSV("potion")->findById(id)) return {};
    return BXGameManager::T("POTION_NAME_" + std::to_string(id));
}

std::string DataItemTexts::getMaterialNameById(int id) {
    const TableList rows = area::manager().ReadFromCSV("material");
    const TableRow* row = rows->findById(id);
    return row ? BXGameManager::T(cellText(*row, "name")) : std::string();
}

std::string DataItemTexts::getEquipNameTranslation(const std::string& name) {
    // Taking out the stars leaves the base, and taking out the base leaves the stars. "Sword⑩⑩"
    // thus gives the translation of "Sword", a line break and three "※", one fixed and two from
    // the name.
    const std::string base = removeAll(name, kStarInName);
    const std::string marks = replaceAll(removeAll(name, base), kStarInName, kStarShown);
    return BXGameManager::T(base) + " \n" + std::string(kStarShown) + marks;
}

// Removes the star of the display; a "⑩" stays in the name.
std::string DataItemTexts::ClearEquipName(const std::string& name) {
    return removeAll(name, kStarShown);
}

Number DataItemTexts::getItemBuyPrice(const std::string& itemFileName, int id) {
    const TableList rows = area::manager().ReadFromCSV(itemFileName);
    const TableRow* row = rows->findById(id);
    return row ? cellNumber(*row, "buyPrice-gold") : Number();
}

}  // namespace tw
