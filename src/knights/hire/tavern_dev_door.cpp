/*
 * Opens the tavern, team, knight or picker panel straight from a development button. Only the
 * tavern is required; the other three do nothing when their panel is not set.
 */
#include "knights/hire/tavern_dev_door.h"

#include "core/game_manager.h"
#include "engine/scene/declare.h"
#include "knights/hire/eh_hire_panel.h"
#include "knights/roster/bx_hero_select.h"
#include "knights/roster/bx_heroes_select.h"
#include "knights/roster/eh_knight_manage_panel.h"
#include "ui/panels/ui_effect_manager.h"

namespace tw {

TW_COMPONENT(TavernDevDoor) {
    TW_FIELD(shown);
    TW_FIELD(tavern);
    TW_OPTIONAL(team);
    TW_OPTIONAL(knights);
    TW_OPTIONAL(picker);
    TW_FIELD(pickMode);
    TW_OPERATION(open);
    TW_OPERATION(openTeam);
    TW_OPERATION(openKnights);
    TW_OPERATION(openPicker);
}

void TavernDevDoor::start() {
    // Hides the whole door object, and its buttons with it, unless `shown` was set before start.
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

void TavernDevDoor::openPicker() {
    if (!picker) return;
    BXGameManager& game = BXGameManager::Instance();
    // The picker's mode lives in the shared game manager, so it is set before heroesInit, in the
    // same order as EHImproveTab::openPicker.
    game.isSelectKnight = true;
    game.knightSelectType = static_cast<KnightSelectType>(pickMode);
    picker->object().setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(picker->object());
    picker->heroesInit();
}

}  // namespace tw
