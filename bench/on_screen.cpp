#include "on_screen.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "drive/screen.h"
#include "engine/input/input.h"
#include "engine/render/display.h"

namespace tw {
namespace {

constexpr double kSixtiethMs = 1000.0 / 60;
constexpr Vec2 kScreenSize{540, 960};
/// A tap waits for its target to stand still this long at most, as the driver does.
constexpr int kMostSettlingFrames = 120;

std::vector<Vec2> posesOf(const std::string& name) {
    std::vector<Vec2> poses;
    for (const Ref<Object>& object : activeObjectsNamed(name)) poses.push_back(object->canvasBounds().centre());
    return poses;
}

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

void FrameFigures::report(benchmark::State& state, const std::string& prefix) const {
    state.counters[prefix + "median_ms"] = median();
    state.counters[prefix + "worst_ms"] = worst();
    state.counters[prefix + "over_16.7ms"] = benchmark::Counter(shareOverSixtieth(), benchmark::Counter::kDefaults);
}

double peakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

void resetPeakResident() {
    // What an earlier game freed is given back first, so that it is not counted again. Linux then resets the peak to
    // what is resident now.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

OnScreen::OnScreen(std::vector<std::string> overrides)
    : _data(std::filesystem::temp_directory_path() / ("tarnwick-bench-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(_data);
    resetPeakResident();
    _game = std::make_unique<Game>(LaunchOptions{.dataDir = _data, .overrides = std::move(overrides)});
    _window = std::make_unique<Window>("Tarnwick", "Sprites/app-icon.png");
    if (service<Display>().screenSize() != kScreenSize) {
        const Vec2 size = service<Display>().screenSize();
        throw std::runtime_error("the window is " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                                 ", not 540 x 960: run on a virtual screen of 600 x 1067");
    }
}

OnScreen::~OnScreen() {
    _window.reset();
    _game.reset();
    std::filesystem::remove_all(_data);
}

void OnScreen::start(const std::string& scene) {
    _game->start(scene);
}

double OnScreen::frame() {
    const auto start = std::chrono::steady_clock::now();
    _window->runFrame(kFrameSeconds);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

FrameFigures OnScreen::frames(float seconds) {
    FrameFigures figures;
    for (long left = std::lround(seconds / kFrameSeconds); left > 0; --left) figures.frames.push_back(frame());
    return figures;
}

FrameFigures OnScreen::until(const std::function<bool()>& condition, const std::string& what, float seconds) {
    FrameFigures figures;
    for (long left = std::lround(seconds / kFrameSeconds); !condition(); --left) {
        if (left <= 0) throw std::runtime_error("waited in vain for " + what);
        figures.frames.push_back(frame());
    }
    return figures;
}

FrameFigures OnScreen::tap(const std::string& name) {
    FrameFigures figures;
    for (int settling = 0; settling < kMostSettlingFrames; ++settling) {
        const auto before = posesOf(name);
        figures.frames.push_back(frame());
        if (posesOf(name) == before) break;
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
