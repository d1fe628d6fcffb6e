#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "core/game.h"
#include "engine/render/display.h"
#include "platform/data_folder_lock.h"
#include "platform/services.h"

namespace tw {
namespace {

/// From making a game to its first frame drawn and read back: the goal is 0.35 s. Each run starts a new game over a
/// fresh data folder, as a first launch does.
void launchToFirstFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / "tarnwick-launch-bench";
    // Held for all the runs, so that a second bench started meanwhile fails rather than empty the folder under this
    // one.
    const DataFolderLock lock(data);
    lock.require();
    for (auto _ : state) {
        std::vector<fs::path> left;
        for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
            left.push_back(entry.path());
        }
        for (const fs::path& path : left) fs::remove_all(path);
        Game game(LaunchOptions{.dataDir = data});
        game.start();
        game.step(1.0f / 60);
        benchmark::DoNotOptimize(service<Display>().capture());
    }
    fs::remove_all(data);
}
BENCHMARK(launchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tw
