#include "knights/hire/tavern_dev_door.h"

#include "engine/scene/declare.h"
#include "knights/hire/eh_hire_panel.h"
#include "knights/roster/bx_hero_select.h"
#include "knights/roster/eh_knight_manage_panel.h"

namespace tw {

TW_COMPONENT(TavernDevDoor) {
    TW_FIELD(shown);
    TW_FIELD(tavern);
    TW_OPTIONAL(team);
    TW_OPTIONAL(knights);
    TW_OPERATION(open);
    TW_OPERATION(openTeam);
    TW_OPERATION(openKnights);
}

void TavernDevDoor::start() {
    object().setActive(shown);
}

void TavernDevDoor::open() {
    tavern->showPanel();
}

void TavernDevDoor::openKnights() {
    if (knights) knights->showPanel();
}

void TavernDevDoor::openTeam() {
    if (team) team->showPanel();
}

}  // namespace tw
