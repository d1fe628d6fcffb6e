#pragma once

#include "skills/careers/career_skill.h"

namespace tw {

// The attacks that belong to no career: a knight uses them through the battle potions, and each can also stand on a
// skill row. Their performer is a knight, their targets the monsters.

/// A thunderclap on one monster for three quarters of the performer's magic power, past its resistance.
class EHBoom : public EHPotionStartable<Number> {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override { return crowdRemains(); }
    Number damageCaused(BXBattleUnit& performer, BXBattleUnit& target);

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number damage) override;
};

/// Blinds one monster: its attacks miss at the given chance for the given turns.
class EHBlind : public EHPotionStartable<int, int> {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override { return false; }

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, int ratio, int turns) override;
};

/// What the two wave poisons share: paid, the row's poison a turn for the row's turns; from a potion, its figures.
class EHWavePoison : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    void PotionStartSkill(Ref<BXBattleUnit> performer, Number damage, int damageLastTime);
    bool isSkillMeetConditionToAutoRelease() override { return false; }

protected:
    virtual Sequence IEStartSkill(Ref<BXBattleUnit> performer, Number damage, int turns) = 0;
};

/// Poisons every monster of the wave for the given damage a turn.
class EHPoisonAll : public EHWavePoison {
private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Number damage, int turns) override;
};

/// The performer gives its life to poison every monster that is not immune.
class EHKillSelfPoisonAll : public EHWavePoison {
private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Number damage, int turns) override;
};

/// The performer pays with its own HP for a heavy blow on a random living monster.
class EHDamageSelfAndRandomEnemy : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    void PotionStartSkill(Ref<BXBattleUnit> performer, Number damageSelf, Number damage);
    bool isSkillMeetConditionToAutoRelease() override { return false; }
    Number damageCaused(BXBattleUnit& performer, BXBattleUnit& target);

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Number damageSelf, Number damage);
};

/// A furious blow on one monster for twice the performer's strength; it may be critical.
class EHRage : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override { return false; }

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target);
};

}  // namespace tw
