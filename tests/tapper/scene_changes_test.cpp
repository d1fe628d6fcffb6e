#include <gtest/gtest.h>

#include <fmt/format.h>

#include <unistd.h>
#include <fstream>

#include "core/flow/scene_loader.h"
#include "drive/driver.h"
#include "engine/render/sprite_data.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/sequence/sequences.h"
#include "engine/tween/tween.h"
#include "tapper/tapper.h"

namespace tw {
namespace {

/// What the engine holds that a scene makes and should take with it when it goes.
struct LiveCounts {
    long objects = 0;
    long components = 0;
    long pictures = 0;
    std::size_t sequences = 0;
    std::size_t tweens = 0;

    bool operator==(const LiveCounts&) const = default;
};

LiveCounts liveCounts() {
    return {LiveCount<Object>::live(), LiveCount<Component>::live(), LiveCount<SpriteData>::live(),
            engine().sequences().running(), tween::playing()};
}

std::string describe(const LiveCounts& counts) {
    return fmt::format("{} objects, {} components, {} pictures, {} sequences, {} tweens", counts.objects,
                       counts.components, counts.pictures, counts.sequences, counts.tweens);
}

std::ostream& operator<<(std::ostream& out, const LiveCounts& counts) {
    return out << describe(counts);
}

long residentKilobytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

TEST(SceneChanges, LeaveNothingBehind) {
    const std::string setup(startScript(TapperStart::Middle));
    const std::size_t firstEnd = setup.find('\n');
    DriveOptions options;
    options.readFirstLine(setup.substr(0, firstEnd));
    Driver driver(options);
    driver.run(setup.substr(firstEnd + 1), "setup", 2);

    // Each round opens two town screens and closes them with the back key, fights for a moment and comes home: two
    // changes of scene. The counts are compared at the same point of a round.
    const auto change = [&driver](const char* scene) {
        WMLoadingSceneController::LoadScene(scene);
        driver.run(fmt::format("until scene {}\nuntil settled\nwait 2\n", scene));
    };
    const auto round = [&] {
        driver.run("tap Tavern\nwait 1\nback\nwait 1\ntap Field\nwait 1\nback\nwait 1\n");
        change("GameScene");
        change("HomeScene");
    };
    constexpr int kWarmingRounds = 5;
    constexpr int kRounds = 50;
    for (int warming = 0; warming < kWarmingRounds; ++warming) round();
    const LiveCounts warm = liveCounts();
    const long warmResident = residentKilobytes();
    for (int more = kWarmingRounds; more < kRounds; ++more) round();
    EXPECT_EQ(liveCounts(), warm);
    // Not a limit, which would depend on the machine: a figure to quote.
    std::cout << fmt::format("after {} scene changes: {} kB resident, {}\nafter {}: {} kB resident\n",
                             2 * kWarmingRounds, warmResident, describe(warm), 2 * kRounds, residentKilobytes());
    driver.close();
}

}  // namespace
}  // namespace tw
