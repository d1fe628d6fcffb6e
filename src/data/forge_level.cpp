/*
 * Works out the forge's level and exp figures afresh from the player's stored forge exp and the
 * "forgeLvUp" table on every query, so adding exp is the only write and there is no stored level
 * to keep in step.
 */
#include "data/forge_level.h"

#include "data/area_access.h"
#include "data/table_cells.h"

namespace tw {
namespace {

LevelProgress forgeProgress() {
    return levelProgress(area::manager().ReadFromCSV("forgeLvUp")->rows(), "lv", area::player().forge()->forgeExp());
}

}  // namespace

int DataForgeLevel::getForgeLevel() {
    const LevelProgress progress = forgeProgress();
    return progress.inTable ? progress.level : kTopForgeLevel;
}

void DataForgeLevel::addForgeExp(int addExp) {
    area::player().forge()->forgeExp.add(addExp);
}

int DataForgeLevel::getNextForgeLvExp() {
    return forgeProgress().requiredExp;
}

int DataForgeLevel::getCurrentForgeLvExp() {
    return forgeProgress().currentExp;
}

int DataForgeLevel::getNextForgeLvLackExp() {
    const LevelProgress progress = forgeProgress();
    // Both figures come from one lookup, so they belong to the same level.
    return progress.requiredExp - progress.currentExp;
}

}  // namespace tw
