#pragma once

#include "engine/scene/component.h"

namespace tw {

/// Tells the player, in a box, when the game cannot be saved: once for each run of failed saves, which the autosave
/// goes on trying. Scenes that save place it beside the autosave. A close whose save failed untold is held once, so
/// that the player learns it before the game is gone.
class SaveFailureNotice : public Component {
private:
    void onEnable() override;
    void onDisable() override;
    void update() override;
};

}  // namespace tw
