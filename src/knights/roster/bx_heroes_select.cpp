#include "knights/roster/bx_heroes_select.h"

#include <algorithm>

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "knights/hire/eh_hero_info.h"
#include "knights/hire/eh_hire_panel.h"
#include "knights/improve/eh_train_panel.h"
#include "knights/roster/bx_hero_select.h"
#include "knights/roster/bx_single_item.h"
#include "state/records/knights.h"
#include "ui/panels/ui_effect_manager.h"

namespace tw {
namespace {

// Which knights a mode lists; the modes of features not here list every knight.
bool listed(KnightSelectType mode, const GDEHeroData& hero) {
    switch (mode) {
        case KnightSelectType::Battle: return hero.state() != 1;
        case KnightSelectType::Dispatch: return hero.state() != 2;
        case KnightSelectType::Mission: return hero.state() != 3;
        case KnightSelectType::Recruit: return hero.state() != 4;
        default: return true;
    }
}

bool choosesForTraining(KnightSelectType mode) {
    return mode == KnightSelectType::Train || mode == KnightSelectType::TrainConsume;
}

}  // namespace

TW_COMPONENT(BXHeroesSelect) {
    TW_FIELD(items);
    TW_FIELD(heroInfo);
    TW_FIELD(emptyKnightPanel);
    TW_FIELD(battleBtn);
    TW_OPTIONAL(heroSelectPanel);
    TW_OPTIONAL(hirePanel);
    TW_OPTIONAL(confirmBtn);
    TW_OPERATION(heroesInit);
    TW_OPERATION(ChooseCurrentKnightToBattle);
    TW_OPERATION(ConfirmBtnClick);
    TW_OPERATION(closeBtnTapped);
    TW_OPERATION(gotoHireBtnTapped);
}

void BXHeroesSelect::trainKnightsInit(std::vector<int> listed, int targetHashcode) {
    _leftOut = std::move(listed);
    if (targetHashcode != 0) _leftOut.push_back(targetHashcode);
    heroesInit();
    _leftOut.clear();
}

void BXHeroesSelect::heroesInit() {
    const KnightSelectType mode = BXGameManager::Instance().knightSelectType;
    itemsCount = 0;
    for (const RecordRef<GDEHeroData>& hero : BXDataManager::Instance().GetHeroOwned()) {
        if (!hero || !listed(mode, *hero) || itemsCount >= static_cast<int>(items.size())) continue;
        if (std::ranges::find(_leftOut, hero->hashCode()) != _leftOut.end()) continue;
        BXSingleItem& cell = *items[itemsCount++];
        cell.object().setActive(true);
        cell.InitBattleHero(*hero);
        cell.SetSelectUI_SelectMode(false);
    }
    for (int i = itemsCount; i < static_cast<int>(items.size()); ++i) items[i]->object().setActive(false);
    emptyKnightPanel->setActive(itemsCount == 0);
    heroInfo->initDataEmpty();
    heroInfo->object().setActive(false);
    battleBtn->setActive(false);
    if (confirmBtn) confirmBtn->setActive(false);
    if (itemsCount > 0) previewKnight(*items[0]);
}

void BXHeroesSelect::previewKnight(BXSingleItem& cell) {
    for (int i = 0; i < itemsCount; ++i) items[i]->SetSelectUI_SelectMode(items[i].get() == &cell);
    EHHeroInfo& info = *heroInfo;
    info.object().setActive(true);
    info.currentSelectHeroId = cell.itemId;
    info.currentSelectHeroHashCode = cell.itemHashcode;
    info.initHeroInfoPanel();
    const KnightSelectType mode = BXGameManager::Instance().knightSelectType;
    const bool choosing = choosesForTraining(mode) && confirmBtn;
    // A potion is used by a tap on a knight's cell; there is no seat to fill.
    battleBtn->setActive(!choosing && mode != KnightSelectType::UsePotion);
    if (confirmBtn) confirmBtn->setActive(choosing);
}

void BXHeroesSelect::ConfirmBtnClick() {
    const KnightSelectType mode = BXGameManager::Instance().knightSelectType;
    if (!choosesForTraining(mode)) {
        ChooseCurrentKnightToBattle();
        return;
    }
    const int hashCode = heroInfo->currentSelectHeroHashCode;
    if (hashCode == 0 || !trainPanel || !BXDataManager::Instance().GetHeroOwnedByHashcode(hashCode)) return;
    if (mode == KnightSelectType::Train) {
        trainPanel->chooseKnightToTrain(hashCode);
    } else {
        trainPanel->RefreshHeroData();
        trainPanel->addKnightToTrain(hashCode);
    }
    closeBtnTapped();
}

void BXHeroesSelect::ChooseCurrentKnightToBattle() {
    BXDataManager& dm = BXDataManager::Instance();
    const int hashCode = heroInfo->currentSelectHeroHashCode;
    if (hashCode == 0 || !dm.GetHeroOwnedByHashcode(hashCode)) return;
    if (dm.GetHeroState(hashCode) != 0) dm.removeFromTeam(hashCode);
    dm.SetHeroTeam(BXGameManager::Instance().currentHeroTeamIndex, hashCode);
    if (heroSelectPanel) heroSelectPanel->HeroPanelInit();
    closeBtnTapped();
}

void BXHeroesSelect::closeBtnTapped() {
    BXGameManager::Instance().isSelectKnight = false;
    UIEffectManager::Instance().hideAnimFadeOut(object());
}

void BXHeroesSelect::gotoHireBtnTapped() {
    closeBtnTapped();
    if (hirePanel) hirePanel->showPanel();
}

}  // namespace tw
