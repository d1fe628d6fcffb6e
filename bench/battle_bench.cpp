#include <benchmark/benchmark.h>

#include <chrono>

#include <fmt/format.h>

#include "battle/damage/hp_controller.h"
#include "battle/flow/battle_manager.h"
#include "battle/flow/game_controller.h"
#include "battle/units/battle_unit.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "state/record_store.h"
#include "state/records/settings.h"

namespace tw {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kEnemySlots = 5;

// Six knights fighting five enemies alone, not drawn, until the first wave is placed and set going.
void openSixAgainstFive() {
    GDEDataManager::InitFromText("{}");
    BXDataManager& data = BXDataManager::Instance();
    const int ids[] = {1201, 301201, 101201, 201201, 401201, 501201};
    for (int seat = 0; seat < 6; ++seat) {
        const int hash = data.getKnightUniqHashcode(fmt::format("bench{}", seat));
        data.setHeroOwned(ids[seat], 1, Number(1), hash, "", Number(0), 0);
        data.SetHeroTeam(seat, hash);
    }
    data.settingData->isAutoBattle(true);
    BXGameManager& game = BXGameManager::Instance();
    game.prepareRun(GameType::Normal, 7, Number(0));
    // Nobody falls, so the wave lasts the whole measurement.
    game.DEBUG_GODLIKE = true;
    scenes().loadNow("GameScene");
    const Ref<BXGameController> controller = BXGameController::Instance();
    while (controller->enemyParent->childCount() == 0) engine().step(kFrameSeconds);
    controller->enemyParent->destroyChildren();
    engine().step(kFrameSeconds);
    for (int slot = 0; slot < kEnemySlots; ++slot)
        controller->addEnemy(10003, slot, controller->currentLevelEnvironment, EnemyType::Normal, false);
    while (controller->_battleManager->allUnits.empty()) engine().step(kFrameSeconds);
    // Nor does an enemy: the wave stays at five.
    for (const Ref<BXBattleUnit>& enemy : controller->_battleManager->allEnermyUnits)
        enemy->_hpController->MaxHp = enemy->_hpController->CurrentHp = Number(1'000'000'000);
}

/// The logic of one frame of that fight. The goal is 0.3 ms.
void battleFrame(benchmark::State& state) {
    const Engine running;
    openSixAgainstFive();
    for ([[maybe_unused]] auto frame : state) engine().step(kFrameSeconds);
    const Ref<BXBattleManager> manager = BXGameController::Instance()->_battleManager;
    state.counters["knights"] = static_cast<double>(manager->allHeroUnits.size());
    state.counters["enemies"] = static_cast<double>(manager->allEnermyUnits.size());
    state.counters["turns"] = manager->turnsStarted;
    BXGameManager::Instance().DEBUG_GODLIKE = false;
}
BENCHMARK(battleFrame)->Unit(benchmark::kMicrosecond);

/// A minute of the same fight, stepped as fast as it goes. The goal is 100 times real time.
void battleMinute(benchmark::State& state) {
    const Engine running;
    openSixAgainstFive();
    double speedUp = 0;
    for ([[maybe_unused]] auto run : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 60 * 60; ++frame) engine().step(kFrameSeconds);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        speedUp = 60 / seconds;
    }
    state.counters["times_real_time"] = speedUp;
    BXGameManager::Instance().DEBUG_GODLIKE = false;
}
BENCHMARK(battleMinute)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tw
