#pragma once

#include <string>

#include "core/enums.h"
#include "core/number.h"
#include "data/buffs.h"
#include "engine/layout/template.h"
#include "engine/math/geometry.h"
#include "engine/sequence/sequence.h"

namespace tw {

class BXBasicSkillController;
class BXBattleManager;
class BXBattleUnit;

// The steps that the career skills share, written once: the strike pose, the cast, the critical roll, a resisted hit,
// a volley over the whole wave with its vampire share and the return to rest. The freeze-frame is the basic attack's.
namespace skill_steps {

/// A unit's name for the log, or "nobody".
std::string nameOf(const Ref<BXBattleUnit>& unit);

/// The temple value of a career's skill slot, in percent, read anew at each use.
int templeValue(CareerType career, DataBuffs::TempleType slot);

/// Pays the skill's MP on the performer.
void payMp(const BXBasicSkillController& skill, BXBattleUnit& performer);

/// Plays the strike once and waits the figure's hit moment (0.2 s for a figure without one).
Sequence IEStrikePose(Ref<BXBattleUnit> performer);
/// Sends `missile` from the performer to the target, to fly for `seconds` on the performer's own sequences; nothing
/// flies when either is gone.
void launchMissile(const Ref<BXBattleUnit>& performer, const Ref<BXBattleUnit>& target, const Template& missile,
                   float seconds);
/// How a cast opens: the strike pose, the cast glow (a rune ring for magic) and the cast's length.
Sequence IECastOpening(Ref<BXBattleUnit> performer, bool magic, float castLastTime);
float hitMoment(const BXBattleUnit& performer);

/// The cast glow at the performer: the rune ring for spells, the plain one for blows.
void castGlow(const BXBattleUnit& performer, bool magic);
void rest(BXBattleUnit& performer);

/// Where effects on the unit play, and the middle of one side for the effects that cover it.
Vec2 effectPoint(const BXBattleUnit& unit);
Vec2 castCenter(const BXBattleManager& manager, bool knights = false);

/// One roll for the whole use: clears the skill's mark, and when the roll is under CRI sets it and grows `value`.
Number criticalRoll(BXBasicSkillController& skill, const BXBattleUnit& performer, const Number& value);
/// At least 1 before any reduction.
Number atLeastOne(const Number& value);

/// One resisted hit through the damage pipeline; the struck unit's critical mark is set from `critical` first.
Number strike(BXBattleUnit& target, const Number& damage, bool magic, Ref<BXBattleUnit> performer, bool critical);
/// The same hit on every enemy of the wave, dead ones included (they take 0); the total dealt.
Number strikeWave(const BXBattleManager& manager, const Number& damage, bool magic, bool critical);
/// The vampire power's heal for a volley: the total over the whole wave's count.
void waveVampire(BXBattleUnit& performer, const BXBattleManager& manager, const Number& total);

/// The battlefield-wide moment: vignette and shake on, or off.
void skillCameraEffect(const BXBattleUnit& performer, bool shown);

}  // namespace skill_steps
}  // namespace tw
