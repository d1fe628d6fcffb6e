#pragma once

#include "skills/careers/career_skill.h"

namespace tw {

/// Doubles (and more, with the temple) the tramp's strength for three turns.
class EHDrunk : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override { return false; }

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target);
};

/// Pays a tenth of the tramp's HP for a heavy blow that no armour softens.
class EHDuel : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override;
    Number damageCaused(BXBattleUnit& performer, BXBattleUnit& target);

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target);
};

/// A wild blow at one enemy, chosen by auto battle against a crowd.
class EHStormSlash : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override;
    Number damageCaused(BXBattleUnit& performer, BXBattleUnit& target);

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target);
};

}  // namespace tw
