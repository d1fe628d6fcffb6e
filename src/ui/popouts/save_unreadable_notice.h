#pragma once

#include "engine/scene/component.h"

namespace tw {

class WMPopoutController;

/// Asks the player, in a box, what to do when the save is on the device and cannot be read: look again, or begin a new
/// kingdom, which a second box confirms so that the back key alone never gives the old one up. Nothing is saved until
/// one of them is done. The first scene places it, and goes on once the store is loaded.
class SaveUnreadableNotice : public Component {
public:
    enum class Box { None, WhatToDo, NewKingdom };

    /// The box that shows next, once the one showing has closed.
    Box next = Box::WhatToDo;

    void tryAgain();
    void beginNewKingdom();

private:
    void update() override;

    Ref<WMPopoutController> _showing;
};

}  // namespace tw
