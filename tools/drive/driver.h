#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "drive/drive_options.h"
#include "drive/script.h"
#include "platform/date_time.h"

namespace tw {

class DataFolderLock;
class Game;
class Log;

/// Plays a whole game by script, with no display (see docs/engine/driver.md). Between calls the game is the running
/// one, so a test may look at it and change it through `scenes()` and `service<T>()`.
class Driver {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    /// Starts the game. `prepare` runs before the first scene loads, after each restart too: provide services or add
    /// layouts there.
    explicit Driver(DriveOptions options = {}, std::function<void()> prepare = {});
    ~Driver();

    /// Runs the lines and answers what they print. Throws `DriveError`, naming `source` and the line, at the first
    /// command that fails or during which the engine logs an error.
    std::string run(std::string_view script, std::string_view source = "script", int firstLine = 1);
    /// Closes the game as a player would; throws `DriveError` if that logs an error.
    void close();

    const std::filesystem::path& dataDir() const { return _options.dataDir; }

    /// Answers what is not yet so, or nothing when all is.
    using Condition = std::function<std::string()>;
    using Command = std::function<void(Driver&, ScriptLine&)>;
    /// Reads a condition of `until` and `expect` that the built-in ones do not know, or answers none, leaving the line.
    using ConditionReader = std::function<Condition(ScriptLine&)>;

    /// Commands and conditions that other files add, each in a file of its own:
    ///
    ///     const bool added = Driver::addCommand("get", [](Driver& driver, ScriptLine& line) { ... });
    static bool addCommand(std::string name, Command command);
    static bool addCondition(ConditionReader reader);

    /// One frame of play, failing on any engine error.
    void step();
    void stepSeconds(float seconds);
    /// Moves the game's clock on, or back; a script's clock keeps moving with the frames from there.
    void moveClock(double seconds);
    /// Adds to what the script prints.
    void print(std::string_view text) { _printed += text; }

private:
    struct TemporaryFolder;

    void launch();
    void execute(ScriptLine& line);
    void failOnErrors();
    void settle(const std::string& name);
    void press(const std::string& name, float seconds);
    static Condition readCondition(ScriptLine& line);

    void tap(ScriptLine& line);
    void hold(ScriptLine& line);
    void drag(ScriptLine& line);
    void wheel(ScriptLine& line);
    void type(ScriptLine& line);
    void back(ScriptLine& line);
    void wait(ScriptLine& line);
    void until(ScriptLine& line);
    void expect(ScriptLine& line);
    void language(ScriptLine& line);
    void restart(ScriptLine& line);
    void tree(ScriptLine& line);
    void shot(ScriptLine& line);
    void include(ScriptLine& line);

    DriveOptions _options;
    std::function<void()> _prepare;
    std::unique_ptr<TemporaryFolder> _temporaryFolder;
    /// Held across restarts, as the game holds it for a run.
    std::unique_ptr<DataFolderLock> _lock;
    /// Outlives each game, so that an error in closing is seen.
    std::shared_ptr<Log> _log;
    std::unique_ptr<Game> _game;
    std::string _printed;
    /// The files that `include` is playing, outermost first: a relative include starts from the last one's folder.
    std::vector<std::filesystem::path> _including;
    /// A script's clock starts at the same time on every run and moves with the frames, restarts included, so that
    /// what is seeded from the time (the enemies of a wave, the day's goods) plays the same; `clock` stops it.
    /// With `--listen`, when the first game started and when the next frame is due, in real time.
    std::chrono::steady_clock::time_point _listenStart;
    std::chrono::steady_clock::time_point _nextFrame;
    std::optional<DateTime> _scriptClock = DateTime::parseExact("20270104090000", DateTime::kStampPattern);
    /// Whether `clock` stopped the clock: a restart keeps the time it then shows.
    bool _clockStopped = false;
};

}  // namespace tw
