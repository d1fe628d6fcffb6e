/*
 * Shows a single knight over the battle screens and lets the player go on to the tavern or the
 * castle from there. knightsInit both opens the popup and fills it, and puts the game in battle
 * selection mode; closeBtnTapped ends the selection and refreshes what lies beneath. The two ways
 * out lift their panel above the popup before showing it.
 */
#include "knights/roster/eh_knight_select.h"

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "knights/hire/eh_hire_panel.h"
#include "knights/hire/eh_hire_ten_panel.h"
#include "knights/roster/bx_hero_detail.h"
#include "town/castle/eh_decoration_panel.h"
#include "ui/panels/ui_effect_manager.h"

namespace tw {

TW_COMPONENT(EHKnightSelect) {
    TW_FIELD(heroDetail);
    TW_FIELD(InBattleGo);
    TW_OPTIONAL(hirePanel);
    TW_OPTIONAL(decorationPanel);
    TW_OPERATION(knightsInit);
    TW_OPERATION(gotoHireBtnTapped);
    TW_OPERATION(gotoDecorationPanelBtnTapped);
    TW_OPERATION(closeBtnTapped);
}

void EHKnightSelect::knightsInit(int hashcode) {
    BXGameManager& game = BXGameManager::Instance();
    game.isSelectKnight = true;
    game.knightSelectType = KnightSelectType::Battle;
    // Called again while open, the popup changes to the new knight without playing the fade a
    // second time.
    if (!object().activeSelf()) UIEffectManager::Instance().showAnimFadeIn(object());
    heroDetail->object().setActive(true);
    heroDetail->InitHeroDetailPanel(hashcode);
    InBattleGo->setActive(BXDataManager::Instance().GetHeroState(hashcode) != 0);
}

// Sibling indexes can be compared just under one parent, so a panel placed elsewhere is left
// alone, as is one already above the popup.
void EHKnightSelect::raiseAbovePopup(Object& panel) const {
    // Panels draw in sibling order: what the popup opens goes just above it, below the layers over every panel.
    if (panel.parent() == object().parent() && panel.siblingIndex() < object().siblingIndex())
        panel.setSiblingIndex(object().siblingIndex());
}

void EHKnightSelect::gotoHireBtnTapped() {
    // Set before showPanel so that it already holds while the tavern opens.
    BXGameManager::Instance().isFromKnightManagerPanel = true;
    if (!hirePanel) return;
    raiseAbovePopup(hirePanel->object());
    hirePanel->showPanel();
}

void EHKnightSelect::gotoDecorationPanelBtnTapped() {
    if (!decorationPanel) return;
    BXGameManager::Instance().isFromKnightManagerPanel = true;
    Object& panel = decorationPanel->object();
    raiseAbovePopup(panel);
    // The fade does not stand in for a scale: a panel left shrunk by an earlier animation would
    // otherwise open at that size.
    panel.setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(Ref<Object>(panel));
    decorationPanel->initDecoration();
}

void EHKnightSelect::closeBtnTapped() {
    // From here BtnTapped on a knight's cell returns at once, until another list starts a
    // selection.
    BXGameManager::Instance().isSelectKnight = false;
    UIEffectManager::Instance().hideAnimFadeOut(object());
    // A ten-hire result under this view shows its knights as they now are, a fired one gone.
    for (const Ref<EHHireTenPanel>& ten : scenes().findAll<EHHireTenPanel>()) ten->initKnights();
}

}  // namespace tw
