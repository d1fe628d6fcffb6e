#pragma once

#include "knights/hire/hire_rules.h"

namespace tw {

class BXBasicProperty;

/// Stores a drawn knight at once, without a preview: its stats grow in `block`, and it gets the fight force, hash code
/// and hiring counters that a previewed grant of the same knight would. Returns its hash code.
int storeDrawnKnight(BXBasicProperty& block, const hire::DrawnKnight& knight);
/// The goal counters that every hire advances.
void countKnightHire(int id, int rarity);

}  // namespace tw
