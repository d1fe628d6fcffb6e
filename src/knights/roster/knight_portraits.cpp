#include "knights/roster/knight_portraits.h"

#include <array>

#include "data/data_manager.h"
#include "engine/widgets/image.h"
#include "knights/hire/hire_rules.h"

namespace tw {
namespace {

struct Band {
    int from;
    int to;
    const char* icon;
    int firstNumber;
    int lastNumber;
    const char* portrait;
};

constexpr int kModelDigits = 100000;

constexpr std::array<Band, 9> kBands = {{
    {-2147483647, 4, "iconOccupation9", 1, 4, "warrior"},
    {6, 105, "iconOccupation8", 101, 105, "angel"},
    {107, 205, "iconOccupation2", 201, 205, "archer"},
    {207, 304, "iconOccupation7", 301, 304, "death"},
    {306, 403, "iconOccupation5", 401, 403, "human"},
    {406, 505, "iconOccupation1", 501, 505, "magician"},
    {507, 605, "iconOccupation3", 601, 605, "spirit"},
    {607, 706, "iconOccupation4", 701, 706, "pastor"},
    {707, 805, "iconOccupation6", 801, 805, "paladin"},
}};

// The Tramp's third look and the Priest's sixth borrow other busts.
std::string bustOf(const Band& band, int model) {
    if (model == 403) return "human04";
    if (model == 706) return "human03";
    const int k = model - band.firstNumber + 1;
    return std::string(band.portrait) + (k < 10 ? "0" : "") + std::to_string(k);
}

}  // namespace

KnightPortrait portraitOfModel(int model) {
    for (const Band& band : kBands) {
        if (model < band.from || model > band.to) continue;
        KnightPortrait found{band.icon, {}};
        if (model >= band.firstNumber && model <= band.lastNumber) found.portrait = bustOf(band, model);
        return found;
    }
    return {};
}

void CharacterIcon(int characterId, Image* portrait, Image* careerIcon) {
    BXDataManager& dm = BXDataManager::Instance();
    const int career = hire::careerOfCode(DataKnights::getHeroCareerById(characterId));
    const auto modelType = static_cast<BXConstants::CharacterModelType>(characterId / kModelDigits);
    const TableRow* row = dm.ReadCharatorImageItem(dm.getCharatorImage(modelType, characterId, false, false, false));
    KnightPortrait found =
        row ? portraitOfModel(DataTables::getInteger(*row, "modelid") % kModelDigits) : KnightPortrait{};
    if (found.icon.empty()) {
        // The new classes have busts of their own but no band.
        if (career == static_cast<int>(CareerType::Assassin))
            found = {"Frame/career9", "assassin01"};
        else if (career == static_cast<int>(CareerType::Pugilist))
            found = {"Frame/career10", "pugilist01"};
        else if (!row)
            return;
        else
            found = {"Frame/career" + std::to_string(career), "empty"};
    }
    if (careerIcon) careerIcon->setSprite("Sprites/" + found.icon);
    if (portrait && !found.portrait.empty()) portrait->setSprite("Sprites/" + found.portrait);
}

}  // namespace tw
