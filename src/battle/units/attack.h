#pragma once

#include "battle/units/skill_controller.h"
#include "core/number.h"

namespace tw {

/// The default attack every knight and enemy has: no MP, a physical hit, and what auto battle falls back to.
class BXAttack : public BXBasicSkillController {
public:
    void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) override;
    bool isSkillMeetConditionToAutoRelease() override { return true; }
    Number damageCaused(BXBattleUnit& performer, BXBattleUnit& target);

private:
    Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target);
};

}  // namespace tw
