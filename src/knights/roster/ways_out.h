#pragma once

#include "engine/scene/ref.h"

namespace tw {

class EHDecorationPanel;
class EHHirePanel;
class Object;

/// The knight screens' two ways out, to the tavern and to the castle. Each marks the trip as coming from the knights,
/// so the panel's close refills them, and opens the panel just above `from`: panels draw in sibling order, and what a
/// knight screen opens must lie over it yet below the layers over every panel (dialogs, the tutorial's spotlight).
void openTavernAbove(const Object& from, const Ref<EHHirePanel>& tavern);
void openCastleAbove(const Object& from, const Ref<EHDecorationPanel>& castle);

}  // namespace tw
