#pragma once

#include "skills/careers/career_skill.h"

namespace tw {

/// Draws every enemy's blows onto the soldier for a turn, and softens them.
class EHTaunt : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override;

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, int tauntLastTime);
};

/// Sets the soldier's DEF to the temple value for three turns, even where that is lower.
class EHBlock : public EHPotionStartable<int, int> {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override;

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, int def, int defLastTime) override;
};

/// A melee blow from strength, with a freeze-frame as it lands.
class EHSlash : public EHPotionStartable<Number> {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    Number damageCaused(BXBattleUnit& performer, BXBattleUnit& target);

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number damage) override;
};

}  // namespace tw
