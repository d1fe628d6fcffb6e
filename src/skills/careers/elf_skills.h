#pragma once

#include "skills/careers/career_skill.h"

namespace tw {

/// A shield on every living knight: DEF becomes the temple value for three turns.
class EHProtect : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override;

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer);
};

/// Heals one knight from the elf's magic power.
class EHCure : public EHPotionStartable<Number> {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override;
    Number healValCaused(BXBattleUnit& performer, BXBattleUnit& target);

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number heal) override;
};

/// Puts one enemy to sleep for two turns, when the draw succeeds and the enemy is not immune.
class EHSleep : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override { return false; }

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target);
};

}  // namespace tw
