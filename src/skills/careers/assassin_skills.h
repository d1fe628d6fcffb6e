#pragma once

#include "skills/careers/career_skill.h"

namespace tw {

/// Passive: the assassin's hits on an enemy under 30 % of its HP grow by the temple share; such enemies are marked
/// while the assassin chooses.
class EHWeakness : public EHCareerSkill {
public:
    void StartPassiveSkill() override;
    bool isSkillMeetConditionToAutoRelease() override { return false; }
};

/// A blood shield on the assassin: for three turns it sends the temple share of basic attacks back to the striker.
class EHBackWay : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    /// Again only once the shield has run out.
    bool isSkillMeetConditionToAutoRelease() override;

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer);
};

/// The dark field: the temple share of the assassin's strength on every enemy in turn.
class EHDarkManster : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override { return crowdRemains(); }
    Number damageCaused(BXBattleUnit& performer, BXBattleUnit& target);
};

}  // namespace tw
