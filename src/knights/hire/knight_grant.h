#pragma once

#include <vector>

#include "engine/scene/ref.h"
#include "engine/sequence/sequence.h"
#include "knights/hire/hire_rules.h"

namespace tw {

class BXBasicProperty;
class Object;

/// Stores a drawn knight at once, without a preview: its stats grow in `block`, and it gets the fight force, hash code
/// and hiring counters that a previewed grant of the same knight would. Returns its hash code.
int storeDrawnKnight(BXBasicProperty& block, const hire::DrawnKnight& knight);
/// The goal counters that every hire advances.
void countKnightHire(int id, int rarity);
/// The careers a hire draws from: the unlocked ones, or all nine while the debug switch is set.
std::vector<int> hireCareers();
/// A five-star knight of a drawn career with an exp in its hire band and no star-up, as the 200-gem hire gives.
hire::DrawnKnight drawFiveStarKnight();

/// The summoning that a gem hire plays before it shows what it drew: `view` (if any) opens, the knight's card is
/// hidden, and `anim` plays with its sound for `seconds`. The caller shows the result.
Sequence playSummon(Ref<Object> view, Ref<Object> card, Ref<Object> anim, float seconds);

}  // namespace tw
