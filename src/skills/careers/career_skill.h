#pragma once

#include "battle/units/skill_controller.h"
#include "core/number.h"

namespace tw {

class BXBattleManager;

/// What every career skill does as it starts: the base start, the guard against a second run, the marks, and the MP
/// when the use is paid for (a potion's use is not).
class EHCareerSkill : public BXBasicSkillController {
protected:
    /// Also writes the cost on the button's badge.
    void start() override;
    /// False when the skill is already running and this start must do nothing.
    bool beginUse(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, bool paid);
    /// The manager that the automatic conditions read.
    BXBattleManager* panelManager() const;
};

}  // namespace tw
