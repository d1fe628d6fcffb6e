#include "on_screen.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

#include <fmt/chrono.h>

#include "drive/drive_options.h"
#include "drive/driver.h"
#include "drive/screen.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "tapper/tapper.h"

namespace tw {
namespace {

constexpr double kSixtiethMs = 1000.0 / 60;
/// The window's sizes measured: a player's without a large screen, and the canvas's own.
constexpr Vec2 kScreenSize{540, 960};
constexpr Vec2 kLargeScreenSize{1080, 1920};
/// A tap waits for its target to stand still this long at most, as the driver does.
constexpr int kMostSettlingFrames = 120;
constexpr float kMostOpeningSeconds = 60;
constexpr float kOpeningEntranceSeconds = 2;
/// Where a process that `runPlayed` starts finds the middle save.
constexpr const char* kSaveVariable = "TARNWICK_BENCH_SAVE";
/// A file for the screen as it was when a wait was given up, to see what stood in the way.
constexpr const char* kFailureShotVariable = "TARNWICK_BENCH_SHOT";
/// With this set, every frame is painted whole and shown, as though nothing had been painted before: what a still
/// screen's processor time is held against.
const bool kPaintWhole = std::getenv("TARNWICK_BENCH_PAINT_WHOLE") != nullptr;

std::vector<Vec2> posesOf(const std::string& name) {
    std::vector<Vec2> poses;
    for (const Ref<Object>& object : activeObjectsNamed(name)) poses.push_back(object->canvasBounds().centre());
    return poses;
}

/// Plays the script of the middle save into the folder that the environment names.
const bool kMiddleSave = addProcessBody("middleSave", [](Counters&) {
    const std::string setup(startScript(TapperStart::Middle));
    const std::size_t firstEnd = setup.find('\n');
    DriveOptions options;
    options.readFirstLine(setup.substr(0, firstEnd));
    options.dataDir = std::getenv(kSaveVariable);
    Driver driver(options);
    driver.run(setup.substr(firstEnd + 1), "the middle save", 2);
    // Named, as a kingdom that was started on the title is, so that the title goes straight home; today's gift taken,
    // since the benchmarks play on the real clock; and the lessons of the first fights behind it.
    const std::time_t now = std::time(nullptr);
    driver.run(fmt::format("set playerData.kingdomName Lakeholm\nset settings.lastSignUpTime {:%Y%m%d}\n"
                           "set settings.tut_introFIGHT 1\nset settings.tut_introHUT 1\nset settings.Intro_Help 1\n"
                           "set settings.tut_introMOUNTAIN 1\n",
                           fmt::localtime(now)),
               "the middle save's name");
    driver.close();
});

}  // namespace

double FrameFigures::median() const {
    if (frames.empty()) return 0;
    std::vector<double> sorted = frames;
    std::ranges::nth_element(sorted, sorted.begin() + sorted.size() / 2);
    return sorted[sorted.size() / 2];
}

double FrameFigures::worst() const {
    return frames.empty() ? 0 : std::ranges::max(frames);
}

double FrameFigures::shareOverSixtieth() const {
    if (frames.empty()) return 0;
    return static_cast<double>(std::ranges::count_if(frames, [](double ms) { return ms > kSixtiethMs; })) /
           static_cast<double>(frames.size());
}

void FrameFigures::report(Counters& counters, const std::string& prefix) const {
    counters[prefix + "median_ms"] = median();
    counters[prefix + "worst_ms"] = worst();
    counters[prefix + "over_16.7ms"] = shareOverSixtieth();
}

void report(benchmark::State& state, const Counters& counters) {
    for (const auto& [name, value] : counters) state.counters[name] = value;
}

namespace {

double statusMegabytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024;
    }
    return 0;
}

}  // namespace

double peakResidentMegabytes() {
    return statusMegabytes("VmHWM:");
}

double residentMegabytes() {
    return statusMegabytes("VmRSS:");
}

std::filesystem::path middleSaveFolder() {
    if (const char* given = std::getenv(kSaveVariable)) return given;
    struct Made {
        std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("tarnwick-bench-middle-" + std::to_string(getpid()));
        Made() {
            std::filesystem::remove_all(folder);
            runInOwnProcess("middleSave", {{kSaveVariable, folder.string()}});
        }
        ~Made() { std::filesystem::remove_all(folder); }
    };
    static const Made made;
    return made.folder;
}

void runPlayed(benchmark::State& state, const std::string& name) {
    guardedBench(state, [&] {
        const std::filesystem::path save = middleSaveFolder();
        for ([[maybe_unused]] auto run : state) report(state, runInOwnProcess(name, {{kSaveVariable, save.string()}}));
    });
}

