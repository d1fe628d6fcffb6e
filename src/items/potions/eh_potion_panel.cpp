/*
 * Shows the battle's potion list and carries a chosen potion from the bag to the battle. Opening
 * the list fills the page and clears the detail; a selected potion then supplies the texts and the
 * special string. Use takes one potion from the bag, records its id as pending and gives the
 * battle manager the target kind, function and values. The pending id is cleared when the battle
 * reports a start, or when the potion is given back by a cancel or by the detail being destroyed.
 */
#include "items/potions/eh_potion_panel.h"

#include "battle/bar/action_panel.h"
#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/battle_manager.h"
#include "battle/flow/game_controller.h"
#include "battle/units/battle_unit.h"
#include "battle/units/skill_controller.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "items/bag/eh_page_controller.h"
#include "items/bag/eh_single_bag_item.h"
#include "items/potions/potion_text.h"
#include "ui/panels/ui_effect_manager.h"

namespace tw {

TW_COMPONENT(EHPotionDetail) {
    TW_FIELD(itemName);
    TW_FIELD(itemNum);
    TW_FIELD(itemImg);
    TW_FIELD(levelText);
    TW_FIELD(frameImg);
    TW_FIELD(itemDes);
    // Optional because findBattle fills in this and cancelBtn from the running battle when they
    // are not set.
    TW_OPTIONAL(battleManager);
    TW_FIELD(potionPanel);
    TW_FIELD(useBtn);
    TW_OPTIONAL(cancelBtn);
    TW_OPERATION(useBtnTapped);
    TW_OPERATION(cancelUseBtnTapped);
}

TW_COMPONENT(EHPotionPanel) {
    TW_FIELD(potionDetail);
    TW_FIELD(pageController);
    TW_OPTIONAL(scrollRect);
    TW_FIELD(potionEmptyHintText);
    TW_OPERATION(closeBtnTapped);
}

namespace {

// Gives null when the table is not available or has no such id, so callers must test the result.
const TableRow* potionRow(int id) {
    const TableList list = BXDataManager::Instance().ReadFromCSV("potion");
    return list ? list->find("id", std::to_string(id)) : nullptr;
}

std::string cellOf(const TableRow& row, const char* column) {
    const auto found = row.find(column);
    return found == row.end() ? std::string() : found->second;
}

}  // namespace

// The list

void EHPotionPanel::initPotionPanel() {
    if (pageController) {
        pageController->type = BXConstants::BagItemsType::Prop;
        pageController->ItemsInit();
    }
    if (potionDetail) potionDetail->initEmptyPotionPanel();
    // A first slot that is missing or has item id 0 counts as an empty list.
    const bool empty = !pageController || pageController->items.empty() || !pageController->items.front() ||
                       pageController->items.front()->itemId == 0;
    if (potionEmptyHintText) potionEmptyHintText->setText(empty ? BXGameManager::T("NO_POTION_USE") : std::string());
    resetScollViewPosition();
}

void EHPotionPanel::resetScollViewPosition() {
    if (scrollRect) UIEffectManager::Instance().ScrollToTop(scrollRect);
}

void EHPotionPanel::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(&object()));
    BXGameManager& game = BXGameManager::Instance();
    game.releasePause(object());
    // Read after this panel has released its own pause, so the battle stays paused only if
    // pausedByOverlay still reports one.
    game.isGamePaused = game.pausedByOverlay();
}

// The detail

void EHPotionDetail::findBattle() {
    // The list is mounted over the battle, which owns the manager and the cancel button.
    if (!battleManager)
        if (const Ref<BXGameController> game = BXGameController::Instance()) battleManager = game->_battleManager;
    if (!cancelBtn && battleManager) cancelBtn = battleManager->cancelButton;
}

void EHPotionDetail::initEmptyPotionPanel() {
    if (itemImg) itemImg->setSprite("Sprites/empty");
    if (frameImg) frameImg->setSprite("Sprites/empty");
    for (const Ref<Text>& text : {levelText, itemName, itemNum, itemDes})
        if (text) text->setText("");
    // With no current potion, initPotionDetail and useBtnTapped both return early, so nothing can
    // be used until an item is picked.
    currPotion = nullptr;
    if (useBtn) useBtn->setActive(false);
}

