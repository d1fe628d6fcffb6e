#include "knights/hire/knight_grant.h"

#include "data/data_manager.h"
#include "data/stat_holders.h"
#include "knights/hire/eh_hero_info.h"

namespace tw {
namespace {

constexpr int kRareFrom = 3;

BXDataManager& dm() {
    return BXDataManager::Instance();
}

}  // namespace

int storeDrawnKnight(BXBasicProperty& block, const hire::DrawnKnight& knight) {
    const Number none(0);
    growKnight(block, knight.id, knight.starUps, knight.exp, 0, {none, none, none, none});
    const Number force =
        DataFightForce::getKnightPower(block.HP, block.STR, block.MGDamage, block.MP, dm().getLevelByExp(knight.exp));
    const std::string stamp = BXDataManager::getMyCurrTime().toString() + std::to_string(knight.id);
    const int hashCode = dm().getKnightUniqHashcode(stamp);
    dm().setHeroOwned(knight.id, knight.rarity, knight.exp, hashCode, block.Name, force, knight.starUps);
    countKnightHire(knight.id, knight.rarity);
    return hashCode;
}

void countKnightHire(int id, int rarity) {
    dm().addTargetHireNum();
    dm().addCareerHireNum(dm().getCareerHireType(static_cast<CareerType>(DataKnights::getHeroCareerById(id))));
    if (rarity >= kRareFrom) dm().addRarity3HireNum();
    dm().addAchievementDataByType("ownKnight", 1);
}

}  // namespace tw
