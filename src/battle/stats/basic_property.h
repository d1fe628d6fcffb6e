#pragma once

#include <array>

#include "battle/stats/stats.h"
#include "engine/scene/component.h"

namespace tw {

/// The stat block: the stats of a knight, an enemy or a piece of equipment as a component. Panels that show a knight
/// derive from it too.
class BXBasicProperty : public Component, public Stats {
public:
    /// HP, MP, STR, MGDamage, DEF, SPEED, CRI, DODGE, DmgReduction and DmgReflection.
    using Summary = std::array<Number, 10>;

    /// The grades between two rises of the grade multiplier.
    int upLevelGap = 3;

    Stats& stats() { return *this; }
    const Stats& stats() const { return *this; }

    /// All zero, for an empty slot.
    virtual void initDataEmpty();
    /// Takes the stats as they are, for equipment and enemies.
    void initData(const Stats& values) { stats() = values; }
    /// Grows a knight from its base stats, whose `LEVEL` is its stars and whose `Name` is a translation key. A career
    /// that no knight has changes only the name.
    Summary initHeroData(CareerType type, int grade, const Stats& base, int wakeNum);

    void AddGradeMultiplier(int grade) { applyGrade(*this, grade, upLevelGap); }
    void AddWakeMultiplier(int wakeNum) { applyWakes(*this, wakeNum); }
    void AddStarNumMultiplier(int starNum) { applyStars(*this, starNum); }
    /// The career's six stat temples.
    void AddSkillTempleMultiplier(CareerType careerType);
    /// HP, STR, MP and magic damage by the player's relic percents.
    void addRelicEffect();

protected:
    void onLoaded() override;
};

class BXArmor : public BXBasicProperty {
public:
    BXConstants::ArmorType armorType = BXConstants::ArmorType::LightArmor;
};

class BXBasicRelic : public BXBasicProperty {};

}  // namespace tw
