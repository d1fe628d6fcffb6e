#include "knights/hire/tavern_dev_door.h"

#include "engine/scene/declare.h"
#include "knights/hire/eh_hire_panel.h"
#include "knights/roster/bx_hero_select.h"

namespace tw {

TW_COMPONENT(TavernDevDoor) {
    TW_FIELD(shown);
    TW_FIELD(tavern);
    TW_OPTIONAL(team);
    TW_OPERATION(open);
    TW_OPERATION(openTeam);
}

void TavernDevDoor::start() {
    object().setActive(shown);
}

void TavernDevDoor::open() {
    tavern->showPanel();
}

void TavernDevDoor::openTeam() {
    if (team) team->showPanel();
}

}  // namespace tw
