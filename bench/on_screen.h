#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/game.h"
#include "engine/window/window.h"
#include "own_process.h"
#include "platform/data_folder_lock.h"

namespace tw {

/// Frame times in milliseconds, and what a goal asks of them.
struct FrameFigures {
    std::vector<double> frames;

    double median() const;
    double worst() const;
    /// The share of frames slower than a sixtieth of a second.
    double shareOverSixtieth() const;
    void report(Counters& counters, const std::string& prefix = "") const;
};

/// The most memory resident at once since the process started, and the memory resident now.
double peakResidentMegabytes();
double residentMegabytes();
/// Sets the benchmark's counters to those reported.
void report(benchmark::State& state, const Counters& counters);

/// The data folder of a kingdom around level 50 that the played benchmarks start from: made once, in a process of its
/// own, the first time it is asked for, and removed as the program ends. A process that `runPlayed` starts finds it
/// through its environment.
std::filesystem::path middleSaveFolder();
/// Runs the named body in a process of its own that can find the middle save, and sets the counters it reports.
void runPlayed(benchmark::State& state, const std::string& name);

/// A whole game in a real window, stepped a sixtieth of a second at a time and drawn as the window's own loop does,
/// each frame timed. It needs a display (a virtual one will do) and a fresh data folder of its own.
class OnScreen {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;
    enum class Save {
        /// A first launch, with no save.
        None,
        /// A copy of `middleSaveFolder()`.
        Middle,
    };

    explicit OnScreen(std::vector<std::string> overrides = {}, Save save = Save::None);
    ~OnScreen();
    OnScreen(const OnScreen&) = delete;
    OnScreen& operator=(const OnScreen&) = delete;

    void start(const std::string& scene);
    /// What the game has read ahead while the window opened, put in place without loading a scene, as `start` does.
    void takeReadAhead();
    /// Starts the game as a player does, at the logo, with the sound device opened after the first frame, and plays
    /// through the opening and the title to the home.
    void launchToHome();
    /// One frame; answers how long it took, in milliseconds.
    double frame();
    /// Frames for that long; `afterEach` is called after each.
    FrameFigures frames(float seconds, const std::function<void()>& afterEach = {});
    /// Plays frames until the condition holds; throws after `seconds`.
    FrameFigures until(const std::function<bool()>& condition, const std::string& what, float seconds = 20);
    /// A player's tap on the named object, once it has stopped moving, as the script driver aims it.
    FrameFigures tap(const std::string& name);
    bool visible(const std::string& name) const;

    Window& window() { return *_window; }

private:
    std::filesystem::path _data;
    std::unique_ptr<DataFolderLock> _lock;
    std::unique_ptr<Game> _game;
    std::unique_ptr<Window> _window;
};

/// Runs `body` and turns what it throws into the benchmark's error.
void guardedBench(benchmark::State& state, const std::function<void()>& body);

}  // namespace tw