void EHPotionDetail::initPotionDetail() {
    if (!currPotion) return;
    const int id = currPotion->itemId;
    const TableRow* row = potionRow(id);
    if (!row) return;
    if (itemImg) itemImg->setSprite("Sprites/PotionImage/" + cellOf(*row, "image"));
    std::string name = BXGameManager::T("POTION_NAME_" + std::to_string(id));
    const std::vector<Sprite>& frames = WMEffectManager::Instance().equipFrameSps;
    const int rarity = DataTables::getInteger(*row, "rarity");
    // Rarity counts from 1 and the frames from 0, so rarity 1 takes frames[0]. A value outside the
    // list leaves the frame as it was.
    if (frameImg && rarity >= 1 && rarity <= static_cast<int>(frames.size()))
        frameImg->setSprite(frames[static_cast<std::size_t>(rarity - 1)]);
    if (levelText) levelText->setText(BXGameManager::T("LV.") + cellOf(*row, "level"));
    // Kept along with target for useBtnTapped, which reads these members and not the table.
    specialStr = cellOf(*row, "special");
    target = cellOf(*row, "target");
    if (currPotion->itemLevel > 1) name += " " + BXGameManager::T("LV.") + std::to_string(currPotion->itemLevel);
    if (itemName) itemName->setText(name);
    if (itemDes)
        itemDes->setText(
            BXDataManager::Instance().GetPotionDes(BXGameManager::T(cellOf(*row, "des")), specialStr, false));
    if (itemNum) itemNum->setText("×" + std::to_string(currPotion->itemNum));
    if (useBtn) useBtn->setActive(true);
}

void EHPotionDetail::parseSpecialStr() {
    findBattle();
    if (!battleManager) return;
    const std::optional<PotionEffect> effect = parsePotionEffect(specialStr, BXDataManager::Instance().getMgDmgPerc());
    if (!effect) return;
    battleManager->potionFuncionName = effect->functionName;
    battleManager->param1 = effect->param1;
    // Written only when the text has a second value: "addHP:50" sets param1 and leaves param2
    // untouched.
    if (effect->param2) battleManager->param2 = *effect->param2;
}

void EHPotionDetail::useBtnTapped() {
    BXGameManager& game = BXGameManager::Instance();
    findBattle();
    // Item id 0 must not get through, because a _pendingId of 0 means that no potion is waiting.
    if (!currPotion || currPotion->itemId == 0 || !battleManager || game.isUsingPotion) return;
    const int id = currPotion->itemId;
    BXDataManager& data = BXDataManager::Instance();
    data.consumePotion(id, 1);
    // Recorded right after the potion leaves the bag, so a cancel or the end of the battle knows
    // what to return.
    _pendingId = id;
    battleManager->potionTarget = target;
    battleManager->potionTargetUnit = nullptr;
    battleManager->showPotionTarget(isRevivePotion(id));
    game.isUsingPotion = true;
    parseSpecialStr();
    data.addAchievementDataByType("usePotion", 1);
    // Closing the list also releases its pause, which lets the battle go on to the choice of
    // target.
    if (potionPanel) potionPanel->closeBtnTapped();
    if (battleManager->potionButton) battleManager->potionButton->setActive(false);
    if (cancelBtn) cancelBtn->setActive(true);
}

// Clearing the id makes a second call do nothing, so one use cannot return two potions.
void EHPotionDetail::givePotionBack() {
    if (_pendingId == 0) return;
    BXDataManager::Instance().addPotion(_pendingId, true, 1);
    _pendingId = 0;
}

void EHPotionDetail::cancelUseBtnTapped() {
    BXGameManager& game = BXGameManager::Instance();
    if (!game.isUsingPotion) return;
    findBattle();
    // Comes before the test for a battle manager, so the potion returns to the bag even when no
    // battle is found.
    givePotionBack();
    if (cancelBtn) cancelBtn->setActive(false);
    game.isUsingPotion = false;
    if (!battleManager) return;
    battleManager->hideOptionalTarget();
    // The potion button comes back only while the battle is waiting for the player to act.
    if (battleManager->potionButton && battleManager->isWaitingPlayerAction)
        battleManager->potionButton->setActive(true);
    const Ref<BXActionPanelController> panel = battleManager->currentActionPanel;
    if (!panel) return;
    panel->refreshSKillsState();
    // Taps the default skill so that the action panel again has a selection in place of the
    // potion.
    if (panel->_defalutSkill) panel->_defalutSkill->BtnTapped();
}

void EHPotionDetail::onDestroy() {
    // Leaving the battle while the potion waits for its target gives it back, and the next battle starts clean.
    if (_pendingId == 0) return;
    givePotionBack();
    // The flag lives in the game manager and not in this component, so it would otherwise stay set
    // and block useBtnTapped.
    BXGameManager::Instance().isUsingPotion = false;
}

}  // namespace tw
