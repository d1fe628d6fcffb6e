#pragma once

#include "data/buffs.h"
#include "engine/layout/template.h"
#include "skills/careers/career_skill.h"

namespace tw {

/// A rain of arrows on every enemy of the wave from strength, with one critical roll for the volley.
class EHArrowRain : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    Number damageCaused(BXBattleUnit& performer);

protected:
    virtual DataBuffs::TempleType templeSlot() const { return DataBuffs::TempleType::Skill1; }
    virtual bool isFire() const { return false; }

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer);
};

/// Only while the archer has at most four stars and more than one enemy is left.
class EHAOEArrow : public EHArrowRain {
public:
    bool isSkillMeetConditionToAutoRelease() override;
};

/// The burning rain: stronger, and a pause before the hand-back.
class EHFireArrow : public EHArrowRain {
protected:
    DataBuffs::TempleType templeSlot() const override { return DataBuffs::TempleType::Skill3; }
    bool isFire() const override { return true; }
};

/// One arrow at one enemy, chosen by auto battle when it is the last.
class EHShoot : public EHCareerSkill {
public:
    Template bullet;
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override;
    Number damageCaused(BXBattleUnit& performer, BXBattleUnit& target);

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target);
};

}  // namespace tw
