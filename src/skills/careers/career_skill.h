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
    /// True when more than two enemies still stand: the volleys are kept for a crowd.
    bool crowdRemains() const;

    /// A blow that the dark field carries to every enemy of the wave in turn, dead ones included: the strike, the
    /// field, then one hit each 0.1 s, past the enemies' resistance. Only the first hit names the performer, so only
    /// it carries the performer's passives. With `vampire` the performer takes the vampire power's share of the total
    /// over the whole wave. Hands back with the long end.
    Sequence IEFieldStrike(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number damage, bool vampire);
    /// Called after each hit of the field strike.
    virtual void afterFieldHit(BXBattleUnit& /*performer*/, const Ref<BXBattleUnit>& /*target*/) {}
};

/// A career skill that a potion can also start: the drinker spends no MP and the figures, `Values`, come from the
/// potion, where the paid start works them out. Both hand them to the same sequence.
template <class... Values>
class EHPotionStartable : public EHCareerSkill {
public:
    void PotionStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Values... values) {
        if (!beginUse(performer, target, false)) return;
        run(IEStartSkill(performer, target, values...));
    }

protected:
    virtual Sequence IEStartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Values... values) = 0;
};

}  // namespace tw
