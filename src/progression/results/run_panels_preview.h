#pragma once

#include <string>

#include "core/enums.h"
#include "engine/scene/component.h"

namespace tw {

/// A dev scene's opener for the panels that end a run, so that they can be looked at and tapped without fighting:
/// "GameSuccessLayer", "GameFailLayer", "GameReviveLayer", "BonusLayer" or a dimension boss's
/// "GameSuccessDimensionBossLayer" and "GameFailDimensionBossLayer", as the battle would open them.
class RunPanelsPreview : public Component {
public:
    std::string show;
    int level = 11;
    int gold = 1280;
    /// Kinds of material the run brought, the first kinds of the table, three of the first and one of each other.
    int kinds = 2;
    /// The kind of run that ended: a Hut run pays its oathstones, a Mountain run its potions.
    GameType gameType = GameType::Normal;

private:
    void start() override;
};

}  // namespace tw
