#include <SDL.h>
#include <fmt/format.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "battle/damage/hp_controller.h"
#include "battle/flow/battle_manager.h"
#include "battle/flow/game_controller.h"
#include "battle/units/battle_unit.h"
#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/stat_holders.h"
#include "drive/screen.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/render/sdl_painter.h"
#include "engine/scene/scenes.h"
#include "knights/hire/hire_rules.h"
#include "knights/hire/knight_grant.h"
#include "on_screen.h"
#include "state/record_store.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "state/records/town.h"
#include "ui/panels/eh_android_back_controller.h"

// Everything here plays in a real window at 540 x 960, so it needs a display: see docs/performance.md for the command
// that runs it on a virtual one with the software renderer.

namespace tw {
namespace {

constexpr float kMeasuredSeconds = 10;
constexpr float kPanelSeconds = 1.5f;
constexpr float kStillSeconds = 10;

long monotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// The processor time of every thread of the process, the renderer's own included, in seconds.
double processorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

/// In a process of its own: opens the game as a player's first launch does, shows the first frame and reports the
/// moment it was shown.
const bool kLaunch = addProcessBody("launch", [](Counters& counters) {
    OnScreen game;
    game.start("");
    game.frame();
    counters["shown_ns"] = static_cast<double>(monotonicNanoseconds());
});

/// From starting the program to its first frame in the window: the goal is 0.35 s. A new process each time, on a fresh
/// data folder, as a first launch.
void launchToFirstFrameShown(benchmark::State& state) {
    guardedBench(state, [&] {
        for ([[maybe_unused]] auto run : state) {
            const long started = monotonicNanoseconds();
            const Counters counters = runInOwnProcess("launch");
            state.SetIterationTime((counters.at("shown_ns") - static_cast<double>(started)) / 1e9);
        }
    });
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
            // What a launch reads while its window opens is in place before its first scene loads.
            if (overlay) {
                game.start("HomeScene");
            } else {
                game.takeReadAhead();
            }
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
/// Six knights, one of each career.
constexpr std::array kFullTeam{1201, 301201, 101201, 201201, 401201, 501201};
BENCHMARK_CAPTURE(sceneLoad, Logo, "Logo", {})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(sceneLoad, open, "open", {})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(sceneLoad, Open, "Open", {})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(sceneLoad, new, "new", {})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(sceneLoad, HomeScene, "HomeScene", {})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(sceneLoad, GameScene, "GameScene",
                  {"BXGameController.devTeamIds=1201,301201,101201,201201,401201,501201",
                   "BXGameController.devLevel=8"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(sceneLoad, WMLoadScene, "WMLoadScene", {})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

/// The game as a player has it: launched at the logo with the middle save, through the opening and the title.
void openHome(OnScreen& game) {
    game.launchToHome();
    // The scene's own entrance ends before the measurement starts.
    game.frames(2);
}

/// Frames for a while, with the processor time that they took, the frames that were shown (`shown_in_part` of them
/// only where they changed) and the pixels that those painted again, on average (`damaged_px`).
FrameFigures measured(OnScreen& game, float seconds, Counters& counters, const std::function<void()>& afterEach = {}) {
    const Display& display = service<Display>();
    const long shownBefore = display.framesShown();
    const long inPartBefore = display.framesShownInPart();
    const double pixelsBefore = display.pixelsPaintedInPart();
    const long paintedBefore = display.framesPaintedInPart();
    const SdlPainter* painter = display.painter();
    const long overGroundBefore = painter ? painter->framesOverGround() : 0;
    const long groundsBefore = painter ? painter->groundsPainted() : 0;
    const double processorBefore = processorSeconds();
    FrameFigures figures = game.frames(seconds, afterEach);
    counters["cpu_s"] = processorSeconds() - processorBefore;
    counters["shown"] = static_cast<double>(display.framesShown() - shownBefore);
    counters["shown_in_part"] = static_cast<double>(display.framesShownInPart() - inPartBefore);
    const long painted = display.framesPaintedInPart() - paintedBefore;
    counters["damaged_px"] =
        painted > 0 ? (display.pixelsPaintedInPart() - pixelsBefore) / static_cast<double>(painted) : 0;
    if (painter) {
        counters["over_ground"] = static_cast<double>(painter->framesOverGround() - overGroundBefore);
        counters["grounds"] = static_cast<double>(painter->groundsPainted() - groundsBefore);
    }
    return figures;
}

/// Ten seconds at home: every frame within a sixtieth of a second, and at most 150 MB resident since the launch.
const bool kHomeFrames = addProcessBody("homeFrames", [](Counters& counters) {
    OnScreen game({}, OnScreen::Save::Middle);
    openHome(game);
    measured(game, kMeasuredSeconds, counters).report(counters);
    counters["peak_MB"] = peakResidentMegabytes();
});
void homeFrames(benchmark::State& state) {
    runPlayed(state, "homeFrames");
}
BENCHMARK(homeFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The middle save seats fewer knights than a full battle has: six more are owned and seated, one of each career,
/// with `exp` each.
void seatFullTeam(const Number& exp = Number(1)) {
    BXDataManager& data = BXDataManager::Instance();
    data.RemoveAllKnightFBT();
    int seat = 0;
    for (const int id : kFullTeam) {
        const auto base = data.GetHeroDataByID(id, 0);
        const int hash = data.getKnightUniqHashcode(fmt::format("bench{}-{}", id, seat));
        data.setHeroOwned(id, base.starNum, exp, hash, base.name, Number(0), 0);
        data.SetHeroTeam(seat++, hash);
    }
}

/// Into battle from the home, through the level select, as a player goes; then six knights against five
/// enemies in auto battle, with nobody falling, so that skills fly for as long as it is played.
void startFullBattle(OnScreen& game) {
    openHome(game);
    game.tap("BattleButton");
    game.until([&] { return game.visible("Level5"); }, "the level select");
    seatFullTeam();
    game.tap("Level5");
    game.until([&] { return scenes().active().name() == "GameScene" && BXGameController::Instance(); }, "the battle");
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

/// The enemies are given back their mortality, for a game that goes on in this process.
void endFullBattle() {
    BXGameManager::Instance().DEBUG_GODLIKE = false;
}

/// The full battle for ten seconds: every frame within a sixtieth of a second, and at most 170 MB resident since the
/// launch.
const bool kBattleFrames = addProcessBody("battleFrames", [](Counters& counters) {
    OnScreen game({}, OnScreen::Save::Middle);
    startFullBattle(game);
    measured(game, kMeasuredSeconds, counters).report(counters);
    counters["peak_MB"] = peakResidentMegabytes();
    const Ref<BXBattleManager> manager = BXGameController::Instance()->_battleManager;
    counters["knights"] = static_cast<double>(manager->allHeroUnits.size());
    counters["enemies"] = static_cast<double>(manager->allEnermyUnits.size());
    counters["turns"] = manager->turnsStarted;
});
void battleFrames(benchmark::State& state) {
    runPlayed(state, "battleFrames");
}
BENCHMARK(battleFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The slowest frame of all but the slowest hundredth.
double percentile99(std::vector<double> frames) {
    if (frames.empty()) return 0;
    const auto at = frames.begin() + static_cast<long>(frames.size() * 99 / 100);
    std::ranges::nth_element(frames, at);
    return *at;
}

/// `battleLevels/SPEED`: a minute of six knights in auto battle at a battle speed (0 is x1.2, 2 is x3), winning level
/// after level from the seventh, none of them falling, a tenth level and its new land among them. The goal: no frame
/// above three times the median, and the 99th percentile under 20 ms. `worst_at_s` is when the slowest frame came;
/// `boss_at_s` when the first tenth level was set up, and `boss_worst_ms` the slowest frame of its first second, in
/// which its land, its boss and the boss's sound come.
constexpr float kBattleLevelsSeconds = 60;
constexpr int kBattleLevelsFirst = 7;
constexpr const char* kSeasonedExp = "1000000000000";
constexpr std::size_t kBossFramesWatched = 60;
const bool kBattleLevels = [] {
    for (const int speed : {0, 2}) {
        const std::string name = fmt::format("battleLevels/{}", speed == 0 ? "x1.2" : "x3");
        addProcessBody(name, [speed](Counters& counters) {
            OnScreen game({}, OnScreen::Save::Middle);
            openHome(game);
            // Seasoned enough to pass a level in a few turns, so that a tenth level comes early in the minute.
            seatFullTeam(Number(kSeasonedExp));
            BXDataManager& data = BXDataManager::Instance();
            data.settingData->battleSpeed(speed);
            data.settingData->isAutoBattle(true);
            BXGameManager& manager = BXGameManager::Instance();
            manager.prepareRun(GameType::Normal, kBattleLevelsFirst, data.GetCoin());
            manager.lastMaxPassLevel = data.GetMaxPassLevel();
            WMLoadingSceneController::LoadScene("GameScene");
            game.until([&] { return scenes().active().name() == "GameScene" && BXGameController::Instance(); },
                       "the battle");
            // The knights stand, so that the run goes on for the whole minute.
            manager.DEBUG_GODLIKE = true;
            // Measured from the battle seen, once the loader's overlay has left.
            game.until([] { return !WMLoadingSceneController::isTransitingScene; }, "the loader's leaving");
            const int firstLevel = manager.currentLevel;
            std::size_t framesDone = 0;
            std::optional<std::size_t> bossFrame;
            const auto watch = [&] {
                if (!bossFrame && manager.currentLevel % 10 == 0) bossFrame = framesDone;
                ++framesDone;
            };
            const FrameFigures figures = measured(game, kBattleLevelsSeconds, counters, watch);
            figures.report(counters);
            counters["p99_ms"] = percentile99(figures.frames);
            const auto worst = std::ranges::max_element(figures.frames);
            counters["worst_at_s"] = static_cast<double>(worst - figures.frames.begin()) * OnScreen::kFrameSeconds;
            if (bossFrame) {
                const auto from = figures.frames.begin() + static_cast<long>(*bossFrame);
                const auto to = figures.frames.begin() +
                                static_cast<long>(std::min(figures.frames.size(), *bossFrame + kBossFramesWatched));
                counters["boss_at_s"] = static_cast<double>(*bossFrame) * OnScreen::kFrameSeconds;
                counters["boss_worst_ms"] = *std::max_element(from, to);
            }
            counters["first_level"] = firstLevel;
            counters["last_level"] = BXGameManager::Instance().currentLevel;
        });
        benchmark::RegisterBenchmark(name.c_str(), [name](benchmark::State& state) { runPlayed(state, name); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return true;
}();

/// Taps the way to a panel and plays until it is shown; answers the frames from the first tap.
FrameFigures openPanel(OnScreen& game, const std::vector<std::string>& taps, const std::string& shown) {
    FrameFigures figures;
    const auto keep = [&](const FrameFigures& more) {
        figures.frames.insert(figures.frames.end(), more.frames.begin(), more.frames.end());
    };
    for (const std::string& name : taps) {
        keep(game.until([&] { return game.visible(name); }, name));
        keep(game.tap(name));
    }
    keep(game.until([&] { return game.visible(shown); }, shown));
    return figures;
}

struct PanelWay {
    const char* name;
    /// What shows once it is open.
    const char* shown;
    std::vector<std::string> taps;
};
const std::vector<PanelWay> kPanels{
    {"guild", "HireWay", {"GuildTab"}},
    {"tavern", "Card0", {"GuildTab", "HireWay"}},
    {"bag", "CountPlate", {"GuildTab", "BagWay"}},
    {"council", "Npc0", {"GuildTab", "CouncilWay"}},
    {"knights", "KnightManagePanel", {"GuildTab", "KnightsWay"}},
    {"train", "KnightsUpPanel", {"GuildTab", "TrainWay"}},
    {"decoration", "DecorationPanel", {"GuildTab", "DecorationWay"}},
    {"store", "SubscribeButton", {"AddGems"}},
    {"settings", "musicImage", {"SettingsButton"}},
    {"levelSelect", "Level5", {"BattleButton"}},
};

/// `panelOpen/NAME`: the worst frame from the first tap on the way to a panel until it has stood open for a while; the
/// goal is 33 ms. Each opens on a home that has shown nothing else, as the first opening after a launch.
/// `panelClose/NAME`: the worst frame from the back key that closes it (and the panels on the way to it) until the home
/// has stood bare for a while, reading the level select's backdrop again meanwhile; then `levelSelect_`, the worst
/// frame from the tap on the battle call until the level select is open. The goal of both is 33 ms.
/// `stillPanel/NAME`: the processor time of ten seconds with the panel open and nothing moving, after it has stood for
/// a while; the goal is a tenth of what a screen painted whole every frame took.
const bool kPanelBenchmarks = [] {
    for (const PanelWay& panel : kPanels) {
        const std::string opening = std::string("panelOpen/") + panel.name;
        addProcessBody(opening, [panel](Counters& counters) {
            OnScreen game({}, OnScreen::Save::Middle);
            openHome(game);
            FrameFigures figures = openPanel(game, panel.taps, panel.shown);
            const FrameFigures standing = game.frames(kPanelSeconds);
            figures.frames.insert(figures.frames.end(), standing.frames.begin(), standing.frames.end());
            figures.report(counters);
            counters["peak_MB"] = peakResidentMegabytes();
        });
        benchmark::RegisterBenchmark(opening.c_str(), [opening](benchmark::State& state) { runPlayed(state, opening); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        if (std::string_view(panel.name) != "levelSelect") {
            const std::string closing = std::string("panelClose/") + panel.name;
            addProcessBody(closing, [panel](Counters& counters) {
                OnScreen game({}, OnScreen::Save::Middle);
                openHome(game);
                openPanel(game, panel.taps, panel.shown);
                game.frames(kPanelSeconds);
                FrameFigures figures;
                // The back key closes the panels one by one, the way in included, until the home shows bare.
                const auto open = [] {
                    return std::ranges::any_of(
                        EHAndroidBackController::Instance().popStacks,
                        [](const Ref<Object>& panel) { return panel && panel->activeInHierarchy(); });
                };
                for (std::size_t press = 0; press <= panel.taps.size() && open(); ++press) {
                    input().sendKeyDown(Key::Escape);
                    figures.frames.push_back(game.frame());
                    input().sendKeyUp(Key::Escape);
                    const FrameFigures shut = game.frames(kPanelSeconds / 2);
                    figures.frames.insert(figures.frames.end(), shut.frames.begin(), shut.frames.end());
                }
                if (open()) throw std::runtime_error("the back key left a panel open");
                const FrameFigures bare = game.frames(kPanelSeconds);
                figures.frames.insert(figures.frames.end(), bare.frames.begin(), bare.frames.end());
                figures.report(counters);
                openPanel(game, {"BattleButton"}, "Level5").report(counters, "levelSelect_");
                counters["peak_MB"] = peakResidentMegabytes();
            });
            benchmark::RegisterBenchmark(closing.c_str(),
                                         [closing](benchmark::State& state) { runPlayed(state, closing); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
        const std::string still = std::string("stillPanel/") + panel.name;
        addProcessBody(still, [panel](Counters& counters) {
            OnScreen game({}, OnScreen::Save::Middle);
            openHome(game);
            openPanel(game, panel.taps, panel.shown);
            game.frames(kPanelSeconds);
            measured(game, kStillSeconds, counters).report(counters);
            counters["peak_MB"] = peakResidentMegabytes();
        });
        benchmark::RegisterBenchmark(still.c_str(), [still](benchmark::State& state) { runPlayed(state, still); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return true;
}();

/// The full battle paused under its settings: ten seconds of nothing moving.
const bool kStillBattle = addProcessBody("stillBattle", [](Counters& counters) {
    OnScreen game({}, OnScreen::Save::Middle);
    startFullBattle(game);
    game.frames(kPanelSeconds);
    game.tap("SettingsButton");
    game.frames(kPanelSeconds);
    measured(game, kStillSeconds, counters).report(counters);
    counters["peak_MB"] = peakResidentMegabytes();
});
void stillBattle(benchmark::State& state) {
    runPlayed(state, "stillBattle");
}
BENCHMARK(stillBattle)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The box that ends a lost run, standing: the seated team against the boss of level 500, which holds it, with the
/// offer to revive turned down. Played to from the home, as a level's button enters a run; the levels below are passed
/// first, as they would be.
const bool kStillResult = addProcessBody("stillResult", [](Counters& counters) {
    constexpr int kBossLevel = 500;
    OnScreen game({}, OnScreen::Save::Middle);
    openHome(game);
    BXDataManager& data = BXDataManager::Instance();
    if (data.GetMaxPassLevel() < kBossLevel - 1) data.SetMaxPassLevel(kBossLevel - 1);
    BXGameManager& manager = BXGameManager::Instance();
    manager.prepareRun(GameType::Normal, kBossLevel, data.GetCoin());
    manager.lastMaxPassLevel = data.GetMaxPassLevel();
    WMLoadingSceneController::LoadScene("GameScene");
    game.until([&] { return scenes().active().name() == "GameScene" && BXGameController::Instance(); }, "the battle");
    BXDataManager::Instance().settingData->isAutoBattle(true);
    game.until([&] { return game.visible("ReviveButton"); }, "the offer to revive", 120);
    game.tap("ReviveClose");
    game.until([&] { return game.visible("GameFailLayer"); }, "the run's end");
    game.frames(kPanelSeconds);
    measured(game, kStillSeconds, counters).report(counters);
    counters["peak_MB"] = peakResidentMegabytes();
});
void stillResult(benchmark::State& state) {
    runPlayed(state, "stillResult");
}
BENCHMARK(stillResult)->Unit(benchmark::kMillisecond)->Iterations(1);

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

struct ListWay {
    const char* name;
    std::vector<std::string> overrides;
    /// The scroll view of the list.
    const char* list;
    std::vector<std::string> taps;
};
const std::vector<ListWay> kLists{
    {"knights", {}, "Roster", {"GuildTab", "KnightsWay"}},
    {"picker", {}, "HeroesSelectPanel/Window/Body/List", {"GuildTab", "TrainWay", "ChooseTarget"}},
    {"bag", {}, "Grid", {"GuildTab", "BagWay"}},
};

/// `listFrames/NAME`: a full list opened and run through to its end and back by the wheel, three notches at a time;
/// the goal is no frame above 33 ms, as for a panel's opening.
constexpr int kFramesBetweenTurns = 6;
constexpr float kNotches = 3;
constexpr int kTurnsEachWay = 30;
const bool kListBenchmarks = [] {
    for (const ListWay& way : kLists) {
        const std::string name = std::string("listFrames/") + way.name;
        addProcessBody(name, [way](Counters& counters) {
            OnScreen game(way.overrides, OnScreen::Save::Middle);
            openHome(game);
            fillRoster();
            fillBag();
            // Each panel on the way opens in full before the next tap.
            for (const std::string& tap : way.taps) {
                game.until([&] { return game.visible(tap); }, tap);
                game.tap(tap);
                game.frames(kPanelSeconds);
            }
            game.until([&] { return game.visible(way.list); }, way.list);
            input().sendMove(Screen().aimAt(way.list, Screen::Gesture::Drag));
            // The way down meets each cell for the first time; the way back finds what it draws already made.
            FrameFigures figures;
            for (const auto& [turn, prefix] : {std::pair(-kNotches, "down_"), std::pair(kNotches, "back_")}) {
                FrameFigures way;
                for (int step = 0; step < kTurnsEachWay; ++step) {
                    input().sendWheel({0, turn});
                    for (int frame = 0; frame < kFramesBetweenTurns; ++frame) way.frames.push_back(game.frame());
                }
                way.report(counters, prefix);
                figures.frames.insert(figures.frames.end(), way.frames.begin(), way.frames.end());
            }
            figures.report(counters);
            counters["peak_MB"] = peakResidentMegabytes();
        });
        benchmark::RegisterBenchmark(name.c_str(), [name](benchmark::State& state) { runPlayed(state, name); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return true;
}();

/// The work of painting one whole frame of a screen that stands still, without the wait for the screen's turn that
/// hides it in the figures above: each frame is painted whole into the window and read back (`drawEmptyFrame` shows
/// what reading back an empty one costs). For comparing changes to the drawing; there is no goal.
void screenWork(benchmark::State& state, bool battle, std::vector<std::string> taps, std::string shown) {
    guardedBench(state, [&] {
        OnScreen game({}, OnScreen::Save::Middle);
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
        for ([[maybe_unused]] auto frame : state) {
            // Painted whole each time: a still screen would otherwise paint nothing.
            display.repaintWhole();
            benchmark::DoNotOptimize(display.capture());
        }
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

/// The full battle in a window resized ten times, a second at each size, as a player drags it to every shape (a sliver
/// of 5000 x 3 among them), and then two seconds back at 540 x 960: `before_MB` and `after_MB` are the resident memory
/// at 540 x 960 before the first resize and at the end, which is the same once what was made for each size is let go
/// of; `peak_MB` is reached at the largest size.
const bool kResized = addProcessBody("resizedTenTimes", [](Counters& counters) {
    constexpr std::array<std::array<int, 2>, 10> kSizes{{{900, 700},
                                                         {1200, 800},
                                                         {700, 1080},
                                                         {1000, 1000},
                                                         {518, 922},
                                                         {600, 1067},
                                                         {5000, 3},
                                                         {540, 960},
                                                         {1080, 1920},
                                                         {540, 960}}};
    OnScreen game({}, OnScreen::Save::Middle);
    startFullBattle(game);
    game.frames(2);
    counters["before_MB"] = residentMegabytes();
    for (const auto& [width, height] : kSizes) {
        SDL_SetWindowSize(game.window().sdlWindow(), width, height);
        game.frames(1);
    }
    game.frames(2);
    counters["after_MB"] = residentMegabytes();
    counters["peak_MB"] = peakResidentMegabytes();
    endFullBattle();
});
void resizedTenTimes(benchmark::State& state) {
    runPlayed(state, "resizedTenTimes");
}
BENCHMARK(resizedTenTimes)->Unit(benchmark::kMillisecond)->Iterations(1);

/// A minimised or hidden window shows no frame, and shows them again once restored. Minimising is told to the game
/// the way the desktop tells it; hiding is done for real.
const bool kMinimised = addProcessBody("minimisedDrawsNothing", [](Counters& counters) {
    OnScreen game({}, OnScreen::Save::Middle);
    openHome(game);
    const Display& display = service<Display>();
    SDL_Window* window = game.window().sdlWindow();
    const auto framesWhile = [&](auto&& change) {
        change();
        const long before = display.framesShown();
        game.frames(1);
        return static_cast<double>(display.framesShown() - before);
    };
    const auto tell = [&](Uint8 change) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(window);
        event.window.event = change;
        SDL_PushEvent(&event);
    };
    counters["minimised"] = framesWhile([&] { tell(SDL_WINDOWEVENT_MINIMIZED); });
    counters["restored"] = framesWhile([&] { tell(SDL_WINDOWEVENT_RESTORED); });
    counters["hidden"] = framesWhile([&] { SDL_HideWindow(window); });
    counters["shown"] = framesWhile([&] { SDL_ShowWindow(window); });
    if (counters["minimised"] != 0 || counters["hidden"] != 0) throw std::runtime_error("an unseen window drew frames");
    if (counters["restored"] == 0 || counters["shown"] == 0) throw std::runtime_error("a restored window drew nothing");
});
void minimisedDrawsNothing(benchmark::State& state) {
    runPlayed(state, "minimisedDrawsNothing");
}
BENCHMARK(minimisedDrawsNothing)->Iterations(1);

}  // namespace
}  // namespace tw
