#pragma once

#include "engine/scene/component.h"

namespace tw {

class BXHeroSelect;
class BXHeroesSelect;
class EHHirePanel;
class EHKnightManagePanel;

/// A door to the tavern, the team, the knights or the knight picker for development plays, shown only when a launch
/// option asks for it. The picker's door opens it in `pickMode`, so that lists no panel opens yet can be played.
class TavernDevDoor : public Component {
public:
    bool shown = false;
    Ref<EHHirePanel> tavern;
    Ref<BXHeroSelect> team;
    Ref<EHKnightManagePanel> knights;
    Ref<BXHeroesSelect> picker;
    /// A `KnightSelectType`; the dispatch list unless a launch option sets another.
    int pickMode = 2;

    void open();
    void openTeam();
    void openKnights();
    void openPicker();

private:
    void start() override;
};

}  // namespace tw