OnScreen::OnScreen(std::vector<std::string> overrides, Save save)
    : _data(std::filesystem::temp_directory_path() / ("tarnwick-bench-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(_data);
    if (save == Save::Middle)
        std::filesystem::copy(middleSaveFolder(), _data, std::filesystem::copy_options::recursive);
    _lock = std::make_unique<DataFolderLock>(_data);
    _lock->require();
    _game = std::make_unique<Game>(LaunchOptions{.dataDir = _data, .overrides = std::move(overrides)});
    _window = std::make_unique<Window>("Tarnwick", "Sprites/app-icon.png", [this] { _game->readAhead(); });
    if (const Vec2 size = service<Display>().screenSize(); size != kScreenSize && size != kLargeScreenSize) {
        throw std::runtime_error(
            fmt::format("the window is {} x {}, not 540 x 960 or 1080 x 1920: run on a virtual "
                        "screen of 600 x 1067 or 1200 x 2134",
                        size.x, size.y));
    }
}

OnScreen::~OnScreen() {
    _window.reset();
    _game.reset();
    _lock.reset();
    std::filesystem::remove_all(_data);
}

void OnScreen::start(const std::string& scene) {
    _game->start(scene);
}

void OnScreen::takeReadAhead() {
    _game->takeReadAhead();
}

void OnScreen::launchToHome() {
    _game->start();
    // The window's loop opens the sound device once the first frame is shown, and so does a player's game.
    frame();
    service<Audio>().openDevice();
    // From a third launch the opening offers to be skipped, as a returning player does; else it plays out.
    until([&] { return visible("Skip") || visible("buttonStart"); }, "the title", kMostOpeningSeconds);
    if (visible("Skip")) {
        // It takes taps once the opening's first page has come in.
        frames(kOpeningEntranceSeconds);
        tap("Skip");
    }
    until([&] { return visible("buttonStart") && !visible("buttonStartLoading"); }, "the title's start",
          kMostOpeningSeconds);
    // The save was made past the title, so the title asks once for the consent that a player gave on a first launch.
    if (visible("privacyToggle")) tap("privacyToggle");
    tap("buttonStart");
    until([&] { return visible("GuildTab"); }, "the home");
}

double OnScreen::frame() {
    const auto start = std::chrono::steady_clock::now();
    const Display& display = service<Display>();
    const long shownBefore = display.framesShown();
    const long inPartBefore = display.framesShownInPart();
    if (kPaintWhole) service<Display>().repaintWhole();
    _window->runFrame(kFrameSeconds);
    // A frame that shows nothing new, or only what changed, does not wait for the screen's turn; the window's loop then
    // waits a frame's time, which is counted as the frame's, as the wait for the screen is.
    if (display.framesShown() == shownBefore || display.framesShownInPart() != inPartBefore) {
        std::this_thread::sleep_until(start + std::chrono::duration<double>(kFrameSeconds));
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

FrameFigures OnScreen::frames(float seconds, const std::function<void()>& afterEach) {
    FrameFigures figures;
    for (long left = std::lround(seconds / kFrameSeconds); left > 0; --left) {
        figures.frames.push_back(frame());
        if (afterEach) afterEach();
    }
    return figures;
}

FrameFigures OnScreen::until(const std::function<bool()>& condition, const std::string& what, float seconds) {
    FrameFigures figures;
    for (long left = std::lround(seconds / kFrameSeconds); !condition(); --left) {
        if (left <= 0) {
            if (const char* shot = std::getenv(kFailureShotVariable)) service<Display>().saveScreenshot(shot);
            throw std::runtime_error("waited in vain for " + what);
        }
        figures.frames.push_back(frame());
    }
    return figures;
}

FrameFigures OnScreen::tap(const std::string& name) {
    FrameFigures figures;
    const auto reachable = [&] {
        try {
            Screen().aimAt(name, Screen::Gesture::Tap);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    // It also waits, as long, for what covers it on the way in (a scene's shade, a panel's entrance) to go.
    for (int settling = 0; settling < kMostSettlingFrames; ++settling) {
        const auto before = posesOf(name);
        figures.frames.push_back(frame());
        if (posesOf(name) == before && reachable()) break;
    }
    const Vec2 point = Screen().aimAt(name, Screen::Gesture::Tap);
    input().sendPress(point);
    figures.frames.push_back(frame());
    input().sendRelease(point);
    figures.frames.push_back(frame());
    return figures;
}

bool OnScreen::visible(const std::string& name) const {
    return !Screen().visible(name).empty();
}

void guardedBench(benchmark::State& state, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

}  // namespace tw
