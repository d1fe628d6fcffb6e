#pragma once

#include "engine/scene/component.h"

namespace tw {

/// Tells the player, in a box, when the game cannot be saved: once for each run of failed saves, which the autosave
/// goes on trying. Scenes that save place it beside the autosave.
class SaveFailureNotice : public Component {
private:
    void update() override;
};

}  // namespace tw
