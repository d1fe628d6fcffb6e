#pragma once

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Driver;

/// The saves that a random play starts from: a first launch, a kingdom around level 50 and one past a rebirth.
enum class TapperStart { New, Middle, Late };

std::optional<TapperStart> tapperStartNamed(std::string_view name);
/// The driver script that makes the save; its first line holds the driver's options, without the seed.
std::string_view startScript(TapperStart start);

struct TapperOptions {
    TapperStart start = TapperStart::New;
    int seed = 1;
    long actions = 1000;
    /// Where the script of what has run is kept, line by line as it runs, so that a crash leaves it behind.
    std::filesystem::path scriptFile;
    /// Seconds of play during which no control answers a tap, or a scene change does not end, that make a soft-lock.
    double softLockSeconds = 120;
};

struct TapperResult {
    bool failed = false;
    /// Of the failing action, from 0; -1 when the save could not be made.
    long actionIndex = 0;
    std::string reason;
    /// Everything that ran, as a script that `tarnwick-drive` plays the same way. After a failure that the driver does
    /// not see by itself, a last line checks for it.
    std::string script;
    /// `stateFingerprint()` at the end of a play that did not fail.
    std::string endState;
};

/// Plays the real game with random gestures drawn from a seed: mostly taps on controls that would answer them, then
/// taps anywhere, double taps, drags, the back key, restarts, jumps of the clock and pauses. After each action it
/// checks that the engine logged no error, that no stock is below zero and that the player is not stuck.
class Tapper {
public:
    explicit Tapper(TapperOptions options);
    ~Tapper();

    TapperResult run();

private:
    std::vector<std::string> nextAction();
    /// Throws `DriveError`, naming the line, at a failure.
    void play(Driver& driver, const std::string& line);
    /// Empty when all is well.
    std::string check();

    int below(int count);
    double between(double low, double high);
    bool chance(double odds) { return between(0, 1) < odds; }

    TapperOptions _options;
    std::mt19937 _generator;
    std::string _script;
    int _lineNumber = 1;
    /// The play's own clock, in seconds of frames played; the engine's restarts with each launch.
    double _playedSeconds = 0;
    double _lastControlSeen = 0;
    std::optional<double> _changingSceneSince;
    bool _controlSeen = false;
    std::string _replayCheck;
};

/// The active scene and a digest of the saved state: equal at the end of two plays that went the same way.
std::string stateFingerprint();

/// The counts in the saved state that are below zero (currencies, gems, materials, items), as "item.field value".
std::vector<std::string> negativeStocks();

}  // namespace tw
