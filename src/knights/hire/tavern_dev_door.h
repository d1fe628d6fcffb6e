#pragma once

#include "engine/scene/component.h"

namespace tw {

class BXHeroSelect;
class EHHirePanel;

/// A door to the tavern or the team for development plays, shown only when a launch option asks for it.
class TavernDevDoor : public Component {
public:
    bool shown = false;
    Ref<EHHirePanel> tavern;
    Ref<BXHeroSelect> team;

    void open();
    void openTeam();

private:
    void start() override;
};

}  // namespace tw
