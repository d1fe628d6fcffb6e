/*
 * Puts the game in the state a finished run leaves behind, then opens the named panel and fills
 * whichever result, boss, revive or chest component it carries. The run has to be prepared before
 * level, drops and gold are set, since those are the run's outcome.
 */
#include "progression/results/run_panels_preview.h"

#include <algorithm>

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "progression/dimension/eh_dimension_boss.h"
#include "progression/results/game_revive.h"
#include "progression/results/game_success.h"
#include "progression/rewards/bonus_chests.h"
#include "ui/panels/ui_effect_manager.h"

namespace tw {

TW_COMPONENT(RunPanelsPreview) {
    TW_FIELD(show);
    TW_FIELD(level);
    TW_FIELD(gold);
    TW_FIELD(kinds);
    TW_FIELD(gameType);
}

void RunPanelsPreview::start() {
    BXGameManager& game = BXGameManager::Instance();
    game.prepareRun(gameType, 1, BXDataManager::Instance().GetCoin());
    game.currentLevel = level;
    // As after a real run: the best before it, then the levels it won written to the record.
    BXDataManager& data = BXDataManager::Instance();
    game.lastMaxPassLevel = data.GetMaxPassLevel();
    // Raises the record but never lowers it. Level 11 with a best of 4 writes 10, and the 4 kept
    // above makes it a new best.
    if (data.GetMaxPassLevel() < level - 1) data.SetMaxPassLevel(level - 1);
    const int brought = std::clamp(kinds, 0, static_cast<int>(game.dropMaterials.size()));
    for (int kind = 0; kind < brought; ++kind) game.dropMaterials[static_cast<std::size_t>(kind)] = kind == 0 ? 3 : 1;
    // Added after prepareRun was handed the balance, so it counts as the run's earnings.
    data.AddCoin(gold);
    const Ref<Object> panel = object().find(show);
    if (!panel) return;
    UIEffectManager::Instance().showAnimFadeIn(panel);
    if (const Ref<BXGameSuccess> result = panel->get<BXGameSuccess>()) result->initGameSuccessPanel(goldGotInRun());
    if (const Ref<EHBossGameSuccess> boss = panel->get<EHBossGameSuccess>())
        boss->initGameSuccessPanel(goldGotInRun(), boss->isSuccessLayer);
    if (const Ref<EHGameRevive> revive = panel->get<EHGameRevive>()) revive->initGameRevive();
    if (const Ref<BXBonus> chests = panel->get<BXBonus>()) chests->InitAllBonus();
}

}  // namespace tw
