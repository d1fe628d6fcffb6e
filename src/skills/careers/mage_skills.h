#pragma once

#include "data/buffs.h"
#include "engine/layout/template.h"
#include "skills/careers/career_skill.h"

namespace tw {

/// The magic power that the mage's spells grow from: MG damage raised by the MG rate.
Number magicPower(const BXBattleUnit& performer);

/// A bolt of magic power flown at one enemy; the temple slot sets its strength.
class EHMageBolt : public EHCareerSkill {
public:
    Template bullet;
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    Number damageCaused(BXBattleUnit& performer, BXBattleUnit& target);

protected:
    virtual DataBuffs::TempleType templeSlot() const { return DataBuffs::TempleType::Skill1; }

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target);
};

/// Auto battle never casts it.
class EHFireball : public EHMageBolt {
public:
    bool isSkillMeetConditionToAutoRelease() override { return false; }

protected:
    DataBuffs::TempleType templeSlot() const override { return DataBuffs::TempleType::Skill1; }
};

class EHEnergyBlast : public EHMageBolt {
protected:
    DataBuffs::TempleType templeSlot() const override { return DataBuffs::TempleType::Skill3; }
};

/// Lightning on every enemy of the wave; also the damage-all potion.
class EHStorm : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    void PotionStartSkill(Ref<BXBattleUnit> performer, Number damage);
    bool isSkillMeetConditionToAutoRelease() override;
    Number damageCaused(BXBattleUnit& performer);

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Number damage);
};

}  // namespace tw
