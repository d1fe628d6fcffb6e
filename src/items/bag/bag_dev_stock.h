#pragma once

#include "engine/scene/component.h"

namespace tw {

/// For development plays only: fills the bag with a few stacks of every kind when a launch option asks for it, so a
/// scripted play can look at a bag that holds something.
class BagDevStock : public Component {
public:
    bool stock = false;

private:
    // The first frame, after the home scene has loaded the records.
    void update() override;
};

}  // namespace tw
