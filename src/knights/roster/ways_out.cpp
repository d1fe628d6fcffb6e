/*
 * Opens the tavern or the castle on top of the panel that asks for it, lifting it in sibling order
 * first and marking in BXGameManager where the player came from.
 */
#include "knights/roster/ways_out.h"

#include "core/game_manager.h"
#include "engine/scene/object.h"
#include "knights/hire/eh_hire_panel.h"
#include "town/castle/eh_decoration_panel.h"
#include "ui/panels/ui_effect_manager.h"

namespace tw {
namespace {

void raiseAbove(const Object& from, Object& panel) {
    // Indexes under different parents say nothing about each other, and a panel already higher
    // keeps its place.
    if (panel.parent() == from.parent() && panel.siblingIndex() < from.siblingIndex())
        panel.setSiblingIndex(from.siblingIndex());
}

}  // namespace

void openTavernAbove(const Object& from, const Ref<EHHirePanel>& tavern) {
    BXGameManager::Instance().isFromKnightManagerPanel = true;
    if (!tavern) return;
    raiseAbove(from, tavern->object());
    tavern->showPanel();
}

void openCastleAbove(const Object& from, const Ref<EHDecorationPanel>& castle) {
    if (!castle) return;
    BXGameManager::Instance().isFromKnightManagerPanel = true;
    Object& panel = castle->object();
    raiseAbove(from, panel);
    // Restores full size before the fade, in case the panel was last left scaled down.
    panel.setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(Ref<Object>(panel));
    castle->initDecoration();
}

}  // namespace tw
