#pragma once

#include "engine/layout/template.h"
#include "skills/careers/career_skill.h"

namespace tw {

/// Raises every living knight's strength and magic to the temple share of their base values for a few turns.
class EHBless : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    void PotionStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, int strLastTime);
    bool isSkillMeetConditionToAutoRelease() override;

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, int strLastTime);
};

/// Sets one knight's DEF, a damage reduction in percent, to the temple value for three turns.
class EHShield : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override { return false; }

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target);
};

/// A holy blade flung at one enemy for one and a half times the paladin's strength.
class EHPunish : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    Number damageCaused(BXBattleUnit& performer, BXBattleUnit& target);

    Template bullet;

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target);
};

}  // namespace tw
