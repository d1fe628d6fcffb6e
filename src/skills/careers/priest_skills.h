#pragma once

#include "skills/careers/career_skill.h"

namespace tw {

/// Restores one knight; also the two healing potions.
class EHHeal : public EHPotionStartable<Number> {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override;
    Number healValCaused(BXBattleUnit& performer, BXBattleUnit* target);

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number healVal) override;
};

/// May cure one knight of poison and sleep, and strikes every enemy with magic.
class EHPurify : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override;
    Number damageCaused(BXBattleUnit& performer);
    bool checkIfPurify(BXBattleUnit& performer, BXBattleUnit& target);

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target);
};

/// Restores every living knight.
class EHGroupHeal : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override;

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer);
};

/// At or under 60 % of its HP.
bool isLowKnight(const BXBattleUnit& knight);

}  // namespace tw
