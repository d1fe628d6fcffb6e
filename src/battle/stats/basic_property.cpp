/*
 * Holds the stat block as a component and runs the growth steps of stats.h on it in a fixed order,
 * fetching temple and relic bonuses from the player's data.
 */
#include "battle/stats/basic_property.h"

#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"

namespace tw {

TW_COMPONENT(BXBasicProperty) {
    TW_FIELD(LEVEL);
    TW_FIELD(HP);
    TW_FIELD(STR);
    TW_FIELD(DEF);
    TW_FIELD(SPEED);
    TW_FIELD(CRI);
    TW_FIELD(CRIDmg);
    TW_FIELD(DODGE);
    TW_FIELD(DmgReduction);
    TW_FIELD(DmgReflection);
    TW_FIELD(GoldRate);
    TW_FIELD(MGDamage);
    TW_FIELD(MGRate);
    TW_FIELD(MP);
    TW_FIELD(HPRegenPerTurn);
    TW_FIELD(ID);
    TW_FIELD(Name);
    TW_FIELD(upLevelGap);
}

TW_COMPONENT(BXArmor, BXBasicProperty) {
    TW_FIELD(armorType);
}

TW_COMPONENT(BXBasicRelic, BXBasicProperty) {}

void BXBasicProperty::onLoaded() {
    // applyGrade divides the grade by this gap, once in whole numbers, where 0 would be undefined.
    if (upLevelGap < 1) throw std::invalid_argument("upLevelGap must be at least 1");
}

void BXBasicProperty::initDataEmpty() {
    initData({.LEVEL = 0, .ID = 0});
}

// The base has to be taken first, since each later step changes the stats in place, and LEVEL
// comes from it. A career without growth skips all this, so the summary then returns whatever
// stats the block already held.
BXBasicProperty::Summary BXBasicProperty::initHeroData(CareerType type, int grade, const Stats& base, int wakeNum) {
    if (hasCareerGrowth(type)) {
        initData(base);
        applyCareerGrowth(*this, type, grade);
        AddGradeMultiplier(grade);
        AddWakeMultiplier(wakeNum);
        AddStarNumMultiplier(LEVEL);
        AddSkillTempleMultiplier(type);
    }
    // Replaces the key that initData copied with the translated text.
    Name = T(base.Name);
    return {HP, MP, STR, MGDamage, DEF, SPEED, CRI, DODGE, DmgReduction, DmgReflection};
}

void BXBasicProperty::AddSkillTempleMultiplier(CareerType careerType) {
    using Temple = DataBuffs::TempleType;
    BXDataManager& data = BXDataManager::Instance();
    const auto bonus = [&](Temple temple) { return data.getSkillBuffByType(careerType, temple); };
    applyTemples(*this, {.dodge = bonus(Temple::Dodge),
                         .criDmg = bonus(Temple::CriDmg),
                         .cri = bonus(Temple::Cri),
                         .hp = bonus(Temple::Hp),
                         .str = bonus(Temple::Str),
                         .mgDmg = bonus(Temple::MgDmg)});
}

// Not part of initHeroData, so the caller applies it separately. It raises the present values, so
// a second call would compound the percents.
void BXBasicProperty::addRelicEffect() {
    BXDataManager& data = BXDataManager::Instance();
    applyRelics(
        *this,
        {.hp = data.getHpPerc(), .str = data.getStrPerc(), .mp = data.getMpPerc(), .mgDmg = data.getMgDmgPerc()});
}

}  // namespace tw
