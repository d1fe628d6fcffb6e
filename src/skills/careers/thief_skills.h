#pragma once

#include "skills/careers/career_skill.h"

namespace tw {

/// Steals in behind one enemy, strikes past its DEF and heals the thief by half the blow.
class EHSneak : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override;
    Number damageCaused(BXBattleUnit& performer, BXBattleUnit& target);

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target);
};

/// Hides one knight from the enemies' basic attacks for two turns, by the temple chance.
class EHHide : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override { return false; }

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target);
};

/// A poisoned blow: the hit, then extra damage on every later hit while the poison lasts. Also the poison potion.
class EHPoison : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    void PotionStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number damage, Number posionDamage,
                          int damageLastTime);
    Number damageCaused(BXBattleUnit& performer, BXBattleUnit& target);

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number damage, Number posionDamage,
                          int damageLastTime);
};

}  // namespace tw
