#pragma once

#include "engine/scene/component.h"

namespace tw {

class BXHeroSelect;
class EHHirePanel;
class EHKnightManagePanel;

/// A door to the tavern, the team or the knights for development plays, shown only when a launch option asks for it.
class TavernDevDoor : public Component {
public:
    bool shown = false;
    Ref<EHHirePanel> tavern;
    Ref<BXHeroSelect> team;
    Ref<EHKnightManagePanel> knights;

    void open();
    void openTeam();
    void openKnights();

private:
    void start() override;
};

}  // namespace tw
