#pragma once

#include "skills/careers/career_skill.h"

namespace tw {

/// Passive: marks every enemy that has been struck more than twice in a row, where the pugilist's fists hit harder.
class EHFocus : public EHCareerSkill {
public:
    void StartPassiveSkill() override;
    bool isSkillMeetConditionToAutoRelease() override { return false; }
};

/// One and a half times the pugilist's strength on every enemy in turn; each hit may put the chosen enemy to sleep
/// a turn longer.
class FistOfAnger : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override { return crowdRemains(); }
    Number damageCaused(BXBattleUnit& performer, BXBattleUnit& target);

protected:
    void afterFieldHit(BXBattleUnit& performer, const Ref<BXBattleUnit>& target) override;
};

/// The temple share of the pugilist's strength on every enemy in turn.
class FistOfJustice : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override { return crowdRemains(); }
    Number damageCaused(BXBattleUnit& performer, BXBattleUnit& target);
};

}  // namespace tw
