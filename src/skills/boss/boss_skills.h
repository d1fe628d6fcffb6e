#pragma once

#include "core/enums.h"
#include "skills/careers/career_skill.h"

namespace tw {

// The strikes of the bosses of every tenth level. They sit on the boss's own skill row, cost no MP, and aim at a
// knight as the battle chooses one, though only the area strike touches the knights.

/// An elemental strike of the boss's own land on every knight.
class EHBossAOE : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    /// Half of the boss's turns.
    bool isSkillMeetConditionToAutoRelease() override;
    Number damageCaused(BXBattleUnit& performer, BXBattleUnit& target);

    /// The sound and the effect of a boss kind and model type; sound 0 and effect -1 when it has none, and effect 5
    /// for the boss lightning.
    struct Element {
        int sound = 0;
        int effect = -1;
    };
    static constexpr int kBossLightning = 5;
    static Element elementOf(EnemyType kind, int modelType);

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Number damage);
};

/// The boss heals itself by twice its strength.
class EHBossHeal : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    /// Sometimes, while one of its side is under 40 % of its HP.
    bool isSkillMeetConditionToAutoRelease() override;
    Number healValCaused(BXBattleUnit& performer, BXBattleUnit& target);

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number heal);
};

/// The boss raises its defence to 50 for three turns.
class EHBossShield : public EHCareerSkill {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    /// A fifth of its turns.
    bool isSkillMeetConditionToAutoRelease() override;

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, int def, int turns);
};

}  // namespace tw
