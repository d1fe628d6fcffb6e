#pragma once

#include "engine/layout/template.h"
#include "skills/careers/career_skill.h"

namespace tw {

/// A heavenly blade flung at one enemy for the temple share of the angel's strength; it may be critical.
class EHHeavenSword : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    void PotionStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number damage);
    /// Kept for the times no knight lies fallen.
    bool isSkillMeetConditionToAutoRelease() override;
    Number damageCaused(BXBattleUnit& performer, BXBattleUnit& target);

    Template bullet;

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number damage);
};

/// Raises one knight's strength and magic by the temple share of their base values for three turns.
class EHImmortality : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override;

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, int strLastTime);
};

/// Raises a fallen knight with the temple share of its max HP, or heals a standing one by as much.
class EHRevive : public EHPotionStartable<Number, Number> {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    /// True while a knight lies fallen; the first in set-up order becomes the automatic target.
    bool isSkillMeetConditionToAutoRelease() override;
    Number healValCaused(BXBattleUnit& performer, BXBattleUnit& target);

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number healHpVal,
                          Number healMpVal) override;
};

}  // namespace tw
