/*
 * Fills the cells from a list of hash codes and, after a delay, lights those whose knight ranks
 * high enough. From then on the cells' own hash codes are the state: initKnights redraws from them
 * and showKnight opens the detail view with one, so the list is not kept. Both ways of drawing end
 * in showCell, but only initTenKnights starts lights.
 */
#include "knights/hire/eh_hire_ten_panel.h"

#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "knights/roster/bx_single_item.h"
#include "knights/roster/eh_knight_select.h"
#include "state/records/knights.h"
#include "ui/panels/ui_effect_manager.h"

namespace tw {
namespace {

constexpr int kLitRarity = 5;
constexpr float kLightDelaySeconds = 1;

}  // namespace

TW_COMPONENT(EHHireTenPanel) {
    TW_FIELD(items);
    TW_FIELD(lightsAnim);
    TW_OPTIONAL(knightDetail);
    TW_OPERATION(initKnights);
    TW_OPERATION(showKnight);
    TW_OPERATION(closeBtnTapped);
}

void EHHireTenPanel::initTenKnights(const std::vector<int>& knights) {
    // A light still waiting from an earlier call would otherwise come on over the new knights.
    stopSequences();
    for (const Ref<Object>& light : lightsAnim) light->setActive(false);
    for (int j = 0; j < static_cast<int>(items.size()); ++j) {
        const int hashCode = j < static_cast<int>(knights.size()) ? knights[static_cast<std::size_t>(j)] : 0;
        showCell(j, hashCode);
        const RecordRef<GDEHeroData> hero = BXDataManager::Instance().GetHeroOwnedByHashcode(hashCode);
        // IEShowAnim indexes the lights unchecked, so the bound is tested here; there may be fewer
        // lights than cells.
        if (hero && hero->lv() >= kLitRarity && j < static_cast<int>(lightsAnim.size())) run(IEShowAnim(j));
    }
}

void EHHireTenPanel::initKnights() {
    for (int j = 0; j < static_cast<int>(items.size()); ++j)
        showCell(j, items[static_cast<std::size_t>(j)]->itemHashcode);
}

void EHHireTenPanel::showCell(int index, int hashCode) {
    BXSingleItem& cell = *items[static_cast<std::size_t>(index)];
    const RecordRef<GDEHeroData> hero = BXDataManager::Instance().GetHeroOwnedByHashcode(hashCode);
    cell.object().setActive(static_cast<bool>(hero));
    if (!hero) {
        // Zero marks the cell as empty, so showKnight ignores it.
        cell.itemHashcode = 0;
        if (index < static_cast<int>(lightsAnim.size())) lightsAnim[static_cast<std::size_t>(index)]->setActive(false);
        return;
    }
    cell.InitBattleHero(*hero);
}

Sequence EHHireTenPanel::IEShowAnim(int index) {
    co_await waitSeconds(kLightDelaySeconds);
    lightsAnim[static_cast<std::size_t>(index)]->setActive(true);
}

void EHHireTenPanel::showKnight(int index) {
    if (index < 0 || index >= static_cast<int>(items.size()) || !knightDetail) return;
    const int hashCode = items[static_cast<std::size_t>(index)]->itemHashcode;
    if (hashCode != 0) knightDetail->knightsInit(hashCode);
}

void EHHireTenPanel::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(object());
}

}  // namespace tw
