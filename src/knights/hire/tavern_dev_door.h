#pragma once

#include "engine/scene/component.h"

namespace tw {

class EHHirePanel;

/// A door to the tavern for development plays, shown only when a launch option asks for it.
class TavernDevDoor : public Component {
public:
    bool shown = false;
    Ref<EHHirePanel> tavern;

    void open();

private:
    void start() override;
};

}  // namespace tw
