#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "platform/launch_options.h"
#include "platform/log.h"
#include "platform/services.h"
#include "state/record_store.h"
#include "state/records/player.h"
#include "state/save_format.h"

// The goals for a save of 50 knights and full bags: 2 ms to serialise, 5 ms to read back, and no frame held past 20 ms
// by a save.

namespace tw {
namespace {

constexpr int kKnights = 50;
/// A bag page of each kind of equipment, and as many potions and materials.
constexpr int kStacks = 100;

/// Fills the running game's store as a late game with `knights` knights and full bags, through the records as the game
/// fills it.
void fillLateGame(int knights) {
    const RecordRef<GDEPlayerData> player = makeRecord<GDEPlayerData>("playerData");
    for (int i = 1; i <= knights; ++i) {
        const auto knight = makeRecord<GDEHeroData>(fmt::format("hero{}", i));
        knight->id(100000 * (i % 9) + i);
        knight->lv(1 + i % 5);
        knight->hashCode(1000 + i);
        knight->name(fmt::format("Knight {}", i));
        knight->n_exp("123456789012345");
        knight->n_fightForce("98765432109876543210");
        const auto slot = [i](const char* kind, int id) {
            const auto piece = makeRecord<GDEEquipmentData>(fmt::format("heroEquiped{}{}", kind, i));
            piece->equipId(id);
            piece->equipLv(30);
            piece->equipUpLv(4);
            return piece;
        };
        knight->equipedArmor(slot("Armor", 3001));
        knight->equipedMasterHand(slot("MasterHandheld", 2001));
        knight->equipedSlaveHand(slot("SlaveHandheld", 2002));
        knight->equipedStone1(slot("Stone1", 4001));
        knight->equipedStone2(slot("Stone2", 4002));
        player->heroesOwned().push_back(knight);
    }
    for (int i = 1; i <= kStacks; ++i) {
        const auto stack = [i](auto record) {
            record->id(1000 + i);
            record->lv(i % 40);
            record->num(1 + i % 7);
            record->index(i);
            record->upLv(i % 5);
            return record;
        };
        player->armors().push_back(stack(makeRecord<GDEArmorData>(fmt::format("Armor{}", i))));
        player->handhelds().push_back(stack(makeRecord<GDEHandheldData>(fmt::format("Handheld{}", i))));
        player->stones().push_back(stack(makeRecord<GDEStoneData>(fmt::format("Stone{}", i))));
        const auto potion = makeRecord<GDEPotionData>(fmt::format("Potion{}", i));
        potion->id(500 + i);
        potion->num(i);
        player->potions().push_back(potion);
        const auto material = makeRecord<GDEEHMaterialData>(fmt::format("Material{}", i));
        material->id(700 + i);
        material->num(i * 3);
        player->materials().push_back(material);
    }
    for (void (GDEPlayerData::*store)() :
         {&GDEPlayerData::Set_heroesOwned, &GDEPlayerData::Set_armors, &GDEPlayerData::Set_handhelds,
          &GDEPlayerData::Set_stones, &GDEPlayerData::Set_potions, &GDEPlayerData::Set_materials}) {
        ((*player).*store)();
    }
    player->heroesTeam(std::vector<int>(15, 1001));
    player->bossKeys(std::vector<int>(15, 2));
}

/// The whole modified layer of a late game.
SavedLayer lateGame() {
    Services services;
    service<Log>().printFrom = Log::Level::Silent;
    GDEDataManager::InitFromText("{}");
    fillLateGame(kKnights);
    return GDEDataManager::ModifiedData();
}

const SavedLayer& layer() {
    static const SavedLayer built = lateGame();
    return built;
}

void SerialiseLateGame(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(serializeLayer(layer()));
    state.counters["bytes"] = static_cast<double>(serializeLayer(layer()).size());
    state.counters["items"] = static_cast<double>(layer().size());
}
BENCHMARK(SerialiseLateGame)->Unit(benchmark::kMicrosecond);

void ReadLateGame(benchmark::State& state) {
    const std::string bytes = serializeLayer(layer());
    for (auto _ : state) benchmark::DoNotOptimize(deserializeLayer(bytes));
}
BENCHMARK(ReadLateGame)->Unit(benchmark::kMicrosecond);

void ReadLateGameFromItsText(benchmark::State& state) {
    const std::string text = bytesToHexText(serializeLayer(layer()));
    for (auto _ : state) benchmark::DoNotOptimize(deserializeLayer(hexTextToBytes(text)));
}
BENCHMARK(ReadLateGameFromItsText)->Unit(benchmark::kMicrosecond);

/// `SaveHoldsTheGame/KNIGHTS`: how long a save holds the game's thread, which is how long it holds the frame it is
/// asked in, for a kingdom of that many knights with full bags, saved into a data folder on the disk.
/// `written_ms`: from the asking until the save file, its copy in the preferences and their sums are on the disk, which
/// the game's thread held whole when it wrote them itself.
void SaveHoldsTheGame(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("tarnwick-save-bench-{}", getpid());
    std::filesystem::remove_all(folder);
    double written = 0;
    {
        Services services;
        service<Log>().printFrom = Log::Level::Silent;
        service<LaunchOptions>().dataDir = folder;
        GDEDataManager::InitFromText("{}");
        fillLateGame(static_cast<int>(state.range(0)));
        GDEDataManager::Save();
        GDEDataManager::WaitForWrites();
        for (auto _ : state) {
            const auto asked = std::chrono::steady_clock::now();
            GDEDataManager::Save();
            const auto returned = std::chrono::steady_clock::now();
            GDEDataManager::WaitForWrites();
            written += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
            state.SetIterationTime(std::chrono::duration<double>(returned - asked).count());
        }
        state.counters["bytes"] = static_cast<double>(serializeLayer(GDEDataManager::ModifiedData()).size());
    }
    state.counters["written_ms"] = written / static_cast<double>(state.iterations());
    std::filesystem::remove_all(folder);
}
BENCHMARK(SaveHoldsTheGame)
    ->Arg(1)
    ->Arg(kKnights)
    ->Arg(250)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

}  // namespace
}  // namespace tw
