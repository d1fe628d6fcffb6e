/*
 * Builds the stats that knights and enemies fight with. A knight's holder starts from its own
 * block, adds the blocks of its equipment and relic through addStatBlock, then applies the
 * player-wide percents; an enemy's holder copies its single block. The component declarations list
 * the fields and operations of each holder by name.
 */
#include "data/stat_holders.h"

#include "core/helpers/table_rows.h"
#include "data/area_access.h"
#include "engine/math/arithmetic.h"
#include "engine/scene/declare.h"
#include "engine/widgets/image.h"

namespace tw {

TW_COMPONENT(BXHero, BXBasicProperty) {}

TW_COMPONENT(BXMasterHand, BXBasicProperty) {
    TW_FIELD(handheldType);
}

TW_COMPONENT(BXSlaveHand, BXBasicProperty) {
    TW_FIELD(handheldType);
}

TW_COMPONENT(BXStone, BXBasicProperty) {
    TW_FIELD(showStatus);
    TW_FIELD(stoneType);
}

TW_COMPONENT(BXEnemy, BXBasicProperty) {}

TW_COMPONENT(BXHeroController, BXBasicProperty) {
    TW_FIELD(_heroType);
    TW_FIELD(canEquipTwoStones);
    TW_OPTIONAL(_hero);
    TW_OPTIONAL(_armor);
    TW_OPTIONAL(_slaveHand);
    TW_OPTIONAL(_masterHand);
    TW_OPTIONAL(_stone1);
    TW_OPTIONAL(_stone2);
    TW_OPTIONAL(_relic);
    TW_OPERATION(InitHeroBasicProperties);
}

TW_COMPONENT(BXEnemyController, BXBasicProperty) {
    TW_FIELD(isFacingRight);
    TW_FIELD(dropItemStr);
    TW_OPTIONAL(_enemy);
    TW_OPTIONAL(dropItemImg);
    TW_OPTIONAL(dropItems);
    TW_FIELD(MOVE_UP_TIME);
    TW_FIELD(MOVE_UP_HEIGHT);
    TW_FIELD(MOVE_UP_SCALE);
    TW_OPERATION(InitEnemyBasicProperties);
}

TW_COMPONENT(BXLevelManager) {}

// The ints wrap on overflow instead of being undefined behavior. A stat added to Stats has to be
// added here as well, or equipment will not contribute it.
void addStatBlock(Stats& total, const Stats& source) {
    total.HP += source.HP;
    total.STR += source.STR;
    total.GoldRate += source.GoldRate;
    total.MGDamage += source.MGDamage;
    total.MP += source.MP;
    total.HPRegenPerTurn += source.HPRegenPerTurn;
    total.DEF = wrappingAdd(total.DEF, source.DEF);
    total.SPEED = wrappingAdd(total.SPEED, source.SPEED);
    total.CRI = wrappingAdd(total.CRI, source.CRI);
    total.CRIDmg = wrappingAdd(total.CRIDmg, source.CRIDmg);
    total.DODGE = wrappingAdd(total.DODGE, source.DODGE);
    total.DmgReduction = wrappingAdd(total.DmgReduction, source.DmgReduction);
    total.DmgReflection = wrappingAdd(total.DmgReflection, source.DmgReflection);
    total.MGRate = wrappingAdd(total.MGRate, source.MGRate);
}

void BXHeroController::InitHeroBasicProperties() {
    // Assigning rather than adding makes a repeated call start over from the knight's own block
    // instead of counting the equipment twice.
    if (_hero) stats() = _hero->stats();
    const auto add = [this](const BXBasicProperty* block) {
        if (block) addStatBlock(*this, *block);
    };
    add(_armor.get());
    add(_slaveHand.get());
    add(_masterHand.get());
    add(_stone1.get());
    if (canEquipTwoStones) add(_stone2.get());
    add(_relic.get());

    BXDataManager& manager = area::manager();
    // Turns a bonus into a factor: 25 gives 1.25 and 0 gives 1. It is applied after the sum, so it
    // raises the equipment's share too.
    const auto percent = [](int value) { return static_cast<float>(value) / 100 + 1; };
    HP *= percent(manager.getHpPerc());
    STR *= percent(manager.getStrPerc());
    MP *= percent(manager.getMpPerc());
    MGDamage *= percent(manager.getMgDmgPerc());
}

void BXEnemyController::InitEnemyBasicProperties() {
    if (!_enemy) return;
    // The copy overwrites the whole stat block, so the holder's level is put aside and restored.
    const int level = LEVEL;
    stats() = _enemy->stats();
    LEVEL = level;
}

int BXEnemyController::getInteger(const std::string& s) {
    return ZNHelper::ParseInt(s);
}

}  // namespace tw
