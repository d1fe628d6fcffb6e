#include <SDL.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <string>

#include "battle/damage/hp_controller.h"
#include "battle/flow/battle_manager.h"
#include "battle/flow/game_controller.h"
#include "battle/units/battle_unit.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/stat_holders.h"
#include "drive/screen.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/scene/scenes.h"
#include "knights/hire/hire_rules.h"
#include "knights/hire/knight_grant.h"
#include "on_screen.h"
#include "state/record_store.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "state/records/town.h"

extern char** environ;

// Everything here plays in a real window at 540 x 960, so it needs a display: see docs/performance.md for the command
// that runs it on a virtual one with the software renderer.

namespace tw {
namespace {

constexpr const char* kLaunchVariable = "TARNWICK_BENCH_LAUNCH";
constexpr float kMeasuredSeconds = 10;
constexpr float kPanelSeconds = 1.5f;

long monotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// In the process that the launch bench starts: opens the game as a player's launch does, shows the first frame, writes
/// the moment it was shown and ends at once. It runs before `main`, so nothing of the benchmarks comes first.
const bool kLaunchChild = [] {
    if (!std::getenv(kLaunchVariable)) return false;
    {
        OnScreen game;
        game.start("");
        game.frame();
        fmt::print("{}\n", monotonicNanoseconds());
    }
    std::fflush(stdout);
    std::_Exit(EXIT_SUCCESS);
}();

/// From starting the program to its first frame in the window: the goal is 0.35 s. A new process each time, on a fresh
/// data folder, as a first launch.
void launchToFirstFrameShown(benchmark::State& state) {
    for ([[maybe_unused]] auto run : state) {
        int pipe[2];
        if (::pipe(pipe) != 0) return state.SkipWithError("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        std::string variable = fmt::format("{}=1", kLaunchVariable);
        std::vector<char*> environment{variable.data()};
        for (char** each = environ; *each; ++each) environment.push_back(*each);
        environment.push_back(nullptr);
        std::array<char*, 2> arguments{const_cast<char*>("tarnwick-bench"), nullptr};

        const long started = monotonicNanoseconds();
        pid_t child = 0;
        const int spawned =
            posix_spawn(&child, "/proc/self/exe", &actions, nullptr, arguments.data(), environment.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        std::string answer;
        std::array<char, 64> buffer{};
        for (ssize_t got; (got = ::read(pipe[0], buffer.data(), buffer.size())) > 0;) answer.append(buffer.data(), got);
        ::close(pipe[0]);
        int status = 0;
        if (spawned == 0) waitpid(child, &status, 0);
        if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer.empty()) {
            return state.SkipWithError("the launched game did not show a frame");
        }
        state.SetIterationTime(static_cast<double>(std::stol(answer) - started) / 1e9);
    }
}
BENCHMARK(launchToFirstFrameShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

/// The work of loading a scene and showing its first frame, in a game that has shown nothing yet, so that nothing that
/// the scene needs is made: the goal is 0.25 s. The loader's overlay is laid over the home, as it always is.
void sceneLoad(benchmark::State& state, const std::string& scene, std::vector<std::string> overrides) {
    guardedBench(state, [&] {
        for ([[maybe_unused]] auto run : state) {
            state.PauseTiming();
            // Work only: the wait for the screen to take the frame is no part of it.
            SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
            OnScreen game(overrides);
            SDL_ResetHint(SDL_HINT_RENDER_VSYNC);
            const bool overlay = scene == "WMLoadScene";
            if (overlay) game.start("HomeScene");
            game.frames(overlay ? 2 : OnScreen::kFrameSeconds);
            const auto start = std::chrono::steady_clock::now();
            state.ResumeTiming();
            scenes().loadNow(scene, overlay ? LoadMode::Additive : LoadMode::Single);
            const auto built = std::chrono::steady_clock::now();
            game.frame();
            const auto shown = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
            // Of the last run: building the objects, then their start and the first drawing, which makes the textures.
            state.counters["build_ms"] = std::chrono::duration<double, std::milli>(built - start).count();
            state.counters["first_frame_ms"] = std::chrono::duration<double, std::milli>(shown - built).count();
        }
    });
}
const std::vector<std::string> kBattleTeam{"BXGameController.devTeamIds=1201,301201,101201,201201,401201,501201",
                                           "BXGameController.devLevel=8"};
BENCHMARK_CAPTURE(sceneLoad, Logo, "Logo", {})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(sceneLoad, open, "open", {})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(sceneLoad, Open, "Open", {})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(sceneLoad, new, "new", {})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(sceneLoad, HomeScene, "HomeScene", {})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(sceneLoad, GameScene, "GameScene", kBattleTeam)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(sceneLoad, WMLoadScene, "WMLoadScene", {})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

void openHome(OnScreen& game) {
    game.start("HomeScene");
    game.until([&] { return game.visible("GuildTab"); }, "the home");
    // The scene's own entrance ends before the measurement starts.
    game.frames(2);
}

/// Ten seconds at home: every frame within a sixtieth of a second, and at most 200 MB resident.
void homeFrames(benchmark::State& state) {
    guardedBench(state, [&] {
        for ([[maybe_unused]] auto run : state) {
            OnScreen game;
            openHome(game);
            resetPeakResident();
            const FrameFigures figures = game.frames(kMeasuredSeconds);
            figures.report(state);
            state.counters["peak_MB"] = peakResidentMegabytes();
        }
    });
}
BENCHMARK(homeFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

/// Six knights against five enemies in auto battle, with nobody falling, so that skills fly for as long as it is
/// played. The enemies must still be given back their mortality with `endFullBattle`.
void startFullBattle(OnScreen& game) {
    game.start("GameScene");
    BXDataManager::Instance().settingData->isAutoBattle(true);
    BXGameManager::Instance().DEBUG_GODLIKE = true;
    const Ref<BXGameController> controller = BXGameController::Instance();
    game.until([&] { return controller->enemyParent->childCount() > 0; }, "the first wave");
    controller->enemyParent->destroyChildren();
    game.frame();
    for (int slot = 0; slot < 5; ++slot)
        controller->addEnemy(10003, slot, controller->currentLevelEnvironment, EnemyType::Normal, false);
    game.until([&] { return !controller->_battleManager->allUnits.empty(); }, "the fight");
    for (const Ref<BXBattleUnit>& enemy : controller->_battleManager->allEnermyUnits)
        enemy->_hpController->MaxHp = enemy->_hpController->CurrentHp = Number(1'000'000'000);
}

void endFullBattle() {
    BXGameManager::Instance().DEBUG_GODLIKE = false;
}

/// The full battle for ten seconds: every frame within a sixtieth of a second, and at most 200 MB resident.
void battleFrames(benchmark::State& state) {
    guardedBench(state, [&] {
        for ([[maybe_unused]] auto run : state) {
            OnScreen game(kBattleTeam);
            startFullBattle(game);
            resetPeakResident();
            const FrameFigures figures = game.frames(kMeasuredSeconds);
            figures.report(state);
            state.counters["peak_MB"] = peakResidentMegabytes();
            const Ref<BXGameController> controller = BXGameController::Instance();
            const Ref<BXBattleManager> manager = controller->_battleManager;
            state.counters["knights"] = static_cast<double>(manager->allHeroUnits.size());
            state.counters["enemies"] = static_cast<double>(manager->allEnermyUnits.size());
            state.counters["turns"] = manager->turnsStarted;
            endFullBattle();
        }
    });
}
BENCHMARK(battleFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The worst frame from the first tap on the way to a panel until it has stood open for a while: the goal is 33 ms.
/// Each opens on a home that has shown nothing else, as the first opening after a launch.
void panelOpen(benchmark::State& state, std::vector<std::string> taps, std::string shown) {
    guardedBench(state, [&] {
        for ([[maybe_unused]] auto run : state) {
            OnScreen game;
            openHome(game);
            FrameFigures figures;
            const auto keep = [&](const FrameFigures& more) {
                figures.frames.insert(figures.frames.end(), more.frames.begin(), more.frames.end());
            };
            for (const std::string& name : taps) {
                keep(game.until([&] { return game.visible(name); }, name));
                keep(game.tap(name));
            }
            keep(game.until([&] { return game.visible(shown); }, shown));
            keep(game.frames(kPanelSeconds));
            figures.report(state);
            state.counters["peak_MB"] = peakResidentMegabytes();
        }
    });
}
#define TW_PANEL(name, shown, ...)                                                   \
    BENCHMARK_CAPTURE(panelOpen, name, std::vector<std::string>{__VA_ARGS__}, shown) \
        ->Unit(benchmark::kMillisecond)                                              \
        ->Iterations(1)
TW_PANEL(guild, "HireWay", "GuildTab");
TW_PANEL(tavern, "Card0", "GuildTab", "HireWay");
TW_PANEL(bag, "CountPlate", "GuildTab", "BagWay");
TW_PANEL(council, "Npc0", "GuildTab", "CouncilWay");
TW_PANEL(knights, "KnightManagePanel", "GuildTab", "KnightsWay");
TW_PANEL(train, "KnightsUpPanel", "GuildTab", "TrainWay");
TW_PANEL(decoration, "DecorationPanel", "GuildTab", "DecorationWay");
TW_PANEL(store, "SubscribeButton", "AddGems");
TW_PANEL(settings, "musicImage", "SettingsButton");
TW_PANEL(levelSelect, "Level9", "BattleButton");

/// The largest roster: fifty knights, drawn and stored as the tavern's hires are.
void fillRoster() {
    BXDataManager& data = BXDataManager::Instance();
    data.playerData->league()->maxKnightNum(BXConstants::emberhallHeroesNumPerPage);
    const Ref<Object> holder = Object::create("HireBlock");
    const Ref<BXHero> block = holder->add<BXHero>();
    for (int knight = data.GetHeroOwned().count(); knight < BXConstants::emberhallHeroesNumPerPage; ++knight) {
        const int rarity = knight % 5 + 1;
        storeDrawnKnight(
            *block,
            hire::DrawnKnight{.id = hire::drawKnightId(knight % 6, rarity), .rarity = rarity, .exp = hire::drawExp(1)});
    }
    holder->destroy();
}

/// The bag's hand-held pieces at their largest room: a stack of each of the first hundred of the table.
void fillBag() {
    BXDataManager& data = BXDataManager::Instance();
    data.playerData->handheldUnlockedNum(BXConstants::bagMaxNumPerPage);
    const TableList table = data.ReadFromCSV("handheld");
    for (int row = data.GetAllUnequipHandheld(true).size(); row < BXConstants::bagMaxNumPerPage; ++row) {
        const TableRow& piece = table[static_cast<std::size_t>(row)];
        const auto type = piece.find("type");
        data.addHandheld(DataTables::getInteger(piece, "id"), std::max(1, DataTables::getInteger(piece, "level")), 0,
                         static_cast<int>(DataTables::getHandheldTypeByString(type == piece.end() ? "" : type->second)),
                         1);
    }
}

/// A full list opened and run through to its end and back by the wheel, three notches at a time: the goal is no frame
/// above 33 ms, as for a panel's opening.
void listFrames(benchmark::State& state, std::vector<std::string> overrides, std::vector<std::string> taps,
                std::string list) {
    constexpr int kFramesBetweenTurns = 6;
    constexpr float kNotches = 3;
    constexpr int kTurnsEachWay = 30;
    guardedBench(state, [&] {
        for ([[maybe_unused]] auto run : state) {
            OnScreen game(overrides);
            openHome(game);
            fillRoster();
            fillBag();
            // Each panel on the way opens in full before the next tap.
            for (const std::string& name : taps) {
                game.until([&] { return game.visible(name); }, name);
                game.tap(name);
                game.frames(kPanelSeconds);
            }
            game.until([&] { return game.visible(list); }, list);
            input().sendMove(Screen().aimAt(list, Screen::Gesture::Drag));
            FrameFigures figures;
            for (const float way : {-kNotches, kNotches}) {
                for (int turn = 0; turn < kTurnsEachWay; ++turn) {
                    input().sendWheel({0, way});
                    for (int frame = 0; frame < kFramesBetweenTurns; ++frame) figures.frames.push_back(game.frame());
                }
            }
            figures.report(state);
            state.counters["peak_MB"] = peakResidentMegabytes();
        }
    });
}
#define TW_LIST(name, overrides, list, ...)                                                     \
    BENCHMARK_CAPTURE(listFrames, name, overrides, std::vector<std::string>{__VA_ARGS__}, list) \
        ->Unit(benchmark::kMillisecond)                                                         \
        ->Iterations(1)
const std::vector<std::string> kTeamDoor{"TavernDevDoor.shown=true"};
TW_LIST(knights, {}, "Roster", "GuildTab", "KnightsWay");
TW_LIST(picker, kTeamDoor, "HeroesSelectPanel/Window/Body/List", "TeamDevButton", "Seat0");
TW_LIST(bag, {}, "Grid", "GuildTab", "BagWay");

/// The work of drawing one frame of a screen that stands still, without the wait for the screen's turn that hides it
/// in the figures above: each frame is drawn into the window and read back (`drawEmptyFrame` shows what reading back
/// an empty one costs). For comparing changes to the drawing; there is no goal.
void screenWork(benchmark::State& state, bool battle, std::vector<std::string> taps, std::string shown) {
    guardedBench(state, [&] {
        OnScreen game(battle ? kBattleTeam : std::vector<std::string>{});
        if (battle) {
            startFullBattle(game);
        } else {
            openHome(game);
        }
        for (const std::string& name : taps) {
            game.until([&] { return game.visible(name); }, name);
            game.tap(name);
        }
        if (!taps.empty()) game.until([&] { return game.visible(shown); }, shown);
        game.frames(kPanelSeconds);
        Display& display = service<Display>();
        for ([[maybe_unused]] auto frame : state) benchmark::DoNotOptimize(display.capture());
        if (battle) endFullBattle();
    });
}
#define TW_SCREEN(name, battle, shown, ...)                                                   \
    BENCHMARK_CAPTURE(screenWork, name, battle, std::vector<std::string>{__VA_ARGS__}, shown) \
        ->Unit(benchmark::kMillisecond)                                                       \
        ->UseRealTime()
TW_SCREEN(home, false, "");
TW_SCREEN(tavern, false, "Card0", "GuildTab", "HireWay");
TW_SCREEN(levelSelect, false, "Level9", "BattleButton");
TW_SCREEN(battle, true, "");

/// A minimised or hidden window shows no frame, and shows them again once restored. Minimising is told to the game
/// the way the desktop tells it; hiding is done for real.
void minimisedDrawsNothing(benchmark::State& state) {
    guardedBench(state, [&] {
        for ([[maybe_unused]] auto run : state) {
            OnScreen game;
            openHome(game);
            const Display& display = service<Display>();
            SDL_Window* window = game.window().sdlWindow();
            const auto framesWhile = [&](auto&& change) {
                change();
                const long before = display.framesShown();
                game.frames(1);
                return display.framesShown() - before;
            };
            const auto tell = [&](Uint8 change) {
                SDL_Event event{};
                event.type = SDL_WINDOWEVENT;
                event.window.windowID = SDL_GetWindowID(window);
                event.window.event = change;
                SDL_PushEvent(&event);
            };
            state.counters["minimised"] = static_cast<double>(framesWhile([&] { tell(SDL_WINDOWEVENT_MINIMIZED); }));
            state.counters["restored"] = static_cast<double>(framesWhile([&] { tell(SDL_WINDOWEVENT_RESTORED); }));
            state.counters["hidden"] = static_cast<double>(framesWhile([&] { SDL_HideWindow(window); }));
            state.counters["shown"] = static_cast<double>(framesWhile([&] { SDL_ShowWindow(window); }));
            if (state.counters["minimised"] != 0 || state.counters["hidden"] != 0) {
                state.SkipWithError("an unseen window drew frames");
            } else if (state.counters["restored"] == 0 || state.counters["shown"] == 0) {
                state.SkipWithError("a restored window drew nothing");
            }
        }
    });
}
BENCHMARK(minimisedDrawsNothing)->Iterations(1);

}  // namespace
}  // namespace tw
