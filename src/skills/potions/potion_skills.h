#pragma once

#include "core/number.h"
#include "engine/sequence/sequence.h"
#include "skills/careers/career_skill.h"

namespace tw {

// The buff and restore effects of battle potions. Each has a potion start, where the drinker spends no MP and the
// values come from the potion, and a paid skill start with fixed or computed values for a unit that holds it as a
// skill. Every one of them takes the drinker's turn and hands it back at once when its effect has landed.

/// A potion effect, which is never chosen for an automatic turn unless it says otherwise.
template <class... Values>
class EHPotionEffect : public EHPotionStartable<Values...> {
public:
    bool isSkillMeetConditionToAutoRelease() override { return false; }
};

/// Raises one unit's DEF to a set value for some turns.
class EHAddDef : public EHPotionEffect<int, int> {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, int def, int defLastTime) override;
};

/// Adds to one unit's STR for some turns; a second use stacks on the first.
class EHAddStr : public EHPotionEffect<Number, int> {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number str, int strLastTime) override;
};

/// Restores HP and MP of one unit, each only when its value is above 0.
class EHAddHpMp : public EHPotionEffect<Number, Number> {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    /// Picks the first knight at half MP or below.
    bool isSkillMeetConditionToAutoRelease() override;

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number healHpVal,
                          Number healMpVal) override;
};

/// Adds to one unit's HP regeneration for some turns.
class EHHpRegen : public EHPotionEffect<Number, int> {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number hpRegen,
                          int lastTimes) override;
};

/// Adds to one knight's MP regeneration for some turns; an enemy only shows the state.
class EHMpRegen : public EHPotionEffect<int, int> {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, int mpRegen, int lastTimes) override;
};

}  // namespace tw
