#include "knights/hire/tavern_dev_door.h"

#include "engine/scene/declare.h"
#include "knights/hire/eh_hire_panel.h"

namespace tw {

TW_COMPONENT(TavernDevDoor) {
    TW_FIELD(shown);
    TW_FIELD(tavern);
    TW_OPERATION(open);
}

void TavernDevDoor::start() {
    object().setActive(shown);
}

void TavernDevDoor::open() {
    tavern->showPanel();
}

}  // namespace tw
