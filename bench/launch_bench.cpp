#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/game.h"
#include "engine/render/display.h"
#include "platform/services.h"

namespace tw {
namespace {

/// From making a game to its first frame drawn and read back: the goal is 0.35 s. Each run starts a new game over a
/// fresh data folder, as a first launch does.
void launchToFirstFrame(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "tarnwick-launch-bench";
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        Game game(LaunchOptions{.dataDir = data});
        game.start();
        game.step(1.0f / 60);
        benchmark::DoNotOptimize(service<Display>().capture());
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(launchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tw
